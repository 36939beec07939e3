// Permissions of list files: whether a list may be rewritten, and giving a
// rewritten list the permissions of the file it replaces.
#pragma once

#include <cstdio>
#include <string>

namespace ww {

// True when the file may be written by this process.
bool schreibbar(const std::string& name);

// Gives the open file the permission bits of the named file; a failure
// leaves the open file as it was created.
void rechte_uebernehmen(const std::string& vorbild, std::FILE* datei);

}  // namespace ww
