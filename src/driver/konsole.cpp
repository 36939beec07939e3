// Not built yet: placeholder bodies so that the programs link.
#include "driver/konsole.hpp"
#include "platform/ausgabe.hpp"

namespace ww {

void ausgeben(std::string_view text) { stdout_schreiben(text); }
void farbe_setzen(int) {}
void farbe_normal() {}

}  // namespace ww
