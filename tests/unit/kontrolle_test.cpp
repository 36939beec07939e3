#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "driver/lauf.hpp"
#include "lists/listen.hpp"
#include "recognition/erkennung.hpp"
#include "scanner/scanner.hpp"

namespace {

using namespace std::string_literals;

TEST(WortSchneiden, WordsAndSpans) {
    struct Fall { bool gtex; std::string text; const char* wort; std::string spanne; bool unbekannt; };
    const Fall faelle[] = {
        {true, "Stra\\ss e und", "Stra\xE1" "e", "Stra\\ss e", false},
        {true, "Stra{\\ss}e.", "Stra\xE1" "e", "Stra{\\ss}e", false},
        {true, "Stra\\3e", "Stra\xE1" "e", "Stra\\3e", false},
        {true, "M\\\"uller, ", "M\x81ller", "M\\\"uller", false},
        {true, "\\'el\\`eve", "\x82l\x8A" "ve", "\\'el\\`eve", false},
        {true, "Gr\"o\"se ", "Gr\x94\xE1" "e", "Gr\"o\"se", false},
        {false, "Gr\"o\"se ", "Gr", "Gr", false},
        {true, "Auto\"-bahn", "Autobahn", "Auto\"-bahn", false},
        {true, "\"Hallo ", "Hallo", "\"Hallo", false},
        {true, "Hallo\" ", "Hallo", "Hallo", false},
        {true, "Hallo\"", "Hallo", "Hallo\"", false},          // at the end of the text: not trimmed
        {true, "\"`Wort", "", "\"", false},                   // opening quote: no letter
        {true, "Wort\\-teil", "Wortteil", "Wort\\-teil", false},
        {true, "Wort\\/} und", "Wort", "Wort", false},
        {false, "Wort\\/} und", "Wort", "Wort", false},
        {true, "{Wort} x", "Wort", "Wort", false},
        {true, "Wort}", "Wort", "Wort}", false},
        {true, "\\- x", "", "\\", false},
        {true, "na\\\"ive ", "naive", "na\\\"ive", true},
        {true, "Caf\\'{e} ", "Caf{e", "Caf\\'{e", true},
        {true, "na\\\"", "na", "na\\\"", true},                 // accent at the very end
        {true, "\\\"i\\\"a", "i\x84", "\\\"i\\\"a", true},      // one unknown accent is enough
        {true, "don't", "don", "don", false},
        {true, "ab\\", "ab", "ab\\", false},
        {true, "  123, ;", "", "", false},
        {true, "x\0yz"s, "x", "x", false},
        {true, "\x01\xA1\xE1t"s, "\xE1t", "\xE1t", false},      // \xA1 is no letter
        // Gaps of every length before a word, or before the end.
        {true, " a", "a", "a", false},
        {true, ", a", "a", "a", false},
        {true, ",;: a", "a", "a", false},
        {false, "\"a", "a", "a", false},                      // no quote notation: a gap of one
        {true, " \\ss ", "\xE1", "\\ss ", false},
        {true, " ", "", "", false},
        {true, ". ;", "", "", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text + (f.gtex ? " (gtex)" : ""));
        ww::alles_zuruecksetzen();
        const ww::Wortspanne s = ww::wort_schneiden(f.text, 0, f.gtex);
        EXPECT_STREQ(ww::scanner.wort, f.wort);
        EXPECT_EQ(s.wortlaenge, std::strlen(f.wort));
        EXPECT_EQ(f.text.substr(s.anfang, s.ende - s.anfang), f.spanne);
        EXPECT_EQ(s.unbekanntes_symbol, f.unbekannt);
    }
}

TEST(WortSchneiden, OverlongWordIsCutInTheBufferNotInTheSpan) {
    ww::alles_zuruecksetzen();
    const std::string text(400, 'a');
    const ww::Wortspanne s = ww::wort_schneiden(text, 0, true);
    EXPECT_EQ(s.ende, text.size());
    EXPECT_EQ(std::strlen(ww::scanner.wort), ww::wortbreite - 1);
    EXPECT_EQ(s.wortlaenge, ww::wortbreite - 1);
}

// Runs kontrolle in check mode, so every reported word lands in the check file.
class Kontrolle : public ::testing::Test {
protected:
    void SetUp() override {
        ww::alles_zuruecksetzen();
        pruefdatei_ = std::tmpfile();
        ASSERT_NE(pruefdatei_, nullptr);
        ww::optionen.pruef = ww::an;
        ww::dateien.prueffile = pruefdatei_;
        ww::liste_aufbauen(ww::listen.standard,
                           "Gr\x94\xE1" "e\nHaus\nM\x81ller\nStra\xE1" "e\nT\x81r\nWort\nhaus\nnaive\nund\n");
    }
    void TearDown() override { std::fclose(pruefdatei_); }

    // The words reported, one a line; the output must be the text unchanged.
    std::string pruefe(std::string text) {
        const std::string vorher = text;
        ww::zeilen.fertig = "<";
        std::rewind(pruefdatei_);
        const long anfang = std::ftell(pruefdatei_);
        ww::kontrolle(text);
        EXPECT_EQ(ww::zeilen.fertig, "<" + vorher);
        EXPECT_TRUE(text.empty());
        EXPECT_EQ(ww::scanner.wort[0], '\0');
        const long ende = std::ftell(pruefdatei_);
        std::string gemeldet(static_cast<std::size_t>(ende - anfang), '\0');
        std::fseek(pruefdatei_, anfang, SEEK_SET);
        const std::size_t gelesen = std::fread(gemeldet.data(), 1, gemeldet.size(), pruefdatei_);
        EXPECT_EQ(gelesen, gemeldet.size());
        std::rewind(pruefdatei_);
        return gemeldet;
    }
    std::FILE* pruefdatei_ = nullptr;
};

TEST_F(Kontrolle, ReportsExactlyTheUnknownWordsInOrder) {
    struct Fall { std::string text; const char* gemeldet; };
    const Fall faelle[] = {
        {"", ""},
        {"  123, ;", ""},
        {"Haus und Wort.", ""},
        {"Stra\\ss e, Stra{\\ss}e und Stra\\3e", ""},
        {"M\\\"uller und Gr\"o\"se", ""},
        {"Xaus und Haus und Yort.", "Xaus\nYort\n"},
        {"Xaus Haus Xaus xaus", "Xaus\nXaus\nxaus\n"},       // every time, as written
        {"Und", ""},                                    // capital at a sentence start
        {"Gr\\\"o\\ss e", ""},
        {"na\\\"ive", "naive\n"},                        // unknown accent: reported, not looked up
        {"Caf\\'{e}", "Caf{e\n"},
        {"na\\\"", "na\n"},
        {"don't", "don\n"},                             // "t" is one letter: known
        {"Haus\0Xyz\0und"s, "Xyz\n"},                   // zero bytes are data between words
        {"\"`Haus\"' und \\/ \"\"", ""},
        {"{Wort}", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(pruefe(f.text), f.gemeldet);
    }
}

TEST_F(Kontrolle, WithoutGermanNotationsTheQuoteSeparatesWords) {
    ww::optionen.gtex = ww::aus;
    EXPECT_EQ(pruefe("Gr\"o\"se"), "Gr\nse\n");
}

TEST_F(Kontrolle, UnknownWordKeepsItsFirstLetterAsWritten) {
    EXPECT_EQ(pruefe("Xyz"), "Xyz\n");
    EXPECT_STREQ(ww::erkennung.Gefunden[0], "");
}

TEST_F(Kontrolle, CompositionLeavesItsPartsForTheReport) {
    EXPECT_EQ(pruefe("Xyzt\x81r"), "Xyzt\x81r\n");
    EXPECT_STREQ(ww::erkennung.Gefunden[0], "T\x81r");
    EXPECT_STREQ(ww::erkennung.Rest, "xyz");
    // The next word starts from empty rows.
    EXPECT_EQ(pruefe("Xyz"), "Xyz\n");
    EXPECT_STREQ(ww::erkennung.Gefunden[0], "");
}

TEST_F(Kontrolle, CompoundsAreAnalysedUnlessEnglishWithoutGermanNotations) {
    struct Fall { int englisch; int gtex; const char* gemeldet; };
    for (const Fall f : {Fall{ww::aus, ww::an, ""}, Fall{ww::an, ww::an, ""}, Fall{ww::aus, ww::aus, ""},
                         Fall{ww::an, ww::aus, "Hausund\n"}}) {
        SCOPED_TRACE(testing::Message() << f.englisch << "/" << f.gtex);
        ww::optionen.englisch = f.englisch;
        ww::optionen.gtex = f.gtex;
        EXPECT_EQ(pruefe("Hausund"), f.gemeldet);
    }
}

// Keys and values of key=value lists and the unit of a number are passed
// over; list items without an equals sign and prose around them are checked.
// Every word here is unknown, so what is reported is what was looked up.
TEST_F(Kontrolle, OptionsAndUnitsAreNotLookedUp) {
    struct Fall { std::string text; const char* gemeldet; };
    const Fall faelle[] = {
        {"[width=150mm]", ""},
        {"{colorlinks=true, linkcolor=darkblue}", ""},
        {"[key = value, other= xy, ab =cd]", "key\nvalue\nxy\nab\n"},  // blanks beside the sign: prose
        {"colback=red!5!white,", ""},                      // one value made of several runs
        {"[draft, width=3cm, final]", "draft\nfinal\n"},  // items without a sign are checked
        {"opt=val prose after", "prose\nafter\n"},        // the value ends at a blank
        {"[a=b][plain]", "plain\n"},
        {"{title=x} {Mehr}", "Mehr\n"},
        {"12pt 0.5em -3cm 1fill 10mm", ""},
        {"12 pt", "pt\n"},                                 // not joined to the number
        {"3rd 64bit a4paper pt", "rd\nbit\npaper\npt\n"},   // only units follow a number
        {"12PT", "PT\n"},
        {"pt 12pt pt", "pt\npt\n"},                       // an unknown word met before is a unit still
        {"Ost\"=West", "Ost\nWest\n"},                     // German TeX hyphen, not an option
        {"xy\0=yz"s, "xy\n"},                             // a zero byte is no blank
        {"a=b;plain a=b(more) x=y)end", "plain\nmore\nend\n"},  // semicolon and parentheses end a value
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(pruefe(f.text), f.gemeldet);
    }
}

// The parts of labels, file names and identifiers are passed over; a joining
// byte beside a blank, punctuation or the end of the text joins nothing.
TEST_F(Kontrolle, PartsOfJoinedNamesAreNotLookedUp) {
    struct Fall { std::string text; const char* gemeldet; };
    const Fall faelle[] = {
        {"bas:blk:reg sec:intro", ""},
        {"file_name abc_1 dir/sub/file", ""},
        {"name.tex xyz.Abc", ""},
        {"opq:3 4.rst", ""},                                // a digit joins too
        {"oder/sonst Ein-/Ausgabe", "Ein\nAusgabe\n"},   // after a hyphen: prose
        {"Ende. Neu: etwa, so/ ab /da", "Ende\nNeu\netwa\nso\nab\nda\n"},
        {"Satzende.", "Satzende\n"},                       // at the end of the text
        {"Xort.} Yort:~x", "Xort\nYort\n"},                // a brace or tie is no letter
        {"Xort- Yort,zz", "Xort\nYort\nzz\n"},           // other punctuation joins nothing
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(pruefe(f.text), f.gemeldet);
    }
}

// A word in capitals throughout is known when its form with only the first
// letter a capital is; no compound is made of it, and mixed forms stay as
// they were.
TEST_F(Kontrolle, WordsInCapitalsAreLookedUpWithSmallLetters) {
    struct Fall { std::string text; const char* gemeldet; };
    const Fall faelle[] = {
        {"HAUS UND WORT", ""},
        {"M\x9aLLER GR\x99\xE1" "E", "GR\x99\xE1" "E\n"},  // \xE1 is a small letter
        {"XAUS HAUSX", "XAUS\nHAUSX\n"},
        {"Hausund HAUSUND", "HAUSUND\n"},                    // no compound in capitals
        {"HaUS hAUS", "HaUS\nhAUS\n"},                        // not in capitals throughout
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(pruefe(f.text), f.gemeldet);
    }
}

TEST_F(Kontrolle, ProposalSettingSurvivesAnUnknownAccent) {
    for (const int vorschlaege : {ww::an, ww::aus}) {
        ww::optionen.vorschlaege = vorschlaege;
        EXPECT_EQ(pruefe("na\\\"ive"), "naive\n");
        EXPECT_EQ(ww::optionen.vorschlaege, vorschlaege);
    }
}

// The memory of verdicts tells words apart by their length and every byte,
// whatever the buffer holds after a word: words that share their first
// bytes, or differ only in their last one, each keep their own verdict,
// and a word never kept has none.
TEST(Wortgedaechtnis, EveryWordKeepsItsOwnVerdict) {
    ww::alles_zuruecksetzen();
    ww::wortgedaechtnis_abgleichen(0);
    const std::string woerter[] = {"a", "ab", "abcdefg", "abcdefgh", "abcdefghi", "abcdefghijklmn", "abcdefghijklmm",
                                   "bbcdefghijklmn", "Haus", "haus"};
    auto puffer = [](const std::string& w, char rest) {
        std::string b(ww::wortbreite, rest);  // stale bytes after the word
        b.replace(0, w.size() + 1, w + '\0');
        return b;
    };
    for (std::size_t i = 0; i < std::size(woerter); ++i)
        ww::befund_merken(ww::wortplatz(puffer(woerter[i], 'x').data(), woerter[i].size()),
                          i % 2 ? ww::Wortbefund::zusammengesetzt : ww::Wortbefund::bekannt);
    for (std::size_t i = 0; i < std::size(woerter); ++i) {
        SCOPED_TRACE(woerter[i]);
        EXPECT_EQ(ww::gemerkter_befund(ww::wortplatz(puffer(woerter[i], 'y').data(), woerter[i].size())),
                  i % 2 ? ww::Wortbefund::zusammengesetzt : ww::Wortbefund::bekannt);
    }
    for (const std::string w : {"abc", "abcdefghij", "abcdefghijklm", "Abcdefgh", "hau"})
        EXPECT_EQ(ww::gemerkter_befund(ww::wortplatz(puffer(w, 'a').data(), w.size())), ww::Wortbefund::offen) << w;
    // Longer words are not kept.
    const std::string lang = "abcdefghijklmno";
    ww::befund_merken(ww::wortplatz(puffer(lang, 'x').data(), lang.size()), ww::Wortbefund::bekannt);
    EXPECT_EQ(ww::gemerkter_befund(ww::wortplatz(puffer(lang, 'x').data(), lang.size())), ww::Wortbefund::offen);
}

}  // namespace
