// The unknown-word dialogue as a user meets it: answers typed one per line
// on standard input, the text, the log and the lists after the run; the
// German build's colours and its abort key on a pseudo-terminal.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "helfer.hpp"
#include "terminal.hpp"

namespace {

using e2e::am_terminal;
using e2e::anzahl;
using e2e::Schritt;

// Small lists for both builds: a few known words and proposals near the
// unknown words of the documents below.
const std::string liste = "horse\nhouse\nhover\nneu\nright\nsat\nthe\n";

struct Platz : e2e::Arbeitsplatz {
    explicit Platz(bool englisch, const std::string& dokument) {
        schreibe_listen(e2e::minimal_listen(englisch, liste));
        schreibe("doc.tex", dokument);
    }
    // The log without its first two lines (version and file name).
    std::string dialoglog() const {
        const std::string log = lies("wortwart.log");
        std::size_t p = log.find('\n');
        p = p == std::string::npos ? p : log.find('\n', p + 1);
        return p == std::string::npos ? log : log.substr(p + 1);
    }
};

const std::string& programm(bool englisch) { return englisch ? e2e::englisch : e2e::deutsch; }
std::string bau(bool englisch) { return englisch ? "en " : "de "; }

// The session a user would type: take up, ignore, a proposal, a typed
// correction of two words with one unknown again, delete, then quit.
TEST(Dialog, ATypicalSessionInBothBuilds) {
    const std::string dokument =
        "the zork sat\nthe qwerty sat\nthe hovse sat\nthe wrongword sat\n"
        "the junk sat\nthe foo bar sat\nthe unchecked baz\n";
    struct Fall { bool englisch; std::string antworten; std::string log; };
    const Fall faelle[] = {
        {true, "t\nu\ni\nc\nb\nc\n\nright blah\ni\nd\nq\n",
         "\nline 1: 'zork' is unknown! a b "
         "\nline 2: 'qwerty' is unknown!  i"
         "\nline 3: 'hovse' is unknown! k house"
         "\nline 4: 'wrongword' is unknown! k \nline 4: 'blah' is unknown!  iright blah"
         "\nline 5: 'junk' is unknown! l "
         "\nline 6: 'foo' is unknown! q \n i"},
        {false, "a\nb\ni\nk\nb\nk\n\nright blah\ni\nl\nq\n",
         "\nZeile 1: 'zork' ist unbekannt! a b "
         "\nZeile 2: 'qwerty' ist unbekannt!  i"
         "\nZeile 3: 'hovse' ist unbekannt! k house"
         "\nZeile 4: 'wrongword' ist unbekannt! k \nZeile 4: 'blah' ist unbekannt!  iright blah"
         "\nZeile 5: 'junk' ist unbekannt! l "
         "\nZeile 6: 'foo' ist unbekannt! q \n i"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(bau(f.englisch));
        Platz p(f.englisch, dokument);
        p.schreibe("user.lst", "A\n");
        const auto r = p.starte(programm(f.englisch), {"doc", "user"}, f.antworten);
        EXPECT_EQ(r.code, 1) << r.fehler;
        EXPECT_EQ(p.lies("doc.tex"),
                  "the zork sat\nthe qwerty sat\nthe house sat\nthe right blah sat\n"
                  "the  sat\nthe foo bar sat\nthe unchecked baz\n");
        EXPECT_EQ(p.lies("doc.old"), dokument);
        EXPECT_EQ(p.dialoglog(), f.log);
        EXPECT_EQ(p.lies("user.lst"), "A\nzork\n");
        // The proposals for hovse, around the end of its search; the German
        // build shows them on the direct console, the separators on
        // standard output.
        if (f.englisch) EXPECT_NE(r.aus.find("a) horse, b) house, c) hover\n"), std::string::npos) << r.aus;
        else EXPECT_NE(r.fehler.find("a) horseb) housec) hover"), std::string::npos) << r.fehler;
    }
}

// Every answer of the main question and of the take-up questions, with the
// text and log it leaves.
TEST(Dialog, EachAnswerInBothBuilds) {
    struct Fall {
        bool englisch;
        std::string antworten;
        std::string text;  // the line after the run
        std::string log;   // the decision codes
        int code;
        std::string ergaenzung;  // the supplement list after the run ("" when untouched)
    };
    const Fall faelle[] = {
        {true, "i\n", "the Zork sat\n", " i", 0, ""},
        {true, "\n", "the Zork sat\n", " i", 0, ""},
        {true, "d\n", "the  sat\n", "l ", 0, ""},
        {true, "l\n", "the  sat\n", "l ", 0, ""},
        {true, "q\n", "the Zork sat\n", "q \n", 1, ""},
        {true, "c\n\nright\n", "the right sat\n", "k right", 0, ""},
        {true, "k\n\nright\n", "the right sat\n", "k right", 0, ""},
        {true, "t\nc\n", "the Zork sat\n", "a g s ", 0, "Zork\n"},
        {true, "T\ns\n", "the Zork sat\n", "a k s ", 0, "zork\n"},
        {true, "a\n\n", "the Zork sat\n", "a g s ", 0, "Zork\n"},
        {true, "A\nk\n", "the Zork sat\n", "a k s ", 0, "zork\n"},
        {false, "i\n", "the Zork sat\n", " i", 0, ""},
        {false, "\n", "the Zork sat\n", " i", 0, ""},
        {false, "l\n", "the  sat\n", "l ", 0, ""},
        {false, "d\nl\n", "the  sat\n", "l ", 0, ""},  // d is English only
        {false, "q\n", "the Zork sat\n", "q \n", 1, ""},
        {false, "k\n\nneu\n", "the neu sat\n", "k neu", 0, ""},
        {false, "a\ng\n", "the Zork sat\n", "a g s ", 0, "Zork\n"},
        {false, "a\nk\n", "the Zork sat\n", "a k s ", 0, "zork\n"},
        {false, "t\na\ns\n\n", "the Zork sat\n", "a g s ", 0, "Zork\n"},  // t and s are English only
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(bau(f.englisch) + f.antworten);
        Platz p(f.englisch, "the Zork sat\n");
        const auto r = p.starte(programm(f.englisch), {"doc"}, f.antworten);
        EXPECT_EQ(r.code, f.code) << r.fehler;
        EXPECT_EQ(p.lies("doc.tex"), f.text);
        EXPECT_EQ(p.dialoglog(), std::string(f.englisch ? "\nline 1: 'Zork' is unknown! " : "\nZeile 1: 'Zork' ist unbekannt! ") + f.log);
        const std::string erg = p.lies(f.englisch ? "listen/wortweng.erg" : "listen/wortwart.erg");
        if (f.ergaenzung.empty()) EXPECT_EQ(erg, " \n");
        else EXPECT_EQ(erg, f.ergaenzung);
    }
}

TEST(Dialog, ListQuestionWithUserAndTextListAndTheDefaultOptions) {
    struct Fall { bool englisch; std::vector<std::string> optionen; std::string antworten; std::string log; std::string benutzer; std::string text; };
    const Fall faelle[] = {
        {true, {}, "a\n\n", "a s ", "A\n", "A\n"},
        {true, {}, "a\nu\n", "a b ", "A\nzork\n", "A\n"},
        {true, {}, "a\nt\n", "a t ", "A\n", "A\nzork\n"},
        {true, {"/b"}, "a\n\n", "a b ", "A\nzork\n", "A\n"},
        {true, {"/t"}, "a\n\n", "a t ", "A\n", "A\nzork\n"},
        {false, {"/b"}, "a\n\n", "a b ", "A\nzork\n", "A\n"},
        {false, {}, "a\nu\nb\n", "a b ", "A\nzork\n", "A\n"},
        {false, {}, "a\n", "a s ", "A\n", "A\n"},  // input ends: the default
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(bau(f.englisch) + f.antworten);
        Platz p(f.englisch, "the zork sat\n");
        p.schreibe("benutzer.lst", "A\n");
        p.schreibe("text.lst", "A\n");
        std::vector<std::string> argumente = {"doc", "benutzer", "text"};
        argumente.insert(argumente.end(), f.optionen.begin(), f.optionen.end());
        const auto r = p.starte(programm(f.englisch), argumente, f.antworten);
        EXPECT_EQ(r.code, 0) << r.fehler;
        EXPECT_EQ(p.lies("doc.tex"), "the zork sat\n");
        const std::string log = p.dialoglog();
        EXPECT_EQ(log.substr(log.find("! ") + 2), f.log);
        EXPECT_EQ(p.lies("benutzer.lst"), f.benutzer);
        EXPECT_EQ(p.lies("text.lst"), f.text);
    }
}

TEST(Dialog, UnknownPartOfACompositionIsTakenUp) {
    for (const bool englisch : {true, false}) {
        SCOPED_TRACE(bau(englisch));
        Platz p(englisch, "the zorkhouse sat\n");
        const auto r = p.starte(programm(englisch), {"doc"}, "a\nu\n");
        EXPECT_EQ(r.code, 0) << r.fehler;
        EXPECT_NE(r.aus.find(englisch ? "\nUnknown word composition in line 1:\n" : "\nUnbekannte Wortzusammensetzung in Zeile 1:\n"),
                  std::string::npos) << r.aus;
        EXPECT_NE(r.aus.find(englisch ? "Known parts: house,\nUnknown: zork\n" : "Bekannte Teile: house,\nUnbekannt: zork\n"),
                  std::string::npos) << r.aus;
        EXPECT_EQ(p.lies(englisch ? "listen/wortweng.erg" : "listen/wortwart.erg"), "zork\n");
        EXPECT_EQ(p.lies("doc.tex"), "the zorkhouse sat\n");
    }
}

TEST(Dialog, TheFortiethWordTakenUpIsWrittenAtOnce) {
    // 41 unknown words, one a line, each taken up into the user list.
    std::string dokument, antworten;
    std::vector<std::string> woerter;
    for (char a = 'a'; a <= 'z' && woerter.size() < 41; ++a)
        for (char b = 'a'; b <= 'b' && woerter.size() < 41; ++b) woerter.push_back(std::string("zq") + a + b);
    for (const auto& w : woerter) {
        dokument += w + "\n";
        antworten += "a\nu\n";
    }
    Platz p(true, dokument);
    p.schreibe("user.lst", "A\n");
    const auto r = p.starte(e2e::englisch, {"doc", "user"}, antworten);
    EXPECT_EQ(r.code, 0) << r.fehler;
    // Written after the 40th word, before the 41st is asked about, and the
    // 41st at the end of the run.
    const std::size_t geschrieben = r.aus.find("\nWriting words to userlist!\n");
    ASSERT_NE(geschrieben, std::string::npos) << r.aus;
    EXPECT_LT(r.aus.find("'" + woerter[39] + "' is unknown"), geschrieben);
    EXPECT_GT(r.aus.find("'" + woerter[40] + "' is unknown"), geschrieben);
    std::string erwartet = "A\n";
    for (const auto& w : woerter) erwartet += w + "\n";
    EXPECT_EQ(p.lies("user.lst"), erwartet);
    EXPECT_EQ(p.lies("doc.tex"), dokument);
}

TEST(Dialog, QuitInTheMiddleOfALineIgnoresTheRestUnasked) {
    for (const bool englisch : {true, false}) {
        SCOPED_TRACE(bau(englisch));
        Platz p(englisch, "aaa bbb ccc ddd\neee\n");
        const auto r = p.starte(programm(englisch), {"doc"}, "i\nq\n");
        EXPECT_EQ(r.code, 1) << r.fehler;
        EXPECT_EQ(p.lies("doc.tex"), "aaa bbb ccc ddd\neee\n");
        const std::string kopf = englisch ? "\nline 1: '" : "\nZeile 1: '";
        const std::string rest = englisch ? "' is unknown! " : "' ist unbekannt! ";
        EXPECT_EQ(p.dialoglog(), kopf + "aaa" + rest + " i" + kopf + "bbb" + rest + "q \n i i");
        // One question for each of the two words asked about.
        EXPECT_EQ(r.aus.find("'ccc'"), std::string::npos);
    }
}

// The end of standard input at each question: never asked again, nothing lost.
TEST(Dialog, EndOfInputAtEachQuestion) {
    struct Fall { bool englisch; std::string antworten; std::string text; std::string log; int code; };
    const Fall faelle[] = {
        {true, "", "the Zork sat\nthe qwerty\n", "q \n", 1},                // main question: quit
        {true, "a\n", "the Zork sat\nthe qwerty\n", "a g s ", 1},           // capital question: its default
        {true, "c\n", "the Zork sat\nthe qwerty\n", "k Zork", 1},           // proposal question: the word stays
        {true, "c\n\n", "the Zork sat\nthe qwerty\n", "k Zork", 1},         // typed correction: the word stays
        {false, "", "the Zork sat\nthe qwerty\n", "q \n", 1},
        {false, "k\n\n", "the Zork sat\nthe qwerty\n", "k Zork", 1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(bau(f.englisch) + f.antworten);
        Platz p(f.englisch, "the Zork sat\nthe qwerty\n");
        const auto r = p.starte(programm(f.englisch), {"doc"}, f.antworten);
        EXPECT_EQ(r.code, f.code) << r.fehler;
        EXPECT_EQ(p.lies("doc.tex"), f.text);
        const std::string log = p.dialoglog();
        const std::string kopf = f.englisch ? "\nline 1: 'Zork' is unknown! " : "\nZeile 1: 'Zork' ist unbekannt! ";
        EXPECT_EQ(log.substr(0, kopf.size() + f.log.size()), kopf + f.log) << log;
    }
}

TEST(Dialog, CheckModeWinsOverBatchMode) {
    for (const bool englisch : {true, false}) {
        SCOPED_TRACE(bau(englisch));
        Platz p(englisch, "the zork sat zork\nM\\\"oxx\n");
        const auto r = p.starte(programm(englisch), {"doc", "/c", "pruef.txt", "/q"});
        EXPECT_EQ(r.code, 0) << r.fehler;
        EXPECT_EQ(p.lies("pruef.txt"), "zork\nzork\nM\x94xx\n");
        EXPECT_EQ(r.aus.find("unknown"), std::string::npos) << r.aus;
        EXPECT_EQ(r.aus.find("unbekannt"), std::string::npos) << r.aus;
        EXPECT_EQ(p.dialoglog(), "");
        EXPECT_EQ(p.lies("doc.tex"), "the zork sat zork\nM\\\"oxx\n");
    }
}

TEST(Dialog, BatchModeReportsEveryOccurrence) {
    for (const bool englisch : {true, false}) {
        SCOPED_TRACE(bau(englisch));
        Platz p(englisch, "the zork sat zork\n");
        const auto r = p.starte(programm(englisch), {"doc", "/q"});
        EXPECT_EQ(r.code, 0) << r.fehler;
        const std::string zeile = englisch ? "doc.tex: Line 1: 'zork' is unknown\n" : "doc.tex: Zeile 1: 'zork' ist unbekannt\n";
        EXPECT_NE(r.aus.find(zeile + zeile), std::string::npos) << r.aus;
        EXPECT_EQ(p.dialoglog(), "");
    }
}

// A line longer than the line buffer is read in pieces: reports name the
// line of the file, and no word or command is cut where a piece ends.
TEST(Dialog, LongLinesAreOneLineAndTheirWordsStayWholeInEveryMode) {
    std::string lang;
    const auto bis = [&lang](std::size_t n, const std::string& fuellung) {
        while (lang.size() + fuellung.size() <= n) lang += fuellung;
        lang.resize(n, ' ');
    };
    bis(244, "the ");
    lang += "qwertzuiop ";  // across byte 249, where the first piece was full
    bis(494, "sat ");
    lang += "\\emph{sat} ";  // across byte 498
    bis(600, "the ");
    const std::string dokument = "the zork sat\n" + lang + "\nthe hovse sat\n";
    for (const bool englisch : {true, false}) {
        SCOPED_TRACE(bau(englisch));
        const std::string zeile = englisch ? "line " : "Zeile ";
        const std::string unbekannt = englisch ? "' is unknown!" : "' ist unbekannt!";
        {
            Platz p(englisch, dokument);
            const auto r = p.starte(programm(englisch), {"doc"}, "i\ni\ni\n");
            EXPECT_EQ(r.code, 0) << r.fehler;
            EXPECT_EQ(p.dialoglog(), "\n" + zeile + "1: 'zork" + unbekannt + "  i\n" + zeile + "2: 'qwertzuiop" +
                                         unbekannt + "  i\n" + zeile + "3: 'hovse" + unbekannt + "  i");
            EXPECT_EQ(p.lies("doc.tex"), dokument);
        }
        {
            Platz p(englisch, dokument);
            const auto r = p.starte(programm(englisch), {"doc", "/q"});
            EXPECT_EQ(r.code, 0) << r.fehler;
            const std::string bericht = englisch ? "doc.tex: Line %: '%' is unknown\n" : "doc.tex: Zeile %: '%' ist unbekannt\n";
            std::string erwartet;
            for (const auto& [nummer, wort] : {std::pair{"1", "zork"}, {"2", "qwertzuiop"}, {"3", "hovse"}}) {
                std::string b = bericht;
                b.replace(b.find('%'), 1, nummer);
                b.replace(b.find('%'), 1, wort);
                erwartet += b;
            }
            EXPECT_NE(r.aus.find(erwartet), std::string::npos) << r.aus;
            EXPECT_EQ(p.lies("doc.tex"), dokument);
        }
        {
            Platz p(englisch, dokument);
            const auto r = p.starte(programm(englisch), {"doc", "/c", "pruef.txt"});
            EXPECT_EQ(r.code, 0) << r.fehler;
            EXPECT_EQ(p.lies("pruef.txt"), "zork\nqwertzuiop\nhovse\n");
            EXPECT_EQ(p.lies("doc.tex"), dokument);
        }
    }
}

TEST(Dialog, DeleteRemovesTheWordWithItsAccentNotation) {
    Platz p(true, "the Zo\\\"rk, sat\n");
    const auto r = p.starte(e2e::englisch, {"doc"}, "d\n");
    EXPECT_EQ(r.code, 0) << r.fehler;
    EXPECT_EQ(p.lies("doc.tex"), "the , sat\n");
}

// A word with an unknown accent, and every word under /v, gets no
// proposals, and the correction question then takes only Enter.
TEST(Dialog, NoProposalsForUnknownAccentsAndUnderOptionV) {
    struct Fall { bool englisch; std::string dokument; std::vector<std::string> optionen; std::string kopf; };
    const Fall faelle[] = {
        {true, "the hou\\\"ise sat\n", {}, "Word with unknown symbol in line 1:the hou"},
        {false, "the hou\\\"ise sat\n", {}, "\n\nthe hou"},
        {true, "the hovse sat\n", {"/v"}, "\nUnknown word in line 1:\nthe hovse"},
        {false, "the hovse sat\n", {"/v"}, "\nUnbekanntes Wort in Zeile 1:\nthe hovse"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(bau(f.englisch) + f.dokument);
        Platz p(f.englisch, f.dokument);
        std::vector<std::string> argumente = {"doc"};
        argumente.insert(argumente.end(), f.optionen.begin(), f.optionen.end());
        // "a" is asked again, Enter leads to the typed correction.
        const auto r = p.starte(programm(f.englisch), argumente, f.englisch ? "c\na\n\nhouse\n" : "k\na\n\nhouse\n");
        EXPECT_EQ(r.code, 0) << r.fehler;
        EXPECT_EQ(p.lies("doc.tex"), "the house sat\n");
        EXPECT_NE(r.aus.find(f.kopf), std::string::npos) << r.aus;
        EXPECT_EQ(r.aus.find(f.englisch ? "Proposals for correction:" : "Korrekturvorschl\x84ge:"), std::string::npos) << r.aus;
        const std::string frage = f.englisch ? "by hand:\n?" : "einzugeben:\n?";
        EXPECT_NE(r.aus.find(frage + "\n" + (f.englisch ? "Press" : "Dr")), std::string::npos) << r.aus;
    }
}

TEST(Dialog, CorrectionsLongerThanTheLineBufferAreWrittenWhole) {
    std::string lang = "house";
    while (lang.size() < 90) lang += " house";
    std::string dokument;
    for (int i = 0; i < 5; ++i) dokument += "qq ";
    dokument += "sat\n";
    std::string antworten;
    for (int i = 0; i < 5; ++i) antworten += "c\n\n" + lang + "\n";
    Platz p(true, dokument);
    const auto r = p.starte(e2e::englisch, {"doc"}, antworten);
    EXPECT_EQ(r.code, 0) << r.fehler;
    std::string erwartet;
    for (int i = 0; i < 5; ++i) erwartet += lang + " ";
    EXPECT_EQ(p.lies("doc.tex"), erwartet + "sat\n");
}

// ---- The terminal: the German build's colours and abort key ----


TEST(Terminal, GermanColoursAndNoneWithOptionA) {
    const std::string magenta = "\x1b[95m", gruen = "\x1b[32m", cyan = "\x1b[36m", normal = "\x1b[0m";
    for (const bool ohne_farben : {false, true}) {
        SCOPED_TRACE(ohne_farben ? "/a" : "colours");
        Platz p(false, "the hovse sat\nthe hou\\\"ise sat\n");
        std::vector<std::string> argumente = {"doc"};
        if (ohne_farben) argumente.push_back("/a");
        const auto r = am_terminal(p, e2e::deutsch, argumente,
                                   {{"(Q)uit? \r\n i\r?", "i\n"}, {"(Q)uit? \r\n i\r?", "i\n"}});
        if (r.ohne_terminal) GTEST_SKIP() << "no pseudo-terminal";
        EXPECT_EQ(r.code, 0) << r.bildschirm;
        const std::string& b = r.bildschirm;
        if (ohne_farben) {
            EXPECT_EQ(b.find("\x1b["), std::string::npos) << b;
            EXPECT_NE(b.find("'hovse'"), std::string::npos) << b;
            EXPECT_NE(b.find("a) horse, b) house, c) hover"), std::string::npos) << b;
            continue;
        }
        // The word in cyan between uncoloured quotes.
        EXPECT_NE(b.find("'" + cyan + "hovse" + normal + "' ist unbekannt!"), std::string::npos) << b;
        // Each proposal in magenta; heading and separators stay uncoloured.
        EXPECT_NE(b.find("Korrekturvorschl\x84ge:\r\n" + magenta + "a) horse" + normal + ", " + magenta + "b) house" +
                         normal + ", " + magenta + "c) hover" + normal),
                  std::string::npos)
            << b;
        // The heading for an unknown accent in green, between two line breaks.
        EXPECT_NE(b.find("\r\n" + gruen + "Wort mit unbekanntem diakritischem Zeichen in Zeile 2:" + normal + "\r\n"),
                  std::string::npos) << b;
        // Every colour change is followed by a return to the normal attribute.
        EXPECT_EQ(anzahl(b, magenta) + anzahl(b, gruen) + anzahl(b, cyan), anzahl(b, normal)) << b;
    }
}

TEST(Terminal, EnglishBuildShowsNoColours) {
    Platz p(true, "the hovse sat\n");
    const auto r = am_terminal(p, e2e::englisch, {"doc"}, {{"(q)uit? \r\n i\r?", "i\n"}});
    if (r.ohne_terminal) GTEST_SKIP() << "no pseudo-terminal";
    EXPECT_EQ(r.code, 0) << r.bildschirm;
    EXPECT_EQ(r.bildschirm.find("\x1b["), std::string::npos) << r.bildschirm;
    EXPECT_NE(r.bildschirm.find("'hovse' is unknown!"), std::string::npos) << r.bildschirm;
}

TEST(Terminal, AUtf8TerminalGetsAndGivesUtf8) {
    // A code page 850 document: an ASCII one would get the letter in TeX notation.
    Platz p(false, "the hovse sat % Gr\x94\xE1" "e\n");
    const auto r = am_terminal(p, e2e::deutsch, {"doc"},
                               {{"(Q)uit? \r\n i\r?", "k\n"}, {"einzugeben:\r\n?", "\n"}, {"Korrektur: \r\n", "\xc3\xa4\n"}},
                               "de_DE.UTF-8");
    if (r.ohne_terminal) GTEST_SKIP() << "no pseudo-terminal";
    EXPECT_EQ(r.code, 0) << r.bildschirm;
    EXPECT_NE(r.bildschirm.find("Korrekturvorschl\xc3\xa4ge:"), std::string::npos) << r.bildschirm;
    // The text and the log keep code page 850.
    EXPECT_EQ(p.lies("doc.tex"), "the \x84 sat % Gr\x94\xE1" "e\n");
    EXPECT_EQ(p.dialoglog(), "\nZeile 1: 'hovse' ist unbekannt! k \x84");
}

TEST(Terminal, GermanAbortKeyDuringTheRun) {
    const std::string frage = "\r\nProgramm abbrechen (j/n)?\r\n";
    struct Fall { std::string name; std::vector<Schritt> schritte; int code; std::size_t fragen; bool dialog; };
    const Fall faelle[] = {
        // 'q' typed ahead, then "j": the rest is copied unchecked.
        {"j", {{"", "q"}, {frage, "j\n"}}, 1, 1, false},
        {"J", {{"", "q"}, {frage, "J\n"}}, 1, 1, false},
        // Another answer asks again; "N" goes on with the next line.
        {"x N", {{"", "q"}, {frage, "x\n"}, {frage, "N\n"}, {"(Q)uit? \r\n i\r?", "i\n"}}, 0, 2, true},
        // Any other key is passed over.
        {"other key", {{"", "x"}, {"(Q)uit? \r\n i\r?", "i\n"}}, 0, 0, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Platz p(false, "the sat\nthe zork\n");
        const auto r = am_terminal(p, e2e::deutsch, {"doc"}, f.schritte);
        if (r.ohne_terminal) GTEST_SKIP() << "no pseudo-terminal";
        EXPECT_EQ(r.code, f.code) << r.bildschirm;
        EXPECT_EQ(anzahl(r.bildschirm, frage), f.fragen) << r.bildschirm;
        // Whether it stopped or went on, the run ends with the exchange.
        EXPECT_EQ(p.lies("doc.tex"), "the sat\nthe zork\n");
        EXPECT_EQ(p.lies("doc.old"), "the sat\nthe zork\n");
        EXPECT_EQ(p.dialoglog().find("zork") != std::string::npos, f.dialog) << r.bildschirm;
    }
}

}  // namespace
