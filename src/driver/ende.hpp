// End of run, error exits, usage and licence texts.
#pragma once

#include <string>

namespace ww {

[[noreturn]] void ende(int code);
[[noreturn]] void fehler(int nummer, const std::string& text);
[[noreturn]] void anleitung();
[[noreturn]] void lizenz();

// Exchanges a source with its output file through "wortwart.tmp": afterwards
// the source name holds the output and the output name the previous text.
// False when the source could not be moved aside; it is then left as it was.
bool dateiaustausch(const std::string& eingabe, const std::string& ausgabe);

}  // namespace ww
