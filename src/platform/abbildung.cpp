/*
 * Reads a file's size and time, maps whole files read-only, and replaces a file through a new one
 * beside it. Both dateistand overloads and the check in oeffnen accept regular files only.
 * datei_ersetzen writes, flushes and closes before it renames, so a failed write is noticed while
 * ziel is still the old file.
 */
#include "platform/abbildung.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/dateien.hpp"
#include "platform/dateirechte.hpp"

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
    void* p = regulaer ? mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
    // A mapping outlives its descriptor, so the file can be closed here whether or not mmap
    // succeeded.
    close(fd);
    if (p == MAP_FAILED) return nullptr;
    return std::shared_ptr<const Dateiabbildung>(
        new Dateiabbildung(static_cast<const unsigned char*>(p), static_cast<std::size_t>(info.st_size)));
}

Dateiabbildung::~Dateiabbildung() { munmap(const_cast<unsigned char*>(daten_), groesse_); }

void Dateiabbildung::freigeben(std::size_t anfang, std::size_t laenge) const {
    const auto seite = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // The start is rounded up and the end down, so data sharing a page with the part stays in
    // memory. With pages of 4096 bytes, anfang 5000 and laenge 10000 give 8192 to 12288; a part
    // without a whole page gives back nothing.
    const std::size_t von = (anfang + seite - 1) / seite * seite;
    const std::size_t bis = std::min(anfang + laenge, groesse_) / seite * seite;
    if (von < bis) madvise(const_cast<unsigned char*>(daten_) + von, bis - von, MADV_DONTNEED);
}

bool datei_ersetzen(const std::string& ziel, std::initializer_list<std::string_view> teile,
                    const std::string& vorbild) {
    std::string neu;
    std::FILE* datei = neue_datei(ziel + ".", neu);
    if (!datei) return false;
    bool gut = true;
    for (const std::string_view teil : teile)
        gut = gut && std::fwrite(teil.data(), 1, teil.size(), datei) == teil.size();
    // Readable to whoever may read the list; an owner that cannot be given
    // does not matter here.
    rechte_uebernehmen(vorbild, datei);
    // The calls stand before gut so that they run even after a failed write; fclose must release
    // the stream in every case.
    gut = std::fflush(datei) == 0 && !std::ferror(datei) && gut;
    gut = std::fclose(datei) == 0 && gut;
    if (!gut || !umbenennen(neu, ziel)) {
        entfernen(neu);
        return false;
    }
    return true;
}

}  // namespace ww
