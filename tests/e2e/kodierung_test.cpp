// Latin-1, Windows-1252 and ASCII documents end to end (their reports stand
// beside those of UTF-8 documents in utf8_test.cpp): the dialogue's
// corrections written in the file's own encoding, files that come back byte
// for byte, included files and long lines, and a UTF-8 correction typed on
// a terminal whose locale is not UTF-8.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helfer.hpp"
#include "terminal.hpp"

namespace {

// The German standard list (code page 850, sorted by bytes), with the
// words of the declarations, which the small tables of the tests do not skip.
const std::string liste =
    "Apfel\nDie\nErkl\x84rung\nGr\x94\xE1" "e\nHaus\nM\x81he\nansinew\ncaf\x82\ncp\ngut\ninputenc\nist\nlatin\nund\n";

struct Platz : e2e::Dokumentplatz {
    explicit Platz(const std::string& dokument) : Dokumentplatz(liste, dokument) {}
};

using e2e::zeilen_mit;

// One German text with typographic quotes in two encodings: Latin-1 (the
// quotes in TeX's ASCII form) and Windows-1252.
const std::string latin1_dokument =
    "\\usepackage[latin1]{inputenc}\n``Gr\xF6sse'' und M\xFChe, caf\xE9\n\xBB" "Fehlr\xAB ist M\xFC" "he\n";
const std::string cp1252_dokument =
    "\\usepackage[ansinew]{inputenc}\n\x84Gr\xF6sse\x93 und M\xFChe, caf\xE9\n\x84" "Fehlr\x93 ist M\xFC" "he \x80\n";

TEST(Kodierung, TheDialogueWritesCorrectionsInTheFilesOwnEncoding) {
    struct Fall {
        const char* name;
        std::string dokument;
        std::string antworten;
        std::string ergebnis;
        std::string log;  // a piece of the log, in the document's encoding
    };
    const std::string kopf = "\\usepackage[ansinew]{inputenc}\n";
    const Fall faelle[] = {
        {"nothing changed", cp1252_dokument, "i\ni\n", cp1252_dokument, "'Gr\xF6sse' ist unbekannt!  i"},
        {"a proposal taken", cp1252_dokument, "k\na\ni\n",
         kopf + "\x84Gr\xF6\xDF" "e\x93 und M\xFChe, caf\xE9\n\x84" "Fehlr\x93 ist M\xFC" "he \x80\n",
         "k Gr\xF6\xDF" "e"},
        {"typed in the document's encoding, then one deleted", cp1252_dokument, "k\n\nGr\xF6\xDF" "e\nl\n",
         kopf + "\x84Gr\xF6\xDF" "e\x93 und M\xFChe, caf\xE9\n\x84\x93 ist M\xFC" "he \x80\n", "'Fehlr' ist unbekannt! l"},
        {"typed in UTF-8", latin1_dokument, "k\n\nGr\xC3\xB6\xC3\x9F" "e\ni\n",
         "\\usepackage[latin1]{inputenc}\n``Gr\xF6\xDF" "e'' und M\xFChe, caf\xE9\n\xBB" "Fehlr\xAB ist M\xFC" "he\n",
         "k Gr\xF6\xDF" "e"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Platz p(f.dokument);
        const auto r = p.pruefe({}, f.antworten);
        EXPECT_EQ(r.code, 0) << r.fehler;
        EXPECT_EQ(p.lies("doc.tex"), f.ergebnis);
        EXPECT_EQ(p.lies("doc.old"), f.dokument);
        EXPECT_NE(p.lies("wortwart.log").find(f.log), std::string::npos) << p.lies("wortwart.log");
        // On a pipe the context shows the lines as the file holds them.
        EXPECT_NE(r.aus.find(f.dokument.substr(f.dokument.find('\n') + 1)), std::string::npos) << r.aus;
    }
}

TEST(Kodierung, AnAsciiDocumentStaysAscii) {
    struct Fall {
        const char* name;
        std::vector<std::string> optionen;
        std::string antworten;
        std::string ergebnis;
    };
    const Fall faelle[] = {
        {"a proposal with an umlaut", {}, "k\na\n", "Die Erkl\\\"arung ist gut.\n"},
        {"with /u", {"/u"}, "k\na\n", "Die Erkl\"arung ist gut.\n"},
        {"typed in UTF-8 on a pipe", {}, "k\n\nGr\xC3\xB6\xC3\x9F" "e caf\xC3\xA9\n", "Die Gr\\\"o\\ss{}e caf\\'e ist gut.\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Platz p("Die Erkl\\\"arnug ist gut.\n");
        const auto r = p.pruefe(f.optionen, f.antworten);
        EXPECT_EQ(r.code, 0) << r.fehler;
        EXPECT_EQ(p.lies("doc.tex"), f.ergebnis);
    }
}

TEST(Kodierung, AnIncludedFileIsReadInTheEncodingDeclaredAroundIt) {
    // The chapter alone would be code page 850: its only letter outside
    // ASCII is é, which no umlaut code decides. The main document is ASCII,
    // so its declaration also says how the reports are written.
    const std::string kapitel = "caf\xE9 und Caf\xE9s\n";
    Platz p("\\usepackage[latin1]{inputenc}\n\\input{kapitel}\nM\\\"uhe\n");
    p.schreibe("kapitel.tex", kapitel);
    const auto r = p.pruefe({"/q"});
    EXPECT_EQ(r.code, 0) << r.fehler;
    EXPECT_EQ(zeilen_mit(r.aus, "unbekannt"), "kapitel.tex: Zeile 1: 'Caf\xE9s' ist unbekannt\n");
    EXPECT_EQ(p.lies("kapitel.tex"), kapitel);

    // Without the declaration the chapter is read by its bytes: as code
    // page 850, as ever (é is Ú there, reported in the Latin-1 that the
    // main document's umlaut codes make it).
    Platz q("\\input{kapitel}\nM\xFChe\n");
    q.schreibe("kapitel.tex", kapitel);
    const auto s = q.pruefe({"/q"});
    EXPECT_EQ(zeilen_mit(s.aus, "unbekannt"),
              "kapitel.tex: Zeile 1: 'caf\xDA' ist unbekannt\nkapitel.tex: Zeile 1: 'Caf\xDAs' ist unbekannt\n");
    EXPECT_EQ(q.lies("kapitel.tex"), kapitel);
}

TEST(Kodierung, APreambleInAFileOfItsOwnDeclaresForTheChapters) {
    // The chapters alone would be code page 850 (é decides nothing); the
    // second one shows a package line as an example, which is no declaration
    // after \begin{document}.
    Platz p("\\input{vorspann}\n\\begin{document}\n\\input{eins}\n\\input{zwei}\n\\end{document}\n");
    p.schreibe("vorspann.tex", "\\usepackage[latin1]{inputenc}\n");
    const std::string eins = "caf\xE9 und Caf\xE9s\n";
    const std::string zwei = "\\verb|\\usepackage[cp850]{inputenc}| caf\xE9\n";
    p.schreibe("eins.tex", eins);
    p.schreibe("zwei.tex", zwei);
    const auto r = p.pruefe({"/q"});
    EXPECT_EQ(r.code, 0) << r.fehler;
    // The main document itself declares nothing: its reports are code page 850.
    EXPECT_EQ(zeilen_mit(r.aus, "unbekannt"), "eins.tex: Zeile 1: 'Caf\x82s' ist unbekannt\n");
    EXPECT_EQ(p.lies("eins.tex"), eins);
    EXPECT_EQ(p.lies("zwei.tex"), zwei);
}

TEST(Kodierung, ALongLatin1LineIsReadInPiecesThatEndBetweenWords) {
    std::string zeile = "\\inputencoding{latin1}\n";
    for (int i = 0; i < 60; ++i) zeile += "M\xFChe und \x84";
    zeile += "Fehlr\n";
    Platz p(zeile);
    const auto r = p.pruefe({"/q"});
    EXPECT_EQ(r.code, 0) << r.fehler;
    EXPECT_EQ(zeilen_mit(r.aus, "unbekannt"), "doc.tex: Zeile 2: 'Fehlr' ist unbekannt\n");
    EXPECT_EQ(p.lies("doc.tex"), zeile);
}

TEST(Kodierung, AUtf8CorrectionTypedOnATerminalOutsideAUtf8LocaleIsTakenAsUtf8) {
    const std::string dokument = "\xE2\x80\x9EGr\xC3\xB6sse\xE2\x80\x9C und M\xC3\xBChe\n";
    Platz p(dokument);
    const auto r = e2e::am_terminal(
        p, e2e::deutsch, {"doc", "/v", "/a"},
        {{"(Q)uit? \r\n i\r?", "k\n"}, {"einzugeben:\r\n?", "\n"}, {"Korrektur: \r\n", "Gr\xC3\xB6\xC3\x9F" "e\n"}},
        "C");
    if (r.ohne_terminal) GTEST_SKIP() << "no pseudo-terminal";
    EXPECT_EQ(r.code, 0) << r.bildschirm;
    EXPECT_EQ(p.lies("doc.tex"), "\xE2\x80\x9EGr\xC3\xB6\xC3\x9F" "e\xE2\x80\x9C und M\xC3\xBChe\n");
}

}  // namespace
