#include "platform/dateirechte.hpp"

#include <sys/stat.h>
#include <unistd.h>

namespace ww {

bool schreibbar(const std::string& name) { return access(name.c_str(), W_OK) == 0; }

bool verzeichnis_schreibbar(const std::string& verzeichnis) {
    return access(verzeichnis.empty() ? "." : verzeichnis.c_str(), W_OK | X_OK) == 0;
}

bool rechte_uebernehmen(const std::string& vorbild, std::FILE* datei) {
    struct stat info, neu;
    const int fd = fileno(datei);
    if (stat(vorbild.c_str(), &info) != 0 || fstat(fd, &neu) != 0) return false;
    // Only a regular file takes them: an output that leads to a device
    // (a link to /dev/null, say) must not change the device.
    if (!S_ISREG(neu.st_mode)) return true;
    bool ganz = true;
    // Owner and group first: changing them may clear the set-id bits,
    // which the mode then puts back where they belong.
    if (neu.st_uid != info.st_uid || neu.st_gid != info.st_gid) {
        if (fchown(fd, info.st_uid, info.st_gid) != 0) {
            // Where the owner cannot be given, the group may still be.
            const bool gruppe = neu.st_gid == info.st_gid || fchown(fd, static_cast<uid_t>(-1), info.st_gid) == 0;
            ganz = gruppe && neu.st_uid == info.st_uid;
        }
    }
    if (fchmod(fd, info.st_mode & 07777) != 0) ganz = false;
    return ganz;
}

}  // namespace ww
