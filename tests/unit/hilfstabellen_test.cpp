/*
 * Checks the readers of the four auxiliary files (prefixes, keywords, endings, commands) and, at
 * the end, the name set `Namensmenge`. Each reader test writes a small file into its own temporary
 * directory, puts the path into the global `ww::dateien`, calls the reader and then looks at the
 * global `ww::hilfstabellen`, so the path must be set before the call. Warnings are read from
 * captured stderr. Errors that end the program run in death tests, whose child process leaves the
 * tables of the test process untouched. The set test needs neither files nor fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "driver/lauf.hpp"
#include "lists/listen.hpp"

namespace fs = std::filesystem;

namespace {

// A temporary directory for the auxiliary files of one test.
class Hilfstabellen : public ::testing::Test {
protected:
    void SetUp() override {
        // Paths and tables are global and outlive a test, so each test starts from a reset instead
        // of from what the one before it read.
        ww::alles_zuruecksetzen();
        // mkdtemp overwrites the six X in place, so the template must be a writable string, and
        // its changed content is the path to keep.
        std::string muster = (fs::temp_directory_path() / "wortwart-hilf-XXXXXX").string();
        ASSERT_NE(mkdtemp(muster.data()), nullptr);
        pfad = muster;
    }
    void TearDown() override { fs::remove_all(pfad); }

    std::string datei(const std::string& name, const std::string& inhalt) const {
        const std::string voll = pfad + "/" + name;
        // The stream is a temporary that closes at the end of this statement, so the content is
        // written out before a reader opens the path. Binary mode keeps "\r\n" as given.
        std::ofstream(voll, std::ios::binary) << inhalt;
        return voll;
    }

    // Rebuilds the prefixes from one block of NUL-terminated strings and the offset at which each
    // begins. Only the first `anzahl_vorsilben` offsets count; the vector can be longer, such as
    // 150 offsets for 122 prefixes.
    static std::vector<std::string> vorsilben() {
        std::vector<std::string> v;
        const auto& t = ww::hilfstabellen;
        for (int i = 0; i < t.anzahl_vorsilben; ++i)
            v.emplace_back(t.vorsilbemem.data() + t.datpointvor[static_cast<std::size_t>(i)]);
        return v;
    }
    // Collects one list up to the slot that starts with '*'. An empty slot before it is a real
    // ending and is kept, so emptiness cannot serve as the end. Without a '*' the test fails but
    // still gets what was collected.
    static std::vector<std::string> endungen(int liste) {
        std::vector<std::string> v;
        for (const auto& slot : ww::hilfstabellen.endungsliste[liste]) {
            if (slot[0] == '*') return v;
            v.emplace_back(slot);
        }
        ADD_FAILURE() << "list " << liste << " has no closing '*'";
        return v;
    }

    std::string pfad;
};

TEST_F(Hilfstabellen, PrefixLinesEndInLfOrCrLfAndTheLastMayLackOne) {
    struct Fall { const char* inhalt; std::vector<std::string> erwartet; };
    const Fall faelle[] = {
        {"ab\nbe\nver\n", {"ab", "be", "ver"}},
        {"ab\r\nbe\r\nver\r\n", {"ab", "be", "ver"}},
        {"ab\nbe\nver", {"ab", "be", "ver"}},
        {"", {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.inhalt);
        ww::dateien.vorname = datei("p.vor", f.inhalt);
        // Nothing is reset between the cases, so the reader has to start over by itself; if it
        // appended, the second case would show six prefixes instead of three.
        ww::lies_vorsilben();
        EXPECT_EQ(vorsilben(), f.erwartet);
        // The block is two bytes longer than the file whatever the line ends: 13 bytes with CR LF
        // give 15, and an empty file gives 2.
        EXPECT_EQ(ww::hilfstabellen.vorsilbemem.size(), std::string(f.inhalt).size() + 2);
    }
}

TEST_F(Hilfstabellen, PrefixOffsetsGrowByFiftyAndLongLinesAreLeftOut) {
    std::string inhalt;
    for (int i = 0; i < 120; ++i) inhalt += "p" + std::to_string(100 + i) + "\n";
    // A line of 148 characters is the longest kept, its CR LF not counted; 149 is left out with a
    // warning. The next line closes the gap: "zu" gets index 121, right after the long one.
    const std::string lang148(148, 'x'), lang149(149, 'y');
    inhalt += lang148 + "\r\n" + lang149 + "\nzu\n";
    ww::dateien.vorname = datei("p.vor", inhalt);
    testing::internal::CaptureStderr();
    ww::lies_vorsilben();
    const std::string fehler = testing::internal::GetCapturedStderr();
    const auto v = vorsilben();
    ASSERT_EQ(v.size(), 122u);
    EXPECT_EQ(v[0], "p100");
    EXPECT_EQ(v[120], lang148);
    EXPECT_EQ(v[121], "zu");
    // 122 prefixes outgrow 50 and 100 offsets, so the third step leaves room for 150.
    EXPECT_EQ(ww::hilfstabellen.datpointvor.size(), 150u);
    EXPECT_NE(fehler.find("p.vor"), std::string::npos);
    EXPECT_NE(fehler.find(lang149), std::string::npos);
}

TEST_F(Hilfstabellen, KeywordAreaKeepsEveryByteAndEndsInA) {
    struct Fall { std::string inhalt, bereich; };
    // The lengths are spelled out because a NUL inside a literal would otherwise end the string.
    // CR and LF each become a NUL of their own: the 12 bytes of the first case plus "A" and its
    // NUL make 14.
    const Fall faelle[] = {
        {"label\r\nref\r\n", std::string("label\0\0ref\0\0A\0", 14)},
        {"label\nref\n", std::string("label\0ref\0A\0", 12)},
        {"label\nref", std::string("label\0refA\0", 11)},  // the last keyword runs into "A"
        {"", std::string("A\0", 2)},
        {std::string("x\xFF\0y\n", 5), std::string("x\xFF\0y\0A\0", 7)},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.inhalt);
        ww::dateien.keyname = datei("k.key", f.inhalt);
        ww::lies_schluesselwoerter();
        const auto& t = ww::hilfstabellen;
        EXPECT_EQ(std::string(t.keybereich.begin(), t.keybereich.end()), f.bereich);
        EXPECT_EQ(t.maxkey, f.inhalt.size());
        // `maxkey` is both the file length and the index of the closing 'A'; for an empty file
        // that is index 0.
        EXPECT_EQ(t.keybereich[t.maxkey], 'A');
    }
}

TEST_F(Hilfstabellen, EndingTokensFillTheLists) {
    // A token starting with '-' stands for the empty ending, one starting with '*' closes the
    // list, and what follows in either token is ignored. Line ends separate tokens but not lists,
    // so "er" still belongs to list 0.
    ww::dateien.endname = datei("e.end", "- e en\r\n er *\n\n\t-x s *ende\nes -\n*");
    ww::lies_endungen();
    EXPECT_EQ(endungen(0), (std::vector<std::string>{"", "e", "en", "er"}));
    EXPECT_EQ(endungen(1), (std::vector<std::string>{"", "s"}));
    EXPECT_EQ(endungen(2), (std::vector<std::string>{"es", ""}));
    // Slots never filled stay zero.
    EXPECT_EQ(ww::hilfstabellen.endungsliste[3][0][0], '\0');
    EXPECT_EQ(ww::hilfstabellen.endungsliste[0][5][0], '\0');
}

TEST_F(Hilfstabellen, EndingsThatDoNotFitAreLeftOutWithAWarning) {
    std::string liste;
    // Gives "e10" to "e35", 26 endings. The first 24, up to "e33", are kept in slots 0 to 23, and
    // slot 24 is left for the '*'.
    for (int i = 0; i < 26; ++i) liste += "e" + std::to_string(10 + i) + " ";
    ww::dateien.endname = datei("e.end", "abcde abcdef x *\n" + liste + "*\n");
    testing::internal::CaptureStderr();
    ww::lies_endungen();
    const std::string fehler = testing::internal::GetCapturedStderr();
    EXPECT_EQ(endungen(0), (std::vector<std::string>{"abcde", "x"}));
    const auto zweite = endungen(1);
    ASSERT_EQ(zweite.size(), 24u);
    EXPECT_EQ(zweite.back(), "e33");
    EXPECT_STREQ(ww::hilfstabellen.endungsliste[1][24], "*");
    EXPECT_NE(fehler.find("abcdef"), std::string::npos);
    EXPECT_NE(fehler.find("e34"), std::string::npos);
    EXPECT_NE(fehler.find("e35"), std::string::npos);
    EXPECT_EQ(fehler.find("e33"), std::string::npos);
    EXPECT_NE(fehler.find("e.end"), std::string::npos);
}

TEST_F(Hilfstabellen, TwentyEndingListsFitATwentyFirstEndsTheRun) {
    std::string zwanzig;
    for (int i = 0; i < 20; ++i) zwanzig += "e *\n";
    ww::dateien.endname = datei("e.end", zwanzig);
    ww::lies_endungen();
    EXPECT_EQ(endungen(19), (std::vector<std::string>{"e"}));
    // One token after twenty closed lists is enough to end the run; the twenty-first needs no '*'
    // of its own.
    ww::dateien.endname = datei("e.end", zwanzig + "s");
    EXPECT_EXIT(ww::lies_endungen(), testing::ExitedWithCode(2), "Too many ending lists defined!");
}

TEST_F(Hilfstabellen, CommandLinesGiveOpeningAndClosingTexts) {
    // A '%' counts as a comment only in the first column. Words are split at blanks, not at tabs,
    // and those after the second are ignored; a lone opening text is closed by the line end. The
    // 35 characters of "\long..." are too many, while 29 fit.
    const std::string inhalt =
        "% a comment\n"
        "\\begin{verbatim} \\end{verbatim} further words\r\n"
        "\\verb\n"
        "   % not a comment\n"
        "\n"
        "    \n"
        "\\a\tb  \\c\n"
        "%\\skipped\n"
        "\\long" + std::string(30, 'x') + " \\e\n"
        "\\ok " + std::string(29, 'z');
    ww::dateien.datname = datei("c.dat", inhalt);
    testing::internal::CaptureStderr();
    ww::lies_befehle();
    const std::string fehler = testing::internal::GetCapturedStderr();
    struct Eintrag { std::string auf, zu; };
    const std::vector<Eintrag> erwartet = {
        {"\\begin{verbatim}", "\\end{verbatim}"},
        {"\\verb", "\n"},
        {"%", "not"},
        {"\\a\tb", "\\c"},
        {"\\ok", std::string(29, 'z')},
    };
    const auto& t = ww::hilfstabellen;
    ASSERT_EQ(t.anzahl_befehle, static_cast<int>(erwartet.size()));
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::string(t.befehl1[i].data()), erwartet[i].auf);
        EXPECT_EQ(std::string(t.befehl2[i].data()), erwartet[i].zu);
    }
    EXPECT_NE(fehler.find("\\long"), std::string::npos);
    EXPECT_NE(fehler.find("c.dat"), std::string::npos);
}

TEST_F(Hilfstabellen, AMissingFileIsErrorOne) {
    using Leser = void (*)();
    // Pairs a reader with the path it uses, so that the loop can point just that path at a file
    // that does not exist.
    struct Fall { std::string* name; Leser leser; };
    const Fall faelle[] = {
        {&ww::dateien.vorname, ww::lies_vorsilben},
        {&ww::dateien.keyname, ww::lies_schluesselwoerter},
        {&ww::dateien.endname, ww::lies_endungen},
        {&ww::dateien.datname, ww::lies_befehle},
    };
    for (const auto& f : faelle) {
        *f.name = pfad + "/fehlt";
        EXPECT_EXIT(f.leser(), testing::ExitedWithCode(2), "Couldn't open file '.*/fehlt'!");
    }
}

}  // namespace

namespace {

// The set of names the scanner asks at every control word: names of every
// length up to past two words of the hash, each beside names that differ
// from it in one byte, taken up in one order and asked in another while
// the table of places grows many times.
TEST(Namensmenge, FindsTheNamesItTookUpAndNoOther) {
    std::vector<std::string> drin;
    std::vector<std::string> draussen;
    for (std::size_t laenge = 1; laenge <= 20; ++laenge) {
        const std::string name(laenge, 'a');
        drin.push_back(name);
        // Position 0 puts a 'b' into a name that is taken up, 1 a NUL into one that is not, 2 a
        // 'b' into one that is not, 3 a NUL into one that is. The NULs show that a name counts
        // with its full length and does not stop at a zero byte.
        for (std::size_t wo = 0; wo < laenge; ++wo) {
            std::string anders = name;
            anders[wo] = wo % 2 == 0 ? 'b' : '\0';
            (wo % 3 == 0 ? drin : draussen).push_back(anders);
        }
        draussen.push_back(name + 'c');
    }
    draussen.push_back("");
    ww::Namensmenge menge;
    for (const std::string& n : drin) EXPECT_TRUE(menge.emplace(n)) << n;
    // `emplace` reports whether the name was new, so a second round has to return false throughout
    // and leave the size as it was.
    for (auto n = drin.rbegin(); n != drin.rend(); ++n) EXPECT_FALSE(menge.emplace(*n)) << *n;
    EXPECT_EQ(menge.size(), drin.size());
    for (const std::string& n : drin) EXPECT_TRUE(menge.contains(n)) << n;
    for (const std::string& n : draussen) EXPECT_FALSE(menge.contains(n)) << testing::PrintToString(n);

    // The same names in another order are the same set; one more or one
    // other is not.
    ww::Namensmenge rueckwaerts;
    for (auto n = drin.rbegin(); n != drin.rend(); ++n) rueckwaerts.emplace(*n);
    EXPECT_EQ(menge, rueckwaerts);
    rueckwaerts.emplace(draussen.front());
    EXPECT_FALSE(menge == rueckwaerts);
    ww::Namensmenge andere = menge;
    andere.emplace("");
    EXPECT_FALSE(menge == andere);

    // Merging takes up the other set's names; clearing leaves none.
    ww::Namensmenge vereint{"emph", draussen.front()};
    vereint.merge(menge);
    EXPECT_EQ(vereint.size(), drin.size() + 2);
    EXPECT_TRUE(vereint.contains("emph") && vereint.contains(draussen.front()) && vereint.contains(drin.back()));
    vereint.clear();
    EXPECT_TRUE(vereint.empty());
    EXPECT_FALSE(vereint.contains("emph"));
    EXPECT_TRUE(vereint.emplace("emph"));
}

}  // namespace
