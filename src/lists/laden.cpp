// Not built yet: placeholder bodies so that the programs link.
#include <cstdlib>

#include "lists/listen.hpp"

namespace ww {

void leseposspecial(const std::string&, std::FILE*, Wortliste&) {}
void einlesen(const std::string&) {}
void anlegen() {}
void anlegen2() {}
int anlegenerg(const std::string&) { return 0; }
[[noreturn]] void speicher_voll() { std::exit(2); }

}  // namespace ww
