// Runs that overlap: many at once in one folder or on one list, a second
// run on a document that is being checked, and runs that are interrupted
// by a signal or lose their terminal. Nothing written by one run may be
// lost by another, and an interrupted run ends as a quit does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <csignal>

#include "helfer.hpp"
#include "terminal.hpp"

namespace fs = std::filesystem;

namespace {

bool enthaelt(const std::string& text, const std::string& teil) { return text.find(teil) != std::string::npos; }

// A word no list knows, different for every number: "qzab", "qzac", ...
std::string fremdwort(int i) {
    std::string w = "qz";
    w += static_cast<char>('a' + i / 26 % 26);
    w += static_cast<char>('a' + i % 26);
    return w;
}

std::vector<std::string> zeilen(const std::string& text) {
    std::vector<std::string> z;
    std::size_t anfang = 0;
    for (std::size_t p = text.find('\n'); p != std::string::npos; p = text.find('\n', anfang)) {
        z.push_back(text.substr(anfang, p - anfang));
        anfang = p + 1;
    }
    if (anfang < text.size()) z.push_back(text.substr(anfang));
    return z;
}

// Each run takes up a word of its own into one shared list; they all write
// the list at about the same moment. Every word must be there afterwards,
// once, with the old entries, in order.
TEST(Gleichzeitig, RunsTakingUpWordsIntoOneListLoseNone) {
    struct Fall {
        const char* was;
        std::string liste;                // the shared list, relative to the work directory
        std::vector<std::string> extra;   // further arguments of every run
        std::string antworten;            // take the word up into that list
    };
    const Fall faelle[] = {
        {"supplement list", "listen/wortweng.erg", {}, "a\ns\n"},
        {"user list", "gemeinsam.lst", {"../gemeinsam.lst"}, "a\nu\n"},
    };
    constexpr int laeufe = 24;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        e2e::Arbeitsplatz platz;
        platz.schreibe_listen(e2e::minimal_listen(true, "list\n"));
        platz.schreibe(f.liste, "aaa\nzzz\n");
        std::vector<e2e::Aufruf> aufrufe;
        for (int i = 0; i < laeufe; ++i) {
            const std::string ordner = "o" + std::to_string(i);
            platz.schreibe(ordner + "/doc.tex", "list " + fremdwort(i) + "\n");
            std::vector<std::string> argumente{"doc"};
            argumente.insert(argumente.end(), f.extra.begin(), f.extra.end());
            aufrufe.push_back({argumente, f.antworten, ordner});
        }
        const auto ergebnisse = platz.starte_gleichzeitig(e2e::englisch, aufrufe);
        for (const auto& r : ergebnisse) EXPECT_EQ(r.code, 0) << r.fehler;
        std::vector<std::string> erwartet{"aaa"};
        for (int i = 0; i < laeufe; ++i) erwartet.push_back(fremdwort(i));
        erwartet.push_back("zzz");
        EXPECT_EQ(zeilen(platz.lies(f.liste)), erwartet);
        for (const auto& e : fs::directory_iterator(fs::path(platz.pfad() + "/" + f.liste).parent_path()))
            EXPECT_FALSE(e.path().filename().string().starts_with("wortwart.tmp")) << e.path();
    }
}

// Forty runs in one folder, each on a document of its own that already
// has a ".old" file from an earlier run: every document holds its checked
// text afterwards and every ".old" file its own document's previous text.
TEST(Gleichzeitig, RunsOnDifferentDocumentsInOneFolderKeepEveryText) {
    constexpr int laeufe = 40;
    e2e::Arbeitsplatz platz;
    platz.schreibe_listen(e2e::minimal_listen(true, "list\n"));
    std::vector<e2e::Aufruf> aufrufe;
    auto text = [](int i) { return "M\x81ller " + std::to_string(i) + "\nlist\n"; };
    for (int i = 0; i < laeufe; ++i) {
        const std::string name = "d" + std::to_string(i);
        platz.schreibe(name + ".tex", text(i));
        platz.schreibe(name + ".old", "earlier run " + std::to_string(i) + "\n");
        aufrufe.push_back({{name, "/u", "/q"}, "", ""});
    }
    const auto ergebnisse = platz.starte_gleichzeitig(e2e::englisch, aufrufe);
    for (int i = 0; i < laeufe; ++i) {
        SCOPED_TRACE(i);
        const std::string name = "d" + std::to_string(i);
        EXPECT_EQ(ergebnisse[static_cast<std::size_t>(i)].code, 0) << ergebnisse[static_cast<std::size_t>(i)].fehler;
        EXPECT_EQ(platz.lies(name + ".tex"), "M\"uller " + std::to_string(i) + "\nlist\n");
        EXPECT_EQ(platz.lies(name + ".old"), text(i));
    }
    std::set<std::string> erwartet{"listen", "wortwart.log", "wortweng.erg"};
    for (const auto& e : fs::directory_iterator(platz.pfad())) {
        const std::string n = e.path().filename().string();
        if (!n.starts_with("d")) {
            EXPECT_TRUE(erwartet.contains(n)) << n;
        }
    }
}

// A second run on a document that a first run is checking says so and
// stops before it touches anything; the first run ends as it would alone.
// A nested file that another run is checking is left out with a warning.
TEST(Gleichzeitig, ASecondRunOnTheSameDocumentStopsAtOnce) {
    struct Fall {
        std::string programm, frage, antwort, korrektur, meldung;
    };
    const Fall faelle[] = {
        {e2e::englisch, "(q)uit?", "c\n\nlist\n", "list",
         "doc.tex is being checked by another run of WORTWART; nothing has been changed.\n"},
        {e2e::deutsch, "(Q)uit?", "k\n\nlist\n", "list",
         "doc.tex wird gerade von einem anderen Lauf von WORTWART gepr\x81" "ft; nichts wurde ver\x84ndert.\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.programm);
        e2e::Arbeitsplatz platz;
        platz.schreibe_listen(e2e::minimal_listen(f.programm == e2e::englisch, "list\n"));
        platz.schreibe("doc.tex", "list\n\\input kap\nlist qqx\n");
        platz.schreibe("doc.old", "earlier\n");
        platz.schreibe("kap.tex", "list\n");
        platz.schreibe("andere.tex", "\\input kap\nlist\n");
        auto erster = platz.starte_im_hintergrund(f.programm, {"doc", "/v"});
        ASSERT_TRUE(erster.warte_auf(f.frage)) << erster.bisher();

        const auto zweiter = platz.starte(f.programm, {"doc", "/q"});
        EXPECT_EQ(zweiter.code, 2);
        EXPECT_TRUE(enthaelt(zweiter.fehler, f.meldung)) << zweiter.fehler;
        EXPECT_EQ(platz.lies("doc.tex"), "list\n\\input kap\nlist qqx\n");

        erster.tippe(f.antwort);
        const auto r = erster.ende();
        EXPECT_EQ(r.code, 0) << r.aus;
        EXPECT_EQ(platz.lies("doc.tex"), "list\n\\input kap\nlist " + f.korrektur + "\n");
        EXPECT_EQ(platz.lies("doc.old"), "list\n\\input kap\nlist qqx\n");
    }

    // The nested file: the first run waits at a question inside it.
    e2e::Arbeitsplatz platz;
    platz.schreibe_listen(e2e::minimal_listen(true, "list\n"));
    platz.schreibe("eins.tex", "\\input kap\n");
    platz.schreibe("zwei.tex", "\\input kap\nlist\n");
    platz.schreibe("kap.tex", "qqx\n");
    auto erster = platz.starte_im_hintergrund(e2e::englisch, {"eins", "/v"});
    ASSERT_TRUE(erster.warte_auf("(q)uit?")) << erster.bisher();
    const auto zweiter = platz.starte(e2e::englisch, {"zwei", "/q"});
    EXPECT_EQ(zweiter.code, 0) << zweiter.fehler;
    EXPECT_TRUE(enthaelt(zweiter.fehler, "Warning: kap.tex is being checked by another run and is left out!"))
        << zweiter.fehler;
    erster.tippe("i\n");
    EXPECT_EQ(erster.ende().code, 0);
    EXPECT_EQ(platz.lies("kap.tex"), "qqx\n");
    EXPECT_EQ(platz.lies("kap.old"), "qqx\n");
}

// The checked text takes the place of the document with the document's
// permissions (and, where the run may give them, owner and group), the
// main file and a nested one alike: a private document stays private.
TEST(Dateirechte, ModesOfTheMainAndANestedFileAreKept) {
    for (const mode_t modus : {mode_t{0600}, mode_t{0640}, mode_t{0664}}) {
        SCOPED_TRACE(modus);
        e2e::Arbeitsplatz platz;
        platz.schreibe_listen(e2e::minimal_listen(true, "list\n"));
        platz.schreibe("haupt.tex", "M\x81ller\n\\input kap\n");
        platz.schreibe("kap.tex", "M\x81ller\n");
        platz.schreibe("kap.old", "an old output with other permissions\n");
        for (const char* n : {"haupt.tex", "kap.tex"}) ASSERT_EQ(chmod((platz.pfad() + "/" + n).c_str(), modus), 0);
        ASSERT_EQ(chmod((platz.pfad() + "/kap.old").c_str(), 0666), 0);
        const bool als_root = geteuid() == 0;
        // Run as root, the files belong to someone else, who keeps them.
        if (als_root) {
            for (const char* n : {"haupt.tex", "kap.tex"}) ASSERT_EQ(chown((platz.pfad() + "/" + n).c_str(), 65534, 65534), 0);
        }
        const auto r = platz.starte(e2e::englisch, {"haupt", "/u", "/q"});
        EXPECT_EQ(r.code, 0) << r.fehler;
        EXPECT_EQ(r.fehler, "");
        for (const char* n : {"haupt.tex", "kap.tex", "haupt.old", "kap.old"}) {
            SCOPED_TRACE(n);
            struct stat info;
            ASSERT_EQ(stat((platz.pfad() + "/" + n).c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 07777, modus);
            if (als_root) {
                EXPECT_EQ(info.st_uid, 65534u);
                EXPECT_EQ(info.st_gid, 65534u);
            }
        }
        EXPECT_EQ(platz.lies("kap.tex"), "M\"uller\n");
    }
}

// A run that may not give the checked file the document's owner says so;
// the text is checked and exchanged all the same.
TEST(Dateirechte, AnOwnerThatCannotBeGivenIsReported) {
    if (!e2e::rechte_wirken() || geteuid() != 0) GTEST_SKIP() << "needs root to hand a document to another owner";
    e2e::Arbeitsplatz platz;
    platz.schreibe_listen(e2e::minimal_listen(true, "list\n"));
    platz.ohne_root(true);
    // root's document, writable by everyone, in a folder open to everyone,
    // checked by nobody.
    e2e::Arbeitsplatz fremd;
    fremd.schreibe("doc.tex", "M\x81ller\n");
    ASSERT_EQ(chmod(fremd.pfad().c_str(), 0777), 0);
    ASSERT_EQ(chmod((fremd.pfad() + "/doc.tex").c_str(), 0666), 0);
    const auto r = platz.starte(e2e::englisch, {fremd.pfad() + "/doc", "/u", "/q"});
    EXPECT_EQ(r.code, 0) << r.fehler;
    EXPECT_TRUE(enthaelt(r.fehler, "Warning: " + fremd.pfad() + "/doc.old could not be given the permissions, owner or "
                                   "group of " + fremd.pfad() + "/doc.tex.\n"))
        << r.fehler;
    EXPECT_EQ(fremd.lies("doc.tex"), "M\"uller\n");
    EXPECT_EQ(fremd.lies("doc.old"), "M\x81ller\n");
}

// A document or nested file that is a symbolic link stays a link: the file
// it leads to receives the checked text, and its ".old" file lies beside
// that file.
TEST(Verknuepfung, LinkedDocumentsStayLinks) {
    e2e::Arbeitsplatz platz;
    platz.schreibe_listen(e2e::minimal_listen(true, "list\n"));
    platz.schreibe("repo/these.tex", "M\x81ller\n\\input kap\n");
    platz.schreibe("repo/teile/kapitel.tex", "M\x81ller kap\n");
    platz.schreibe("arbeit/leer", "");
    ASSERT_EQ(symlink("../repo/these.tex", (platz.pfad() + "/arbeit/these.tex").c_str()), 0);
    ASSERT_EQ(symlink("../repo/teile/kapitel.tex", (platz.pfad() + "/arbeit/kap.tex").c_str()), 0);
    // A link to a link: followed to the end.
    ASSERT_EQ(symlink("these.tex", (platz.pfad() + "/arbeit/kurz.tex").c_str()), 0);
    auto r = platz.starte(e2e::englisch, {"arbeit/these", "/u", "/q"});
    EXPECT_EQ(r.code, 0) << r.fehler;
    // \input kap is looked for in the current directory: the work directory.
    EXPECT_TRUE(enthaelt(r.fehler, "couldn't open kap.tex")) << r.fehler;
    EXPECT_EQ(platz.lies("repo/these.tex"), "M\"uller\n\\input kap\n");
    EXPECT_EQ(platz.lies("repo/these.old"), "M\x81ller\n\\input kap\n");
    EXPECT_FALSE(platz.gibt("arbeit/these.old"));
    for (const char* link : {"arbeit/these.tex", "arbeit/kap.tex", "arbeit/kurz.tex"})
        EXPECT_TRUE(fs::is_symlink(platz.pfad() + "/" + link)) << link;

    platz.schreibe("haupt.tex", "\\input arbeit/kap\n");
    r = platz.starte(e2e::englisch, {"haupt", "/u", "/q"});
    EXPECT_EQ(r.code, 0) << r.fehler;
    EXPECT_EQ(platz.lies("repo/teile/kapitel.tex"), "M\"uller kap\n");
    EXPECT_EQ(platz.lies("repo/teile/kapitel.old"), "M\x81ller kap\n");
    EXPECT_TRUE(fs::is_symlink(platz.pfad() + "/arbeit/kap.tex"));
    EXPECT_FALSE(platz.gibt("arbeit/kap.old"));

    platz.schreibe("repo/these.tex", "M\x81ller\n");
    r = platz.starte(e2e::englisch, {"arbeit/kurz", "/u", "/q"});
    EXPECT_EQ(r.code, 0) << r.fehler;
    EXPECT_EQ(platz.lies("repo/these.tex"), "M\"uller\n");
    EXPECT_TRUE(fs::is_symlink(platz.pfad() + "/arbeit/kurz.tex"));
    EXPECT_TRUE(fs::is_symlink(platz.pfad() + "/arbeit/these.tex"));
}

// A run killed while it exchanged the files on a file system that cannot
// exchange two names at once leaves the previous text under a name of its
// own beside the ".old" file. The next run on that document puts it back,
// says so, and checks the document as usual.
TEST(Unterbrochen, AnExchangeCutShortIsFinishedAtTheNextStart) {
    struct Fall {
        const char* was;
        bool quelle_fehlt;  // else the ".old" file is missing
        std::string quelle_danach, alt_danach;
    };
    const Fall faelle[] = {
        {"killed after moving the document aside", true, "M\"uller\n", "M\x81ller\n"},
        {"killed after renaming the output", false, "M\"uller\n", "M\"uller\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        e2e::Arbeitsplatz platz;
        platz.schreibe_listen(e2e::minimal_listen(true, "list\n"));
        // Before the cut: doc.tex held "M\x81ller", the checked "M\"uller" was in doc.old.
        platz.schreibe("kap/doc.old.wortwart-Zx81Qa", "M\x81ller\n");
        platz.schreibe(f.quelle_fehlt ? "kap/doc.old" : "kap/doc.tex", "M\"uller\n");
        const auto r = platz.starte(e2e::englisch, {"kap/doc", "/u", "/q"});
        EXPECT_EQ(r.code, 0) << r.fehler;
        const std::string zurueck = f.quelle_fehlt ? "kap/doc.tex" : "kap/doc.old";
        EXPECT_TRUE(enthaelt(r.fehler, "An earlier run was interrupted while exchanging files: " + zurueck +
                                           " is back, from kap/doc.old.wortwart-Zx81Qa.\n"))
            << r.fehler;
        EXPECT_EQ(platz.lies("kap/doc.tex"), f.quelle_danach);
        EXPECT_EQ(platz.lies("kap/doc.old"), f.alt_danach);
        EXPECT_FALSE(platz.gibt("kap/doc.old.wortwart-Zx81Qa"));
    }
}

// A document with three unknown words: the first is taken up, the second
// corrected, and at the question about the third the run is interrupted.
// The run ends as a quit does: the decisions made are in the document and
// the list, the rest is copied unchanged, the files are exchanged, the log
// holds the decisions, and the exit code is 1.
const std::string unterbrochen_quelle = "qza qzb qzc\nlist\n";
const std::string unterbrochen_ergebnis = "qza list qzc\nlist\n";

void unterbrochen_pruefen(const e2e::Arbeitsplatz& platz) {
    EXPECT_EQ(platz.lies("doc.tex"), unterbrochen_ergebnis);
    EXPECT_EQ(platz.lies("doc.old"), unterbrochen_quelle);
    EXPECT_EQ(platz.lies("listen/wortweng.erg"), "qza\n");
    const std::string log = platz.lies("wortwart.log");
    EXPECT_TRUE(enthaelt(log, "'qza' is unknown!") && enthaelt(log, "'qzb' is unknown!") && enthaelt(log, "list"))
        << log;
    std::set<std::string> namen;
    for (const auto& e : fs::directory_iterator(platz.pfad())) namen.insert(e.path().filename().string());
    EXPECT_EQ(namen, (std::set<std::string>{"doc.tex", "doc.old", "listen", "wortwart.log"}));
}

TEST(Signal, AtAQuestionTheRunEndsAsAQuitDoes) {
    for (const int nummer : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(nummer));
        e2e::Arbeitsplatz platz;
        platz.schreibe_listen(e2e::minimal_listen(true, "list\n"));
        platz.schreibe("doc.tex", unterbrochen_quelle);
        auto lauf = platz.starte_im_hintergrund(e2e::englisch, {"doc", "/v"});
        ASSERT_TRUE(lauf.warte_auf("(q)uit?")) << lauf.bisher();
        lauf.tippe("a\n");
        ASSERT_TRUE(lauf.warte_auf("(q)uit?")) << lauf.bisher();
        lauf.tippe("c\n\nlist\n");
        ASSERT_TRUE(lauf.warte_auf("'qzc' is unknown!")) << lauf.bisher();
        ASSERT_TRUE(lauf.warte_auf("(q)uit?")) << lauf.bisher();
        lauf.signal(nummer);
        // The input stays open: the run must not wait for it.
        ASSERT_TRUE(lauf.warte_auf("Writing words to standardlist!")) << lauf.bisher();
        const auto r = lauf.ende();
        EXPECT_EQ(r.code, 1) << r.aus;
        unterbrochen_pruefen(platz);
    }
}

// On a terminal: Ctrl-C typed at the question, and the terminal closed
// under the run (its reads fail, then the hang-up signal comes).
TEST(Signal, CtrlCAndAHangUpAtTheTerminal) {
    struct Fall {
        const char* was;
        e2e::Schritt unterbrechen;
        int code;
    };
    const Fall faelle[] = {
        {"Ctrl-C", {"(q)uit?", "\x03"}, 1},
        {"hang-up", {"(q)uit?", "", true}, 1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        e2e::Arbeitsplatz platz;
        platz.schreibe_listen(e2e::minimal_listen(true, "list\n"));
        platz.schreibe("doc.tex", unterbrochen_quelle);
        const auto r = e2e::am_terminal(platz, e2e::englisch, {"doc", "/v"},
                                        {{"(q)uit?", "a\n"}, {"(q)uit?", "c\n"}, {"by hand:", "\n"},
                                         {"Correction: ", "list\n"}, {"'qzc' is unknown!", ""}, f.unterbrechen});
        if (r.ohne_terminal) GTEST_SKIP() << "no pseudo-terminal here";
        EXPECT_EQ(r.code, f.code) << r.bildschirm;
        unterbrochen_pruefen(platz);
    }
}

// Batch mode asks nothing: the signal is seen at the next line, the rest
// of the text is copied (the umlaut translation still applies to it, as
// after a quit) and the files are exchanged; the report stops there. A
// second signal while that runs ends the program at once; the document is
// then whole, with its old text or its new one, never cut.
TEST(Signal, InBatchModeAndTwiceInARow) {
    constexpr int zeilen = 200000;
    std::string quelle, geprueft;
    for (int i = 0; i < zeilen; ++i) {
        quelle += "M\x81ller qzz\n";
        geprueft += "M\"uller qzz\n";
    }
    for (const bool zweimal : {false, true}) {
        SCOPED_TRACE(zweimal ? "twice" : "once");
        e2e::Arbeitsplatz platz;
        platz.schreibe_listen(e2e::minimal_listen(true, "list\n"));
        platz.schreibe("doc.tex", quelle);
        auto lauf = platz.starte_im_hintergrund(e2e::englisch, {"doc", "/u", "/q"});
        ASSERT_TRUE(lauf.warte_auf("Checking doc.tex")) << lauf.bisher();
        lauf.signal(SIGTERM);
        if (zweimal) lauf.signal(SIGTERM);
        const auto r = lauf.ende();
        const std::string jetzt = platz.lies("doc.tex");
        const std::string alt = platz.lies("doc.old");
        if (!zweimal || r.code >= 0) {
            // Code 0 only where the whole text was checked before the signal came.
            EXPECT_TRUE(r.code == 1 || r.code == 0) << r.code;
            if (r.code == 1) {
                EXPECT_LT(e2e::anzahl(r.aus, "qzz"), static_cast<std::size_t>(zeilen));
            }
            EXPECT_TRUE(jetzt == geprueft) << "the document is not the whole checked text";
            EXPECT_TRUE(alt == quelle) << "the previous text is not whole";
        } else {
            EXPECT_TRUE(jetzt == quelle || jetzt == geprueft) << "the document is cut";
            if (jetzt == geprueft) {
                EXPECT_TRUE(alt == quelle);
            }
        }
    }
}

}  // namespace
