// Markup across lines: regions and mathematics that span lines, and the end
// of the input inside them.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "helfer.hpp"

namespace {

std::map<std::string, std::string> listen_mit_befehlen(const std::string& befehle) {
    auto listen = e2e::minimal_listen(true, "");
    listen["wortwart.dat"] = befehle;
    listen["wortwart.key"] = "itemize\r\n";
    return listen;
}

TEST(MarkupRegionen, InputEndingInsideIsErrorFourWithTheLinesSoFarWritten) {
    const struct {
        const char* name;
        std::string text;
        std::string meldung;
    } faelle[] = {
        {"inline mathematics", "eins\n$x\nzwei $$\n", "Couldn't find the $ directive!\n"},
        {"display mathematics", "eins\n$$ x $\nzwei $ drei\n", "Couldn't find the $$ directive!\n"},
        {"command region", "eins\n\\begin{verbatim} x\nzwei", "Couldn't find the \\end{verbatim} directive!\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        e2e::Arbeitsplatz platz;
        platz.schreibe_listen(listen_mit_befehlen("\\begin{verbatim} \\end{verbatim}\n"));
        platz.schreibe("text.tex", f.text);
        const e2e::Ergebnis e = platz.starte(e2e::englisch, {"text", "/q"});
        EXPECT_EQ(e.code, 2);
        EXPECT_EQ(e.fehler, f.meldung);
        EXPECT_EQ(platz.lies("text.tex"), f.text);
        EXPECT_EQ(platz.lies("text.old"), f.text);
    }
}

TEST(MarkupRegionen, RegionsSpanningLinesKeepTheTextByteForByte) {
    e2e::Arbeitsplatz platz;
    platz.schreibe_listen(listen_mit_befehlen("% comment line\n\\begin{verbatim} \\end{verbatim}\n\\label\n"));
    const std::string text =
        "a \\begin{verbatim}\r\n"
        "$ % \\x\r\n"
        "\\end{verbatim} b $$ c\r\n"
        "\r\n"
        "d $$ e $ f $\r\n"
        "\\label{end of text without line end}";
    platz.schreibe("text.tex", text);
    const e2e::Ergebnis e = platz.starte(e2e::englisch, {"text", "/q"});
    EXPECT_EQ(e.code, 0) << e.fehler;
    EXPECT_EQ(e.fehler, "");
    EXPECT_EQ(platz.lies("text.tex"), text);
    EXPECT_EQ(platz.lies("text.old"), text);
}

// The unknown-word reports of a batch run, one "line: word" each.
std::vector<std::string> unbekannte(const std::string& ausgabe) {
    std::vector<std::string> woerter;
    std::istringstream zeilen(ausgabe);
    for (std::string zeile; std::getline(zeilen, zeile);) {
        const std::string kopf = "text.tex: Line ";
        if (zeile.rfind(kopf, 0) != 0) continue;
        const std::size_t doppelpunkt = zeile.find(": '", kopf.size());
        const std::size_t ende = zeile.rfind("' is unknown");
        woerter.push_back(zeile.substr(kopf.size(), doppelpunkt - kopf.size()) + ": " +
                          zeile.substr(doppelpunkt + 3, ende - doppelpunkt - 3));
    }
    return woerter;
}

// What the markup leaves to be checked, seen through the words a batch run
// reports as unknown. Only "Text" is in the list.
TEST(MarkupPruefung, OnlyTheRunningTextIsChecked) {
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> gemeldet;
        std::vector<std::string> argumente = {};
    } faelle[] = {
        {"ss with a space joins the words", "da\\ss es\n", {"1: da\xE1" "es"}},
        {"control symbols end a word", "ab\\,cd\\\\ef \\%gh\n", {"1: ab", "1: cd", "1: ef", "1: gh"}},
        {"two inline formulas", "$abc$$def$ qq\n", {"1: qq"}},
        {"one displayed formula", "$$ abc $ def $$ qq\n", {"1: qq"}},
        {"one-token region runs to its line end", "pp \\label{xyz} qq\nrr\n", {"1: pp", "2: rr"}},
        {"region over lines", "aa \\begin{verbatim}\nbb\n\\end{verbatim} cc\n", {"1: aa", "3: cc"}},
        {"keywords in a row", "\\begin{figure}[htbp] Bildx\n", {"1: Bildx"}},
        {"keyword followed by a letter", "\\x{itemizex} Text\n", {"1: itemizex"}},
        {"environment names are not checked", "\\begin{itemizex} Textt\n\\end{itemizex}\n", {"1: Textt"}},
        {"keys and values are, other items are", "\\x[widht=3cm, fnial]{Textt}\n", {"1: fnial", "1: Textt"}},
        {"title of a command without keyword", "\\section{Einleitung}\n", {"1: Einleitung"}},
        {"comment", "vv % ww $ \\xx\nText\n", {"1: vv"}},
        {"following off: the name is a word", "\\input{kapitel}\n", {"1: kapitel"}, {"/i"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        e2e::Arbeitsplatz platz;
        auto listen = listen_mit_befehlen("\\begin{verbatim} \\end{verbatim}\n\\label\n");
        listen["wortweng.lst"] = "Text\r\n";
        listen["wortwart.key"] = "itemize\r\nfigure\r\nhtbp\r\n";
        platz.schreibe_listen(listen);
        platz.schreibe("text.tex", f.text);
        std::vector<std::string> argumente = {"text", "/q"};
        argumente.insert(argumente.end(), f.argumente.begin(), f.argumente.end());
        const e2e::Ergebnis e = platz.starte(e2e::englisch, argumente);
        EXPECT_EQ(e.code, 0) << e.fehler;
        EXPECT_EQ(unbekannte(e.aus), f.gemeldet) << e.aus;
        EXPECT_EQ(platz.lies("text.tex"), f.text);
    }
}

}  // namespace
