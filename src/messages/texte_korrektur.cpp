#include "messages/texte_korrektur.hpp"

#include "messages/auswahl.hpp"

namespace ww::texte {

const char* const batch_unbekannt = TEXT("%s: Line %i: '%s' is unknown\n", "%s: Zeile %i: '%s' ist unbekannt\n");

}  // namespace ww::texte
