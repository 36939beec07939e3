// Console output of the dialogue: words with capital accented letters in
// TeX notation, and the German build's colours.
#pragma once

#include <string>
#include <string_view>

namespace ww {

// Writes a text to the console, the thirteen capital accented letters as
// a backslash, the accent character and the base letter.
void ausgeben(std::string_view text);
// The text as ausgeben writes it, without writing it.
std::string in_tex_schreibweise(std::string_view text);
// Writes a text as it is: the English build to standard output, the German
// build to the direct console in the current colour.
void direkt_schreiben(std::string_view text);

// Colours of the German build, in the PC text-mode numbering: the colour
// of the direct writes that follow, until farbe_normal (no-ops in the
// English build and with /a; nothing is sent when the direct console is
// no terminal).
inline constexpr int farbe_vorschlag = 13;  // light magenta
inline constexpr int farbe_ueberschrift = 2;  // green
inline constexpr int farbe_wort = 3;  // cyan
void farbe_setzen(int farbe);
void farbe_normal();

}  // namespace ww
