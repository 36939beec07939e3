// Keyboard input: answers of the dialogue and of the missing-list question.
#pragma once

#include <cstddef>
#include <string>

namespace ww {

// Discards pending input, then reads one character (code page 850).
// Returns -1 at the end of standard input.
int antwort_lesen();

// Discards pending input, then reads a line of at most max bytes including
// its line feed into zeile (code page 850). False at the end of input.
bool zeile_lesen(std::string& zeile, std::size_t max);

// Whether standard input is a terminal (whose input is converted already).
bool eingabe_ist_terminal();

// German build's abort key: a test that returns at once, and a read of the
// key without echo. Both only look at standard input when it is a terminal.
bool taste_gedrueckt();
int taste_ohne_echo();

// What the previous answer left behind: true when it came from a line
// whose rest (up to its line feed) has not been read yet.
struct Eingabezustand {
    bool zeilenrest_offen = false;
    void reset() { *this = Eingabezustand{}; }
};
extern Eingabezustand eingabezustand;

}  // namespace ww
