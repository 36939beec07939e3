// Not built yet: placeholder bodies so that the programs link.
#include "scanner/scanner.hpp"
#include "driver/lauf.hpp"

namespace ww {

void backslash() { zeilen.lineout += zeilen.linein[zeilen.point++]; }
void dollar() { zeilen.lineout += zeilen.linein[zeilen.point++]; }
void prozent() { zeilen.lineout += zeilen.linein[zeilen.point++]; }
int ueberlesen() { return 0; }

}  // namespace ww
