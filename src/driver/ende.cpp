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
#include "platform/austausch.hpp"
#include "platform/dateien.hpp"
#include "platform/dateirechte.hpp"

namespace ww {

// Brings a run to its end, with or without putting the output in the source's place. The normal
// end merges the taken-up words, closes the files while gathering their write errors, and tries
// the exchange only when nothing was lost. The error exits write their message, merge the words
// and stop without an exchange. All of these exits pass through beenden, and the flag kept here
// stops a second merge when one exit leads into another.
Endezustand endezustand;

void aufgenommene_zurueckschreiben() {
    schreibeaufgenommen();
    schreibeaufgenommenspecial();
    schreibeaufgenommenspecial2();
}

namespace {


Beender ersatz = nullptr;

void aufgenommene_schreiben() {
    if (endezustand.aufgenommene_geschrieben) return;
    // Set before the merge, not after it: a writer that ends the run comes back here through an
    // error exit and must find the flag up, or the merge would start again inside itself.
    endezustand.aufgenommene_geschrieben = true;
    aufgenommene_zurueckschreiben();
}

// Clears the caller's pointer as well, so closing twice does nothing. The result of fclose is
// dropped; files whose loss matters go through ganz_schliessen.
void schliessen(std::FILE*& datei) {
    if (datei) std::fclose(datei);
    datei = nullptr;
}

// Closes a file the run wrote; false when anything written to it was lost.
bool ganz_schliessen(std::FILE*& datei) {
    if (!datei) return true;
    // The error flag has to be read before fclose, after which the stream may no longer be
    // touched. It also catches a write that failed long before this flush.
    bool ganz = std::fflush(datei) == 0 && !std::ferror(datei);
    // fclose stands on the left of && so that the file is closed even when ganz is already false.
    ganz = std::fclose(datei) == 0 && ganz;
    datei = nullptr;
    return ganz;
}

// Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
void offsettabelle_freigeben() { std::vector<std::int32_t>().swap(listen.standard.datpoint); }

// Turns each "%c" of the usage text into a slash and copies everything else: "%cx" becomes "/x",
// while a lone percent sign at the end stays.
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

}  // namespace

void beender_setzen(Beender beender) { ersatz = beender; }

[[noreturn]] void beenden(int code) {
    if (ersatz) ersatz(code);
    std::exit(code);
}

bool dateiaustausch(const std::string& eingabe, const std::string& ausgabe) {
    // A source that is a symbolic link stays one: the file it leads to is
    // exchanged, beside which the output was made.
    if (austauschen(verknuepfungsziel(eingabe), ausgabe)) return true;
    stderr_printf(texte::austausch_fehlgeschlagen, eingabe.c_str(), ausgabe.c_str(), eingabe.c_str(), ausgabe.c_str());
    return false;
}

void austausch_pruefen(const std::string& eingabe, const std::string& ausgabe) {
    austausch_nachholen(verknuepfungsziel(eingabe), ausgabe, [](const std::string& von, const std::string& nach) {
        // The message names the target first, the reverse of the callback's parameters.
        stderr_printf(texte::austausch_nachgeholt, nach.c_str(), von.c_str());
    });
}

bool ausgabe_anlegen(const std::string& eingabe, const std::string& ausgabe, std::FILE*& datei, const char* modus) {
    datei = ueberschreibend_oeffnen(ausgabe, modus);
    if (!datei) return false;
    if (!rechte_uebernehmen(eingabe, datei))
        stderr_printf(texte::rechte_nicht_uebernommen, ausgabe.c_str(), eingabe.c_str());
    return true;
}

bool ausgabe_schliessen() {
    // With no file open, an earlier write error still counts, so a repeated call cannot turn a
    // lost output into a whole one.
    if (!dateien.aus) return !zeilen.schreibfehler;
    // Written over where it stood, the file is cut to the new text.
    const bool geleert = bis_hier_kuerzen(dateien.aus) && !std::ferror(dateien.aus);
    // Closed in a statement of its own, so that a failed cut does not leave the file open.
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
    // Without the option the check file counts as whole and is not touched here.
    const bool pruefdatei_ganz = optionen.pruef != an || ganz_schliessen(dateien.prueffile);
    // In batch mode the report on standard output is what the run is for.
    stdout_leeren();
    const bool bericht_ganz = optionen.pruef == an || optionen.batchmode != an || !stdout_fehler();
    // An incomplete log is only reported; it neither changes the code nor prevents the exchange.
    if (!log_ganz) stderr_schreiben(texte::log_unvollstaendig);
    int endcode = code;
    const char* const quelle = dateien.Name_eingabe.c_str();
    // Only the first loss is reported, and the exchange is the last link of the chain. With
    // ende(0) and a whole output but a damaged check file, the run names that file, ends with 2
    // and leaves the source as it was.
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
    // Raises the code even when the exchange above has succeeded.
    if (verschachtelung.fehlgeschlagen) endcode = 2;
    offsettabelle_freigeben();
    stdout_schreiben("\n");
    beenden(endcode);
}

[[noreturn]] void fehler(int nummer, const std::string& text) {
    // Guards the index into the table: 1 to 5 and 7 have texts of their own, while 0, 6 or 8 get
    // the general one.
    const bool bekannt = (nummer >= 1 && nummer <= 5) || nummer == 7;
    // Written before the merge, which may itself end the run.
    stderr_printf(bekannt ? texte::fehler_text[nummer] : texte::fehler_sonst, text.c_str());
    aufgenommene_schreiben();
    offsettabelle_freigeben();
    beenden(2);
}

[[noreturn]] void bereich_offen(const std::string& schluss, const std::string& datei, int zeile) {
    stderr_printf(texte::fehler_text[4], schluss.c_str());
    // Format and names at full length, plus 64 bytes that cover the digits of the line number and
    // the closing zero: a format of 50 bytes with names of 10 and 12 gives 136.
    std::string ort(64 + datei.size() + dateien.Name_ausgabe.size() + std::string_view(texte::bereich_offen).size(), '\0');
    // snprintf returns the length without the zero byte, so this cuts off the unused rest.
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

// Unlike the error exits, this one merges no words and frees nothing; the same holds for the help,
// licence and version exits.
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
