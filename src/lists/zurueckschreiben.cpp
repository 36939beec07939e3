// Not built yet: placeholder bodies so that the programs link.
#include "lists/listen.hpp"

namespace ww {

void schreibeaufgenommen() { lauftabellen.anzahl_aufgenommen = 0; }
void schreibeaufgenommenspecial() { lauftabellen.anzahl_aufgenommenspecial = 0; }
void schreibeaufgenommenspecial2() { lauftabellen.anzahl_aufgenommenspecial2 = 0; }
std::string maketempname(const std::string&) { return "wortwart.tmp"; }
int combine(const char*, char*) { return 0; }

}  // namespace ww
