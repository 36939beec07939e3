// Not built yet: placeholder bodies so that the programs link.
#include "scanner/scanner.hpp"
#include "driver/lauf.hpp"

namespace ww {

void kontrolle(std::string& text) { zeilen.fertig += text; text.clear(); }

}  // namespace ww
