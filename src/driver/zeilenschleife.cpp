// Not built yet: placeholder bodies so that the programs link.
#include <cstdlib>

#include "driver/zeilenschleife.hpp"
#include "driver/lauf.hpp"

namespace ww {

bool neuezeile() { return false; }
void schreiben() { zeilen.fertig.clear(); }
[[noreturn]] void zeilenschleife() { std::exit(0); }

}  // namespace ww
