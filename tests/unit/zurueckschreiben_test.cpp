/*
 * Checks how words accepted during a run are merged back into the list files on disk. A typical
 * test writes an old list, sets its name in ww::dateien, fills the matching table of
 * ww::lauftabellen, calls a writer and then compares the file, the table's count and the
 * directory. Names, tables and loaded lists are global, so looping cases either reset them or
 * build on the count the previous writer set to zero. The merge and folding rules come first, then
 * temporary files and failed writes, and finally the reload into ww::listen. Size limits are set
 * in child processes, because they would otherwise stay with the test program.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "driver/lauf.hpp"
#include "arbeitsverzeichnis.hpp"
#include "lists/listen.hpp"
#include "voller_datentraeger.hpp"

namespace fs = std::filesystem;

namespace {

using Tabelle = char (*)[ww::slotbreite];

// Every test runs in a temporary directory of its own, the current
// directory while it runs, because a list named without a directory has its
// temporary file there.
class Zurueckschreiben : public ImArbeitsverzeichnis {
protected:
    // Appends behind the words already counted and raises the count through the reference. A word
    // longer than slotbreite - 1 bytes is cut and still terminated. The number of rows is not
    // checked here, so a caller has to stay within the table.
    static void nimm_auf(Tabelle tabelle, int& anzahl, const std::vector<std::string>& woerter) {
        for (const auto& w : woerter) std::snprintf(tabelle[anzahl++], ww::slotbreite, "%s", w.c_str());
    }

    // Sets up the file, its name and the table in one step. The words are added to what the table
    // holds, so a second call in the same test starts at row 0 because the writer has set the
    // count to zero in between.
    void benutzerliste(const std::string& name, const std::string& inhalt, const std::vector<std::string>& woerter) {
        schreibe(name, inhalt);
        ww::dateien.namespecial = name;
        nimm_auf(ww::lauftabellen.aufgenommenspecial, ww::lauftabellen.anzahl_aufgenommenspecial, woerter);
    }
};

// The files of a directory, by name.
std::set<std::string> dateien_in(const std::string& verzeichnis) {
    std::set<std::string> namen;
    for (const auto& e : fs::directory_iterator(verzeichnis)) namen.insert(e.path().filename().string());
    return namen;
}

// A list of 500 entries, larger than the files a full disk lets be written.
std::string grosse_liste() {
    // Starting the numbers at 1000 keeps them at four digits, so counting order is also byte order
    // and the list is sorted. Its size is 2 + 500 * 9 = 4502 bytes, well above the limit of 1000
    // used below.
    std::string alt = "A\n";
    for (int i = 0; i < 500; ++i) alt += "wort" + std::to_string(1000 + i) + "\n";
    return alt;
}

// Whether a writer left a temporary file in the directory.
bool temporaeres_uebrig(const std::string& verzeichnis) {
    // Compares the beginning of the name, so temporary files with something appended to the common
    // part are found as well.
    for (const auto& e : fs::directory_iterator(verzeichnis))
        if (e.path().filename().string().starts_with("wortwart.tmp")) return true;
    return false;
}

// One merge: the list before, the accepted words in the order they were accepted, and the list
// afterwards. Two tests further down declare a local Fall of their own, which hides this one.
struct Fall {
    const char* was;
    std::string alt;
    std::vector<std::string> neu;
    std::string erwartet;
};

// Sorting goes by unsigned byte values: in "Ma\xE1" "e" the third byte 0xE1 is above the 'z' of
// Mazurka, so Mazurka comes first. The literal is split there because 'e' is a hexadecimal digit
// and would otherwise be read as part of the escape.
TEST_F(Zurueckschreiben, StandardWriterMergesWithoutFolding) {
    const Fall faelle[] = {
        {"blank placeholder of a new supplement list vanishes", " \n", {"Zebra", "Apfel"}, "Apfel\nZebra\n"},
        {"a word equal to an entry stands twice, the new one first", "Apfel\nBirne\nZwetschge\n", {"Birne"},
         "Apfel\nBirne\nBirne\nZwetschge\n"},
        {"class entries are never folded", "Baum\xF0\nBirke\n", {"Baumhaus"}, "Baumhaus\nBaum\xF0\nBirke\n"},
        {"CR LF lines, empty lines and a last line without line end", "Apfel\r\n\r\nZebra", {"Mond"},
         "Apfel\nMond\nZebra\n"},
        {"every white space separates entries", "a\tb\vc\fd e\n", {"bb"}, "a\nb\nbb\nc\nd\ne\n"},
        {"words after the last entry", "Apfel\n", {"Zebra", "Birne"}, "Apfel\nBirne\nZebra\n"},
        {"an empty list", "", {"b", "a"}, "a\nb\n"},
        {"capitals sort before small letters", "apfel\n", {"Zebra"}, "Zebra\napfel\n"},
        {"letters above 127 sort after ASCII", "Masse\nMa\xE1" "e\n", {"Mazurka"}, "Masse\nMazurka\nMa\xE1" "e\n"},
    };
    // The same cases hold for both targets: with superviser on the words go into the standard
    // list, otherwise into the supplement list.
    for (const bool superviser : {false, true}) {
        for (const auto& f : faelle) {
            SCOPED_TRACE(std::string(f.was) + (superviser ? " (standard list)" : " (supplement list)"));
            ww::optionen.superviser = superviser ? ww::an : ww::aus;
            ww::dateien.listname = "standard.lst";
            ww::dateien.ergname = "standard.erg";
            const std::string& ziel = superviser ? ww::dateien.listname : ww::dateien.ergname;
            // The file that must stay as it is. It exists with known contents, so a writer that
            // picks the wrong target shows up in the comparison.
            const std::string& anderes = superviser ? ww::dateien.ergname : ww::dateien.listname;
            schreibe(ziel, f.alt);
            schreibe(anderes, "unberuehrt\n");
            // There is no reset in this loop. The words land at row 0 because the writer of the
            // previous case set the count back to zero, which is checked below.
            nimm_auf(ww::lauftabellen.aufgenommen, ww::lauftabellen.anzahl_aufgenommen, f.neu);
            ww::schreibeaufgenommen();
            EXPECT_EQ(lies(ziel), f.erwartet);
            EXPECT_EQ(lies(anderes), "unberuehrt\n");
            EXPECT_EQ(ww::lauftabellen.anzahl_aufgenommen, 0);
            EXPECT_FALSE(temporaeres_uebrig("."));
        }
    }
}

// A fold turns a class entry into a multi-form entry: from Baum\xF0 and Baumhaus comes the stem
// Baum, then the variant haus\xF6, then the old class \xF0 as a variant with an empty infix, and
// \xA6 as the end. Folding Baumschule into that puts schule\xF6 behind the existing variants, just
// before \xA6. This is why haus stands before \xF0 and schule after it when both are new.
TEST_F(Zurueckschreiben, UserAndTextWritersFoldIntoClassAndMultiFormEntries) {
    const Fall faelle[] = {
        {"placeholder list keeps A first", "A\n", {"Zug", "Bahn"}, "A\nBahn\nZug\n"},
        {"two words folded into one class entry", "Baum\xF0\n", {"Baumschule", "Baumhaus"},
         "Baum,haus\xF6,\xF0,schule\xF6,\xA6\n"},
        {"a word equal to the stem gives an empty infix", "Baum\xF0\n", {"Baum"}, "Baum,\xF6,\xF0,\xA6\n"},
        {"a multi-form entry grows", "Baum,haus\xF6,\xF0,\xA6\n", {"Baumschule"},
         "Baum,haus\xF6,\xF0,schule\xF6,\xA6\n"},
        {"plain entries never fold", "Haus\n", {"Haust\x81r"}, "Haus\nHaust\x81r\n"},
        {"an entry ending in a letter above the class bytes is plain", "Haus\xEB\n", {"Haus\xEB" "chen"},
         "Haus\xEB\nHaus\xEB" "chen\n"},
        {"words around a fold keep their places", "Ast\nBaum\xF0\nZweig\n", {"Blatt", "Baumhaus", "Aal"},
         "Aal\nAst\nBaum,haus\xF6,\xF0,\xA6\nBlatt\nZweig\n"},
        {"the fold is tried on the first entry not sorting before the word", "Baumarkt\nBaum\xF0\n", {"Baumhaus"},
         "Baumarkt\nBaum,haus\xF6,\xF0,\xA6\n"},
        {"a word sorting before an unrelated entry is not folded later", "Baumhaus\nBaum\xF0\n", {"Baumax"},
         "Baumax\nBaumhaus\nBaum\xF0\n"},
    };
    // The user list and the text list have separate names, tables and writers but must give the
    // same results, so each case runs through both.
    for (const bool textliste : {false, true}) {
        for (const auto& f : faelle) {
            SCOPED_TRACE(std::string(f.was) + (textliste ? " (text list)" : " (user list)"));
            ww::alles_zuruecksetzen();
            if (textliste) {
                schreibe("text.lst", f.alt);
                ww::dateien.namespecial2 = "text.lst";
                nimm_auf(ww::lauftabellen.aufgenommenspecial2, ww::lauftabellen.anzahl_aufgenommenspecial2, f.neu);
                ww::schreibeaufgenommenspecial2();
                EXPECT_EQ(ww::lauftabellen.anzahl_aufgenommenspecial2, 0);
            } else {
                benutzerliste("benutzer.lst", f.alt, f.neu);
                ww::schreibeaufgenommenspecial();
                EXPECT_EQ(ww::lauftabellen.anzahl_aufgenommenspecial, 0);
            }
            EXPECT_EQ(lies(textliste ? "text.lst" : "benutzer.lst"), f.erwartet);
            EXPECT_FALSE(temporaeres_uebrig("."));
        }
    }
}

TEST_F(Zurueckschreiben, FoldsStopAtTheLongestEntry) {
    // A multi-form entry of 240 bytes; a fold adds the rest of the word and
    // three bytes, and may make the entry 249 bytes long, not more.
    const std::string lang = "Baum," + std::string(232, 'x') + "\xF6,\xA6";
    // 5 bytes for the stem and comma, 232 for the filler and 3 for the ending. The lengths worked
    // out below rest on this sum.
    ASSERT_EQ(lang.size(), 240u);

    benutzerliste("benutzer.lst", lang + "\n", {"Baumabcdefg"});
    ww::schreibeaufgenommenspecial();
    // The first 239 bytes leave out the closing \xA6, which returns after the new variant: 239 + 7
    // + 3 = 249, the longest entry a fold may make.
    const std::string gefaltet = lang.substr(0, 239) + "abcdefg\xF6,\xA6";
    ASSERT_EQ(gefaltet.size(), 249u);
    EXPECT_EQ(lies("benutzer.lst"), gefaltet + "\n");

    // One byte more and the word stands as a plain entry. The entry has then
    // been written, so a later word of the same stem is not folded either,
    // although it would fit.
    benutzerliste("benutzer.lst", lang + "\nZ\n", {"Baumb", "Baumabcdefgh"});
    // The table is sorted first, so Baumabcdefgh is tried before Baumb. Its rest of 8 bytes would
    // make the entry 239 + 8 + 3 = 250 bytes long, one too many.
    ww::schreibeaufgenommenspecial();
    EXPECT_EQ(lies("benutzer.lst"), lang + "\nBaumabcdefgh\nBaumb\nZ\n");
}

TEST_F(Zurueckschreiben, LongOldEntriesAreCopiedWhole) {
    // Longer than the 249 bytes a fold may reach, since that limit does not apply to copying. The
    // new words sort on either side of it, which shows that the merge carries on correctly after
    // the long entry.
    const std::string lang(400, 'q');
    benutzerliste("benutzer.lst", "A\n" + lang + "\n", {"B", "r"});
    ww::schreibeaufgenommenspecial();
    EXPECT_EQ(lies("benutzer.lst"), "A\nB\n" + lang + "\nr\n");
}

TEST_F(Zurueckschreiben, TableIsSortedInPlaceAndEmptied) {
    benutzerliste("benutzer.lst", "A\n", {"zeta", "Beta", "\x84pfel", "alpha"});
    // Row 4 lies just behind the four accepted words. It must survive, because sorting may touch
    // the counted rows alone.
    std::strcpy(ww::lauftabellen.aufgenommenspecial[4], "frei");
    ww::schreibeaufgenommenspecial();
    const char* erwartet[] = {"Beta", "alpha", "zeta", "\x84pfel", "frei"};
    // The rows keep their sorted words after the call; emptying the table means setting its count
    // to zero.
    for (int i = 0; i < 5; ++i) EXPECT_STREQ(ww::lauftabellen.aufgenommenspecial[i], erwartet[i]);
    EXPECT_EQ(ww::lauftabellen.anzahl_aufgenommenspecial, 0);
    EXPECT_EQ(lies("benutzer.lst"), "A\nBeta\nalpha\nzeta\n\x84pfel\n");
}

// With no accepted words the writer returns without its progress message and leaves the list as it
// was.
TEST_F(Zurueckschreiben, EmptyTableTouchesNothing) {
    schreibe("benutzer.lst", "A\n");
    ww::dateien.namespecial = "benutzer.lst";
    testing::internal::CaptureStdout();
    ww::schreibeaufgenommenspecial();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(lies("benutzer.lst"), "A\n");
}

// Just the forward slash separates directories, so a name with backslashes counts as a bare file
// name. A name ending in a slash has nothing after it to replace and gets the temporary name
// appended.
TEST(Temporaername, ReplacesThePartAfterTheLastSlash) {
    const std::pair<std::string, std::string> faelle[] = {
        {"wortweng.erg", "wortwart.tmp"},
        {"listen/benutzer.lst", "listen/wortwart.tmp"},
        {"/a/b/c.lst", "/a/b/wortwart.tmp"},
        {"a/b/", "a/b/wortwart.tmp"},
        {"C:\\listen\\x.lst", "wortwart.tmp"},
    };
    for (const auto& [name, temp] : faelle) EXPECT_EQ(ww::maketempname(name), temp) << name;
}

TEST_F(Zurueckschreiben, TemporaryFilesHaveNamesOfTheirOwn) {
    // The new list is made under a name no other file has, beside the
    // list: leftovers under the program's temporary name, even a directory,
    // are neither in the way nor touched, a list that is itself named like
    // one is written as any other, and nothing is left behind.
    struct Fall {
        const char* liste;
        const char* liegt_herum;  // a directory made beside the list, or none
    };
    const Fall faelle[] = {
        {"benutzer.lst", "wortwart.tmp"},
        {"listen/benutzer.lst", "listen/wortwart.tmp"},
        {"andere/wortwart.tmp", nullptr},
    };
    schreibe("wortwart.tmp.alt", "fremd\n");
    for (const Fall f : faelle) {
        SCOPED_TRACE(f.liste);
        ww::alles_zuruecksetzen();
        // Creates the parent directory too. With something inside it, the directory wortwart.tmp
        // can neither be replaced by a file nor removed as an empty directory, so a writer that
        // insisted on this exact name would fail.
        if (f.liegt_herum) fs::create_directories(std::string(f.liegt_herum) + "/inhalt");
        benutzerliste(f.liste, "A\nBaum\xF0\n", {"Baumhaus"});
        testing::internal::CaptureStdout();
        ww::schreibeaufgenommenspecial();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nWriting words to userlist!\n");
        EXPECT_EQ(lies(f.liste), "A\nBaum,haus\xF6,\xF0,\xA6\n");
        EXPECT_EQ(ww::lauftabellen.anzahl_aufgenommenspecial, 0);
        // A bare file name has an empty parent path, which cannot be listed, so the current
        // directory stands in for it.
        std::string verzeichnis = fs::path(f.liste).parent_path().string();
        if (verzeichnis.empty()) verzeichnis = ".";
        std::set<std::string> temporaere;
        for (const auto& name : dateien_in(verzeichnis))
            if (name.starts_with("wortwart.tmp") && name != fs::path(f.liste).filename()) temporaere.insert(name);
        // What lay there before must be exactly what is left: in the current directory both
        // wortwart.tmp and wortwart.tmp.alt, in listen just wortwart.tmp, in andere nothing. The
        // list itself was left out above, because in the last case it bears the temporary name.
        std::set<std::string> erwartet;
        if (f.liegt_herum) erwartet.insert("wortwart.tmp");
        if (verzeichnis == ".") erwartet.insert("wortwart.tmp.alt");
        EXPECT_EQ(temporaere, erwartet);
        if (f.liegt_herum) {
            EXPECT_TRUE(fs::is_directory(std::string(f.liegt_herum) + "/inhalt"));
        }
    }
    EXPECT_EQ(lies("wortwart.tmp.alt"), "fremd\n");
}

TEST_F(Zurueckschreiben, ListInADirectoryWithoutWriteAccessKeepsItsEntries) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write every directory";
    benutzerliste("listen/benutzer.lst", "A\n", {"Wort"});
    // The list stays writable but no file can be created beside it, so making the new list fails
    // at the first step.
    chmod("listen", 0555);
    testing::internal::CaptureStderr();
    ww::schreibeaufgenommenspecial();
    // Write access comes back straight after the call, so that the files in the directory can be
    // removed again.
    chmod("listen", 0755);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "\nError while writing to userlist\nFile listen/benutzer.lst is probably write protected!\n");
    EXPECT_EQ(lies("listen/benutzer.lst"), "A\n");
    // The words are dropped after a failed write as well; a later call does not try them again.
    EXPECT_EQ(ww::lauftabellen.anzahl_aufgenommenspecial, 0);
    EXPECT_EQ(dateien_in("listen"), std::set<std::string>{"benutzer.lst"});
}

TEST_F(Zurueckschreiben, FailureMessagesNameEachList) {
    // The messages differ in small ways, for instance the exclamation mark that the supplement
    // list has and the standard list has not, so the texts are compared exactly.
    struct Fall {
        int superviser;
        void (*schreiber)();
        std::string erste_zeile;
    };
    const Fall faelle[] = {
        {ww::an, ww::schreibeaufgenommen, "\nError while writing to the standardlist\n"},
        {ww::aus, ww::schreibeaufgenommen, "\nError while writing to the standardlist!\n"},
        {ww::aus, ww::schreibeaufgenommenspecial, "\nError while writing to userlist\n"},
        {ww::aus, ww::schreibeaufgenommenspecial2, "\nError while writing to textliste\n"},
    };
    const std::string alt = grosse_liste();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.erste_zeile);
        ww::alles_zuruecksetzen();
        ww::optionen.superviser = f.superviser;
        // The four names point to one file and each table gets a word, so whichever writer the
        // case calls finds both its list and something to write.
        ww::dateien.listname = ww::dateien.ergname = ww::dateien.namespecial = ww::dateien.namespecial2 = "liste";
        schreibe("liste", alt);
        nimm_auf(ww::lauftabellen.aufgenommen, ww::lauftabellen.anzahl_aufgenommen, {"x"});
        nimm_auf(ww::lauftabellen.aufgenommenspecial, ww::lauftabellen.anzahl_aufgenommenspecial, {"x"});
        nimm_auf(ww::lauftabellen.aufgenommenspecial2, ww::lauftabellen.anzahl_aufgenommenspecial2, {"x"});
        // The writer runs in the child and empties the tables in the child's memory; here they
        // keep their words. Returning 0 matches the code the helper expects, so a writer that
        // ended the process with another code would be noticed.
        const std::string fehler = testhilfe::bei_vollem_datentraeger(1000, [&] {
            f.schreiber();
            return 0;
        }).fehler;
        EXPECT_EQ(fehler, f.erste_zeile + "File liste is probably write protected!\n");
        // Comparing inside EXPECT_TRUE keeps a failure from printing both texts of 4502 bytes.
        EXPECT_TRUE(lies("liste") == alt) << "the old list was changed";
    }
}

TEST_F(Zurueckschreiben, WriteProtectedListKeepsItsEntries) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write every file";
    benutzerliste("benutzer.lst", "A\n", {"Wort"});
    // Renaming a new file over a read-only one needs write access to the directory alone, which is
    // given here. The test therefore requires the writer to respect the mode of the list itself.
    chmod("benutzer.lst", 0444);
    testing::internal::CaptureStderr();
    ww::schreibeaufgenommenspecial();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "\nError while writing to userlist\nFile benutzer.lst is probably write protected!\n");
    EXPECT_EQ(lies("benutzer.lst"), "A\n");
    EXPECT_EQ(ww::lauftabellen.anzahl_aufgenommenspecial, 0);
}

TEST_F(Zurueckschreiben, ListThatCannotBeReopenedEndsTheRun) {
    // The list is gone: it can neither be moved aside nor opened again.
    ww::dateien.namespecial = "fehlt.lst";
    nimm_auf(ww::lauftabellen.aufgenommenspecial, ww::lauftabellen.anzahl_aufgenommenspecial, {"Wort"});
    // The statement runs in a child process that inherits the name and the table set above. Two
    // failures follow each other: the write is reported first, then the reload finds no file and
    // ends the process with code 1.
    EXPECT_EXIT(ww::schreibeaufgenommenspecial(), testing::ExitedWithCode(1),
                "Error while writing to userlist\nFile fehlt.lst is probably write protected!\n"
                "Error when reopening fehlt.lst \n");
}

TEST_F(Zurueckschreiben, RewrittenListKeepsItsPermissions) {
    benutzerliste("benutzer.lst", "A\n", {"Wort"});
    // A mode that a newly made file would not have under the usual umask of 022, so finding it
    // afterwards shows that it was carried over from the old list.
    chmod("benutzer.lst", 0640);
    ww::schreibeaufgenommenspecial();
    struct stat info;
    // Stops the test on failure, because info would be read uninitialised below.
    ASSERT_EQ(stat("benutzer.lst", &info), 0);
    // The mask removes the file type bits, which st_mode holds together with the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(lies("benutzer.lst"), "A\nWort\n");
}

TEST_F(Zurueckschreiben, FullDiskLeavesTheOldListWhole) {
    // The child may write files of 1000 bytes at most; the new list is
    // larger, so its writing fails part way.
    const std::string alt = grosse_liste();
    for (const bool text : {false, true}) {
        SCOPED_TRACE(text ? "text list" : "user list");
        ww::alles_zuruecksetzen();
        schreibe("listen/liste.lst", alt);
        // Name and word are set inside the child, so the state of the parent stays as the reset
        // left it.
        const std::string fehler = testhilfe::bei_vollem_datentraeger(1000, [&] {
            if (text) {
                ww::dateien.namespecial2 = "listen/liste.lst";
                nimm_auf(ww::lauftabellen.aufgenommenspecial2, ww::lauftabellen.anzahl_aufgenommenspecial2, {"neu"});
                ww::schreibeaufgenommenspecial2();
                // Code 4 reports a table that was not emptied. The helper expects 0 and uses 3
                // itself when it cannot redirect a stream, so the two causes can be told apart.
                return ww::lauftabellen.anzahl_aufgenommenspecial2 == 0 ? 0 : 4;
            }
            ww::dateien.namespecial = "listen/liste.lst";
            nimm_auf(ww::lauftabellen.aufgenommenspecial, ww::lauftabellen.anzahl_aufgenommenspecial, {"neu"});
            ww::schreibeaufgenommenspecial();
            return ww::lauftabellen.anzahl_aufgenommenspecial == 0 ? 0 : 4;
        }).fehler;
        EXPECT_TRUE(lies("listen/liste.lst") == alt) << "the old list was changed";
        // The helper's own output files lie in the current directory, so listen must hold the list
        // and nothing else, not even a partly written temporary file.
        EXPECT_EQ(dateien_in("listen"), std::set<std::string>{"liste.lst"});
        EXPECT_EQ(fehler, std::string(text ? "\nError while writing to textliste\n" : "\nError while writing to userlist\n") +
                              "File listen/liste.lst is probably write protected!\n");
    }
}

}  // namespace

namespace {

// Copies the entries into strings of their own, so that they can be compared with plain text in
// list order.
std::vector<std::string> eintraege(const ww::Wortliste& l) {
    std::vector<std::string> e;
    for (std::int32_t i = 0; i < l.anzahl; ++i) e.emplace_back(l.eintrag(i));
    return e;
}

// Another run wrote words into the list after this one loaded it: the
// merge takes the list as it is on disk, so they stay, and the reload
// brings them into this run too.
TEST_F(Zurueckschreiben, WordsAnotherRunWroteMeanwhileAreKept) {
    ww::liste_aufbauen(ww::listen.special, "A\nBaum\xF0\n");
    benutzerliste("benutzer.lst", "A\nBaum\xF0\n", {"Baumhaus", "Zug"});
    // Replaces the file after the list was loaded and the words were accepted. Memory now holds
    // Baum\xF0 while the disk holds an entry that already has the variant schule, and haus must be
    // added to the latter.
    schreibe("benutzer.lst", "A\nBaum,schule\xF6,\xF0,\xA6\nfremd\n");
    ww::schreibeaufgenommenspecial();
    EXPECT_EQ(lies("benutzer.lst"), "A\nBaum,schule\xF6,\xF0,haus\xF6,\xA6\nZug\nfremd\n");
    EXPECT_EQ(eintraege(ww::listen.special),
              (std::vector<std::string>{"A", "Baum,schule\xF6,\xF0,haus\xF6,\xA6", "Zug", "fremd"}));
}

TEST_F(Zurueckschreiben, RewrittenListIsReloaded) {
    ww::liste_aufbauen(ww::listen.special, "A\nBaum\xF0\n");
    benutzerliste("benutzer.lst", "A\nBaum\xF0\n", {"Zug", "Baumhaus"});
    ww::schreibeaufgenommenspecial();
    EXPECT_EQ(eintraege(ww::listen.special), (std::vector<std::string>{"A", "Baum,haus\xF6,\xF0,\xA6", "Zug"}));
    // The index by first byte has to be rebuilt with the reload: A is entry 0, the folded Baum
    // entry is 1 and Zug is 2.
    EXPECT_EQ(ww::listen.special.position['B'], 1);
    EXPECT_EQ(ww::listen.special.position['Z'], 2);
    // The reload must not leave the list file open.
    EXPECT_EQ(ww::listen.special.datei, nullptr);

    // The supplement list stays a list of plain entries when reloaded.
    ww::dateien.ergname = "wortweng.erg";
    schreibe("wortweng.erg", " \n");
    nimm_auf(ww::lauftabellen.aufgenommen, ww::lauftabellen.anzahl_aufgenommen, {"zebra"});
    ww::schreibeaufgenommen();
    EXPECT_EQ(eintraege(ww::listen.erg), std::vector<std::string>{"zebra"});
    // The flag has to survive the reload, as it marks a list whose entries are taken as they
    // stand.
    EXPECT_TRUE(ww::listen.erg.nur_einfach);
}

TEST_F(Zurueckschreiben, ListMovedBackAfterAFailedWriteIsReloaded) {
    // The loaded list is stale on purpose: after the failure it is read
    // again from the old file.
    ww::liste_aufbauen(ww::listen.special, "veraltet\n");
    std::string alt = "A\n";
    for (int i = 0; i < 500; ++i) alt += "wort" + std::to_string(1000 + i) + "\n";
    benutzerliste("benutzer.lst", alt, {"neu"});
    // Has the same name as the helper in testhilfe but does not call it. The reload takes place in
    // the memory of the child, so the loaded list must be examined there, and the result comes out
    // as the exit code.
    const auto bei_vollem_datentraeger = [] {
        // Without this the signal for exceeding the size limit would kill the process; ignored, it
        // lets the write return an error that the writer can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit grenze{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &grenze);
        ww::schreibeaufgenommenspecial();
        const auto e = eintraege(ww::listen.special);
        // 501 entries are A and the 500 numbered words, the last being 1000 + 499. The stale list
        // had a single entry, so a missing reload gives code 1.
        std::exit(e.size() == 501 && e.front() == "A" && e.back() == "wort1499" ? 0 : 1);
    };
    EXPECT_EXIT(bei_vollem_datentraeger(), testing::ExitedWithCode(0), "File benutzer.lst is probably write protected!");
}

}  // namespace
