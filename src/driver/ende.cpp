// Not built yet: placeholder bodies so that the programs link.
#include <cstdlib>

#include "driver/ende.hpp"

namespace ww {

[[noreturn]] void ende(int code) { std::exit(code); }
[[noreturn]] void fehler(int, const std::string&) { std::exit(2); }
[[noreturn]] void anleitung() { std::exit(2); }
[[noreturn]] void lizenz() { std::exit(1); }
bool dateiaustausch(const std::string&, const std::string&) { return false; }

}  // namespace ww
