// Not built yet: placeholder bodies so that the programs link.
#include "correction/korrektur.hpp"

namespace ww {

void vorschlag() { korrektur.anzahlvorschlaege = 0; }
int sinnvoll(const char*, int) { return 0; }

}  // namespace ww
