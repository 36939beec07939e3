// The sample documents with the default lists, and a list built from a
// UTF-8 file used as a user list: batch mode reports exactly the words that
// are wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "helfer.hpp"

namespace fs = std::filesystem;

namespace {

// The macro must expand to a string literal; the default lists, their tables and the list tool are
// all looked up in this directory.
const std::string bindir = WORTWART_BINDIR;
const std::string werkzeug = bindir + "/wortwart-liste";

// Collects the reports in output order with repeats kept, each from the start of its line through
// the verdict. Both languages match, so a report in the wrong one shows up as a difference.
std::vector<std::string> meldungen(const std::string& aus) {
    std::vector<std::string> m;
    // Needs a name of its own: the iterators keep a pointer to the regex, so it must outlive the
    // loop.
    const std::regex zeile("[^\n]*(is unknown|ist unbekannt)");
    for (auto it = std::sregex_iterator(aus.begin(), aus.end(), zeile); it != std::sregex_iterator(); ++it)
        m.push_back(it->str());
    return m;
}

TEST(Beispiele, BatchModeReportsExactlyTheDeliberateTypos) {
    struct Fall {
        bool englisch;
        std::vector<std::string> dateien;
        std::vector<std::string> erwartet;
    };
    // Only the first file of each case is given to the program; the second one's reports appear
    // only if the first pulls it in. The German words are expected in code page 850, where \x84 is
    // ä and \x81 is ü.
    const Fall faelle[] = {
        {true, {"english.tex", "english-chapter.tex"},
         {"english.tex: Line 19: 'recieve' is unknown",
          "english.tex: Line 25: 'langauge' is unknown",
          "english-chapter.tex: Line 3: 'seperate' is unknown",
          "english-chapter.tex: Line 5: 'occured' is unknown"}},
        {false, {"deutsch.tex", "deutsch-kapitel.tex"},
         {"deutsch.tex: Zeile 19: 'Dokumnet' ist unbekannt",
          "deutsch.tex: Zeile 34: 'Erkl\x84rnug' ist unbekannt",
          "deutsch-kapitel.tex: Zeile 4: 'gep\x81rft' ist unbekannt",
          "deutsch-kapitel.tex: Zeile 5: 'Beispeil' ist unbekannt"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.dateien[0]);
        const std::string stamm = f.englisch ? "wortweng" : "wortwart";
        // The skip leaves the whole test, so without wortweng.lst the German case does not run
        // either.
        if (!fs::exists(bindir + "/" + stamm + ".lst")) GTEST_SKIP() << stamm << ".lst was not generated";
        e2e::Arbeitsplatz platz;
        // The default lists and tables, copied so the run's supplement list stays here.
        for (const std::string& name : {stamm + ".lst", stamm + ".end", stamm + ".vor", std::string("wortwart.key"),
                                       std::string("wortwart.dat")})
            fs::copy_file(bindir + "/" + name, platz.listenpfad() + "/" + name);
        for (const auto& name : f.dateien)
            fs::copy_file(std::string(WORTWART_QUELLEN) + "/examples/" + name, platz.pfad() + "/" + name);
        const std::string vorher = platz.lies(f.dateien[0]);

        const e2e::Ergebnis e = platz.starte(f.englisch ? e2e::englisch : e2e::deutsch, {f.dateien[0], "/q"});
        // Unknown words alone do not make a batch run fail.
        EXPECT_EQ(e.code, 0) << e.fehler;
        EXPECT_EQ(meldungen(e.aus), f.erwartet) << e.aus;
        EXPECT_EQ(platz.lies(f.dateien[0]), vorher);
    }
}

TEST(Beispiele, ListBuiltFromUtf8KnowsItsWordsAndNoOthers) {
    e2e::Arbeitsplatz platz;
    platz.schreibe_listen(e2e::minimal_listen(false, "Haus\n"));
    platz.schreibe("eigene.txt", "Gr\xC3\xBC\xC3\x9F" "e\nK\xC3\xA4se-Br\xC3\xB6tchen\nwhat's\n");
    const e2e::Ergebnis bau = platz.starte(werkzeug, {"-o", "eigene.lst", "eigene.txt"});
    ASSERT_EQ(bau.code, 0) << bau.fehler;

    // The list's words again, now in code page 850: ü is \xC3\xBC in the list source but \x81
    // here, so they match only if the encodings are reconciled. The split literal keeps the e out
    // of the hex escape.
    platz.schreibe("brief.tex", "Gr\x81\xE1" "e vom K\x84se und Br\x94tchen, what's Kaese?\nHaus\n");
    const e2e::Ergebnis e = platz.starte(e2e::deutsch, {"brief", "eigene.lst", "/q"});
    EXPECT_EQ(e.code, 0) << e.fehler;
    // 'Kaese' must be reported although Käse is known: ae does not stand in for ä. Käse and
    // Brötchen pass singly though listed only as a hyphenated compound.
    EXPECT_EQ(meldungen(e.aus), (std::vector<std::string>{"brief.tex: Zeile 1: 'vom' ist unbekannt",
                                                          "brief.tex: Zeile 1: 'und' ist unbekannt",
                                                          "brief.tex: Zeile 1: 'Kaese' ist unbekannt"}))
        << e.aus;
}

}  // namespace
