// Words taken up in the dialogue and written back into the list files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "helfer.hpp"

namespace fs = std::filesystem;

namespace {

// Answers for one lower-case word: take it up, into the user list.
const std::string in_benutzerliste = "a\nu\n";

// Counts overlapping hits too, as the search resumes one byte after each hit: "aa" occurs twice in
// "aaa". The messages and words counted below cannot overlap themselves, so for them the result is
// the plain number of occurrences.
std::size_t vorkommen(const std::string& text, const std::string& teil) {
    std::size_t n = 0;
    for (auto pos = text.find(teil); pos != std::string::npos; pos = text.find(teil, pos + 1)) ++n;
    return n;
}

// Builds the input for a run that asks the same questions several times; a count of zero or less
// gives an empty string.
std::string wiederholt(const std::string& antwort, int mal) {
    std::string s;
    for (int i = 0; i < mal; ++i) s += antwort;
    return s;
}

// The words come in the order schule, haus, but the merged entry must list haus first, so the
// result does not depend on the order in which they were taken up. Each word leaves only what
// follows the stem Baum, and the merged line takes the place of the old entry. The message may
// appear once only: both words go out in a single write.
TEST(Zurueckschreiben, FoldsTwoWordsIntoAClassEntryByteForByte) {
    e2e::Arbeitsplatz platz;
    platz.schreibe_listen(e2e::minimal_listen(true, "list\ntext\n"));
    platz.schreibe("benutzer.lst", "Baum\xF0\n");
    platz.schreibe("text.tex", "Baumschule Baumhaus\n");
    // Each word: take up, keep the capital (Enter), user list.
    const auto r = platz.starte(e2e::englisch, {"text.tex", "benutzer.lst"}, wiederholt("a\n\nu\n", 2));
    EXPECT_EQ(r.code, 0) << r.fehler;
    EXPECT_EQ(platz.lies("benutzer.lst"), "Baum,haus\xF6,\xF0,schule\xF6,\xA6\n");
    EXPECT_EQ(vorkommen(r.aus, "\nWriting words to userlist!\n"), 1u);
    EXPECT_EQ(platz.lies("text.tex"), "Baumschule Baumhaus\n");
}

TEST(Zurueckschreiben, EdgeCasesOfTheMerge) {
    // 5 + 232 + 3 bytes. In the form seen in the other entries, folding in baumabcdefgh would add
    // ten bytes (abcdefgh, \xF6 and a comma) and baumb three; the case using this entry expects
    // both as lines of their own behind it.
    const std::string lang = "baum," + std::string(232, 'x') + "\xF6,\xA6";  // 240 bytes
    // The path in liste is read back after the run and must equal erwartet as a whole, so a lost,
    // doubled or misplaced entry fails the case.
    struct Fall {
        const char* was;
        std::map<std::string, std::string> dateien;  // beside the minimal lists
        std::vector<std::string> argumente;          // after the source
        std::string text, antworten, liste, erwartet;
    };
    // The answers must match the questions one for one. The first case starts with an extra "c"
    // because its user list does not exist yet; cases without a user list answer "a" alone, as
    // there is no list to choose.
    const Fall faelle[] = {
        {"a new user list keeps its placeholder first", {}, {"benutzer.lst"}, "zug bahn\n",
         "c\n" + wiederholt(in_benutzerliste, 2), "benutzer.lst", "A\nbahn\nzug\n"},
        {"the blank placeholder of a new supplement list is dropped", {}, {}, "zebra apfel\n", "a\na\n",
         "listen/wortweng.erg", "apfel\nzebra\n"},
        {"a word equal to a class entry's stem gets an empty infix",
         {{"benutzer.lst", "baum\xF0\n"}, {"listen/wortweng.end", "* * * * * * * * * * * * * * s *\n"}},
         {"benutzer.lst"}, "baum\n", in_benutzerliste, "benutzer.lst", "baum,\xF6,\xF0,\xA6\n"},
        {"a word is not folded into an entry written before it",
         {{"benutzer.lst", lang + "\nz\n"}}, {"benutzer.lst"}, "baumb baumabcdefgh\n",
         wiederholt(in_benutzerliste, 2), "benutzer.lst", lang + "\nbaumabcdefgh\nbaumb\nz\n"},
        {"the standard writer never folds, even into the standard list", {}, {"/s"}, "baumhaus\n", "a\n",
         "listen/wortweng.lst", "baumhaus\nbaum\xF0\nlist\n"},
    };
    // Each case has a work place of its own, so no list or word carries over to the next.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        e2e::Arbeitsplatz platz;
        // The class entry baum\xF0 gives the last case something baumhaus could be folded into.
        // The word must still get its own line, ahead of the entry, since h is a smaller byte than
        // \xF0.
        platz.schreibe_listen(e2e::minimal_listen(true, "baum\xF0\nlist\n"));
        for (const auto& [name, inhalt] : f.dateien) platz.schreibe(name, inhalt);
        platz.schreibe("text.tex", f.text);
        std::vector<std::string> argumente{"text.tex"};
        argumente.insert(argumente.end(), f.argumente.begin(), f.argumente.end());
        const auto r = platz.starte(e2e::englisch, argumente, f.antworten);
        EXPECT_EQ(r.code, 0) << r.fehler;
        EXPECT_EQ(platz.lies(f.liste), f.erwartet);
        EXPECT_FALSE(platz.gibt("listen/wortwart.tmp"));
    }
}

TEST(Zurueckschreiben, FortiethWordRewritesTheListAtOnce) {
    // 40 words, the first of them again (known only from the reloaded list,
    // as the table is empty by then), and a 41st word.
    std::vector<std::string> woerter;
    // Gives waa to waz for 0 to 25 and wba to wbo for 26 to 40: distinct words, already in byte
    // order, so the expected list can be built by appending them after "A".
    for (int i = 0; i < 41; ++i)
        woerter.push_back(std::string{'w', static_cast<char>('a' + i / 26), static_cast<char>('a' + i % 26)});
    std::string text;
    for (int i = 0; i < 40; ++i) text += woerter[static_cast<std::size_t>(i)] + "\n";
    text += woerter[0] + " " + woerter[40] + "\n";

    e2e::Arbeitsplatz platz;
    platz.schreibe_listen(e2e::minimal_listen(true, "list\ntext\n"));
    platz.schreibe("benutzer.lst", "A\n");
    platz.schreibe("text.tex", text);
    // The text has 42 words but there are answers for 41: the second waa must pass without a
    // question.
    const auto r = platz.starte(e2e::englisch, {"text.tex", "benutzer.lst"}, wiederholt(in_benutzerliste, 41));
    EXPECT_EQ(r.code, 0) << r.fehler;

    std::string erwartet = "A\n";
    for (const auto& w : woerter) erwartet += w + "\n";
    EXPECT_EQ(platz.lies("benutzer.lst"), erwartet);
    // One write comes at the fortieth word, the other at the end of the run for the word left
    // over.
    EXPECT_EQ(vorkommen(r.aus, "\nWriting words to userlist!\n"), 2u);
    const std::string log = platz.lies("wortwart.log");
    EXPECT_EQ(vorkommen(log, "is unknown!"), 41u);
    EXPECT_EQ(vorkommen(log, "'" + woerter[0] + "'"), 1u);
    EXPECT_EQ(platz.lies("text.tex"), text);
}

TEST(Zurueckschreiben, ErrorExitStillWritesTheWords) {
    // The mathematics is never closed: the run ends with an error after the
    // word has been taken up.
    e2e::Arbeitsplatz platz;
    platz.schreibe_listen(e2e::minimal_listen(true, "list\ntext\n"));
    platz.schreibe("text.tex", "zebra $x+y\n");
    const auto r = platz.starte(e2e::englisch, {"text.tex"}, "a\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(platz.lies("listen/wortweng.erg"), "zebra\n");
    EXPECT_NE(r.aus.find("\nWriting words to standardlist!\n"), std::string::npos);
}

// The files of a directory of the work place, by name.
std::set<std::string> dateien_in(const e2e::Arbeitsplatz& platz, const std::string& verzeichnis) {
    // The set makes the comparison independent of the order in which the directory is read, and a
    // temporary file left behind shows up as an extra name.
    std::set<std::string> namen;
    for (const auto& e : fs::directory_iterator(platz.pfad() + "/" + verzeichnis)) namen.insert(e.path().filename().string());
    return namen;
}

TEST(Zurueckschreiben, ListInADirectoryWithoutWriteAccessKeepsItsEntries) {
    // The list itself may be written, but no new version of it can be
    // made beside it; the run goes on without the words.
    if (!e2e::rechte_wirken()) GTEST_SKIP() << "permissions cannot be made to bite here";
    struct Fall {
        std::string programm, antworten, meldung;
    };
    // The user list is chosen with "u" in the English build and with "b" in the German one.
    const Fall faelle[] = {
        {e2e::englisch, in_benutzerliste,
         "\nError while writing to userlist\nFile sub/benutzer.lst is probably write protected!\n"},
        {e2e::deutsch, "a\nb\n",
         "\nFehler beim Schreiben in Benutzerliste\nDatei sub/benutzer.lst m\x94glicherweise schreibgesch\x81tzt!\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.programm);
        e2e::Arbeitsplatz platz;
        platz.ohne_root(true);
        platz.schreibe_listen(e2e::minimal_listen(f.programm == e2e::englisch, "list\ntext\n"));
        platz.schreibe("sub/benutzer.lst", "A\n");
        platz.schreibe("text.tex", "zug\n");
        // Mode 0555 still lets the list be found and read, but no file can be created, renamed or
        // removed in the directory. Were the mode not set, the run would prove nothing, hence the
        // ASSERT.
        ASSERT_EQ(chmod((platz.pfad() + "/sub").c_str(), 0555), 0);
        const auto r = platz.starte(f.programm, {"text.tex", "sub/benutzer.lst"}, f.antworten);
        EXPECT_EQ(r.code, 0) << r.fehler;
        EXPECT_NE(r.fehler.find(f.meldung), std::string::npos) << r.fehler;
        EXPECT_EQ(platz.lies("sub/benutzer.lst"), "A\n");
        EXPECT_EQ(dateien_in(platz, "sub"), std::set<std::string>{"benutzer.lst"});
    }
}

TEST(Zurueckschreiben, WriteProtectedStandardListIsNotReplaced) {
    if (!e2e::rechte_wirken()) GTEST_SKIP() << "permissions cannot be made to bite here";
    e2e::Arbeitsplatz platz;
    platz.ohne_root(true);
    platz.schreibe_listen(e2e::minimal_listen(true, "list\ntext\n"));
    // The directory stays writable here, so a rename over the list would succeed despite its mode
    // 0444; the program has to respect the protection of the file itself.
    chmod((platz.listenpfad() + "/wortweng.lst").c_str(), 0444);
    platz.schreibe("text.tex", "zebra\n");
    const auto r = platz.starte(e2e::englisch, {"text.tex", "/s"}, "a\n");
    EXPECT_EQ(r.code, 0) << r.fehler;
    EXPECT_NE(r.fehler.find("\nError while writing to the standardlist\nFile "), std::string::npos) << r.fehler;
    EXPECT_EQ(platz.lies("listen/wortweng.lst"), "list\ntext\n");
}

TEST(Zurueckschreiben, FullDiskLeavesTheOldListWhole) {
    // The shell lets the checker write files of 1024 bytes at most and
    // ignores the signal a larger write would raise; the new list is
    // larger than that.
    std::string alt = "A\n";
    // 400 lines of nine bytes and the "A" line make 3602 bytes, well above the limit.
    for (int i = 0; i < 400; ++i) alt += "wort" + std::to_string(1000 + i) + "\n";
    e2e::Arbeitsplatz platz;
    platz.schreibe_listen(e2e::minimal_listen(true, "list\ntext\n"));
    platz.schreibe("sub/benutzer.lst", alt);
    platz.schreibe("text.tex", "zug\n");
    // The checker's path arrives as $0 and its arguments as $@. An ignored signal stays ignored
    // across exec, so the oversized write returns an error instead of killing the process, and the
    // exit code is the checker's own.
    const auto r = platz.starte("/bin/sh",
                                {"-c", "trap '' XFSZ; ulimit -f 2 && exec \"$0\" \"$@\"", e2e::englisch, "text.tex",
                                 "sub/benutzer.lst"},
                                in_benutzerliste);
    EXPECT_EQ(r.code, 0) << r.fehler;
    // Compared inside EXPECT_TRUE, so a failure prints the short message and not both long lists.
    EXPECT_TRUE(platz.lies("sub/benutzer.lst") == alt) << "the old list was changed";
    EXPECT_EQ(dateien_in(platz, "sub"), std::set<std::string>{"benutzer.lst"});
    EXPECT_NE(r.fehler.find("File sub/benutzer.lst is probably write protected!\n"), std::string::npos) << r.fehler;
}

}  // namespace
