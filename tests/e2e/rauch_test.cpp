// The two programs exist and start.
#include <gtest/gtest.h>

#include "helfer.hpp"

TEST(Rauch, BothProgramsRun) {
    e2e::Arbeitsplatz platz;
    for (const auto& programm : {e2e::englisch, e2e::deutsch}) {
        const e2e::Ergebnis e = platz.starte(programm, {});
        EXPECT_GE(e.code, 0) << programm;
    }
}
