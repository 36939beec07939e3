/*
 * Calls malloc_trim with no padding under glibc; elsewhere the function is empty.
 */
#include "platform/speicher.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ww {

void freien_speicher_abgeben() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace ww
