// The extended alphabet of code page 850 and its case mapping.
#pragma once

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

}  // namespace ww
