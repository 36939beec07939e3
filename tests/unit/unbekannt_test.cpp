// The unknown-word dialogue with the state set directly: the answers on
// standard input, what the output line, the log and the tables receive.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "correction/korrektur.hpp"
#include "dialoghilfe.hpp"
#include "lists/listen.hpp"
#include "recognition/erkennung.hpp"
#include "scanner/scanner.hpp"

namespace {

// One unknown word in the middle of line 3, with a line before and after.
struct Dialog : dialoghilfe::Zurueckgesetzt {
    // The word stands between "one " and " two", so it begins at offset 4 whatever its length;
    // fragen relies on that. The word and the rest are copied with strcpy and must fit the
    // program's buffers.
    explicit Dialog(const std::string& w = "xyzzy", const std::string& rest = "",
                    const std::string& danach = "next line\nand more\n") {
        ein = std::tmpfile();
        std::fputs(danach.c_str(), ein);
        // Rewound so that reading starts at the line after the one with the word; position 0
        // therefore means that nothing has been consumed yet.
        std::rewind(ein);
        ww::dateien.ein = ein;
        ww::zeilen.lastline = "line before\n";
        ww::zeilen.zeile = 3;
        // Proposals are off by default; a test that wants them has to switch them on after
        // constructing the Dialog and before asking.
        ww::optionen.vorschlaege = ww::aus;
        zeile = "one " + w + " two";
        ww::zeilen.linein = zeile + "\n";
        std::strcpy(ww::scanner.wort, w.c_str());
        std::strcpy(ww::erkennung.Rest, rest.c_str());
        // The words that the corrections below use.
        ww::liste_aufbauen(ww::listen.standard, "fixed\nnew\ntext\n");
    }
    // The global pointer is cleared before the file is closed, so it never refers to a closed
    // stream. The log member and the base class are destroyed after this body has run.
    ~Dialog() {
        ww::dateien.ein = nullptr;
        std::fclose(ein);
    }
    // The destructor closes the file, so a copy would close the same stream a second time.
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Runs the dialogue for the word with the given answers; returns the screen.
    std::string fragen(const std::string& antworten, int art = 0) {
        // Both helpers have to exist before the call, and the screen text is taken while they are
        // still alive.
        dialoghilfe::Antworten eingabe(antworten);
        dialoghilfe::Bildschirm bildschirm;
        // The two numbers are the start of the word and the position just behind it. In "one xyzzy
        // two", 13 characters long, they are 4 and 9; the trailing " two" accounts for the 4 that
        // is subtracted.
        ww::unbekannt(zeile, 4, zeile.size() - 4, art);
        return bildschirm.text();
    }

    // The same stream as ww::dateien.ein, owned here; kept so that a test can check how far the
    // dialogue has read.
    std::FILE* ein = nullptr;
    std::string zeile;
    // Lives as long as the Dialog, so the entries of several questions in one test add up in one
    // text.
    dialoghilfe::Protokoll protokoll;
};

// The default answer is printed in the second column; the carriage return then puts the question
// mark in the first, which leaves the cursor on the default letter.
const std::string hauptfrage = "(T)ake up, (i)gnore, (c)orrect, (d)elete, (q)uit? \n i\r?";

TEST(Dialog, ShowsTheWordInItsContextAndLogsIt) {
    Dialog d;
    EXPECT_EQ(d.fragen("i\n"),
              "\nUnknown word in line 3:\nline before\none xyzzy two\nnext line\n\n"
              "'xyzzy' is unknown! \n" + hauptfrage + "\n");
    EXPECT_EQ(d.protokoll.text(), "\nline 3: 'xyzzy' is unknown!  i");
    EXPECT_EQ(std::ftell(d.ein), 0);  // the next line is still to be read
    // The word buffer is emptied by the dialogue, so a test that calls it twice must fill the
    // buffer again in between.
    EXPECT_EQ(ww::scanner.wort[0], '\0');
}

// The same word and rest are used for each kind, so differences in the heading and in the lines
// before the question come from the kind alone.
TEST(Dialog, HeadingsByKind) {
    struct Fall { int art; std::string rest; std::string anfang; std::string vor_frage; };
    const Fall faelle[] = {
        {0, "xyz", "\nUnknown word in line 3:\nline before\n", "'xyzzy' is unknown! \n"},
        {1, "xyz", "Word with unknown symbol in line 3:line before\n", "'xyzzy' is unknown! \n"},
        {2, "xyz", "\nUnknown word composition in line 3:\nline before\n",
         "'xyzzy' is unknown! \nKnown parts: Zy, Zzy,\nUnknown: xyz\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.art);
        Dialog d("xyzzy", f.rest);
        std::strcpy(ww::erkennung.Gefunden[0], "Zy");
        std::strcpy(ww::erkennung.Gefunden[1], "Zzy");
        // Slot 2 is not filled here. The expected list ends after the second part, so an entry
        // behind the gap must not show up.
        std::strcpy(ww::erkennung.Gefunden[3], "never shown");
        const std::string bildschirm = d.fragen("i\n", f.art);
        EXPECT_EQ(bildschirm.substr(0, f.anfang.size()), f.anfang);
        EXPECT_NE(bildschirm.find(f.vor_frage + hauptfrage), std::string::npos) << bildschirm;
        // Only a composition keeps its unknown part.
        EXPECT_STREQ(ww::erkennung.Rest, f.art == 2 ? "xyz" : "");
    }
}

// At most 98 characters of the next line are shown, and a line feed is added if it was cut or had
// none. 98 characters pass whole, while 99 and 120 are both cut to 98. At the end of the file only
// the blank line remains.
TEST(Dialog, ContextAtTheLastLineAndOfAnOverlongNextLine) {
    struct Fall { std::string danach; std::string gezeigt; };
    const Fall faelle[] = {
        {"", "\n"},
        {"last line without a line feed", "last line without a line feed\n\n"},
        {std::string(120, 'x') + "\n", std::string(98, 'x') + "\n\n"},
        {std::string(98, 'y') + "\n", std::string(98, 'y') + "\n\n"},
        {std::string(99, 'z') + "\n", std::string(98, 'z') + "\n\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.danach.size());
        Dialog d("xyzzy", "", f.danach);
        const std::string bildschirm = d.fragen("i\n");
        const std::string vorher = "one xyzzy two\n";
        // Points just behind the line with the word, where the preview of the next line begins.
        const std::size_t anfang = bildschirm.find(vorher) + vorher.size();
        // The quote that opens "'xyzzy' is unknown!" must follow at once; comparing one character
        // more proves that nothing else was printed after the preview.
        EXPECT_EQ(bildschirm.substr(anfang, f.gezeigt.size() + 1), f.gezeigt + "'");
    }
}

TEST(Dialog, EveryAnswerOfTheMainQuestion) {
    struct Fall {
        std::string antworten;
        std::string fertig;
        std::string log;
        int abgebrochen;
        int ignoriert;
        int aufgenommen;
    };
    // The letters t and a, c and k, d and l are pairs with the same effect, in either case where
    // tested, and the log records a, k and l. A correction takes two more lines: an empty one to
    // decline the proposals, then the text itself.
    const Fall faelle[] = {
        {"i\n", "xyzzy", " i", 0, 1, 0},
        {"\n", "xyzzy", " i", 0, 1, 0},
        {"I\n", "xyzzy", " i", 0, 1, 0},
        {"q\n", "xyzzy", "q \n", ww::an, 0, 0},
        {"Q\n", "xyzzy", "q \n", ww::an, 0, 0},
        {"d\n", "", "l ", 0, 0, 0},
        {"l\n", "", "l ", 0, 0, 0},
        {"t\n", "xyzzy", "a s ", 0, 0, 1},
        {"T\n", "xyzzy", "a s ", 0, 0, 1},
        {"a\n", "xyzzy", "a s ", 0, 0, 1},
        {"A\n", "xyzzy", "a s ", 0, 0, 1},
        {"c\n\nnew text\n", "new text", "k new text", 0, 0, 0},
        {"k\n\nnew text\n", "new text", "k new text", 0, 0, 0},
        {"c\n\n\n", "", "k ", 0, 0, 0},          // an empty correction deletes the word
        {"x\nyes\n\n", "xyzzy", " i", 0, 1, 0},  // not accepted: asked again
        // The end of input: quit at the main question; the word kept as
        // written when no correction can be read; a last line without
        // line feed loses nothing.
        {"", "xyzzy", "q \n", ww::an, 0, 0},
        {"x\n", "xyzzy", "q \n", ww::an, 0, 0},
        {"c\n", "xyzzy", "k xyzzy", 0, 0, 0},
        {"c\n\n", "xyzzy", "k xyzzy", 0, 0, 0},
        {"c\n\nnew text", "new text", "k new text", 0, 0, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.antworten);
        Dialog d;
        d.fragen(f.antworten);
        // Only the result for the word is expected here; the dialogue does not add the "one " and
        // " two" around it.
        EXPECT_EQ(ww::zeilen.fertig, f.fertig);
        EXPECT_EQ(d.protokoll.text(), "\nline 3: 'xyzzy' is unknown! " + f.log);
        EXPECT_EQ(ww::korrektur.abgebrochen, f.abgebrochen);
        EXPECT_EQ(ww::lauftabellen.anzahl_ignoriert, f.ignoriert);
        EXPECT_EQ(ww::lauftabellen.anzahl_aufgenommen, f.aufgenommen);
    }
}

// The limit must hold for the text and the log alike, and the surplus characters must be gone
// before the next question is read.
TEST(Dialog, TypedCorrectionHoldsAtMostNinetyEightCharacters) {
    Dialog d;
    std::string lang;
    while (lang.size() < 120) lang += "a ";
    // fragen is not used, because it sets up its own input for each call; here both dialogues have
    // to read from the same stream for leftover characters to be noticed.
    dialoghilfe::Antworten eingabe("c\n\n" + lang + "\nd\n");
    dialoghilfe::Bildschirm bildschirm;
    ww::unbekannt(d.zeile, 4, d.zeile.size() - 4, 0);
    // The rest of the overlong line is not taken as the next answer.
    std::strcpy(ww::scanner.wort, "one");
    // The word is now "one" at offsets 0 to 3. Its answer d adds nothing to the output, so the
    // output must still be the 98 characters of the correction; a leftover taken as the answer
    // would change the log.
    ww::unbekannt(d.zeile, 0, 3, 0);
    EXPECT_EQ(ww::zeilen.fertig, lang.substr(0, 98));
    EXPECT_EQ(d.protokoll.text(),
              "\nline 3: 'xyzzy' is unknown! k " + lang.substr(0, 98) + "\nline 3: 'one' is unknown! l ");
}

TEST(Dialog, AnUnknownWordInACorrectionOpensANestedDialogue) {
    struct Fall { std::string antworten; std::string fertig; std::string log; int abgebrochen; };
    // The log keeps the order of events: k for the outer correction, the whole nested entry, then
    // the correction as it was typed. In the second case the output is "new fixed text", but the
    // log ends with "fixed" followed directly by "new qqq text".
    const Fall faelle[] = {
        {"c\n\nnew qqq text\ni\n", "new qqq text", "k \nline 3: 'qqq' is unknown!  inew qqq text", 0},
        {"c\n\nnew qqq text\nc\n\nfixed\n", "new fixed text", "k \nline 3: 'qqq' is unknown! k fixednew qqq text", 0},
        {"c\n\nnew qqq text\nd\n", "new  text", "k \nline 3: 'qqq' is unknown! l new qqq text", 0},
        // Quit inside: the rest of the correction is ignored unasked.
        {"c\n\nqqq zzz\nq\n", "qqq zzz", "k \nline 3: 'qqq' is unknown! q \n iqqq zzz", ww::an},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.antworten);
        Dialog d;
        const std::string bildschirm = d.fragen(f.antworten);
        EXPECT_EQ(ww::zeilen.fertig, f.fertig);
        EXPECT_EQ(d.protokoll.text(), "\nline 3: 'xyzzy' is unknown! " + f.log);
        // A quit in the nested dialogue ends the whole session, not just the correction, so the
        // flag must still be set when the outer dialogue returns.
        EXPECT_EQ(ww::korrektur.abgebrochen, f.abgebrochen);
        EXPECT_NE(bildschirm.find("'qqq' is unknown! \n"), std::string::npos);
    }
}

TEST(Dialog, AfterQuitWordsAreIgnoredUnasked) {
    Dialog d;
    ww::korrektur.abgebrochen = ww::an;
    // The offered answer would take up the word if it were read. The screen shows a bare line feed
    // and no question, and the log gets neither a heading nor a line number.
    EXPECT_EQ(d.fragen("a\n"), "\n");
    EXPECT_EQ(ww::zeilen.fertig, "xyzzy");
    EXPECT_EQ(d.protokoll.text(), " i");
    // An assertion that stops the test, since the next check reads the first entry of the table.
    ASSERT_EQ(ww::lauftabellen.anzahl_ignoriert, 1);
    EXPECT_STREQ(ww::lauftabellen.ignoriert[0], "xyzzy");
}

TEST(Dialog, IgnoredWordsAreRememberedWithinTheTableLimits) {
    struct Fall { std::string wort; int schon_da; int danach; };
    // A slot takes 29 characters and the table 499 words. Whether or not a word is remembered, the
    // text keeps it and the dialogue goes on.
    const Fall faelle[] = {
        {std::string(29, 'x'), 0, 1},
        {std::string(30, 'x'), 0, 0},  // does not fit a slot: not remembered
        {"xyzzy", 498, 499},
        {"xyzzy", 499, 499},           // the table is full
    };
    for (const auto& f : faelle) {
        // The sums 29, 30, 503 and 504 differ, so each label identifies its case.
        SCOPED_TRACE(f.wort.size() + f.schon_da);
        Dialog d(f.wort);
        // Only the counter is raised; the entries below it are not filled, as the test looks at
        // nothing but the count.
        ww::lauftabellen.anzahl_ignoriert = f.schon_da;
        d.fragen("\n");
        EXPECT_EQ(ww::lauftabellen.anzahl_ignoriert, f.danach);
        EXPECT_EQ(ww::zeilen.fertig, f.wort);
    }
}

// With both modes on, the word goes to the check file alone: nothing is asked, nothing appears on
// the screen or in the log, and the text keeps the word.
TEST(Dialog, CheckModeWinsOverBatchMode) {
    Dialog d;
    std::FILE* pruef = std::tmpfile();
    ww::dateien.prueffile = pruef;
    ww::optionen.pruef = ww::an;
    ww::optionen.batchmode = ww::an;
    EXPECT_EQ(d.fragen(""), "");
    EXPECT_EQ(dialoghilfe::Bildschirm::inhalt(pruef), "xyzzy\n");
    EXPECT_EQ(ww::zeilen.fertig, "xyzzy");
    EXPECT_EQ(d.protokoll.text(), "");
    // The global pointer is cleared before the test closes its own file, so nothing can write to a
    // closed stream afterwards.
    ww::dateien.prueffile = nullptr;
    std::fclose(pruef);
}

TEST(Dialog, CorrectionByProposalLetter) {
    struct Fall { std::string antworten; std::string fertig; std::string log; };
    // The letter picks the proposal at its place in the list, a for "xyzz" and b for "xyzzx", in
    // either case. A letter beyond the last proposal leads to the question again, and the next
    // answer counts.
    const Fall faelle[] = {
        {"c\nb\n", "xyzzx", "k xyzzx"},
        {"c\nB\n", "xyzzx", "k xyzzx"},
        {"c\nc\nb\n", "xyzzx", "k xyzzx"},  // only a and b were shown
        {"c\na\n", "xyzz", "k xyzz"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.antworten);
        Dialog d;
        // Has to come after the constructor, which switches the proposals off.
        ww::optionen.vorschlaege = ww::an;
        ww::liste_aufbauen(ww::listen.standard, "xyzz\nxyzzx\nzz\n");
        const std::string bildschirm = d.fragen(f.antworten);
        EXPECT_NE(bildschirm.find("Proposals for correction:\na) xyzz, b) xyzzx\n" + hauptfrage), std::string::npos)
            << bildschirm;
        EXPECT_NE(bildschirm.find("\nAccepting proposition "), std::string::npos);
        EXPECT_EQ(ww::zeilen.fertig, f.fertig);
        EXPECT_EQ(d.protokoll.text(), "\nline 3: 'xyzzy' is unknown! " + f.log);
    }
}

TEST(Dialog, WithoutProposalsOnlyEnterIsAcceptedForTheCorrection) {
    Dialog d;
    // With proposals off the old count must not matter; if it did, the answer a would accept a
    // proposal that belongs to another word.
    ww::korrektur.anzahlvorschlaege = 3;  // left over from an earlier word
    const std::string bildschirm = d.fragen("c\na\n\nfixed\n");
    EXPECT_EQ(ww::zeilen.fertig, "fixed");
    const std::string frage = "\nPress a letter key to accept a proposed word,\nor press <return> to enter the correction by hand:\n?";
    // The question appears twice in a row, once for the refused a and once for the empty line that
    // leads to typing the correction.
    EXPECT_NE(bildschirm.find(frage + frage + "\n Correction: \n"), std::string::npos) << bildschirm;
}

TEST(Aufnehmen, WholeWordOrUnknownPartAndCapital) {
    struct Fall { std::string wort; std::string rest; std::string antworten; std::string gespeichert; std::string log; };
    // After the leading a, a word with an unknown part is first asked about: u stores the part, w
    // or an empty line the whole word. If the chosen text starts with a capital, a second question
    // follows: c, g, an empty line or the end of input keep it, s or k make it small. "Hausbaum"
    // with u stores "haus" without that second question.
    const Fall faelle[] = {
        {"xyzzy", "", "a\n", "xyzzy", "a s "},
        {"Xyzzy", "", "a\n\n", "Xyzzy", "a g s "},
        {"Xyzzy", "", "a\nc\n", "Xyzzy", "a g s "},
        {"Xyzzy", "", "a\ng\n", "Xyzzy", "a g s "},
        {"Xyzzy", "", "a\ns\n", "xyzzy", "a k s "},
        {"Xyzzy", "", "a\nk\n", "xyzzy", "a k s "},
        {"Xyzzy", "", "a\n", "Xyzzy", "a g s "},  // input ended: the default
        {"\x8Erger", "", "a\ns\n", "\x84rger", "a k s "},
        {"Hausbaum", "haus", "a\nu\n", "haus", "a s "},
        {"Hausbaum", "haus", "a\nw\n\n", "Hausbaum", "a g s "},
        {"Hausbaum", "haus", "a\n\n\n", "Hausbaum", "a g s "},
        {"Hausbaum", "Haus", "a\nu\ns\n", "haus", "a k s "},
        {"Hausbaum", "haus", "a\nx\nu\n", "haus", "a s "},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.wort + " " + f.antworten);
        Dialog d(f.wort, f.rest);
        // Words with a rest are asked about as compositions, kind 2, because the other kinds clear
        // the rest and the choice of the part would never come up.
        d.fragen(f.antworten, f.rest.empty() ? 0 : 2);
        ASSERT_EQ(ww::lauftabellen.anzahl_aufgenommen, 1);
        EXPECT_EQ(ww::lauftabellen.aufgenommen[0], f.gespeichert);
        EXPECT_EQ(ww::zeilen.fertig, f.wort);  // the text keeps the word as written
        const std::string log = d.protokoll.text();
        // Everything up to the exclamation mark and its blank is the same heading with the word in
        // it; the comparison starts behind it.
        EXPECT_EQ(log.substr(log.find("! ") + 2), f.log);
    }
}

TEST(Aufnehmen, TheListQuestionInItsThreeForms) {
    struct Fall { int benutzer; int text; char vorgabe; std::string antworten; char liste; int fragen; };
    // The first two flags say whether the user list and the text list can be chosen. The user list
    // answers to u and b and is logged as b. An answer or default for a list that is not offered
    // repeats the question; if the input ends then, the standard list is taken.
    const Fall faelle[] = {
        {ww::an, ww::an, 's', "\n", 's', 1},
        {ww::an, ww::an, 's', "u\n", 'b', 1},
        {ww::an, ww::an, 's', "B\n", 'b', 1},
        {ww::an, ww::an, 's', "t\n", 't', 1},
        {ww::an, ww::an, 'u', "\n", 'b', 1},
        {ww::an, ww::an, 't', "\n", 't', 1},
        {ww::an, ww::an, 't', "", 't', 1},
        {ww::an, ww::an, 's', "x\nt\n", 't', 2},
        {ww::an, ww::aus, 's', "u\n", 'b', 1},
        {ww::an, ww::aus, 's', "t\ns\n", 's', 2},
        {ww::an, ww::aus, 't', "\nb\n", 'b', 2},  // the default is not offered: asked again
        {ww::an, ww::aus, 't', "", 's', 1},
        {ww::aus, ww::an, 's', "t\n", 't', 1},
        {ww::aus, ww::an, 's', "u\n\n", 's', 2},
        {ww::aus, ww::an, 'u', "\nt\n", 't', 2},
        {ww::aus, ww::aus, 't', "", 's', 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(f.benutzer) + std::to_string(f.text) + f.vorgabe + " " + f.antworten);
        Dialog d;
        ww::listen.writebenutzer = f.benutzer;
        ww::listen.writetext = f.text;
        ww::optionen.defaultliste = f.vorgabe;
        // The word starts with a small letter and has no known parts, so the question about the
        // list comes directly after the a.
        const std::string bildschirm = d.fragen("a\n" + f.antworten);
        const std::string log = d.protokoll.text();
        EXPECT_EQ(log.substr(log.find("! ") + 2), std::string("a ") + f.liste + " ");
        // The question shows the configured default even when it is not among the lists offered.
        // With neither list available the last form is chosen here, but the expected count is 0.
        const char* frage = f.benutzer && f.text ? "\nUse (s)tandard, (u)ser or (t)extlist?\n %c\r?"
                            : f.benutzer         ? "\nUse (s)tandard or (u)serlist?\n %c\r?"
                                                 : "\nUse (s)tandard or textlist?\n %c\r?";
        char gezeigt[80];
        std::snprintf(gezeigt, sizeof gezeigt, frage, f.vorgabe);
        int gestellt = 0;
        // Counts the questions by searching on from one character behind each hit.
        for (std::size_t p = bildschirm.find(gezeigt); p != std::string::npos; p = bildschirm.find(gezeigt, p + 1))
            ++gestellt;
        EXPECT_EQ(gestellt, f.fragen);
        // The three checks together ensure that the word went into exactly one table.
        EXPECT_EQ(ww::lauftabellen.anzahl_aufgenommen, f.liste == 's' ? 1 : 0);
        EXPECT_EQ(ww::lauftabellen.anzahl_aufgenommenspecial, f.liste == 'b' ? 1 : 0);
        EXPECT_EQ(ww::lauftabellen.anzahl_aufgenommenspecial2, f.liste == 't' ? 1 : 0);
    }
}

}  // namespace
