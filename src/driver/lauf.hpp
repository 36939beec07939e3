// Run control: the run options, the file names and open files, the line
// buffers and the nested-input state. Every other subsystem reads these;
// start-up, the line loop and nested input write them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/sperre.hpp"

namespace ww {

// Flags hold -1 for on and 0 for off; every test compares with these values.
inline constexpr int an = -1;
inline constexpr int aus = 0;

// A file name (with an appended extension and the list directory) holds at
// most this many characters; longer names are refused, never cut.
inline constexpr std::size_t maxname = 249;
// An input line is read in pieces of at most this many bytes; a longer line
// is cut where no word or command is split.
inline constexpr std::size_t maxzeile = 249;

// Run options, set once by start-up from the command line.
struct Optionen {
    int englisch = aus;     // English lists (and no compounds while gtex is off)
    int gtex = an;          // double-quote notations of German TeX inside words
    int ersetz = aus;       // umlaut translation on output (/u)
    int vorschlaege = an;   // correction proposals (/v turns off)
    int beste_zuerst = aus; // the dialogue offers its proposals best first, in one line (/r)
    int folgeinput = an;    // follow \input and \include (/i turns off)
    int superviser = aus;   // taken-up words go into the standard list itself (/s)
    int pruef = aus;        // check mode (/c FILE)
    int batchmode = aus;    // batch mode (/q)
    int farben = an;        // German build: colours on the console (/a turns off)
    int pipemodus = aus;    // the line protocol of editors on standard input and output (-a)
    char defaultliste = 's';  // default answer of the list question
    void reset() { *this = Optionen{}; }
};

// File names and the files that are open during the run.
struct Dateien {
    std::string Name_eingabe;   // source being read (the nested file during nested input)
    std::string Name_ausgabe;   // its output, the base name with ".old"
    std::string namespecial;    // user list, empty when none
    std::string namespecial2;   // text list, empty when none
    std::string listname, endname, ergname, vorname, keyname, datname;
    std::string ganzname;  // whole-word list beside the standard list; may be missing
    std::string britname, amername;  // English lists: British and American spellings; may be missing
    std::string listenverzeichnis;  // empty when there is none
    std::FILE* ein = nullptr;        // current input file
    std::FILE* aus = nullptr;        // its output file
    std::FILE* prueffile = nullptr;  // check file of /c
    std::FILE* logfile = nullptr;    // wortwart.log
    std::string pruefname;           // the check file's name as given
    Dateisperre quellsperre;         // held on the current input while it is checked
    void reset() { *this = Dateien{}; }
};

// Line buffers. They are byte strings: a NUL byte is data like any other.
struct Zeilen {
    std::string linein;     // the line last read, with its line end
    std::string lastline;   // the line before it
    std::string lineout;    // running text collected, not yet checked
    std::string fertig;     // finished text waiting to be written
    std::size_t point = 0;  // read position in linein
    std::int32_t zeile = 0; // line counter of the current input file
    bool zeile_offen = false;    // linein is a piece of a line that goes on in the next read
    bool schreibfehler = false;  // a write to the current output failed
    void reset() { *this = Zeilen{}; }
};

// Nested input (\input, \include): the enclosing files' state, one slot a level.
inline constexpr int maxrekur = 4;
struct Verschachtelung {
    int rekur = 0;
    std::string rekurinname[maxrekur + 1];
    std::string rekuroutname[maxrekur + 1];
    std::FILE* rekurin[maxrekur + 1] = {};
    std::FILE* rekurout[maxrekur + 1] = {};
    std::int32_t rekurzeile[maxrekur + 1] = {};
    bool rekurzeile_offen[maxrekur + 1] = {};
    bool rekurschreibfehler[maxrekur + 1] = {};
    Dateisperre rekursperre[maxrekur + 1];
    std::string dummyname;
    bool name_abgeschnitten = false;  // the name ran on past the end of its input chunk
    int changeinput = aus;
    bool fehlgeschlagen = false;  // a nested output was not written whole or not exchanged
    void reset() { *this = Verschachtelung{}; }
};

extern Optionen optionen;
extern Dateien dateien;
extern Zeilen zeilen;
extern Verschachtelung verschachtelung;

// Puts every subsystem's state back to its start, for tests.
void alles_zuruecksetzen();

}  // namespace ww
