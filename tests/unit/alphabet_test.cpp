#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "scanner/alphabet.hpp"

namespace {

// Letters of code page 850 with their other case (0 where there is none).
struct Buchstabe {
    unsigned char c;
    bool klein;
    unsigned char andere;
};
constexpr Buchstabe erweitert[] = {
    {0x84, true, 0x8E}, {0x89, true, 0xD3}, {0x94, true, 0x99}, {0x81, true, 0x9A},
    {0x8E, false, 0x84}, {0xD3, false, 0x89}, {0x99, false, 0x94}, {0x9A, false, 0x81},
    {0xE1, true, 0},
    {0xA0, true, 0xB5}, {0x82, true, 0x90}, {0xA2, true, 0xE0}, {0xA3, true, 0xE9},
    {0xB5, false, 0xA0}, {0x90, false, 0x82}, {0xE0, false, 0xA2}, {0xE9, false, 0xA3},
    {0x85, true, 0xB7}, {0x8A, true, 0xD4}, {0x95, true, 0xE3}, {0x97, true, 0xEB},
    {0xB7, false, 0x85}, {0xD4, false, 0x8A}, {0xE3, false, 0x95}, {0xEB, false, 0x97},
    {0x83, true, 0xB6}, {0x88, true, 0xD2}, {0x93, true, 0xE2}, {0x96, true, 0xEA},
    {0xB6, false, 0x83}, {0xD2, false, 0x88}, {0xE2, false, 0x93}, {0xEA, false, 0x96},
};

TEST(Alphabet, EveryByteAgreesWithTheLetterTable) {
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const auto c = static_cast<unsigned char>(b);
        bool buchstabe = false, klein = false;
        unsigned char tief = c, hoch = c;
        if (b >= 'a' && b <= 'z') { buchstabe = klein = true; hoch = static_cast<unsigned char>(b - 0x20); }
        if (b >= 'A' && b <= 'Z') { buchstabe = true; tief = static_cast<unsigned char>(b + 0x20); }
        for (const auto& e : erweitert) {
            if (e.c != c) continue;
            buchstabe = true;
            klein = e.klein;
            if (e.andere) (e.klein ? hoch : tief) = e.andere;
        }
        EXPECT_EQ(ww::neuisalpha(c) != 0, buchstabe);
        EXPECT_EQ(ww::neuislow(c) != 0, klein);
        EXPECT_EQ(ww::neutolow(c), tief);
        EXPECT_EQ(ww::neutoup(c), hoch);
    }
}

TEST(Alphabet, StringsHoldTheLettersInOrder) {
    EXPECT_EQ(std::strlen(ww::alphabet), 85u);
    EXPECT_EQ(std::string(ww::alphabet_backslash), "\\" + std::string(ww::alphabet));
    EXPECT_EQ(std::string(ww::alphabet_backslash_anf), "\\\"" + std::string(ww::alphabet));
    int buchstaben = 0;
    for (int b = 1; b < 256; ++b) buchstaben += ww::neuisalpha(static_cast<unsigned char>(b)) != 0;
    EXPECT_EQ(buchstaben, 85);
}

// The run of ASCII letters of a command's name, found eight bytes at a
// time, ends at the first byte that is none, for every byte at every
// place of the eight (and past them), and never runs past the text's end.
TEST(Alphabet, RunOfAsciiLettersEndsAtTheFirstByteThatIsNone) {
    for (int b = 0; b < 256; ++b) {
        for (std::size_t stelle = 0; stelle < 20; ++stelle) {
            SCOPED_TRACE(testing::Message() << "byte " << b << " at " << stelle);
            std::string text = "WortlautWortlautWortlaut";
            text[stelle] = static_cast<char>(b);
            for (std::size_t ab : {std::size_t{0}, std::size_t{3}}) {
                std::size_t ascii = ab;
                while (ascii < text.size() && ww::ascii_buchstabe(static_cast<unsigned char>(text[ascii]))) ++ascii;
                EXPECT_EQ(ww::ascii_buchstaben_ende(text.data(), ab, text.size()), ascii);
            }
        }
    }
    // Letters to the end: the run ends at the text's end.
    const std::string name = "newcommandnewcommand";
    for (std::size_t ab = 0; ab <= name.size(); ++ab)
        EXPECT_EQ(ww::ascii_buchstaben_ende(name.data(), ab, name.size()), name.size());
    EXPECT_EQ(ww::ascii_buchstaben_ende(name.data(), 2, 12), 12u);
}

}  // namespace
