// Documents in UTF-8. Every file is detected on opening: one whose bytes are
// valid UTF-8 and hold at least one multi-byte sequence (a byte-order mark is
// one) is read as UTF-8, every other file as code page 850, exactly as ever.
//
// A UTF-8 line is turned into code page 850 as it is read, so the scanner,
// the lists and the dialogue see the same bytes as for a code page 850
// document. A character that code page 850 lacks, and a literal placeholder
// or drop byte, becomes the placeholder byte; its original waits in a queue
// of the current output file and goes back in its place when the line is
// written. Where the dialogue removes a span, one drop byte per placeholder
// in it tells the writer to skip that original.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "driver/lauf.hpp"

namespace ww {

// Neither is a letter, nor one of TeX's special characters.
inline constexpr unsigned char platzhalter = 0x1A;
inline constexpr unsigned char wegfall = 0x1F;

// The original of a placeholder: a code point, or (with the top bit set) the
// bytes of a sequence that was not valid UTF-8 after all (the file changed
// since it was opened): their count in bits 24-25, the bytes below.
using Original = std::uint32_t;

struct Kodierung {
    bool utf8 = false;        // the current input file is UTF-8
    bool haupt_utf8 = false;  // the main source is UTF-8: reports are written in UTF-8
    std::deque<Original> warteschlange;  // originals read and not yet written, in order

    // The originals of the placeholders in linein and lastline, and whether
    // each line came from a UTF-8 file (the dialogue shows them as read).
    std::vector<Original> linein_originale;
    std::vector<Original> lastline_originale;
    bool linein_utf8 = false;
    bool lastline_utf8 = false;
    std::vector<Original> neue_originale;  // of the line being read

    // The enclosing files' state, one slot a level like the other nesting slots.
    bool rekur_utf8[maxrekur + 1] = {};
    std::deque<Original> rekur_warteschlange[maxrekur + 1];

    void reset() { *this = Kodierung{}; }
};
extern Kodierung kodierung;

// Whether the rest of a file from its current position is UTF-8 by the rule
// above; the position is restored. A file that cannot seek is not looked at.
bool ist_utf8_datei(std::FILE* datei);

// Takes a newly opened input file as the current one; the main source also
// decides how the reports are written.
void kodierung_oeffnen(std::FILE* ein, bool hauptquelle);
void kodierung_sichern(int slot);
void kodierung_zurueck(int slot);

// Reads up to max bytes (at most maxzeile) of a line, up to and including a
// line feed, into puffer, which holds max + 3 bytes; returns how many were
// read. Every byte is data, zero bytes too.
std::size_t roh_lesen(std::FILE* ein, char* puffer, std::size_t max);
// True when the text holds only ASCII bytes and no placeholder or drop
// byte: in a UTF-8 file such a text reads and writes as it stands.
bool schlicht(std::string_view text);

// Reads a line of a UTF-8 file into neu in code page 850 form: up to and
// including a line feed, at most max (and maxzeile) bytes, never cutting a
// character.
void utf8_zeile_lesen(std::FILE* ein, std::string& neu, std::size_t max = maxzeile);
// Around every read: linein's originals pass to lastline, and a line read
// takes the originals collected for it.
void kodierung_zeilenwechsel();
void kodierung_zeile_gelesen();

// fertig as it goes to a UTF-8 output: each placeholder takes the next
// original from the queue, each drop byte discards one.
std::string utf8_ausgabe(std::string_view fertig);

// A span that the dialogue removes from the text: one drop byte for each
// placeholder in it (nothing in a code page 850 file).
std::string wegfall_marken(std::string_view span);
// A correction for a UTF-8 file: placeholder and drop bytes become '?'.
void steuerbytes_ersetzen(std::string& korrektur);
// A correction read from a pipe or file for a UTF-8 document is taken as
// UTF-8 when it is valid UTF-8 with a multi-byte sequence; otherwise, and
// from a terminal (which converts itself), as it came.
std::string getippt_umwandeln(const std::string& korrektur, bool von_terminal);

// A part of linein as the file holds it: in a UTF-8 line the placeholders
// take their originals; a code page 850 line is returned unchanged.
std::string urschrift(const std::string& linein, std::size_t anfang, std::size_t ende);

// The context of the dialogue: lastline and linein on standard output, each
// as its file holds it.
void kontext_zeigen();
// The next line of a UTF-8 file for the dialogue, without consuming it: at
// most max characters read, the last of them given way to a line break
// (unless the file ended first); empty at the end of the file.
std::string utf8_vorschau(std::FILE* ein, std::size_t max);

// Code page 850 text for the log, the check file and the batch lines: UTF-8
// when the main source is UTF-8 (a placeholder then shows as U+FFFD).
std::string bericht(std::string_view text);
// Writes to the log. protokoll_name passes the name as given (file names
// are bytes of the file system) and converts only the format's text.
void protokoll_schreiben(std::string_view text);
void protokoll_name(const char* format, const std::string& name);

}  // namespace ww
