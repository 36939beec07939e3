// Batch mode of the English build collects its report lines for standard
// output and writes them in blocks: what a reader of both streams sees, and
// in which order, must be what line-by-line writing gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helfer.hpp"

namespace {

// Standard output and standard error of one run, joined in one pipe the
// way a terminal or "2>&1" shows them.
e2e::Ergebnis zusammen(const e2e::Arbeitsplatz& platz, const std::string& dokument) {
    return platz.starte("/bin/sh", {"-c", "exec \"$0\" \"$1\" /q 2>&1", e2e::englisch, dokument});
}

TEST(Batchausgabe, ReportLinesKeepTheirPlaceAmongMessagesOnStandardError) {
    e2e::Arbeitsplatz platz;
    platz.schreibe_listen(e2e::minimal_listen(true, "Haus\n"));
    struct Fall {
        const char* name;
        std::string text;
        int code;
        std::vector<std::string> folge;  // what the joined output holds, in this order
    };
    const std::vector<Fall> faelle = {
        {"warning between reports", "Haus erstes\n\\input{fehlt}\nzweites Haus\n", 0,
         {"'erstes' is unknown", "fehlt.tex", "'zweites' is unknown"}},
        {"error after a report", "Haus erstes\n$ x\n", 2, {"'erstes' is unknown", "$"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        platz.schreibe("probe.tex", f.text);
        const auto e = zusammen(platz, "probe.tex");
        EXPECT_EQ(e.code, f.code);
        std::size_t ab = 0;
        for (const std::string& teil : f.folge) {
            const std::size_t fund = e.aus.find(teil, ab);
            ASSERT_NE(fund, std::string::npos) << "'" << teil << "' missing after position " << ab << " in:\n" << e.aus;
            ab = fund + teil.size();
        }
    }
}

TEST(Batchausgabe, EveryReportOfALongRunArrivesOnceAndInOrder) {
    // Far more report lines than one block holds.
    e2e::Arbeitsplatz platz;
    platz.schreibe_listen(e2e::minimal_listen(true, "Haus\n"));
    std::string text;
    std::string erwartet;
    for (int i = 1; i <= 4000; ++i) {
        std::string wort = "wort";
        for (int k = i; k > 0; k /= 26) wort += static_cast<char>('a' + k % 26);
        text += "Haus " + wort + "\n";
        erwartet += "probe.tex: Line " + std::to_string(i) + ": '" + wort + "' is unknown\n";
    }
    platz.schreibe("probe.tex", text);
    const auto e = platz.starte(e2e::englisch, {"probe.tex", "/q"});
    EXPECT_EQ(e.code, 0);
    const std::size_t anfang = e.aus.find("probe.tex: Line 1:");
    ASSERT_NE(anfang, std::string::npos);
    EXPECT_EQ(e.aus.substr(anfang, erwartet.size()), erwartet);
    EXPECT_EQ(e.aus.find("' is unknown", anfang + erwartet.size()), std::string::npos);
}

// A report line holds the file name as it is and the word in the main
// source's encoding: a percent sign in the name is no conversion.
TEST(Batchausgabe, ReportLinesInEachEncodingOfTheSource) {
    struct Fall {
        const char* name;
        const std::string* programm;
        std::string datei;
        std::string text;
        std::string zeile;  // the report line of the word
    };
    const std::vector<Fall> faelle = {
        {"UTF-8", &e2e::englisch, "probe.tex", "Haus\nHaus Gr\xC3\xBC\xC3\x9F" "e\n",
         "probe.tex: Line 2: 'Gr\xC3\xBC\xC3\x9F" "e' is unknown\n"},
        {"Latin-1", &e2e::englisch, "probe.tex", "Gr\xFC\xDF" "e und M\xFCll\n",
         "probe.tex: Line 1: 'Gr\xFC\xDF" "e' is unknown\n"},
        {"code page 850", &e2e::englisch, "probe.tex", "Gr\x81\xE1" "e\n", "probe.tex: Line 1: 'Gr\x81\xE1" "e' is unknown\n"},
        {"ASCII, a name with percent signs", &e2e::englisch, "p%s%i%%.tex", "Haus wort\n",
         "p%s%i%%.tex: Line 1: 'wort' is unknown\n"},
        {"German build", &e2e::deutsch, "probe.tex", "Haus\n\nHaus wort\n", "probe.tex: Zeile 3: 'wort' ist unbekannt\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        e2e::Arbeitsplatz platz;
        platz.schreibe_listen(e2e::minimal_listen(f.programm == &e2e::englisch, "Haus\n"));
        platz.schreibe(f.datei, f.text);
        const auto e = platz.starte(*f.programm, {f.datei, "/q"});
        EXPECT_EQ(e.code, 0);
        EXPECT_NE(e.aus.find(f.zeile), std::string::npos) << testing::PrintToString(e.aus);
    }
}

}  // namespace
