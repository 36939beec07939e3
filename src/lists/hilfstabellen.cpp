// Not built yet: placeholder bodies so that the programs link.
#include "lists/listen.hpp"

namespace ww {

void lies_vorsilben() {}
void lies_schluesselwoerter() {}
void lies_endungen() {}
void lies_befehle() {}

}  // namespace ww
