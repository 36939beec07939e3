// The decoders of TeX's accent and umlaut notations: each turns the
// character after an accent into the letter of code page 850 it stands for
// and appends it to the word being built.
#include <cstring>

#include "scanner/scanner.hpp"

namespace ww {

namespace {

// Appends one byte to wort, keeping it terminated; a full buffer takes nothing more.
void anhaengen(unsigned char c) {
    const std::size_t n = std::strlen(scanner.wort);
    if (n + 1 >= wortbreite) return;
    scanner.wort[n] = static_cast<char>(c);
    scanner.wort[n + 1] = '\0';
}

// One column of the accent tables: the letters for A E O U a e o u.
struct Akzenttabelle {
    unsigned char A, E, O, U, a, e, o, u;
};

constexpr Akzenttabelle trema{0x8E, 0xD3, 0x99, 0x9A, 0x84, 0x89, 0x94, 0x81};      // \"  Ä Ë Ö Ü ä ë ö ü
constexpr Akzenttabelle akut{0xB5, 0x90, 0xE0, 0xE9, 0xA0, 0x82, 0xA2, 0xA3};       // \'  Á É Ó Ú á é ó ú
constexpr Akzenttabelle gravis{0xB7, 0xD4, 0xE3, 0xEB, 0x85, 0x8A, 0x95, 0x97};     // \`  À È Ò Ù à è ò ù
constexpr Akzenttabelle zirkumflex{0xB6, 0xD2, 0xE2, 0xEA, 0x83, 0x88, 0x93, 0x96}; // \^  Â Ê Ô Û â ê ô û
constexpr unsigned char scharfes_s = 0xE1;

// The letter for c, or 0 when the table has none.
unsigned char nachschlagen(const Akzenttabelle& t, int c) {
    switch (c) {
        case 'A': return t.A;
        case 'E': return t.E;
        case 'O': return t.O;
        case 'U': return t.U;
        case 'a': return t.a;
        case 'e': return t.e;
        case 'o': return t.o;
        case 'u': return t.u;
        default: return 0;
    }
}

// A known accent appends its letter (0); an unknown one appends the raw
// character and reports it (1); the end of the text appends nothing (1).
int dekodieren(const Akzenttabelle& t, int c) {
    if (c == kein_zeichen) return 1;
    const unsigned char buchstabe = nachschlagen(t, c);
    if (buchstabe == 0) {
        anhaengen(static_cast<unsigned char>(c));
        return 1;
    }
    anhaengen(buchstabe);
    return 0;
}

}  // namespace

int anfzeichen2(int c) { return dekodieren(trema, c); }
int aigu(int c) { return dekodieren(akut, c); }
int grave(int c) { return dekodieren(gravis, c); }
int circonflex(int c) { return dekodieren(zirkumflex, c); }

std::size_t anfzeichen(const std::string& text, std::size_t position) {
    if (position + 1 >= text.size()) return position + 1;
    const auto c = static_cast<unsigned char>(text[position + 1]);
    if (c == 's') {
        anhaengen(scharfes_s);
        return position + 2;
    }
    if (const unsigned char buchstabe = nachschlagen(trema, c)) {
        anhaengen(buchstabe);
        return position + 2;
    }
    // "" "- "| mark break points and ligature breaks: no letter.
    if (c == '"' || c == '-' || c == '|') return position + 2;
    return position + 1;
}

}  // namespace ww
