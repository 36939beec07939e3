#include "recognition/erkennung.hpp"

namespace ww {

Erkennungszustand erkennung;

}  // namespace ww
