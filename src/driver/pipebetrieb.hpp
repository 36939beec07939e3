// Pipe mode (-a): the line protocol that editors speak with interactive
// spell checkers. Each line the client sends is checked with the same
// scanner as a document, and every word gets an answer on standard output:
// "*" known, "-" known as a compound, "& word n offset: p1, p2" unknown with
// proposals, "# word offset" unknown without; an empty line ends the answers
// of a line. Lines that begin with one of * & @ # ! % + - ~ are commands.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "correction/korrektur.hpp"
#include "driver/lauf.hpp"

namespace ww {

// The encodings a client's lines may come in. Every line is turned into code
// page 850 for the checker, one byte for each character, so a position in
// the checked line is the number of characters before it in the line as
// given; the answers go back in the encoding of their line.
enum class Zeichensatz { cp850, latin1, utf8 };

struct Pipezustand {
    Zeichensatz vorgabe = Zeichensatz::cp850;  // for lines that are not UTF-8
    bool utf8_verlangt = false;                // --encoding=utf-8: every line is UTF-8
    bool knapp = false;                        // terse mode: no answers for known words
    bool tex = true;                           // TeX markup is recognised (+ and -)
    int gtex = an;                             // the session's double-quote notations, for TeX mode

    // The line being answered.
    std::string zeile;                         // as given, without its line feed
    Zeichensatz zeichensatz = Zeichensatz::cp850;
    std::vector<std::size_t> zeichen;          // byte offset in zeile of each character, then its end
    std::size_t vorsatz = 0;                   // characters before the checked text (a '^')
    void reset() { *this = Pipezustand{}; }
};
extern Pipezustand sitzung;

// The entry of the pipe mode, with -a as the first argument: reads the
// client's options (refusing unknown ones with exit code 2), loads the lists,
// writes the banner and answers lines until the input ends; then the words
// taken up are written into their lists and the exit code is 0.
[[noreturn]] void pipe_start(int argc, char** argv);
// -v and -vv: the banner alone, exit code 0.
[[noreturn]] void pipe_version();

// The options after -a; false (with a message on standard error) for one
// that is refused.
bool pipe_optionen_lesen(int argc, char** argv);

// A line of the client turned into code page 850 (one byte per character),
// with the encoding it was read in and the byte offsets of its characters.
std::string zeile_dekodieren(std::string_view roh, Zeichensatz& zeichensatz, std::vector<std::size_t>& zeichen);
// Code page 850 text in an encoding; false when a character has no place in it.
bool text_kodieren(std::string_view text, Zeichensatz zeichensatz, std::string& ergebnis);

// For the markup handlers, which read on inside a region that spans lines:
// the answers of the current line are closed, commands are carried out, and
// the next line to check goes into linein. The end of input ends the session.
bool pipe_naechste_zeile();

// The answer for one word: "*" or "-" (not in terse mode), "& ..." with
// the proposals, or "# ...". The text is the one handed to the word check
// (lineout, which ends at point in linein).
void pipe_melden(const Meldung& meldung);

}  // namespace ww
