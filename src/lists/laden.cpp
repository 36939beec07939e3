// Loading the word lists at start-up: the auxiliary tables, the standard
// list, the log file, the user and text lists (asking about a missing one)
// and the supplement list, which is created when none is usable.
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>

#include "driver/ende.hpp"
#include "driver/lauf.hpp"
#include "lists/listen.hpp"
#include "lists/schreibung.hpp"
#include "messages/sprache.hpp"
#include "messages/texte_listen.hpp"
#include "platform/ausgabe.hpp"
#include "platform/dateien.hpp"
#include "platform/dateirechte.hpp"
#include "platform/eingabe.hpp"

namespace ww {

namespace {

inline constexpr const char* logname = "wortwart.log";

void schliessen(std::FILE*& datei) {
    if (datei) std::fclose(datei);
    datei = nullptr;
}

// Whether a name leads to a list that can be read; 'schreibbar' tells
// whether it may be rewritten too. Only the permissions are asked: the file
// and its time stamp stay as they were.
bool oeffnen_pruefen(const std::string& name, int& schreibbar_) {
    schreibbar_ = aus;
    std::FILE* datei = std::fopen(name.c_str(), "rb");
    if (!datei) return false;
    // A directory opens for reading but yields no bytes: it is no list.
    std::fgetc(datei);
    const bool lesbar = !std::ferror(datei);
    std::fclose(datei);
    if (lesbar && schreibbar(name)) schreibbar_ = an;
    return lesbar;
}

// The list directory joined with a bare file name; the name alone when
// there is no list directory.
std::string im_verzeichnis(const std::string& verzeichnis, const std::string& name) {
    return verzeichnis.empty() ? name : verzeichnis + trenner + name;
}

// Ends the run after the user quit at the missing-list question: every
// open file is closed, the source stays as it was.
[[noreturn]] void abbrechen() {
    schliessen(dateien.ein);
    schliessen(dateien.aus);
    schliessen(dateien.logfile);
    schliessen(dateien.prueffile);
    for (Wortliste* l : {&listen.standard, &listen.ganz, &listen.erg, &listen.special, &listen.special2})
        schliessen(l->datei);
    beenden(1);
}

// The user list (welche 0) or the text list (welche 1).
struct Sonderliste {
    int welche;
    std::string& name;
    Wortliste& liste;
    int& schreibbar;
    void (*anlegen)();
};

enum class Antwort { anlegen, ohne, abbruch };

Antwort nachfragen(int welche) {
    const bool deutsch = deutsche_fassung();
    for (;;) {
        stderr_schreiben(texte::liste_frage[welche]);
        int c = antwort_lesen();
        if (c < 0) return Antwort::abbruch;
        if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
        if (c == 'a' || (!deutsch && c == 'c')) return Antwort::anlegen;
        if (c == 'o' || (!deutsch && c == 'w')) return Antwort::ohne;
        if (c == 'q') return Antwort::abbruch;
        if (c == 'h') {
            stdout_schreiben(texte::liste_hilfe_anfang[welche]);
            stdout_schreiben(texte::liste_hilfe_mitte);
            stdout_schreiben(texte::liste_hilfe_ohne[welche]);
            stdout_schreiben(texte::liste_hilfe_ende);
            stdout_leeren();  // the help stands above the next prompt on standard error
        }
    }
}

// Finds a user or text list under its name or in the list directory, asks
// when it is missing, and loads it.
void sonderliste_laden(const std::string& verzeichnis, Sonderliste s) {
    if (s.name.empty()) return;
    bool gefunden = oeffnen_pruefen(s.name, s.schreibbar);
    if (!gefunden) {
        // A name with a directory part is used only as given.
        const std::string anders =
            s.name.find(trenner) != std::string::npos ? s.name : im_verzeichnis(verzeichnis, s.name);
        if (anders != s.name && anders.size() <= maxname && oeffnen_pruefen(anders, s.schreibbar)) {
            s.name = anders;
            gefunden = true;
        }
    }
    if (!gefunden) {
        // A pipe session asks nothing: the list it names is made, as the
        // answer create would make it.
        if (optionen.pipemodus != an) stderr_printf(texte::liste_fehlt[s.welche], s.name.c_str());
        switch (optionen.pipemodus == an ? Antwort::anlegen : nachfragen(s.welche)) {
            case Antwort::anlegen: s.anlegen(); break;
            case Antwort::ohne: s.name.clear(); return;
            case Antwort::abbruch: abbrechen();
        }
    }
    schliessen(s.liste.datei);
    s.liste.datei = std::fopen(s.name.c_str(), "rb");
    if (!s.liste.datei) fehler(1, s.name);
    leseposspecial(s.name, s.liste.datei, s.liste);
    schliessen(s.liste.datei);
}

// Creates a user or text list holding the placeholder "A". A file that
// exists under the name but could not be opened is not emptied.
void platzhalterliste_anlegen(const std::string& name, Wortliste& liste, int& schreibbar) {
    if (existiert(name)) fehler(1, name);
    std::FILE* datei = std::fopen(name.c_str(), "w+");
    if (!datei) fehler(1, name);
    const bool geschrieben = std::fputs("A\n", datei) != EOF;
    if (std::fclose(datei) != 0 || !geschrieben) fehler(1, name);
    schliessen(liste.datei);
    liste.datei = std::fopen(name.c_str(), "rb");
    if (!liste.datei) fehler(1, name);
    schreibbar = an;
}

// A supplement list that this run could rewrite: readable, writable, in a
// directory where a new version can be renamed over it.
bool ergliste_brauchbar(const std::string& name) {
    int schreibbar_ = aus;
    return oeffnen_pruefen(name, schreibbar_) && schreibbar_ == an && verzeichnis_schreibbar(verzeichnisteil(name));
}

void ergliste_laden(const std::string& verzeichnis) {
    std::string& name = dateien.ergname;
    const std::string im_listenverzeichnis = im_verzeichnis(verzeichnis, name);
    // An installed list directory is not writable: the words a user takes
    // up then live in the user's own data directory, the same for every
    // folder the user works in, before the current directory is tried.
    std::string eigenes_verzeichnis;
    if (!verzeichnis.empty() && !verzeichnis_schreibbar(verzeichnis)) eigenes_verzeichnis = benutzerdatenverzeichnis();
    const std::string im_eigenen = eigenes_verzeichnis.empty() ? "" : eigenes_verzeichnis + trenner + name;
    // A new list is made only where no file of that name exists, so that a
    // list that could not be opened is never emptied.
    auto neu = [](const std::string& n) { return !existiert(n) && anlegenerg(n) == an; };
    if (ergliste_brauchbar(im_listenverzeichnis)) {
        name = im_listenverzeichnis;
    } else if (!im_eigenen.empty() && ergliste_brauchbar(im_eigenen)) {
        name = im_eigenen;
    } else if (ergliste_brauchbar(name)) {
    } else if (neu(im_listenverzeichnis)) {
        name = im_listenverzeichnis;
    } else if (!im_eigenen.empty() && im_eigenen.size() <= maxname && verzeichnisse_anlegen(eigenes_verzeichnis) &&
               neu(im_eigenen)) {
        name = im_eigenen;
    } else if (!neu(name)) {
        fehler(1, name);
    }
    schliessen(listen.erg.datei);
    listen.erg.datei = std::fopen(name.c_str(), "rb");
    if (!listen.erg.datei) fehler(1, name);
    leseposspecial(name, listen.erg.datei, listen.erg);
    schliessen(listen.erg.datei);
}

}  // namespace

[[noreturn]] void speicher_voll() {
    stderr_schreiben(texte::speicher_voll);
    beenden(2);
}

bool liste_laden_wenn_da(const std::string& name, Wortliste& liste) {
    liste.datei = std::fopen(name.c_str(), "rb");
    if (!liste.datei) return false;
    leseposspecial(name, liste.datei, liste);
    schliessen(liste.datei);
    return true;
}

void leseposspecial(const std::string& name, std::FILE* datei, Wortliste& liste) {
    if (name.empty()) return;
    if (abbild_laden(name, datei, liste)) return;
    const Dateistand vorher = dateistand(datei);
    if (std::fseek(datei, 0, SEEK_END) != 0) fehler(1, name);
    const long laenge = std::ftell(datei);
    if (laenge < 0) fehler(1, name);
    // A file that cannot be read at all (a directory) is reported before
    // its length is trusted.
    std::rewind(datei);
    std::fgetc(datei);
    if (std::ferror(datei)) fehler(1, name);
    if (laenge >= std::numeric_limits<std::int32_t>::max()) speicher_voll();
    const auto l = static_cast<std::size_t>(laenge);
    // The old buffer goes first, so two never live at once.
    std::vector<char>().swap(liste.listmem);
    try {
        liste.listmem.resize(l + 1);
    } catch (const std::bad_alloc&) {
        speicher_voll();
    }
    std::rewind(datei);
    const std::size_t gelesen = std::fread(liste.listmem.data(), 1, l, datei);
    // A list read only in part would lose its other entries at the next
    // write-back, so a read error ends the run.
    if (std::ferror(datei)) fehler(1, name);
    if (gelesen < l) liste.listmem.resize(gelesen + 1);
    liste.listmem.back() = '\0';
    liste_indizieren(liste);
    // What the compiled form of this list will record; nothing when the
    // file changed while it was read.
    liste.quelle = dateistand(datei) == vorher ? vorher : Dateistand{};
}

void anlegen() { platzhalterliste_anlegen(dateien.namespecial, listen.special, listen.writebenutzer); }

void anlegen2() { platzhalterliste_anlegen(dateien.namespecial2, listen.special2, listen.writetext); }

int anlegenerg(const std::string& name) {
    std::FILE* datei = std::fopen(name.c_str(), "w+");
    if (!datei) return aus;
    const bool geschrieben = std::fputs(" \n", datei) != EOF;
    if (std::fclose(datei) != 0 || !geschrieben) return aus;
    schliessen(listen.erg.datei);
    listen.erg.datei = std::fopen(name.c_str(), "r+b");
    return listen.erg.datei ? an : aus;
}

void einlesen(const std::string& verzeichnis) {
    lies_vorsilben();
    lies_schluesselwoerter();
    lies_endungen();
    lies_befehle();

    listen.standard.datei = std::fopen(dateien.listname.c_str(), "rb");
    if (!listen.standard.datei) fehler(1, dateien.listname);
    leseposspecial(dateien.listname, listen.standard.datei, listen.standard);
    schliessen(listen.standard.datei);

    // The whole-word list may be missing: then no word is known that way.
    liste_laden_wenn_da(dateien.ganzname, listen.ganz);
    schreibung_laden(dateien.britname, dateien.amername);

    // A pipe session keeps no log: its answers go to the client.
    if (optionen.pipemodus != an) {
        dateien.logfile = std::fopen(logname, "w+");
        if (!dateien.logfile) fehler(1, logname);
    }

    sonderliste_laden(verzeichnis, {0, dateien.namespecial, listen.special, listen.writebenutzer, anlegen});
    sonderliste_laden(verzeichnis, {1, dateien.namespecial2, listen.special2, listen.writetext, anlegen2});
    ergliste_laden(verzeichnis);

    zeilen.linein.clear();
}

}  // namespace ww
