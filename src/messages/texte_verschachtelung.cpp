/*
 * Supplies the English and German messages for following, skipping or failing to open nested input
 * files.
 */
#include "messages/texte_verschachtelung.hpp"

#include "messages/auswahl.hpp"

namespace ww::texte {

const char* const zu_viele_verschachtelt =
    TEXT("\nToo many nested input-files!\n", "\nZu viele input-Files verschachtelt!\n");
// The literal is cut after each \x81 because b and f are hex digits and would otherwise join the
// escape.
const char* const nicht_geprueft = TEXT("%s will not be checked!\n", "%s wird nicht \x81" "berpr\x81" "ft!\n");
const char* const nicht_geoeffnet =
    TEXT("\nWarning: couldn't open %s!\n", "\nWarnung: %s konnte nicht ge\x94" "ffnet werden!\n");
const char* const pruefe_verschachtelt = TEXT("\nChecking %s \n", "\n\x9A" "berpr\x81" "fe %s \n");
const char* const pruefe_verschachtelt_log = TEXT("Checking %s \n", "\n\x9A" "berpr\x81" "fe %s \n");

}  // namespace ww::texte
