// Runs a built checker on a pseudo-terminal of its own, typing answers as
// the screen asks for them: for the colours, the abort key and the terminal
// conversion, which only show on a terminal.
#pragma once

#include <string>
#include <vector>

#include "helfer.hpp"

namespace e2e {

// One step of a terminal session: wait until the screen shows a text
// (after what the previous step waited for), then type. A first step that
// waits for nothing is typed ahead, before the program starts.
// With auflegen the terminal is hung up instead (its other side closed,
// as when the terminal window is closed); the session ends there.
struct Schritt {
    std::string warte_auf;
    std::string tippe;
    bool auflegen = false;
};

struct Terminalergebnis {
    bool ohne_terminal = false;  // this machine gave no pseudo-terminal
    int code = -1;
    std::string bildschirm;
};

// Runs a program on a pseudo-terminal that is its controlling terminal,
// standard input, output and error, in the work directory with its lists;
// sprache, when given, is the LANG of the run.
Terminalergebnis am_terminal(const Arbeitsplatz& platz, const std::string& programm,
                             const std::vector<std::string>& argumente, const std::vector<Schritt>& schritte,
                             const std::string& sprache = "");

// How often a text stands on the screen.
std::size_t anzahl(const std::string& text, const std::string& teil);

}  // namespace e2e
