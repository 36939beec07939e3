// UTF-8 documents end to end: words with umlauts recognised, reports in
// UTF-8, the dialogue on a pipe and on a UTF-8 terminal, the umlaut
// translation, nested files of either encoding, code page 850 documents as
// before, and generated documents that come back byte for byte.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "helfer.hpp"
#include "terminal.hpp"

namespace {

// The German standard list (code page 850, sorted by bytes).
const std::string liste =
    "Apfel\nGr\x94\xE1" "e\nHaus\nMaus\nM\x81" "ller\nWort\ncaf\x82\nist\nund\n";

struct Platz : e2e::Dokumentplatz {
    explicit Platz(const std::string& dokument = "") : Dokumentplatz(liste, dokument) {}
};

using e2e::zeilen_mit;

// One document in UTF-8 (with a byte-order mark, typographic quotes, an
// ellipsis and an emoji) and its code page 850 version.
const std::string utf8_dokument =
    "\xEF\xBB\xBF\xC2\xABGr\xC3\xB6\xC3\x9F" "e\xC2\xBB und M\xC3\xBCller, caf\xC3\xA9\xE2\x80\xA6 \xF0\x9F\x98\x80\n"
    "\xE2\x80\x9E" "Fehlr\xE2\x80\x9C ist M\xC3\xBChe\n";
const std::string cp850_dokument =
    "\xAEGr\x94\xE1" "e\xAF und M\x81" "ller, caf\x82... :-)\n"
    "\xAE" "Fehlr\xAF ist M\x81he\n";

TEST(Utf8Dokument, WordsWithUmlautsAreKnownAndReportsAreUtf8) {
    struct Fall {
        const char* name;
        std::string dokument;
        std::string batch;      // the report lines of /q
        std::string pruefdatei; // the check file of /c
        std::string logkopf;    // the log's file line
    };
    const Fall faelle[] = {
        {"UTF-8", utf8_dokument,
         "doc.tex: Zeile 2: 'Fehlr' ist unbekannt\ndoc.tex: Zeile 2: 'M\xC3\xBChe' ist unbekannt\n",
         "Fehlr\nM\xC3\xBChe\n", "\xC3\x9C" "berpr\xC3\xBC" "fe doc.tex \n"},
        {"code page 850", cp850_dokument,
         "doc.tex: Zeile 2: 'Fehlr' ist unbekannt\ndoc.tex: Zeile 2: 'M\x81he' ist unbekannt\n",
         "Fehlr\nM\x81he\n", "\x9A" "berpr\x81" "fe doc.tex \n"},
        // The same text in Latin-1 and in Windows-1252, found by their umlaut
        // codes: the reports are those of the UTF-8 version, in their encoding.
        {"Latin-1", "\xABGr\xF6\xDF" "e\xBB und M\xFC" "ller, caf\xE9... :-)\n\xAB" "Fehlr\xBB ist M\xFC" "he\n",
         "doc.tex: Zeile 2: 'Fehlr' ist unbekannt\ndoc.tex: Zeile 2: 'M\xFChe' ist unbekannt\n",
         "Fehlr\nM\xFChe\n", "\xDC" "berpr\xFC" "fe doc.tex \n"},
        {"Windows-1252", "\xABGr\xF6\xDF" "e\xBB und M\xFC" "ller, caf\xE9\x85 \x80\n\x84" "Fehlr\x93 ist M\xFC" "he\n",
         "doc.tex: Zeile 2: 'Fehlr' ist unbekannt\ndoc.tex: Zeile 2: 'M\xFChe' ist unbekannt\n",
         "Fehlr\nM\xFChe\n", "\xDC" "berpr\xFC" "fe doc.tex \n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Platz p(f.dokument);
        const auto batch = p.pruefe({"/q"});
        EXPECT_EQ(batch.code, 0) << batch.fehler;
        EXPECT_EQ(zeilen_mit(batch.aus, "unbekannt"), f.batch);
        EXPECT_EQ(p.lies("doc.tex"), f.dokument);

        const auto pruef = p.pruefe({"/c", "pruef.txt"});
        EXPECT_EQ(pruef.code, 0) << pruef.fehler;
        EXPECT_EQ(p.lies("pruef.txt"), f.pruefdatei);
        EXPECT_EQ(p.lies("doc.tex"), f.dokument);
        EXPECT_EQ(zeilen_mit(p.lies("wortwart.log"), "doc.tex"), f.logkopf);
    }
}

TEST(Utf8Dokument, TheDialogueReplacesAndDeletesWithoutDisturbingTheRest) {
    // Two unknown words: "Grösse", and one with an accent on a character
    // that code page 850 lacks, whose original must leave with it.
    const std::string dokument =
        "\xE2\x80\x9EGr\xC3\xB6sse\xE2\x80\x9C M\\\"\xE2\x80\x99xy \xE2\x80\xA6 \xF0\x9F\x98\x80 Gr\xC3\xB6\xC3\x9F" "e\n";
    struct Fall {
        const char* name;
        std::string antworten;
        std::string ergebnis;
        std::string log;  // a piece of the log
    };
    const Fall faelle[] = {
        {"correction typed in UTF-8", "k\n\nGr\xC3\xB6\xC3\x9F" "e\ni\n",
         "\xE2\x80\x9EGr\xC3\xB6\xC3\x9F" "e\xE2\x80\x9C M\\\"\xE2\x80\x99xy \xE2\x80\xA6 \xF0\x9F\x98\x80 Gr\xC3\xB6\xC3\x9F" "e\n",
         "'Gr\xC3\xB6sse' ist unbekannt! k Gr\xC3\xB6\xC3\x9F" "e"},
        {"both deleted", "l\nl\n", "\xE2\x80\x9E\xE2\x80\x9C  \xE2\x80\xA6 \xF0\x9F\x98\x80 Gr\xC3\xB6\xC3\x9F" "e\n",
         "'M\xEF\xBF\xBDxy' ist unbekannt! l "},
        {"the accented word corrected", "i\nk\n\nMaus\n",
         "\xE2\x80\x9EGr\xC3\xB6sse\xE2\x80\x9C Maus \xE2\x80\xA6 \xF0\x9F\x98\x80 Gr\xC3\xB6\xC3\x9F" "e\n", "k Maus"},
        {"a typed character that code page 850 lacks", "k\n\n\xE2\x80\x9Eja\ni\ni\n",
         "\xE2\x80\x9E?ja\xE2\x80\x9C M\\\"\xE2\x80\x99xy \xE2\x80\xA6 \xF0\x9F\x98\x80 Gr\xC3\xB6\xC3\x9F" "e\n", "i?ja"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Platz p(dokument);
        const auto r = p.pruefe({"/v"}, f.antworten);
        EXPECT_EQ(r.code, 0) << r.fehler;
        EXPECT_EQ(p.lies("doc.tex"), f.ergebnis);
        EXPECT_EQ(p.lies("doc.old"), dokument);
        EXPECT_NE(p.lies("wortwart.log").find(f.log), std::string::npos) << p.lies("wortwart.log");
        // The context shows the line as the file holds it.
        EXPECT_NE(r.aus.find(dokument), std::string::npos);
    }
}

TEST(Utf8Dokument, UmlautTranslationComesOutInTexNotation) {
    Platz p("Gr\xC3\xB6\xC3\x9F" "e \xE2\x80\x9Ex\xE2\x80\x9C M\xC3\xBCller\n");
    const auto r = p.pruefe({"/u", "/q"});
    EXPECT_EQ(r.code, 0) << r.fehler;
    EXPECT_EQ(p.lies("doc.tex"), "Gr\"o{\\ss}e \xE2\x80\x9Ex\xE2\x80\x9C M\"uller\n");
    EXPECT_EQ(p.lies("doc.old"), "Gr\xC3\xB6\xC3\x9F" "e \xE2\x80\x9Ex\xE2\x80\x9C M\xC3\xBCller\n");
}

TEST(Utf8Dokument, NestedFilesKeepTheirOwnEncoding) {
    const std::string utf8_teil = "Gr\xC3\xB6\xC3\x9F" "e M\xC3\xBChe \xE2\x80\x99\n";
    const std::string cp850_teil = "Gr\x94\xE1" "e M\x81he\n";
    struct Fall {
        const char* name;
        std::string haupt;
        std::string innen_name;
        std::string innen;
        std::string muehe;  // the unknown word as the batch lines show it
    };
    const Fall faelle[] = {
        {"UTF-8 inside code page 850", cp850_teil + "\\input{innen}\n" + cp850_teil, "innen.tex", utf8_teil,
         "M\x81he"},
        {"code page 850 inside UTF-8", utf8_teil + "\\input{innen}\n" + utf8_teil, "innen.tex", cp850_teil,
         "M\xC3\xBChe"},
        {"a UTF-8 name", utf8_teil + "\\input{kapitel-gr\xC3\xB6\xC3\x9F" "e}\n" + utf8_teil,
         "kapitel-gr\xC3\xB6\xC3\x9F" "e.tex", utf8_teil, "M\xC3\xBChe"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Platz p(f.haupt);
        p.schreibe(f.innen_name, f.innen);
        const auto r = p.pruefe({"/q"});
        EXPECT_EQ(r.code, 0) << r.fehler;
        EXPECT_EQ(zeilen_mit(r.aus, "unbekannt"),
                  "doc.tex: Zeile 1: '" + f.muehe + "' ist unbekannt\n" + f.innen_name + ": Zeile 1: '" + f.muehe +
                      "' ist unbekannt\ndoc.tex: Zeile 3: '" + f.muehe + "' ist unbekannt\n");
        EXPECT_EQ(p.lies("doc.tex"), f.haupt);
        EXPECT_EQ(p.lies(f.innen_name), f.innen);
        EXPECT_TRUE(p.gibt(f.innen_name.substr(0, f.innen_name.size() - 4) + ".old"));
    }
}

TEST(Utf8Dokument, CodePage850AndMixedDocumentsAreReadByTheirBytes) {
    // Every byte but the three special characters, in code page 850.
    std::string alle;
    for (int c = 1; c < 256; ++c)
        if (c != '\\' && c != '$' && c != '%' && c != '\n') alle += static_cast<char>(c);
    struct Fall {
        const char* name;
        std::string dokument;
        std::string uebersetzt;  // after /u
    };
    const Fall faelle[] = {
        {"code page 850", "Gr\x94\xE1" "e\n" + alle + "\n", ""},
        // UTF-8 with one code page 850 byte: the UTF-8 bytes are code page
        // 850 characters, and only the real umlaut is translated.
        {"mixed", "Gr\xC3\xB6\xC3\x9F" "e \x84\n", "Gr\xC3\xB6\xC3\x9F" "e \"a\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Platz p(f.dokument);
        EXPECT_EQ(p.pruefe({"/q"}).code, 0);
        EXPECT_EQ(p.lies("doc.tex"), f.dokument);
        if (f.uebersetzt.empty()) continue;
        const auto r = p.pruefe({"/q", "/u"});
        EXPECT_EQ(p.lies("doc.tex"), f.uebersetzt);
        EXPECT_NE(r.aus.find("'Gr' ist unbekannt"), std::string::npos) << r.aus;
    }
}

TEST(Utf8Dokument, OnAUtf8TerminalTheContextShowsAsWrittenAndACorrectionIsTaken) {
    const std::string vorher = "Apfel\n";
    const std::string zeile = "\xE2\x80\x9EGr\xC3\xB6sse\xE2\x80\x9C \xF0\x9F\x98\x80\n";
    const std::string danach = "n\xC3\xA4" "chste Zeile\xE2\x80\xA6\n";
    Platz p(vorher + zeile + danach);
    const auto r = e2e::am_terminal(
        p, e2e::deutsch, {"doc", "/v", "/a"},
        {{"(Q)uit? \r\n i\r?", "k\n"}, {"einzugeben:\r\n?", "\n"}, {"Korrektur: \r\n", "Gr\xC3\xB6\xC3\x9F" "e\n"},
         {"(Q)uit? \r\n i\r?", "i\n"}, {"(Q)uit? \r\n i\r?", "i\n"}},
        "C.UTF-8");
    if (r.ohne_terminal) GTEST_SKIP() << "no pseudo-terminal";
    const std::string& bildschirm = r.bildschirm;
    EXPECT_EQ(r.code, 0) << bildschirm;
    // The terminal turns each line feed into CR LF.
    const auto am_schirm = [](std::string text) {
        return text.substr(0, text.size() - 1) + "\r\n";
    };
    EXPECT_NE(bildschirm.find(am_schirm(vorher) + am_schirm(zeile) + am_schirm(danach)), std::string::npos)
        << bildschirm;
    EXPECT_NE(bildschirm.find("'Gr\xC3\xB6sse'"), std::string::npos) << bildschirm;
    EXPECT_EQ(p.lies("doc.tex"), vorher + "\xE2\x80\x9EGr\xC3\xB6\xC3\x9F" "e\xE2\x80\x9C \xF0\x9F\x98\x80\n" + danach);
}

// Generated UTF-8 documents with every markup form, characters inside and
// outside code page 850, a byte-order mark and long lines: checking them
// in batch or check mode changes no byte of any file.
std::string generiert(std::mt19937& zufall) {
    static const std::vector<std::string> stuecke = {
        "Wort ", "Gr\xC3\xB6\xC3\x9F" "e ", "Fehlr ", " ", "\n", "\r\n", ", ",
        "\\emph{M\xC3\xBCller} ", "\\begin{itemize}", "\\item ", "\\\"a", "\\\"\xE2\x80\x99", "\"o", "\"s",
        "{\\ss}", "\\ss ", "\\-", "\\'e", "\\`a", "\\^o", "\\3", "\\\\", "\\,", "\\\n",
        "$x^2 \xE2\x88\x91$", "$$a \xC3\xA4$$", "% Kommentar \xE2\x80\x99\xC3\xB6\n",
        "\\verb|\xC3\xA4\xE2\x80\x9E|", "\\begin{verbatim}\n\xE2\x80\x94 \xC3\xB6\n\\end{verbatim}",
        "\\input{neben} ", "\\inputenc ",
        "\xC3\xA4", "\xC3\x89", "\xC2\xA0", "\xC2\xA7", "\xE2\x94\x80", "\xE2\x80\x9E", "\xE2\x80\x9C",
        "\xE2\x80\x93", "\xE2\x80\xA6", "\xE2\x82\xAC", "\xCE\xB1\xCE\xB2", "\xD0\x96", "\xF0\x9F\x98\x80",
        "\xEF\xBB\xBF", "\x1A", "\x1F", "\t",
    };
    std::uniform_int_distribution<std::size_t> wahl(0, stuecke.size() - 1);
    std::uniform_int_distribution<int> laenge(0, 200);
    std::string text = "\xEF\xBB\xBF";
    for (int i = laenge(zufall); i > 0; --i) {
        text += stuecke[wahl(zufall)];
        if (zufall() % 40 == 0)
            for (int j = 0; j < 130; ++j) text += "\xC3\xB6\xE2\x80\x99";  // 260 characters on one line
    }
    return text;
}

std::string datei_lesen(const std::string& pfad) {
    std::ifstream datei(pfad, std::ios::binary);
    std::ostringstream inhalt;
    inhalt << datei.rdbuf();
    return inhalt.str();
}

TEST(Utf8Dokument, GeneratedDocumentsComeBackByteForByte) {
    // The bundled tables of skipped commands and keywords, with the small list.
    auto listen = e2e::minimal_listen(false, liste);
    for (const char* tabelle : {"wortwart.dat", "wortwart.key", "wortwart.end", "wortwart.vor"})
        listen[tabelle] = datei_lesen(std::string(WORTWART_BINDIR) + "/" + tabelle);
    std::mt19937 zufall(1252);
    for (int runde = 0; runde < 25; ++runde) {
        SCOPED_TRACE(runde);
        e2e::Arbeitsplatz p;
        p.schreibe_listen(listen);
        const std::string haupt = generiert(zufall);
        std::string neben = generiert(zufall);
        for (std::size_t s; (s = neben.find("\\input")) != std::string::npos;) neben.erase(s, 6);
        p.schreibe("doc.tex", haupt);
        p.schreibe("neben.tex", neben);
        for (const std::vector<std::string>& modus : {std::vector<std::string>{"/q"}, {"/c", "pruef.txt"}}) {
            SCOPED_TRACE(modus[0]);
            std::vector<std::string> argumente{"doc"};
            argumente.insert(argumente.end(), modus.begin(), modus.end());
            const auto r = p.starte(e2e::deutsch, argumente);
            ASSERT_EQ(r.code, 0) << r.fehler;
            ASSERT_EQ(p.lies("doc.tex"), haupt);
            ASSERT_EQ(p.lies("neben.tex"), neben);
        }
    }
}

}  // namespace
