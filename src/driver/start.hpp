// Command line and start-up.
#pragma once

#include <string>

namespace ww {

// The program's entry: reads the command line, opens the files, loads the
// lists and runs the line loop. Never returns.
[[noreturn]] void start(int argc, char** argv);

// Forms the source and output names from the source argument. The '.'
// rule that finds the base name looks at the last path component only;
// the directory part is kept in both names. Returns false when no name can
// be formed (no base name, or a name longer than maxname).
bool quellnamen_bilden(const std::string& argument, std::string& eingabe, std::string& ausgabe);

// A source that is a symbolic link gets its output beside the file it
// leads to, named by that file's base name: the output name is formed
// from the link's target. False when that name does not fit.
bool ausgabe_neben_ziel(const std::string& eingabe, std::string& ausgabe);

// A list name from the command line: ".lst" is appended when the part
// after the last '/' has no '.'.
std::string listenname_bilden(const std::string& argument);

// Reads the arguments after the source, in order: counts (copying that many
// lines at once), list names and options.
void argumente_lesen(int argc, char** argv);

// Forms the list directory and the six list file names.
void listennamen_bilden();

// The set-up that a run and a pipe session share, once the options are
// read: the list names, the offset tables, and every list loaded.
void listen_einrichten();

}  // namespace ww
