#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "driver/lauf.hpp"
#include "lists/listen.hpp"
#include "recognition/erkennung.hpp"
#include "scanner/scanner.hpp"

namespace {

// Sorted in list order, one entry a line.
std::string liste_aus(std::vector<std::string> eintraege) {
    std::sort(eintraege.begin(), eintraege.end(),
              [](const std::string& a, const std::string& b) { return ww::sort_function(a.c_str(), b.c_str()) < 0; });
    std::string text;
    for (const auto& e : eintraege) text += e + "\n";
    return text;
}

void vorsilben_setzen(const std::vector<std::string>& vorsilben) {
    auto& h = ww::hilfstabellen;
    h.vorsilbemem.clear();
    h.datpointvor.clear();
    for (const auto& v : vorsilben) {
        h.datpointvor.push_back(static_cast<std::int32_t>(h.vorsilbemem.size()));
        h.vorsilbemem.insert(h.vorsilbemem.end(), v.begin(), v.end());
        h.vorsilbemem.push_back('\0');
    }
    h.anzahl_vorsilben = static_cast<std::int32_t>(vorsilben.size());
}

class Such : public ::testing::Test {
protected:
    void SetUp() override { ww::alles_zuruecksetzen(); }
    void liste(const std::vector<std::string>& eintraege) { ww::liste_aufbauen(ww::listen.standard, liste_aus(eintraege)); }
    // Checks a word the way the scanner does: in wort, with the state prepared.
    int pruefe(const std::string& wort, int norekur = 0) {
        std::strcpy(ww::scanner.wort, wort.c_str());
        ww::erkennung.norekur = norekur;
        for (int i = 0; i < 5; ++i) ww::erkennung.Gefunden[i][0] = '\0';
        ww::erkennung.Rest[0] = '\0';
        const int r = ww::such(ww::scanner.wort);
        EXPECT_EQ(ww::erkennung.tiefe, 0);
        return r;
    }
    bool bekannt(const std::string& wort, int norekur = 0) { return pruefe(wort, norekur) == 0; }
};

TEST_F(Such, WordsAndCompounds) {
    liste({"Haus", "T\x81r", "Arbeit", "Amt", "Ab", "Cdef", "Abc", "Def", "Abcd", "Ef", "Cde", "gut", "Tag"});
    vorsilben_setzen({"an", "be", "ver"});
    struct Fall { const char* wort; bool bekannt; };
    const Fall faelle[] = {
        {"x", true},                     // one character: always known
        {"Haus", true},
        {"haus", false},                 // lower case is tried in lower case only
        {"Gut", true},                   // capital retried in lower case
        {"Haust\x81r", true},            // capitalised compound
        {"haust\x81r", true},
        {"abcde", false},                // five characters: never split
        {"abcdef", true},                // 2 + 4
        {"abcdeF", false},
        {"abcdefg", false},
        {"verhaus", true},               // prefix as the first part
        {"ver", false},                  // a prefix is no word
        {"hausver", false},              // nor a last part
        {"arbeitsamt", true},            // linking s
        {"arbeits", false},              // never at depth 1
        {"hausst\x81r", false},          // first part of five characters keeps its s
        {"haustag", true},
        {"tagarbeitsamt", true},         // three parts, the inner one with its s
        {"hausamtxy", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wort);
        EXPECT_EQ(bekannt(f.wort), f.bekannt);
    }
}

TEST_F(Such, SixCharacterWordsSplitOnlyAsTwoPlusFourAndThreePlusThree) {
    struct Fall { std::vector<std::string> liste; bool bekannt; };
    const Fall faelle[] = {
        {{"Ab", "Cdef"}, true},
        {{"Abc", "Def"}, true},
        {{"Abcd", "Ef"}, false},
        {{"A", "Bcdef"}, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.liste[0]);
        ww::alles_zuruecksetzen();
        liste(f.liste);
        EXPECT_EQ(bekannt("abcdef"), f.bekannt);
    }
}

TEST_F(Such, NoSplitWhenCompoundsAreForbidden) {
    liste({"Haus", "T\x81r"});
    EXPECT_FALSE(bekannt("haust\x81r", -1));
    EXPECT_STREQ(ww::erkennung.Gefunden[0], "");
    EXPECT_TRUE(bekannt("haust\x81r", 0));
}

TEST_F(Such, CompositionReportRowsAndRest) {
    liste({"Haus", "T\x81r"});
    EXPECT_FALSE(bekannt("xyhaust\x81r"));
    EXPECT_STREQ(ww::erkennung.Gefunden[0], "T\x81r");   // longest known last part at depth 1
    EXPECT_STREQ(ww::erkennung.Gefunden[1], "Haus");     // found while splitting "xyhaus"
    EXPECT_STREQ(ww::erkennung.Gefunden[2], "");
    EXPECT_STREQ(ww::erkennung.Rest, "xy");              // head of the most recent new row
    EXPECT_STREQ(ww::scanner.wort, "xyhaust\x81r");

    // A last part known only in lower case is recorded lowered.
    ww::alles_zuruecksetzen();
    liste({"t\x81r"});
    EXPECT_FALSE(bekannt("Haust\x81r"));
    EXPECT_STREQ(ww::erkennung.Gefunden[0], "t\x81r");
    EXPECT_STREQ(ww::erkennung.Rest, "haus");
    EXPECT_STREQ(ww::scanner.wort, "haust\x81r");        // the scanner restores the capital
}

TEST_F(Such, LongPartsAreCutToTheirRow) {
    const std::string lang(55, 'q');
    liste({"Q" + std::string(52, 'q'), "T\x81r"});
    EXPECT_FALSE(bekannt("ab" + lang.substr(0, 53)));
    EXPECT_EQ(std::string(ww::erkennung.Gefunden[0]), "Q" + std::string(48, 'q'));
    EXPECT_STREQ(ww::erkennung.Rest, "ab");

    ww::alles_zuruecksetzen();
    liste({"T\x81r"});
    EXPECT_FALSE(bekannt(lang + "t\x81r"));
    EXPECT_STREQ(ww::erkennung.Gefunden[0], "T\x81r");
    EXPECT_EQ(std::string(ww::erkennung.Rest), std::string(49, 'q'));
}

TEST_F(Such, LookupOrderAndListsInUse) {
    liste({"Haus"});
    ww::liste_aufbauen(ww::listen.erg, "Ergaenzt\nErg\xFE\n");
    ww::liste_aufbauen(ww::listen.special, "Benutzer\n");
    ww::liste_aufbauen(ww::listen.special2, "Textwort\n");
    EXPECT_TRUE(bekannt("Ergaenzt"));
    EXPECT_FALSE(bekannt("Erge"));            // the supplement list holds plain words only
    EXPECT_FALSE(bekannt("Benutzer"));        // lists not in use are skipped
    EXPECT_FALSE(bekannt("Textwort"));
    ww::dateien.namespecial = "benutzer.lst";
    ww::dateien.namespecial2 = "text.lst";
    EXPECT_TRUE(bekannt("Benutzer"));
    EXPECT_TRUE(bekannt("Textwort"));
}

TEST_F(Such, RunTablesMakeTheWholeWordKnownButNoPart) {
    liste({"Haus"});
    auto& t = ww::lauftabellen;
    std::strcpy(t.ignoriert[0], "T\x81r");
    std::strcpy(t.aufgenommen[0], "Dach");
    std::strcpy(t.aufgenommenspecial[0], "Wand");
    std::strcpy(t.aufgenommenspecial2[0], "Tor");
    t.anzahl_ignoriert = t.anzahl_aufgenommen = t.anzahl_aufgenommenspecial = t.anzahl_aufgenommenspecial2 = 1;
    for (const char* w : {"T\x81r", "Dach", "Wand", "Tor"}) {
        SCOPED_TRACE(w);
        EXPECT_TRUE(bekannt(w));
        EXPECT_FALSE(bekannt(std::string("haus") + w));
    }
}

TEST_F(Such, WholeWordListKnowsWholeWordsOnly) {
    liste({"Haus", "Spiel", "Tag", "beim"});
    vorsilben_setzen({"ver"});
    ww::liste_aufbauen(ww::listen.ganz, liste_aus({"the", "material", "design", "Spie\xFE", "beim"}));
    struct Fall { const char* wort; bool bekannt; };
    const Fall faelle[] = {
        {"the", true},
        {"The", true},              // a capital is retried in lower case, as in every list
        {"material", true},
        {"theHaus", false},         // never the first part of a compound
        {"haustag", true},
        {"hausdesign", false},      // nor the last part
        {"verdesign", false},       // nor after a prefix
        {"Materials", false},       // nor with an ending: plain entries only
        {"designs", false},
        {"Spiel", true},
        {"Spie", false},            // the class byte is part of the entry
        {"thes", false},
        {"beim", true},             // in the standard list too: a whole word,
        {"Beim", true},
        {"beimspiel", false},       // but no part
        {"spielbeim", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wort);
        EXPECT_EQ(bekannt(f.wort), f.bekannt);
    }
    ww::listen.ganz = ww::einfache_wortliste();  // without the list (the file missing)
    EXPECT_FALSE(bekannt("the"));
    EXPECT_TRUE(bekannt("beimspiel"));
}

TEST_F(Such, ProposalPositionsAreThoseOfTheWordAsWritten) {
    liste({"Hafen", "Hut", "hafen", "hut"});
    ww::liste_aufbauen(ww::listen.special, "Hafen\nHut\nhafen\nhut\n");
    ww::dateien.namespecial = "benutzer.lst";
    std::int32_t wie_geschrieben = -1, klein = -1;
    ww::listensuche(ww::listen.standard, "Hbus", &wie_geschrieben);
    ww::listensuche(ww::listen.standard, "hbus", &klein);
    ASSERT_NE(wie_geschrieben, klein);
    EXPECT_FALSE(bekannt("Hbus"));
    EXPECT_EQ(ww::erkennung.aktpos, wie_geschrieben);
    EXPECT_EQ(ww::erkennung.specialpos, wie_geschrieben);
    EXPECT_EQ(ww::erkennung.specialpos2, 0);   // no text list in use: untouched

    // Without proposals nothing is saved; a known word saves nothing either.
    ww::erkennung.aktpos = -7;
    ww::optionen.vorschlaege = ww::aus;
    EXPECT_FALSE(bekannt("hbus"));
    EXPECT_EQ(ww::erkennung.aktpos, -7);
    ww::optionen.vorschlaege = ww::an;
    EXPECT_TRUE(bekannt("Hut"));
    EXPECT_EQ(ww::erkennung.aktpos, -7);
}

// A word known only through its parts is taken for a slip when one edit
// gives a word known as a whole: a compound with a short part (of at most
// three letters, or a prefix) by an edit anywhere, any other by an edit
// beside a joint. It is then reported as an unknown word, not as a
// composition.
struct Tippfall {
    const char* wort;
    bool gemeldet;
};

void tippfaelle_pruefen(const Tippfall* faelle, std::size_t anzahl, const std::function<bool(const std::string&)>& bekannt) {
    for (std::size_t i = 0; i < anzahl; ++i) {
        SCOPED_TRACE(faelle[i].wort);
        EXPECT_EQ(!bekannt(faelle[i].wort), faelle[i].gemeldet);
        if (faelle[i].gemeldet) {
            EXPECT_STREQ(ww::erkennung.Gefunden[0], "");
            EXPECT_STREQ(ww::erkennung.Rest, "");
        }
    }
}

TEST_F(Such, GermanSlipsThatSplitIntoPartsAreReported) {
    liste({"Sonderzeichen", "Sonder", "Eichen", "Zeichen", "daher", "da", "Heer", "Textteile", "Text", "Teile", "Eile",
           "einzusehen", "in", "zusehen", "Haus", "T\x81r", "Eingabe", "Datei", "Eingabedaten", "Hausboot", "Boot",
           "schl\x84" "gt", "um", "gr\x81n", "Gras", "Fl\x84" "che", "Grasfl\x84" "che"});
    vorsilben_setzen({"an", "ver"});
    const Tippfall faelle[] = {
        {"Sondereichen", true},    // a letter dropped at the joint (Sonder + Eichen)
        {"Texteile", true},        // one of two letters at the joint dropped (Text + Eile)
        {"daheer", true},          // a short first part, a letter added (da + Heer)
        {"inzusehen", true},       // a short first part, the first letter dropped
        {"Inzusehen", true},       // the same at the start of a sentence
        {"verzeichen", false},     // a prefix, but no word one edit away
        {"Haust\x81r", false},     // compounds with no word one edit away
        {"Sonderteile", false},
        {"umgr\x81n", false},
        {"Eingabedatei", false},   // an edit far from the joint and no short part: a compound
        {"hausboot", false},       // the case of a letter alone is no slip
        {"Grasfl\x84" "che", false},  // known as a whole
        {"angras", false},         // a prefix, and no word one edit away
    };
    tippfaelle_pruefen(faelle, std::size(faelle), [this](const std::string& w) { return bekannt(w); });
    EXPECT_FALSE(bekannt("Sondereichen", -1));  // without compound analysis: unknown as ever
}

TEST_F(Such, EnglishSlipsThatSplitIntoPartsAreReported) {
    ww::optionen.englisch = ww::an;
    liste({"hardware", "hard", "war", "hunting", "hun", "tin", "anchored", "nacho", "red", "back", "head", "car",
           "caused", "used", "update", "up", "dare", "warhead"});
    vorsilben_setzen({"re", "un"});
    const Tippfall faelle[] = {
        {"hardwar", true},     // a short last part, the last letter dropped
        {"Hardwar", true},
        {"huntin", true},
        {"nachored", true},    // two neighbours swapped at the start (nacho + red)
        {"carused", true},     // a letter added (car + used)
        {"updare", true},      // a letter replaced (up + dare)
        {"hardback", false},   // true compounds
        {"redhead", false},
        {"unhead", false},
        {"warhead", false},
    };
    tippfaelle_pruefen(faelle, std::size(faelle), [this](const std::string& w) { return bekannt(w); });
}

// The neighbours come from every list in use, found as a whole word, and
// from lists with class entries as well as from plain ones. A verdict is
// remembered, and forgotten when a list changes.
TEST_F(Such, SlipsAreFoundInEveryListAndForgottenWhenAListChanges) {
    liste({"Sonder", "Eichen", "da", "Heer"});
    EXPECT_TRUE(bekannt("Sondereichen"));
    ww::liste_aufbauen(ww::listen.special, "Sonderzeichen\n");
    ww::dateien.namespecial = "benutzer.lst";
    EXPECT_FALSE(bekannt("Sondereichen"));
    ww::liste_aufbauen(ww::listen.erg, "daher\n");
    EXPECT_FALSE(bekannt("daheer"));

    ww::alles_zuruecksetzen();
    std::strcpy(ww::hilfstabellen.endungsliste[254 - 0xF0][0], "er");
    std::strcpy(ww::hilfstabellen.endungsliste[254 - 0xF0][1], "*");
    liste({"Sonder", "Eichen", "da", "Heer", "dah\xF0"});
    EXPECT_FALSE(bekannt("daheer"));       // daher: a class entry
    EXPECT_TRUE(bekannt("Sondereichen"));
}

// The first letter's edits are looked up among the entries that begin
// with the form's first two bytes; those ranges follow a list rebuilt in
// place, and a neighbour is found at either end of its first letter and
// of the list.
TEST_F(Such, FirstLetterNeighboursFollowTheListRebuiltInPlace) {
    struct Fall {
        std::vector<std::string> dazu;  // the entries besides in and zusehen
        bool bekannt;                   // inzusehen still accepted
    };
    const Fall faelle[] = {
        {{}, true},
        {{"einzusehen", "essen", "eben"}, false},  // the last entry of its first letter
        {{"i", "im", "zu"}, true},                  // an entry of one letter, no neighbour
        {{"zinzusehen"}, false},                    // the last entry of the list
        {{"ainzusehen", "ab"}, false},              // the first entry of the list
        {{"nzusehen"}, false},                      // the first letter dropped
        {{"Einzusehen"}, true},                     // a capital is no letter of a lower-case word
        {{}, true},
    };
    for (const Fall& f : faelle) {
        std::vector<std::string> eintraege{"in", "zusehen"};
        eintraege.insert(eintraege.end(), f.dazu.begin(), f.dazu.end());
        ww::liste_aufbauen(ww::listen.standard, liste_aus(eintraege));
        EXPECT_EQ(bekannt("inzusehen"), f.bekannt) << eintraege.back();
    }
}

// Where many entries begin like the word, the edits at the next position
// are looked up among those that agree in the edited byte: each kind of
// edit there is found, whatever byte the filler entries carry.
TEST_F(Such, NeighboursAmongManyEntriesThatBeginAlike) {
    std::vector<std::string> viele{"in", "zusehen"};
    for (char a = 'a'; a <= 'y'; ++a)
        for (char b = 'a'; b <= 'y'; ++b) viele.push_back(std::string("in") + a + b + "e");
    const std::pair<const char*, bool> faelle[] = {
        {"", true},
        {"inusehen", false},    // a letter dropped behind the shared beginning
        {"inuzsehen", false},   // two neighbours swapped there
        {"inxusehen", false},   // a letter replaced
        {"inazusehen", false},  // a letter added
        {"inzz", true},         // no neighbour: a run at the end of the crowded ones
    };
    for (const auto& [dazu, bekannt_erwartet] : faelle) {
        std::vector<std::string> eintraege = viele;
        if (*dazu != '\0') eintraege.push_back(dazu);
        ww::liste_aufbauen(ww::listen.standard, liste_aus(eintraege));
        EXPECT_EQ(bekannt("inzusehen"), bekannt_erwartet) << dazu;
    }
}

TEST(Vorsilben, BisectsThePrefixTableWithTheFirstLetterLowered) {
    ww::alles_zuruecksetzen();
    char teil[20];
    std::strcpy(teil, "Ver");
    EXPECT_NE(ww::vorsilben(teil), 0);     // empty table
    vorsilben_setzen({"ab", "an", "auf", "be", "ent", "er", "ver", "zer", "\x81" "ber"});
    struct Fall { const char* teil; bool vorsilbe; };
    for (const Fall f : {Fall{"ab", true}, Fall{"Ab", true}, Fall{"an", true}, Fall{"Ent", true}, Fall{"ver", true},
                         Fall{"zer", true}, Fall{"\x9A" "ber", true}, Fall{"Ve", false}, Fall{"verr", false},
                         Fall{"a", false}, Fall{"VER", false}, Fall{"zz", false}}) {
        SCOPED_TRACE(f.teil);
        std::strcpy(teil, f.teil);
        EXPECT_EQ(ww::vorsilben(teil) == 0, f.vorsilbe);
        EXPECT_STREQ(teil, f.teil);        // restored
    }
}

}  // namespace
