// Markup across lines: regions and mathematics that span lines, and the end
// of the input inside them.
#include <gtest/gtest.h>

#include <map>
#include <string>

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

}  // namespace
