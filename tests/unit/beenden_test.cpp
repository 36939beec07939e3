// The replaceable end of the process: every way out of a run reaches it
// with its exit code, so a harness can run whole runs in one process.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "driver/ende.hpp"
#include "driver/lauf.hpp"
#include "lists/listen.hpp"

namespace {

struct Ausstieg {
    int code;
};

[[noreturn]] void werfen(int code) { throw Ausstieg{code}; }

int code_von(const std::function<void()>& weg) {
    ww::beender_setzen(werfen);
    int code = -1;
    try {
        weg();
    } catch (const Ausstieg& a) {
        code = a.code;
    }
    ww::beender_setzen(nullptr);
    return code;
}

TEST(Beenden, EveryWayOutReachesTheReplacementWithItsCode) {
    ww::alles_zuruecksetzen();
    struct Fall {
        const char* name;
        std::function<void()> weg;
        int code;
    };
    const Fall faelle[] = {
        {"fehler", [] { ww::fehler(4, "$"); }, 2},
        {"abbruch", [] { ww::abbruch("stop\n"); }, 2},
        {"speicher_voll", [] { ww::speicher_voll(); }, 2},
        {"anleitung", [] { ww::anleitung(); }, 2},
        {"lizenz", [] { ww::lizenz(); }, 1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        testing::internal::CaptureStderr();
        EXPECT_EQ(code_von(f.weg), f.code);
        testing::internal::GetCapturedStderr();
    }
}

TEST(Beenden, WithoutAReplacementTheProcessEnds) {
    ww::beender_setzen(nullptr);
    EXPECT_EXIT(ww::beenden(3), testing::ExitedWithCode(3), "");
}

// A second run in the same process merges its own taken-up words again:
// without the reset the error exit would believe them merged already.
TEST(Beenden, TheResetLetsTheNextRunMergeItsWords) {
    for (int lauf = 0; lauf < 2; ++lauf) {
        SCOPED_TRACE(lauf);
        ww::alles_zuruecksetzen();
        std::strcpy(ww::lauftabellen.aufgenommen[0], "Wort");
        ww::lauftabellen.anzahl_aufgenommen = 1;
        // No supplement list is named: the writer drops the words and empties the table.
        testing::internal::CaptureStderr();
        EXPECT_EQ(code_von([] { ww::fehler(4, "$"); }), 2);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(ww::lauftabellen.anzahl_aufgenommen, 0);
    }
}

}  // namespace
