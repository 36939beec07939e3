// Not built yet: placeholder bodies so that the programs link.
#include "recognition/erkennung.hpp"
#include "lists/listen.hpp"

namespace ww {

int listensuche(const Wortliste&, const char*, std::int32_t*) { return 1; }
int endungen(const char*, unsigned char) { return 1; }
int kontrolle_ignoriert() { return 1; }
int kontrolle_aufgenommen() { return 1; }
int kontrollespecial() { return 1; }
int kontrollespecial2() { return 1; }

}  // namespace ww
