// Code page 850 and UTF-8: used only where text meets a terminal, and by
// the list builder that turns UTF-8 word lists into code page 850.
#pragma once

#include <string>
#include <string_view>

namespace ww {

// The Unicode code point of a code page 850 byte.
char32_t cp850_zeichen(unsigned char c);
// The code page 850 byte of a code point, or -1 when code page 850 lacks it.
int cp850_von(char32_t zeichen);

// Appends the UTF-8 form of a code point.
void utf8_anhaengen(std::string& ziel, char32_t zeichen);

std::string cp850_nach_utf8(std::string_view text);
// Characters outside code page 850 (and broken sequences) become ersatz.
std::string utf8_nach_cp850(std::string_view text, char ersatz = '?');

// Decodes one UTF-8 sequence at text[pos]; returns its length (0 when it is
// not valid UTF-8) and the code point in zeichen.
std::size_t utf8_dekodieren(std::string_view text, std::size_t pos, char32_t& zeichen);

}  // namespace ww
