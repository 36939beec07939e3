#include "scanner/scanner.hpp"

namespace ww {

Scannerzustand scanner;

}  // namespace ww
