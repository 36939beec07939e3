// Markup across lines: regions and mathematics that span lines, and the end
// of the input inside them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "helfer.hpp"

namespace {

// Runs the programs on small TeX texts and checks what the markup rules leave to be spell-checked.
// The first three tests take regions and formulas that span lines and compare exit code, error
// text and file bytes; the last two compare the words a /q run reports, which unbekannte cuts down
// to "line: word" strings. The English tests take their lists from listen_mit_befehlen, which
// returns the map by value, so a test can still replace entries. The lists and the source must be
// on disk before starte runs the program.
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
        int zeile;  // where the region that stays open began
    } faelle[] = {
        // the first dollar of the pair closes the formula, the second opens one
        {"inline mathematics", "eins\n$x\nzwei $$\n", "Couldn't find the $ directive!\n", 3},
        {"display mathematics", "eins\n$$ x $\nzwei $ drei\n", "Couldn't find the $$ directive!\n", 2},
        {"command region", "eins\n\\begin{verbatim} x\nzwei", "Couldn't find the \\end{verbatim} directive!\n", 2},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        e2e::Arbeitsplatz platz;
        platz.schreibe_listen(listen_mit_befehlen("\\begin{verbatim} \\end{verbatim}\n"));
        platz.schreibe("text.tex", f.text);
        const e2e::Ergebnis e = platz.starte(e2e::englisch, {"text", "/q"});
        EXPECT_EQ(e.code, 2);
        // The place is a sentence of its own because it is looked for twice: after the message on
        // standard error and in the log.
        const std::string ort =
            "It was opened in text.tex on line " + std::to_string(f.zeile) + "; the text checked so far is in text.old.\n";
        // Comparing the whole of standard error also shows that nothing else is reported, neither
        // an unknown word nor a second error.
        EXPECT_EQ(e.fehler, f.meldung + ort);
        EXPECT_NE(platz.lies("wortwart.log").find(ort), std::string::npos);
        // On this error the files are not exchanged: the source keeps its bytes, and the output
        // written so far stays under the .old name. Here that is the whole text, the unfinished
        // region included.
        EXPECT_EQ(platz.lies("text.tex"), f.text);
        EXPECT_EQ(platz.lies("text.old"), f.text);
    }
}

TEST(MarkupRegionen, TheGermanBuildSaysWhereTheRegionOpened) {
    e2e::Arbeitsplatz platz;
    auto listen = e2e::minimal_listen(false, "");
    listen["wortwart.dat"] = "\\begin{verbatim} \\end{verbatim}\n";
    platz.schreibe_listen(listen);
    platz.schreibe("kap/text.tex", "eins\nzwei \\begin{verbatim} x\ndrei\n");
    const e2e::Ergebnis e = platz.starte(e2e::deutsch, {"kap/text", "/q"});
    EXPECT_EQ(e.code, 2);
    // The literal is split after \x81 because a hex escape takes in all hex digits that follow,
    // and the "f" of "fte" is one.
    const std::string ort = "Er beginnt in kap/text.tex in Zeile 2; der bisher gepr\x81" "fte Text steht in kap/text.old.\n";
    EXPECT_EQ(e.fehler, "Der Befehl \\end{verbatim} wurde nicht gefunden!\n" + ort);
    EXPECT_NE(platz.lies("wortwart.log").find(ort), std::string::npos);
}

TEST(MarkupRegionen, RegionsSpanningLinesKeepTheTextByteForByte) {
    e2e::Arbeitsplatz platz;
    // The verbatim content holds a dollar, a percent sign and a command, which would open a
    // formula or a comment if the region did not hide them. The "$$" formula runs over an empty
    // line, and the \label at the end has neither a line end nor an error to follow.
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
        // The source name is part of the prefix, so callers must name their text text.tex.
        const std::string kopf = "text.tex: Line ";
        // rfind with start position 0 can match at the beginning only, which makes it a prefix
        // test; other output, such as the version line, is passed over.
        if (zeile.rfind(kopf, 0) != 0) continue;
        const std::size_t doppelpunkt = zeile.find(": '", kopf.size());
        // The search runs from the back, so that an apostrophe inside the word does not end it
        // early.
        const std::size_t ende = zeile.rfind("' is unknown");
        woerter.push_back(zeile.substr(kopf.size(), doppelpunkt - kopf.size()) + ": " +
                          zeile.substr(doppelpunkt + 3, ende - doppelpunkt - 3));
    }
    return woerter;
}

// What the markup leaves to be checked, seen through the words a batch run
// reports as unknown. Only "Text", "at", "ok" and "open" are in the list.
TEST(MarkupPruefung, OnlyTheRunningTextIsChecked) {
    std::string lang;  // blanks and known words up to byte 246 of a line
    while (lang.size() < 246) lang += "ok ";
    // 82 times "ok " is 246 bytes already, so this fixes the length without changing it. In the
    // row that uses it, the five bytes of \verb then stand at offsets 246 to 250.
    lang.resize(246, ' ');
    const struct {
        const char* name;
        std::string text;
        // Reports in the order of the text, repeats included. A word appears as the program
        // decoded it: "da\ss es" is reported as one word with the code page 850 byte \xE1 for the
        // sharp s.
        std::vector<std::string> gemeldet;
        // The default lets a row leave out the options; the row with /i gives some.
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
        {"option keys and values are passed over, other items checked", "\\x[widht=3cm, fnial]{Textt}\n", {"1: fnial", "1: Textt"}},
        {"title of a command without keyword", "\\section{Einleitung}\n", {"1: Einleitung"}},
        {"comment", "vv % ww $ \\xx\nText\n", {"1: vv"}},
        {"following off: the name is a word", "\\input{kapitel}\n", {"1: kapitel"}, {"/i"}},
        // Markup that TeX reads without complaint is read to the end of the
        // document: nothing is left open, and the text after it is checked.
        {"no keyword across a dollar", "\\qquad$\\vdots$ zork\n", {"1: zork"}},
        {"a keyword, then none across a dollar", "\\mathrm & roman & $\\mathrm{x}$ zork\n", {"1: zork"}},
        {"an escaped dollar inside mathematics", "\\$Revision: 3.1 $, \\$Date: 2001/08/03 $ zork\n", {"1: Revision", "1: zork"}},
        {"a comment inside mathematics", "$a % $ b\nc$ zork\n", {"2: zork"}},
        {"a command across the end of a piece", lang + "\\verb|x| zork\n", {"1: zork"}},
        {"a dollar across the end of a piece", std::string(248, ',') + "$$ x $$ zork\n", {"1: zork"}},
        {"an escaped brace in a brace region", "\\texttt{$\\backslash$x$\\{y\\}$} zork\n", {"1: zork"}},
        {"a nested group in a brace region", "\\texttt{$\\backslash{}$mspace} zork\n", {"1: zork"}},
        {"an escaped brace after a bracket", "\\cite[a\\}b} zork\n", {"1: zork"}},
        {"a brace region ends at a paragraph break", "\\texttt{open\n\nzork\n", {"3: zork"}},
        {"a verbatim delimiter after a backslash", "\\verb|\\| zork\n", {"1: zork"}},
        {"verb with a delimiter of its own", "\\verb.$x. zork\n", {"1: zork"}},
        {"lstinline with options", "\\lstinline[style=x].%. zork\n", {"1: zork"}},
        {"declared short verbatim", "\\MakeShortVerb{\\|}\nok |\\(0,1]| zork |qq|\n", {"2: zork"}},
        {"short verbatim taken back", "\\MakeShortVerb*{\\|}\n\\DeleteShortVerb{\\|}\n|qq| zork\n", {"3: qq", "3: zork"}},
        {"bars round code without a declaration", "ok |$| and |\\(| zork\n", {"1: and", "1: zork"}},
        {"bars round plain text are text", "|qq| a |rr| zork\n", {"1: qq", "1: rr", "1: zork"}},
        {"after code between bars one name between bars is code", "|\\x| a |qq| |rr ss|\n|``tt''| |uu| zork\n",
         {"1: rr", "1: ss", "2: tt", "2: zork"}},
        {"an escaped bar closes nothing", "$|$ \\lstinline.|. zork $\\|$\n", {"1: zork"}},
        {"an empty formula as an argument", "\\pinlabel {$$} [] at zork\n", {"1: zork"}},
        // the document's own control words, wherever they stand in it
        {"a command name where a keyword would be", "\\csi{zork} \\csi{zorkk} zork\n\\zork\n", {"1: zorkk", "1: zork"}},
        {"the argument of a command defined to print code",
         "\\newcommand{\\Lcs}[1]{\\texttt{\\textbackslash #1}}\n\\Lcs[rr]{zork} \\Lcs{zorkk qq} zork\n",
         {"2: rr", "2: zorkk", "2: qq", "2: zork"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        e2e::Arbeitsplatz platz;
        // The command file shows several shapes of entry: a begin and end pair, \label alone,
        // which runs to the line end, \verb between bars, and \texttt and \cite[ which end at a
        // closing brace.
        auto listen = listen_mit_befehlen(
            "\\begin{verbatim} \\end{verbatim}\n\\label\n\\verb| |\n\\texttt{ }\n\\cite[ }\n");
        // With four known words nearly everything the markup lets through is reported, so text
        // wrongly skipped and text wrongly checked both change the result.
        listen["wortweng.lst"] = "Text\r\nat\r\nok\r\nopen\r\n";
        // These replace the single keyword of the helper. The row "\begin{figure}[htbp] Bildx"
        // needs figure and htbp here, or both would be reported before Bildx.
        listen["wortwart.key"] = "itemize\r\nfigure\r\nhtbp\r\nvdots\r\nroman\r\nmathrm\r\n";
        platz.schreibe_listen(listen);
        platz.schreibe("text.tex", f.text);
        std::vector<std::string> argumente = {"text", "/q"};
        argumente.insert(argumente.end(), f.argumente.begin(), f.argumente.end());
        const e2e::Ergebnis e = platz.starte(e2e::englisch, argumente);
        // A region left open would end the run with code 2, so code 0 also shows that the markup
        // was closed before the end of the text.
        EXPECT_EQ(e.code, 0) << e.fehler;
        EXPECT_EQ(e.fehler, "");
        EXPECT_EQ(unbekannte(e.aus), f.gemeldet) << e.aus;
        EXPECT_EQ(platz.lies("text.tex"), f.text);
    }
}

// The shipped command file passes over the names that package documentation
// marks up as such; a command whose name only begins like one is text.
TEST(MarkupPruefung, ShippedCommandFilePassesOverMarkedUpNames) {
    std::ifstream datei(std::string(WORTWART_BINDIR) + "/wortwart.dat", std::ios::binary);
    // The file comes from the build directory; without it the test counts as skipped and not as
    // failed.
    if (!datei) GTEST_SKIP() << "wortwart.dat is not beside the programs";
    // The extra parentheses round the first iterator keep the line from being parsed as the
    // declaration of a function.
    const std::string befehle((std::istreambuf_iterator<char>(datei)), std::istreambuf_iterator<char>());
    const struct { std::string text; std::vector<std::string> gemeldet; } faelle[] = {
        {"\\pkg{amsmathx} \\cls{scrartclx} zork\n", {"1: zork"}},
        {"\\env{flushrightx} \\cs{vphantomx} \\cmd{\\foox} zork\n", {"1: zork"}},
        {"\\file{namex.tex} \\path{dirx/subx} zork\n", {"1: zork"}},
        {"\\csx{qq} \\envy{rr} zork\n", {"1: qq", "1: rr", "1: zork"}},
        {"\\meta{qq} \\marg{rr} zork\n", {"1: qq", "1: rr", "1: zork"}},  // placeholders are prose
        {"\\pkg qq zork\n", {"1: qq", "1: zork"}},                        // without its brace
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        e2e::Arbeitsplatz platz;
        auto listen = listen_mit_befehlen(befehle);
        // The names in the table are not in this list, so a name that the command file fails to
        // pass over shows up as an extra report.
        listen["wortweng.lst"] = "ok\r\n";
        platz.schreibe_listen(listen);
        platz.schreibe("text.tex", f.text);
        const e2e::Ergebnis e = platz.starte(e2e::englisch, {"text", "/q"});
        EXPECT_EQ(e.code, 0) << e.fehler;
        EXPECT_EQ(unbekannte(e.aus), f.gemeldet) << e.aus;
    }
}

}  // namespace
