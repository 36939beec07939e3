// Not built yet: placeholder bodies so that the programs link.
#include "scanner/scanner.hpp"

namespace ww {

int anfzeichen2(int) { return 1; }
int aigu(int) { return 1; }
int grave(int) { return 1; }
int circonflex(int) { return 1; }
std::size_t anfzeichen(const std::string&, std::size_t position) { return position + 1; }

}  // namespace ww
