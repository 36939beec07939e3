// The German build's own option letters and messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/ende.hpp"
#include "driver/lauf.hpp"
#include "driver/start.hpp"

namespace {

// Passes option strings to the command line reader and checks the settings, both output streams
// and the exit status. lies puts a program name and a file name in front, then points argv into
// its own copy of the strings; the pointers are taken only after the insert, which may move them.
// Options land in globals of ww, so the option tests reset these first, and calls that end the
// process run inside EXPECT_EXIT.
void lies(std::vector<std::string> argumente) {
    argumente.insert(argumente.begin(), {"wortwart-de", "quelle"});
    std::vector<char*> argv;
    for (auto& a : argumente) argv.push_back(a.data());
    ww::argumente_lesen(static_cast<int>(argv.size()), argv.data());
}

TEST(DeutscheOptionen, ColoursOffAndTheUserListLetterIsB) {
    ww::alles_zuruecksetzen();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    lies({"/a", "/b"});
    EXPECT_EQ(ww::optionen.farben, ww::aus);
    EXPECT_EQ(ww::optionen.defaultliste, 'b');
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Es werden keine Farben benutzt!\nBenutzerliste wird als Standardliste verwendet!\n");
    ww::alles_zuruecksetzen();
}

TEST(DeutscheOptionen, UnknownOptionAndCheckFileWithoutName) {
    ww::alles_zuruecksetzen();
    testing::internal::CaptureStderr();
    lies({"/x", "\x01"});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unbekannte Option: /x !\n\x01 nicht erkannt!\n");
    // The literal is split because f is a hex digit and would otherwise be read as part of \x94.
    EXPECT_EXIT(lies({"/c"}), testing::ExitedWithCode(2), "^Die Datei '' konnte nicht ge\x94" "ffnet werden!\n$");
}

TEST(DeutscheFehler, MessagesOfTheErrorExit) {
    EXPECT_EXIT(ww::fehler(2, "b.tex"), testing::ExitedWithCode(2),
                "^Die Eingabedatei b.tex konnte nicht ge\x94" "ffnet werden!\n$");
    EXPECT_EXIT(ww::fehler(6, ""), testing::ExitedWithCode(2), "^Fehler bei der Programmausf\x81hrung!$");
}

}  // namespace
