// Texts of the unknown-word dialogue and the proposals.
#pragma once

namespace ww::texte {

extern const char* const batch_unbekannt;  // "%s: Line %i: '%s' is unknown\n"

}  // namespace ww::texte
