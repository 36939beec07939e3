// The list builder as a user runs it: files in, a list file out, and a
// good list never replaced by a broken one.
#include <gtest/gtest.h>

#include <filesystem>

#include "helfer.hpp"

namespace {

const std::string werkzeug = std::string(WORTWART_BINDIR) + "/wortwart-liste";

TEST(ListeWerkzeug, BuildsOneListFromSeveralFiles) {
    e2e::Arbeitsplatz platz;
    platz.schreibe("a.txt", "Stra\xC3\x9F" "e\nisn't\nZebra\n");
    platz.schreibe("b.txt", "Zebra\r\nM\xC3\xBCller\r\n");
    const e2e::Ergebnis e = platz.starte(werkzeug, {"-o", "neu.lst", "a.txt", "b.txt"});
    EXPECT_EQ(e.code, 0) << e.fehler;
    EXPECT_EQ(platz.lies("neu.lst"), "M\x81ller\nStra\xE1" "e\nZebra\nisn\n");
    EXPECT_FALSE(platz.gibt("neu.lst.neu"));
}

// The tiers counted in UTF-8 texts: words in code page 850, the escapes
// of manual pages no part of a word, a capital counted for the small form
// too; 3 times is tier 2, fewer tier 3. A text that cannot be read
// writes nothing.
TEST(ListeWerkzeug, WordFrequencyTiersFromTexts) {
    e2e::Arbeitsplatz platz;
    platz.schreibe("a.txt", "Die die die \\fBBahn\\fR f\xC3\xBCr\n");
    platz.schreibe("b.man", ".SH \\(emBahn\n");
    const std::string stufen = std::string(WORTWART_BINDIR) + "/wortwart-stufen";
    const e2e::Ergebnis e = platz.starte(stufen, {"st.stf", "a.txt", "b.man"});
    EXPECT_EQ(e.code, 0) << e.fehler;
    EXPECT_EQ(platz.lies("st.stf"), "Bahn\t3\nDie\t3\nSH\t3\nbahn\t3\ndie\t2\nf\x81r\t3\nsH\t3\n");
    // With a list, only its words.
    platz.schreibe("liste.txt", "Bahn\r\ndie\nf\xC3\xBCr\nHund\n");
    const e2e::Ergebnis l = platz.starte(stufen, {"-w", "liste.txt", "st.stf", "a.txt", "b.man"});
    EXPECT_EQ(l.code, 0) << l.fehler;
    EXPECT_EQ(platz.lies("st.stf"), "Bahn\t3\ndie\t2\nf\x81r\t3\n");
    // With the tiers of another file first: the counted tier follows as a
    // second digit; a word given twice keeps its first tier.
    platz.schreibe("scowl.stf", "Bahn\t1\nZug\t0\nZug\t3\n");
    const e2e::Ergebnis t = platz.starte(stufen, {"-w", "liste.txt", "-t", "scowl.stf", "st.stf", "a.txt", "b.man"});
    EXPECT_EQ(t.code, 0) << t.fehler;
    EXPECT_EQ(platz.lies("st.stf"), "Bahn\t13\nZug\t0\ndie\t52\nf\x81r\t53\n");
    const e2e::Ergebnis fehlt = platz.starte(stufen, {"neu.stf", "fehlt.txt"});
    EXPECT_EQ(fehlt.code, 2);
    EXPECT_FALSE(platz.gibt("neu.stf"));
}

TEST(ListeWerkzeug, ReadsStandardInputAndWritesStandardOutput) {
    e2e::Arbeitsplatz platz;
    const e2e::Ergebnis e = platz.starte(werkzeug, {}, "beta\nalpha\nbeta\n");
    EXPECT_EQ(e.code, 0) << e.fehler;
    EXPECT_EQ(e.aus, "alpha\nbeta\n");
}

TEST(ListeWerkzeug, FailuresLeaveTheOldListAlone) {
    struct Fall { const char* name; std::vector<std::string> argumente; int code; };
    const Fall faelle[] = {
        {"missing input", {"-o", "alt.lst", "fehlt.txt"}, 2},
        {"no word in the input", {"-o", "alt.lst", "leer.txt"}, 2},
        {"unknown option", {"-x", "-o", "alt.lst", "a.txt"}, 1},
        {"-o without name", {"a.txt", "-o"}, 1},
        {"--no-parts-of without name", {"-o", "alt.lst", "a.txt", "--no-parts-of"}, 1},
        {"--no-parts-of list missing", {"--no-parts-of", "fehlt.txt", "-o", "alt.lst", "a.txt"}, 2},
        {"--apart-from without name", {"-o", "alt.lst", "a.txt", "--apart-from"}, 1},
        {"--apart-from list missing", {"--apart-from", "fehlt.txt", "-o", "alt.lst", "a.txt"}, 2},
        {"--apart-from leaves no word", {"--apart-from", "a.txt", "-o", "alt.lst", "a.txt"}, 2},
        {"--except without name", {"-o", "alt.lst", "a.txt", "--except"}, 1},
        {"--except list missing", {"--except", "fehlt.lst", "-o", "alt.lst", "a.txt"}, 2},
        {"--except leaves no word", {"--except", "a.txt", "-o", "alt.lst", "a.txt"}, 2},
        {"--tiers without name", {"-o", "alt.lst", "a.txt", "--tiers"}, 1},
        {"--tiers missing", {"--short-whole-words", "--tiers", "fehlt.stf", "-o", "alt.lst", "a.txt"}, 2},
        {"--prefixes missing",
         {"--short-whole-words", "--tiers", "a.stf", "--prefixes", "fehlt.vor", "-o", "alt.lst", "a.txt"}, 2},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        e2e::Arbeitsplatz platz;
        platz.schreibe("alt.lst", "Haus\n");
        platz.schreibe("a.txt", "Baum\n");
        platz.schreibe("leer.txt", "a 1 b\n");
        platz.schreibe("a.stf", "Baum\t0\n");
        const e2e::Ergebnis e = platz.starte(werkzeug, f.argumente);
        EXPECT_EQ(e.code, f.code);
        EXPECT_FALSE(e.fehler.empty());
        EXPECT_EQ(platz.lies("alt.lst"), "Haus\n");
    }
}

// Words of the large list that begin or end a word of the small one are left
// out; the small list's own words stay, whatever they begin or end.
TEST(ListeWerkzeug, LeavesOutPartsOfTheWordsOfAnotherList) {
    e2e::Arbeitsplatz platz;
    platz.schreibe("klein.txt", "environment\nbetween\nen\nsanserif\nO'Brien\n");
    platz.schreibe("gross.txt", "environ\ntween\nEnviron\nenvironments\nbetweens\nviron\nserif's\nBrien\nzebra\n");
    const e2e::Ergebnis e = platz.starte(werkzeug, {"--no-parts-of", "klein.txt", "-o", "neu.lst", "klein.txt", "gross.txt"});
    EXPECT_EQ(e.code, 0) << e.fehler;
    // "viron" stands inside "environment", not at its beginning or end;
    // "Brien" is a word of the small list once it is cut at the apostrophe.
    EXPECT_EQ(platz.lies("neu.lst"), "Brien\nbetween\nbetweens\nen\nenvironment\nenvironments\nsanserif\nviron\nzebra\n");
}

// The English whole-word list as the build makes it: what the large list
// adds to the standard list built from it (a list of the checker, code page
// 850, so "\x84rger" there is "\xc3\xa4rger" in the UTF-8 input), apart
// from the slips of the commonest words.
TEST(ListeWerkzeug, WholeWordsTheStandardListLeavesOut) {
    e2e::Arbeitsplatz platz;
    platz.schreibe("standard.lst", "font\npage\n\x84rger\n");
    platz.schreibe("haeufig.txt", "one\ntwo\n");
    platz.schreibe("gross.txt", "font\nserif\nfooter\npage\n\xc3\xa4rger\nane\nwo\nFont\n");
    const e2e::Ergebnis e = platz.starte(
        werkzeug, {"--except", "standard.lst", "--apart-from", "haeufig.txt", "-o", "ganz.lst", "gross.txt"});
    EXPECT_EQ(e.code, 0) << e.fehler;
    EXPECT_EQ(platz.lies("ganz.lst"), "Font\nfooter\nserif\n");
}

// The short German words that count as whole words only, from the word list,
// the frequency tiers and the prefixes, as the build makes them.
TEST(ListeWerkzeug, ShortWholeWordsFromTiersAndPrefixes) {
    e2e::Arbeitsplatz platz;
    platz.schreibe("woerter.txt", "beim\nauf\nText\nspe\nFlut\nZellen\n");
    platz.schreibe("w.stf", "Flut\t1\nText\t0\nauf\t0\nbeim\t0\n");
    platz.schreibe("w.vor", "auf\r\nver\r\n");
    const e2e::Ergebnis e = platz.starte(
        werkzeug, {"--short-whole-words", "--tiers", "w.stf", "--prefixes", "w.vor", "-o", "ganz.lst", "woerter.txt"});
    EXPECT_EQ(e.code, 0) << e.fehler;
    EXPECT_EQ(platz.lies("ganz.lst"), "beim\nspe\n");
    // Tiers without counts give an empty part, and that is no failure.
    platz.schreibe("leer.stf", "");
    const e2e::Ergebnis leer =
        platz.starte(werkzeug, {"--short-whole-words", "--tiers", "leer.stf", "-o", "leer.lst", "woerter.txt"});
    EXPECT_EQ(leer.code, 0) << leer.fehler;
    EXPECT_EQ(platz.lies("leer.lst"), "");
}

TEST(ListeWerkzeug, UnwritableTargetIsReported) {
    e2e::Arbeitsplatz platz;
    platz.schreibe("a.txt", "Baum\n");
    const e2e::Ergebnis e = platz.starte(werkzeug, {"-o", "kein/verzeichnis/x.lst", "a.txt"});
    EXPECT_EQ(e.code, 2);
    EXPECT_NE(e.fehler.find("kein/verzeichnis/x.lst"), std::string::npos);
}

TEST(ListeWerkzeug, CompiledFormIsWrittenBesideTheListAndChecksAlike) {
    e2e::Arbeitsplatz platz;
    platz.schreibe("w.txt", "Apfel\nBirne\nHaus\n");
    ASSERT_EQ(platz.starte(werkzeug, {"-o", "listen/wortweng.lst", "w.txt"}).code, 0);
    ASSERT_TRUE(platz.gibt("listen/wortweng.lst.abbild"));
    auto listen = e2e::minimal_listen(true, "");
    listen.erase("wortweng.lst");
    platz.schreibe_listen(listen);
    const std::string text = "Apfel Birne Hause Haus Mond\n";
    auto pruefen = [&] {
        platz.schreibe("t.tex", text);
        return platz.starte(e2e::englisch, {"t.tex", "/q"});
    };
    const e2e::Ergebnis abgebildet = pruefen();
    // A list changed after its compiled form was written is read as text.
    platz.schreibe("listen/wortweng.lst", "Apfel\nBirne\nHaus\nMond\n");
    const e2e::Ergebnis geaendert = pruefen();
    platz.schreibe("listen/wortweng.lst", "Apfel\nBirne\nHaus\n");
    const e2e::Ergebnis gelesen = pruefen();
    EXPECT_EQ(abgebildet.code, 0) << abgebildet.fehler;
    EXPECT_EQ(abgebildet.aus, gelesen.aus);
    EXPECT_NE(abgebildet.aus.find("Hause"), std::string::npos);
    EXPECT_NE(abgebildet.aus.find("Mond"), std::string::npos);
    EXPECT_EQ(geaendert.aus.find("Mond"), std::string::npos);
    EXPECT_EQ(platz.lies("t.tex"), text);

    // --compile writes it for a list as it stands, which stays unchanged.
    ASSERT_EQ(platz.starte(werkzeug, {"--compile", "listen/wortweng.lst"}).code, 0);
    EXPECT_EQ(platz.lies("listen/wortweng.lst"), "Apfel\nBirne\nHaus\n");
    EXPECT_EQ(pruefen().aus, gelesen.aus);
    const e2e::Ergebnis fehlt = platz.starte(werkzeug, {"--compile", "fehlt.lst"});
    EXPECT_EQ(fehlt.code, 2);
    EXPECT_NE(fehlt.fehler.find("fehlt.lst"), std::string::npos);
    EXPECT_FALSE(platz.gibt("fehlt.lst.abbild"));
}

TEST(ListeWerkzeug, ProposalsAreAlikeWithTheCompiledFormsIndexAndWithout) {
    // The compiled form carries the index of the proposal search; a run
    // without it builds the index from the list. Plain forms, a class and
    // a multi-form entry.
    e2e::Dokumentplatz platz("Apfel\nBaum\xF0\nDokument\nHaus,t\xF6,\xF0,\xA6\nTabelle\nZwetschge\nzu\n",
                             "Dokumnet\nTabelel\nApefl\nZwetschen\nHaust\nBaume\n");
    ASSERT_EQ(platz.starte(werkzeug, {"--compile", "listen/wortwart.lst"}).code, 0);
    const auto dialog = [&] {
        auto lauf = platz.starte_im_hintergrund(e2e::deutsch, {"doc"});
        lauf.tippe(std::string(24, '\n'));
        return lauf.ende();
    };
    const e2e::Ergebnis mit = dialog();
    ASSERT_TRUE(platz.gibt("listen/wortwart.lst.abbild"));
    std::filesystem::remove(platz.listenpfad() + "/wortwart.lst.abbild");
    const e2e::Ergebnis ohne = dialog();
    EXPECT_EQ(mit.code, 0) << mit.fehler;
    EXPECT_EQ(mit.aus, ohne.aus);
    for (const char* vorschlag : {"Dokument", "Tabelle", "Apfel", "Zwetschge"})
        EXPECT_NE(mit.aus.find(std::string(") ") + vorschlag), std::string::npos) << vorschlag;
}

TEST(ListeWerkzeug, HelpGoesToStandardOutput) {
    e2e::Arbeitsplatz platz;
    const e2e::Ergebnis e = platz.starte(werkzeug, {"--help"});
    EXPECT_EQ(e.code, 0);
    EXPECT_NE(e.aus.find("Usage: wortwart-liste"), std::string::npos);
}

}  // namespace
