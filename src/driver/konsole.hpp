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

// The colour of the direct console's text; -1 for the normal attribute.
// Each direct write carries its colour and restores the normal attribute
// after it, so text that reaches the same terminal through standard output
// is never coloured.
struct Konsolenzustand {
    int aktuelle_farbe = -1;
    void reset() { *this = Konsolenzustand{}; }
};
extern Konsolenzustand konsolenzustand;

}  // namespace ww
