#include "scanner/alphabet.hpp"

#include <cstring>

namespace ww {

#define WW_BUCHSTABEN                                                     \
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"                \
    "\x84\x89\x94\x81\x8E\xD3\x99\x9A\xE1"  /* ä ë ö ü Ä Ë Ö Ü ß */       \
    "\xA0\x82\xA2\xA3\xB5\x90\xE0\xE9"      /* á é ó ú Á É Ó Ú */         \
    "\x85\x8A\x95\x97\xB7\xD4\xE3\xEB"      /* à è ò ù À È Ò Ù */         \
    "\x83\x88\x93\x96\xB6\xD2\xE2\xEA"      /* â ê ô û Â Ê Ô Û */

const char alphabet[] = WW_BUCHSTABEN;
const char alphabet_backslash[] = "\\" WW_BUCHSTABEN;
const char alphabet_backslash_anf[] = "\\\"" WW_BUCHSTABEN;

namespace {

// Lower-case accented letters and their capitals, pair by pair.
constexpr unsigned char paare[16][2] = {
    {0x84, 0x8E}, {0x89, 0xD3}, {0x94, 0x99}, {0x81, 0x9A},
    {0xA0, 0xB5}, {0x82, 0x90}, {0xA2, 0xE0}, {0xA3, 0xE9},
    {0x85, 0xB7}, {0x8A, 0xD4}, {0x95, 0xE3}, {0x97, 0xEB},
    {0x83, 0xB6}, {0x88, 0xD2}, {0x93, 0xE2}, {0x96, 0xEA},
};
constexpr unsigned char scharfes_s = 0xE1;

constexpr Buchstabentabellen tabellen_bauen() {
    Buchstabentabellen t{};
    for (int c = 0; c < 256; ++c) {
        t.nach_klein[c] = static_cast<unsigned char>(c);
        t.nach_gross[c] = static_cast<unsigned char>(c);
    }
    for (int c = 'a'; c <= 'z'; ++c) {
        t.buchstabe[c] = t.klein[c] = true;
        t.buchstabe[c - 0x20] = true;
        t.nach_gross[c] = static_cast<unsigned char>(c - 0x20);
        t.nach_klein[c - 0x20] = static_cast<unsigned char>(c);
    }
    for (const auto& p : paare) {
        t.buchstabe[p[0]] = t.klein[p[0]] = true;
        t.buchstabe[p[1]] = true;
        t.nach_gross[p[0]] = p[1];
        t.nach_klein[p[1]] = p[0];
    }
    t.buchstabe[scharfes_s] = t.klein[scharfes_s] = true;
    return t;
}

static_assert(sizeof(alphabet) - 1 == 85, "the extended alphabet has 85 letters");

}  // namespace

constinit const Buchstabentabellen buchstabentabellen = tabellen_bauen();

}  // namespace ww
