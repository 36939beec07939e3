// Not built yet: placeholder bodies so that the programs link.
#include <cstdlib>

#include "driver/start.hpp"
#include "driver/lauf.hpp"

namespace ww {

[[noreturn]] void start(int, char**) { std::exit(2); }
bool quellnamen_bilden(const std::string&, std::string&, std::string&) { return false; }

}  // namespace ww
