// Files and paths on Linux: directory separator '/', rename and remove,
// where the lists live.
#pragma once

#include <cstdio>
#include <string>

namespace ww {

inline constexpr char trenner = '/';

bool umbenennen(const std::string& von, const std::string& nach);
// Reads a whole file ("-": standard input); false when it does not open or
// a read fails.
bool datei_lesen(const std::string& name, std::string& inhalt);
// Writes the text beside the target (its name and ".neu") and renames it
// into place, so a file that could not be written whole never replaces a
// good one.
bool datei_ablegen(const std::string& ziel, const std::string& text);
bool entfernen(const std::string& name);
// Opens the file that receives a checked text, to be written from its
// beginning (modus as fopen's, "wb" or "wb+"). A regular file of that name,
// mostly the text of the run before, is written over where it stands and
// cut to what was written when it is closed (bis_hier_kuerzen), instead of
// being emptied first: emptying makes the file system give its blocks back
// at once and write the new text out at once when it is closed, which
// costs a short run about a tenth of its time. Anything else is opened
// with modus.
std::FILE* ueberschreibend_oeffnen(const std::string& name, const char* modus);
// Writes out what the file buffers and cuts a regular file to the bytes
// written so far; false when either fails.
bool bis_hier_kuerzen(std::FILE* datei);
bool existiert(const std::string& name);
// True when the name leads to a regular file (a link to one counts). A
// named pipe or a device is none: reading it may wait for ever, and it
// cannot be exchanged with a checked copy.
bool normale_datei(const std::string& name);
// True when both names lead to one and the same existing file.
bool gleiche_datei(const std::string& a, const std::string& b);

// Which file a name leads to, asked once: a nested file is compared with
// every file the run has open, and a name that leads nowhere needs no
// further question for any of them.
struct Dateikennung {
    bool da = false;        // the name leads to an existing file
    bool regulaer = false;  // ... to a regular one
    unsigned long long geraet = 0, knoten = 0;
};
Dateikennung dateikennung(const std::string& name);
// gleiche_datei with one name or both already asked.
bool gleiche_datei(const Dateikennung& a, const Dateikennung& b);
bool gleiche_datei(const Dateikennung& a, const std::string& b);

// The directory part of a name including its last '/', or "" when none.
std::string verzeichnisteil(const std::string& name);

// The list directory when SPELLPATH is unset: the running program's own
// directory when the standard list is there, else the installed data
// directory. "" when neither is known.
std::string programmverzeichnis(const std::string& standardliste);

// Creates a new file under a name that no other file has: the given
// beginning and six characters chosen so, in the directory the beginning
// names. Open for writing; nullptr when it cannot be made.
std::FILE* neue_datei(const std::string& anfang, std::string& name);

// The user's own directory of the program's data: $XDG_DATA_HOME/wortwart,
// else ~/.local/share/wortwart; "" when neither variable names a directory.
std::string benutzerdatenverzeichnis();
// Makes a directory and the directories above it that are missing.
bool verzeichnisse_anlegen(const std::string& verzeichnis);

// The value of an environment variable; false when it is unset.
bool umgebung(const char* name, std::string& wert);

}  // namespace ww
