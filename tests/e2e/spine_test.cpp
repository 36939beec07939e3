// Whole runs of both programs: start-up, the line loop, the end of run,
// the error exits and the usage and licence texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "helfer.hpp"

namespace {

using namespace std::string_literals;

// Starts both programs as a user would and checks exit code, both output streams and the files
// left behind. The fixture Lauf writes the lists of both builds before each test; a test then adds
// its source, calls starte and reads the results. A good run leaves the new text under the source
// name and the former text under .old, while a failed run must leave the source as it was.
// Expected texts are in code page 850. This usage text is compared as a whole, so a change to the
// program's wording has to be made here too.
const std::string englische_anleitung =
    "\n"
    "\n"
    "WORTWART  source[.ext] [n] [list1.lst] [list2.lst] [/p] [/u] [/v] [/r] [/i] [/e] [/g] [/b] [/t] [/c FILENAME] [/q]\n"
    "\n"
    "Checks the text 'source.ext' for correct spelling.\n"
    "Default extension for source is 'tex'.\n"
    "At the beginning n lines are ignored.\n"
    "In addition to the normal list 'list1.lst'\n"
    "(userlist) and 'list2.lst' (textlist) are used \n"
    "for recognizing words!\n"
    "/p turns off German TeX commands.\n"
    "/u turns on the umlaut translation.\n"
    "/v turns off correction suggestions.\n"
    "/r offers the correction suggestions best first, in one line.\n"
    "/i turns off \\input directive follow-up.\n"
    "/e uses the English word list (default).\n"
    "   For English documents give /e: it also turns off the German\n"
    "   quote notation ('\"apple' is read as '\x84pple') and compound analysis\n"
    "   ('upports' passes as up + ports). Measured on English LaTeX documents:\n"
    "   with /e 99 to 100 % of typos are found and 18 to 32 words in 1000\n"
    "   are reported, without it 95 to 96 % and 14 to 25.\n"
    "/g uses the German word list.\n"
    "/b sets the userlist to the defaultlist.\n"
    "/t sets the textlist to the defaultlist.\n"
    "/c FILENAME writes all unknown words to the\n"
    "    file FILENAME without confirmation.\n"
    "/q prints out messages about unknown words without dialogue.\n"
    "wortwart /l displays software licence information.\n"
    "\n";

// The size test has to come first: with a text shorter than the ending the unsigned subtraction
// would wrap to a huge position, and compare would throw.
bool endet_mit(const std::string& text, const std::string& ende) {
    return text.size() >= ende.size() && text.compare(text.size() - ende.size(), ende.size(), ende) == 0;
}

// A work directory with the small lists of both builds.
class Lauf : public ::testing::Test {
protected:
    // GoogleTest calls this before each test of the fixture. Both sets of lists go into one
    // directory, so a test can start either program without preparing anything.
    void SetUp() override {
        platz.schreibe_listen(e2e::minimal_listen(true, "A\n"));
        platz.schreibe_listen(e2e::minimal_listen(false, "A\n"));
    }
    // GoogleTest builds a new fixture object for each test, so each test has an Arbeitsplatz of
    // its own; runs within one test share it and see each other's files.
    e2e::Arbeitsplatz platz;
};

TEST_F(Lauf, UsageTextOnNoArgumentAndOnTheHelpForms) {
    // The empty list is the call without arguments. These five forms count as misuse, with code 2
    // and the text on standard error, unlike --help, which prints the same text on standard output
    // with code 0.
    for (const std::vector<std::string>& argumente :
         std::vector<std::vector<std::string>>{{}, {"/?"}, {"/h"}, {"-?"}, {"-h"}}) {
        const auto e = platz.starte(e2e::englisch, argumente);
        EXPECT_EQ(e.code, 2);
        EXPECT_EQ(e.fehler, englische_anleitung);
        EXPECT_EQ(e.aus, "");
    }
    const auto de = platz.starte(e2e::deutsch, {});
    EXPECT_EQ(de.code, 2);
    EXPECT_EQ(de.fehler.substr(0, 2), "\n\n");
    // The German text is checked by samples. Most begin with a line feed, which ties them to the
    // start of a line. Literals are split where a letter after a hex escape, such as the "b" of
    // "ber", would be read as part of it.
    for (const std::string zeile :
         {"WORTWART  Quelle[.ext] [n] [list1.lst] [list2.lst] [/p] [/u] [/v] [/r] [/i] [/e] [/g] [/b] [/t] [/a] [/c FILENAME] [/q]\n\n",
          "\n/r bietet die Korrekturvorschl\x84ge in einer Zeile an, die besten zuerst.\n",
          "\nF\x81hrt f\x81r den Text 'Quelle.ext' Rechtschreibkontrolle durch.\n",
          "\n/i schaltet Verfolgung von \\input - Befehlen ab.\n",
          "\n/a schaltet die Verwendung von Farben aus\n   (sinnvoll, wenn ANSI.SYS nicht installiert ist)\n",
          "\n/q gibt ohne Dialog Meldungen \x81" "ber unbekannte W\x94rter aus.\n"}) {
        EXPECT_NE(de.fehler.find(zeile), std::string::npos) << zeile;
    }
    EXPECT_TRUE(endet_mit(de.fehler,
              "\nwortwart /l zeigt Informationen \x81" "ber die Software Lizenz an.\n\n\n"));
}

TEST_F(Lauf, LicenceAndTheLongForms) {
    // The licence form has an exit code of its own, 1, between success and the errors. It counts
    // as such when it is the first argument; after a source name, /l is reported as an unknown
    // option.
    for (const std::string form : {"/l", "-l"}) {
        const auto e = platz.starte(e2e::englisch, {form});
        EXPECT_EQ(e.code, 1);
        EXPECT_NE(e.fehler.find("MIT"), std::string::npos);
        EXPECT_NE(e.fehler.find("wngerman"), std::string::npos);
        EXPECT_NE(e.fehler.find("wamerican"), std::string::npos);
        EXPECT_EQ(e.aus, "");
    }
    const auto hilfe = platz.starte(e2e::englisch, {"--help"});
    EXPECT_EQ(hilfe.code, 0);
    EXPECT_EQ(hilfe.aus, englische_anleitung);
    EXPECT_EQ(hilfe.fehler, "");
    const auto version = platz.starte(e2e::deutsch, {"--version"});
    EXPECT_EQ(version.code, 0);
    // The first 31 bytes are the version line with its blank before the line feed.
    EXPECT_EQ(version.aus.substr(0, 31), "Dies ist WORTWART Version 1.2 \n");
    EXPECT_NE(version.aus.find("MIT"), std::string::npos);
}

TEST_F(Lauf, AFileRunsThroughAndIsExchangedByteForByte) {
    // The suffix s makes a std::string of the full literal; built from a plain pointer it would
    // stop at the NUL byte. The text mixes CRLF and LF, has an empty line, bytes above 127 and no
    // final line end, and all of that must survive.
    const std::string quelle = "Text $x$ \\emph{mehr} % Kommentar\r\n\n1 \x84\x94\n\0ende ohne Zeilenende"s;
    // The file of the run before, which the new text is written over:
    // shorter, as long and longer than the text, or none.
    const std::string alte[] = {"von einem alten Lauf", std::string(quelle.size(), 'x'), std::string(5000, 'y'), ""};
    for (const std::string& alt : alte) {
        SCOPED_TRACE(alt.size());
        // Written anew in each pass, since the run before has exchanged the file.
        platz.schreibe("brief.tex", quelle);
        // The empty entry stands for no earlier file. It comes last, so brief.old from the pass
        // before is there and has to be removed.
        if (alt.empty()) std::filesystem::remove(platz.pfad() + "/brief.old");
        else platz.schreibe("brief.old", alt);
        // A file of this name that is already there must not be used or deleted by the run.
        platz.schreibe("wortwart.tmp", "liegt herum");
        const auto e = platz.starte(e2e::englisch, {"brief", "/q"});
        EXPECT_EQ(e.code, 0) << e.fehler;
        // 30 bytes of version line and 20 bytes of "Checking brief.tex" with blank and line feed
        // make the 50 compared here and in the log.
        EXPECT_EQ(e.aus.substr(0, 50), "This is WORTWART version 1.2 \nChecking brief.tex \n");
        EXPECT_EQ(e.aus.back(), '\n');
        EXPECT_EQ(platz.lies("brief.tex"), quelle);
        // After the pass with 5000 bytes this also shows that no tail of the longer old file is
        // left behind the new content.
        EXPECT_EQ(platz.lies("brief.old"), quelle);
        EXPECT_EQ(platz.lies("wortwart.tmp"), "liegt herum");
        EXPECT_EQ(platz.lies("wortwart.log").substr(0, 50), "This is WORTWART version 1.2 \nChecking brief.tex \n");
    }
}

// The log uses the same code page as the screen messages: \x9A is the capital and \x81 the small u
// umlaut.
TEST_F(Lauf, GermanLogBeginsWithTheVersionAndTheSource) {
    platz.schreibe("brief.tex", "1\n");
    const auto e = platz.starte(e2e::deutsch, {"brief", "/q"});
    EXPECT_EQ(e.code, 0) << e.fehler;
    EXPECT_EQ(platz.lies("wortwart.log").substr(0, 53),
              "Dies ist WORTWART Version 1.2 \n\x9A" "berpr\x81" "fe brief.tex \n");
}

// Without SPELLPATH the lists beside the program serve (a copy of the
// program, so the build's own lists stay untouched).
TEST_F(Lauf, WithoutSpellpathTheListsBesideTheProgramServe) {
    // The lists go into bin, next to the copied program, while the fixture's own set remains in
    // listen as the place that must not be used.
    for (const auto& [name, inhalt] : e2e::minimal_listen(true, "A\n")) platz.schreibe("bin/" + name, inhalt);
    const std::string programm = platz.pfad() + "/bin/wortwart";
    std::filesystem::copy_file(e2e::englisch, programm);
    platz.schreibe("t.tex", "1\n");
    const auto e = platz.starte(programm, {"t", "/q"}, "", {{"SPELLPATH", ""}});
    EXPECT_EQ(e.code, 0) << e.fehler;
    // The supplement list is written by the run itself, so the directory in which it appears tells
    // which lists were in use.
    EXPECT_TRUE(platz.gibt("bin/wortweng.erg"));
    EXPECT_FALSE(platz.gibt("listen/wortweng.erg"));
}

TEST_F(Lauf, NulBytesAndLongLinesReachTheOutput) {
    // The length 7 is given because the constructor without it would end at the first NUL. The 600
    // digits make a line longer than one read, so NUL bytes and joined pieces are tested in one
    // text.
    const std::string quelle = std::string("a\0b\0\0c\n", 7) + std::string(600, '1') + "\n2\n";
    platz.schreibe("nul.tex", quelle);
    const auto e = platz.starte(e2e::deutsch, {"nul", "/q"});
    EXPECT_EQ(e.code, 0) << e.fehler;
    EXPECT_EQ(platz.lies("nul.tex"), quelle);
}

TEST_F(Lauf, EmptySourceEndsAtOnce) {
    platz.schreibe("leer.tex", "");
    const auto e = platz.starte(e2e::englisch, {"leer.tex"});
    EXPECT_EQ(e.code, 0) << e.fehler;
    // The output is created even when there is nothing to copy, and an empty source still goes
    // through the exchange of files.
    EXPECT_TRUE(platz.gibt("leer.old"));
    EXPECT_EQ(platz.lies("leer.tex"), "");
    EXPECT_EQ(platz.lies("leer.old"), "");
}

// The source has a dot in "./" but no extension, so .tex must still be added. The .old file
// belongs beside the source and not in the current directory.
TEST_F(Lauf, DirectoryPartOfTheSourceIsKept) {
    platz.schreibe("kap/eins.tex", "1\n");
    const auto e = platz.starte(e2e::englisch, {"./kap/eins", "/q"});
    EXPECT_EQ(e.code, 0) << e.fehler;
    EXPECT_NE(e.aus.find("Checking ./kap/eins.tex \n"), std::string::npos);
    EXPECT_TRUE(platz.gibt("kap/eins.old"));
    EXPECT_FALSE(platz.gibt("eins.old"));
    EXPECT_FALSE(platz.gibt("kap/wortwart.tmp"));
    EXPECT_EQ(platz.lies("kap/eins.tex"), "1\n");
}

// A long line is read in three pieces that count as one line: with eight
// more lines and the attempt at the end, the tenth read shows "[10]".
TEST_F(Lauf, LineCounterCountsLinesNotPiecesAndIsSilentInBatchMode) {
    const std::string lang = std::string(600, '1') + "\n";
    const std::string sieben = "2\n2\n2\n2\n2\n2\n2\n";
    platz.schreibe("neun.tex", lang + sieben);
    // neun.tex has 8 lines, which with the attempt at the end makes 9 reads and no "[10]". One
    // more line gives 10. If the three pieces of the long line counted singly, neun.tex would come
    // to 11 and show the counter as well.
    platz.schreibe("zehn.tex", lang + sieben + "2\n");
    EXPECT_EQ(platz.starte(e2e::englisch, {"neun"}).aus.find("[10]"), std::string::npos);
    const auto zehn = platz.starte(e2e::englisch, {"zehn"});
    EXPECT_NE(zehn.aus.find("[10]"), std::string::npos);
    EXPECT_EQ(platz.lies("zehn.tex"), lang + sieben + "2\n");
    platz.schreibe("viele.tex", std::string(30, '\n'));
    const auto viele = platz.starte(e2e::englisch, {"viele"});
    // The marks must follow each other directly, so nothing else may be printed between them when
    // the lines are empty.
    EXPECT_NE(viele.aus.find("[10][20][30]"), std::string::npos);
    // No bracket at all may appear in a /q run, so its output stays free for the word reports.
    EXPECT_EQ(platz.starte(e2e::englisch, {"viele", "/q"}).aus.find('['), std::string::npos);
}

// The leading lines are copied when the count is read, so /u translates
// them only when it comes first; the lines the loop writes are translated
// either way.
TEST_F(Lauf, CountsWithTheirBasesAndUmlautTranslationBeforeOrAfter) {
    struct Fall {
        std::vector<std::string> argumente;
        // The number of leading lines that keep the byte \x84 because they were copied before /u
        // took effect.
        int unuebersetzt;
    };
    // The count is read with C number prefixes: 010 is octal 8 and 0x10 is 16. "5zeilen" counts as
    // 5, its digits up to the first letter, and 100 is more than the 20 lines there are, so all of
    // them stay as they were.
    const std::vector<Fall> faelle = {
        {{"3", "/u"}, 3}, {{"/u", "3"}, 0}, {{"010", "/u"}, 8}, {{"0x10", "/u"}, 16},
        {{"0", "/u"}, 0}, {{"5zeilen", "/u"}, 5}, {{"100", "/u"}, 20},
    };
    std::string quelle;
    for (int i = 0; i < 20; ++i) quelle += "\x84\n";
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.argumente[0] + " " + fall.argumente[1]);
        // The run before replaced z.tex by its translated output, so the source has to be restored
        // for each row.
        platz.schreibe("z.tex", quelle);
        std::vector<std::string> argumente{"z"};
        argumente.insert(argumente.end(), fall.argumente.begin(), fall.argumente.end());
        argumente.push_back("/q");
        const auto e = platz.starte(e2e::englisch, argumente);
        EXPECT_EQ(e.code, 0) << e.fehler;
        std::string erwartet;
        for (int i = 0; i < 20; ++i) erwartet += i < fall.unuebersetzt ? "\x84\n" : "\"a\n";
        EXPECT_EQ(platz.lies("z.tex"), erwartet);
        EXPECT_EQ(platz.lies("z.old"), quelle);
    }
}

TEST_F(Lauf, OptionMessagesInBothBuilds) {
    // An empty source keeps word reports and the line counter out of the output, so that the
    // option messages stand together.
    platz.schreibe("t.tex", "");
    const auto en = platz.starte(e2e::englisch, {"t", "/b", "/e", "/g", "/i", "/p", "/s", "/t", "/u", "/v", "/r", "/q"});
    EXPECT_EQ(en.code, 0) << en.fehler;
    // One search for the joined text checks the order and that nothing comes between. The messages
    // follow the order of the arguments, and options that contradict each other, such as /e and
    // /g, are both acknowledged.
    EXPECT_NE(en.aus.find("Checking t.tex \n"
                          "Userlist will be used as default!\n"
                          "Using English word lists!\n"
                          "Using German word lists!\n"
                          "\\input - commands will not be followed!\n"
                          "German TeX-commands off!\n"
                          "Writing to standard list!\n"
                          "Textlist will be used as default!\n"
                          "Umlaut translation on!\n"
                          "No correction suggestions!\n"
                          "Best correction suggestions first!\n"),
              std::string::npos)
        << en.aus;
    // /a is known to the German program alone; the English one reports it as unknown.
    const auto de = platz.starte(e2e::deutsch, {"t", "/a", "/b", "/e", "/g", "/i", "/p", "/s", "/t", "/u", "/v", "/r", "/q",
                                                "/c", "pruef.txt"});
    EXPECT_EQ(de.code, 0) << de.fehler;
    EXPECT_NE(de.aus.find("Dies ist WORTWART Version 1.2 \n"
                          "\x9A" "berpr\x81" "fe t.tex \n"
                          "Es werden keine Farben benutzt!\n"
                          "Benutzerliste wird als Standardliste verwendet!\n"
                          "Englische W\x94rterlisten verwenden!\n"
                          "Deutsche W\x94rterlisten verwenden!\n"
                          "\\input - Befehle werden nicht verfolgt!\n"
                          "Unterst\x81tzung der deutschen TeX-Befehle aus!\n"
                          "In Standardliste schreiben!\n"
                          "Textliste wird als Standardliste verwendet!\n"
                          "Umlautersetzung ein!\n"
                          "Keine Korrekturvorschl\x84ge!\n"
                          "Beste Korrekturvorschl\x84ge zuerst!\n"
                          "Pr\x81" "fmodus ein!\n"),
              std::string::npos)
        << de.aus;
    // The check file is created as soon as /c is given, even if no unknown word is ever written to
    // it.
    EXPECT_TRUE(platz.gibt("pruef.txt"));
}

TEST_F(Lauf, UnknownOptionsAndUnrecognisedArgumentsGoToStandardError) {
    platz.schreibe("t.tex", "");
    // The literal is split because the "e" of "eins" would otherwise belong to the hex escape.
    // That argument is neither option nor list name and gets a message of its own.
    const auto en = platz.starte(e2e::englisch, {"t", "/a", "/l", "/", "\x01" "eins", "/q"});
    // Arguments that are not understood are reported, but the run goes on and ends with success.
    EXPECT_EQ(en.code, 0);
    EXPECT_EQ(en.fehler, "Unknown option: /a !\nUnknown option: /l !\nUnknown option: / !\n\x01" "eins not recognized!\n");
    const auto de = platz.starte(e2e::deutsch, {"t", "/x", "\xE4", "/q"});
    EXPECT_EQ(de.code, 0);
    EXPECT_EQ(de.fehler, "Unbekannte Option: /x !\n\xE4 nicht erkannt!\n");
}

// One call that must fail, with the complete error output expected from each program; name labels
// the row in a failure report.
struct Fehlerfall {
    std::string name;
    std::vector<std::string> argumente;
    std::string englisch;
    std::string deutsch;
};

TEST_F(Lauf, ErrorExitsWithTheirMessagesAndCodeTwo) {
    platz.schreibe("da.tex", "bleibt\n");
    // A source that already ends in .old would be its own output, so the run must refuse it before
    // writing.
    platz.schreibe("alt.old", "bleibt auch\n");
    // Writing a file below it makes ordner.tex a directory, which exists under the right name but
    // cannot be read as a text.
    platz.schreibe("ordner.tex/x", "");
    platz.schreibe("blockiert.tex", "bleibt\n");
    // In the same way blockiert.old becomes a directory, so the source can be read but its output
    // cannot be created.
    platz.schreibe("blockiert.old/x", "");
    // The first argument is taken as the source whatever it looks like, so /u and /H get .tex
    // appended. "..." and the name of 246 letters appear in the message without it.
    const std::vector<Fehlerfall> faelle = {
        {"missing source", {"nix"}, "Couldn't open the input file nix.tex!\n",
         "Die Eingabedatei nix.tex konnte nicht ge\x94" "ffnet werden!\n"},
        {"/H is a source", {"/H"}, "Couldn't open the input file /H.tex!\n",
         "Die Eingabedatei /H.tex konnte nicht ge\x94" "ffnet werden!\n"},
        {"option as source", {"/u", "da"}, "Couldn't open the input file /u.tex!\n",
         "Die Eingabedatei /u.tex konnte nicht ge\x94" "ffnet werden!\n"},
        {"directory as source", {"ordner"}, "Couldn't open the input file ordner.tex!\n",
         "Die Eingabedatei ordner.tex konnte nicht ge\x94" "ffnet werden!\n"},
        {"only dots", {"..."}, "Couldn't open the input file ...!\n",
         "Die Eingabedatei ... konnte nicht ge\x94" "ffnet werden!\n"},
        {"name too long", {std::string(246, 'n')}, "Couldn't open the input file " + std::string(246, 'n') + "!\n",
         "Die Eingabedatei " + std::string(246, 'n') + " konnte nicht ge\x94" "ffnet werden!\n"},
        {"output not creatable", {"blockiert"}, "Couldn't open the output file blockiert.old!\n",
         "Die Ausgabedatei blockiert.old konnte nicht ge\x94" "ffnet werden!\n"},
        {"output is the source", {"alt.old"}, "Couldn't open the output file alt.old!\n",
         "Die Ausgabedatei alt.old konnte nicht ge\x94" "ffnet werden!\n"},
        {"check file not creatable", {"da", "/c", "nirgends/p.txt"}, "Couldn't open file 'nirgends/p.txt'!\n",
         "Die Datei 'nirgends/p.txt' konnte nicht ge\x94" "ffnet werden!\n"},
        {"check file is the source", {"da", "/c", "da.tex"}, "Couldn't open file 'da.tex'!\n",
         "Die Datei 'da.tex' konnte nicht ge\x94" "ffnet werden!\n"},
        {"check file missing", {"da", "/c"}, "Couldn't open file ''!\n",
         "Die Datei '' konnte nicht ge\x94" "ffnet werden!\n"},
        {"list name too long", {"da", std::string(246, 'l')}, "Couldn't open file '" + std::string(246, 'l') + ".lst'!\n",
         "Die Datei '" + std::string(246, 'l') + ".lst' konnte nicht ge\x94" "ffnet werden!\n"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const auto en = platz.starte(e2e::englisch, fall.argumente);
        EXPECT_EQ(en.code, 2);
        EXPECT_EQ(en.fehler, fall.englisch);
        // The second program runs in the same directory straight after the first, which works
        // because a failed run leaves the sources as they were.
        const auto de = platz.starte(e2e::deutsch, fall.argumente);
        EXPECT_EQ(de.code, 2);
        EXPECT_EQ(de.fehler, fall.deutsch);
    }
    // When the source cannot be opened, no output file is created either.
    EXPECT_FALSE(platz.gibt("nix.old"));
    EXPECT_FALSE(platz.gibt("ordner.old"));
    // da.tex was also named as check file in one row, and opening it for writing would have
    // emptied it.
    EXPECT_EQ(platz.lies("da.tex"), "bleibt\n");
    EXPECT_EQ(platz.lies("alt.old"), "bleibt auch\n");
    EXPECT_EQ(platz.lies("blockiert.tex"), "bleibt\n");
}

TEST_F(Lauf, TheProgramsWorkingFilesAreNoSource) {
    platz.schreibe("wortwart.log", "wichtig\n");
    const auto e = platz.starte(e2e::englisch, {"wortwart.log", "/q"});
    EXPECT_EQ(e.code, 2);
    EXPECT_NE(e.fehler.find("Couldn't open the input file wortwart.log!\n"), std::string::npos);
    // The log is a file the program writes itself, so the refusal has to come before the log is
    // opened, or the content would be gone.
    EXPECT_EQ(platz.lies("wortwart.log"), "wichtig\n");
}

TEST_F(Lauf, ListDirectoryTooLongIsErrorOne) {
    platz.schreibe("t.tex", "");
    // 240 bytes of directory and the 13 of "/wortweng.lst" give a path of 253. The message names
    // the full path of that list and nothing more.
    const std::string verzeichnis(240, 'v');
    const auto e = platz.starte(e2e::englisch, {"t"}, "", {{"SPELLPATH", verzeichnis}});
    EXPECT_EQ(e.code, 2);
    EXPECT_EQ(e.fehler, "Couldn't open file '" + verzeichnis + "/wortweng.lst'!\n");
}

// With a full disk the output stays incomplete: it must not replace the
// source, and the run must not report success.
TEST_F(Lauf, FullDiskLeavesTheSourceUnchanged) {
    std::string quelle;
    // 2000 lines of 18 bytes are 36000 bytes, well above the limit of 8192 set below, so writing
    // must fail partway.
    for (int i = 0; i < 2000; ++i) quelle += "1 2 3 4 5 6 7 8 9\n";
    platz.schreibe("voll.tex", quelle);
    // The limit comes after the source is written, because the source itself is larger than it.
    platz.dateigrenze(8192);
    for (const auto& programm : {e2e::englisch, e2e::deutsch}) {
        const auto e = platz.starte(programm, {"voll", "/q"});
        EXPECT_EQ(e.code, 2);
        // The message must name the output file, which is the incomplete one. Its exact words are
        // checked for the English program in a further run below.
        EXPECT_NE(e.fehler.find("voll.old"), std::string::npos) << e.fehler;
        EXPECT_EQ(platz.lies("voll.tex"), quelle);
        // The partial output may stay, but not beyond the limit, which shows that the limit really
        // applied to the run.
        EXPECT_LE(platz.lies("voll.old").size(), 8192u);
    }
    EXPECT_NE(platz.starte(e2e::englisch, {"voll", "/q"}).fehler.find("could not be written completely"),
              std::string::npos);
}

}  // namespace
