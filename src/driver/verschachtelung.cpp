// Nested input files. A line that names a file with \input or \include asks
// for it; once the line is written the loop switches to that file, which gets
// its own ".old" file and is exchanged with it at its end, and then the
// enclosing file goes on. The enclosing files' names, handles and line
// counters wait in one slot per level; the current file always lives in
// dateien and zeilen, so the rest of the checker never sees the depth.
#include "driver/verschachtelung.hpp"

#include <cstdio>
#include <string>

#include "driver/ende.hpp"
#include "driver/kodierung.hpp"
#include "driver/lauf.hpp"
#include "driver/start.hpp"
#include "messages/texte_driver.hpp"
#include "messages/texte_verschachtelung.hpp"
#include "platform/ausgabe.hpp"
#include "platform/dateien.hpp"
#include "scanner/scanner.hpp"

namespace ww {

namespace {

bool blank(char c) { return c == ' '; }

bool namenszeichen(int c) { return c != EOF && c != ' ' && c != '}' && c != '\n' && c != '\r'; }

// Whether a name that reaches the end of linein goes on in the next piece
// of an overlong line; such a name does not fit and must not be followed cut.
bool geht_weiter() {
    if (!zeilen.zeile_offen || !dateien.ein) return false;
    const int c = std::getc(dateien.ein);
    if (c != EOF) std::ungetc(c, dateien.ein);
    return namenszeichen(c);
}

// Equal names, or two names of one existing file (the first one asked already).
bool dieselbe_datei(const std::string& a, const Dateikennung& ka, const std::string& b) {
    return a == b || gleiche_datei(ka, b);
}

// A message with one name, on standard error and in the log when it is open.
void melden(const char* text, const std::string& name) {
    stderr_printf(text, name.c_str());
    protokoll_name(text, name);
}

void melden(const char* text) {
    stderr_schreiben(text);
    protokoll_schreiben(text);
}

// Whether a name stands for a file that some level of the chain is still
// reading or writing, or for one of the program's own working files; opening it again would read a file while it is being
// replaced, or make two levels write one ".old" file.
// kennung is the file the name leads to.
bool schon_offen(const std::string& name, const Dateikennung& kennung) {
    const Verschachtelung& v = verschachtelung;
    // The log grows while the run reads: it cannot be checked as a document.
    if (gleiche_datei(kennung, "wortwart.log")) return true;
    if (dieselbe_datei(name, kennung, dateien.Name_eingabe) || dieselbe_datei(name, kennung, dateien.Name_ausgabe))
        return true;
    for (int k = 0; k < v.rekur; ++k) {
        if (dieselbe_datei(name, kennung, v.rekurinname[k]) || dieselbe_datei(name, kennung, v.rekuroutname[k]))
            return true;
    }
    return false;
}

void zustand_sichern() {
    Verschachtelung& v = verschachtelung;
    const int k = v.rekur;
    v.rekurinname[k] = dateien.Name_eingabe;
    v.rekuroutname[k] = dateien.Name_ausgabe;
    v.rekurin[k] = dateien.ein;
    v.rekurout[k] = dateien.aus;
    v.rekurzeile[k] = zeilen.zeile;
    v.rekurzeile_offen[k] = zeilen.zeile_offen;
    v.rekurschreibfehler[k] = zeilen.schreibfehler;
    v.rekursperre[k] = std::move(dateien.quellsperre);
    kodierung_sichern(k);
    zeilen.zeile = 0;
    zeilen.zeile_offen = false;
    zeilen.schreibfehler = false;
    ++v.rekur;
}

void zustand_zurueck() {
    Verschachtelung& v = verschachtelung;
    --v.rekur;
    const int k = v.rekur;
    dateien.Name_eingabe = v.rekurinname[k];
    dateien.Name_ausgabe = v.rekuroutname[k];
    dateien.ein = v.rekurin[k];
    dateien.aus = v.rekurout[k];
    zeilen.zeile = v.rekurzeile[k];
    zeilen.zeile_offen = v.rekurzeile_offen[k];
    zeilen.schreibfehler = v.rekurschreibfehler[k];
    dateien.quellsperre = std::move(v.rekursperre[k]);
    kodierung_zurueck(k);
}

}  // namespace

void neuerinput() {
    verschachtelung.changeinput = an;
    kontrolle(zeilen.lineout);

    const std::string& linein = zeilen.linein;
    std::size_t p = zeilen.point;

    // The command word runs to the first blank or opening brace, then come
    // the blanks and braces before the name.
    std::size_t q = p;
    while (q < linein.size() && !blank(linein[q]) && linein[q] != '{') ++q;
    while (q < linein.size() && (blank(linein[q]) || linein[q] == '{')) ++q;
    zeilen.fertig.append(linein, p, q - p);

    // The name ends at a blank, a closing brace or the line end; what
    // follows it goes back to the line loop.
    p = q;
    while (q < linein.size() && namenszeichen(static_cast<unsigned char>(linein[q]))) ++q;
    verschachtelung.dummyname.assign(linein, p, q - p);
    zeilen.fertig.append(verschachtelung.dummyname);
    // In a UTF-8 file the name is looked for as the file spells it.
    verschachtelung.dummyname = urschrift(linein, p, q);
    zeilen.point = q;
    verschachtelung.name_abgeschnitten = q == linein.size() && geht_weiter();
}

void changeeingabe() {
    Verschachtelung& v = verschachtelung;
    v.changeinput = aus;

    if (v.rekur >= maxrekur) {
        melden(texte::zu_viele_verschachtelt);
        melden(texte::nicht_geprueft, v.dummyname);
        return;
    }

    // An empty name, one that does not fit with its extension, and a file
    // that is open further up are refused; the current file goes on.
    std::string eingabe;
    std::string ausgabe;
    if (v.dummyname.empty() || v.name_abgeschnitten || !quellnamen_bilden(v.dummyname, eingabe, ausgabe) ||
        eingabe.size() > maxname || ausgabe.size() > maxname) {
        melden(texte::nicht_geoeffnet, v.dummyname);
        return;
    }
    if (!ausgabe_neben_ziel(eingabe, ausgabe)) {
        melden(texte::nicht_geoeffnet, ausgabe);
        return;
    }
    austausch_pruefen(eingabe, ausgabe);
    // Both names are asked once, after a leftover exchange was finished.
    const Dateikennung quelle = dateikennung(eingabe);
    const Dateikennung alt = dateikennung(ausgabe);
    if (schon_offen(eingabe, quelle) || eingabe == ausgabe || gleiche_datei(quelle, alt)) {
        melden(texte::nicht_geoeffnet, eingabe);
        return;
    }
    if (schon_offen(ausgabe, alt)) {
        melden(texte::nicht_geoeffnet, ausgabe);
        return;
    }

    // A named pipe would wait for a writer, a directory yields no text.
    Dateisperre sperre;
    const auto gesperrt = quelle.regulaer ? sperre.versuchen(eingabe) : Dateisperre::Ergebnis::fehlt;
    if (gesperrt == Dateisperre::Ergebnis::besetzt) {
        melden(texte::verschachtelt_in_arbeit, eingabe);
        return;
    }
    std::FILE* ein = gesperrt == Dateisperre::Ergebnis::gesperrt ? std::fopen(eingabe.c_str(), "rb") : nullptr;
    if (!ein) {
        melden(texte::nicht_geoeffnet, eingabe);
        return;
    }
    std::FILE* aus = nullptr;
    if (!ausgabe_anlegen(eingabe, ausgabe, aus, "wb")) {
        std::fclose(ein);
        melden(texte::nicht_geoeffnet, ausgabe);
        return;
    }

    zustand_sichern();
    dateien.Name_eingabe = eingabe;
    dateien.Name_ausgabe = ausgabe;
    dateien.ein = ein;
    dateien.aus = aus;
    dateien.quellsperre = std::move(sperre);
    kodierung_oeffnen(ein, false);

    stdout_printf(texte::pruefe_verschachtelt, eingabe.c_str());
    protokoll_name(texte::pruefe_verschachtelt_log, eingabe);
}

void alteeingabe() {
    Verschachtelung& v = verschachtelung;
    if (v.rekur <= 0) return;

    // An output that was not written whole never replaces its source. Such
    // a level, like one that could not be exchanged, makes the run end with
    // code 2 although the enclosing files go on.
    if (dateien.ein) std::fclose(dateien.ein);
    dateien.ein = nullptr;
    if (!ausgabe_schliessen()) {
        stderr_printf(texte::ausgabe_unvollstaendig, dateien.Name_ausgabe.c_str(), dateien.Name_eingabe.c_str());
        v.fehlgeschlagen = true;
    } else if (!dateiaustausch(dateien.Name_eingabe, dateien.Name_ausgabe)) {
        v.fehlgeschlagen = true;
    }
    dateien.quellsperre.freigeben();
    zustand_zurueck();
}

}  // namespace ww
