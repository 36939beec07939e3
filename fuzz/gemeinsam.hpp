// What the fuzz targets share: whole runs inside the fuzzer's process, a
// fixed set of lists and tables, files in a directory of their own, and the
// checks that end the process with a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Ends the process with a finding: the message on standard error, then
// abort, which libFuzzer reports with the input that caused it.
[[noreturn]] void befund(const std::string& meldung);
inline void pruefen(bool bedingung, const std::string& meldung) {
    if (!bedingung) befund(meldung);
}

// Runs a piece of the checker. A way out of the process it takes (end of
// run, error exit, quit) comes back here as its exit code; nullopt when the
// piece returned normally. Installs the exit hook the first time.
std::optional<int> ausfuehren(const std::function<void()>& stueck);

// Closes every file the run left open (input, output, check file, log,
// the lists and the enclosing files of nested input), then resets the
// state of every subsystem.
void aufraeumen();

// A directory of the process's own (below TMPDIR), made on the first call
// and removed when the process ends normally; the second form empties it
// first. The current directory is not changed.
const std::string& arbeitsverzeichnis();
const std::string& arbeitsverzeichnis_leeren();
void datei_schreiben(const std::string& name, std::string_view inhalt);
std::string datei_lesen(const std::string& name);

// Standard output goes to /dev/null: the checker writes its line counters
// and dialogue there, which would only slow the fuzzer down.
void ausgabe_verwerfen();

// The auxiliary tables of the checked-in data directory, read once by the
// real readers and copied into place for every input.
void hilfstabellen_setzen(bool englisch);

// A small standard list with plain, class and multi-form entries, a
// supplement list, a user list and a text list, built once and copied into
// place for every input. The user and text list names are set too.
void listen_setzen();

// Carries a document line by line through the markup handlers and the word
// check with the options as set (check mode or batch mode, so nothing is
// asked) and finds fault unless the output is the document byte for byte,
// or with the umlaut translation the document with every umlaut and sharp s
// in TeX notation. A document in UTF-8 is read and written as the checker
// does with such a file. The only way out allowed is the error exit (code 2) for a
// region left open at the end, after an output that is the document's
// beginning. Nested input is followed into two small files of the work
// directory (a name with a directory part is not followed, so nothing
// outside it is opened); they must keep their text.
void pruefdurchlauf(const std::string& quelle);

// The byte text of the fixed standard list (for seeds and the dialogue run).
const std::string& standardliste_text();

// The folder "listen" of the work directory, for whole runs: the fixed
// standard list under both languages' names, a supplement list of two
// words, and the tables of the data directory.
void listenordner_anlegen();

// A whole run of the program with the arguments, from start-up to its way
// out, in the emptied work directory after vorbereiten has laid its files
// there: current directory and SPELLPATH ("listen") point into it, standard
// input reads eingabe, standard output goes to the file ausgabe of the work
// directory (or /dev/null when it is empty). Returns the exit code; the
// process's directory and standard streams are given back.
int ganzer_lauf(const std::vector<std::string>& args, const std::string& eingabe,
                const std::function<void()>& vorbereiten, const std::string& ausgabe = "");

}  // namespace fuzz
