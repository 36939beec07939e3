/*
 * Reuses the text macro TEXT to tell callers which build runs.
 */
#include "messages/sprache.hpp"

#include "messages/auswahl.hpp"

namespace ww {

bool deutsche_fassung() { return TEXT(false, true); }

}  // namespace ww
