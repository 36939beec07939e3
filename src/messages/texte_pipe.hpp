// Texts of the pipe mode (-a): the banner that clients read, and the
// messages about the options they pass.
#pragma once

namespace ww::texte {

// The first line of a pipe session, and the answer to -v and -vv: clients
// read the first version number in it and look for the name in brackets.
extern const char* const pipe_banner;           // "@(#) International Ispell Version ..."
extern const char* const pipe_option_unbekannt;  // %s the option
extern const char* const pipe_argument_fehlt;    // %s the option
extern const char* const pipe_woerterbuch_unbekannt;  // %s the name
extern const char* const pipe_kodierung_unbekannt;    // %s the name
extern const char* const pipe_lesefehler;             // standard input failed

}  // namespace ww::texte
