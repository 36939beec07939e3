// Documents in Latin-1, Latin-9, Windows-1252 and plain ASCII: how a file's
// encoding is found, its lines in code page 850 form, the way back to its
// own bytes, and corrections and reports in the right encoding.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "driver/kodierung.hpp"
#include "driver/lauf.hpp"
#include "driver/zeilenschleife.hpp"
#include "ein_aus.hpp"

namespace {

using testhilfe::inhalt_von;
using testhilfe::mit_inhalt;
using ww::Dateikodierung;

// Fixture for tests that send a whole document through the program's global input and output. Call
// `oeffnen` first, then read with `neuezeile` or let `durchgereicht` run the document to its end.
class Kodierung : public testhilfe::MitEinUndAus {
protected:
    // Puts the text behind the global input, gives the output a fresh temporary file and lets
    // `kodierung_oeffnen` find the encoding. This must come before the first `neuezeile`, since
    // lines are converted by the encoding found here.
    void oeffnen(const std::string& inhalt) {
        ww::dateien.ein = mit_inhalt(inhalt);
        ww::dateien.aus = std::tmpfile();
        ww::kodierung_oeffnen(ww::dateien.ein, true);
    }
    // Every line read goes out with a change made to it, as the dialogue
    // leaves it: aendern gets the line in code page 850 form.
    template <typename F>
    std::string durchgereicht(F aendern) {
        // `neuezeile` fills `linein` and returns false at the end of the input; `schreiben` sends
        // out `fertig`. The line must therefore be put into `fertig` before each `schreiben`, even
        // when nothing in it changes.
        while (ww::neuezeile()) {
            ww::zeilen.fertig = aendern(ww::zeilen.linein);
            ww::schreiben();
        }
        return inhalt_von(ww::dateien.aus);
    }
    std::string durchgereicht() {
        return durchgereicht([](const std::string& zeile) { return zeile; });
    }
};

std::string alle_bytes() {
    std::string text;
    // Counts in int, since a char could not reach 256 and the loop would not end. Byte 10 is
    // itself a line feed, so the text makes two lines: bytes 0 to 10, then 11 to 255 with the
    // added line end.
    for (int c = 0; c < 256; ++c) text += static_cast<char>(c);
    return text + "\n";
}

TEST_F(Kodierung, TheEncodingOfAFile) {
    // The literals are split after "\xDF" because a hex escape takes in every hex digit that
    // follows; "\xDFe" would be read as a single escape.
    const std::string latin1_text = "Gr\xF6\xDF" "e und M\xFC" "he\n";
    const std::string cp850_text = "Gr\x94\xE1" "e und M\x81" "he\n";
    struct Fall {
        const char* name;
        std::string inhalt;
        Dateikodierung erwartet;
    };
    // The order of precedence: bytes without any code above 127 are ASCII, valid UTF-8 beats a
    // declaration, a known declaration beats the letter codes, and these are weighed only at the
    // end. Only codes next to letters count there, and code page 850 wins when the two sides are
    // equal, as with one \xE4 against one \x84. In the last case the declaration starts at offset
    // 16381, so only its first three bytes lie in the first block of 16384.
    const std::vector<Fall> faelle = {
        {"empty", "", Dateikodierung::ascii},
        {"ASCII", "Die Erkl\\\"arung\n", Dateikodierung::ascii},
        {"ASCII with a Latin-1 declaration", "\\usepackage[latin1]{inputenc}\nx\n", Dateikodierung::ascii},
        {"UTF-8", "Gr\xC3\xB6\xC3\x9F" "e\n", Dateikodierung::utf8},
        {"UTF-8 wins over a declaration", "\\usepackage[latin1]{inputenc}\nGr\xC3\xB6\xC3\x9F" "e\n",
         Dateikodierung::utf8},
        {"Latin-1 umlauts", latin1_text, Dateikodierung::latin1},
        {"Latin-1 umlauts and Windows quotes", "\x84" "Gr\xF6\xDF" "e\x93 M\xFC" "he\n", Dateikodierung::cp1252},
        {"code page 850 umlauts", cp850_text, Dateikodierung::cp850},
        {"more code page 850 than Latin-1 codes", cp850_text + "\xE4x\n", Dateikodierung::cp850},
        {"nothing decides: \xE9 alone", "caf\xE9\n", Dateikodierung::cp850},
        {"nothing decides: umlaut codes away from letters", "\xC4\xC4\xC4 \xDC\xDC \x84 \n",
         Dateikodierung::cp850},
        {"a tie", "\xE4x \x84x\n", Dateikodierung::cp850},
        {"declaration latin1", "\\usepackage[latin1]{inputenc}\n" + cp850_text, Dateikodierung::latin1},
        {"declaration latin9", "\\usepackage[latin9]{inputenc}\ncaf\xE9 \xA4\n", Dateikodierung::latin9},
        {"declaration ansinew", "\\usepackage[ansinew]{inputenc}\ncaf\xE9\n", Dateikodierung::cp1252},
        {"declaration cp1252", "\\usepackage[cp1252]{inputenc}\ncaf\xE9\n", Dateikodierung::cp1252},
        {"declaration cp850 over Latin-1 bytes", "\\usepackage[cp850]{inputenc}\n" + latin1_text,
         Dateikodierung::cp850},
        {"\\inputencoding", "\\inputencoding{latin1}\ncaf\xE9\n", Dateikodierung::latin1},
        {"a declared UTF-8 that is not: the bytes decide", "\\usepackage[utf8]{inputenc}\n" + latin1_text,
         Dateikodierung::latin1},
        {"a declaration in a comment does not count", "% \\usepackage[latin1]{inputenc}\ncaf\xE9\n",
         Dateikodierung::cp850},
        {"an unknown encoding: the bytes decide", "\\usepackage[latin2]{inputenc}\n" + latin1_text,
         Dateikodierung::latin1},
        {"a declaration after a long first block", std::string(20000, 'x') + "\n\\usepackage[latin1]{inputenc}\ncaf\xE9",
         Dateikodierung::latin1},
        {"a package line after \\begin{document} is an example",
         cp850_text + "\\begin{document}\n\\verb|\\usepackage[latin1]{inputenc}|\n", Dateikodierung::cp850},
        {"\\inputencoding after \\begin{document} counts", "\\begin{document}\n\\inputencoding{latin1}\n" + cp850_text,
         Dateikodierung::latin1},
        {"a declaration across the block boundary", std::string(16380, 'x') + "\n\\usepackage[latin1]{inputenc}\n\xE9",
         Dateikodierung::latin1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        std::FILE* datei = mit_inhalt(f.inhalt);
        const ww::Dateibefund befund = ww::datei_untersuchen(datei);
        EXPECT_EQ(ww::kodierung_bestimmen(befund, std::nullopt), f.erwartet);
        // The look runs through the file with the same handle that later reads the lines, so it
        // has to rewind; otherwise the start of the document would be skipped.
        EXPECT_EQ(std::ftell(datei), 0) << "the file is read from its start afterwards";
        std::fclose(datei);
    }
}

TEST_F(Kodierung, AnIncludedFileFollowsTheDeclarationAroundIt) {
    std::FILE* datei = mit_inhalt("caf\xE9 und Gr\x94\xE1" "e\n");
    // One code fits Latin-1 (\xE9) and two fit code page 850 (\x94, \xE1), so the bytes alone give
    // code page 850. That makes it visible when the second argument, the encoding of the
    // surrounding file, overrides them.
    const ww::Dateibefund befund = ww::datei_untersuchen(datei);
    std::fclose(datei);
    EXPECT_EQ(ww::kodierung_bestimmen(befund, std::nullopt), Dateikodierung::cp850);
    EXPECT_EQ(ww::kodierung_bestimmen(befund, Dateikodierung::latin1), Dateikodierung::latin1);
    // UTF-8 from outside cannot hold for bytes that are not valid UTF-8, so here the bytes decide
    // again.
    EXPECT_EQ(ww::kodierung_bestimmen(befund, Dateikodierung::utf8), Dateikodierung::cp850);
    // A declaration of its own counts first.
    datei = mit_inhalt("\\inputencoding{latin9}\ncaf\xE9\n");
    EXPECT_EQ(ww::kodierung_bestimmen(ww::datei_untersuchen(datei), Dateikodierung::latin1), Dateikodierung::latin9);
    std::fclose(datei);
    // In a file included after \begin{document} a package line is an
    // example in the text; \inputencoding still switches.
    datei = mit_inhalt("\\usepackage[latin1]{inputenc}\nGr\x94\xE1" "e\n");
    // The flag true says that the file starts after \begin{document}. The package line is then
    // ignored and \x94 and \xE1 decide.
    EXPECT_EQ(ww::kodierung_bestimmen(ww::datei_untersuchen(datei, true), std::nullopt), Dateikodierung::cp850);
    std::fclose(datei);
    datei = mit_inhalt("\\inputencoding{latin1}\nGr\x94\xE1" "e\n");
    EXPECT_EQ(ww::kodierung_bestimmen(ww::datei_untersuchen(datei, true), std::nullopt), Dateikodierung::latin1);
    std::fclose(datei);
}

// The same look at a file gathers the names of its control words for the
// scanner: letters after a backslash, two or more, wherever they stand.
TEST_F(Kodierung, TheNamesOfAFilesControlWords) {
    using Namen = ww::Namensmenge;
    const std::string block(16383, 'x');  // the look reads 16384 bytes at a time
    // The block cases place a name across the edge at offset 16384. With 16380 filler bytes the
    // backslash and "mak" end the first block and "ebox" opens the second. With 16350, 33 of the
    // 64 letters lie before the edge and 31 after it, so the length limit has to be counted over
    // both blocks.
    const struct {
        const char* name;
        std::string inhalt;
        Namen erwartet;
    } faelle[] = {
        {"names in text, arguments and comments", "Ein \\makebox{x}\\cs{vphantom} % \\zork\n",
         {"cs", "makebox", "zork"}},
        {"each name once", "\\emph{a} \\emph{b}\n", {"emph"}},
        {"a name ends at a non-letter", "\\foo2 \\bar@x \\baz*\n", {"bar", "baz", "foo"}},
        {"one letter and control symbols are no names", "\\a \\, \\% \\@name \\\\\n", {}},
        {"a line break before letters is no name", "a\\\\b \\\\\\\\cd\n", {}},
        {"a name at the end of the file", "x \\relax", {"relax"}},
        {"a name across the end of a block", block.substr(0, 16380) + "\\makebox\n", {"makebox"}},
        {"a backslash at the end of a block", block + "\\makebox\n", {"makebox"}},
        {"a line break across the end of a block", block + "\\\\makebox\n", {}},
        {"a name too long for a word", "\\" + std::string(65, 'a') + " \\" + std::string(64, 'b') + "\n",
         {std::string(64, 'b')}},
        {"a long name across the end of a block", block.substr(0, 16350) + "\\" + std::string(64, 'c') + "\n",
         {std::string(64, 'c')}},
        {"a name too long across the end of a block", block.substr(0, 16350) + "\\" + std::string(65, 'e') + "\n", {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        std::FILE* datei = mit_inhalt(f.inhalt);
        EXPECT_EQ(ww::datei_untersuchen(datei).befehlsnamen, f.erwartet);
        std::fclose(datei);
    }
}

// ... and counts its words for the spelling of an English document: runs of
// four to 32 ASCII letters, the first letter lowered, but no command names
// and no environment names, across the ends of blocks, in the first 64 KiB.
TEST_F(Kodierung, TheWordsOfAFileForItsSpelling) {
    const std::string block(16383, ' ');
    // The spaces end at offset 65529, so "colour" fills 65529 to 65534 and the blank at 65535 is
    // the last byte of the sample. "colours" fills the sample to its last byte; its end is not
    // seen, and it is not counted.
    const std::string probe(65536 - 7, ' ');  // the sample ends one byte after a word of six letters
    // The expected pairs also name words that must not be counted, with 0. "Colour" is found under
    // the same count as "colour" because the lookup lowers the first letter too. "centre" counts
    // twice in the environment case: a blank after \begin keeps its brace from being taken as an
    // environment name, and the second brace is plain text.
    const struct {
        const char* name;
        std::string inhalt;
        std::vector<std::pair<std::string, std::uint32_t>> erwartet;
    } faelle[] = {
        {"words and how often", "the colour, colour; Colour\n",
         {{"colour", 3}, {"the", 0}, {"Colour", 3}, {"colours", 0}}},
        {"capitals throughout are another word", "COLOUR\n", {{"colour", 0}, {"cOLOUR", 1}}},
        {"command names", "\\colour \\\\colour\\colour\n", {{"colour", 0}}},
        {"environment names", "\\begin{centre}\\end{centre}\\begin {centre}{centre}\n", {{"centre", 2}}},
        {"a word across the end of a block", block.substr(0, 16381) + "colour\n", {{"colour", 1}, {"lour", 0}}},
        {"a name across the end of a block", block.substr(0, 16381) + "\\colour\n", {{"colour", 0}}},
        {"an environment across the end of a block", block + "\\begin{centre}\n", {{"centre", 0}}},
        {"too long a word", std::string(33, 'a') + " " + std::string(32, 'b') + "\n",
         {{std::string(33, 'a'), 0}, {std::string(32, 'b'), 1}}},
        {"the last word of the sample", probe + "colour centre\n", {{"colour", 1}, {"centre", 0}}},
        {"a word cut by the end of the sample", probe + "colours\n", {{"colours", 0}, {"colour", 0}}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        std::FILE* datei = mit_inhalt(f.inhalt);
        const ww::Dateibefund befund = ww::datei_untersuchen(datei);
        // Counts are kept by hash and not by spelling, so a word has to go through `worthash`
        // before it can be looked up.
        for (const auto& [wort, zahl] : f.erwartet) EXPECT_EQ(befund.woerter.wie_oft(ww::worthash(wort)), zahl) << wort;
        std::fclose(datei);
    }
}

// ... and keeps the text after each command that defines another, for the
// scanner to read: from the end of its name on, at most 1024 bytes, across
// the end of a block too.
TEST_F(Kodierung, TheDefinitionsOfAFile) {
    const std::string block(16383, 'x');
    // The kept texts may overlap, since each runs on over the definitions after it: the text of
    // \newcommand contains the \def and the \let that follow. The limit of 1024 bytes includes the
    // brace, which leaves 1023 of the 2000 letters.
    const struct {
        const char* name;
        std::string inhalt;
        std::vector<std::pair<std::string, std::string>> erwartet;
    } faelle[] = {
        {"each kind", "\\newcommand{\\a}[1]{x}\n\\def\\b#1{y}\\let\\c\\d",
         {{"newcommand", "{\\a}[1]{x}\n\\def\\b#1{y}\\let\\c\\d"}, {"def", "\\b#1{y}\\let\\c\\d"}, {"let", "\\c\\d"}}},
        {"a name that begins like one", "\\newcommandx{a}\\definecolor{b}", {}},
        {"at most 1024 bytes", "\\def{" + std::string(2000, 'y'), {{"def", "{" + std::string(1023, 'y')}}},
        {"across the end of a block", block.substr(0, 16380) + "\\def\\z#1{w}", {{"def", "\\z#1{w}"}}},
        {"the name across the end of a block", block.substr(0, 16382) + "\\def\\z", {{"def", "\\z"}}},
        {"at the very end", "x \\def", {{"def", ""}}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        std::FILE* datei = mit_inhalt(f.inhalt);
        std::vector<std::pair<std::string, std::string>> gefunden;
        // The loop binds to a member of the returned object, which keeps the whole object alive
        // until the loop ends. The texts are copied into strings, so they can be compared after
        // that.
        for (const auto& d : ww::datei_untersuchen(datei).definitionen) gefunden.emplace_back(d.art, d.text);
        EXPECT_EQ(gefunden, f.erwartet);
        std::fclose(datei);
    }
    // Every command that defines another, each beside names of its length
    // that do not: the text after each of the former is kept.
    const std::vector<std::string> definierende = {
        "newcommand", "renewcommand", "providecommand", "DeclareRobustCommand", "def", "gdef", "edef", "xdef", "let",
        "NewDocumentCommand", "RenewDocumentCommand", "ProvideDocumentCommand", "DeclareDocumentCommand"};
    std::string inhalt;
    std::vector<std::size_t> enden;
    for (const std::string& d : definierende) {
        std::string anders = d;
        // Changes one letter in the middle, so "def" becomes "dxf": same length, same first and
        // last letter. A check of only these would take it for a definition.
        anders[anders.size() / 2] = anders[anders.size() / 2] == 'x' ? 'y' : 'x';
        inhalt += "\\" + anders + "{a} \\" + d;
        // Notes the offset just behind the name, where the kept text has to start.
        enden.push_back(inhalt.size());
        inhalt += "{b} ";
    }
    std::vector<std::pair<std::string, std::string>> erwartet;
    // The whole input has 442 bytes, less than the limit of 1024, so each expected text simply
    // runs from the end of its name to the end of the file.
    for (std::size_t k = 0; k < definierende.size(); ++k) erwartet.emplace_back(definierende[k], inhalt.substr(enden[k]));
    std::FILE* datei = mit_inhalt(inhalt);
    std::vector<std::pair<std::string, std::string>> gefunden;
    for (const auto& d : ww::datei_untersuchen(datei).definitionen) gefunden.emplace_back(d.art, d.text);
    EXPECT_EQ(gefunden, erwartet);
    std::fclose(datei);
}

TEST_F(Kodierung, Declarations) {
    struct Fall {
        const char* zeile;
        std::optional<Dateikodierung> erwartet;
        // When true, only \inputencoding counts and a package line is passed over, which is the
        // rule after \begin{document}.
        bool nur_umschaltung = false;
    };
    // Blanks between the parts and a CR at the end do no harm. Of several options the last one
    // counts, so "utf8,latin1" gives Latin-1 and the reverse order UTF-8. Other packages may share
    // the braces, but inputenc must be among them. "\%" is a printed percent sign and starts no
    // comment. An unknown encoding or a missing bracket gives no declaration at all.
    const std::vector<Fall> faelle = {
        {"\\usepackage[latin1]{inputenc}", Dateikodierung::latin1},
        {"  \\usepackage [ latin9 ] { inputenc }\r", Dateikodierung::latin9},
        {"\\RequirePackage[ansinew]{inputenc}", Dateikodierung::cp1252},
        {"\\usepackage[T1]{fontenc}\\usepackage[cp1252]{inputenc}", Dateikodierung::cp1252},
        {"\\usepackage[utf8,latin1]{inputenc}", Dateikodierung::latin1},
        {"\\usepackage[latin1,utf8]{inputenc}", Dateikodierung::utf8},
        {"\\usepackage[latin1]{fontenc,inputenc}", Dateikodierung::latin1},
        {"\\inputencoding{cp850}", Dateikodierung::cp850},
        {"\\usepackage[latin1]{fontenc}", std::nullopt},
        {"\\usepackage{inputenc}", std::nullopt},
        {"\\usepackage[latin1]{inputenx}", std::nullopt},
        {"\\usepackage[applemac]{inputenc}", std::nullopt},
        {"%\\usepackage[latin1]{inputenc}", std::nullopt},
        {"50\\% \\usepackage[latin1]{inputenc}", Dateikodierung::latin1},
        {"\\usepackage[latin1{inputenc}", std::nullopt},
        {"\\inputenc", std::nullopt},
        {"\\usepackage[latin1]{inputenc}", std::nullopt, true},
        {"\\inputencoding{latin9}", Dateikodierung::latin9, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zeile);
        EXPECT_EQ(ww::erklaerung_finden(f.zeile, f.nur_umschaltung), f.erwartet);
    }
}

TEST_F(Kodierung, SingleByteFilesComeBackByteForByte) {
    for (const auto& [erklaerung, art] :
         {std::pair{"\\usepackage[latin1]{inputenc}\n", Dateikodierung::latin1},
          std::pair{"\\usepackage[latin9]{inputenc}\n", Dateikodierung::latin9},
          std::pair{"\\usepackage[ansinew]{inputenc}\n", Dateikodierung::cp1252}}) {
        SCOPED_TRACE(erklaerung);
        // The declaration settles the encoding, so that all 256 byte values can follow, even those
        // the encoding gives no character. The 300 equal letters add a long line in which each
        // byte changes its code on the way in and back.
        const std::string text = std::string(erklaerung) + alle_bytes() + std::string(300, '\xE4') + "\n";
        oeffnen(text);
        ASSERT_EQ(ww::kodierung.art, art);
        EXPECT_EQ(durchgereicht(), text);
        // Bytes that code page 850 cannot show wait here while their line is worked on. Anything
        // left over at the end would mean that reading and writing had lost step.
        EXPECT_TRUE(ww::kodierung.warteschlange.empty());
        // GoogleTest runs these two once around the whole test and not once per case, so the loop
        // calls them itself before the next document is opened.
        TearDown();
        SetUp();
    }
}

TEST_F(Kodierung, LinesArriveInCodePage850Form) {
    // ö ß é become their code page 850 letters; the Windows quotes, the euro
    // sign and literal placeholder bytes become placeholders.
    oeffnen("\\usepackage[cp1252]{inputenc}\n\x84Gr\xF6\xDF" "e\x93 caf\xE9 \x80 \x1A\n");
    // The first call takes the declaration line, the second the line under test.
    ASSERT_TRUE(ww::neuezeile());
    ASSERT_TRUE(ww::neuezeile());
    EXPECT_EQ(ww::zeilen.linein, "\x1AGr\x94\xE1" "e\x1A caf\x82 \x1A \x1A\n");
    // Asks for the first eight characters, up to the blank after the closing quote. In `linein`
    // both quotes are the same \x1A, yet \x84 and \x93 come back as two different bytes.
    EXPECT_EQ(ww::urschrift(ww::zeilen.linein, 0, 8), "\x84Gr\xF6\xDF" "e\x93 ");
}

TEST_F(Kodierung, CorrectionsAreWrittenInTheFilesOwnEncoding) {
    struct Fall {
        const char* name;
        std::string dokument;
        std::string wort;       // replaced in the line, in code page 850 form
        std::string korrektur;  // code page 850
        std::string ergebnis;
        bool ersetz = false;
    };
    // A letter the encoding has is written as its byte; one it lacks goes out in TeX notation, and
    // a sign with neither becomes '?'. In the Latin-9 case \xCF is the currency sign, which that
    // encoding lacks, while the \xA4 already in the file is its euro sign and stays. With `ersetz`
    // set, the sharp s is written {\ss} instead of \ss{}.
    const std::vector<Fall> faelle = {
        {"Latin-1", "\\inputencoding{latin1}\n\x84Grosse\x93 M\xFC" "he\n", "Grosse", "Gr\x94\xE1" "e",
         "\\inputencoding{latin1}\n\x84Gr\xF6\xDF" "e\x93 M\xFC" "he\n"},
        {"Windows-1252, a span with a placeholder removed", "\\inputencoding{ansinew}\n\x84Grosse\x93 M\xFC" "he\n",
         "\x1AGrosse\x1A", "Gr\x94\xE1" "e", "\\inputencoding{ansinew}\nGr\xF6\xDF" "e M\xFC" "he\n"},
        {"a letter Latin-9 lacks in TeX notation, a sign as '?'", "\\inputencoding{latin9}\nFehlr \xA4\n", "Fehlr",
         "\xD5 \xCF", "\\inputencoding{latin9}\n\\i{} ? \xA4\n"},
        {"ASCII: letters in TeX notation", "Die Erkl\\\"arnug ist gut.\n", "Erkl\\\"arnug",
         "Erkl\x84rung \x82t\x82 na\x8Bve \xE1 \xD5 \x87 \xA4 \xB8", 
         "Die Erkl\\\"arung \\'et\\'e na\\\"{\\i}ve \\ss{} \\i{} \\c{c} \\~n ? ist gut.\n"},
        {"ASCII with /u", "Die Grosse\n", "Grosse", "Gr\x94\xE1" "e \x82", "Die Gr\"o{\\ss}e \\'e\n", true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        oeffnen(f.dokument);
        if (f.ersetz) ww::optionen.ersetz = ww::an;
        const std::string ergebnis = durchgereicht([&](const std::string& zeile) {
            const std::size_t stelle = zeile.find(f.wort);
            // The declaration line does not contain the word and has to pass unchanged.
            if (stelle == std::string::npos) return zeile;
            // `wegfall_marken` gets the replaced text because it may contain placeholders, as
            // "\x1AGrosse\x1A" does. Their bytes must be dropped from the queue along with them;
            // otherwise the next placeholder in the line would get a byte that belongs to a
            // removed one.
            return zeile.substr(0, stelle) + ww::wegfall_marken(f.wort) + f.korrektur +
                   zeile.substr(stelle + f.wort.size());
        });
        EXPECT_EQ(ergebnis, f.ergebnis);
        EXPECT_TRUE(ww::kodierung.warteschlange.empty());
        TearDown();
        SetUp();
    }
}

TEST_F(Kodierung, TypedCorrections) {
    struct Fall {
        const char* name;
        Dateikodierung art;
        // True if the terminal has already converted the input to the form the program works with;
        // the bytes are then taken as they are.
        bool umgewandelt;
        std::string getippt;
        std::string erwartet;
    };
    // For ASCII and Latin-1 documents valid UTF-8 is recognised first. Only if that fails are the
    // bytes read in the document's own encoding, so \xF6 becomes \x94 in a Latin-1 document, while
    // ASCII input stays as typed. A character that code page 850 lacks becomes '?'.
    const std::vector<Fall> faelle = {
        {"UTF-8 document, terminal in another locale", Dateikodierung::utf8, false, "Gr\xC3\xB6\xC3\x9F" "e",
         "Gr\x94\xE1" "e"},
        {"UTF-8 document, converted by the terminal", Dateikodierung::utf8, true, "\xC3\xB6", "\xC3\xB6"},
        {"ASCII document, UTF-8 typed", Dateikodierung::ascii, false, "Gr\xC3\xB6\xC3\x9F" "e", "Gr\x94\xE1" "e"},
        {"ASCII document, other bytes", Dateikodierung::ascii, false, "Gr\x94" "e", "Gr\x94" "e"},
        {"Latin-1 document, UTF-8 typed", Dateikodierung::latin1, false, "Gr\xC3\xB6\xC3\x9F" "e", "Gr\x94\xE1" "e"},
        {"Latin-1 document, Latin-1 typed", Dateikodierung::latin1, false, "Gr\xF6\xDF" "e", "Gr\x94\xE1" "e"},
        {"Windows-1252 document, a quote code page 850 lacks", Dateikodierung::cp1252, false, "\x84ja\x93", "?ja?"},
        {"Latin-1 document, converted by the terminal", Dateikodierung::latin1, true, "Gr\x94\xE1" "e",
         "Gr\x94\xE1" "e"},
        {"code page 850 document: the bytes as they came", Dateikodierung::cp850, false, "Gr\xC3\xB6", "Gr\xC3\xB6"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // The conversion depends only on the kind of the current document, so no file has to be
        // opened here.
        ww::kodierung.art = f.art;
        EXPECT_EQ(ww::getippt_umwandeln(f.getippt, f.umgewandelt), f.erwartet);
    }
}

TEST_F(Kodierung, ReportsFollowTheMainDocument) {
    struct Fall {
        Dateikodierung haupt;
        std::string erwartet;
    };
    // One text for all cases: what the target encoding lacks becomes '?', and so does a
    // placeholder in the single-byte encodings. UTF-8 has a character of its own for the
    // placeholder, U+FFFD. For code page 850 and ASCII documents the text stays in code page 850,
    // byte for byte.
    const std::vector<Fall> faelle = {
        {Dateikodierung::latin1, "M\xFChe ? ? \xA4"},
        {Dateikodierung::latin9, "M\xFChe ? ? ?"},
        {Dateikodierung::cp1252, "M\xFChe \x83 ? \xA4"},
        {Dateikodierung::utf8, "M\xC3\xBChe \xC6\x92 \xEF\xBF\xBD \xC2\xA4"},
        {Dateikodierung::cp850, "M\x81he \x9F \x1A \xCF"},
        {Dateikodierung::ascii, "M\x81he \x9F \x1A \xCF"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(static_cast<int>(f.haupt));
        // Sets `haupt`, the encoding of the main document, and leaves `art`, that of the file
        // being read, alone: a report must not change its encoding when an included file has
        // another one.
        ww::kodierung.haupt = f.haupt;
        // ü, ƒ, a placeholder and ¤ (which Latin-9 lacks).
        EXPECT_EQ(ww::bericht("M\x81he \x9F \x1A \xCF"), f.erwartet);
    }
}

}  // namespace
