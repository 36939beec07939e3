// The extended alphabet of code page 850 and its case mapping.
#pragma once

namespace ww {

// The 85 letters: a-z, A-Z and 33 letters of code page 850.
extern const char alphabet[];
// The alphabet with a backslash in front, and with a backslash and a double quote.
extern const char alphabet_backslash[];
extern const char alphabet_backslash_anf[];

int neuisalpha(unsigned char c);
int neuislow(unsigned char c);
unsigned char neutolow(unsigned char c);
unsigned char neutoup(unsigned char c);

}  // namespace ww
