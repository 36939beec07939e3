// The program's output streams. All text is code page 850; a stream that is
// a terminal in a UTF-8 locale receives it as UTF-8, pipes and files get the
// bytes unchanged.
#pragma once

#include <string_view>

namespace ww {

// Run once at start-up, before any file is opened. A standard stream that
// is closed gets /dev/null in its place, so that no file the program opens
// takes its descriptor (standard output would then write into it); a
// closed standard output counts as failed. A broken pipe makes writes fail
// instead of ending the program, so the run can say so and leave the
// source as it was.
void standardkanaele_einrichten();

void stdout_schreiben(std::string_view text);
void stderr_schreiben(std::string_view text);
void stdout_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void stderr_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void stdout_ungepuffert();
// For a run that writes many lines to an unbuffered standard output
// without asking anything (batch mode): the text is collected and written
// in blocks of 64 KiB instead of one system call a write. Every write to
// standard error or to the console, every flush (reading an answer does
// one) and the end of the program write out what was collected first, so
// the output and its order stay as they are.
void stdout_sammeln();
void stdout_leeren();
// Text that is UTF-8 already (a line of a UTF-8 document, a report of a
// run on one): a terminal in another locale gets it in code page 850,
// every other stream as it is.
void stdout_utf8_schreiben(std::string_view text);
void stdout_utf8_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Text in the bytes of a document (a line of a Latin-1 file on a pipe):
// written as it is, to a terminal too.
void stdout_bytes_schreiben(std::string_view text);
void stdout_bytes_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
bool stdout_ist_terminal();
// True once a write to standard output has failed (closed stream, broken pipe).
bool stdout_fehler();

// The direct console of the dialogue: the controlling terminal, else
// standard error. Standard output is flushed first so the screen keeps
// the order of the text.
void konsole_schreiben(std::string_view text);
bool konsole_ist_terminal();
// An ANSI SGR sequence, sent only when the direct console is a terminal.
void konsole_steuerfolge(std::string_view folge);

// Pipe mode: from now on the messages of a normal run (standard output
// and the direct console) are dropped, so that standard output carries the
// answers of the protocol alone and nothing reaches the terminal. Standard
// error keeps its messages.
void meldungen_stumm(bool an);
// Writes bytes of the protocol to standard output unchanged, and sends
// what was written on; false once standard output has failed.
void antwort_schreiben(std::string_view text);
bool antworten_senden();

// Whether a terminal stream wants UTF-8 (from the locale environment).
bool utf8_terminal();

}  // namespace ww
