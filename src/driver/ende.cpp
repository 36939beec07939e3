// The ways out of a run: the normal end with the file exchange, the error
// exit, the usage text and the licence notice.
#include "driver/ende.hpp"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "driver/kodierung.hpp"
#include "driver/lauf.hpp"
#include "lists/listen.hpp"
#include "messages/texte_driver.hpp"
#include "platform/ausgabe.hpp"
#include "platform/dateien.hpp"

namespace ww {

Endezustand endezustand;

namespace {

const std::string tempname = "wortwart.tmp";

Beender ersatz = nullptr;

void aufgenommene_schreiben() {
    if (endezustand.aufgenommene_geschrieben) return;
    endezustand.aufgenommene_geschrieben = true;
    schreibeaufgenommen();
    schreibeaufgenommenspecial();
    schreibeaufgenommenspecial2();
}

void schliessen(std::FILE*& datei) {
    if (datei) std::fclose(datei);
    datei = nullptr;
}

// Closes a file the run wrote; false when anything written to it was lost.
bool ganz_schliessen(std::FILE*& datei) {
    if (!datei) return true;
    bool ganz = std::fflush(datei) == 0 && !std::ferror(datei);
    ganz = std::fclose(datei) == 0 && ganz;
    datei = nullptr;
    return ganz;
}

void offsettabelle_freigeben() { std::vector<std::int32_t>().swap(listen.standard.datpoint); }

std::string anleitungstext() {
    const std::string_view format = texte::anleitung;
    std::string text;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 'c') {
            text += '/';
            ++i;
        } else {
            text += format[i];
        }
    }
    return text;
}

// Moves the source to a temporary name: "wortwart.tmp" in the current
// directory, else in the source's own directory (a rename cannot cross file
// systems). A temporary name that is the source or the output itself is
// never used, as removing a leftover would destroy it.
bool beiseite_legen(const std::string& eingabe, const std::string& ausgabe, std::string& temp) {
    std::vector<std::string> kandidaten{tempname};
    const std::string daneben = verzeichnisteil(eingabe) + tempname;
    if (!verzeichnisteil(eingabe).empty()) kandidaten.push_back(daneben);
    for (const auto& kandidat : kandidaten) {
        if (gleiche_datei(kandidat, eingabe) || gleiche_datei(kandidat, ausgabe)) continue;
        entfernen(kandidat);
        if (umbenennen(eingabe, kandidat)) {
            temp = kandidat;
            return true;
        }
    }
    return false;
}

}  // namespace

void beender_setzen(Beender beender) { ersatz = beender; }

[[noreturn]] void beenden(int code) {
    if (ersatz) ersatz(code);
    std::exit(code);
}

bool dateiaustausch(const std::string& eingabe, const std::string& ausgabe) {
    std::string temp;
    if (!beiseite_legen(eingabe, ausgabe, temp)) {
        stderr_printf(texte::austausch_fehlgeschlagen, eingabe.c_str(), ausgabe.c_str(), eingabe.c_str(), ausgabe.c_str());
        return false;
    }
    if (!umbenennen(ausgabe, eingabe)) {
        // The source's previous text goes back under its own name.
        umbenennen(temp, eingabe);
        stderr_printf(texte::austausch_fehlgeschlagen, eingabe.c_str(), ausgabe.c_str(), eingabe.c_str(), ausgabe.c_str());
        return false;
    }
    // Should this fail, the previous text stays under the temporary name;
    // it is therefore not removed afterwards.
    umbenennen(temp, ausgabe);
    return true;
}

bool ausgabe_schliessen() {
    if (!dateien.aus) return !zeilen.schreibfehler;
    const bool geleert = std::fflush(dateien.aus) == 0 && !std::ferror(dateien.aus);
    const bool geschlossen = std::fclose(dateien.aus) == 0;
    dateien.aus = nullptr;
    return geleert && geschlossen && !zeilen.schreibfehler;
}

[[noreturn]] void ende(int code) {
    aufgenommene_schreiben();
    schliessen(dateien.ein);
    const bool ausgabe_ganz = ausgabe_schliessen();
    schliessen(listen.standard.datei);
    const bool log_ganz = ganz_schliessen(dateien.logfile);
    if (!dateien.namespecial.empty()) schliessen(listen.special.datei);
    if (!dateien.namespecial2.empty()) schliessen(listen.special2.datei);
    schliessen(listen.erg.datei);
    const bool pruefdatei_ganz = optionen.pruef != an || ganz_schliessen(dateien.prueffile);
    // In batch mode the report on standard output is what the run is for.
    stdout_leeren();
    const bool bericht_ganz = optionen.pruef == an || optionen.batchmode != an || !stdout_fehler();
    if (!log_ganz) stderr_schreiben(texte::log_unvollstaendig);
    int endcode = code;
    const char* const quelle = dateien.Name_eingabe.c_str();
    if (!ausgabe_ganz) {
        stderr_printf(texte::ausgabe_unvollstaendig, dateien.Name_ausgabe.c_str(), quelle);
        endcode = 2;
    } else if (!pruefdatei_ganz) {
        stderr_printf(texte::pruefdatei_unvollstaendig, dateien.pruefname.c_str(), quelle);
        endcode = 2;
    } else if (!bericht_ganz) {
        stderr_printf(texte::bericht_unvollstaendig, quelle);
        endcode = 2;
    } else if (!dateiaustausch(dateien.Name_eingabe, dateien.Name_ausgabe)) {
        endcode = 2;
    }
    if (verschachtelung.fehlgeschlagen) endcode = 2;
    offsettabelle_freigeben();
    stdout_schreiben("\n");
    beenden(endcode);
}

[[noreturn]] void fehler(int nummer, const std::string& text) {
    const bool bekannt = (nummer >= 1 && nummer <= 5) || nummer == 7;
    stderr_printf(bekannt ? texte::fehler_text[nummer] : texte::fehler_sonst, text.c_str());
    aufgenommene_schreiben();
    offsettabelle_freigeben();
    beenden(2);
}

[[noreturn]] void bereich_offen(const std::string& schluss, const std::string& datei, int zeile) {
    stderr_printf(texte::fehler_text[4], schluss.c_str());
    std::string ort(64 + datei.size() + dateien.Name_ausgabe.size() + std::string_view(texte::bereich_offen).size(), '\0');
    ort.resize(static_cast<std::size_t>(
        std::snprintf(ort.data(), ort.size(), texte::bereich_offen, datei.c_str(), zeile, dateien.Name_ausgabe.c_str())));
    stderr_schreiben(ort);
    protokoll_schreiben(ort);
    aufgenommene_schreiben();
    offsettabelle_freigeben();
    beenden(2);
}

[[noreturn]] void abbruch(const std::string& meldung) {
    stderr_schreiben(meldung);
    aufgenommene_schreiben();
    offsettabelle_freigeben();
    beenden(2);
}

[[noreturn]] void anleitung() {
    stderr_schreiben(anleitungstext());
    beenden(2);
}

[[noreturn]] void hilfe() {
    stdout_schreiben(anleitungstext());
    stdout_leeren();
    beenden(0);
}

[[noreturn]] void lizenz() {
    stderr_schreiben(texte::lizenz);
    beenden(1);
}

[[noreturn]] void versionsangabe() {
    stdout_printf(texte::versionszeile, texte::version);
    stdout_schreiben(texte::lizenz_kurz);
    stdout_leeren();
    beenden(0);
}

}  // namespace ww
