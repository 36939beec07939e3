// Pipe mode: a session of the line protocol on standard input and output.
// It shares the set-up of a run (options, lists) and the work on one line
// (markup handlers, word check) with the line loop; what differs is where
// lines come from, that nothing is written back into a document, and that
// every word is answered instead of asked about.
#include "driver/pipebetrieb.hpp"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "correction/korrektur.hpp"
#include "driver/ende.hpp"
#include "driver/kodierung.hpp"
#include "driver/lauf.hpp"
#include "driver/start.hpp"
#include "driver/zeilenschleife.hpp"
#include "lists/listen.hpp"
#include "messages/sprache.hpp"
#include "messages/texte_driver.hpp"
#include "messages/texte_pipe.hpp"
#include "platform/ausgabe.hpp"
#include "platform/zeichensatz.hpp"
#include "recognition/erkennung.hpp"
#include "scanner/alphabet.hpp"
#include "scanner/scanner.hpp"

namespace ww {

Pipezustand sitzung;

namespace {

// The dictionary names clients pass with -d.
constexpr const char* deutsche_namen[] = {"de",      "de_DE",    "de_AT",  "de_CH",  "deutsch",
                                          "deutsch8", "german", "german8", "ngerman"};
constexpr const char* englische_namen[] = {"en", "en_US", "en_GB", "english", "american", "british"};

bool in(std::string_view name, const auto& namen) {
    for (const char* n : namen)
        if (name == n) return true;
    return false;
}

// A character of a line in code page 850; the placeholder for one that code
// page 850 lacks (it is neither a letter nor markup, so it separates words).
char als_cp850(char32_t zeichen) {
    const int b = cp850_von(zeichen);
    return static_cast<char>(b < 0 ? platzhalter : b);
}

void antwort_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void antwort_printf(const char* format, ...) {
    std::va_list argumente;
    va_start(argumente, format);
    char puffer[256];
    const int laenge = std::vsnprintf(puffer, sizeof puffer, format, argumente);
    va_end(argumente);
    if (laenge > 0) antwort_schreiben(std::string_view(puffer, std::min<std::size_t>(laenge, sizeof puffer - 1)));
}

[[noreturn]] void sitzung_beenden(int code) {
    aufgenommene_zurueckschreiben();
    antworten_senden();
    beenden(code);
}

// The input has ended: a read error is no end of the session's text.
[[noreturn]] void eingabe_zuende() {
    if (!std::ferror(stdin)) sitzung_beenden(0);
    stderr_schreiben(texte::pipe_lesefehler);
    sitzung_beenden(2);
}

// The empty line that ends the answers of a line, sent on at once: the
// client waits for it before it sends the next line.
void zeile_schliessen() {
    antwort_schreiben("\n");
    if (!antworten_senden()) sitzung_beenden(2);
}

// The first word of a command's text, decoded as the scanner decodes it.
std::string befehlswort(std::string_view rest) {
    Zeichensatz zeichensatz;
    std::vector<std::size_t> zeichen;
    const std::string text = zeile_dekodieren(rest, zeichensatz, zeichen);
    wort_schneiden(text, 0, optionen.gtex != aus);
    std::string wort = scanner.wort;
    scanner.wort[0] = '\0';
    return wort;
}

void aufnehmen_befehl(std::string_view rest, bool klein) {
    std::string wort = befehlswort(rest);
    if (wort.empty()) return;
    if (klein)
        for (char& c : wort) c = static_cast<char>(neutolow(static_cast<unsigned char>(c)));
    // Into the user list when the session has one, else as a run takes up
    // words without one: into the standard table.
    wort_aufnehmen(listen.writebenutzer == an ? 'b' : 's', wort);
}

void tex_modus(bool ein) {
    sitzung.tex = ein;
    optionen.gtex = ein ? sitzung.gtex : aus;
}

// Carries out a command line; false when the line is text to check.
bool befehl(std::string_view roh) {
    if (roh.empty()) return false;
    const std::string_view rest = roh.substr(1);
    switch (roh[0]) {
        case '*': aufnehmen_befehl(rest, false); return true;
        case '&': aufnehmen_befehl(rest, true); return true;
        case '@': {
            const std::string wort = befehlswort(rest);
            if (!wort.empty()) ignorieren(wort);
            return true;
        }
        case '#': aufgenommene_zurueckschreiben(); return true;
        case '!': sitzung.knapp = true; return true;
        case '%': sitzung.knapp = false; return true;
        case '+': tex_modus(true); return true;
        case '-': tex_modus(false); return true;
        case '~': return true;
        default: return false;
    }
}

// Reads one line of the client without its line feed; false at the end of input.
bool rohzeile_lesen(std::string& roh) {
    roh.clear();
    int c;
    while ((c = getc_unlocked(stdin)) != EOF) {
        if (c == '\n') return true;
        roh += static_cast<char>(c);
    }
    return !roh.empty();
}

// Reads lines, carrying out commands, until a line to check is in linein.
bool textzeile_holen() {
    std::string roh;
    for (;;) {
        if (!rohzeile_lesen(roh)) return false;
        if (befehl(roh)) continue;
        // A leading '^' only keeps the line from being taken as a command;
        // it still counts in the offsets, as clients expect.
        sitzung.vorsatz = !roh.empty() && roh[0] == '^' ? 1 : 0;
        sitzung.zeile = roh;
        std::vector<std::size_t> zeichen;
        std::string text = zeile_dekodieren(std::string_view(roh).substr(sitzung.vorsatz), sitzung.zeichensatz, zeichen);
        for (std::size_t& z : zeichen) z += sitzung.vorsatz;
        sitzung.zeichen.assign(sitzung.vorsatz, 0);
        sitzung.zeichen.insert(sitzung.zeichen.end(), zeichen.begin(), zeichen.end());
        // The line ends as a line of a document does, for the regions that
        // end with their line.
        text += '\n';
        zeilen.lastline.swap(zeilen.linein);
        zeilen.linein.swap(text);
        ++zeilen.zeile;
        return true;
    }
}

// Text without markup (TeX mode off): every backslash separates words.
void klartext_pruefen() {
    const std::string& linein = zeilen.linein;
    std::size_t pos = 0;
    while (pos < linein.size()) {
        std::size_t trenn = linein.find('\\', pos);
        if (trenn == std::string::npos) trenn = linein.size();
        zeilen.lineout.assign(linein, pos, trenn - pos);
        zeilen.point = trenn;
        kontrolle(zeilen.lineout);
        pos = trenn + 1;
    }
    zeilen.point = linein.size();
}

[[noreturn]] void sitzungsschleife() {
    for (;;) {
        if (!textzeile_holen()) eingabe_zuende();
        if (sitzung.tex) verarbeiten();
        else klartext_pruefen();
        zeilen.fertig.clear();
        zeile_schliessen();
    }
}

// Where the text handed to the word check starts in linein. The markup
// handlers hand over lineout, which ends at point; should that not hold,
// the text is looked for in the line.
std::size_t textanfang(const std::string& text) {
    const std::string& linein = zeilen.linein;
    if (zeilen.point >= text.size() && zeilen.point <= linein.size()) {
        const std::size_t anfang = zeilen.point - text.size();
        if (linein.compare(anfang, text.size(), text) == 0) return anfang;
    }
    const std::size_t fund = linein.find(text);
    return fund == std::string::npos ? 0 : fund;
}

// The characters the client is to highlight and replace for a word: its
// source text up to its last letter (a closing brace or a hint after it
// stays in the line), and before a blank (the word goes up to the first
// blank in an answer).
void meldespanne(const std::string& linein, std::size_t& anfang, std::size_t& ende) {
    for (std::size_t i = anfang + 1; i < ende; ++i) {
        if (linein[i] == ' ' || linein[i] == '\t') {
            ende = i;
            break;
        }
    }
    while (ende > anfang + 1 && !neuisalpha(static_cast<unsigned char>(linein[ende - 1]))) --ende;
}

// The proposals for the word in wort, the likeliest first: an editor offers
// the first proposal most readily (and may replace the word by it), so the
// pipe offers them as the dialogue does under /r, not with the
// neighbourhood's first.
std::vector<std::string> vorschlaege_holen(Befund befund) {
    Suchspuren spuren = suchspuren();
    // Only a composition measures its proposals against its unknown part,
    // as the dialogue's heading forgets that part for every other report.
    if (befund != Befund::unbekannte_zusammensetzung) spuren.rest.clear();
    std::vector<std::string> liste;
    for (Vorschlag& v : vorschlaege_sammeln(scanner.wort, spuren, Reihenfolge::beste_zuerst))
        liste.push_back(std::move(v.wort));
    return liste;
}

}  // namespace

std::string zeile_dekodieren(std::string_view roh, Zeichensatz& zeichensatz, std::vector<std::size_t>& zeichen) {
    zeichensatz = sitzung.utf8_verlangt || gueltiges_utf8(roh) ? Zeichensatz::utf8 : sitzung.vorgabe;
    std::string text;
    text.reserve(roh.size());
    zeichen.clear();
    for (std::size_t pos = 0; pos < roh.size();) {
        zeichen.push_back(pos);
        const auto b = static_cast<unsigned char>(roh[pos]);
        if (zeichensatz == Zeichensatz::utf8) {
            char32_t z;
            const std::size_t laenge = utf8_dekodieren(roh, pos, z);
            // A byte that is no UTF-8 counts as one character of its own.
            text += laenge == 0 ? static_cast<char>(platzhalter) : als_cp850(z);
            pos += laenge == 0 ? 1 : laenge;
        } else {
            text += zeichensatz == Zeichensatz::latin1 && b >= 0x80 ? als_cp850(b) : static_cast<char>(b);
            ++pos;
        }
    }
    zeichen.push_back(roh.size());
    return text;
}

bool text_kodieren(std::string_view text, Zeichensatz zeichensatz, std::string& ergebnis) {
    ergebnis.clear();
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        const char32_t z = cp850_zeichen(b);
        switch (zeichensatz) {
            case Zeichensatz::cp850: ergebnis += c; break;
            case Zeichensatz::utf8: utf8_anhaengen(ergebnis, z); break;
            case Zeichensatz::latin1:
                if (z > 0xFF) return false;
                ergebnis += static_cast<char>(z);
                break;
        }
    }
    return true;
}

bool pipe_naechste_zeile() {
    zeile_schliessen();
    if (!textzeile_holen()) eingabe_zuende();
    return true;
}

void pipe_melden(const Meldung& m) {
    if (m.befund == Befund::bekannt || m.befund == Befund::zusammengesetzt) {
        if (!sitzung.knapp) antwort_schreiben(m.befund == Befund::zusammengesetzt ? "-\n" : "*\n");
        return;
    }
    const std::string& linein = zeilen.linein;
    const std::size_t basis = textanfang(m.text);
    std::size_t a = std::min(basis + m.anfang, linein.size());
    std::size_t e = std::min(basis + m.ende, linein.size());
    if (e <= a) return;
    meldespanne(linein, a, e);
    // The word as the client wrote it, from its own line.
    const std::size_t letztes = sitzung.zeichen.size() - 1;
    const std::size_t von = sitzung.zeichen[std::min(a + sitzung.vorsatz, letztes)];
    const std::size_t bis = sitzung.zeichen[std::min(e + sitzung.vorsatz, letztes)];
    const std::string wort = sitzung.zeile.substr(von, bis - von);
    const std::size_t versatz = a + sitzung.vorsatz;

    std::string antwort;
    int anzahl = 0;
    if (optionen.vorschlaege == an) {
        std::string kodiert;
        for (const std::string& v : vorschlaege_holen(m.befund)) {
            // A proposal that the line's encoding cannot hold, or that would
            // read as two in the answer, is left out.
            if (v.find(',') != std::string::npos || !text_kodieren(v, sitzung.zeichensatz, kodiert)) continue;
            antwort += anzahl == 0 ? ": " : ", ";
            antwort += kodiert;
            ++anzahl;
        }
    }
    if (anzahl == 0) {
        antwort_schreiben("# ");
        antwort_schreiben(wort);
        antwort_printf(" %zu\n", versatz);
        return;
    }
    antwort_schreiben("& ");
    antwort_schreiben(wort);
    antwort_printf(" %d %zu", anzahl, versatz);
    antwort_schreiben(antwort);
    antwort_schreiben("\n");
}

bool pipe_optionen_lesen(int argc, char** argv) {
    bool kodierung_genannt = false;
    bool achtbit_woerterbuch = false;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        // -d and -p take the next argument, or the rest of their own.
        auto wert = [&](std::string& ziel) {
            if (argument.size() > 2) {
                ziel = argument.substr(2);
                return true;
            }
            if (i + 1 >= argc) {
                stderr_printf(texte::pipe_argument_fehlt, argument.c_str());
                return false;
            }
            ziel = argv[++i];
            return true;
        };
        if (argument == "-a" || argument == "-t" || argument == "-B" || argument == "-C" || argument == "-m" ||
            argument == "-S") {
            // TeX mode is where a session starts; run-together words are split
            // into compounds as in a run; affixes and the order of proposals
            // are the program's own.
            continue;
        }
        if (argument.rfind("-d", 0) == 0) {
            std::string name;
            if (!wert(name)) return false;
            if (in(name, deutsche_namen)) {
                optionen.englisch = aus;
                achtbit_woerterbuch = name == "deutsch8" || name == "german8";
            } else if (in(name, englische_namen)) {
                // As /e: English lists, without the German double-quote notations.
                optionen.englisch = an;
                optionen.gtex = aus;
                achtbit_woerterbuch = false;
            } else {
                stderr_printf(texte::pipe_woerterbuch_unbekannt, name.c_str());
                return false;
            }
            continue;
        }
        if (argument.rfind("-p", 0) == 0) {
            std::string name;
            if (!wert(name)) return false;
            dateien.namespecial = listenname_bilden(name);
            if (dateien.namespecial.size() > maxname) fehler(1, dateien.namespecial);
            continue;
        }
        if (argument.rfind("--encoding=", 0) == 0) {
            std::string name = argument.substr(11);
            for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            sitzung.utf8_verlangt = false;
            if (name == "utf-8" || name == "utf8") {
                sitzung.utf8_verlangt = true;
            } else if (name == "iso-8859-1" || name == "iso8859-1" || name == "latin1" || name == "latin-1") {
                sitzung.vorgabe = Zeichensatz::latin1;
            } else if (name == "cp850" || name == "ibm850") {
                sitzung.vorgabe = Zeichensatz::cp850;
            } else {
                stderr_printf(texte::pipe_kodierung_unbekannt, name.c_str());
                return false;
            }
            kodierung_genannt = true;
            continue;
        }
        stderr_printf(texte::pipe_option_unbekannt, argument.c_str());
        return false;
    }
    if (achtbit_woerterbuch && !kodierung_genannt) sitzung.vorgabe = Zeichensatz::latin1;
    return true;
}

[[noreturn]] void pipe_version() {
    stdout_printf(texte::pipe_banner, texte::version);
    stdout_leeren();
    beenden(0);
}

[[noreturn]] void pipe_start(int argc, char** argv) {
    optionen.pipemodus = an;
    // Nothing a session reads pulls in other files, nor writes them back.
    optionen.folgeinput = aus;
    if (!deutsche_fassung()) optionen.englisch = an;
    if (!pipe_optionen_lesen(argc, argv)) beenden(2);
    sitzung.gtex = optionen.gtex;
    meldungen_stumm(true);
    listen_einrichten();
    antwort_printf(texte::pipe_banner, texte::version);
    if (!antworten_senden()) sitzung_beenden(2);
    sitzungsschleife();
}

}  // namespace ww
