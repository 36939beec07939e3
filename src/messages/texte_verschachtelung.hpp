// Texts of nested input files (\input, \include).
#pragma once

namespace ww::texte {

extern const char* const zu_viele_verschachtelt;  // "\nToo many nested input-files!\n"
extern const char* const nicht_geprueft;          // "%s will not be checked!\n"
extern const char* const nicht_geoeffnet;         // "\nWarning: couldn't open %s!\n"
extern const char* const pruefe_verschachtelt;    // "\nChecking %s \n" on standard output
extern const char* const pruefe_verschachtelt_log;  // the same line in the log

}  // namespace ww::texte
