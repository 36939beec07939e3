// Start-up: the help and licence forms, the source and output files, the
// further arguments, the list names, the loading, then the line loop.
#include "driver/start.hpp"

#include <cstdlib>
#include <cstring>
#include <new>

#include "driver/ende.hpp"
#include "driver/kodierung.hpp"
#include "driver/lauf.hpp"
#include "driver/pipebetrieb.hpp"
#include "driver/zeilenschleife.hpp"
#include "lists/listen.hpp"
#include "messages/sprache.hpp"
#include "messages/texte_driver.hpp"
#include "platform/ausgabe.hpp"
#include "platform/austausch.hpp"
#include "platform/dateien.hpp"
#include "platform/signale.hpp"

namespace ww {

namespace {

constexpr std::int32_t anfangsplatz = 100;

bool ist_ziffer(unsigned char c) { return c >= '0' && c <= '9'; }

// A count on the command line: that many lines are copied unchecked at once.
void zeilen_kopieren(const char* argument) {
    const long long anzahl = std::strtoll(argument, nullptr, 0);
    for (long long i = 0; i < anzahl; ++i) {
        if (!neuezeile()) break;
        zeilen.fertig = zeilen.linein;
        schreiben();
    }
    stdout_schreiben("\n");
}

void listenname_merken(const std::string& argument, bool& erster) {
    const std::string name = listenname_bilden(argument);
    if (name.size() > maxname) fehler(1, name);
    if (erster) dateien.namespecial = name;
    else dateien.namespecial2 = name;
    erster = false;
}

void pruefdatei_oeffnen(int& i, int argc, char** argv) {
    stdout_schreiben(texte::option_c);
    optionen.pruef = an;
    if (i + 1 >= argc) fehler(1, "");
    dateien.pruefname = argv[++i];
    // Opening the check file empties it: never the source or its output.
    if (gleiche_datei(dateien.pruefname, dateien.Name_eingabe) || gleiche_datei(dateien.pruefname, dateien.Name_ausgabe))
        fehler(1, dateien.pruefname);
    dateien.prueffile = std::fopen(dateien.pruefname.c_str(), "w");
    if (!dateien.prueffile) fehler(1, dateien.pruefname);
}

void option(const char* argument, int& i, int argc, char** argv) {
    switch (argument[1]) {
        case 'a':
            if (!deutsche_fassung()) break;
            optionen.farben = aus;
            stdout_schreiben(texte::option_a);
            return;
        case 'b':
            optionen.defaultliste = deutsche_fassung() ? 'b' : 'u';
            stdout_schreiben(texte::option_b);
            return;
        case 'c':
            pruefdatei_oeffnen(i, argc, argv);
            return;
        case 'e':
            optionen.englisch = an;
            optionen.gtex = aus;
            stdout_schreiben(texte::option_e);
            return;
        case 'g':
            optionen.englisch = aus;
            stdout_schreiben(texte::option_g);
            return;
        case 'i':
            optionen.folgeinput = aus;
            stdout_schreiben(texte::option_i);
            return;
        case 'p':
            optionen.gtex = aus;
            stdout_schreiben(texte::option_p);
            return;
        case 'q':
            optionen.batchmode = an;
            return;
        case 'r':
            optionen.beste_zuerst = an;
            stdout_schreiben(texte::option_r);
            return;
        case 's':
            optionen.superviser = an;
            stdout_schreiben(texte::option_s);
            return;
        case 't':
            optionen.defaultliste = 't';
            stdout_schreiben(texte::option_t);
            return;
        case 'u':
            optionen.ersetz = an;
            stdout_schreiben(texte::option_u);
            return;
        case 'v':
            optionen.vorschlaege = aus;
            stdout_schreiben(texte::option_v);
            return;
        default:
            break;
    }
    stderr_printf(texte::unbekannte_option, argument);
}

// Sets a list file name, refusing one that would not fit.
void setze_listenname(std::string& ziel, const std::string& vorsatz, const char* datei) {
    ziel = vorsatz + datei;
    if (ziel.size() > maxname) fehler(1, ziel);
}

void tabelle_anlegen(Wortliste& liste) {
    try {
        liste.platz = anfangsplatz;
        liste.datpoint.assign(static_cast<std::size_t>(anfangsplatz), 0);
    } catch (const std::bad_alloc&) {
        fehler(5, "");
    }
}

void quelle_oeffnen(const std::string& argument) {
    if (!quellnamen_bilden(argument, dateien.Name_eingabe, dateien.Name_ausgabe)) fehler(2, argument);
    if (!ausgabe_neben_ziel(dateien.Name_eingabe, dateien.Name_ausgabe)) fehler(3, dateien.Name_ausgabe);
    austausch_pruefen(dateien.Name_eingabe, dateien.Name_ausgabe);
    // Only a regular file is opened: a named pipe opened for update would
    // never come to an end.
    if (!normale_datei(dateien.Name_eingabe)) fehler(2, dateien.Name_eingabe);
    // A second run on the same document would empty the first one's
    // output and exchange its source under its hands: it stops before it
    // changes anything.
    switch (dateien.quellsperre.versuchen(dateien.Name_eingabe)) {
        case Dateisperre::Ergebnis::gesperrt: break;
        case Dateisperre::Ergebnis::besetzt:
            stderr_printf(texte::quelle_in_arbeit, dateien.Name_eingabe.c_str());
            beenden(2);
        case Dateisperre::Ergebnis::fehlt: fehler(2, dateien.Name_eingabe);
    }
    dateien.ein = std::fopen(dateien.Name_eingabe.c_str(), "rb+");
    if (!dateien.ein) fehler(2, dateien.Name_eingabe);
    // The log is emptied at start-up and an output that is the source
    // itself would empty it at once: such a source is refused before
    // anything is written.
    if (gleiche_datei(dateien.Name_eingabe, "wortwart.log")) {
        stderr_printf(texte::quelle_arbeitsdatei, dateien.Name_eingabe.c_str());
        fehler(2, dateien.Name_eingabe);
    }
    if (gleiche_datei(dateien.Name_eingabe, dateien.Name_ausgabe)) fehler(3, dateien.Name_ausgabe);
    if (!ausgabe_anlegen(dateien.Name_eingabe, dateien.Name_ausgabe, dateien.aus, "wb+")) fehler(3, dateien.Name_ausgabe);
}

// Whether the options will choose the English lists. The main file is
// looked at before they are read (a count of leading lines copies lines in
// the file's encoding), so its words are counted for the spelling of an
// English document only when the options end with the English lists.
bool englische_listen_verlangt(int argc, char** argv) {
    bool englisch = optionen.englisch == an;
    for (int i = 2; i < argc; ++i) {
        if (argv[i][0] != '/') continue;
        if (argv[i][1] == 'c') ++i;  // its file name is no option
        else if (argv[i][1] == 'e') englisch = true;
        else if (argv[i][1] == 'g') englisch = false;
    }
    return englisch;
}

}  // namespace

bool quellnamen_bilden(const std::string& argument, std::string& eingabe, std::string& ausgabe) {
    const std::size_t schnitt = argument.rfind(trenner);
    const std::size_t komponente = schnitt == std::string::npos ? 0 : schnitt + 1;
    std::size_t anfang = komponente;
    while (anfang < argument.size() && argument[anfang] == '.') ++anfang;
    std::size_t punkt = argument.find('.', anfang);
    if (punkt == std::string::npos) punkt = argument.size();
    if (punkt == anfang) return false;
    std::string neue_ausgabe = argument.substr(0, komponente) + argument.substr(anfang, punkt - anfang) + ".old";
    std::string neue_eingabe = argument;
    const bool ohne_endung = punkt == argument.size() || argument.find_first_not_of(' ', punkt + 1) == std::string::npos;
    if (ohne_endung) neue_eingabe += ".tex";
    if (neue_eingabe.size() > maxname || neue_ausgabe.size() > maxname) return false;
    eingabe = std::move(neue_eingabe);
    ausgabe = std::move(neue_ausgabe);
    return true;
}

bool ausgabe_neben_ziel(const std::string& eingabe, std::string& ausgabe) {
    const std::string ziel = verknuepfungsziel(eingabe);
    if (ziel == eingabe) return true;
    std::string name;
    std::string neben;
    if (!quellnamen_bilden(ziel, name, neben)) return false;
    ausgabe = neben;
    return true;
}

std::string listenname_bilden(const std::string& argument) {
    const std::size_t schnitt = argument.rfind(trenner);
    const std::size_t komponente = schnitt == std::string::npos ? 0 : schnitt + 1;
    if (argument.find('.', komponente) == std::string::npos) return argument + ".lst";
    return argument;
}

void argumente_lesen(int argc, char** argv) {
    bool erster_listenname = true;
    for (int i = 2; i < argc; ++i) {
        const char* argument = argv[i];
        const auto erstes = static_cast<unsigned char>(argument[0]);
        if (ist_ziffer(erstes)) zeilen_kopieren(argument);
        else if (erstes == '/') option(argument, i, argc, argv);
        else if (erstes >= 0x20 && erstes <= 0x7E) listenname_merken(argument, erster_listenname);
        else stderr_printf(texte::nicht_erkannt, argument);
    }
}

void listennamen_bilden() {
    const bool eng = optionen.englisch == an;
    const char* const liste = eng ? "wortweng.lst" : "wortwart.lst";
    std::string verzeichnis;
    // An empty SPELLPATH counts as unset: it names no directory.
    if (!umgebung("SPELLPATH", verzeichnis) || verzeichnis.empty()) verzeichnis = programmverzeichnis(liste);
    dateien.listenverzeichnis = verzeichnis;
    const std::string vorsatz = verzeichnis.empty() ? std::string() : verzeichnis + trenner;
    setze_listenname(dateien.listname, vorsatz, liste);
    setze_listenname(dateien.ganzname, vorsatz, eng ? "wortweng.gnz" : "wortwart.gnz");
    // The spellings of a British document: English lists only.
    dateien.britname.clear();
    dateien.amername.clear();
    if (eng) {
        setze_listenname(dateien.britname, vorsatz, "wortweng.bri");
        setze_listenname(dateien.amername, vorsatz, "wortweng.ame");
    }
    setze_listenname(dateien.datname, vorsatz, "wortwart.dat");
    setze_listenname(dateien.endname, vorsatz, eng ? "wortweng.end" : "wortwart.end");
    setze_listenname(dateien.keyname, vorsatz, "wortwart.key");
    setze_listenname(dateien.vorname, vorsatz, eng ? "wortweng.vor" : "wortwart.vor");
    dateien.ergname = eng ? "wortweng.erg" : "wortwart.erg";
}

void listen_einrichten() {
    listennamen_bilden();
    tabelle_anlegen(listen.special2);
    tabelle_anlegen(listen.special);
    tabelle_anlegen(listen.standard);
    tabelle_anlegen(listen.erg);
    einlesen(dateien.listenverzeichnis);
    zeilen.linein.clear();
}

[[noreturn]] void start(int argc, char** argv) {
    standardkanaele_einrichten();
    if (argc < 2) anleitung();
    const std::string erstes = argv[1];
    if (erstes == "/?" || erstes == "/h" || erstes == "-?" || erstes == "-h") anleitung();
    if (erstes == "/l" || erstes == "-l") lizenz();
    if (erstes == "--help") hilfe();
    if (erstes == "--version") versionsangabe();
    if (erstes == "-v" || erstes == "-vv") pipe_version();
    if (erstes == "-a") pipe_start(argc, argv);
    // A pipe session changes no file and ends by the default action of a
    // signal; a run on a document ends as after a quit.
    abbruchsignale_einrichten();

    if (!deutsche_fassung()) stdout_ungepuffert();
    stdout_printf(texte::versionszeile, texte::version);
    if (!deutsche_fassung()) optionen.englisch = an;
    zeilen.lastline.clear();
    zeilen.linein.clear();

    quelle_oeffnen(erstes);
    kodierung.woerter_zaehlen = englische_listen_verlangt(argc, argv);
    kodierung_oeffnen(dateien.ein, true);
    stdout_printf(texte::pruefe, dateien.Name_eingabe.c_str());
    argumente_lesen(argc, argv);
    kodierung.woerter_zaehlen = optionen.englisch == an;
    // Batch mode asks nothing and reports a line per unknown word: on the
    // unbuffered standard output of the English build they are collected.
    if (!deutsche_fassung() && optionen.batchmode == an) stdout_sammeln();
    listen_einrichten();
    protokoll_name(texte::versionszeile, texte::version);
    protokoll_name(texte::pruefe, dateien.Name_eingabe);
    zeilenschleife();
}

}  // namespace ww
