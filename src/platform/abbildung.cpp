#include "platform/abbildung.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/dateien.hpp"

namespace ww {

namespace {

Dateistand stand_von(const struct stat& info) {
    Dateistand s;
    if (!S_ISREG(info.st_mode) || info.st_size < 0) return s;
    s.groesse = static_cast<std::uint64_t>(info.st_size);
    s.sekunden = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    s.nanosekunden = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    s.gueltig = true;
    return s;
}

bool ganz_schreiben(int fd, std::string_view teil) {
    while (!teil.empty()) {
        const ssize_t n = write(fd, teil.data(), teil.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        teil.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

Dateistand dateistand(std::FILE* datei) {
    struct stat info;
    if (!datei || fstat(fileno(datei), &info) != 0) return {};
    return stand_von(info);
}

Dateistand dateistand(const std::string& name) {
    struct stat info;
    if (stat(name.c_str(), &info) != 0) return {};
    return stand_von(info);
}

std::shared_ptr<const Dateiabbildung> Dateiabbildung::oeffnen(const std::string& name) {
    const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info;
    const bool regulaer = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
    void* p = regulaer ? mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0)
                       : MAP_FAILED;
    close(fd);
    if (p == MAP_FAILED) return nullptr;
    return std::shared_ptr<const Dateiabbildung>(
        new Dateiabbildung(static_cast<const unsigned char*>(p), static_cast<std::size_t>(info.st_size)));
}

Dateiabbildung::~Dateiabbildung() { munmap(const_cast<unsigned char*>(daten_), groesse_); }

bool datei_ersetzen(const std::string& ziel, std::initializer_list<std::string_view> teile,
                    const std::string& vorbild) {
    std::string neu = ziel + ".XXXXXX";
    const int fd = mkstemp(neu.data());
    if (fd < 0) return false;
    bool gut = true;
    for (const std::string_view teil : teile) gut = gut && ganz_schreiben(fd, teil);
    struct stat info;
    if (gut && stat(vorbild.c_str(), &info) == 0) gut = fchmod(fd, info.st_mode & 0777) == 0;
    gut = close(fd) == 0 && gut;
    if (!gut || !umbenennen(neu, ziel)) {
        entfernen(neu);
        return false;
    }
    return true;
}

}  // namespace ww
