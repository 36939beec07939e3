// The unknown-word dialogue. Check mode and batch mode only report the
// word and keep it in the text; otherwise the word is shown in its context
// and the user decides what the output line receives in its place.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "correction/korrektur.hpp"
#include "driver/kodierung.hpp"
#include "driver/konsole.hpp"
#include "driver/lauf.hpp"
#include "driver/pipebetrieb.hpp"
#include "lists/listen.hpp"
#include "messages/sprache.hpp"
#include "messages/texte_korrektur.hpp"
#include "platform/ausgabe.hpp"
#include "platform/eingabe.hpp"
#include "recognition/erkennung.hpp"
#include "scanner/alphabet.hpp"
#include "scanner/scanner.hpp"

namespace ww {

namespace {

// The next line of the input is shown with at most this many bytes read.
constexpr long vorschau_bytes = 99;
// A typed correction is read with at most this many bytes, line feed included.
constexpr std::size_t korrektur_bytes = 99;

// The source text of the word in the dialogue, kept for a correction
// that cannot be read: the word then stays as written.
std::string wort_wie_geschrieben;

void protokoll(const char* format, ...) __attribute__((format(printf, 1, 2)));
void protokoll(const char* format, ...) {
    if (!dateien.logfile) return;
    std::va_list argumente;
    va_start(argumente, format);
    std::va_list kopie;
    va_copy(kopie, argumente);
    const int laenge = std::vsnprintf(nullptr, 0, format, kopie);
    va_end(kopie);
    if (laenge > 0) {
        std::string text(static_cast<std::size_t>(laenge) + 1, '\0');
        std::vsnprintf(text.data(), text.size(), format, argumente);
        text.resize(static_cast<std::size_t>(laenge));
        protokoll_schreiben(text);
    }
    va_end(argumente);
}

void protokoll_text(std::string_view text) { protokoll_schreiben(text); }

std::string formatiert(const char* format, int zahl) {
    char puffer[256];
    std::snprintf(puffer, sizeof puffer, format, zahl);
    return puffer;
}

// A question of the dialogue: shown before every read, answered by one
// character. Letters A-Z are lowered, then the English build's letters
// are turned into the German ones they stand for.
struct Frage {
    std::string text;
    std::string_view erlaubt;         // the answers accepted after mapping
    std::string_view englisch_von;    // English build: these letters ...
    std::string_view englisch_nach;   // ... stand for these
    int bei_enter = '\n';             // what Enter stands for
    int am_ende = -1;                 // the answer when input has ended
};

int abbilden(const Frage& frage, int c) {
    if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
    if (!deutsche_fassung()) {
        const std::size_t stelle = frage.englisch_von.find(static_cast<char>(c));
        if (stelle != std::string_view::npos) c = static_cast<unsigned char>(frage.englisch_nach[stelle]);
    }
    return c;
}

bool erlaubt(const Frage& frage, int c) {
    return c > 0 && c < 256 && frage.erlaubt.find(static_cast<char>(c)) != std::string_view::npos;
}

// Asks until an accepted answer comes; never asks again once input has ended.
int fragen(const Frage& frage) {
    for (;;) {
        stdout_schreiben(frage.text);
        int c = antwort_lesen();
        if (c < 0) return frage.am_ende;
        if (c == '\n') c = frage.bei_enter;
        c = abbilden(frage, c);
        if (erlaubt(frage, c)) return c;
    }
}

void ueberschrift(int art) {
    const int zeile = static_cast<int>(zeilen.zeile);
    switch (art) {
    case 1:
        if (deutsche_fassung()) {
            stdout_schreiben("\n");
            farbe_setzen(farbe_ueberschrift);
            direkt_schreiben(formatiert(texte::ueberschrift_symbol, zeile));
            farbe_normal();
            stdout_schreiben("\n");
        } else {
            stdout_printf(texte::ueberschrift_symbol, zeile);
        }
        erkennung.Rest[0] = '\0';
        break;
    case 2:
        stdout_printf(texte::ueberschrift_zusammensetzung, zeile);
        break;
    default:
        stdout_printf(texte::ueberschrift_wort, zeile);
        erkennung.Rest[0] = '\0';
        break;
    }
}

// Shows the next line of the input without consuming it: at most 98 of
// its characters, then an empty line.
void naechste_zeile_zeigen() {
    std::FILE* ein = dateien.ein;
    if (kodierung.art == Dateikodierung::utf8) {
        stdout_utf8_schreiben(utf8_vorschau(ein, vorschau_bytes));
        stdout_schreiben("\n");
        return;
    }
    const long stelle = ein ? std::ftell(ein) : -1;
    std::string vorschau;
    if (stelle >= 0) {
        int c;
        while (static_cast<long>(vorschau.size()) < vorschau_bytes && (c = std::fgetc(ein)) != EOF) {
            vorschau += static_cast<char>(c);
            if (c == '\n') break;
        }
        std::clearerr(ein);
        std::fseek(ein, stelle, SEEK_SET);
    }
    if (!vorschau.empty()) {
        // The last byte gives way to a line break, unless the file ended
        // first: then the line is shown whole.
        if (vorschau.back() == '\n' || static_cast<long>(vorschau.size()) == vorschau_bytes) vorschau.back() = '\n';
        else vorschau += '\n';
        dateitext_zeigen(vorschau);
    }
    stdout_schreiben("\n");
}

void wort_zeigen() {
    stdout_schreiben("'");
    farbe_setzen(farbe_wort);
    ausgeben(scanner.wort);
    farbe_normal();
    stdout_schreiben("'");
    stdout_schreiben(texte::ist_unbekannt);
}

void bekannte_teile_zeigen() {
    stdout_schreiben(texte::bekannte_teile);
    for (std::size_t i = 0; i < std::size(erkennung.Gefunden); ++i) {
        if (i > 0 && erkennung.Gefunden[i][0] == '\0') break;
        stdout_printf(" %.*s,", static_cast<int>(teilbreite), erkennung.Gefunden[i]);
    }
    stdout_printf(texte::unbekannter_teil, erkennung.Rest);
}

// Shows the word in its context and asks what to do with it.
int melden_und_fragen(int art) {
    ueberschrift(art);
    kontext_zeigen();
    naechste_zeile_zeigen();
    wort_zeigen();
    protokoll(texte::log_zeile, static_cast<int>(zeilen.zeile));
    protokoll(texte::log_unbekannt, scanner.wort);
    if (art == 2) bekannte_teile_zeigen();
    if (optionen.vorschlaege == an) vorschlag();
    else korrektur.anzahlvorschlaege = 0;

    Frage frage;
    frage.text = texte::frage_haupt;
    frage.erlaubt = "kalqi\n";
    frage.englisch_von = "tcd";
    frage.englisch_nach = "akl";
    frage.am_ende = 'q';  // no more answers: stop asking, keep the rest of the text
    return fragen(frage);
}


// Stores a word in a taken-up table and writes the table into its list
// once it is full.
void speichern(char (*tabelle)[slotbreite], int& anzahl, int maximum, void (*schreiben)(), const std::string& wort) {
    const std::size_t laenge = std::min(wort.size(), slotbreite - 1);
    std::memcpy(tabelle[anzahl], wort.data(), laenge);
    tabelle[anzahl][laenge] = '\0';
    ++anzahl;
    if (anzahl >= maximum) {
        schreiben();
        if (anzahl >= maximum) anzahl = 0;  // never store past the last slot
    }
}

char liste_waehlen() {
    const bool benutzer = listen.writebenutzer == an;
    const bool text = listen.writetext == an;
    if (!benutzer && !text) return 's';
    Frage frage;
    const char* muster;
    if (benutzer && text) {
        muster = texte::frage_drei_listen;
        frage.erlaubt = "sbt";
        frage.englisch_von = "u";
        frage.englisch_nach = "b";
    } else if (benutzer) {
        muster = texte::frage_benutzerliste;
        frage.erlaubt = "sb";
        frage.englisch_von = "u";
        frage.englisch_nach = "b";
    } else {
        muster = texte::frage_textliste;
        frage.erlaubt = "st";
    }
    frage.text = formatiert(muster, static_cast<unsigned char>(optionen.defaultliste));
    frage.bei_enter = static_cast<unsigned char>(optionen.defaultliste);
    // Input has ended: the default letter, or the standard list when the
    // default is not offered here.
    const int vorgabe = abbilden(frage, frage.bei_enter);
    frage.am_ende = erlaubt(frage, vorgabe) ? vorgabe : 's';
    return static_cast<char>(fragen(frage));
}

}  // namespace

void ignorieren(std::string_view wort) {
    protokoll(" i");
    // A slot holds 29 bytes; a longer word is not remembered and will be
    // reported again.
    if (lauftabellen.anzahl_ignoriert < maxignoriert && wort.size() < ignoriertbreite) {
        char* slot = lauftabellen.ignoriert[lauftabellen.anzahl_ignoriert];
        std::memcpy(slot, wort.data(), wort.size());
        slot[wort.size()] = '\0';
        ++lauftabellen.anzahl_ignoriert;
    }
}

void unbekannt(const std::string& text, std::size_t anfang, std::size_t ende, int art) {
    // A copy: a correction checks other text while this word is still open.
    anfang = std::min(anfang, text.size());
    ende = std::clamp(ende, anfang, text.size());
    const std::string quelltext = text.substr(anfang, ende - anfang);
    if (optionen.pipemodus == an) {
        constexpr Befund befunde[] = {Befund::unbekannt, Befund::unbekanntes_symbol, Befund::unbekannte_zusammensetzung};
        pipe_melden({text, anfang, ende, befunde[std::clamp(art, 0, 2)]});
        zeilen.fertig += quelltext;
    } else if (optionen.pruef == an) {
        std::fputs(bericht(scanner.wort).c_str(), dateien.prueffile);
        std::fputc('\n', dateien.prueffile);
        zeilen.fertig += quelltext;
    } else if (optionen.batchmode == an) {
        batchzeile(texte::batch_unbekannt, dateien.Name_eingabe, static_cast<int>(zeilen.zeile), scanner.wort);
        zeilen.fertig += quelltext;
    } else {
        // After quit every further word of the line is ignored unasked.
        const int antwort = korrektur.abgebrochen == 0 ? melden_und_fragen(art) : 'i';
        switch (antwort) {
        case 'a':
            protokoll("a ");
            aufnehmen();
            zeilen.fertig += quelltext;
            break;
        case 'k': {
            protokoll("k ");
            wort_wie_geschrieben = quelltext;
            const std::string korrektur_text = korrigieren();
            protokoll_text(korrektur_text);
            break;
        }
        case 'q':
            protokoll("q \n");
            korrektur.abgebrochen = an;
            zeilen.fertig += quelltext;
            break;
        case 'l':
            protokoll("l ");
            zeilen.fertig += wegfall_marken(quelltext);
            break;
        default:
            ignorieren(scanner.wort);
            zeilen.fertig += quelltext;
            break;
        }
        stdout_schreiben("\n");
    }
    scanner.wort[0] = '\0';
}

void aufnehmen() {
    std::string gewaehlt = scanner.wort;
    if (erkennung.Rest[0] != '\0') {
        Frage frage;
        frage.text = texte::frage_ganzes_wort;
        frage.erlaubt = "gu\n";
        frage.englisch_von = "w";
        frage.englisch_nach = "g";
        frage.am_ende = 'g';
        if (fragen(frage) == 'u') gewaehlt.assign(erkennung.Rest, ::strnlen(erkennung.Rest, teilbreite));
    }

    if (!gewaehlt.empty() && !neuislow(static_cast<unsigned char>(gewaehlt[0]))) {
        Frage frage;
        frage.text = texte::frage_anfangsbuchstabe;
        frage.erlaubt = "gk\n";
        frage.englisch_von = "cs";
        frage.englisch_nach = "gk";
        frage.am_ende = 'g';
        if (fragen(frage) == 'k') {
            protokoll("k ");
            gewaehlt[0] = static_cast<char>(neutolow(static_cast<unsigned char>(gewaehlt[0])));
        } else {
            protokoll("g ");
        }
    }

    wort_aufnehmen(liste_waehlen(), gewaehlt);
}

void wort_aufnehmen(char liste, const std::string& gewaehlt) {
    switch (liste) {
    case 'b':
        protokoll("b ");
        speichern(lauftabellen.aufgenommenspecial, lauftabellen.anzahl_aufgenommenspecial, maxaufgenommenspecial,
                  schreibeaufgenommenspecial, gewaehlt);
        break;
    case 't':
        protokoll("t ");
        speichern(lauftabellen.aufgenommenspecial2, lauftabellen.anzahl_aufgenommenspecial2, maxaufgenommenspecial2,
                  schreibeaufgenommenspecial2, gewaehlt);
        break;
    default:
        protokoll("s ");
        speichern(lauftabellen.aufgenommen, lauftabellen.anzahl_aufgenommen, maxaufgenommen, schreibeaufgenommen,
                  gewaehlt);
        break;
    }
}

std::string korrigieren() {
    const std::string wie_geschrieben = wort_wie_geschrieben;

    std::string erlaubt = "\n";
    for (int i = 0; i < korrektur.anzahlvorschlaege; ++i) erlaubt += static_cast<char>('a' + i);
    Frage frage;
    frage.text = texte::frage_vorschlag;
    frage.erlaubt = erlaubt;
    frage.am_ende = -1;
    const int antwort = fragen(frage);

    std::string korrektur_text;
    bool gelesen = false;
    if (antwort == '\n') {
        stdout_schreiben(texte::korrektur_eingeben);
        if (zeile_lesen(korrektur_text, korrektur_bytes)) {
            gelesen = true;
            // Drop the line feed, or the last byte of an overlong line; a
            // line that the end of input cut short loses nothing.
            if (korrektur_text.back() == '\n' || korrektur_text.size() == korrektur_bytes) korrektur_text.pop_back();
            // A terminal in a UTF-8 locale has converted the text already.
            korrektur_text = getippt_umwandeln(korrektur_text, eingabe_ist_terminal() && utf8_terminal());
        }
    } else if (antwort >= 'a') {
        gelesen = true;
        korrektur_text = korrektur.vorschlagpuffer[antwort - 'a'];
        stdout_printf(texte::vorschlag_uebernommen, antwort);
        ausgeben(korrektur_text + "\n");
    }

    if (!gelesen) {
        // No correction could be read: the word stays as written.
        zeilen.fertig += wie_geschrieben;
        return wie_geschrieben;
    }
    // The word gives way to the correction, in a UTF-8 file together with
    // the originals of its placeholders.
    steuerbytes_ersetzen(korrektur_text);
    zeilen.fertig += wegfall_marken(wie_geschrieben);
    if (korrektur.korrekturtiefe >= maxkorrekturtiefe) {
        zeilen.fertig += korrektur_text;
        return korrektur_text;
    }
    std::string zu_pruefen = korrektur_text;
    ++korrektur.korrekturtiefe;
    kontrolle(zu_pruefen);
    --korrektur.korrekturtiefe;
    return korrektur_text;
}

}  // namespace ww
