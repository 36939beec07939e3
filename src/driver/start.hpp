// Command line and start-up.
#pragma once

#include <string>

namespace ww {

// The program's entry: reads the command line, opens the files, loads the
// lists and runs the line loop. Never returns.
[[noreturn]] void start(int argc, char** argv);

// Forms the source and output names from the source argument. Returns false
// when no name can be formed (only dots, or too long).
bool quellnamen_bilden(const std::string& argument, std::string& eingabe, std::string& ausgabe);

}  // namespace ww
