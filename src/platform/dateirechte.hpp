// Permissions of files: whether a file or directory may be written, and
// giving a new file the permissions, owner and group of the file it
// replaces.
#pragma once

#include <cstdio>
#include <string>

namespace ww {

// True when the file may be written by this process. Nothing is written.
bool schreibbar(const std::string& name);
// True when files may be made and renamed in the directory ("" is the
// current directory).
bool verzeichnis_schreibbar(const std::string& verzeichnis);

// Gives the open file the permission bits of the named file, and its owner
// and group where the process may set them. False when the bits or an
// owner or group that differs could not be set; the open file then keeps
// what it could get, and its content is not touched. A file that is no
// regular file (a device the output name leads to) is left as it is.
bool rechte_uebernehmen(const std::string& vorbild, std::FILE* datei);

}  // namespace ww
