// Recognition seen from outside: check mode and batch mode report exactly
// the unknown words of a source, in order, and leave the source unchanged.
#include <gtest/gtest.h>

#include <string>

#include "helfer.hpp"

namespace {

using namespace std::string_literals;

// German lists: a class entry with endings and umlauts; a prefix file.
const std::string deutsche_liste =
    "Amt\nArbeit\nDas\nHaus\nM\x81ller\nStra\xE1" "e\nT\x81r\nbaum\xFE\ngeht\nist\nund\nzur\n";

struct Platz : e2e::Arbeitsplatz {
    explicit Platz(bool englisch) {
        auto listen = e2e::minimal_listen(englisch, englisch ? "door\nhouse\nis\nthe\n" : deutsche_liste);
        const std::string stamm = englisch ? "wortweng" : "wortwart";
        listen[stamm + ".end"] = "e es *\n";
        listen[stamm + ".vor"] = "ver\n";
        schreibe_listen(listen);
    }
};

TEST(Erkennung, CheckModeWritesEveryUnknownWordInOrderAndKeepsTheSource) {
    Platz p(false);
    // CR LF line ends, a zero byte, TeX accents, quote notations, a
    // comment and mathematics whose words are not checked.
    const std::string quelle =
        "Das Haus ist M\\\"uller's Stra\\ss e. Xyz und xyz\r\n"
        "Die Haust\\\"ur zur Arbeitsamt-Verhaus geht\0ab.\r\n"s
        "Gr\"o\"se, baume, baumes, Baum, na\\\"ive na\\\"\\i ve % Kommentar Qqq\r\n"
        "$a + bb$ und \"`Haus\"' Xyz\r\n";
    p.schreibe("text.tex", quelle);
    const auto r = p.starte(e2e::deutsch, {"text", "/c", "neu.txt"});
    EXPECT_EQ(r.code, 0) << r.fehler;
    EXPECT_EQ(p.lies("neu.txt"), "Xyz\nxyz\nDie\nab\nGr\x94\xE1" "e\nBaum\nnaive\nna\nve\nXyz\n");
    EXPECT_EQ(p.lies("text.tex"), quelle);
    EXPECT_EQ(r.aus.find("Xyz"), std::string::npos);
    EXPECT_EQ(p.lies("wortwart.log").find("Xyz"), std::string::npos);
}

// A slip that splits into known parts is reported like any unknown word;
// true compounds pass, in both builds (the English one analyses compounds
// by default, /e turns that off).
TEST(Erkennung, CheckModeReportsSlipsThatSplitIntoKnownParts) {
    struct Fall {
        bool englisch;
        const char* liste;
        const char* text;
        const char* gemeldet;
        const char* gemeldet_ohne_zerlegung;
    };
    const Fall faelle[] = {
        {false, "Eichen\nHaus\nHeer\nSonder\nSonderzeichen\nT\x81r\nda\ndaher\nund\n",
         "Sondereichen und daheer, Sonderzeichen und Haust\\\"ur.\n", "Sondereichen\ndaheer\n", nullptr},
        {true, "and\nback\nhard\nhardware\nwar\n", "hardwar and hardback and hardware\n", "hardwar\n",
         "hardwar\nhardback\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        e2e::Arbeitsplatz p;
        p.schreibe_listen(e2e::minimal_listen(f.englisch, f.liste));
        p.schreibe("text.tex", f.text);
        const auto sprache = f.englisch ? e2e::englisch : e2e::deutsch;
        auto r = p.starte(sprache, {"text", "/c", "neu.txt"});
        EXPECT_EQ(r.code, 0) << r.fehler;
        EXPECT_EQ(p.lies("neu.txt"), f.gemeldet);
        if (f.gemeldet_ohne_zerlegung) {
            r = p.starte(sprache, {"text", "/c", "neu.txt", "/e"});
            EXPECT_EQ(r.code, 0) << r.fehler;
            EXPECT_EQ(p.lies("neu.txt"), f.gemeldet_ohne_zerlegung);
        }
    }
}

// The supplement list holds plain words: a byte after an entry there is no
// ending class, whatever the standard list's entries mean by it.
TEST(Erkennung, SupplementListEntriesArePlainWords) {
    e2e::Arbeitsplatz p;
    auto listen = e2e::minimal_listen(true, "the\nwalk\xFE\n");
    listen["wortweng.end"] = "- s ed ing *\n";
    listen["wortweng.erg"] = "jump\xFE\n";
    p.schreibe_listen(listen);
    p.schreibe("text.tex", "the walk walks walked jump jumps jumped\n");
    const auto r = p.starte(e2e::englisch, {"text", "/c", "neu.txt"});
    EXPECT_EQ(r.code, 0) << r.fehler;
    EXPECT_EQ(p.lies("neu.txt"), "jump\njumps\njumped\n");
}

// A document that writes more British spellings than American ones gets the
// British spellings as well; the American ones stay known. Without the
// lists of the spellings (a list directory that has none) nothing changes.
// The main file is looked at before the options are read: its spelling
// counts whenever the options end with the English lists, in either build.
// The spelling is that of the files looked at so far: a chapter of American
// spelling read in the middle turns the document American from there on,
// so a word known many times in the British lines before it is reported
// after it.
TEST(Erkennung, BritishSpellingOfADocument) {
    struct Fall {
        const char* name; std::string quelle; const char* gemeldet; bool listen = true;
        std::string programm = e2e::englisch;
        std::vector<std::string> argumente = {"text", "/e", "/c", "neu.txt"};
        std::string kapitel = "";  // kap.tex, when the source reads it
    };
    const Fall faelle[] = {
        {"British", "the colour of the centre, the color\n", ""},
        {"as many of each", "the colour of the color\n", "colour\n"},
        {"American", "the colour, the color, the center\n", "colour\n"},
        {"a capital counts lowered", "Colour and the colour, the color\n", ""},
        {"capitals throughout do not count", "COLOUR and COLOUR, the color\n", "COLOUR\nCOLOUR\n"},
        {"command and environment names are no spelling",
         "\\color{red}\\color{red}\\begin{center}\\end{center} the colour\n", ""},
        {"whole words only: no compound, no ending", "the colour, colourcenter, colours\n", "colourcenter\ncolours\n"},
        {"no lists of the spellings", "the colour of the centre\n", "colour\ncentre\n", false},
        {"German build with /e", "the colour of the centre, the color\n", "", true, e2e::deutsch},
        {"English build, /g taken back by /e", "the colour of the centre, the color\n", "", true, e2e::englisch,
         {"text", "/g", "/e", "/c", "neu.txt"}},
        {"after a check file and a count of lines", "the colour of the centre, the color\n", "", true, e2e::deutsch,
         {"text", "/c", "neu.txt", "0", "/e"}},
        {"a chapter of American spelling in the middle",
         "the colour and the colour of the centre\n\\input{kap}\nthe colour\n", "colour\n", true, e2e::englisch,
         {"text", "/c", "neu.txt"}, "the color, the color of the center, the color, the color\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        e2e::Arbeitsplatz p;
        auto listen = e2e::minimal_listen(true, "and\ncenter\ncolor\nof\nred\nthe\n");
        if (f.listen) {
            listen["wortweng.bri"] = "centre\ncolour\n";
            listen["wortweng.ame"] = "center\ncolor\n";
        }
        p.schreibe_listen(listen);
        p.schreibe("text.tex", f.quelle);
        if (!f.kapitel.empty()) p.schreibe("kap.tex", f.kapitel);
        const auto r = p.starte(f.programm, f.argumente);
        EXPECT_EQ(r.code, 0) << r.fehler;
        EXPECT_EQ(p.lies("neu.txt"), f.gemeldet);
    }
}

TEST(Erkennung, BatchModeReportsEachUnknownWordWithItsLine) {
    struct Fall { bool englisch; const char* quelle; const char* bericht; };
    const Fall faelle[] = {
        {true, "the house\nis the dor\n\nXy and the door\n",
         "text.tex: Line 2: 'dor' is unknown\ntext.tex: Line 4: 'Xy' is unknown\ntext.tex: Line 4: 'and' is unknown\n"},
        {false, "Das Haus\nist Hau\n",
         "text.tex: Zeile 2: 'Hau' ist unbekannt\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.quelle);
        Platz p(f.englisch);
        p.schreibe("text.tex", f.quelle);
        const auto r = p.starte(f.englisch ? e2e::englisch : e2e::deutsch, {"text.tex", "/q"});
        EXPECT_EQ(r.code, 0) << r.fehler;
        EXPECT_NE(r.aus.find(f.bericht), std::string::npos) << r.aus;
        EXPECT_EQ(p.lies("text.tex"), f.quelle);
    }
}

TEST(Erkennung, CheckModeWinsOverBatchMode) {
    Platz p(true);
    p.schreibe("text.tex", "the dor\n");
    const auto r = p.starte(e2e::englisch, {"text", "/q", "/c", "neu.txt"});
    EXPECT_EQ(r.code, 0) << r.fehler;
    EXPECT_EQ(p.lies("neu.txt"), "dor\n");
    EXPECT_EQ(r.aus.find("is unknown"), std::string::npos) << r.aus;
}

TEST(Erkennung, SourceWithOnlyKnownWordsComesBackUnchanged) {
    Platz p(false);
    const std::string quelle = "Das Haus\tist\0M\\\"uller{} Stra{\\ss}e.\r\n\"Haus\" Amt\\/ und\nzur"s;
    p.schreibe("text.tex", quelle);
    const auto r = p.starte(e2e::deutsch, {"text"});
    EXPECT_EQ(r.code, 0) << r.fehler;
    EXPECT_EQ(p.lies("text.tex"), quelle);
    EXPECT_EQ(p.lies("text.old"), quelle);
}

TEST(Erkennung, DialogueReplacesExactlyTheWordsSpan) {
    // Deleting takes the word's source text with its accents and leading
    // quote, but not the trailing \/} or the quotes around it; a correction
    // is checked in its turn before the rest of the line.
    Platz p(false);
    p.schreibe("text.tex", "Das Xyz und Zzz.\nM\\\"ullerx, \"Hallo und Qwort\\/} \"`Yy\"' Ende\n");
    const auto r = p.starte(e2e::deutsch, {"text"}, "k\n\nHaus Qqq\nl\ni\nl\nl\nl\nl\nl\n");
    EXPECT_EQ(r.code, 0) << r.fehler;
    EXPECT_EQ(p.lies("text.tex"), "Das Haus  und Zzz.\n,  und \\/} \"`\"' \n");
    const std::string log = p.lies("wortwart.log");
    EXPECT_NE(log.find("'Xyz' ist unbekannt! k \nZeile 1: 'Qqq' ist unbekannt! l Haus Qqq\nZeile 1: 'Zzz'"),
              std::string::npos)
        << log;
}

TEST(Erkennung, EnglishListsWithoutGermanNotationsSplitNoCompounds) {
    struct Fall { std::vector<std::string> optionen; const char* gemeldet; };
    const Fall faelle[] = {
        {{}, ""},               // English build: German notations stay on, compounds are split
        {{"/p"}, "housedoor\n"},
        {{"/e"}, "housedoor\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.optionen.empty() ? "" : f.optionen[0]);
        Platz p(true);
        p.schreibe("text.tex", "the housedoor\n");
        std::vector<std::string> argumente{"text", "/c", "neu.txt"};
        argumente.insert(argumente.end(), f.optionen.begin(), f.optionen.end());
        const auto r = p.starte(e2e::englisch, argumente);
        EXPECT_EQ(r.code, 0) << r.fehler;
        EXPECT_EQ(p.lies("neu.txt"), f.gemeldet);
    }
}

}  // namespace
