// Correction proposals: the distance measure and the proposal block, on
// lists small enough to work the expected proposals out by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "correction/korrektur.hpp"
#include "dialoghilfe.hpp"
#include "lists/listen.hpp"
#include "recognition/erkennung.hpp"
#include "scanner/scanner.hpp"

namespace {

void setze(char* ziel, std::size_t breite, const std::string& text) {
    ASSERT_LT(text.size(), breite);
    std::memcpy(ziel, text.c_str(), text.size() + 1);
}

void wort_setzen(const std::string& wort, const std::string& rest = "") {
    setze(ww::scanner.wort, ww::wortbreite, wort);
    setze(ww::erkennung.Rest, ww::teilbreite, rest);
}

void endungen_setzen(unsigned char klasse, std::initializer_list<const char*> endungen) {
    auto& liste = ww::hilfstabellen.endungsliste[254 - klasse];
    int i = 0;
    for (const char* e : endungen) std::strcpy(liste[i++], e);
    std::strcpy(liste[i], "*");
}

TEST(Sinnvoll, DistanceFromTheEndsAgainstTheThreshold) {
    struct Fall { const char* wort; const char* rest; const char* form; int schwelle; int erwartet; };
    const Fall faelle[] = {
        {"Haus", "", "haus", 1, ww::an},       // case counts: one substitution
        {"Haus", "", "Haus", 1, ww::an},
        {"Haus", "", "hause", 1, ww::aus},     // distance 2
        {"Haus", "", "hause", 2, ww::an},
        {"abcdef", "", "abcxyz", 3, ww::an},   // distance 3
        {"abcdef", "", "abwxyz", 3, ww::aus},  // distance 4
        {"Hau", "", "Haus", 1, ww::an},        // one insertion at the end
        {"ab", "", "ab", 3, ww::aus},          // a form of two characters is never offered
        {"xyz", "", "ab", 3, ww::aus},
        {"abc", "", "abd", 2, ww::an},
        {"abc", "", "abd", 3, ww::aus},        // the longer word is no longer than the threshold
        {"abcd", "", "ab", 3, ww::aus},        // the unknown word is the longer one, still only two characters offered
        {"abcd", "", "abx", 3, ww::an},        // the unknown word is the longer one
        // A composition is measured against its unknown first part as
        // written at the start of the word.
        {"Xausboot", "xaus", "Haus", 1, ww::an},
        {"Xausboot", "xaus", "Hausboot", 3, ww::aus},
        {"Xausboot", "", "Hausboot", 1, ww::an},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.wort) + "/" + f.rest + " ~ " + f.form + " t=" + std::to_string(f.schwelle));
        ww::alles_zuruecksetzen();
        wort_setzen(f.wort, f.rest);
        EXPECT_EQ(ww::sinnvoll(f.form, f.schwelle), f.erwartet);
    }
}

// Runs the proposal block and returns what it showed.
std::string vorschlaege_zeigen() {
    dialoghilfe::Bildschirm bildschirm;
    ww::vorschlag();
    return bildschirm.text();
}

TEST(Vorschlag, PlainEntriesAroundTheCentreUpToDistanceThree) {
    struct Fall { std::int32_t mitte; std::string erwartet; };
    // Entries 0-6; entry 6 is the list's last and never used.
    const Fall faelle[] = {
        {3, "Proposals for correction:\na) Baum, b) Baus, c) Haus, d) Maus\n"},  // Mausefalle too far
        {0, "Proposals for correction:\na) Baum, b) Baus\nc) Haus\n"},           // Apfel too far; the search adds Haus
        {5, "Proposals for correction:\na) Haus, b) Maus\n"},                   // Zaun is the last entry
        {40, "Proposals for correction:\n\na) Haus\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.mitte);
        ww::alles_zuruecksetzen();
        ww::liste_aufbauen(ww::listen.standard, "Apfel\nBaum\nBaus\nHaus\nMausefalle\nMaus\nZaun\n");
        ww::erkennung.aktpos = f.mitte;
        wort_setzen("Hxus");
        EXPECT_EQ(vorschlaege_zeigen(), f.erwartet);
    }
}

TEST(Vorschlag, ClassEntriesTakeDistanceTwoOnlyWhenNoFormCameWithinOne) {
    struct Fall { std::string wort; std::string erwartet; };
    const Fall faelle[] = {
        // Hund (distance 2) left out of the neighbourhood; the search adds it.
        {"Hundez", "a) Hunde, b) Hundes, c) Hunden\nd) Hund\n"},
        {"Hundxx", "a) Hund, b) Hunde, c) Hundes, d) Hunden\n"},
        {"Katzen", "\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.wort);
        ww::alles_zuruecksetzen();
        endungen_setzen(0xFE, {"", "e", "es", "en"});
        ww::liste_aufbauen(ww::listen.standard, "Hund\xFE\nZ\n");
        wort_setzen(f.wort);
        EXPECT_EQ(vorschlaege_zeigen(), "Proposals for correction:\n" + f.erwartet);
    }
}

TEST(Vorschlag, MultiFormEntryAtTheFarEdgeExpandsEveryVariant) {
    ww::alles_zuruecksetzen();
    endungen_setzen(0xF6, {"", "es"});
    endungen_setzen(0xFE, {"", "e"});
    ww::liste_aufbauen(ww::listen.standard, "Baum,haus\xF6,\xFE,\xA6\nBlumentopf\nBootshaken\nZ\n");
    ww::erkennung.aktpos = 2;  // the multi-form entry is at offset -2
    wort_setzen("Baume");
    EXPECT_EQ(vorschlaege_zeigen(), "Proposals for correction:\na) Baum, b) Baume\n");

    wort_setzen("Baumhauser");
    EXPECT_EQ(vorschlaege_zeigen(), "Proposals for correction:\na) Baumhauses\nb) Baumhaus\n");
}

TEST(Vorschlag, EntriesThatSelectNoEndingListAreNotOffered) {
    ww::alles_zuruecksetzen();
    endungen_setzen(0xFE, {""});
    // '1' is no class byte; list 14 (0xF0) was never filled; the
    // multi-form entry's second variant ends in no class byte either.
    ww::liste_aufbauen(ww::listen.standard, "Haus1\nHaus\xF0\nHaus,\xFE,x1,\xA6\nZ\n");
    ww::erkennung.aktpos = 1;
    wort_setzen("Haus");
    EXPECT_EQ(vorschlaege_zeigen(), "Proposals for correction:\na) Haus\n");
}

TEST(Vorschlag, TwentyProposalsAtMostLabelledAToT) {
    ww::alles_zuruecksetzen();
    endungen_setzen(0xFD, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l",
                           "m", "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x"});
    ww::liste_aufbauen(ww::listen.standard, "Haus\xFD\nZ\n");
    wort_setzen("Hausz");
    std::string erwartet = "Proposals for correction:\n";
    for (char c = 'a'; c <= 't'; ++c) erwartet += std::string(c == 'a' ? "" : ", ") + c + ") Haus" + c;
    EXPECT_EQ(vorschlaege_zeigen(), erwartet + "\n");
    EXPECT_EQ(ww::korrektur.anzahlvorschlaege, 20);
    EXPECT_STREQ(ww::korrektur.vorschlagpuffer[19], "Haust");
}

TEST(Vorschlag, FormsLongerThanFortyNineCharactersAreNotOffered) {
    ww::alles_zuruecksetzen();
    const std::string lang49(49, 'a'), lang50(50, 'a');
    ww::liste_aufbauen(ww::listen.standard, lang49 + "\n" + lang50 + "\nz\n");
    wort_setzen(lang50);
    EXPECT_EQ(vorschlaege_zeigen(), "Proposals for correction:\na) " + lang49 + "\n");
    EXPECT_EQ(ww::korrektur.anzahlvorschlaege, 1);
}

TEST(Vorschlag, OneLinePerListInUseNumberedAcrossThem) {
    ww::alles_zuruecksetzen();
    endungen_setzen(0xFE, {"", "e"});
    const std::string liste = " Haus\xFE\nHaus\xFE\nZ\n";
    ww::liste_aufbauen(ww::listen.standard, liste);
    ww::liste_aufbauen(ww::listen.special, liste);
    ww::liste_aufbauen(ww::listen.special2, "Z\n");
    ww::dateien.namespecial = "benutzer.lst";
    ww::dateien.namespecial2 = "text.lst";
    wort_setzen("Hause");
    // The standard list expands both class entries; in the user list an
    // entry starting with a blank is offered as it stands.
    EXPECT_EQ(vorschlaege_zeigen(),
              "Proposals for correction:\n"
              "a)  Haus, b)  Hause, c) Haus, d) Hause\n"
              "e)  Haus\xFE, f) Haus, g) Hause\n"
              "\n");
    EXPECT_EQ(ww::korrektur.anzahlvorschlaege, 7);
    EXPECT_STREQ(ww::korrektur.vorschlagpuffer[4], " Haus\xFE");
}

}  // namespace

namespace {

std::vector<std::string> woerter(const std::vector<ww::Vorschlag>& v, ww::Herkunft herkunft) {
    std::vector<std::string> w;
    for (const auto& x : v)
        if (x.herkunft == herkunft) w.push_back(x.wort);
    return w;
}

// The word comes as an argument, whatever the scanner holds; the places
// where the searches ended come with it.
TEST(VorschlaegeSammeln, NeighbourhoodFirstThenTheSearchForTheGivenWord) {
    ww::alles_zuruecksetzen();
    ww::liste_aufbauen(ww::listen.standard, "Apfel\nBaum\nBaus\nHaus\nMausefalle\nMaus\nZaun\n");
    wort_setzen("Zaun");
    ww::Suchspuren spuren;
    spuren.aktpos = 0;
    const auto v = ww::vorschlaege_sammeln("Hxus", spuren);
    EXPECT_EQ(woerter(v, ww::Herkunft::standardliste), (std::vector<std::string>{"Baum", "Baus"}));
    EXPECT_EQ(woerter(v, ww::Herkunft::suche), (std::vector<std::string>{"Haus"}));
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[2].herkunft, ww::Herkunft::suche);
}

// A list loaded again after words were written into it gets a new index:
// the search never reads the old contents. Nothing here depends on the
// scanner's word, which is empty.
TEST(VorschlaegeSammeln, TheIndexFollowsAListLoadedAgain) {
    ww::alles_zuruecksetzen();
    ww::liste_aufbauen(ww::listen.standard, "Haus\nZ\n");
    EXPECT_EQ(ww::weitere_vorschlaege("Hsus", {}, 20), std::vector<std::string>{"Haus"});
    ww::liste_aufbauen(ww::listen.standard, "Apfel\nHals\nHaus\nHeus\nZ\n");
    EXPECT_EQ(ww::weitere_vorschlaege("Hsus", {}, 20), (std::vector<std::string>{"Haus", "Heus"}));
    // The supplement list too; a letter left out ranks before a wrong one.
    ww::liste_aufbauen(ww::listen.erg, "Hsusi\n");
    EXPECT_EQ(ww::weitere_vorschlaege("Hsus", {}, 1), std::vector<std::string>{"Hsusi"});
}

// The index gathers the letters of its forms only for the lengths a word
// needs: later words of a run that need other lengths, some of them
// gathered already and some not, still find their forms, and a word whose
// lengths are all gathered finds the same as before.
TEST(VorschlaegeSammeln, EachWordOfARunFindsFormsOfTheLengthsItNeeds) {
    ww::alles_zuruecksetzen();
    ww::liste_aufbauen(ww::listen.standard, "Bau\nHaus\nKlammer\nKlammern\nZ\nZwischenraum\n");
    const struct {
        const char* wort;
        std::vector<std::string> erwartet;
    } faelle[] = {
        {"Hsus", {"Haus"}},
        {"Zwischenruam", {"Zwischenraum"}},
        {"Klamemr", {"Klammer", "Klammern"}},
        {"Bsu", {"Bau"}},
        {"Hsus", {"Haus"}},
    };
    for (const auto& f : faelle) EXPECT_EQ(ww::weitere_vorschlaege(f.wort, {}, 2), f.erwartet) << f.wort;
}

// The search's proposals for a word with the given standard list and tiers.
std::vector<std::string> mit_stufen(const char* liste, const char* stufen, const char* wort) {
    ww::alles_zuruecksetzen();
    ww::liste_aufbauen(ww::listen.standard, liste);
    ww::korrektur.index.stufen = stufen;
    ww::korrektur.index.stufen_gelesen = true;
    return ww::weitere_vorschlaege(wort, {}, 2);
}

// Word-frequency tiers rank the commoner of two as near forms first; a
// form in no tier, or on a line whose tier is missing or out of range,
// counts as the rarest, and without tiers the kind of slip decides (a
// first letter kept). A last line without a line end is found too.
TEST(VorschlaegeSammeln, CommonerWordsFirstAmongAsNearForms) {
    const struct {
        const char* stufen;
        const char* erster;
    } faelle[] = {
        {"", "Hewn"},
        {"When\t0\n", "When"},
        {"Hewn\t3\nWhen\t1\n", "When"},
        {"Hewn\t1\nWhen\t1\n", "Hewn"},
        {"Hewn\t\nWhen\t4", "When"},
        {"Hewn\t9\nWhen\t4\n", "When"},
        {"Hewn\nWhen\t4\n", "When"},
        {"\n\n\t\nzzz\t0\n", "Hewn"},
        // A second digit, the tier of a count in texts, weighs a quarter
        // of a tier a step; a line without one counts as never seen.
        {"Hewn\t13\nWhen\t10\n", "When"},
        {"Hewn\t11\nWhen\t10\n", "Hewn"},
        {"Hewn\t1\nWhen\t12\n", "When"},
    };
    for (const auto& f : faelle) {
        const auto v = mit_stufen("Hewn\nWhen\nZ\n", f.stufen, "Hwen");
        ASSERT_EQ(v.size(), 2u) << f.stufen;
        EXPECT_EQ(v[0], f.erster) << f.stufen;
    }
}

// Two words run together are proposed as common as the rarer of them: of
// "for the" and "fort he" the pair whose rarer word is commoner comes first.
TEST(VorschlaegeSammeln, AMissingBlankRanksByTheRarerWord) {
    const struct {
        const char* stufen;
        const char* erster;
    } faelle[] = {
        {"", "for the"},
        {"fort\t0\nhe\t0\nthe\t0\n", "fort he"},
        {"for\t0\nfort\t0\nhe\t1\nthe\t0\n", "for the"},
    };
    for (const auto& f : faelle) {
        const auto v = mit_stufen("for\nfort\nhe\nthe\nz\n", f.stufen, "forthe");
        ASSERT_EQ(v.size(), 2u) << f.stufen;
        EXPECT_EQ(v[0], f.erster) << f.stufen;
    }
}

}  // namespace
