// Not built yet: placeholder bodies so that the programs link.
#include "driver/verschachtelung.hpp"
#include "driver/lauf.hpp"

namespace ww {

void neuerinput() {}
void changeeingabe() { verschachtelung.changeinput = aus; }
void alteeingabe() {}

}  // namespace ww
