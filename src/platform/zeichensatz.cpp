/*
 * Converts text by way of code points: the single-byte mappings and the UTF-8 decoder each yield a
 * char32_t, which is then written as UTF-8 or looked up as a code page 850 byte. Towards UTF-8, a
 * byte goes through its table and is appended in encoded form; the other way, a sequence is
 * decoded and its value searched for in the same table. The two tables are constant and nothing
 * else is shared, so the functions can be called in any order.
 */
#include "platform/zeichensatz.hpp"

#include <array>

namespace ww {

namespace {

// Code points of the bytes 0x80 to 0xFF of code page 850.
constexpr char32_t obere_haelfte[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Code points of the bytes 0x80 to 0x9F of Windows-1252.
constexpr char32_t windows_steuerbereich[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

char32_t latin1_zeichen(unsigned char c) { return c; }

// Eight bytes differ from Latin-1; for the rest the byte is itself the code point.
char32_t latin9_zeichen(unsigned char c) {
    switch (c) {
    case 0xA4: return 0x20AC;
    case 0xA6: return 0x0160;
    case 0xA8: return 0x0161;
    case 0xB4: return 0x017D;
    case 0xB8: return 0x017E;
    case 0xBC: return 0x0152;
    case 0xBD: return 0x0153;
    case 0xBE: return 0x0178;
    default: return c;
    }
}

char32_t cp1252_zeichen(unsigned char c) {
    return c >= 0x80 && c < 0xA0 ? windows_steuerbereich[c - 0x80] : c;
}

// The value is not checked: it must be at most 0x10FFFF and no surrogate, or the bytes written are
// not valid UTF-8.
void utf8_anhaengen(std::string& ziel, char32_t z) {
    if (z < 0x80) {
        ziel += static_cast<char>(z);
    } else if (z < 0x800) {
        ziel += static_cast<char>(0xC0 | (z >> 6));
        ziel += static_cast<char>(0x80 | (z & 0x3F));
    } else if (z < 0x10000) {
        // 0x20AC gives 0xE2 0x82 0xAC: its top four bits, then twice six bits.
        ziel += static_cast<char>(0xE0 | (z >> 12));
        ziel += static_cast<char>(0x80 | ((z >> 6) & 0x3F));
        ziel += static_cast<char>(0x80 | (z & 0x3F));
    } else {
        ziel += static_cast<char>(0xF0 | (z >> 18));
        ziel += static_cast<char>(0x80 | ((z >> 12) & 0x3F));
        ziel += static_cast<char>(0x80 | ((z >> 6) & 0x3F));
        ziel += static_cast<char>(0x80 | (z & 0x3F));
    }
}

char32_t cp850_zeichen(unsigned char c) {
    return c < 0x80 ? c : obere_haelfte[c - 0x80];
}

// The upper half is not sorted by code point, hence the linear search; 0x00E4 is found at index 4
// and gives 0x84.
int cp850_von(char32_t zeichen) {
    if (zeichen < 0x80) return static_cast<int>(zeichen);
    for (int i = 0; i < 128; ++i)
        if (obere_haelfte[i] == zeichen) return 0x80 + i;
    return -1;
}

std::string cp850_nach_utf8(std::string_view text) {
    std::string ergebnis;
    ergebnis.reserve(text.size() + text.size() / 4);
    for (unsigned char c : text) utf8_anhaengen(ergebnis, cp850_zeichen(c));
    return ergebnis;
}

// pos must lie before the end of text, since the first byte is read unchecked. On failure zeichen
// is left unset.
std::size_t utf8_dekodieren(std::string_view text, std::size_t pos, char32_t& zeichen) {
    const auto c0 = static_cast<unsigned char>(text[pos]);
    std::size_t laenge;
    char32_t wert;
    char32_t minimum;
    if (c0 < 0x80) { zeichen = c0; return 1; }
    // minimum is the smallest value that needs this length. A continuation byte in first place
    // matches no pattern and gives 0.
    if ((c0 & 0xE0) == 0xC0) { laenge = 2; wert = c0 & 0x1F; minimum = 0x80; }
    else if ((c0 & 0xF0) == 0xE0) { laenge = 3; wert = c0 & 0x0F; minimum = 0x800; }
    else if ((c0 & 0xF8) == 0xF0) { laenge = 4; wert = c0 & 0x07; minimum = 0x10000; }
    else return 0;
    if (pos + laenge > text.size()) return 0;
    for (std::size_t i = 1; i < laenge; ++i) {
        const auto c = static_cast<unsigned char>(text[pos + i]);
        if ((c & 0xC0) != 0x80) return 0;
        wert = (wert << 6) | (c & 0x3F);
    }
    // Refuses overlong forms (0xC0 0xAF would decode to 0x2F, below 0x80), values past Unicode's
    // end and surrogates.
    if (wert < minimum || wert > 0x10FFFF || (wert >= 0xD800 && wert <= 0xDFFF)) return 0;
    zeichen = wert;
    return laenge;
}

std::string utf8_nach_cp850(std::string_view text, char ersatz) {
    std::string ergebnis;
    ergebnis.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t z;
        const std::size_t laenge = utf8_dekodieren(text, pos, z);
        // Skipping a single byte lets decoding resume at the next valid start; 0xE2 0x82 at the
        // end of the text becomes two replacements.
        if (laenge == 0) { ergebnis += ersatz; ++pos; continue; }
        const int c = cp850_von(z);
        ergebnis += c < 0 ? ersatz : static_cast<char>(c);
        pos += laenge;
    }
    return ergebnis;
}

}  // namespace ww
