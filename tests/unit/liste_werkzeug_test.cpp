// The list builder: cutting UTF-8 word lists into entries the checker can
// look up, their order, and the default lists built from Debian's lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "lists/listen.hpp"
#include "lists/listenbau.hpp"
#include "scanner/alphabet.hpp"

namespace {

// The counts of dropped words are thrown away here; the test for them calls woerter_sammeln
// itself.
std::vector<std::string> gesammelt(std::string_view text, bool cp850 = false) {
    std::vector<std::string> woerter;
    ww::Baustatistik statistik;
    ww::woerter_sammeln(text, cp850, woerter, statistik);
    return woerter;
}

using Woerter = std::vector<std::string>;

// A single letter is dropped after cutting, which is why "E-Mail" leaves only "Mail" and the lone
// "À" leaves nothing. A letter that CP850 has but the alphabet lacks acts as a separator, so
// "naïve" gives two parts. A letter CP850 cannot express drops its whole run instead, and "Łódź"
// leaves no remnant such as "d".
TEST(Listenbau, CutsWordsAsTheCheckerCutsText) {
    struct Fall { const char* name; std::string eingabe; Woerter erwartet; };
    const Fall faelle[] = {
        {"apostrophe", "isn't\n", {"isn"}},
        {"hyphen", "E-Mail\n", {"Mail"}},
        {"digits", "mp3player 2nd\n", {"mp", "player", "nd"}},
        {"umlauts and sharp s", "Müller\nStraße\n", {"M\x81ller", "Stra\xE1" "e"}},
        {"accented capitals", "Élan À\n", {"\x90lan"}},
        {"cp850 letter outside the alphabet splits", "naïve façade\n", {"na", "ve", "fa", "ade"}},
        {"character outside cp850 spoils its run", "Łódź Krakau\n", {"Krakau"}},
        {"broken UTF-8 spoils its run", "Ha\xFFus Baum\n", {"Baum"}},
        {"dashes and typographic quotes separate", "foo\u2013bar \u201Equote\u201C\n", {"foo", "bar", "quote"}},
        {"byte order mark", "\xEF\xBB\xBFHaus\n", {"Haus"}},
        {"CR LF lines and a last line without end", "Haus\r\nBaum\r\n\r\nDach", {"Haus", "Baum", "Dach"}},
        {"nothing but separators", " 1, 2; -\n\n", {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(gesammelt(f.eingabe), f.erwartet);
    }
}

TEST(Listenbau, ReadsCodePage850InputUnchanged) {
    // With the flag set the bytes are taken as they are, without conversion.
    EXPECT_EQ(gesammelt("M\x81ller Stra\xE1" "e\n", true), (Woerter{"M\x81ller", "Stra\xE1" "e"}));
    // Read as UTF-8, the same bytes are broken sequences.
    EXPECT_EQ(gesammelt("M\x81ller\n", false), Woerter{});
}

TEST(Listenbau, CountsWhatItDrops) {
    // One word lies just above the limit and one exactly on it, so the test fixes the limit as
    // inclusive.
    const std::string lang(ww::maxlisteneintrag + 1, 'x');
    const std::string genau(ww::maxlisteneintrag, 'y');
    std::vector<std::string> woerter;
    ww::Baustatistik s;
    ww::woerter_sammeln("a b Haus " + lang + " " + genau + " Łx\n", false, woerter, s);
    EXPECT_EQ(woerter, (Woerter{"Haus", genau}));
    // woerter counts the words kept, here "Haus" and the one of full length. The other three
    // counters split the rest by reason: "a" and "b" are single letters, one word is too long, and
    // "Łx" has a letter outside the character set.
    EXPECT_EQ(s.woerter, 2u);
    EXPECT_EQ(s.einzeln, 2u);
    EXPECT_EQ(s.zu_lang, 1u);
    EXPECT_EQ(s.zeichensatz, 1u);
}

// A word goes when a longer word of the model begins or ends with it, letter case of A to Z aside.
// Being in the model itself protects it: "en" begins "environment" but stays because the model
// lists "en" too. Equal length is no fragment either, so "Haus" survives the model word "haus".
TEST(Listenbau, LeavesOutBeginningsAndEndsOfLongerWords) {
    struct Fall { const char* name; Woerter woerter; Woerter vorbild; Woerter erwartet; };
    const Fall faelle[] = {
        {"beginning and end", {"environ", "tween", "zebra"}, {"environment", "between"}, {"zebra"}},
        {"letter case of A to Z aside", {"Environ", "TWEEN"}, {"environment", "between"}, {}},
        {"a word of the model stays", {"en", "environment"}, {"en", "environment"}, {"en", "environment"}},
        {"inside or longer is no fragment", {"viron", "environments"}, {"environment"}, {"viron", "environments"}},
        {"the whole word is no fragment of itself", {"Haus"}, {"haus"}, {"Haus"}},
        {"empty model", {"a\x81", "xy"}, {}, {"a\x81", "xy"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Woerter w = f.woerter;
        ww::bruchstuecke_entfernen(w, f.vorbild);
        EXPECT_EQ(w, f.erwartet);
    }
}

// The comparison is byte for byte, unlike the one for fragments: "Font" stays although the list
// holds "font".
TEST(Listenbau, LeavesOutTheWordsAListHoldsAsTheyStand) {
    struct Fall { const char* name; Woerter woerter; Woerter liste; Woerter erwartet; };
    const Fall faelle[] = {
        {"what the larger list adds stays", {"serif", "font", "footer"}, {"font", "page"}, {"serif", "footer"}},
        {"letter case counts", {"Font", "FONT", "font"}, {"font"}, {"Font", "FONT"}},
        {"letters outside A to Z too", {"\x84rger", "Arger"}, {"\x84rger"}, {"Arger"}},
        {"an empty list leaves out nothing", {"serif"}, {}, {"serif"}},
        {"every word listed", {"font"}, {"font"}, {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Woerter w = f.woerter;
        ww::gelistete_entfernen(w, f.liste);
        EXPECT_EQ(w, f.erwartet);
    }
}

TEST(Listenbau, KeepsTheShortWordsThatCountAsWholeWordsOnly) {
    // The number is a tier of frequency, 0 being the commonest. A word missing from the map was
    // never met in the texts, which is a different case from a high tier.
    const std::unordered_map<std::string, int> stufen{{"beim", 0}, {"sie", 0}, {"Text", 0}, {"auf", 0},
                                                      {"Flut", 1},  {"hie", 2}, {"Hause", 0}};
    struct Fall { const char* wort; bool bleibt; };
    const Fall faelle[] = {
        {"beim", true},      // among the commonest words, in lower case
        {"sie", true},
        {"Text", false},     // a noun: a part of compounds
        {"auf", false},      // a prefix makes first parts anyway
        {"Flut", false},     // in the texts, but not among the commonest
        {"hie", false},
        {"spe", true},       // never used in the texts
        {"Yen", true},
        {"Hause", false},    // more than four letters
        {"Zellen", false},
    };
    // A word stays only if it has at most four letters and is either absent from the map or a
    // lower-case word of tier 0 that is no prefix. So "beim" stays, "Text" fails by its capital,
    // "auf" by the prefix list and "hie" by its tier 2.
    Woerter woerter;
    for (const Fall& f : faelle) woerter.emplace_back(f.wort);
    // The call shortens the vector in place, so the second case needs its own copy taken
    // beforehand.
    Woerter ohne_zaehlung = woerter;
    ww::nur_ganze_behalten(woerter, stufen, {"auf", "ver"}, 4);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wort);
        EXPECT_EQ(std::find(woerter.begin(), woerter.end(), f.wort) != woerter.end(), f.bleibt);
    }
    // With an empty map all words would look unused and the short ones would stay. The function
    // has to treat missing counts as no evidence and keep nothing.
    ww::nur_ganze_behalten(ohne_zaehlung, {}, {}, 4);  // tiers without counts
    EXPECT_TRUE(ohne_zaehlung.empty());
}

// Which slips count depends on how common the other language's word is. A dropped letter or two
// swapped neighbours count for the whole list, while a replaced or added letter counts only for
// the common words. So "gird" goes because of the common "wird", but "font" stays beside the rare
// "Fort".
TEST(Listenbau, LeavesOutWordsThatASlipOfAnotherLanguagesWordGives) {
    const Woerter deutsch{"ist", "wird", "Eingabe", "Text", "Umgebung", "eines", "S\x81" "den", "Thea", "ehe", "Fort"};
    const Woerter haeufig{"ist", "wird", "eines"};
    struct Fall { const char* wort; bool bleibt; };
    const Fall faelle[] = {
        {"is", false},           // "ist" with a letter dropped
        {"its", false},          // "ist" with neighbours swapped
        {"sit", false},
        {"gird", false},         // a replaced letter of a common word
        {"nines", false},
        {"wirds", false},        // a letter added to it
        {"text", false},         // the other list holds it in another letter case
        {"TEXT", false},
        {"eingabe", false},
        {"the", false},          // with its capital at a sentence's beginning: "Thea" with a letter dropped
        {"thee", true},          // a replaced letter of a rare word is unlikely
        {"font", true},
        {"Eingaben", true},      // and so is one added to it
        {"Eingbe", false},       // but one dropped
        {"Umgbeung", false},     // or two swapped
        {"Sden", false},         // letters outside A to Z too
        {"environment", true},
        {"style", true},
    };
    // The candidates go through one call together, so a verdict must not depend on which other
    // candidates are present.
    Woerter woerter;
    for (const Fall& f : faelle) woerter.emplace_back(f.wort);
    // Each candidate is also tried with a capital first letter: "the" becomes "The", which is
    // "Thea" without its last letter. "thee" becomes "Thee", a replaced letter of the same rare
    // word, and stays.
    ww::nachbarn_entfernen(woerter, deutsch, haeufig);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wort);
        EXPECT_EQ(std::find(woerter.begin(), woerter.end(), f.wort) != woerter.end(), f.bleibt);
    }
}

// Bytes from 0x80 upwards must sort after the ASCII letters. Compared as signed char, 0x84 would
// be negative and "\x84rger" would come first, which would not fit an index by first byte running
// from 0 to 255.
TEST(Listenbau, SortsByUnsignedBytesWithoutDuplicates) {
    Woerter w{"b\x84r", "Zebra", "ab", "\x84rger", "ab", "Zebra", "abc", "bar", "Ab"};
    ww::woerter_ordnen(w);
    EXPECT_EQ(w, (Woerter{"Ab", "Zebra", "ab", "abc", "bar", "b\x84r", "\x84rger"}));
}

// This joins the builder to the loader: the words are ordered, written as text and loaded again.
// The ordered vector then serves as the expected result, entry by entry, with the second "Apfel"
// gone.
TEST(Listenbau, WrittenListLoadsWithEveryEntryFindable) {
    Woerter w{"dach", "Apfel", "baum", "Abc", "bein", "\x84rger", "Apfel"};
    ww::woerter_ordnen(w);
    const std::string text = ww::listentext(w);
    EXPECT_EQ(text, "Abc\nApfel\nbaum\nbein\ndach\n\x84rger\n");
    ww::Wortliste l;
    ww::liste_aufbauen(l, text);
    ASSERT_EQ(l.anzahl, 6);
    for (std::int32_t i = 0; i < l.anzahl; ++i) EXPECT_EQ(l.eintrag(i), w[static_cast<std::size_t>(i)]);
    // "baum" is entry 2, the first with 'b', and the only entry beginning with byte 0x84 is number
    // 5.
    EXPECT_EQ(l.position['b'], 2);
    EXPECT_EQ(l.position[0x84], 5);
}

// The standard lists that the build generates beside the programs.
std::filesystem::path listenort() {
    // The path is derived from the running program, not from the working directory. A test program
    // at build/tests/x looks in build/bin, so the two directories must stay siblings. The link
    // under /proc exists on Linux.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin";
}

TEST(Standardlisten, AreSortedPlainAndLoadable) {
    for (const char* name : {"wortwart.lst", "wortweng.lst"}) {
        SCOPED_TRACE(name);
        const auto pfad = listenort() / name;
        if (!std::filesystem::exists(pfad)) GTEST_SKIP() << pfad << " was not generated";
        std::ifstream datei(pfad, std::ios::binary);
        std::ostringstream inhalt;
        inhalt << datei.rdbuf();
        ww::Wortliste l;
        ww::liste_aufbauen(l, inhalt.str());
        // A lower bound on the size catches a list that was generated but came out empty or cut
        // short.
        ASSERT_GT(l.anzahl, 10000);
        for (std::int32_t i = 0; i < l.anzahl; ++i) {
            const std::string_view e = l.eintrag(i);
            // The collector drops single letters and overlong words, so a length outside these
            // bounds means that something else wrote the entry.
            ASSERT_GE(e.size(), 2u) << i;
            ASSERT_LE(e.size(), ww::maxlisteneintrag) << i;
            // The unsigned type keeps letters above 127 from reaching the alphabet check as
            // negative numbers.
            for (unsigned char c : e) ASSERT_TRUE(ww::neuisalpha(c)) << e;
            if (i > 0) {
                // Strictly less, so a duplicate fails here as well as a wrong order.
                ASSERT_LT(ww::sort_function(l.eintrag(i - 1), l.eintrag(i)), 0) << e;
            }
        }
        // Every entry lies in the index range of its first byte.
        for (std::int32_t i = 0; i < l.anzahl; i += 997) {
            const auto c = static_cast<unsigned char>(l.eintrag(i)[0]);
            EXPECT_LE(l.position[c], i);
            // The cell after c gives the first entry with a larger first byte, or the last entry
            // if there is none, so i cannot lie beyond it. Byte 255 has no following cell and
            // takes the last entry number as its bound.
            EXPECT_GE(c == 255 ? l.anzahl - 1 : l.position[c + 1u], i);
        }
    }
}

// An English whole-word list holds only words its standard list lacks: a
// word of both would stop being a part of compounds, and the default mode
// would report compounds of common words.
TEST(Standardlisten, EnglishWholeWordsAreNoneOfTheStandardList) {
    // The British lists have the same names in a subdirectory, and their whole words are compared
    // with their own standard list, not with the general one.
    for (const char* ordner : {"", "british/"}) {
        SCOPED_TRACE(ordner);
        const auto ganz = listenort() / (std::string(ordner) + "wortweng.gnz");
        if (!std::filesystem::exists(ganz)) GTEST_SKIP() << ganz << " was not generated";
        const auto lesen = [](const std::filesystem::path& pfad) {
            std::ifstream datei(pfad, std::ios::binary);
            std::ostringstream inhalt;
            inhalt << datei.rdbuf();
            return inhalt.str();
        };
        // The standard list is kept as a set, so that the thousands of lookups below don't each
        // search the whole list.
        std::unordered_set<std::string> standard;
        std::istringstream ein(lesen(listenort() / (std::string(ordner) + "wortweng.lst")));
        for (std::string zeile; std::getline(ein, zeile);) standard.insert(zeile);
        ww::Wortliste l;
        ww::liste_aufbauen(l, lesen(ganz));
        ASSERT_GT(l.anzahl, 1000);
        for (std::int32_t i = 0; i < l.anzahl; ++i)
            ASSERT_FALSE(standard.contains(std::string(l.eintrag(i)))) << l.eintrag(i);
    }
}

}  // namespace

namespace {

// A file that cannot be opened gives an empty string, not an error; the tests below notice it
// because they demand a minimum number of entries.
std::string datei(const char* name) {
    std::ifstream f(listenort() / name, std::ios::binary);
    std::ostringstream inhalt;
    inhalt << f.rdbuf();
    return inhalt.str();
}

// A line end at the close of the text adds no further element, but a blank line in the middle
// appears as an empty string, which the callers check for or skip.
std::vector<std::string> zeilen(const std::string& text) {
    std::vector<std::string> z;
    std::istringstream ein(text);
    for (std::string zeile; std::getline(ein, zeile);) z.push_back(zeile);
    return z;
}

// The hand-written tables keep the limits and orders the readers rely on.
TEST(Tabellen, EndingFilesFitTheEndingTable) {
    for (const char* name : {"wortwart.end", "wortweng.end"}) {
        SCOPED_TRACE(name);
        std::istringstream ein(datei(name));
        // Reading starts with one open list. A token beginning with '*' closes it and opens the
        // next, and one beginning with '-' stands for the empty ending. So "e en * - s *" gives
        // {e, en}, {"", s} and an empty list left open at the end.
        std::vector<std::vector<std::string>> listen(1);
        for (std::string t; ein >> t;) {
            if (t[0] == '*') listen.emplace_back();
            else listen.back().push_back(t[0] == '-' ? "" : t);
        }
        // Only a final star leaves the open list empty; without this check the pop below would
        // discard real endings.
        ASSERT_TRUE(listen.back().empty()) << "last list not closed by *";
        listen.pop_back();
        ASSERT_LE(listen.size(), static_cast<std::size_t>(ww::maxendungslisten));
        // List 8 is indexed further down, so at least nine lists must exist before that.
        ASSERT_GT(listen.size(), 8u);
        for (const auto& l : listen) {
            EXPECT_LE(l.size(), static_cast<std::size_t>(ww::maxendungen - 1));
            // Strictly shorter than the width, which leaves one byte of the field for a closing
            // zero.
            for (const auto& e : l) EXPECT_LT(e.size(), ww::endungsbreite) << e;
        }
        // List 8 takes every infix the write-back adds, so it accepts the bare infix.
        EXPECT_NE(std::find(listen[8].begin(), listen[8].end(), ""), listen[8].end());
    }
}

TEST(Tabellen, PrefixFilesAreSortedLowerCaseWords) {
    for (const char* name : {"wortwart.vor", "wortweng.vor"}) {
        SCOPED_TRACE(name);
        const auto z = zeilen(datei(name));
        ASSERT_FALSE(z.empty());
        for (std::size_t i = 0; i < z.size(); ++i) {
            ASSERT_FALSE(z[i].empty()) << "empty line " << i;
            // Both conditions are needed: the byte must belong to the checker's alphabet and be a
            // small letter in it, umlauts included.
            for (unsigned char c : z[i]) EXPECT_TRUE(ww::neuisalpha(c) && ww::neuislow(c)) << z[i];
            if (i > 0) {
                // Equal neighbours fail too, so the file holds no prefix twice.
                EXPECT_LT(ww::sort_function(z[i - 1].c_str(), z[i].c_str()), 0) << z[i];
            }
        }
    }
}

TEST(Tabellen, KeywordsAreRunsOfAsciiLetters) {
    const auto z = zeilen(datei("wortwart.key"));
    ASSERT_GT(z.size(), 50u);
    for (const auto& k : z) {
        ASSERT_FALSE(k.empty());
        // The ranges are written out so that the result doesn't depend on the locale, and an
        // accented letter or a digit fails.
        for (char c : k) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) << k;
    }
}

// The opening texts are compared in file order, since a shorter one placed first would catch the
// longer ones that begin with it. With \ab before \abc the second could not be reached; the other
// way round both can. The same opening text given twice fails as well.
TEST(Tabellen, EveryCommandRegionCanBeReached) {
    std::vector<std::string> geoeffnet;
    for (const auto& zeile : zeilen(datei("wortwart.dat"))) {
        if (zeile.empty() || zeile[0] == '%') continue;
        EXPECT_LE(zeile.size(), 248u);
        std::istringstream ein(zeile);
        std::string auf, zu;
        // Only the first two fields of a line are examined; what follows them is ignored here.
        ein >> auf >> zu;
        EXPECT_LT(auf.size(), ww::befehlsbreite) << auf;
        EXPECT_LT(zu.size(), ww::befehlsbreite) << zu;
        // Reading position 0 is allowed even if the line held only blanks: an empty string yields
        // a zero byte there and the check fails.
        EXPECT_EQ(auf[0], '\\') << auf;
        // The first matching opening text wins: none may begin with an earlier one.
        for (const auto& frueher : geoeffnet) EXPECT_NE(auf.rfind(frueher, 0), 0u) << auf << " hidden by " << frueher;
        // Added after the comparison, so that a text isn't compared with itself.
        geoeffnet.push_back(auf);
    }
    EXPECT_GT(geoeffnet.size(), 30u);
}

}  // namespace
