/*
 * Wraps stdio and POSIX calls so that failures come back as plain return values. Saving a whole
 * text goes through a neighbouring file and a rename. An output written in place is opened by
 * ueberschreibend_oeffnen and has to pass bis_hier_kuerzen before it is closed, or the tail of a
 * longer old text stays behind. File identity rests on the device and inode that stat reports, so
 * a link compares as its target.
 */
#include "platform/dateien.hpp"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <cstdlib>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef WORTWART_DATENVERZEICHNIS
#define WORTWART_DATENVERZEICHNIS ""
#endif

namespace ww {

// Appends to inhalt without clearing it; what was read before an error stays there.
bool datei_lesen(const std::string& name, std::string& inhalt) {
    std::FILE* f = name == "-" ? stdin : std::fopen(name.c_str(), "rb");
    if (f == nullptr) return false;
    char puffer[65536];
    std::size_t n;
    while ((n = std::fread(puffer, 1, sizeof puffer, f)) > 0) inhalt.append(puffer, n);
    const bool gut = std::ferror(f) == 0;
    if (f != stdin) std::fclose(f);
    return gut;
}

bool datei_ablegen(const std::string& ziel, const std::string& text) {
    const std::string neu = ziel + ".neu";
    std::FILE* f = std::fopen(neu.c_str(), "wb");
    if (f == nullptr) return false;
    // A full disk may show only when the buffer is flushed or the file closed, so both results
    // count before the rename.
    const bool geschrieben = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
    const bool geschlossen = std::fclose(f) == 0;
    if (!geschrieben || !geschlossen || !umbenennen(neu, ziel)) {
        entfernen(neu);
        return false;
    }
    return true;
}

bool umbenennen(const std::string& von, const std::string& nach) {
    return std::rename(von.c_str(), nach.c_str()) == 0;
}

bool entfernen(const std::string& name) { return unlink(name.c_str()) == 0; }

std::FILE* ueberschreibend_oeffnen(const std::string& name, const char* modus) {
    // "r+b" neither creates nor empties a file; when it fails, the call with modus below decides.
    if (std::FILE* f = std::fopen(name.c_str(), "r+b")) {
        struct stat info;
        if (fstat(fileno(f), &info) == 0 && S_ISREG(info.st_mode)) return f;
        std::fclose(f);
    }
    return std::fopen(name.c_str(), modus);
}

bool bis_hier_kuerzen(std::FILE* datei) {
    // Flushing first makes st_size include the buffered bytes. With 900 bytes written over an old
    // 1000, stelle is 900 and the last 100 are cut. The position must therefore stand at the end
    // of the new text.
    if (std::fflush(datei) != 0) return false;
    const off_t stelle = ftello(datei);
    struct stat info;
    if (stelle < 0 || fstat(fileno(datei), &info) != 0) return false;
    return !S_ISREG(info.st_mode) || info.st_size == stelle || ftruncate(fileno(datei), stelle) == 0;
}

bool existiert(const std::string& name) {
    struct stat info;
    return stat(name.c_str(), &info) == 0;
}


Dateikennung dateikennung(const std::string& name) {
    struct stat info;
    if (stat(name.c_str(), &info) != 0) return {};
    return {true, S_ISREG(info.st_mode), static_cast<unsigned long long>(info.st_dev),
            static_cast<unsigned long long>(info.st_ino)};
}

// Two missing names both carry 0 for device and inode, so without the da checks they would compare
// equal.
bool gleiche_datei(const Dateikennung& a, const Dateikennung& b) {
    return a.da && b.da && a.geraet == b.geraet && a.knoten == b.knoten;
}

bool gleiche_datei(const Dateikennung& a, const std::string& b) { return a.da && gleiche_datei(a, dateikennung(b)); }

bool normale_datei(const std::string& name) { return dateikennung(name).regulaer; }

bool gleiche_datei(const std::string& a, const std::string& b) { return gleiche_datei(dateikennung(a), b); }

std::string verzeichnisteil(const std::string& name) {
    const auto pos = name.rfind(trenner);
    return pos == std::string::npos ? std::string() : name.substr(0, pos + 1);
}

std::string programmverzeichnis(const std::string& standardliste) {
    char pfad[PATH_MAX];
    // readlink adds no terminator; one byte is kept free for it.
    const ssize_t n = readlink("/proc/self/exe", pfad, sizeof pfad - 1);
    if (n > 0) {
        pfad[n] = '\0';
        std::string verzeichnis = verzeichnisteil(pfad);
        // Without its final '/', "/opt/bin" yields "/opt/" in the second verzeichnisteil call
        // below. A program directly in "/" leaves an empty string and skips both lookups.
        if (!verzeichnis.empty()) verzeichnis.pop_back();
        if (!verzeichnis.empty()) {
            if (existiert(verzeichnis + trenner + standardliste)) return verzeichnis;
            // An installation keeps its lists in share/wortwart beside bin/,
            // wherever the whole tree was installed or moved to.
            const std::string installiert = verzeichnisteil(verzeichnis) + "share/wortwart";
            if (existiert(installiert + trenner + standardliste)) return installiert;
        }
    }
    return WORTWART_DATENVERZEICHNIS;
}

std::FILE* neue_datei(const std::string& anfang, std::string& name) {
    // mkostemp writes the chosen characters into muster itself; name is set only on success.
    std::string muster = anfang + "XXXXXX";
    const int fd = mkostemp(muster.data(), O_CLOEXEC);
    if (fd < 0) return nullptr;
    std::FILE* datei = fdopen(fd, "w");
    if (!datei) {
        close(fd);
        unlink(muster.c_str());
        return nullptr;
    }
    name = std::move(muster);
    return datei;
}

std::string benutzerdatenverzeichnis() {
    std::string basis;
    // Only an absolute path counts; a relative one would move with the
    // current directory.
    if (umgebung("XDG_DATA_HOME", basis) && !basis.empty() && basis[0] == trenner) return basis + "/wortwart";
    if (umgebung("HOME", basis) && !basis.empty() && basis[0] == trenner) return basis + "/.local/share/wortwart";
    return "";
}

bool verzeichnisse_anlegen(const std::string& verzeichnis) {
    if (verzeichnis.empty()) return false;
    // Starting at 1 skips a leading '/': "/a/b" makes "/a", then, with pos at npos, the whole
    // "/a/b".
    for (std::size_t pos = verzeichnis.find(trenner, 1);; pos = verzeichnis.find(trenner, pos + 1)) {
        const std::string teil = verzeichnis.substr(0, pos);
        if (mkdir(teil.c_str(), 0755) != 0 && errno != EEXIST) return false;
        if (pos == std::string::npos) break;
    }
    // EEXIST is also reported for a plain file, so the end result is checked to be a directory.
    struct stat info;
    return stat(verzeichnis.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A variable set to nothing still returns true, hence the callers' empty() tests; when unset, wert
// stays unchanged.
bool umgebung(const char* name, std::string& wert) {
    const char* w = std::getenv(name);
    if (!w) return false;
    wert = w;
    return true;
}

}  // namespace ww
