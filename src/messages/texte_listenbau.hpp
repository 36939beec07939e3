// Texts of the list builder wortwart-liste.
#pragma once

namespace ww::texte {

extern const char* const liste_hilfe;           // --help
extern const char* const liste_unbekannte_option;  // "%s"
extern const char* const liste_ohne_ziel;       // -o without a file name
extern const char* const liste_nicht_lesbar;    // "%s"
extern const char* const liste_nicht_schreibbar;  // "%s"
extern const char* const liste_leer;
extern const char* const liste_bericht;         // entries, dropped runs

}  // namespace ww::texte
