// Loading the lists: finding and creating the user, text and supplement
// lists, the question about a missing list, and the errors of the
// auxiliary files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>
#include <unistd.h>

#include "helfer.hpp"

namespace fs = std::filesystem;

namespace {

// A source without words, so that no run reaches the unknown-word dialogue.
constexpr const char* ohne_woerter = "1 2 3\n";

// Work directory of one run, filled before the program starts: the lists of the chosen build under
// listen/ and a doc.tex that raises no question about words. A test changes this state by writing,
// removing or locking files between building a Platz and calling starte; the arguments leave out
// the extension, so "doc" means doc.tex and "user" means user.lst.
struct Platz : e2e::Arbeitsplatz {
    // The flag must fit the program started later: the English build reads the wortweng files, the
    // German one wortwart.lst, .vor, .end and .erg. A test that runs both passes the same flag
    // here and in the choice of program.
    explicit Platz(bool englisch = true) {
        schreibe_listen(e2e::minimal_listen(englisch, "Abc\nhaus\n"));
        schreibe("doc.tex", ohne_woerter);
    }
    // Reads a file from the list directory, while lies takes a path from the work directory. Tests
    // use the pair to tell which of two files with the same name was created or changed.
    std::string liste(const std::string& name) const { return lies("listen/" + name); }
};

TEST(Listen, NewUserListAndSupplementListAreCreatedAndTheLogStarts) {
    Platz p;
    const auto r = p.starte(e2e::englisch, {"doc", "user"}, "c\n");
    EXPECT_EQ(r.code, 0) << r.fehler;
    EXPECT_NE(r.fehler.find("The file 'user.lst' does not exist. \n"
                            "(c)reate file, continue (w)ithout userfile, (Q)uit, (h)elp?\n?"),
              std::string::npos)
        << r.fehler;
    // The two new lists differ in place and content: the user list is made in the current
    // directory and starts with "A", the supplement list is made in the list directory, without a
    // question, and holds one line with a single blank.
    EXPECT_EQ(p.lies("user.lst"), "A\n");
    EXPECT_EQ(p.liste("wortweng.erg"), " \n");
    EXPECT_FALSE(p.gibt("wortweng.erg"));
    const std::string log = p.lies("wortwart.log");
    EXPECT_NE(log.find("This is WORTWART version 1.2"), std::string::npos) << log;
    EXPECT_NE(log.find("Checking doc.tex"), std::string::npos) << log;
}

// What the answers to the missing-list question do, in both builds.
TEST(Listen, MissingListQuestionTakesTheLettersOfEachBuild) {
    // The outcomes differ in two observable things: anlegen ends with code 0 and a new user.lst,
    // ohne with code 0 and no file, abbruch with code 1 and no file.
    enum Folge { anlegen, ohne, abbruch };
    struct Fall {
        bool englisch;
        std::string eingabe;
        Folge folge;
    };
    // The English build takes the German letters a and o beside its own c and w; capitals count
    // like small letters. Input that ends before a valid answer counts as quitting, so an empty
    // input gives code 1 and the run doesn't wait for more.
    const Fall faelle[] = {
        {true, "c\n", anlegen},  {true, "C\n", anlegen},  {true, "a\n", anlegen}, {true, "A\n", anlegen},
        {true, "w\n", ohne},     {true, "W\n", ohne},     {true, "o\n", ohne},    {true, "O\n", ohne},
        {true, "q\n", abbruch},  {true, "Q\n", abbruch},  {true, "", abbruch},
        {true, "x\n\n", abbruch},  // other letters and a bare Enter ask again, then input ends
        {false, "a\n", anlegen}, {false, "A\n", anlegen}, {false, "o\n", ohne},   {false, "O\n", ohne},
        {false, "q\n", abbruch}, {false, "Q\n", abbruch}, {false, "", abbruch},
        {false, "c\nw\n", abbruch},  // the English letters mean nothing in the German build
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE((f.englisch ? "en " : "de ") + f.eingabe);
        Platz p(f.englisch);
        const auto r = p.starte(f.englisch ? e2e::englisch : e2e::deutsch, {"doc", "user"}, f.eingabe);
        EXPECT_EQ(r.code, f.folge == abbruch ? 1 : 0) << r.fehler;
        EXPECT_EQ(p.gibt("user.lst"), f.folge == anlegen);
        // The new list belongs in the current directory, even though an existing one would also be
        // found in the list directory.
        EXPECT_FALSE(p.gibt("listen/user.lst"));
        // Quitting leaves the source as it was.
        EXPECT_EQ(p.lies("doc.tex"), ohne_woerter);
    }
}

TEST(Listen, HelpIsShownAndTheQuestionAskedAgain) {
    struct Fall {
        bool englisch;
        std::vector<std::string> argumente;
        std::string eingabe, fehlt, frage, hilfe;
    };
    // The texts are compared to the byte, so the differences between them matter: the question
    // about the first list says "does not exist" and "userfile", the one about the second "doesn't
    // exist" and "textwordlist". Each input asks for help once and then goes on without the list,
    // which gives code 0.
    const Fall faelle[] = {
        {true, {"doc", "user"}, "h\nw\n", "The file 'user.lst' does not exist. \n",
         "(c)reate file, continue (w)ithout userfile, (Q)uit, (h)elp?\n?",
         "\nOn the command line, you've specified a word list that\ndoesn't exist.\n"
         "(c)reate creates this list,\nif you continue (w)ithout this list, WORTWART will\n"
         "ignore this list.\n\n"},
        {true, {"doc", "eigen", "zweite"}, "h\nw\n", "The file 'zweite.lst' doesn't exist. \n",
         "(c)reate file, continue (w)ithout textwordlist, (Q)uit, (h)elp?\n?",
         "\nOn the command line you have specified a word list that\ndoesn't exist.\n"
         "(c)reate creates this list,\nif you continue (w)ithout this list, WORTWART will\n"
         "ignore this list.\n\n"},
        {false, {"doc", "user"}, "h\no\n", "Die Datei 'user.lst' ist nicht da. \n",
         "(A)nlegen, (o)hne Benutzerliste weitermachen, (Q)uit, (h)elp?\n?",
         "\nSie haben in der Kommandozeile eine W\x94rterliste angegeben,\ndie noch nicht existiert.\n"
         "(A)nlegen erzeugt diese Liste,\nwenn Sie (o)hne Benutzerliste weitermachen, ignoriert WORTWART\n"
         "diese Angabe.\n\n"},
        {false, {"doc", "eigen", "zweite"}, "h\no\n", "Die Datei 'zweite.lst' ist nicht da. \n",
         "(A)nlegen, (o)hne Textw\x94rterliste weitermachen, (Q)uit, (h)elp?\n?",
         "\nSie haben in der Kommandozeile eine W\x94rterliste angegeben,\ndie noch nicht existiert.\n"
         "(A)nlegen erzeugt diese Liste,\nwenn Sie (o)hne Textw\x94rterliste weitermachen, ignoriert WORTWART\n"
         "diese Angabe.\n\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fehlt);
        Platz p(f.englisch);
        // With "eigen" as the user list this file must be there, or the question about it would
        // come first and use up the input meant for 'zweite.lst'.
        p.schreibe("eigen.lst", "eigen\n");
        const auto r = p.starte(f.englisch ? e2e::englisch : e2e::deutsch, f.argumente, f.eingabe);
        EXPECT_EQ(r.code, 0) << r.fehler;
        // The line naming the file comes once, the question twice with nothing between: the help
        // goes to standard output, so the two questions stand side by side in the error stream.
        EXPECT_NE(r.fehler.find(f.fehlt + f.frage + f.frage), std::string::npos) << r.fehler;
        EXPECT_NE(r.aus.find(f.hilfe), std::string::npos) << r.aus;
        EXPECT_FALSE(p.gibt("zweite.lst"));
    }
}

TEST(Listen, UserAndTextListsAreFoundAsNamedOrInTheListDirectory) {
    Platz p;
    p.schreibe("doc.tex", "haus eigen text fremd\n");
    p.schreibe("eigen.lst", "eigen\n");
    p.schreibe("listen/text.lst", "text\n");
    const auto r = p.starte(e2e::englisch, {"doc", "eigen", "text", "/q"});
    EXPECT_EQ(r.code, 0) << r.fehler;
    // "exist" is part of both English wordings of the missing-list question, so its absence shows
    // that neither list was asked about.
    EXPECT_EQ(r.fehler.find("exist"), std::string::npos) << r.fehler;
    // Only the word in neither list is reported.
    EXPECT_EQ(r.aus.find("'eigen'"), std::string::npos) << r.aus;
    EXPECT_EQ(r.aus.find("'text'"), std::string::npos) << r.aus;
    EXPECT_NE(r.aus.find("'fremd' is unknown"), std::string::npos) << r.aus;
    // A list found in the list directory is used where it lies; no copy and no new list appears in
    // the current directory.
    EXPECT_FALSE(p.gibt("text.lst"));
    EXPECT_EQ(p.liste("text.lst"), "text\n");
    EXPECT_EQ(p.lies("eigen.lst"), "eigen\n");
}

// A list of no bytes is a valid list, not a missing one: the run neither fails nor asks, and
// doesn't write the first lines that a newly created list gets. The word 'haus' must still be
// found in the main list.
TEST(Listen, EmptyListsKnowNoWords) {
    Platz p;
    p.schreibe("doc.tex", "haus A fremd\n");
    p.schreibe("user.lst", "");
    p.schreibe("listen/wortweng.erg", "");
    const auto r = p.starte(e2e::englisch, {"doc", "user", "/q"});
    EXPECT_EQ(r.code, 0) << r.fehler;
    EXPECT_NE(r.aus.find("'fremd' is unknown"), std::string::npos) << r.aus;
    EXPECT_EQ(r.aus.find("'haus'"), std::string::npos) << r.aus;
    EXPECT_EQ(p.lies("user.lst"), "");
    EXPECT_EQ(p.liste("wortweng.erg"), "");
}

// The user list found in the list directory is the one that takes up words.
TEST(Listen, UserListFromTheListDirectoryReceivesTakenUpWords) {
    Platz p;
    p.schreibe("doc.tex", "fremd\n");
    p.schreibe("listen/user.lst", "eigen\n");
    // The first answer takes the word up, the second picks the user list as its target.
    const auto r = p.starte(e2e::englisch, {"doc", "user"}, "a\nu\n");
    EXPECT_EQ(r.code, 0) << r.fehler;
    EXPECT_EQ(p.liste("user.lst"), "eigen\nfremd\n");
    EXPECT_FALSE(p.gibt("user.lst"));
}

// Even with listen/unter/user.lst in place the question is asked, because a name with a directory
// part is not looked up again below the list directory. The new list is then made under the path
// as given.
TEST(Listen, ANameWithADirectoryIsTriedOnlyAsGiven) {
    Platz p;
    p.schreibe("listen/unter/user.lst", "im verzeichnis\n");
    // This file serves only to make the directory 'unter', where the answer "c" is to create the
    // list.
    p.schreibe("unter/.bleibt", "");
    const auto r = p.starte(e2e::englisch, {"doc", "unter/user"}, "c\n");
    EXPECT_EQ(r.code, 0) << r.fehler;
    EXPECT_NE(r.fehler.find("The file 'unter/user.lst' does not exist."), std::string::npos) << r.fehler;
    EXPECT_EQ(p.lies("unter/user.lst"), "A\n");
    EXPECT_EQ(p.liste("unter/user.lst"), "im verzeichnis\n");
}

// A list that can be read but not written still counts as present: its words are known and no
// question about a missing file comes, but it is no target for new words. 'fremd' is there to
// bring up the dialogue in which the user list would be offered.
TEST(Listen, ReadOnlyUserListIsLoadedAndLeftAlone) {
    // Permission bits don't bind root, so a test that locks files or directories proves something
    // only where they take effect; elsewhere it is skipped rather than failed.
    if (!e2e::rechte_wirken()) GTEST_SKIP() << "permissions cannot be made to bite here";
    Platz p;
    p.ohne_root(true);
    p.schreibe("user.lst", "eigen\n");
    fs::permissions(p.pfad() + "/user.lst", fs::perms::owner_read);
    p.schreibe("doc.tex", "eigen fremd\n");
    const auto r = p.starte(e2e::englisch, {"doc", "user"}, "a\n\n");
    EXPECT_EQ(r.code, 0) << r.fehler;
    EXPECT_EQ(r.fehler.find("exist"), std::string::npos) << r.fehler;
    // The list is searched but not offered for taking up.
    EXPECT_EQ((r.aus + r.fehler).find("'eigen'"), std::string::npos);
    EXPECT_EQ((r.aus + r.fehler).find("(u)serlist"), std::string::npos);
    EXPECT_EQ(p.lies("user.lst"), "eigen\n");
}

// Three cases: both lists present, only the one in the current directory, and none. An existing
// list in the current directory is enough to keep a new one from being made in the list directory;
// only with none at all is one created, and then in the list directory.
TEST(Listen, SupplementListInTheListDirectoryComesFirstThenTheCurrentOne) {
    {
        Platz p;
        p.schreibe("listen/wortweng.erg", "dort\n");
        p.schreibe("wortweng.erg", "hier\n");
        EXPECT_EQ(p.starte(e2e::englisch, {"doc"}).code, 0);
        EXPECT_EQ(p.liste("wortweng.erg"), "dort\n");
        EXPECT_EQ(p.lies("wortweng.erg"), "hier\n");
    }
    {
        Platz p;
        p.schreibe("wortweng.erg", "hier\n");
        EXPECT_EQ(p.starte(e2e::englisch, {"doc"}).code, 0);
        EXPECT_FALSE(p.gibt("listen/wortweng.erg"));
        EXPECT_EQ(p.lies("wortweng.erg"), "hier\n");
    }
    {
        Platz p(false);
        EXPECT_EQ(p.starte(e2e::deutsch, {"doc"}).code, 0);
        EXPECT_EQ(p.liste("wortwart.erg"), " \n");
        EXPECT_FALSE(p.gibt("wortwart.erg"));
    }
}

// Finding out whether a list may be written changes nothing in it: a run
// that takes up no word leaves every list with its bytes and time stamp.
TEST(Listen, TheWriteTestLeavesTheListsUntouched) {
    Platz p;
    p.schreibe("listen/wortweng.erg", "dort\n");
    p.schreibe("user.lst", "A\n");
    const std::vector<std::string> listen = {"listen/wortweng.erg", "user.lst", "listen/wortweng.lst"};
    // A time far in the past makes a rewrite visible even if it puts back the same bytes: the file
    // would get the present time. With the files' real times, a write within the same second would
    // go unnoticed by the comparison in whole seconds below.
    const timespec damals[2] = {{1000000000, 0}, {1000000000, 0}};
    for (const auto& l : listen) ASSERT_EQ(utimensat(AT_FDCWD, (p.pfad() + "/" + l).c_str(), damals, 0), 0);
    EXPECT_EQ(p.starte(e2e::englisch, {"doc", "user"}).code, 0);
    for (const auto& l : listen) {
        SCOPED_TRACE(l);
        struct stat info;
        ASSERT_EQ(stat((p.pfad() + "/" + l).c_str(), &info), 0);
        EXPECT_EQ(info.st_mtim.tv_sec, 1000000000);
    }
    EXPECT_EQ(p.liste("wortweng.erg"), "dort\n");
    EXPECT_EQ(p.lies("user.lst"), "A\n");
}

// The list directory itself stays writable here; only the list in it is locked. The program must
// leave that file alone, not replace it, and start a new list in the current directory.
TEST(Listen, ReadOnlySupplementListLeadsToANewOneInTheCurrentDirectory) {
    if (!e2e::rechte_wirken()) GTEST_SKIP() << "permissions cannot be made to bite here";
    Platz p;
    p.ohne_root(true);
    p.schreibe("listen/wortweng.erg", "alt\n");
    fs::permissions(p.listenpfad() + "/wortweng.erg", fs::perms::owner_read);
    const auto r = p.starte(e2e::englisch, {"doc"});
    EXPECT_EQ(r.code, 0) << r.fehler;
    EXPECT_EQ(p.lies("wortweng.erg"), " \n");
    EXPECT_EQ(p.liste("wortweng.erg"), "alt\n");
}

TEST(Listen, NoWritableSupplementListAnywhereIsErrorOne) {
    if (!e2e::rechte_wirken()) GTEST_SKIP() << "permissions cannot be made to bite here";
    Platz p;
    p.ohne_root(true);
    p.schreibe("wortweng.erg", "hier\n");
    fs::permissions(p.pfad() + "/wortweng.erg", fs::perms::owner_read);
    // Read and search rights let the other lists still be opened but no new file be made, so the
    // run gets as far as the supplement list and fails there.
    fs::permissions(p.listenpfad(), fs::perms::owner_read | fs::perms::owner_exec);
    // Nor can the user's data directory be made.
    fs::create_directories(p.datenpfad());
    // The order counts: the directory must exist before its write right is taken away, since the
    // program could otherwise create it itself and put the list there.
    fs::permissions(p.datenpfad(), fs::perms::owner_read | fs::perms::owner_exec);
    const auto r = p.starte(e2e::englisch, {"doc"});
    // Failures with files or tables end with code 2, whatever error number the test name gives;
    // code 1 is what quitting at the missing-list question returns.
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(p.lies("wortweng.erg"), "hier\n");
    EXPECT_NE(r.fehler.find("Couldn't open file 'wortweng.erg'!\n"), std::string::npos) << r.fehler;
}

// A list file that exists but cannot be read is never emptied to make a new list.
TEST(Listen, UnreadableListsAreNotReplacedByNewOnes) {
    if (!e2e::rechte_wirken()) GTEST_SKIP() << "permissions cannot be made to bite here";
    {
        Platz p;
        p.ohne_root(true);
        p.schreibe("listen/wortweng.erg", "alt\n");
        // Write permission without read permission is the dangerous case: a check for writing
        // alone would accept the file. The program must turn to a new list in the current
        // directory instead.
        fs::permissions(p.listenpfad() + "/wortweng.erg", fs::perms::owner_write);
        EXPECT_EQ(p.starte(e2e::englisch, {"doc"}).code, 0);
        EXPECT_EQ(p.lies("wortweng.erg"), " \n");
        // The test needs the read right back before it can look at the content itself.
        fs::permissions(p.listenpfad() + "/wortweng.erg", fs::perms::owner_read);
        EXPECT_EQ(p.liste("wortweng.erg"), "alt\n");
    }
    {
        Platz p;
        p.ohne_root(true);
        p.schreibe("user.lst", "alt\n");
        fs::permissions(p.pfad() + "/user.lst", fs::perms::owner_write);
        const auto r = p.starte(e2e::englisch, {"doc", "user"}, "c\n");
        // Unlike the supplement list, a user list named on the command line has no substitute
        // elsewhere, so the run stops, even with the answer "c" waiting in the input.
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.fehler.find("Couldn't open file 'user.lst'!\n"), std::string::npos) << r.fehler;
        fs::permissions(p.pfad() + "/user.lst", fs::perms::owner_read);
        EXPECT_EQ(p.lies("user.lst"), "alt\n");
    }
}

TEST(Listen, MissingFilesAreErrorOneWithTheirName) {
    struct Fall { bool englisch; const char* datei; const char* meldung; };
    // In the German texts the literal is split after \x94 because a hex escape takes in all hex
    // digits that follow, and the two f of the next letters would be read as part of it.
    const Fall faelle[] = {
        {true, "wortweng.vor", "Couldn't open file '%s'!\n"},
        {true, "wortwart.key", "Couldn't open file '%s'!\n"},
        {true, "wortweng.end", "Couldn't open file '%s'!\n"},
        {true, "wortwart.dat", "Couldn't open file '%s'!\n"},
        {true, "wortweng.lst", "Couldn't open file '%s'!\n"},
        {false, "wortwart.vor", "Die Datei '%s' konnte nicht ge\x94" "ffnet werden!\n"},
        {false, "wortwart.lst", "Die Datei '%s' konnte nicht ge\x94" "ffnet werden!\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.datei);
        Platz p(f.englisch);
        fs::remove(p.listenpfad() + "/" + f.datei);
        const auto r = p.starte(f.englisch ? e2e::englisch : e2e::deutsch, {"doc"});
        EXPECT_EQ(r.code, 2);
        std::string meldung = f.meldung;
        // The message names the file with the full path of the list directory. Every meldung in
        // the table must contain %s: without it find returns npos and replace throws.
        meldung.replace(meldung.find("%s"), 2, p.listenpfad() + "/" + f.datei);
        EXPECT_NE(r.fehler.find(meldung), std::string::npos) << r.fehler;
        EXPECT_EQ(p.lies("doc.tex"), ohne_woerter);
    }
}

// A directory where a list or table file should be is no file to load.
TEST(Listen, DirectoriesInPlaceOfFilesAreErrorOne) {
    struct Fall { std::string verzeichnis; std::vector<std::string> argumente; std::string name; };
    const Fall faelle[] = {
        {"listen/wortweng.lst", {"doc"}, "listen/wortweng.lst"},
        {"listen/wortweng.end", {"doc"}, "listen/wortweng.end"},
        {"d.lst", {"doc", "d"}, "d.lst"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.verzeichnis);
        Platz p;
        // The regular file has to go before a directory can take its name; for d.lst, which was
        // never written, remove does nothing.
        fs::remove(p.pfad() + "/" + f.verzeichnis);
        fs::create_directory(p.pfad() + "/" + f.verzeichnis);
        const auto r = p.starte(e2e::englisch, f.argumente, "c\n");
        EXPECT_EQ(r.code, 2);
        // Files of the list directory are reported with their full path, a list from the command
        // line as it was named. rfind with position 0 tests only whether the name begins with
        // "listen/".
        const std::string name = f.name.rfind("listen/", 0) == 0 ? p.pfad() + "/" + f.name : f.name;
        EXPECT_NE(r.fehler.find("Couldn't open file '" + name + "'!\n"), std::string::npos) << r.fehler;
        // On Linux a directory can be opened for reading, and trouble shows only when its size or
        // content is used. The run must still report the file, not a lack of memory.
        EXPECT_EQ(r.fehler.find("memory"), std::string::npos) << r.fehler;
    }
}

TEST(Listen, LogFileThatCannotBeCreatedIsErrorOne) {
    Platz p;
    // A directory with the name of the log blocks its creation for root as well, so this test
    // needs no skip for missing permissions.
    fs::create_directory(p.pfad() + "/wortwart.log");
    const auto r = p.starte(e2e::englisch, {"doc"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.fehler.find("Couldn't open file 'wortwart.log'!\n"), std::string::npos) << r.fehler;
}

TEST(Listen, TwentyEndingListsAreAcceptedATwentyFirstIsErrorSeven) {
    std::string zwanzig;
    // Gives the lines "- e0 *" to "- e19 *", each a list of its own. Whatever follows the
    // twentieth is the twenty-first: a whole entry in the second case, a lone "-" without a line
    // end in the third.
    for (int i = 0; i < 20; ++i) zwanzig += "- e" + std::to_string(i) + " *\r\n";
    struct Fall { bool englisch; std::string endungen; int code; const char* meldung; };
    const Fall faelle[] = {
        {true, zwanzig, 0, ""},
        {true, zwanzig + "s *\n", 2, "Too many ending lists defined!\n"},
        {false, zwanzig + "-", 2, "Zu viele Endungslisten definiert!\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.code);
        Platz p(f.englisch);
        p.schreibe(std::string("listen/") + (f.englisch ? "wortweng.end" : "wortwart.end"), f.endungen);
        const auto r = p.starte(f.englisch ? e2e::englisch : e2e::deutsch, {"doc"});
        EXPECT_EQ(r.code, f.code) << r.fehler;
        // The empty meldung of the accepted case is found in any text, so there the exit code
        // alone decides.
        EXPECT_NE(r.fehler.find(f.meldung), std::string::npos) << r.fehler;
    }
}

// An item too long for its table doesn't stop the run: the code stays 0 and a warning names the
// file and the item in full. The lengths used are 8 characters for the ending, 35 for the \verb
// entry (5 and 30) and 149 for the prefix.
TEST(Listen, ItemsTooLongForTheirTablesAreLeftOutWithAWarning) {
    Platz p;
    p.schreibe("listen/wortweng.end", "s sehrlang *\n");
    p.schreibe("listen/wortwart.dat", "\\verb" + std::string(30, 'x') + "\n");
    p.schreibe("listen/wortweng.vor", std::string(149, 'v') + "\n");
    const auto r = p.starte(e2e::englisch, {"doc"});
    EXPECT_EQ(r.code, 0) << r.fehler;
    EXPECT_NE(r.fehler.find("wortweng.end: the ending 'sehrlang'"), std::string::npos) << r.fehler;
    EXPECT_NE(r.fehler.find("wortwart.dat: '\\verb" + std::string(30, 'x') + "'"), std::string::npos) << r.fehler;
    EXPECT_NE(r.fehler.find("wortweng.vor: the prefix '" + std::string(149, 'v') + "'"), std::string::npos)
        << r.fehler;
}

}  // namespace
