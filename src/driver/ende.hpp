// End of run, error exits, usage and licence texts.
#pragma once

#include <cstdio>
#include <string>

namespace ww {

// Merges the taken-up words, closes every file, exchanges output and
// source, ends with the code (0 or 1). An output that could not be written
// whole does not replace the source: the run then ends with code 2.
[[noreturn]] void ende(int code);
// Writes the message of the error number, merges the taken-up words and
// ends with code 2; the source keeps its text.
[[noreturn]] void fehler(int nummer, const std::string& text);
// The usage text on standard error (code 2), the licence notice on
// standard error (code 1).
[[noreturn]] void anleitung();
[[noreturn]] void lizenz();
// --help and --version: the usage text, or the version and licence
// lines, on standard output; code 0.
[[noreturn]] void hilfe();
[[noreturn]] void versionsangabe();

// Error 4 for a region whose closing mark the input never reached: the
// message, then where the region opened (file and line) and the file that
// holds the text checked so far, on standard error and in the log.
[[noreturn]] void bereich_offen(const std::string& schluss, const std::string& datei, int zeile);

// Like fehler, with a message of the caller's own: for a run that cannot
// go on and must leave the source as it was.
[[noreturn]] void abbruch(const std::string& meldung);

// Closes the current output file (dateien.aus). False when a write to it
// failed earlier (zeilen.schreibfehler) or the final flush or close failed:
// the file is then incomplete and must not replace its source.
bool ausgabe_schliessen();

// Exchanges a source with its output file: afterwards the source name
// holds the output and the output name the previous text, at no moment
// is the source's name missing or its text only under a temporary name.
// A source that is a symbolic link stays a link; the file it leads to is
// exchanged. False (with a message on standard error) when the exchange
// could not be made; the source then still holds its previous text.
bool dateiaustausch(const std::string& eingabe, const std::string& ausgabe);
// Before a source is opened: finishes an exchange of these names that an
// earlier run could not finish, and says so.
void austausch_pruefen(const std::string& eingabe, const std::string& ausgabe);
// Creates the output of a source (fopen mode) and gives it the source's
// permission bits, owner and group; what cannot be given is reported and
// the run goes on. False when the output cannot be created.
bool ausgabe_anlegen(const std::string& eingabe, const std::string& ausgabe, std::FILE*& datei, const char* modus);

// Every way out of the process goes through beenden: the end of run, the
// error exits, the usage and licence texts, and a quit at a question of the
// loading or the write-back. It calls std::exit, unless a harness that runs
// whole runs inside its own process has put a function of its own in place
// (nullptr puts std::exit back). That function must not return; should it
// return all the same, std::exit follows.
using Beender = void (*)(int code);
void beender_setzen(Beender beender);
[[noreturn]] void beenden(int code);

// The words taken up go into their lists (the standard or supplement list,
// the user and the text list). The end of a run does it once; a pipe
// session at every '#' and at its end.
void aufgenommene_zurueckschreiben();

// The state of the ways out. The writers of taken-up words may end the run
// themselves and so reach the error exit; the words are then merged once only.
struct Endezustand {
    bool aufgenommene_geschrieben = false;
    void reset() { *this = Endezustand{}; }
};
extern Endezustand endezustand;

}  // namespace ww
