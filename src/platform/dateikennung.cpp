/*
 * Compares two names by device and inode; equal names match at once, even when no such file
 * exists.
 */
#include <sys/stat.h>

#include "platform/dateien.hpp"

namespace ww {

bool dieselbe_datei(const std::string& a, const std::string& b) {
    if (a == b) return true;
    struct stat sa {};
    struct stat sb {};
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace ww
