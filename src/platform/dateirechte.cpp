#include "platform/dateirechte.hpp"

#include <sys/stat.h>
#include <unistd.h>

namespace ww {

bool schreibbar(const std::string& name) { return access(name.c_str(), W_OK) == 0; }

void rechte_uebernehmen(const std::string& vorbild, std::FILE* datei) {
    struct stat info;
    if (stat(vorbild.c_str(), &info) != 0) return;
    (void)fchmod(fileno(datei), info.st_mode & 07777);
}

}  // namespace ww
