// The list builder as a user runs it: files in, a list file out, and a
// good list never replaced by a broken one.
#include <gtest/gtest.h>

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
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        e2e::Arbeitsplatz platz;
        platz.schreibe("alt.lst", "Haus\n");
        platz.schreibe("a.txt", "Baum\n");
        platz.schreibe("leer.txt", "a 1 b\n");
        const e2e::Ergebnis e = platz.starte(werkzeug, f.argumente);
        EXPECT_EQ(e.code, f.code);
        EXPECT_FALSE(e.fehler.empty());
        EXPECT_EQ(platz.lies("alt.lst"), "Haus\n");
    }
}

TEST(ListeWerkzeug, UnwritableTargetIsReported) {
    e2e::Arbeitsplatz platz;
    platz.schreibe("a.txt", "Baum\n");
    const e2e::Ergebnis e = platz.starte(werkzeug, {"-o", "kein/verzeichnis/x.lst", "a.txt"});
    EXPECT_EQ(e.code, 2);
    EXPECT_NE(e.fehler.find("kein/verzeichnis/x.lst"), std::string::npos);
}

TEST(ListeWerkzeug, HelpGoesToStandardOutput) {
    e2e::Arbeitsplatz platz;
    const e2e::Ergebnis e = platz.starte(werkzeug, {"--help"});
    EXPECT_EQ(e.code, 0);
    EXPECT_NE(e.aus.find("Usage: wortwart-liste"), std::string::npos);
}

}  // namespace
