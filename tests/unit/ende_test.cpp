// The file exchange and the messages of the error exit.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "driver/ende.hpp"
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

TEST(Dateiaustausch, SwapsSourceAndOutputAndClearsALeftoverTemporary) {
    testhilfe::TempVerzeichnis platz;
    platz.schreibe("brief.tex", "vorher");
    platz.schreibe("brief.old", "nachher");
    platz.schreibe("wortwart.tmp", "liegt noch herum");
    ImVerzeichnis hier(platz.pfad());
    EXPECT_TRUE(ww::dateiaustausch("brief.tex", "brief.old"));
    EXPECT_EQ(platz.lies("brief.tex"), "nachher");
    EXPECT_EQ(platz.lies("brief.old"), "vorher");
    EXPECT_FALSE(platz.gibt("wortwart.tmp"));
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
    EXPECT_FALSE(fremd.gibt("wortwart.tmp"));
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
    EXPECT_FALSE(platz.gibt("wortwart.tmp"));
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
