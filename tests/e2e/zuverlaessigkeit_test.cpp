// Faults from outside: a full disk while each kind of file is written,
// directories and files without the permissions the run needs, files gone
// between runs, and a standard output that is closed or a broken pipe. In
// every case the run says what went wrong, ends with the right code, and
// leaves the source and the lists as they were (or as the words taken up so
// far make them).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "helfer.hpp"

namespace {

using Ausgabe = e2e::Arbeitsplatz::Standardausgabe;

bool enthaelt(const std::string& text, const std::string& teil) { return text.find(teil) != std::string::npos; }

// Distinct lower-case words no list knows: "qab", "qac", ...
std::vector<std::string> fremdwoerter(int anzahl) {
    std::vector<std::string> w;
    for (int i = 0; i < anzahl; ++i) {
        std::string s = "q";
        s += static_cast<char>('a' + i / 26 % 26);
        s += static_cast<char>('a' + i % 26);
        if (i >= 26 * 26) s += static_cast<char>('a' + i / (26 * 26));
        w.push_back(s);
    }
    return w;
}

// The words, ten to a line.
std::string text_aus(const std::vector<std::string>& woerter) {
    std::string text;
    for (std::size_t i = 0; i < woerter.size(); ++i) text += woerter[i] + (i % 10 == 9 ? "\n" : " ");
    return text + "\n";
}

std::string wiederholt(const std::string& s, std::size_t mal) {
    std::string r;
    for (std::size_t i = 0; i < mal; ++i) r += s;
    return r;
}

bool permissions_testbar() { return e2e::rechte_wirken(); }

// --- A full disk --------------------------------------------------------

// Every decision of the dialogue goes to the log, which fills up long
// before the output does. A log that is cut short is worth a warning, but
// the checked text is whole and replaces the source.
TEST(Vollplatte, LogFileCutShortIsAWarningAndTheRunCompletes) {
    struct Fall {
        std::string programm, warnung;
    };
    const Fall faelle[] = {
        {e2e::englisch, "Warning: the log file wortwart.log could not be written completely.\n"},
        {e2e::deutsch, "Warnung: Die Protokolldatei wortwart.log konnte nicht vollst\x84ndig geschrieben werden.\n"},
    };
    const auto woerter = fremdwoerter(300);
    const std::string quelle = text_aus(woerter);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.programm);
        e2e::Arbeitsplatz platz;
        platz.schreibe_listen(e2e::minimal_listen(f.programm == e2e::englisch, "list\n"));
        platz.schreibe("doc.tex", quelle);
        platz.dateigrenze(4096);
        // Enter ignores each word; the last one is deleted.
        const auto r = platz.starte(f.programm, {"doc"}, wiederholt("\n", woerter.size() - 1) + "l\n");
        EXPECT_EQ(r.code, 0) << r.fehler;
        EXPECT_TRUE(enthaelt(r.fehler, f.warnung)) << r.fehler;
        EXPECT_EQ(platz.lies("doc.tex"), quelle.substr(0, quelle.size() - woerter.back().size() - 2) + "\n\n");
        EXPECT_EQ(platz.lies("doc.old"), quelle);
        EXPECT_LE(platz.lies("wortwart.log").size(), 4096u);
    }
}

// The check file collects the words of every nested file, so it outgrows
// the limit while each output stays small. An incomplete check file is a
// failed run: code 2, and the source keeps its text (with /u the checked
// text would differ from it).
TEST(Vollplatte, CheckFileCutShortFailsTheRunAndLeavesTheSource) {
    const auto woerter = fremdwoerter(200);
    const std::string kapitel = text_aus(woerter);
    const std::string haupt = "M\x81ller\n" + wiederholt("\\input kap\n", 12);
    e2e::Arbeitsplatz platz;
    platz.schreibe_listen(e2e::minimal_listen(true, "list\n"));
    platz.schreibe("haupt.tex", haupt);
    platz.schreibe("kap.tex", kapitel);
    platz.dateigrenze(8192);
    const auto r = platz.starte(e2e::englisch, {"haupt", "/u", "/c", "woerter.txt"});
    EXPECT_EQ(r.code, 2) << r.fehler;
    EXPECT_TRUE(enthaelt(r.fehler, "The check file woerter.txt could not be written completely; haupt.tex is left "
                                   "unchanged.\n"))
        << r.fehler;
    EXPECT_EQ(platz.lies("haupt.tex"), haupt);
    std::string alle = "M\x81ller\n";
    for (int i = 0; i < 12; ++i)
        for (const auto& w : woerter) alle += w + "\n";
    const std::string geschrieben = platz.lies("woerter.txt");
    EXPECT_LE(geschrieben.size(), 8192u);
    EXPECT_EQ(alle.compare(0, geschrieben.size(), geschrieben), 0) << "the check file is not the words in order";
}

// A nested file whose output is cut short keeps its text; the run goes on
// with the enclosing file but ends with code 2.
TEST(Vollplatte, NestedOutputCutShortLeavesThatFile) {
    const std::string gross = wiederholt("list list list list list list list\n", 600);
    e2e::Arbeitsplatz platz;
    platz.schreibe_listen(e2e::minimal_listen(true, "list\n"));
    platz.schreibe("haupt.tex", "list\n\\input gross\nlist\n");
    platz.schreibe("gross.tex", gross);
    platz.dateigrenze(8192);
    const auto r = platz.starte(e2e::englisch, {"haupt", "/q"});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(enthaelt(r.fehler, "The output file gross.old could not be written completely; gross.tex is left "
                                   "unchanged.\n"))
        << r.fehler;
    EXPECT_TRUE(platz.lies("gross.tex") == gross) << "the nested file was changed";
    EXPECT_EQ(platz.lies("haupt.tex"), "list\n\\input gross\nlist\n");
}

// The 40th word taken up rewrites the supplement list at once; at the end
// the list would outgrow the limit. It then keeps the first 40 words, the
// rest are reported lost, and the text is checked to its end.
TEST(Vollplatte, ListThatCannotGrowKeepsTheWordsTakenUpSoFar) {
    std::string alt;
    for (int i = 0; i < 420; ++i) alt += "eintrag" + std::to_string(1000 + i) + "\n";
    const auto woerter = fremdwoerter(50);
    const std::string quelle = text_aus(woerter);
    e2e::Arbeitsplatz platz;
    auto listen = e2e::minimal_listen(true, "list\n");
    listen["wortweng.erg"] = alt;
    platz.schreibe_listen(listen);
    platz.schreibe("doc.tex", quelle);
    // Room for the first 40 words, not for the other ten.
    platz.dateigrenze(static_cast<long>(alt.size()) + 180);
    const auto r = platz.starte(e2e::englisch, {"doc"}, wiederholt("a\n", woerter.size()));
    EXPECT_EQ(r.code, 0) << r.fehler;
    EXPECT_TRUE(enthaelt(r.fehler, "\nError while writing to the standardlist!\nFile ") &&
                    enthaelt(r.fehler, "/listen/wortweng.erg is probably write protected!\n"))
        << r.fehler;
    std::string erwartet = alt;  // the words sort after every old entry
    for (int i = 0; i < 40; ++i) erwartet += woerter[static_cast<std::size_t>(i)] + "\n";
    EXPECT_EQ(platz.lies("listen/wortweng.erg"), erwartet);
    EXPECT_FALSE(platz.gibt("listen/wortwart.tmp"));
    EXPECT_EQ(platz.lies("doc.tex"), quelle);
}

// --- Permissions --------------------------------------------------------

class Rechte : public ::testing::Test {
protected:
    void SetUp() override {
        if (!permissions_testbar()) GTEST_SKIP() << "permissions cannot be made to bite here";
        platz.schreibe_listen(e2e::minimal_listen(true, "list\ntext\n"));
        platz.ohne_root(true);
    }
    void sperren(const std::string& name, mode_t modus) {
        ASSERT_EQ(chmod((platz.pfad() + "/" + name).c_str(), modus), 0);
    }
    e2e::Arbeitsplatz platz;
};

// A document in a directory the run cannot write to: no output can be
// created beside it, or, where an old output file is writable, the
// exchange cannot move the source; either way the source keeps its text.
TEST_F(Rechte, ReadOnlyDocumentDirectoryLeavesTheSource) {
    platz.schreibe("ro/doc.tex", "M\x81ller\n");
    sperren("ro", 0555);
    auto r = platz.starte(e2e::englisch, {"ro/doc", "/u", "/q"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.fehler, "Couldn't open the output file ro/doc.old!\n");
    EXPECT_EQ(platz.lies("ro/doc.tex"), "M\x81ller\n");
    EXPECT_FALSE(platz.gibt("ro/doc.old"));

    sperren("ro", 0755);
    platz.schreibe("ro/doc.old", "earlier\n");
    sperren("ro", 0555);
    r = platz.starte(e2e::englisch, {"ro/doc", "/u", "/q"});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(enthaelt(r.fehler, "ro/doc.tex could not be exchanged with ro/doc.old; ro/doc.tex is left unchanged"))
        << r.fehler;
    EXPECT_EQ(platz.lies("ro/doc.tex"), "M\x81ller\n");
    EXPECT_EQ(platz.lies("ro/doc.old"), "M\"uller\n");
}

// A nested file whose directory is read-only cannot get its output file:
// it is left out with a warning and the main file is checked to its end.
TEST_F(Rechte, NestedFileInAReadOnlyDirectoryIsLeftOut) {
    platz.schreibe("haupt.tex", "\\input ro/kap\nM\x81ller\n");
    platz.schreibe("ro/kap.tex", "M\x81ller\n");
    sperren("ro", 0555);
    const auto r = platz.starte(e2e::englisch, {"haupt", "/u", "/q"});
    EXPECT_EQ(r.code, 0) << r.fehler;
    EXPECT_TRUE(enthaelt(r.fehler, "couldn't open ro/kap.old!")) << r.fehler;
    EXPECT_EQ(platz.lies("haupt.tex"), "\\input ro/kap\nM\"uller\n");
    EXPECT_EQ(platz.lies("ro/kap.tex"), "M\x81ller\n");
}

// Between two runs the document (or a nested file) is removed or made
// unreadable: the second run reports it and the first run's files stay.
TEST_F(Rechte, DocumentGoneOrUnreadableBetweenRuns) {
    struct Fall {
        const char* name;
        bool entfernen;
    };
    for (const Fall f : {Fall{"removed", true}, Fall{"unreadable", false}}) {
        SCOPED_TRACE(f.name);
        platz.schreibe("doc.tex", "M\x81ller\n");
        ASSERT_EQ(platz.starte(e2e::englisch, {"doc", "/u", "/q"}).code, 0);
        if (f.entfernen) ASSERT_EQ(unlink((platz.pfad() + "/doc.tex").c_str()), 0);
        else sperren("doc.tex", 0);
        const auto r = platz.starte(e2e::englisch, {"doc", "/u", "/q"});
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.fehler, "Couldn't open the input file doc.tex!\n");
        EXPECT_EQ(platz.lies("doc.old"), "M\x81ller\n");
        EXPECT_EQ(platz.lies("listen/wortweng.lst"), "list\ntext\n");
        // Readable again before it is read back, so the test runs as any user.
        if (!f.entfernen) {
            sperren("doc.tex", 0644);
            EXPECT_EQ(platz.lies("doc.tex"), "M\"uller\n");
        }
    }

    platz.schreibe("haupt.tex", "\\input kap\n");
    platz.schreibe("kap.tex", "M\x81ller\n");
    ASSERT_EQ(platz.starte(e2e::englisch, {"haupt", "/u", "/q"}).code, 0);
    ASSERT_EQ(unlink((platz.pfad() + "/kap.tex").c_str()), 0);
    const auto r = platz.starte(e2e::englisch, {"haupt", "/u", "/q"});
    EXPECT_EQ(r.code, 0) << r.fehler;
    EXPECT_TRUE(enthaelt(r.fehler, "couldn't open kap.tex!")) << r.fehler;
    EXPECT_EQ(platz.lies("kap.old"), "M\x81ller\n");
}

// In a list directory without write access (an installed program) no list
// can be replaced. The words a user takes up for the standard list go into
// a supplement list in the user's own data directory, made there once and
// used by every later run wherever it works; only without a home is the
// current directory taken. A word for a user list in that directory is
// reported lost, the list stays as it was, and the document is checked and
// exchanged as usual.
TEST_F(Rechte, ListDirectoryWithoutWriteAccess) {
    platz.schreibe("listen/wortweng.erg", "extra\n");
    platz.schreibe("listen/benutzer.lst", "eigen\n");
    platz.schreibe("doc.tex", "zebra gnu\n");
    sperren("listen", 0555);
    // zebra for the standard list (the supplement list), gnu for the user list.
    auto r = platz.starte(e2e::englisch, {"doc", "benutzer"}, "a\ns\na\nu\n");
    EXPECT_EQ(r.code, 0) << r.fehler;
    EXPECT_FALSE(enthaelt(r.fehler, "/listen/wortweng.erg is probably write protected!\n")) << r.fehler;
    EXPECT_TRUE(enthaelt(r.fehler, "/listen/benutzer.lst is probably write protected!\n")) << r.fehler;
    EXPECT_EQ(platz.lies("listen/wortweng.erg"), "extra\n");
    EXPECT_EQ(platz.lies("listen/benutzer.lst"), "eigen\n");
    EXPECT_EQ(platz.lies("daten/wortwart/wortweng.erg"), "zebra\n");
    EXPECT_EQ(platz.lies("doc.tex"), "zebra gnu\n");
    EXPECT_TRUE(platz.gibt("doc.old"));

    // A document in another folder knows zebra now and takes up gnu.
    platz.schreibe("anderswo/doc.tex", "zebra gnu\n");
    r = platz.starte(e2e::englisch, {"anderswo/doc"}, "a\n\n");
    EXPECT_EQ(r.code, 0) << r.fehler;
    EXPECT_EQ(platz.lies("daten/wortwart/wortweng.erg"), "gnu\nzebra\n");

    struct Fall {
        const char* was;
        std::map<std::string, std::string> umgebung;
        std::string liste;
    };
    const Fall faelle[] = {
        {"without XDG_DATA_HOME", {{"XDG_DATA_HOME", ""}}, "heim/.local/share/wortwart/wortweng.erg"},
        {"without a home", {{"XDG_DATA_HOME", ""}, {"HOME", ""}}, "wortweng.erg"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        r = platz.starte(e2e::englisch, {"doc"}, "a\n\n\n", f.umgebung);
        EXPECT_EQ(r.code, 0) << r.fehler;
        EXPECT_EQ(platz.lies(f.liste), "zebra\n");
    }
}

// --- Files that are no files --------------------------------------------

// A named pipe as the document or as a nested file would be waited on for
// ever (the run holds it open for update, or waits for a writer), and a
// directory as a nested file yields no text: each is refused like a file
// that cannot be opened.
TEST(Dateiarten, NamedPipesAndDirectoriesAreRefused) {
    e2e::Arbeitsplatz platz;
    platz.schreibe_listen(e2e::minimal_listen(true, "list\n"));
    ASSERT_EQ(mkfifo((platz.pfad() + "/rohr.tex").c_str(), 0644), 0);
    auto r = platz.starte(e2e::englisch, {"rohr", "/q"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.fehler, "Couldn't open the input file rohr.tex!\n");
    EXPECT_FALSE(platz.gibt("rohr.old"));

    platz.schreibe("ordner.tex/inhalt", "");
    platz.schreibe("haupt.tex", "\\input rohr\n\\input ordner\nlist\n");
    r = platz.starte(e2e::englisch, {"haupt", "/q"});
    EXPECT_EQ(r.code, 0) << r.fehler;
    EXPECT_TRUE(enthaelt(r.fehler, "couldn't open rohr.tex!")) << r.fehler;
    EXPECT_TRUE(enthaelt(r.fehler, "couldn't open ordner.tex!")) << r.fehler;
    EXPECT_EQ(platz.lies("haupt.tex"), "\\input rohr\n\\input ordner\nlist\n");
}

// --- Standard output ----------------------------------------------------

// In batch mode the report on standard output is what the run is for. A
// closed standard output must not be taken over by a file the run opens
// (the report would be written into the source), and a broken pipe must
// not end the run unannounced: the run ends with code 2, says why on
// standard error, and the source keeps its text. In check mode the report
// goes to the check file, so a lost standard output does no harm.
TEST(Standardausgabe, ClosedOrBrokenInBatchModeFailsTheRunAndLeavesTheSource) {
    const auto woerter = fremdwoerter(600);
    const std::string quelle = "M\x81ller\n" + text_aus(woerter);
    struct Fall {
        const char* name;
        std::string programm;
        Ausgabe art;
        std::vector<std::string> optionen;
        int code;
        std::string meldung;
    };
    const std::string en = "Standard output could not be written, so the report is incomplete; doc.tex is left unchanged.\n";
    const std::string de =
        "Die Standardausgabe konnte nicht geschrieben werden, die Meldungen sind unvollst\x84ndig; doc.tex bleibt "
        "unver\x84ndert.\n";
    const Fall faelle[] = {
        {"closed, English", e2e::englisch, Ausgabe::geschlossen, {"/q"}, 2, en},
        {"closed, German", e2e::deutsch, Ausgabe::geschlossen, {"/q"}, 2, de},
        {"broken pipe, English", e2e::englisch, Ausgabe::gebrochen, {"/q"}, 2, en},
        {"broken pipe, German", e2e::deutsch, Ausgabe::gebrochen, {"/q"}, 2, de},
        {"broken pipe, check mode", e2e::englisch, Ausgabe::gebrochen, {"/c", "woerter.txt"}, 0, ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        e2e::Arbeitsplatz platz;
        platz.schreibe_listen(e2e::minimal_listen(f.programm == e2e::englisch, "list\n"));
        platz.schreibe("doc.tex", quelle);
        platz.standardausgabe(f.art);
        std::vector<std::string> argumente = {"doc", "/u"};
        argumente.insert(argumente.end(), f.optionen.begin(), f.optionen.end());
        const auto r = platz.starte(f.programm, argumente);
        EXPECT_EQ(r.code, f.code) << r.fehler;
        if (f.code == 2) {
            EXPECT_TRUE(enthaelt(r.fehler, f.meldung)) << r.fehler;
            EXPECT_TRUE(platz.lies("doc.tex") == quelle) << "the source was changed";
            EXPECT_TRUE(platz.lies("doc.old") == "M\"uller\n" + text_aus(woerter)) << "the output is not the checked text";
        } else {
            EXPECT_TRUE(platz.lies("doc.old") == quelle) << "the source was not exchanged";
        }
        EXPECT_FALSE(enthaelt(platz.lies("wortwart.log"), "unknown")) << "the report went into the log";
    }
}

}  // namespace

// With standard input closed, the first file the run opens would take its
// descriptor, and the dialogue would read its answers from the document.
// The closed input is the end of input instead: the first question quits,
// and the text stays as it was.
TEST(Standardeingabe, ClosedInputIsTheEndOfInput) {
    for (const auto& programm : {e2e::englisch, e2e::deutsch}) {
        SCOPED_TRACE(programm);
        e2e::Arbeitsplatz platz;
        platz.schreibe_listen(e2e::minimal_listen(programm == e2e::englisch, "list\n"));
        // Longer than a read buffer, so that answers read from the file
        // would be missing from the text.
        const std::string quelle = "qq\n" + wiederholt("list\n", 1000) + "qr\n";
        platz.schreibe("doc.tex", quelle);
        platz.ohne_standardeingabe(true);
        const auto r = platz.starte(programm, {"doc"});
        EXPECT_EQ(r.code, 1) << r.fehler;
        EXPECT_TRUE(platz.lies("doc.tex") == quelle) << "the text lost bytes";
        EXPECT_TRUE(platz.lies("doc.old") == quelle);
    }
}

// With standard error closed, the source (the first file opened) would
// take its descriptor and every message would be written into it.
TEST(Standardfehler, ClosedStandardErrorTakesNoMessageIntoTheSource) {
    e2e::Arbeitsplatz platz;
    platz.schreibe_listen(e2e::minimal_listen(true, "list\n"));
    const std::string quelle = "list qq\n";
    platz.schreibe("doc.tex", quelle);
    platz.ohne_standardfehler(true);
    // An unknown option is reported on standard error, so is the missing check file.
    auto r = platz.starte(e2e::englisch, {"doc", "/z", "/q"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(platz.lies("doc.tex"), quelle);
    EXPECT_EQ(platz.lies("doc.old"), quelle);
    r = platz.starte(e2e::englisch, {"doc", "/c", "fehlt/woerter.txt"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(platz.lies("doc.tex"), quelle);
}

// --- Answers without end -------------------------------------------------

// Each correction is examined in turn, so a correction that is itself
// unknown opens a dialogue inside the dialogue. Answers that correct every
// correction again (a script, a stuck key) must not nest until the stack
// runs out: past a hundred levels the correction is taken as typed, the
// run ends normally and the rest of the answers is left unread.
TEST(Antworten, CorrectingCorrectionsWithoutEndEndsNormally) {
    e2e::Arbeitsplatz platz;
    platz.schreibe_listen(e2e::minimal_listen(true, "list\n"));
    platz.schreibe("doc.tex", "qq list\n");
    const auto r = platz.starte(e2e::englisch, {"doc", "/v"}, wiederholt("c\n\nqq\n", 200000));
    EXPECT_EQ(r.code, 0) << r.fehler.substr(0, 500);
    EXPECT_EQ(platz.lies("doc.tex"), "qq list\n");
    const std::string log = platz.lies("wortwart.log");
    std::size_t gemeldet = 0;
    for (auto p = log.find("'qq' is unknown"); p != std::string::npos; p = log.find("'qq' is unknown", p + 1)) ++gemeldet;
    EXPECT_EQ(gemeldet, 101u);
}
