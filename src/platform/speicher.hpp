// Memory the allocator keeps after a run freed much of it at once.
#pragma once

namespace ww {

// Gives the whole pages of freed heap memory back to the system. The
// allocator keeps what was freed for later requests, and freed blocks
// between ones still in use stay resident: after a phase that held much
// for a short time (the definitions a file's look kept until they are
// read), the run would carry those pages to its end. Does nothing where
// the C library offers no way to ask for it.
void freien_speicher_abgeben();

}  // namespace ww
