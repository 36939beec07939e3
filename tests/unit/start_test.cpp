// Names formed at start-up and the reading of the further arguments.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "driver/lauf.hpp"
#include "driver/start.hpp"

namespace {

// Checks how start-up turns arguments and the environment into file names and option flags. Tables
// of cases feed the two name builders directly, while the argument tests go through lies, which
// builds an argv and leaves its results in the global optionen and dateien. Those globals outlive
// a test, so the fixtures reset them before and after it, and a test that calls the reader twice
// also resets them in between. Errors that end the program run in a child process through
// EXPECT_EXIT.
struct Namensfall {
    std::string argument;
    std::string eingabe;
    std::string ausgabe;
};

TEST(Quellnamen, BaseNameFromTheLastPathComponent) {
    // The two names treat dots differently: a.b.c is read as it stands but written as a.old, and a
    // dot followed by nothing or blanks still gets .tex. Dots in the directory part do not count.
    // The longest case gives 245 + 4 = 249 characters.
    const std::vector<Namensfall> faelle = {
        {"brief", "brief.tex", "brief.old"},
        {"brief.tex", "brief.tex", "brief.old"},
        {"brief.ltx", "brief.ltx", "brief.old"},
        {"brief.", "brief..tex", "brief.old"},
        {"brief.  ", "brief.  .tex", "brief.old"},
        {"a.b.c", "a.b.c", "a.old"},
        {".versteckt", ".versteckt.tex", "versteckt.old"},
        {"./brief", "./brief.tex", "./brief.old"},
        {"../kap/eins.tex", "../kap/eins.tex", "../kap/eins.old"},
        {"../kap/eins", "../kap/eins.tex", "../kap/eins.old"},
        {"/u", "/u.tex", "/u.old"},
        {std::string(245, 'x'), std::string(245, 'x') + ".tex", std::string(245, 'x') + ".old"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.argument);
        std::string eingabe, ausgabe;
        ASSERT_TRUE(ww::quellnamen_bilden(fall.argument, eingabe, ausgabe));
        EXPECT_EQ(eingabe, fall.eingabe);
        EXPECT_EQ(ausgabe, fall.ausgabe);
    }
}

TEST(Quellnamen, RefusesMissingBaseNameAndOverlongNames) {
    // One x more than the accepted 245 makes 246 + 4 = 250 characters, which is refused. A
    // directory alone, or a last component made only of dots, leaves no base name.
    for (const std::string& argument : std::vector<std::string>{"", ".", "...", "kap/", "kap/..", std::string(246, 'x'),
                                       std::string(250, 'x') + ".tex"}) {
        SCOPED_TRACE(argument);
        std::string eingabe = "vorher", ausgabe = "vorher";
        EXPECT_FALSE(ww::quellnamen_bilden(argument, eingabe, ausgabe));
        // A refusal must leave the caller's input name as it was.
        EXPECT_EQ(eingabe, "vorher");
    }
}

TEST(Listennamen, ExtensionOnlyWhenTheLastComponentHasNoDot) {
    const std::vector<std::pair<std::string, std::string>> faelle = {
        {"eigene", "eigene.lst"},
        {"a.lst", "a.lst"},
        {"a.txt", "a.txt"},
        {"-v", "-v.lst"},
        {"../listen/eigene", "../listen/eigene.lst"},
        {"../listen/eigene.woe", "../listen/eigene.woe"},
        {"C:\\LISTEN\\eigene", "C:\\LISTEN\\eigene.lst"},
    };
    for (const auto& [argument, name] : faelle) EXPECT_EQ(ww::listenname_bilden(argument), name) << argument;
}

// Runs the argument reader on arguments after a source.
void lies(std::vector<std::string> argumente) {
    // The reader takes list names and options only after these two entries, so they must come
    // first. They are inserted before any pointer is taken, because inserting moves the strings.
    argumente.insert(argumente.begin(), {"wortwart", "quelle"});
    std::vector<char*> argv;
    // The pointers lead into the strings of argumente, which therefore has to stay unchanged until
    // the reader returns.
    for (auto& a : argumente) argv.push_back(a.data());
    ww::argumente_lesen(static_cast<int>(argv.size()), argv.data());
}

class Argumente : public ::testing::Test {
protected:
    void SetUp() override { ww::alles_zuruecksetzen(); }
    void TearDown() override { ww::alles_zuruecksetzen(); }
};

TEST_F(Argumente, OptionsSetTheirFlagsAndOnlyTheSecondCharacterCounts) {
    testing::internal::CaptureStdout();
    // In /uv the u decides and the v is ignored; the message about suggestions comes only from the
    // later /v.
    lies({"/uv", "/p", "/i", "/s", "/v", "/b", "/r"});
    const std::string aus = testing::internal::GetCapturedStdout();
    EXPECT_EQ(ww::optionen.ersetz, ww::an);
    EXPECT_EQ(ww::optionen.gtex, ww::aus);
    EXPECT_EQ(ww::optionen.folgeinput, ww::aus);
    EXPECT_EQ(ww::optionen.superviser, ww::an);
    EXPECT_EQ(ww::optionen.vorschlaege, ww::aus);
    EXPECT_EQ(ww::optionen.defaultliste, 'u');
    EXPECT_EQ(ww::optionen.beste_zuerst, ww::an);
    EXPECT_EQ(aus,
              "Umlaut translation on!\n"
              "German TeX-commands off!\n"
              "\\input - commands will not be followed!\n"
              "Writing to standard list!\n"
              "No correction suggestions!\n"
              "Userlist will be used as default!\n"
              "Best correction suggestions first!\n");
}

TEST_F(Argumente, EnglishListsTurnGermanTexOffGermanListsLeaveIt) {
    testing::internal::CaptureStdout();
    lies({"/e"});
    EXPECT_EQ(ww::optionen.englisch, ww::an);
    EXPECT_EQ(ww::optionen.gtex, ww::aus);
    ww::alles_zuruecksetzen();
    // Set by hand, without /e, so that /g has something to switch off while gtex keeps its value
    // from the reset.
    ww::optionen.englisch = ww::an;
    lies({"/g", "/t", "/q"});
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Using English word lists!\nUsing German word lists!\nTextlist will be used as default!\n");
    EXPECT_EQ(ww::optionen.englisch, ww::aus);
    EXPECT_EQ(ww::optionen.gtex, ww::an);
    EXPECT_EQ(ww::optionen.defaultliste, 't');
    EXPECT_EQ(ww::optionen.batchmode, ww::an);
}

TEST_F(Argumente, UnknownOptionsAndUnprintableArgumentsAreReportedAndSkipped) {
    testing::internal::CaptureStderr();
    // Covers an unknown letter, a slash alone, a capital where only the small letter is an option,
    // a control character, a byte above 127 and an empty argument.
    lies({"/a", "/", "/l", "/U", "\x01x", "\xE4rger", ""});
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Unknown option: /a !\n"
              "Unknown option: / !\n"
              "Unknown option: /l !\n"
              "Unknown option: /U !\n"
              "\x01x not recognized!\n"
              "\xE4rger not recognized!\n"
              " not recognized!\n");
    EXPECT_EQ(ww::optionen.farben, ww::an);
    // /U must not act as /u.
    EXPECT_EQ(ww::optionen.ersetz, ww::aus);
    EXPECT_TRUE(ww::dateien.namespecial.empty());
}

TEST_F(Argumente, FirstListNameIsTheUserListTheLastOneTheTextList) {
    // With three names the middle one is lost: b is overwritten by c as the text list.
    lies({"a.lst", "b", "c"});
    EXPECT_EQ(ww::dateien.namespecial, "a.lst");
    EXPECT_EQ(ww::dateien.namespecial2, "c.lst");
    // Without this reset the user list would still be set and -v would become the text list.
    ww::alles_zuruecksetzen();
    lies({"-v"});
    EXPECT_EQ(ww::dateien.namespecial, "-v.lst");
    EXPECT_TRUE(ww::dateien.namespecial2.empty());
}

TEST_F(Argumente, OverlongListNameIsErrorOne) {
    // 246 + 4 = 250 characters is one too many; the message shows the name with its extension
    // already added.
    EXPECT_EXIT(lies({std::string(246, 'x')}), testing::ExitedWithCode(2),
                "^Couldn't open file '" + std::string(246, 'x') + ".lst'!\n$");
}

class ListenNamen : public Argumente {
protected:
    void TearDown() override {
        // The variable belongs to the whole process and would otherwise reach later tests, even
        // after a failed check.
        unsetenv("SPELLPATH");
        Argumente::TearDown();
    }
};

TEST_F(ListenNamen, DirectoryGoesBeforeEveryNameButTheSupplementList) {
    setenv("SPELLPATH", "/opt/listen", 1);
    ww::listennamen_bilden();
    EXPECT_EQ(ww::dateien.listname, "/opt/listen/wortwart.lst");
    EXPECT_EQ(ww::dateien.endname, "/opt/listen/wortwart.end");
    EXPECT_EQ(ww::dateien.vorname, "/opt/listen/wortwart.vor");
    EXPECT_EQ(ww::dateien.keyname, "/opt/listen/wortwart.key");
    EXPECT_EQ(ww::dateien.datname, "/opt/listen/wortwart.dat");
    EXPECT_EQ(ww::dateien.ergname, "wortwart.erg");

    ww::optionen.englisch = ww::an;
    // A slash is added even if the directory already ends in one, hence the double slash below.
    // The key file keeps its name in English mode, while the other names checked here change.
    setenv("SPELLPATH", "listen/", 1);
    ww::listennamen_bilden();
    EXPECT_EQ(ww::dateien.listname, "listen//wortweng.lst");
    EXPECT_EQ(ww::dateien.endname, "listen//wortweng.end");
    EXPECT_EQ(ww::dateien.vorname, "listen//wortweng.vor");
    EXPECT_EQ(ww::dateien.keyname, "listen//wortwart.key");
    EXPECT_EQ(ww::dateien.ergname, "wortweng.erg");
}

TEST_F(ListenNamen, DirectoryTooLongForTheNamesIsErrorOne) {
    const std::string verzeichnis(237, 'v');  // 237 + '/' + 12 = 250 characters
    setenv("SPELLPATH", verzeichnis.c_str(), 1);
    EXPECT_EXIT(ww::listennamen_bilden(), testing::ExitedWithCode(2),
                "^Couldn't open file '" + verzeichnis + "/wortwart.lst'!\n$");
    // One character less gives 236 + 1 + 12 = 249, which passes. This call runs in the test
    // process itself, so an exit here would end the whole run.
    setenv("SPELLPATH", verzeichnis.substr(1).c_str(), 1);
    ww::listennamen_bilden();
    EXPECT_EQ(ww::dateien.listname.size(), 249u);
}

}  // namespace
