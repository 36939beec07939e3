// Not built yet: placeholder bodies so that the programs link.
#include "recognition/erkennung.hpp"

namespace ww {

int such(char*) { return 0; }
int vorsilben(char*) { return 1; }

}  // namespace ww
