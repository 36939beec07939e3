/*
 * Runs the spelling checker inside one process and checks that it gives its files back intact. The
 * program's ways out are turned into an exception that ausfuehren catches, so a run that would end
 * the process hands back a code instead. Two paths build on that: ganzer_lauf goes through
 * ww::start in the work directory with redirected streams, while pruefdurchlauf drives the line
 * loop itself on memory streams and compares the output with the expected text. The checker keeps
 * its state in globals, so aufraeumen must close and reset it between runs, and tables and lists
 * are built once and copied in. A failed check goes through befund and does not return.
 */
#include "gemeinsam.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "driver/ende.hpp"
#include "driver/start.hpp"
#include "driver/verschachtelung.hpp"
#include "driver/kodierung.hpp"
#include "driver/lauf.hpp"
#include "driver/zeilenschleife.hpp"
#include "lists/listen.hpp"
#include "platform/ausgabe.hpp"
#include "platform/eingabe.hpp"

#ifndef WORTWART_QUELLEN
#error "WORTWART_QUELLEN must name the source directory"
#endif

namespace fs = std::filesystem;

namespace fuzz {

namespace {

// Carries the exit code of a way out of the process back to ausfuehren.
struct Ausstieg {
    int code;
};

// Throwing unwinds the checker's frames up to ausfuehren. The hook must not return, or the checker
// would carry on after its own exit.
[[noreturn]] void aussteigen(int code) { throw Ausstieg{code}; }

// The pointer is taken by reference and nulled, so a second call on the same variable does
// nothing.
void schliessen(std::FILE*& datei) {
    if (datei) std::fclose(datei);
    datei = nullptr;
}

// Sorts by the checker's own comparison, not by byte value, and ends each entry, the last one too,
// with a newline.
std::string liste_sortiert(std::vector<std::string> eintraege) {
    std::sort(eintraege.begin(), eintraege.end(),
              [](const std::string& a, const std::string& b) { return ww::sort_function(a.c_str(), b.c_str()) < 0; });
    std::string text;
    for (const auto& e : eintraege) text += e + "\n";
    return text;
}

// The codes of ä ö ü Ä Ö Ü ß in code page 850 and in Latin-1 (and Latin-9
// and Windows-1252, which share them).
constexpr unsigned char umlaute_cp850[7] = {0x84, 0x94, 0x81, 0x8E, 0x99, 0x9A, 0xE1};
// Entry n stands for the same letter here, in umlaute_cp850 and in the tex table below, so the
// three must keep one order.
constexpr unsigned char umlaute_latin1[7] = {0xE4, 0xF6, 0xFC, 0xC4, 0xD6, 0xDC, 0xDF};

// The position of a byte in codes picks its replacement: 0x81 is at index 2 of the code page 850
// table, so M\x81ller becomes M"uller. A byte not in the table is copied.
std::string mit_umlautersetzung(std::string_view quelle, const unsigned char (&codes)[7] = umlaute_cp850) {
    static const char* const tex[7] = {"\"a", "\"o", "\"u", "\"A", "\"O", "\"U", "{\\ss}"};
    std::string text;
    for (const char c : quelle) {
        const auto* stelle = std::find(std::begin(codes), std::end(codes), static_cast<unsigned char>(c));
        if (stelle == std::end(codes)) text += c;
        else text += tex[stelle - std::begin(codes)];
    }
    return text;
}

// The same for a UTF-8 document, whose umlauts and sharp s are two bytes.
std::string mit_umlautersetzung_utf8(std::string_view quelle) {
    static const std::pair<std::string_view, std::string_view> paare[] = {
        {"\xC3\xA4", "\"a"}, {"\xC3\xB6", "\"o"}, {"\xC3\xBC", "\"u"},     {"\xC3\x84", "\"A"},
        {"\xC3\x96", "\"O"}, {"\xC3\x9C", "\"U"}, {"\xC3\x9F", "{\\ss}"},
    };
    std::string text;
    // The index moves inside the body, by two after a match and by one otherwise. A lone last byte
    // gives a one-byte substr, which equals no pair, and the three bytes of a euro sign are copied
    // one by one.
    for (std::size_t i = 0; i < quelle.size();) {
        bool ersetzt = false;
        for (const auto& [zeichen, tex] : paare) {
            if (quelle.substr(i, 2) == zeichen) {
                text += tex;
                i += 2;
                ersetzt = true;
                break;
            }
        }
        if (!ersetzt) text += quelle[i++];
    }
    return text;
}

}  // namespace

// abort skips the atexit handlers, so after a finding the work directory stays on disk with its
// files.
void befund(const std::string& meldung) {
    std::fprintf(stderr, "\nFINDING: %s\n", meldung.c_str());
    std::fflush(stderr);
    std::abort();
}

// Only Ausstieg is caught; another exception passes through to the caller. Code 0 still comes back
// as a filled optional, distinct from a normal return.
std::optional<int> ausfuehren(const std::function<void()>& stueck) {
    ww::beender_setzen(aussteigen);
    try {
        stueck();
    } catch (const Ausstieg& a) {
        return a.code;
    }
    return std::nullopt;
}

// The streams are closed while the globals still point to them; the reset comes last. Streams the
// caller owns must be taken out of the globals first, as pruefdurchlauf does, or they would be
// closed twice.
void aufraeumen() {
    auto& d = ww::dateien;
    auto& v = ww::verschachtelung;
    // With rekur at 2 this closes levels 0 and 1; the second condition keeps the index within
    // maxrekur.
    for (int k = 0; k < v.rekur && k <= ww::maxrekur; ++k) {
        schliessen(v.rekurin[k]);
        schliessen(v.rekurout[k]);
    }
    schliessen(d.ein);
    schliessen(d.aus);
    schliessen(d.prueffile);
    schliessen(d.logfile);
    for (ww::Wortliste* l : {&ww::listen.standard, &ww::listen.erg, &ww::listen.special, &ww::listen.special2})
        schliessen(l->datei);
    ww::alles_zuruecksetzen();
    ww::eingabezustand.reset();
}

const std::string& arbeitsverzeichnis() {
    static const std::string pfad = [] {
        std::string muster = (fs::temp_directory_path() / "wortwart-fuzz-XXXXXX").string();
        if (!mkdtemp(muster.data())) befund("mkdtemp failed");
        // Leave no directory behind when the fuzzer ends normally.
        static const std::string entfernen = muster;
        // A lambda for atexit cannot capture, hence the static copy of the path. It is constructed
        // before the handler is registered, so the handler runs before the string is destroyed.
        std::atexit([] {
            std::error_code f;
            fs::remove_all(entfernen, f);
        });
        return muster;
    }();
    return pfad;
}

const std::string& arbeitsverzeichnis_leeren() {
    const std::string& pfad = arbeitsverzeichnis();
    std::error_code f;
    for (const auto& eintrag : fs::directory_iterator(pfad, f)) {
        // A run may leave a directory without owner rights, which could not be emptied. Errors go
        // into f and are ignored.
        fs::permissions(eintrag.path(), fs::perms::owner_all, fs::perm_options::add, f);
        fs::remove_all(eintrag.path(), f);
    }
    return pfad;
}

void datei_schreiben(const std::string& name, std::string_view inhalt) {
    std::ofstream datei(name, std::ios::binary | std::ios::trunc);
    datei.write(inhalt.data(), static_cast<std::streamsize>(inhalt.size()));
    if (!datei) befund("cannot write " + name);
}

// A file that is missing or cannot be opened gives an empty string, the same as an empty file.
std::string datei_lesen(const std::string& name) {
    std::ifstream datei(name, std::ios::binary);
    std::ostringstream inhalt;
    inhalt << datei.rdbuf();
    return inhalt.str();
}

// mkdir fails if the folder exists, so this must run on an emptied work directory, as it does when
// called from the vorbereiten of ganzer_lauf.
void listenordner_anlegen() {
    const std::string& v = arbeitsverzeichnis();
    const std::string daten = std::string(WORTWART_QUELLEN) + "/data/";
    if (mkdir((v + "/listen").c_str(), 0700) != 0) befund("mkdir failed");
    for (const char* stamm : {"wortweng", "wortwart"}) {
        datei_schreiben(v + "/listen/" + stamm + ".lst", standardliste_text());
        datei_schreiben(v + "/listen/" + stamm + ".erg", "Extra\nZusatz\n");
        for (const char* endung : {".end", ".vor"})
            datei_schreiben(v + "/listen/" + stamm + endung, datei_lesen(daten + stamm + endung));
    }
    for (const char* tabelle : {"wortwart.key", "wortwart.dat"})
        datei_schreiben(v + "/listen/" + tabelle, datei_lesen(daten + tabelle));
}

int ganzer_lauf(const std::vector<std::string>& args, const std::string& eingabe,
                const std::function<void()>& vorbereiten, const std::string& ausgabe) {
    const std::string& v = arbeitsverzeichnis_leeren();
    vorbereiten();
    datei_schreiben(v + "/eingabe", eingabe);
    // Both descriptors are taken on the first call, before the redirection and chdir below, and
    // kept for later calls to restore from.
    static const int eigenes_verzeichnis = open(".", O_RDONLY | O_DIRECTORY);
    static const int eigene_eingabe = dup(0);
    const int ein = open((v + "/eingabe").c_str(), O_RDONLY);
    if (eigenes_verzeichnis < 0 || eigene_eingabe < 0 || ein < 0 || dup2(ein, 0) < 0 || chdir(v.c_str()) != 0)
        befund("cannot set up the run");
    close(ein);
    // The stream forgets what an earlier run left in its buffer or its end flag.
    std::rewind(stdin);
    // This comes after chdir, so a relative name in ausgabe lands in the work directory.
    if (!std::freopen(ausgabe.empty() ? "/dev/null" : ausgabe.c_str(), "w", stdout))
        befund("cannot redirect standard output");
    setenv("SPELLPATH", "listen", 1);

    // The pointers lead into args, which outlives the run. The closing null is not counted in the
    // argc passed to start.
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The first call drops state left by earlier work in the process; the second closes what the
    // run left open, so buffered output reaches the files before the caller reads them.
    aufraeumen();
    const auto code = ausfuehren([&] { ww::start(static_cast<int>(args.size()), argv.data()); });
    aufraeumen();
    // A pipe session silences the messages of a run for the whole process.
    ww::meldungen_stumm(false);
    std::fflush(stdout);
    // Reopening closes the file named by ausgabe, so its content is complete on return. Standard
    // output then stays on /dev/null.
    if (!std::freopen("/dev/null", "w", stdout)) befund("cannot give standard output back");
    if (fchdir(eigenes_verzeichnis) != 0 || dup2(eigene_eingabe, 0) < 0) befund("cannot restore the process");
    std::rewind(stdin);
    // start has to leave through the exit hook; a plain return has no code to report and counts as
    // a finding.
    if (!code) befund("the run returned");
    return *code;
}

void ausgabe_verwerfen() {
    static const bool einmal = [] { return std::freopen("/dev/null", "w", stdout) != nullptr; }();
    (void)einmal;
}

void hilfstabellen_setzen(bool englisch) {
    static ww::Hilfstabellen tabellen[2];
    static bool geladen[2] = {false, false};
    const int i = englisch ? 1 : 0;
    if (!geladen[i]) {
        const std::string daten = std::string(WORTWART_QUELLEN) + "/data/";
        ww::dateien.vorname = daten + (englisch ? "wortweng.vor" : "wortwart.vor");
        ww::dateien.endname = daten + (englisch ? "wortweng.end" : "wortwart.end");
        ww::dateien.keyname = daten + "wortwart.key";
        ww::dateien.datname = daten + "wortwart.dat";
        // The optional is tested, not the code in it: a reader that exits, even with 0, counts as
        // a failed load.
        if (ausfuehren([] {
                ww::lies_vorsilben();
                ww::lies_schluesselwoerter();
                ww::lies_endungen();
                ww::lies_befehle();
            }))
            befund("the data directory's tables do not load");
        tabellen[i] = ww::hilfstabellen;
        geladen[i] = true;
    }
    // A fresh copy for each call, so changes a run makes to the tables do not reach the next one.
    ww::hilfstabellen = tabellen[i];
}

namespace {

// Files a document may pull in with \input or \include: one in code page
// 850 that pulls in the other, one in UTF-8 that pulls in the first again
// (refused, as it is open), each with text, markup and umlauts.
struct Eingebunden {
    const char* name;
    std::string text;
    // Chooses the translation the file is compared with after a run; false means code page 850.
    bool utf8;
};
const Eingebunden eingebunden[] = {
    {"kap.tex", "Das Haus \\emph{M\x81ller} $x$ \\input k2\n% Kommentar \x84\nStra\\ss e \\input{kap}\n", false},
    {"k2.tex", "Unbekannt \xC3\xB6 und \xE2\x82\xAC \\include kap\r\nM\xC3\xBCller", true},
};

// Closes nothing: it only clears a pointer to one of the two memory streams, which pruefdurchlauf
// closes itself.
void schliessen_ausser(std::FILE*& datei, std::FILE* a, std::FILE* b) {
    if (datei == a || datei == b) datei = nullptr;
}

}  // namespace

void pruefdurchlauf(const std::string& quelle) {
    static std::FILE* nirgends = std::fopen("/dev/null", "w");
    static const int eigenes_verzeichnis = open(".", O_RDONLY | O_DIRECTORY);
    auto& d = ww::dateien;
    auto& v = ww::verschachtelung;
    d.Name_eingabe = "fuzz.tex";
    if (ww::optionen.pruef == ww::an) d.prueffile = nirgends;
    const bool ersetz = ww::optionen.ersetz == ww::an;
    // The document is read through a stream like a file, so that regions
    // spanning lines read on as they would in a source.
    std::string puffer = quelle;
    char* geschrieben = nullptr;
    std::size_t laenge = 0;
    // fmemopen may refuse a length of zero, so an empty document is read from /dev/null. The
    // stream reads straight from puffer, which must live until ein is closed.
    std::FILE* const ein = puffer.empty() ? std::fopen("/dev/null", "rb") : fmemopen(puffer.data(), puffer.size(), "rb");
    std::FILE* const aus = open_memstream(&geschrieben, &laenge);
    if (!ein || !aus) befund("cannot open the memory streams");
    d.ein = ein;
    d.aus = aus;
    // A document is read in its own encoding and written back in it.
    ww::kodierung_oeffnen(d.ein, true);
    const ww::Dateikodierung art = ww::kodierung.art;

    // Nested files are followed inside the work directory only: a name with
    // a directory part is not switched to.
    const std::string& verzeichnis = arbeitsverzeichnis();
    // Written anew on each call, since an earlier run with the umlaut translation may have left
    // them translated.
    for (const auto& e : eingebunden) datei_schreiben(verzeichnis + "/" + e.name, e.text);
    if (eigenes_verzeichnis < 0 || chdir(verzeichnis.c_str()) != 0) befund("cannot enter the work directory");
    const auto code = ausfuehren([] {
        for (;;) {
            if (!ww::neuezeile()) {
                if (ww::verschachtelung.rekur == 0) return;
                ww::alteeingabe();
                // When the enclosing file has no further line either, an empty line is processed
                // and the next pass asks for the end again.
                if (!ww::neuezeile()) ww::zeilen.linein.clear();
            }
            ww::verarbeiten();
            if (ww::verschachtelung.changeinput == ww::an) {
                if (ww::verschachtelung.dummyname.find('/') == std::string::npos) ww::changeeingabe();
                // Cleared for a refused name too, or the request would still stand after the next
                // line.
                ww::verschachtelung.changeinput = ww::aus;
            }
        }
    });
    if (fchdir(eigenes_verzeichnis) != 0) befund("cannot leave the work directory");

    // The flush brings geschrieben and laenge up to date; before it they need not match what was
    // written.
    std::fflush(aus);
    const std::string ausgabe(geschrieben ? geschrieben : "", laenge);
    const std::string soll = !ersetz                            ? quelle
                             : art == ww::Dateikodierung::utf8 ? mit_umlautersetzung_utf8(quelle)
                             : ww::einbyte(art)                ? mit_umlautersetzung(quelle, umlaute_latin1)
                                                               : mit_umlautersetzung(quelle);
    if (!code) {
        pruefen(v.rekur == 0, "the run ended inside a nested file");
        pruefen(ausgabe == soll, "the output differs from the input");
        pruefen(!ww::zeilen.schreibfehler, "a write to the output failed");
    } else {
        pruefen(*code == 2, "the scan ended with code " + std::to_string(*code));
        // For an expected text "ab\ncd", an output of "ab\n" passes and "ax" does not.
        pruefen(ausgabe.size() <= soll.size() && soll.compare(0, ausgabe.size(), ausgabe) == 0,
                "the output before the error is not the beginning of the input");
    }
    // A nested file holds its text, or with the umlaut translation its text
    // translated once it was checked to its end.
    for (const auto& e : eingebunden) {
        const std::string jetzt = datei_lesen(verzeichnis + "/" + e.name);
        const std::string uebersetzt = e.utf8 ? mit_umlautersetzung_utf8(e.text) : mit_umlautersetzung(e.text);
        pruefen(jetzt == e.text || (ersetz && jetzt == uebersetzt), std::string("the nested file changed: ") + e.name);
    }

    // The memory streams are closed here; nested files still open after an
    // error exit are left to aufraeumen.
    if (d.prueffile == nirgends) d.prueffile = nullptr;
    schliessen_ausser(d.ein, ein, aus);
    schliessen_ausser(d.aus, ein, aus);
    // All levels are searched, whatever rekur says, because after an exit inside a nested file the
    // main document's streams may sit among the enclosing ones.
    for (int k = 0; k <= ww::maxrekur; ++k) {
        schliessen_ausser(v.rekurin[k], ein, aus);
        schliessen_ausser(v.rekurout[k], ein, aus);
    }
    std::fclose(ein);
    std::fclose(aus);
    // The buffer of open_memstream belongs to the caller and may still move until fclose, so it is
    // freed last.
    std::free(geschrieben);
}

const std::string& standardliste_text() {
    // The literal for Stra\xE1e is split because the hex escape would otherwise take the e as a
    // further digit.
    static const std::string text = liste_sortiert({
        "Arbeit\xFE", "Baum\xF0", "Baum,haus\xF6,\xF0,\xA6", "Haus\xFE", "M\x81" "ller", "Stra\xE1" "e",
        "T\x81r", "check\xFC", "gut\xF9", "spell\xFE", "the", "word\xFE", "work\xFC", "z\x84hlen", "\x84rger",
        "Wort\xFD", "Wort,schatz\xF6,\xA6", "and", "is", "a", "text",
    });
    return text;
}

void listen_setzen() {
    static const ww::Listen fest = [] {
        ww::Listen l;
        l.reset();
        ww::liste_aufbauen(l.standard, standardliste_text());
        ww::liste_aufbauen(l.erg, liste_sortiert({"Extra", "wortwart", "Zusatz"}));
        ww::liste_aufbauen(l.special, liste_sortiert({"Kapitel\xFE", "Lemma", "Satz,bau\xF6,\xFE,\xA6"}));
        ww::liste_aufbauen(l.special2, liste_sortiert({"sentence\xFE", "Tabelle\xFE"}));
        l.writebenutzer = ww::an;
        l.writetext = ww::an;
        return l;
    }();
    // The copy also replaces the datei pointers of the lists, so list files left open must be
    // closed by aufraeumen beforehand. The two names below live in dateien, outside the copy, and
    // are set on each call.
    ww::listen = fest;
    ww::dateien.namespecial = "benutzer.lst";
    ww::dateien.namespecial2 = "text.lst";
}

}  // namespace fuzz
