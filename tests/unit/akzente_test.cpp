/*
 * Checks that accent notation ends up as single code page 850 bytes at the end of the scanner's
 * current word. The backslash decoders get one character, while the quote reader gets a text and a
 * position. Both append to the shared ww::scanner.wort, so every case resets the state before its
 * call and inspects that buffer afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "driver/lauf.hpp"
#include "scanner/scanner.hpp"

namespace {

TEST(Akzente, BackslashDecoders) {
    // A result of 0 means the pair was accepted, 1 that it was reported; kein_zeichen is reported
    // too but appends nothing.
    struct Fall { int (*dekodierer)(int); int c; const char* angehaengt; int ergebnis; };
    const Fall faelle[] = {
        {ww::anfzeichen2, 'a', "\x84", 0}, {ww::anfzeichen2, 'A', "\x8E", 0}, {ww::anfzeichen2, 'U', "\x9A", 0},
        {ww::aigu, 'e', "\x82", 0},        {ww::aigu, 'O', "\xE0", 0},        {ww::aigu, 'u', "\xA3", 0},
        {ww::grave, 'a', "\x85", 0},       {ww::grave, 'U', "\xEB", 0},       {ww::grave, 'E', "\xD4", 0},
        {ww::circonflex, 'o', "\x93", 0},  {ww::circonflex, 'U', "\xEA", 0},  {ww::circonflex, 'A', "\xB6", 0},
        // No accented i in the alphabet, no \"s: the raw character, reported.
        {ww::anfzeichen2, 'i', "i", 1},    {ww::aigu, 'i', "i", 1},           {ww::grave, 'i', "i", 1},
        {ww::circonflex, 'i', "i", 1},     {ww::anfzeichen2, 's', "s", 1},    {ww::aigu, '{', "{", 1},
        {ww::grave, 'C', "C", 1},          {ww::circonflex, 0x84, "\x84", 1},
        {ww::anfzeichen2, ww::kein_zeichen, "", 1},  {ww::aigu, ww::kein_zeichen, "", 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "char " << f.c);
        ww::alles_zuruecksetzen();
        // The leading W proves that a decoder appends: 'a' after anfzeichen2 must give W plus
        // 0x84, not 0x84 alone.
        std::strcpy(ww::scanner.wort, "W");
        EXPECT_EQ(f.dekodierer(f.c), f.ergebnis);
        EXPECT_EQ(std::string(ww::scanner.wort), std::string("W") + f.angehaengt);
    }
}

TEST(Akzente, QuoteSequences) {
    // Reading starts at 0, so weiter 2 means quote and partner are consumed, 1 the quote alone,
    // leaving the x of "x to be read as ordinary text.
    struct Fall { const char* text; std::size_t weiter; const char* angehaengt; };
    const Fall faelle[] = {
        {"\"a", 2, "\x84"}, {"\"O", 2, "\x99"}, {"\"s", 2, "\xE1"}, {"\"u", 2, "\x81"},
        {"\"\"", 2, ""},    {"\"-", 2, ""},     {"\"|", 2, ""},
        {"\"x", 1, ""},     {"\" ", 1, ""},     {"\"`", 1, ""},     {"\"", 1, ""},
        {"\"i", 1, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        ww::alles_zuruecksetzen();
        EXPECT_EQ(ww::anfzeichen(f.text, 0), f.weiter);
        EXPECT_STREQ(ww::scanner.wort, f.angehaengt);
    }
}

TEST(Akzente, FullWordBufferTakesNothingMore) {
    ww::alles_zuruecksetzen();
    std::memset(ww::scanner.wort, 'x', ww::wortbreite - 1);
    ww::scanner.wort[ww::wortbreite - 1] = '\0';
    // A full word is no error: the letter is dropped, yet the result stays 0 and the quote
    // sequence is still consumed whole.
    EXPECT_EQ(ww::anfzeichen2('a'), 0);
    EXPECT_EQ(ww::anfzeichen("\"a", 0), 2u);
    EXPECT_EQ(std::strlen(ww::scanner.wort), ww::wortbreite - 1);
}

}  // namespace
