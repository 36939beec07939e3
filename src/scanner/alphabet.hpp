// The extended alphabet of code page 850 and its case mapping.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace ww {

// The 85 letters: a-z, A-Z and 33 letters of code page 850.
extern const char alphabet[];
// The alphabet with a backslash in front, and with a backslash and a double quote.
extern const char alphabet_backslash[];
extern const char alphabet_backslash_anf[];

// The case tables behind the functions below, one cell per byte. They are
// asked for every byte of the running text, so the functions are inline.
struct Buchstabentabellen {
    bool buchstabe[256];
    bool klein[256];
    unsigned char nach_klein[256];
    unsigned char nach_gross[256];
};
extern const Buchstabentabellen buchstabentabellen;

inline int neuisalpha(unsigned char c) { return buchstabentabellen.buchstabe[c] ? -1 : 0; }
inline int neuislow(unsigned char c) { return buchstabentabellen.klein[c] ? -1 : 0; }
inline unsigned char neutolow(unsigned char c) { return buchstabentabellen.nach_klein[c]; }
inline unsigned char neutoup(unsigned char c) { return buchstabentabellen.nach_gross[c]; }
inline bool gross(unsigned char c) { return neuisalpha(c) && !neuislow(c); }

// The word with every letter of the alphabet lowered.
inline std::string klein_850(std::string_view wort) {
    std::string k(wort);
    for (char& c : k) c = static_cast<char>(neutolow(static_cast<unsigned char>(c)));
    return k;
}

// Command names, keyword boundaries and declarations know only the 52
// ASCII letters; every byte from 0x80 up is a non-letter there.
inline bool ascii_buchstabe(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The end of the run of ASCII letters at pos, at n at the latest. Where
// the processor keeps a number's lowest byte first, the bytes before the
// last eight are looked at eight at a time: each is lowered with its high
// bit cleared, so the sums below stay inside their bytes, and their high
// bits tell "from a on" and "past z".
inline std::size_t ascii_buchstaben_ende(const char* text, std::size_t pos, std::size_t n) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t einsen = 0x0101010101010101u;
        constexpr std::uint64_t hohe = einsen * 0x80;
        for (std::uint64_t x; pos + 8 <= n; pos += 8) {
            std::memcpy(&x, text + pos, 8);
            const std::uint64_t y = (x | einsen * 0x20) & ~hohe;
            const std::uint64_t ab_a = y + einsen * (0x80 - 'a');
            const std::uint64_t nach_z = y + einsen * (0x80 - 'z' - 1);
            if (const std::uint64_t andere = ~(ab_a & ~nach_z & ~x) & hohe; andere != 0)
                return pos + static_cast<std::size_t>(std::countr_zero(andere)) / 8;
        }
    }
    while (pos < n && ascii_buchstabe(static_cast<unsigned char>(text[pos]))) ++pos;
    return pos;
}

}  // namespace ww
