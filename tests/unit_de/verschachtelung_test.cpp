// The German build's lines about refused nested files, as code page 850
// bytes in the log.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "driver/lauf.hpp"
#include "driver/verschachtelung.hpp"

namespace {

// Drives changeeingabe into two refusals, by a nesting depth of 4 and by an empty file name, and
// checks that the same text reaches standard error and the log. The log is a temporary file handed
// over through a global of ww.
TEST(VerschachtelungDeutsch, RefusalLinesInTheLog) {
    const struct {
        int tiefe;
        std::string dateiname;
        std::string log;
    } faelle[] = {
        {4, "tief", "\nZu viele input-Files verschachtelt!\ntief wird nicht \x81" "berpr\x81" "ft!\n"},
        {0, "", "\nWarnung:  konnte nicht ge\x94" "ffnet werden!\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.log);
        ww::alles_zuruecksetzen();
        std::FILE* log = std::tmpfile();
        ASSERT_NE(log, nullptr);
        ww::dateien.logfile = log;
        ww::verschachtelung.rekur = f.tiefe;
        ww::verschachtelung.dummyname = f.dateiname;
        testing::internal::CaptureStderr();
        ww::changeeingabe();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), f.log);
        std::string text;
        // The stream was just written, so it must be repositioned before it can be read.
        std::rewind(log);
        for (int c; (c = std::fgetc(log)) != EOF;) text += static_cast<char>(c);
        EXPECT_EQ(text, f.log);
        std::fclose(log);
        // Otherwise the global would keep pointing to a closed stream.
        ww::dateien.logfile = nullptr;
    }
}

}  // namespace
