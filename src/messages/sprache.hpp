// The build variant, for the few behaviours that differ between the
// English and the German build besides their texts. Every text of the
// program lives in this folder (texte_*.hpp), as code page 850 bytes.
#pragma once

namespace ww {

// True in the German build (wortwart-de).
bool deutsche_fassung();

}  // namespace ww
