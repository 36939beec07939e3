#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <string>
#include <vector>

#include "driver/lauf.hpp"
#include "lists/listen.hpp"
#include "recognition/erkennung.hpp"
#include "scanner/scanner.hpp"

namespace {

// Fills ending list `nummer` (class byte 254 - nummer) and closes it with "*".
void endungsliste(int nummer, std::initializer_list<const char*> endungen) {
    int i = 0;
    for (const char* e : endungen) std::strcpy(ww::hilfstabellen.endungsliste[nummer][i++], e);
    std::strcpy(ww::hilfstabellen.endungsliste[nummer][i], "*");
}

class Listensuche : public ::testing::Test {
protected:
    void SetUp() override {
        ww::alles_zuruecksetzen();
        endungsliste(0, {"e", "es"});      // class byte 0xFE
        endungsliste(14, {"", "er"});      // 0xF0, with the empty ending
        endungsliste(8, {"es", "er"});     // 0xF6
    }
    int suche(const std::string& liste, const char* wort, std::int32_t* mitte = nullptr) {
        ww::liste_aufbauen(ww::listen.standard, liste);
        return ww::listensuche(ww::listen.standard, wort, mitte);
    }
};

TEST_F(Listensuche, ClassEntryIsFoundOnlyWhenTheSearchProbesIt) {
    // Range b..c is entries 1 to 5; the first midpoint 1/2 + 5/2 = 2 is the
    // class entry. A plain midpoint (3) would go left past it.
    std::int32_t mitte = -5;
    EXPECT_EQ(suche("a\nbaumf\nbaum\xFE\nbb\nbc\nc\n", "baumes", &mitte), 0);
    EXPECT_EQ(mitte, 3);  // the midpoint is computed once more after the match
    // Range 1 to 3: the first probe is entry 1, which sorts above the word,
    // so the class entry that covers it is never looked at.
    EXPECT_NE(suche("a\nbaumf\nbaum\xFE\nc\n", "baumes", &mitte), 0);
    EXPECT_EQ(mitte, 0);
}

TEST_F(Listensuche, FinalMidpointIsTheLastEntryBelowTheWord) {
    const std::string liste = "Abend\nbach\nbaum\nbein\nberg\nbuch\ndach\n";
    struct Fall { const char* wort; int ergebnis_null; std::int32_t mitte; };
    for (const Fall f : {Fall{"bein", 1, 3}, Fall{"baun", 0, 2}, Fall{"bz", 0, 5}, Fall{"ba", 0, 0},
                         Fall{"cello", 0, 5}, Fall{"Zebra", 0, 0}}) {
        SCOPED_TRACE(f.wort);
        std::int32_t mitte = -5;
        EXPECT_EQ(suche(liste, f.wort, &mitte) == 0, f.ergebnis_null == 1);
        EXPECT_EQ(mitte, f.mitte);
    }
}

TEST_F(Listensuche, EntryKinds) {
    struct Fall { const char* eintrag; const char* wort; bool treffer; };
    const Fall faelle[] = {
        {"Haus", "Haus", true},
        {"Haus", "haus", false},                    // case matters
        {"Haus", "Hau", false},
        {"baum\xFE", "baume", true},
        {"baum\xFE", "baumes", true},
        {"baum\xFE", "baum", false},                // bare stem, no empty ending
        {"baum\xF0", "baum", true},                 // the class holds the empty ending
        {"baum\xFE", "baumer", false},
        {"baum\xEA", "baum\xEA", true},             // Û is a letter: a plain entry
        {"baum.", "baume", false},                  // closing byte selects no list
        {"baum\xFF", "baume", false},
        {"Baum,haus\xF6,\xF0,\xA6", "Baumhauses", true},
        {"Baum,haus\xF6,\xF0,\xA6", "Baumhaus", false},  // infix variant needs an ending of list 8
        {"Baum,haus\xF6,\xF0,\xA6", "Baum", true},
        {"Baum,haus\xF6,\xF0,\xA6", "Baumer", true},
        {"Baum,haus\xF6,\xF0,\xA6", "Baumhof", false},
        {"Baum,haus\xF6,\xF0,\xA6", "Bau", false},
        {"Baum,\xA6", "Baum", false},               // no variants
        {"Baum,x.,\xA6", "Baumx", false},           // variant closed by a non-class byte
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.eintrag) + " / " + f.wort);
        EXPECT_EQ(suche(std::string(f.eintrag) + "\n", f.wort) == 0, f.treffer);
    }
}

TEST_F(Listensuche, FailedEntriesOfEveryKindSendTheSearchTheRightWay) {
    // Plain words among class and multi-form entries of the same stems: if
    // any kind gave a wrong direction, some plain word would be missed.
    std::vector<std::string> eintraege;
    const std::vector<std::string> plain = {"ba", "bau", "baue", "baum", "baumas", "baumz", "bax", "bb", "bbau",
                                            "bz", "b\x84r", "baumhau", "baum\xEA"};
    for (const auto& w : plain) eintraege.push_back(w);
    for (const char* stamm : {"ba", "bau", "baum", "bb"}) {
        eintraege.push_back(std::string(stamm) + "\xFE");
        eintraege.push_back(std::string(stamm) + ",haus\xF6,\xF0,\xA6");
        eintraege.push_back(std::string(stamm) + ".");
    }
    std::sort(eintraege.begin(), eintraege.end(),
              [](const std::string& a, const std::string& b) { return ww::sort_function(a.c_str(), b.c_str()) < 0; });
    std::string liste = "a\n";
    for (const auto& e : eintraege) liste += e + "\n";
    liste += "c\n";
    for (const auto& w : plain) {
        SCOPED_TRACE(w);
        EXPECT_EQ(suche(liste, w.c_str()), 0);
    }
    // A word holding an entry's own marker bytes is not a match.
    EXPECT_NE(suche("baum\xFE\n", "baum\xFE"), 0);
}

TEST_F(Listensuche, SupplementListComparesWholeEntries) {
    ww::liste_aufbauen(ww::listen.erg, "baum\xFE\n");
    EXPECT_NE(ww::listensuche(ww::listen.erg, "baume", nullptr), 0);
    EXPECT_EQ(ww::listensuche(ww::listen.erg, "baum\xFE", nullptr), 0);
}

TEST_F(Listensuche, EmptyListAndMissingFirstLetterFindNothing) {
    std::int32_t mitte = -5;
    EXPECT_NE(ww::listensuche(ww::listen.special, "Haus", &mitte), 0);
    EXPECT_EQ(mitte, 0);
    EXPECT_NE(suche("Apfel\nBirne\n", "Haus", &mitte), 0);
    EXPECT_EQ(mitte, 1);
}

// A list searched again and again: the answers must not depend on what
// was searched before.
TEST_F(Listensuche, RepeatedSearchesGiveTheFirstAnswer) {
    // Words of three letters from a small alphabet; every third one is in
    // the list. More words than the search memory holds at its largest, so
    // it grows through every size and is emptied on the way.
    const std::string buchstaben = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJ\x84\x94\x81\xE1";
    std::vector<std::string> woerter;
    for (char a : buchstaben)
        for (char b : buchstaben)
            for (char c : buchstaben) woerter.push_back(std::string{a, b, c});
    std::vector<std::string> eintraege;
    for (std::size_t i = 0; i < woerter.size(); i += 3) eintraege.push_back(woerter[i]);
    std::sort(eintraege.begin(), eintraege.end(),
              [](const std::string& a, const std::string& b) { return ww::sort_function(a.c_str(), b.c_str()) < 0; });
    std::string liste;
    for (const auto& e : eintraege) liste += e + "\r\n";
    ww::liste_aufbauen(ww::listen.standard, liste);
    ASSERT_GT(woerter.size(), std::size_t{50000});

    // The first search of each word is a search of the list itself.
    struct Antwort {
        int ergebnis;
        std::int32_t mitte;
    };
    std::vector<Antwort> erste;
    for (const auto& w : woerter) {
        Antwort a{};
        a.ergebnis = ww::listensuche(ww::listen.standard, w.c_str(), &a.mitte);
        erste.push_back(a);
    }
    for (int runde = 0; runde < 2; ++runde) {
        for (std::size_t k = 0; k < woerter.size(); ++k) {
            const std::size_t i = runde == 0 ? woerter.size() - 1 - k : k;
            std::int32_t mitte = -5;
            const int ergebnis = ww::listensuche(ww::listen.standard, woerter[i].c_str(), &mitte);
            if (ergebnis != erste[i].ergebnis || mitte != erste[i].mitte)
                FAIL() << woerter[i] << " in round " << runde << ": " << ergebnis << "/" << mitte << " after "
                       << erste[i].ergebnis << "/" << erste[i].mitte;
        }
    }
    EXPECT_EQ(ww::listensuche(ww::listen.standard, "aaa", nullptr), 0);
}

TEST_F(Listensuche, ALoadedListForgetsWhatTheOldOneAnswered) {
    // Enough entries that the answers go through the search memory.
    std::string mehr;
    for (int i = 10; i < 40; ++i) mehr += "Zeile" + std::to_string(i) + "\n";
    std::int32_t mitte = -5;
    EXPECT_NE(suche("Apfel\nBirne\n" + mehr, "Haus", &mitte), 0);
    EXPECT_NE(ww::listensuche(ww::listen.standard, "Haus", &mitte), 0);
    ww::liste_aufbauen(ww::listen.standard, "Apfel\nBirne\nHaus\n" + mehr);
    EXPECT_EQ(ww::listensuche(ww::listen.standard, "Haus", &mitte), 0);
    std::int32_t frisch = -5;
    EXPECT_EQ(suche("Apfel\nBirne\nHaus\n" + mehr, "Haus", &frisch), 0);
    EXPECT_EQ(mitte, frisch);
}

TEST_F(Listensuche, ListsOfFewEntriesAnswerAsLargerOnesDo) {
    // Below and above the size from which the search memory is used, an
    // entry is found, a word between two entries or a prefix of one is not,
    // and the second search of a word answers as the first.
    auto name = [](int i) { return std::string("Wort") + static_cast<char>('a' + i / 13) + static_cast<char>('a' + 2 * (i % 13)); };
    for (const int n : {1, 2, 15, 16, 17, 18, 40}) {
        std::string liste;
        for (int i = 0; i < n; ++i) liste += name(i) + "\n";
        ww::liste_aufbauen(ww::listen.standard, liste);
        for (int i = 0; i < n; ++i) {
            const std::string e = name(i);
            std::string zwischen = e;
            ++zwischen.back();
            for (const auto& [wort, bekannt] : {std::pair{e, true}, {zwischen, false}, {e.substr(0, 5), false}}) {
                SCOPED_TRACE(std::to_string(n) + " entries, " + wort);
                std::int32_t erst = -5, dann = -5;
                EXPECT_EQ(ww::listensuche(ww::listen.standard, wort.c_str(), &erst) == 0, bekannt);
                EXPECT_EQ(ww::listensuche(ww::listen.standard, wort.c_str(), &dann) == 0, bekannt);
                EXPECT_EQ(erst, dann);
            }
        }
    }
}

TEST_F(Listensuche, ClassEntriesAreAskedAfreshEachTime) {
    // Whether a class entry matches depends on the ending table and the
    // depth of the analysis, which change without the list changing.
    ww::liste_aufbauen(ww::listen.standard, "baum\xFE\n");
    EXPECT_EQ(ww::listensuche(ww::listen.standard, "baumes", nullptr), 0);
    endungsliste(0, {"e"});
    EXPECT_NE(ww::listensuche(ww::listen.standard, "baumes", nullptr), 0);
    EXPECT_NE(ww::listensuche(ww::listen.standard, "baum", nullptr), 0);
    ww::erkennung.tiefe = 3;  // a bare stem passes as a part of a compound
    EXPECT_EQ(ww::listensuche(ww::listen.standard, "baum", nullptr), 0);
}

TEST(Endungen, DepthRuleForTheEmptyTail) {
    ww::alles_zuruecksetzen();
    endungsliste(0, {"e", "es"});
    endungsliste(1, {"en", "", "*"});  // the empty ending is in the list
    struct Fall { int tiefe; int norekur; const char* rest; unsigned char klasse; bool angenommen; };
    const Fall faelle[] = {
        {1, 0, "", 0xFE, false},  {1, -1, "", 0xFE, false}, {2, -1, "", 0xFE, false},
        {2, 0, "", 0xFE, true},   {3, -1, "", 0xFE, true},  {4, 0, "", 0xFE, true},
        {1, 0, "", 0xFD, true},   {1, 0, "es", 0xFE, true}, {3, 0, "er", 0xFE, false},
        {1, 0, "en", 0xFD, true},
        {1, 0, "e", 0xEB, false},  // no ending list behind a letter
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.tiefe << "/" << f.norekur << "/'" << f.rest << "'/" << int(f.klasse));
        ww::erkennung.tiefe = f.tiefe;
        ww::erkennung.norekur = f.norekur;
        EXPECT_EQ(ww::endungen(f.rest, f.klasse) == 0, f.angenommen);
    }
}

TEST(Endungen, ListEndsAtTheStarAndAtItsLastSlot) {
    ww::alles_zuruecksetzen();
    auto& l = ww::hilfstabellen.endungsliste[2];
    std::strcpy(l[0], "e");
    std::strcpy(l[1], "*");
    std::strcpy(l[2], "er");  // behind the "*": not part of the list
    ww::erkennung.tiefe = 1;
    EXPECT_EQ(ww::endungen("e", 0xFC), 0);
    EXPECT_NE(ww::endungen("er", 0xFC), 0);
    // A list with no "*" is walked to its last slot and no further.
    auto& voll = ww::hilfstabellen.endungsliste[3];
    for (int i = 0; i < ww::maxendungen; ++i) std::strcpy(voll[i], "x");
    std::strcpy(voll[ww::maxendungen - 1], "last");
    EXPECT_EQ(ww::endungen("last", 0xFB), 0);
    EXPECT_NE(ww::endungen("y", 0xFB), 0);
}

TEST(Tabellen, LookupsCompareTheWholeWordFromSlotZero) {
    ww::alles_zuruecksetzen();
    auto& t = ww::lauftabellen;
    struct Fall { int (*suche)(); char (*slots)[ww::slotbreite]; int* anzahl; };
    for (const Fall f : {Fall{ww::kontrolle_aufgenommen, t.aufgenommen, &t.anzahl_aufgenommen},
                         Fall{ww::kontrollespecial, t.aufgenommenspecial, &t.anzahl_aufgenommenspecial},
                         Fall{ww::kontrollespecial2, t.aufgenommenspecial2, &t.anzahl_aufgenommenspecial2}}) {
        std::strcpy(ww::scanner.wort, "Wort");
        EXPECT_NE(f.suche(), 0);                     // empty table
        std::strcpy(f.slots[0], "Wort");
        EXPECT_EQ(f.suche(), 0);                     // slot 0 compared though the count is 0
        std::strcpy(f.slots[0], "Anderes");
        std::strcpy(f.slots[1], "Wort");
        EXPECT_NE(f.suche(), 0);                     // slot 1 is beyond the count
        *f.anzahl = 2;
        EXPECT_EQ(f.suche(), 0);
        std::strcpy(ww::scanner.wort, "Wor");
        EXPECT_NE(f.suche(), 0);
    }
}

TEST(Tabellen, IgnoredWordsOfThirtyCharactersNeverMatch) {
    ww::alles_zuruecksetzen();
    auto& t = ww::lauftabellen;
    const std::string lang(30, 'w');
    std::memcpy(t.ignoriert[0], lang.data(), 30);  // a slot filled to its last byte
    t.anzahl_ignoriert = 1;
    std::strcpy(ww::scanner.wort, lang.c_str());
    EXPECT_NE(ww::kontrolle_ignoriert(), 0);
    const std::string passt(29, 'v');
    std::strcpy(t.ignoriert[t.anzahl_ignoriert++], passt.c_str());
    std::strcpy(ww::scanner.wort, passt.c_str());
    EXPECT_EQ(ww::kontrolle_ignoriert(), 0);
}

}  // namespace
