// The markup handlers on single lines: what stays in the running text
// (lineout), what is copied unchecked (fertig), and where point ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "driver/lauf.hpp"
#include "driver/verschachtelung.hpp"
#include "lists/listen.hpp"
#include "scanner/scanner.hpp"

namespace {

// The running text collected before the markup: no letters, so checking
// it only moves it to fertig, whatever the checker knows. Seeing it at the
// front of fertig shows that the handler had the text before it checked.
const std::string vorher = "1 ";

// The keyword area as the loading builds it from a keyword file.
void schluesselwoerter(const std::string& datei) {
    auto& h = ww::hilfstabellen;
    h.keybereich.clear();
    for (char c : datei) h.keybereich.push_back(c == '\r' || c == '\n' ? '\0' : c);
    h.maxkey = h.keybereich.size();
    h.keybereich.push_back('A');
    h.keybereich.push_back('\0');
    ww::schluessel_indizieren();
}

void befehle(const std::vector<std::pair<std::string, std::string>>& eintraege) {
    auto& h = ww::hilfstabellen;
    h.befehl1.clear();
    h.befehl2.clear();
    for (const auto& [start, schluss] : eintraege) {
        std::array<char, ww::befehlsbreite> a{};
        std::array<char, ww::befehlsbreite> b{};
        std::memcpy(a.data(), start.data(), start.size());
        std::memcpy(b.data(), schluss.data(), schluss.size());
        h.befehl1.push_back(a);
        h.befehl2.push_back(b);
    }
    h.anzahl_befehle = static_cast<int>(eintraege.size());
    ww::befehle_indizieren();
}

struct Fall {
    const char* name;
    std::string zeile;
    std::string lineout;  // running text after the call
    std::string fertig;   // unchecked output after the call
    std::size_t point;
};

void pruefe(const Fall& f) {
    EXPECT_EQ(ww::zeilen.lineout, f.lineout);
    EXPECT_EQ(ww::zeilen.fertig, f.fertig);
    EXPECT_EQ(ww::zeilen.point, f.point);
}

class Markup : public ::testing::Test {
protected:
    void SetUp() override {
        ww::alles_zuruecksetzen();
        schluesselwoerter("");
        befehle({});
        // Written lines land here, so the handlers' writes go somewhere real.
        ww::dateien.aus = std::tmpfile();
        ASSERT_NE(ww::dateien.aus, nullptr);
    }
    void TearDown() override {
        if (ww::dateien.aus) std::fclose(ww::dateien.aus);
        ww::dateien.aus = nullptr;
    }
    // Runs one handler on linein at its first byte, with vorher pending.
    static void starte(const std::string& zeile, void (*handler)()) {
        ww::zeilen.linein = zeile;
        ww::zeilen.point = 0;
        ww::zeilen.lineout = vorher;
        ww::zeilen.fertig.clear();
        handler();
    }
    // Runs backslash on each line of a table and compares with its row.
    static void backslash_pruefen(const std::vector<Fall>& faelle) {
        for (const auto& f : faelle) {
            SCOPED_TRACE(f.name);
            starte(f.zeile, ww::backslash);
            pruefe(f);
        }
    }
};

TEST_F(Markup, ControlWordsAndSymbols) {
    const std::vector<Fall> faelle = {
        // ss with a space keeps the space, so the word runs on past it
        {"ss with space", "\\ss es", vorher + "\\ss ", "", 4},
        {"ss before brace", "\\ss}", vorher + "\\ss", "", 3},
        {"ss at end of text", "\\ss", vorher + "\\ss", "", 3},
        {"ss before umlaut byte", "\\ss\x84", vorher + "\\ss", "", 3},
        // a letter after ss makes it a control word of its own
        {"sslash is a control word", "\\sslash x", "", vorher + "\\sslash", 7},
        {"control word", "\\section{Einleitung}", "", vorher + "\\section", 8},
        {"control word ends at non-ASCII", "\\emph\x81" "ber", "", vorher + "\\emph", 5},
        {"accent stays in word", "\\\"a", vorher + "\\\"", "", 2},
        {"acute", "\\'e", vorher + "\\'", "", 2},
        {"circumflex", "\\^o", vorher + "\\^", "", 2},
        {"grave", "\\`a", vorher + "\\`", "", 2},
        {"ss as 3", "\\3e", vorher + "\\3", "", 2},
        {"hyphenation hint", "\\-x", vorher + "\\-", "", 2},
        {"italic correction", "\\/ ", vorher + "\\/", "", 2},
        {"thin space", "\\,x", "", vorher + "\\,", 2},
        {"line break", "\\\\x", "", vorher + "\\\\", 2},
        {"escaped percent", "\\% x", "", vorher + "\\%", 2},
        {"escaped dollar", "\\$x", "", vorher + "\\$", 2},
        {"backslash before line feed", "\\\n", "", vorher + "\\\n", 2},
        {"backslash before NUL", std::string("\\\0x", 3), "", vorher + std::string("\\\0", 2), 2},
        {"backslash at end of text", "\\", "", vorher + "\\", 1},
        // with following on these are no requests: a letter follows
        {"inputenc", "\\inputenc{x}", "", vorher + "\\inputenc", 9},
        {"includeonly", "\\includeonly{x}", "", vorher + "\\includeonly", 12},
    };
    backslash_pruefen(faelle);
}

TEST_F(Markup, InputIsAControlWordWhenFollowingIsOff) {
    ww::optionen.folgeinput = ww::aus;
    for (const std::string befehl : {"\\input", "\\include"}) {
        SCOPED_TRACE(befehl);
        starte(befehl + "{kap1}", ww::backslash);
        pruefe({"", "", "", vorher + befehl, befehl.size()});
        EXPECT_EQ(ww::verschachtelung.changeinput, ww::aus);
    }
}

TEST_F(Markup, KeywordScan) {
    // CR LF line ends, an empty line, and a last line without a line end
    schluesselwoerter("itemize\r\nfigure\r\n\r\nhtbp\r\nitem\r\nend\r\nvdots\r\nroman\r\nmathrm");
    const std::vector<Fall> faelle = {
        {"keyword with its brace", "\\x{itemize}", "", vorher + "\\x{itemize", 10},
        {"several in a row", "\\x{figure}[htbp] Bild", "", vorher + "\\x{figure}[htbp", 15},
        {"keyword followed by a letter", "\\x{itemizex}", "", vorher + "\\x", 2},
        {"case sensitive", "\\x{Itemize}", "", vorher + "\\x", 2},
        {"no keyword: title is text", "\\section{Einleitung}", "", vorher + "\\section", 8},
        {"keyword at very end of text", "\\x itemize", "", vorher + "\\x itemize", 10},
        // markup between the command and the next letters ends the scan
        {"no keyword across a backslash", "\\x{itemize}\\item Text", "", vorher + "\\x{itemize", 10},
        {"no keyword across a dollar", "\\qquad$\\vdots$", "", vorher + "\\qquad", 6},
        {"a keyword, then none across a dollar", "\\mathrm| & roman & $\\mathrm{x}$", "", vorher + "\\mathrm| & roman", 16},
        {"no keyword across a percent sign", "\\x %itemize", "", vorher + "\\x", 2},
        // the scan starts at the first keyword again after each match
        {"earlier keyword after a later one", "\\x{htbp}{figure} y", "", vorher + "\\x{htbp}{figure", 15},
        {"last keyword without line end", "\\x{end} y", "", vorher + "\\x{end", 6},
        {"non-ASCII byte is no letter", "\\x{item\x84}", "", vorher + "\\x{item", 7},
        {"no letters after the word", "\\x 12.", "", vorher + "\\x", 2},
    };
    backslash_pruefen(faelle);
}

// The scan against a walk of the keyword area in its order, for texts of
// letters of both cases, a brace and a digit after a control word:
// keywords that hold a brace or digit after their letters and begin one
// another, runs of letters longer than the index tells apart, a keyword
// that begins with a brace.
TEST_F(Markup, KeywordScanAgreesWithAWalkOfTheArea) {
    const std::string lang(31, 'a');
    const std::vector<std::string> woerter = {"ab{", "ab", "ab{b", "a", "a{b", "b1", "{ab", "ba",
                                              lang, lang + "a", lang + "{", lang + "ab", "b", "ab1a", "Ab", "A{"};
    std::string datei;
    for (const std::string& w : woerter) datei += w + "\n";
    schluesselwoerter(datei);
    auto buchstabe = [](char c) { return c == 'a' || c == 'b' || c == 'A'; };
    std::vector<std::string> texte = {""};
    for (std::size_t von = 0; von < texte.size(); ++von)
        if (texte[von].size() < 6)
            for (const char b : {'a', 'b', 'A', '{', '1'}) texte.push_back(texte[von] + b);
    for (const std::string& r : {lang.substr(1), lang, lang + "a", lang + "aa"})
        for (const char* danach : {"", "{", "{a", "b", "1", "ab{"}) texte.push_back(r + danach);
    for (std::string text : texte) {
        text = " " + text;  // after the name of the control word
        std::size_t pos = 0;
        for (;;) {
            std::size_t b = pos;
            while (b < text.size() && !buchstabe(text[b])) ++b;
            if (b == text.size()) break;
            std::size_t laenge = 0;
            for (const std::string& w : woerter) {
                const std::size_t e = b + w.size();
                if (text.compare(b, w.size(), w) == 0 && !(e < text.size() && buchstabe(text[e]))) {
                    laenge = w.size();
                    break;
                }
            }
            if (laenge == 0) break;
            pos = b + laenge;
        }
        SCOPED_TRACE(text);
        starte("\\x" + text, ww::backslash);
        EXPECT_EQ(ww::zeilen.fertig, vorher + "\\x" + text.substr(0, pos));
        EXPECT_EQ(ww::zeilen.point, 2 + pos);
    }
}

// The names of the control words the documents write count as keywords:
// where a keyword would stand, such a name is a command's (\cs{makebox});
// so do the names of the command table's commands and environments.
TEST_F(Markup, ControlWordNamesOfTheDocumentAreKeywords) {
    schluesselwoerter("figure");
    befehle({{"\\pagenumbering{", "}"}, {"\\begin{tikzpicture}", "\\end{tikzpicture}"}, {"\\[", "\\]"}});
    ww::scanner.befehlsnamen = {"makebox", "vphantom"};
    const std::vector<Fall> faelle = {
        {"a command of the table", "\\cs{pagenumbering} x", "", vorher + "\\cs{pagenumbering", 17},
        {"an environment of the table", "\\ei{tikzpicture}", "", vorher + "\\ei{tikzpicture", 15},
        {"not the begin of its start string", "\\cs{begin}", "", vorher + "\\cs", 3},
        {"a name in braces", "\\cs{makebox} Text", "", vorher + "\\cs{makebox", 11},
        {"names and keywords in a row", "\\x{figure}{vphantom}{makebox}", "", vorher + "\\x{figure}{vphantom}{makebox", 28},
        {"the whole run of letters", "\\cs{makeboxes}", "", vorher + "\\cs", 3},
        {"case counts", "\\cs{Makebox}", "", vorher + "\\cs", 3},
        {"no other word", "\\cs{makebx}", "", vorher + "\\cs", 3},
        // a bar with a partner on the line may open verbatim text
        {"not across a pair of bars", "\\x|{makebox}| y", "", vorher + "\\x", 2},
        {"across a single bar", "\\x | makebox & y", "", vorher + "\\x | makebox", 12},
        {"a keyword before a pair of bars", "\\x figure |\\y|", "", vorher + "\\x figure", 9},
    };
    backslash_pruefen(faelle);
}

// A document's definitions that put their first argument where nothing is
// checked make that argument a passage where the document uses them.
TEST_F(Markup, DefinitionsThatPutTheirArgumentIntoAPassage) {
    befehle({{"\\texttt{", "}"}, {"\\path{", "}"}, {"\\hypersetup{", "}"}, {"\\textcolor{", "}"}});
    const struct {
        const char* name;
        const char* art;
        std::string text;
        const char* befehl;  // the command whose first argument is a passage, or empty
    } faelle[] = {
        {"into a passage, after a backslash", "newcommand", "{\\Lcs}[1]{\\texttt{\\textbackslash#1}}", "Lcs"},
        {"deeper in a passage", "newcommand", "*{\\tkz}[1]{\\textbf{\\texttt{\\color{x}{#1}}}}", "tkz"},
        {"after a printed backslash", "def", "\\cn#1{{\\protect\\ntt\\bslash#1}}", "cn"},
        {"after a printed backslash and braces", "newcommand", "\\tb[1]{\\textbackslash{} #1}", "tb"},
        {"a body over lines", "newcommand", "{\\Lm}[1]%\n{%\n  \\path{#1}%\n}\n", "Lm"},
        {"the first argument in braces after a default", "newcommand", "{\\Lx}[2][y]{\\emph{#1}\\path{#2}}", "Lx"},
        {"optional first in a document command", "NewDocumentCommand", "{\\Lz}{s o m}{\\texttt{#3}}", "Lz"},
        {"the same passage under another name", "let", "\\cmd=\\texttt", "cmd"},
        {"a command built on one defined so", "newcommand", "{\\m}[1]{\\Lcs{#1}}", "m"},
        {"prose", "newcommand", "{\\zz}[1]{\\emph{#1}}", ""},
        {"only the optional argument in a passage", "newcommand", "{\\Ly}[2][y]{\\texttt{#1}\\emph{#2}}", ""},
        {"after the passage closed", "newcommand", "{\\tc}[1]{\\textcolor{red}{#1}}", ""},
        {"the value of a key", "newcommand", "{\\kw}[1]{\\hypersetup{pdfkeywords={#1}}}", ""},
        {"no arguments", "newcommand", "{\\na}{\\texttt{x}}", ""},
        {"a delimited parameter", "def", "\\dx#1.{\\texttt{#1}}", ""},
        {"a verbatim argument", "NewDocumentCommand", "{\\ltx}{v}{\\texttt{#1}}", ""},
        {"another command", "let", "\\x\\emph", ""},
        {"a body that does not close", "newcommand", "{\\open}[1]{\\emph{", ""},
    };
    ww::scanner.eigene_befehle = {"Lcs"};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(ww::definition_lesen(f.art, f.text).value_or(""), f.befehl);
    }
}

// Where the document uses such a command on one name, that argument is
// passed over; options before it are running text.
TEST_F(Markup, ArgumentsOfTheDocumentsOwnCommands) {
    ww::scanner.definitionen = {{"newcommand", "{\\Lcs}[1]{\\texttt{#1}}"}};
    befehle({{"\\texttt{", "}"}});
    const std::vector<Fall> faelle = {
        {"one name", "\\Lcs{hvFloat} Text", "", vorher + "\\Lcs{hvFloat}", 13},
        {"options and a star before it", "\\Lcs*[1, 2]{x}", "", vorher + "\\Lcs*[1, 2]{x}", 14},
        {"words apart are text", "\\Lcs{two words}", "", vorher + "\\Lcs", 4},
        {"a group inside is text", "\\Lcs{a{b}}", "", vorher + "\\Lcs", 4},
        {"not closed on the line", "\\Lcs{open", "", vorher + "\\Lcs", 4},
        {"no argument", "\\Lcs x", "", vorher + "\\Lcs", 4},
        {"another command", "\\Lcsx{a}", "", vorher + "\\Lcsx", 5},
    };
    backslash_pruefen(faelle);
    EXPECT_TRUE(ww::scanner.definitionen.empty()) << "read at the first control word";
}

TEST_F(Markup, EmptyKeywordAreaPassesNothing) {
    for (const std::string datei : {"", "\r\n\r\n"}) {
        schluesselwoerter(datei);
        starte("\\x{itemize}", ww::backslash);
        pruefe({"", "", "", vorher + "\\x", 2});
    }
}

// The name in braces after \begin and \end is passed over whatever it is;
// keywords after it are scanned as after any control word, and the
// command table still comes first.
TEST_F(Markup, EnvironmentNameIsPassedOver) {
    schluesselwoerter("htbp\r\n");
    befehle({{"\\begin{verbatim}", "\\end{verbatim}"}});
    const std::vector<Fall> faelle = {
        {"unknown name", "\\begin{symbols} Text", "", vorher + "\\begin{symbols}", 15},
        {"end", "\\end{lscommand}.", "", vorher + "\\end{lscommand}", 15},
        {"starred name with digits", "\\begin{align2*}", "", vorher + "\\begin{align2*}", 15},
        {"blank before the brace", "\\begin {Xy}", "", vorher + "\\begin {Xy}", 11},
        {"keywords after the name", "\\begin{figure}[htbp] Bild", "", vorher + "\\begin{figure}[htbp", 19},
        {"options after the name are text", "\\begin{box}[width=3cm]", "", vorher + "\\begin{box}", 11},
        {"command table first", "\\begin{verbatim}x\\end{verbatim}", "", "\\begin{verbatim}x\\end{verbatim}", 31},
        {"no closing brace: text", "\\begin{symbols", "", vorher + "\\begin", 6},
        {"empty braces: text", "\\begin{}", "", vorher + "\\begin", 6},
        {"markup in the braces: text", "\\begin{a\\b}", "", vorher + "\\begin", 6},
        {"a dollar in the braces: text", "\\begin{a$b}", "", vorher + "\\begin", 6},
        {"a percent sign in the braces: text", "\\begin{a%b}", "", vorher + "\\begin", 6},
        {"a brace in the braces: text", "\\begin{a{b}}", "", vorher + "\\begin", 6},
        {"a line end in the braces: text", "\\begin{a\rb}", "", vorher + "\\begin", 6},
        {"a zero byte in the braces: text", std::string("\\begin{a\0b}", 11), "", vorher + "\\begin", 6},
        {"bracket first: text", "\\begin[x]{name}", "", vorher + "\\begin", 6},
        {"other commands: text", "\\beginx{name}", "", vorher + "\\beginx", 7},
        {"a title is text", "\\section{symbols}", "", vorher + "\\section", 8},
    };
    backslash_pruefen(faelle);
}

TEST_F(Markup, CommandTableLookup) {
    befehle({{"\\verb|", "|"}, {"\\ver", "x"}, {"\\[", "\\]"}, {"\\label", ""}});
    const struct {
        std::string text;
        int eintrag;
    } faelle[] = {
        {"\\verb|a|", 0},
        {"\\verbatim", 1},  // a start string that is a prefix of a longer command matches it
        {"\\vex", 4},
        {"\\[ x \\]", 2},
        {"\\label{x}", 3},
        {"\\", 4},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        ww::zeilen.linein = f.text;
        ww::zeilen.point = 0;
        EXPECT_EQ(ww::ueberlesen(), f.eintrag);
    }
    // ueberlesen looks at point, not the start of the line
    ww::zeilen.linein = "ab\\[";
    ww::zeilen.point = 2;
    EXPECT_EQ(ww::ueberlesen(), 2);
}

TEST_F(Markup, OneByteStartStringKeepsItsPlaceInTheTable) {
    // A one-byte start string matches whatever follows it, so it wins over
    // every later entry and loses to every earlier one.
    befehle({{"\\ab", "x"}, {"\\", "y"}, {"\\c", "z"}, {"%", "w"}});
    const struct {
        std::string text;
        int eintrag;
    } faelle[] = {
        {"\\ab", 0},
        {"\\abc", 0},
        {"\\a", 1},
        {"\\c", 1},
        {"\\", 1},
        {"%x", 3},
        {"x", 4},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        ww::zeilen.linein = f.text;
        ww::zeilen.point = 0;
        EXPECT_EQ(ww::ueberlesen(), f.eintrag);
    }
}

// The index against a walk of the table in its order, for every text of up
// to ten bytes made of a backslash and the bytes the start strings are made
// of, a zero byte among them: start strings shorter and longer than eight
// bytes that begin one another, an equal pair (the first wins), a one-byte
// one and an empty one (never matches).
// The same without the one-byte entry, and with a count of entries that
// leaves the last ones of the table out.
TEST_F(Markup, CommandTableLookupAgreesWithAWalkOfTheTable) {
    const std::vector<std::pair<std::string, std::string>> tabelle = {
        {"\\b{b{b{b{b", "1"}, {"\\b{b{b{bb{", "2"}, {"\\b{b{b{b", "3"}, {"\\b{b{b{", "4"}, {"\\bb", "5"},
        {"\\b{b{b{b", "6"}, {"", "7"}, {"\\b{b{b{b{", "8"}, {"\\{", "9"}, {"\\", "10"}, {"b{b{b{b{", "11"}};
    auto ohne_einbyte = tabelle;
    ohne_einbyte.erase(ohne_einbyte.begin() + 9);
    const std::string bytes("b{\0", 3);
    std::vector<std::string> texte = {"\\", "b"};
    for (std::size_t von = 0; von < texte.size(); ++von)
        if (texte[von].size() < 10)
            for (const char b : bytes) texte.push_back(texte[von] + b);
    for (const auto& eintraege : {tabelle, ohne_einbyte}) {
        for (const int anzahl : {static_cast<int>(eintraege.size()), 3}) {
            befehle(eintraege);
            ww::hilfstabellen.anzahl_befehle = anzahl;
            for (const std::string& text : texte) {
                int erwartet = anzahl;
                for (int i = 0; i < anzahl; ++i) {
                    const std::string start = ww::hilfstabellen.befehl1[static_cast<std::size_t>(i)].data();
                    if (!start.empty() && text.starts_with(start)) {
                        erwartet = i;
                        break;
                    }
                }
                ww::zeilen.linein = "x" + text;
                ww::zeilen.point = 1;
                ASSERT_EQ(ww::ueberlesen(), erwartet)
                    << testing::PrintToString(text) << ", " << eintraege.size() << " entries, " << anzahl << " counted";
            }
        }
    }
}

TEST_F(Markup, RegionsOnOneLine) {
    befehle({{"\\[", "\\]"}, {"\\label", "\n"}, {"\\ss", "}"}});
    schluesselwoerter("itemize\r\n");
    // Text before a region is checked and written out before the region
    // starts, so fertig holds only the region itself.
    const std::vector<Fall> faelle = {
        {"displayed formula", "\\[ x \\] y", "", "\\[ x \\]", 7},
        {"region to line end", "\\label{x} y\n", "", "\\label{x} y\n", 12},
        // the start string's own bytes are not searched for the end string
        {"end search after start", "\\[\\]z", "", "\\[\\]", 4},
        // the ss rule comes first; with a letter after it the table is asked
        {"ss before table", "\\ss{}", vorher + "\\ss", "", 3},
        {"table after ss with letter", "\\sslash}x", "", "\\sslash}", 8},
    };
    backslash_pruefen(faelle);
}

TEST_F(Markup, MathematicsOnOneLine) {
    const std::vector<Fall> faelle = {
        {"inline", "$a$$b$", "", "$a$", 3},
        {"display with single dollar inside", "$$ x $ y $$z", "", "$$ x $ y $$", 11},
        {"escaped dollar does not end it", "$a\\$ b$ c", "", "$a\\$ b$", 7},
        {"escaped backslash before the dollar", "$a\\\\$ b", "", "$a\\\\$", 5},
        {"escaped dollar in display", "$$a\\$$ b$$", "", "$$a\\$$ b$$", 10},
        {"escaped percent inside is part of it", "$a\\%b$ c", "", "$a\\%b$", 6},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        starte(f.zeile, ww::dollar);
        pruefe(f);
    }
}

// A full piece of an overlong line ends where nothing is cut: after the
// last blank of its second half, else after the last byte that ends words
// and commands, else where it is full.
TEST_F(Markup, PiecesOfLongLinesEndWhereNothingIsCut) {
    befehle({{"\\verb*|", "|"}, {"\\begin{verbatim*}", "\\end{verbatim*}"}});
    const std::string k(249, ',');  // commas: a cut may fall after any of them
    const struct {
        const char* name;
        std::string stueck;
        int naechstes;
        std::size_t ende;
    } faelle[] = {
        {"after the last blank", std::string(246, 'a') + " \\v", 'e', 247},
        {"blank beats a later comma", std::string(200, 'a') + " " + std::string(40, 'b') + "," + std::string(7, 'c'), 'c', 201},
        {"after a comma when there is no blank", std::string(230, 'a') + "," + std::string(18, 'b'), 'b', 231},
        {"a command name is not cut", k.substr(0, 240) + "\\emphasis", 'x', 240},
        {"a word with an accent is not cut", k.substr(0, 241) + "M\\\"uller", 's', 241},
        {"a control symbol stays whole", k.substr(0, 247) + "\\-", 'x', 247},
        {"a control space may end a piece", k.substr(0, 247) + "\\ ", 'x', 249},
        {"the blank after ss joins the words", std::string(100, 'x') + " " + k.substr(0, 144) + "\\ss ", 'e', 245},
        {"a display delimiter is not cut", k.substr(0, 248) + "$", '$', 248},
        {"one dollar may end a piece", k.substr(0, 248) + "$", 'x', 249},
        {"a start string is not cut", k.substr(0, 243) + "\\verb*", '|', 243},
        {"an end string is not cut", k.substr(0, 240) + "\\end{verb", 'a', 240},
        {"the line end follows", std::string(249, 'a'), '\n', 249},
        {"no place to cut", std::string(249, 'a'), 'a', 249},
        {"only the second half is looked at", std::string(100, 'a') + " " + std::string(148, 'a'), 'a', 249},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_EQ(f.stueck.size(), 249u);
        EXPECT_EQ(ww::stueckende(f.stueck, f.naechstes), f.ende);
    }
}

TEST_F(Markup, CommentRunsToLineEnd) {
    starte("% a $ b \\x\r\n", ww::prozent);
    pruefe({"", "", "", "% a $ b \\x\r\n", 12});
    ww::zeilen.linein = "Text % Rest";
    ww::zeilen.point = 5;
    ww::zeilen.lineout.clear();
    ww::zeilen.fertig.clear();
    ww::prozent();
    pruefe({"", "", "", "% Rest", 11});
}

}  // namespace

namespace {

std::string inhalt(std::FILE* datei) {
    std::string text;
    std::rewind(datei);
    for (int c; (c = std::fgetc(datei)) != EOF;) text += static_cast<char>(c);
    return text;
}

TEST_F(Markup, NestedInputTakesTheName) {
    const struct {
        const char* name;
        std::string zeile;
        std::string fertig;  // command and name, copied unchecked
        std::string dateiname;
        std::size_t point;
    } faelle[] = {
        {"braces", "\\input{kap1} x", "\\input{kap1", "kap1", 11},
        {"include", "\\include{kap1}", "\\include{kap1", "kap1", 13},
        {"blank and extension", "\\input kap1.tex\n", "\\input kap1.tex", "kap1.tex", 15},
        {"blanks and braces mixed", "\\input { {kap1} ", "\\input { {kap1", "kap1", 14},
        {"path", "\\input{../kap/eins}", "\\input{../kap/eins", "../kap/eins", 18},
        {"carriage return ends the name", "\\input{kap1\r\n", "\\input{kap1", "kap1", 11},
        {"empty braces", "\\input{}", "\\input{", "", 7},
        // the command word runs to the first blank or brace, here the line end
        {"line end after command", "\\input\n", "\\input\n", "", 7},
        {"tab after command", "\\input\tkap1\n", "\\input\tkap1\n", "", 12},
        {"end of text after command", "\\input", "\\input", "", 6},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        ww::verschachtelung.changeinput = ww::aus;
        starte(f.zeile, ww::backslash);
        EXPECT_EQ(ww::zeilen.lineout, "");
        EXPECT_EQ(ww::zeilen.fertig, vorher + f.fertig);
        EXPECT_EQ(ww::verschachtelung.dummyname, f.dateiname);
        EXPECT_EQ(ww::zeilen.point, f.point);
        EXPECT_EQ(ww::verschachtelung.changeinput, ww::an);
    }
}

TEST_F(Markup, SecondRequestInALineReplacesTheFirst) {
    starte("\\input{a}\\input{b}", ww::backslash);
    ASSERT_EQ(ww::zeilen.point, 8u);
    ww::zeilen.lineout += "}";
    ww::zeilen.point = 9;
    ww::backslash();
    EXPECT_EQ(ww::zeilen.fertig, vorher + "\\input{a}\\input{b");
    EXPECT_EQ(ww::verschachtelung.dummyname, "b");
}

// Requests that are refused leave the current file as it was and report
// in the log (and on standard error).
TEST_F(Markup, RefusedRequestsKeepTheCurrentFile) {
    const struct {
        const char* name;
        int tiefe;
        std::string dateiname;
        std::string log;
    } faelle[] = {
        {"fifth level", 4, "tief", "\nToo many nested input-files!\ntief will not be checked!\n"},
        {"empty name", 0, "", "\nWarning: couldn't open !\n"},
        {"empty name deep down", 3, "", "\nWarning: couldn't open !\n"},
        // 246 characters and ".tex" do not fit in 249
        {"name too long", 0, std::string(246, 'x'), "\nWarning: couldn't open " + std::string(246, 'x') + "!\n"},
        {"only dots", 0, "..", "\nWarning: couldn't open ..!\n"},
        {"itself", 1, "haupt.tex", "\nWarning: couldn't open haupt.tex!\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        std::FILE* log = std::tmpfile();
        ASSERT_NE(log, nullptr);
        ww::dateien.logfile = log;
        ww::dateien.Name_eingabe = "haupt.tex";
        ww::dateien.Name_ausgabe = "haupt.old";
        ww::zeilen.zeile = 17;
        ww::verschachtelung.rekur = f.tiefe;
        ww::verschachtelung.dummyname = f.dateiname;
        ww::verschachtelung.changeinput = ww::an;
        std::FILE* aus = ww::dateien.aus;

        testing::internal::CaptureStderr();
        ww::changeeingabe();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), f.log);
        EXPECT_EQ(inhalt(log), f.log);
        EXPECT_EQ(ww::verschachtelung.changeinput, ww::aus);
        EXPECT_EQ(ww::verschachtelung.rekur, f.tiefe);
        EXPECT_EQ(ww::dateien.Name_eingabe, "haupt.tex");
        EXPECT_EQ(ww::dateien.Name_ausgabe, "haupt.old");
        EXPECT_EQ(ww::dateien.aus, aus);
        EXPECT_EQ(ww::zeilen.zeile, 17);
        std::fclose(log);
        ww::dateien.logfile = nullptr;
    }
}

}  // namespace
