// The console writer: capital accented letters in TeX notation.
#include <gtest/gtest.h>

#include <string>

#include "dialoghilfe.hpp"
#include "driver/konsole.hpp"
#include "platform/ausgabe.hpp"

namespace {

TEST(Konsole, CapitalAccentedLettersBecomeTeXNotation) {
    struct Fall { std::string text; std::string erwartet; };
    const Fall faelle[] = {
        {"\x90" "COLE", "\\'ECOLE"},
        {"\x8E" "rger", "\x8E" "rger"},  // umlauts stay as they are
        {"\x90\xB5\xB6\xB7\xD2\xD3\xD4", "\\'E\\'A\\^A\\`A\\^E\\\"E\\`E"},
        {"\xE0\xE2\xE3\xE9\xEA\xEB", "\\'O\\^O\\`O\\'U\\^U\\`U"},
        // lower-case accented letters, the other capitals and sharp s unchanged
        {"\x82\x85\x8A\x99\x9A\xE1\x80", "\x82\x85\x8A\x99\x9A\xE1\x80"},
        {"a\nb", "a\nb"},
        {"", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(ww::in_tex_schreibweise(f.text), f.erwartet);
    }
}

TEST(Konsole, EnglishBuildWritesToStandardOutputWithoutColours) {
    ww::alles_zuruecksetzen();
    dialoghilfe::Bildschirm bildschirm;
    ww::farbe_setzen(ww::farbe_wort);
    ww::ausgeben("\x90t\x90");
    ww::farbe_normal();
    EXPECT_EQ(bildschirm.text(), "\\'Et\\'E");
}

// A formatted message is whole at every length, around the size of the
// buffer it is formatted into first.
TEST(Konsole, FormattedMessagesOfEveryLength) {
    ww::alles_zuruecksetzen();
    for (const std::size_t laenge : {0u, 1u, 492u, 493u, 494u, 495u, 5000u}) {
        SCOPED_TRACE(laenge);
        const std::string name(laenge, 'n');
        testing::internal::CaptureStdout();
        ww::stdout_printf("%s: Line %i: '%s'\n", name.c_str(), 12, "Wort");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), name + ": Line 12: 'Wort'\n");
    }
}

}  // namespace
