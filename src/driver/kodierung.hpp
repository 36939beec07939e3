// The encodings of documents. Every file is looked at on opening: one whose
// bytes are valid UTF-8 and hold at least one multi-byte sequence (a
// byte-order mark is one) is read as UTF-8; one with no byte from 0x80 up is
// plain ASCII; otherwise an inputenc declaration of the file (or of a file
// around it) naming latin1, latin9, ansinew, cp1252 or cp850 decides, then
// the umlaut and sharp-s codes of ISO 8859-1 against those of code page 850;
// where nothing decides the file is code page 850, exactly as ever.
//
// A line of a UTF-8, Latin-1, Latin-9 or Windows-1252 file is turned into
// code page 850 as it is read, so the scanner, the lists and the dialogue
// see the same bytes as for a code page 850 document. A character that code
// page 850 lacks, and a literal placeholder or drop byte, becomes the
// placeholder byte; its original waits in a queue of the current output
// file and goes back in its place when the line is written. Where the
// dialogue removes a span, one drop byte per placeholder in it tells the
// writer to skip that original. An ASCII file is read as it is; a letter
// that a correction brings into it is written in TeX notation, so the file
// stays ASCII.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/lauf.hpp"
#include "lists/schreibung.hpp"
#include "scanner/scanner.hpp"

namespace ww {

// Neither is a letter, nor one of TeX's special characters.
inline constexpr unsigned char platzhalter = 0x1A;
inline constexpr unsigned char wegfall = 0x1F;

// The original of a placeholder: a code point, or (with the top bit set) the
// bytes of a sequence that was not valid UTF-8 after all (the file changed
// since it was opened): their count in bits 24-25, the bytes below.
using Original = std::uint32_t;

enum class Dateikodierung : unsigned char { cp850, ascii, utf8, latin1, latin9, cp1252 };

// Files whose lines are turned into code page 850 form with placeholders.
inline bool mit_originalen(Dateikodierung k) { return k >= Dateikodierung::utf8; }
// Latin-1, Latin-9 and Windows-1252: one byte a character, as code page 850.
inline bool einbyte(Dateikodierung k) { return k >= Dateikodierung::latin1; }

struct Kodierung {
    Dateikodierung art = Dateikodierung::cp850;    // of the current input file
    Dateikodierung haupt = Dateikodierung::cp850;  // of the main source: reports are written in it
    // The code page that a declaration of the current file, or of a file
    // around it, names: LaTeX reads an included file in the encoding
    // declared before it.
    std::optional<Dateikodierung> erklaert;
    std::optional<Dateikodierung> eigene_erklaerung;  // of the current file itself
    long dokumentbeginn = -1;  // where \begin{document} stands in the current file
    bool im_rumpf = false;     // the current file was included after \begin{document}
    // The look at a file counts its words for the spelling of an English
    // document; a run with the German lists has no use for them.
    bool woerter_zaehlen = true;
    std::deque<Original> warteschlange;  // originals read and not yet written, in order

    // The originals of the placeholders in linein and lastline, and the
    // encoding of the file each line came from (the dialogue shows them as
    // read).
    std::vector<Original> linein_originale;
    std::vector<Original> lastline_originale;
    Dateikodierung linein_art = Dateikodierung::cp850;
    Dateikodierung lastline_art = Dateikodierung::cp850;
    std::vector<Original> neue_originale;  // of the line being read

    // The enclosing files' state, one slot a level like the other nesting slots.
    Dateikodierung rekur_art[maxrekur + 1] = {};
    std::optional<Dateikodierung> rekur_erklaert[maxrekur + 1];
    std::optional<Dateikodierung> rekur_eigene_erklaerung[maxrekur + 1];
    long rekur_dokumentbeginn[maxrekur + 1] = {};
    bool rekur_im_rumpf[maxrekur + 1] = {};
    std::deque<Original> rekur_warteschlange[maxrekur + 1];

    void reset() { *this = Kodierung{}; }
};
extern Kodierung kodierung;

// What the bytes of a file say about its encoding.
struct Dateibefund {
    bool gelesen = false;          // the file could be looked at
    bool utf8 = false;             // valid UTF-8 with a multi-byte sequence
    bool nur_ascii = true;         // no byte from 0x80 up
    bool windows_bereich = false;  // a byte from 0x80 to 0x9F: control codes in ISO 8859-1
    // The codes of ä ö ü Ä Ö Ü ß in ISO 8859-1 and in code page 850, each
    // counted where it stands next to an ASCII letter, as in a word.
    long latin1_umlaute = 0;
    long cp850_umlaute = 0;
    std::optional<Dateikodierung> erklaerung;  // of the first declaration that names an encoding
    long dokumentbeginn = -1;                  // the file position of \begin{document}
    // Read on the same pass, for the scanner: the names of the control
    // words the file writes, of two letters or more, and its definitions.
    Namensmenge befehlsnamen;
    std::vector<Definitionstext> definitionen;
    // For the spelling of an English document: the file's words of four
    // to 32 ASCII letters, command and environment names aside.
    Worthaeufigkeit woerter;
};

// Reads the rest of a file from its current position and restores the
// position. A file that cannot seek is not looked at. In a file included
// after \begin{document} (im_rumpf), as after its own \begin{document},
// only \inputencoding declares: a \usepackage line there is an example.
Dateibefund datei_untersuchen(std::FILE* datei, bool im_rumpf = false, bool woerter_zaehlen = true);
bool ist_utf8_datei(std::FILE* datei);
// Whether a text is valid UTF-8 and holds a character of more than one byte.
bool gueltiges_utf8(std::string_view text);
// The encoding a declaration in a line names: \usepackage[...]{inputenc}
// (or \RequirePackage) with its last option that names an encoding, or
// \inputencoding{...}; with nur_umschaltung only the latter. A comment does
// not count.
std::optional<Dateikodierung> erklaerung_finden(std::string_view zeile, bool nur_umschaltung = false);
// The encoding of a file by the rule above; umgebung is the declaration
// that holds around it.
Dateikodierung kodierung_bestimmen(const Dateibefund& befund, std::optional<Dateikodierung> umgebung);

// Takes a newly opened input file as the current one; the main source also
// decides how the reports are written. The names of the file's control
// words and its definitions join those the scanner knows of the run.
void kodierung_oeffnen(std::FILE* ein, bool hauptquelle);
void kodierung_sichern(int slot);
void kodierung_zurueck(int slot);

// Reads up to max bytes (at most maxzeile) of a line, up to and including a
// line feed, into puffer, which holds max + 3 bytes; returns how many were
// read. Every byte is data, zero bytes too.
std::size_t roh_lesen(std::FILE* ein, char* puffer, std::size_t max);
// True when the text holds only ASCII bytes and no placeholder or drop
// byte: in a file of any encoding such a text reads and writes as it stands.
bool schlicht(std::string_view text);

// Reads a line of a UTF-8 file into neu in code page 850 form: up to and
// including a line feed, at most max (and maxzeile) bytes, never cutting a
// character. Returns how many bytes it took from the file.
std::size_t utf8_zeile_lesen(std::FILE* ein, std::string& neu, std::size_t max = maxzeile);
// A piece of a line of a Latin-1, Latin-9 or Windows-1252 file, read as its
// bytes, into code page 850 form: what code page 850 lacks becomes a
// placeholder with the byte as its original.
void einbyte_umsetzen(std::string& neu);
// Around every read: linein's originals pass to lastline, and a line read
// takes the originals collected for it.
void kodierung_zeilenwechsel();
void kodierung_zeile_gelesen();

// fertig as it goes to the output of a file that is not code page 850:
// the bytes in the file's encoding (a letter that the encoding lacks in TeX
// notation, any other character as '?'); in a file with originals each
// placeholder takes the next original from the queue, each drop byte
// discards one.
std::string datei_ausgabe(std::string_view fertig);

// A span that the dialogue removes from the text: one drop byte for each
// placeholder in it (nothing in a code page 850 or ASCII file).
std::string wegfall_marken(std::string_view span);
// A correction for a file with originals: placeholder and drop bytes become '?'.
void steuerbytes_ersetzen(std::string& korrektur);
// A typed correction in code page 850 form. Text that a terminal in a
// UTF-8 locale has converted already is taken as it is. Otherwise (a pipe,
// a file, a terminal in another locale), for a UTF-8, ASCII or single-byte
// document, text that is valid UTF-8 with a multi-byte sequence is taken
// as UTF-8; other text of a single-byte document in that document's
// encoding; and for a code page 850 document the bytes as they came.
std::string getippt_umwandeln(const std::string& korrektur, bool umgewandelt);

// A part of linein as the file holds it: in a line with originals the
// placeholders take them; a code page 850 or ASCII line is returned unchanged.
std::string urschrift(const std::string& linein, std::size_t anfang, std::size_t ende);

// The context of the dialogue: lastline and linein on standard output, each
// as its file holds it.
void kontext_zeigen();
// Bytes of the current file on standard output: a terminal sees its
// characters, a pipe or file the bytes.
void dateitext_zeigen(std::string_view text);
// The next line of a UTF-8 file for the dialogue, without consuming it: at
// most max characters read, the last of them given way to a line break
// (unless the file ended first); empty at the end of the file.
std::string utf8_vorschau(std::FILE* ein, std::size_t max);

// Code page 850 text for the log, the check file and the batch lines, in
// the main source's encoding: UTF-8 (a placeholder then shows as U+FFFD),
// Latin-1, Latin-9 or Windows-1252 (a character the code page lacks, and a
// placeholder, as '?'), else code page 850 unchanged.
std::string bericht(std::string_view text);
// A report line of batch mode on standard output, in the main source's
// encoding; a terminal sees its characters.
void batchzeile(const char* format, const std::string& name, int zeile, const char* wort);
// Writes to the log. protokoll_name passes the name as given (file names
// are bytes of the file system) and converts only the format's text.
void protokoll_schreiben(std::string_view text);
void protokoll_name(const char* format, const std::string& name);

}  // namespace ww
