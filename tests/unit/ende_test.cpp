// The file exchange and the messages of the error exit.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "driver/ende.hpp"
#include "platform/austausch.hpp"
#include "temp_verzeichnis.hpp"

namespace {

// Runs a test body in another working directory and comes back.
class ImVerzeichnis {
public:
    explicit ImVerzeichnis(const std::string& pfad) : alt_(getcwd(nullptr, 0)) {
        EXPECT_EQ(chdir(pfad.c_str()), 0);
    }
    ~ImVerzeichnis() {
        if (chdir(alt_) != 0) ADD_FAILURE() << "could not return to " << alt_;
        free(alt_);
    }
    ImVerzeichnis(const ImVerzeichnis&) = delete;
    ImVerzeichnis& operator=(const ImVerzeichnis&) = delete;

private:
    char* alt_;
};

// The names in a directory, by name.
std::set<std::string> namen_in(const std::string& verzeichnis) {
    std::set<std::string> namen;
    for (const auto& e : std::filesystem::directory_iterator(verzeichnis)) namen.insert(e.path().filename().string());
    return namen;
}

TEST(Dateiaustausch, SwapsSourceAndOutputOnEveryWayAndLeavesOtherFilesAlone) {
    using Weg = ww::Austauschweg;
    for (const Weg weg : {Weg::atomar, Weg::verknuepfen, Weg::verschieben}) {
        SCOPED_TRACE(static_cast<int>(weg));
        testhilfe::TempVerzeichnis platz;
        platz.schreibe("brief.tex", "vorher");
        platz.schreibe("brief.old", "nachher");
        // The name earlier versions exchanged through: never removed now.
        platz.schreibe("wortwart.tmp", "liegt noch herum");
        ImVerzeichnis hier(platz.pfad());
        EXPECT_TRUE(ww::austauschen("brief.tex", "brief.old", weg));
        EXPECT_EQ(platz.lies("brief.tex"), "nachher");
        EXPECT_EQ(platz.lies("brief.old"), "vorher");
        EXPECT_EQ(platz.lies("wortwart.tmp"), "liegt noch herum");
        EXPECT_EQ(namen_in("."), (std::set<std::string>{"brief.tex", "brief.old", "wortwart.tmp"}));
    }
}

// Where no atomic exchange is at hand the names change in three steps. A
// run killed after any of them leaves the previous text under a name of
// its own beside the output; the next start puts it where it belongs, so
// that the source's name always ends up holding a whole text and no text
// is lost.
struct Abbruchfall {
    ww::Austauschweg weg;
    int nach_schritt;
    std::string quelle, ausgabe;  // after the recovery; "" when the name is missing
    bool gemeldet;                // the recovery put a text back
};

int abbruch_nach = -1;

void anhalten(int schritt) {
    if (schritt == abbruch_nach) _exit(0);
}

TEST(Dateiaustausch, AnExchangeKilledAtAnyStepIsFinishedAtTheNextStart) {
    using Weg = ww::Austauschweg;
    const Abbruchfall faelle[] = {
        {Weg::verknuepfen, 0, "vorher", "nachher", false},
        {Weg::verknuepfen, 1, "nachher", "vorher", true},
        {Weg::verknuepfen, 2, "nachher", "vorher", false},
        {Weg::verschieben, 0, "vorher", "nachher", true},
        {Weg::verschieben, 1, "nachher", "vorher", true},
        {Weg::verschieben, 2, "nachher", "vorher", false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(static_cast<int>(f.weg)) + " after step " + std::to_string(f.nach_schritt));
        testhilfe::TempVerzeichnis platz;
        platz.schreibe("kap/brief.tex", "vorher");
        platz.schreibe("kap/brief.old", "nachher");
        const std::string quelle = platz / "kap/brief.tex", ausgabe = platz / "kap/brief.old";
        abbruch_nach = f.nach_schritt;
        const pid_t kind = fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            ww::austauschen(quelle, ausgabe, f.weg, anhalten);
            _exit(1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(kind, &status, 0), kind);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        static int meldungen;
        meldungen = 0;
        ww::austausch_nachholen(quelle, ausgabe, [](const std::string&, const std::string&) { ++meldungen; });
        EXPECT_EQ(meldungen > 0, f.gemeldet);
        EXPECT_EQ(platz.lies("kap/brief.tex"), f.quelle);
        EXPECT_EQ(platz.lies("kap/brief.old"), f.ausgabe);
        EXPECT_EQ(namen_in(platz / "kap"), (std::set<std::string>{"brief.tex", "brief.old"}));
    }
}

// A termination signal that arrives in the middle of the steps waits
// until the last one is done: the program then ends with the files
// exchanged, never half way.
TEST(Dateiaustausch, ASignalDuringTheStepsWaitsForTheirEnd) {
    for (const ww::Austauschweg weg : {ww::Austauschweg::verknuepfen, ww::Austauschweg::verschieben}) {
        testhilfe::TempVerzeichnis platz;
        platz.schreibe("brief.tex", "vorher");
        platz.schreibe("brief.old", "nachher");
        const pid_t kind = fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            std::signal(SIGINT, SIG_DFL);
            ww::austauschen(platz / "brief.tex", platz / "brief.old", weg, [](int schritt) {
                if (schritt == 0) raise(SIGINT);
            });
            _exit(1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(kind, &status, 0), kind);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT);
        EXPECT_EQ(platz.lies("brief.tex"), "nachher");
        EXPECT_EQ(platz.lies("brief.old"), "vorher");
        EXPECT_EQ(namen_in(platz.pfad()), (std::set<std::string>{"brief.tex", "brief.old"}));
    }
}

// A leftover that is neither a second name of the source nor needed to
// fill a missing name may hold a text: it stays.
TEST(Dateiaustausch, ALeftoverThatMayHoldTextStays) {
    testhilfe::TempVerzeichnis platz;
    platz.schreibe("brief.tex", "jetzt");
    platz.schreibe("brief.old", "davor");
    platz.schreibe("brief.old.wortwart-Ab12Cd", "unbekannt");
    ww::austausch_nachholen(platz / "brief.tex", platz / "brief.old", nullptr);
    EXPECT_EQ(platz.lies("brief.old.wortwart-Ab12Cd"), "unbekannt");
    EXPECT_EQ(platz.lies("brief.tex"), "jetzt");
    EXPECT_EQ(platz.lies("brief.old"), "davor");
}

TEST(Dateiaustausch, SourceOnAnotherFileSystemUsesItsOwnDirectory) {
    testhilfe::TempVerzeichnis arbeit;
    testhilfe::TempVerzeichnis fremd("/dev/shm");
    struct stat a, b;
    if (!fremd.gueltig() || stat(arbeit.pfad().c_str(), &a) != 0 || stat(fremd.pfad().c_str(), &b) != 0 ||
        a.st_dev == b.st_dev)
        GTEST_SKIP() << "needs /dev/shm on a file system of its own";
    fremd.schreibe("brief.tex", "vorher");
    fremd.schreibe("brief.old", "nachher");
    arbeit.schreibe("wortwart.tmp", "bleibt");
    ImVerzeichnis hier(arbeit.pfad());
    EXPECT_TRUE(ww::dateiaustausch(fremd / "brief.tex", fremd / "brief.old"));
    EXPECT_EQ(fremd.lies("brief.tex"), "nachher");
    EXPECT_EQ(fremd.lies("brief.old"), "vorher");
    EXPECT_EQ(namen_in(fremd.pfad()), (std::set<std::string>{"brief.tex", "brief.old"}));
    EXPECT_EQ(arbeit.lies("wortwart.tmp"), "bleibt");
}

TEST(Dateiaustausch, FailureLeavesBothFilesAndSaysSo) {
    testhilfe::TempVerzeichnis platz;
    platz.schreibe("brief.tex", "vorher");
    ImVerzeichnis hier(platz.pfad());
    // The output is missing: the source must come back under its name.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ww::dateiaustausch("brief.tex", "brief.old"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("brief.tex is left unchanged"), std::string::npos);
    EXPECT_EQ(platz.lies("brief.tex"), "vorher");
    EXPECT_EQ(namen_in(platz.pfad()), std::set<std::string>{"brief.tex"});
    // The source is missing: nothing to move aside.
    platz.schreibe("fehlt.old", "nachher");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ww::dateiaustausch("fehlt.tex", "fehlt.old"));
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    EXPECT_EQ(platz.lies("fehlt.old"), "nachher");
}

TEST(Fehler, MessageByNumberAndExitCodeTwo) {
    struct Fall {
        int nummer;
        const char* text;
        const char* meldung;  // the whole of standard error
    };
    const std::vector<Fall> faelle = {
        {1, "a.lst", "^Couldn't open file 'a.lst'!\n$"},
        {2, "b.tex", "^Couldn't open the input file b.tex!\n$"},
        {3, "b.old", "^Couldn't open the output file b.old!\n$"},
        {4, "\\end{verbatim}", "^Couldn't find the \\\\end\\{verbatim\\} directive!\n$"},
        {5, "", "^Not enough memory left!\n$"},
        {7, "", "^Too many ending lists defined!\n$"},
        {6, "x", "^Error in program execution!$"},
        {0, "x", "^Error in program execution!$"},
        {99, "x", "^Error in program execution!$"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.nummer);
        EXPECT_EXIT(ww::fehler(fall.nummer, fall.text), testing::ExitedWithCode(2), fall.meldung);
    }
}

}  // namespace
