// Code page 850, UTF-8 and the single-byte code pages of documents: code
// page 850 and UTF-8 where text meets a terminal and in the list builder
// that turns UTF-8 word lists into code page 850; Latin-1, Latin-9 and
// Windows-1252 where a document is read in one of them.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace ww {

// The Unicode code point of a code page 850 byte.
char32_t cp850_zeichen(unsigned char c);
// The code page 850 byte of a code point, or -1 when code page 850 lacks it.
int cp850_von(char32_t zeichen);

// The code points of the bytes of ISO 8859-1, ISO 8859-15 and Windows-1252.
// The five bytes that Windows-1252 leaves unassigned keep their ISO 8859-1
// value (a control character), so every byte has one.
char32_t latin1_zeichen(unsigned char c);
char32_t latin9_zeichen(unsigned char c);
char32_t cp1252_zeichen(unsigned char c);

// Appends the UTF-8 form of a code point.
void utf8_anhaengen(std::string& ziel, char32_t zeichen);

std::string cp850_nach_utf8(std::string_view text);
// Characters outside code page 850 (and broken sequences) become ersatz.
std::string utf8_nach_cp850(std::string_view text, char ersatz = '?');

// The end of the run of ASCII bytes of text from i on (before n), read
// 32 and then eight bytes at a time: n when every byte is below 0x80.
inline std::size_t ascii_ende(const char* text, std::size_t i, std::size_t n) {
    constexpr std::uint64_t hohe = 0x8080808080808080u;
    for (std::uint64_t a, b, c, d; i + 32 <= n; i += 32) {
        std::memcpy(&a, text + i, 8);
        std::memcpy(&b, text + i + 8, 8);
        std::memcpy(&c, text + i + 16, 8);
        std::memcpy(&d, text + i + 24, 8);
        if ((a | b | c | d) & hohe) break;
    }
    for (std::uint64_t acht; i + 8 <= n; i += 8) {
        std::memcpy(&acht, text + i, 8);
        if (acht & hohe) break;
    }
    while (i < n && static_cast<unsigned char>(text[i]) < 0x80) ++i;
    return i;
}

// Decodes one UTF-8 sequence at text[pos]; returns its length (0 when it is
// not valid UTF-8) and the code point in zeichen.
std::size_t utf8_dekodieren(std::string_view text, std::size_t pos, char32_t& zeichen);

}  // namespace ww
