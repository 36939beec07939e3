#include "correction/korrektur.hpp"

namespace ww {

Korrekturzustand korrektur;

}  // namespace ww
