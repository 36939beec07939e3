// The line loop and the output line writer.
#pragma once

namespace ww {

// Reads the next line of the current input file into linein (at most 249
// bytes, up to and including a line feed). False at the end of the file.
bool neuezeile();

// Writes fertig to the current output file (with the umlaut translation
// when ersetz is on) and empties it.
void schreiben();

// Carries the line in linein through the markup handlers and the word
// check, and writes what it became: the loop's work for one line.
void verarbeiten();

// Carries every line of the input through the checker. Never returns.
[[noreturn]] void zeilenschleife();

}  // namespace ww
