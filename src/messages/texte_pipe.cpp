/*
 * Supplies the pipe mode's banner and its complaints about options, names and failed input, each
 * complaint in English and German.
 */
#include "messages/texte_pipe.hpp"

#include "messages/auswahl.hpp"

namespace ww::texte {

// Stands outside TEXT because programs parse it: it must be the same in both languages. The %s
// comes after 3.1.20, so the program's own version is never the first number.
const char* const pipe_banner = "@(#) International Ispell Version 3.1.20 (but really WORTWART %s)\n";
const char* const pipe_option_unbekannt =
    TEXT("Unknown option in pipe mode: %s !\n", "Unbekannte Option im Pipe-Betrieb: %s !\n");
const char* const pipe_argument_fehlt =
    TEXT("The option %s needs an argument!\n", "Die Option %s braucht ein Argument!\n");
// The known names are written out in both wordings, so a newly accepted name has to be added
// twice.
const char* const pipe_woerterbuch_unbekannt =
    TEXT("Unknown dictionary: %s ! Known are de, de_DE, de_AT, de_CH, deutsch, deutsch8, german, german8, "
         "ngerman, en, en_US, en_GB, english, american, british.\n",
         "Unbekanntes W\x94rterbuch: %s ! Bekannt sind de, de_DE, de_AT, de_CH, deutsch, deutsch8, german, "
         "german8, ngerman, en, en_US, en_GB, english, american, british.\n");
const char* const pipe_kodierung_unbekannt =
    TEXT("Unknown encoding: %s ! Known are utf-8, iso-8859-1 and cp850.\n",
         "Unbekannte Kodierung: %s ! Bekannt sind utf-8, iso-8859-1 und cp850.\n");

const char* const pipe_lesefehler =
    TEXT("Standard input could not be read to its end; the session ends.\n",
         "Die Standardeingabe konnte nicht bis zum Ende gelesen werden; die Sitzung endet.\n");

}  // namespace ww::texte
