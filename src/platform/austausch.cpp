#include "platform/austausch.hpp"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/dateien.hpp"
#include "platform/signale.hpp"
#include "platform/sperre.hpp"

namespace ww {

namespace {

// Temporary names of an exchange: the output's name, this mark and six
// characters, beside the output.
constexpr const char* marke = ".wortwart-";

std::string dateiteil(const std::string& name) {
    const auto pos = name.rfind(trenner);
    return pos == std::string::npos ? name : name.substr(pos + 1);
}

std::string zufallsname(const std::string& ausgabe) {
    static std::mt19937 zufall{std::random_device{}() ^ static_cast<unsigned>(getpid())};
    static constexpr char zeichen[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = ausgabe + marke;
    for (int i = 0; i < 6; ++i) name += zeichen[zufall() % (sizeof zeichen - 1)];
    return name;
}

// The directory of the exchange is locked while the non-atomic steps run
// and while a later run looks for their leftovers, so that the two never
// meet. Without the lock (the directory cannot be opened) the steps run
// all the same.
Dateisperre verzeichnis_sperren(const std::string& name) {
    const std::string v = verzeichnisteil(name);
    Dateisperre sperre;
    sperre.warten(v.empty() ? "." : v);
    return sperre;
}

bool gleich(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The first step without the atomic call: the previous text gets the
// temporary name too (a hard link), or is moved there where the file
// system has no hard links. 'verlinkt' tells which.
bool beiseite(const std::string& quelle, const std::string& ausgabe, bool verknuepfen, std::string& temp,
              bool& verlinkt) {
    verlinkt = false;
    for (int versuch = 0; verknuepfen && versuch < 100; ++versuch) {
        temp = zufallsname(ausgabe);
        if (link(quelle.c_str(), temp.c_str()) == 0) {
            verlinkt = true;
            return true;
        }
        if (errno == EEXIST) continue;
        if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK && errno != ENOSYS) return false;
        break;
    }
    // No hard links here: a placeholder of a name of its own is made and
    // the source renamed over it.
    std::FILE* platz = neue_datei(ausgabe + marke, temp);
    if (!platz) return false;
    std::fclose(platz);
    if (std::rename(quelle.c_str(), temp.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace

std::string verknuepfungsziel(const std::string& name) {
    std::string aktuell = name;
    for (int tiefe = 0; tiefe < 40; ++tiefe) {
        struct stat info;
        if (lstat(aktuell.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return aktuell;
        std::vector<char> puffer(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
        const ssize_t n = readlink(aktuell.c_str(), puffer.data(), puffer.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= puffer.size()) return aktuell;
        std::string ziel(puffer.data(), static_cast<std::size_t>(n));
        aktuell = ziel[0] == trenner ? ziel : verzeichnisteil(aktuell) + ziel;
    }
    return aktuell;
}

bool austauschen(const std::string& quelle, const std::string& ausgabe, Austauschweg ab, void (*nach_schritt)(int)) {
    if (ab == Austauschweg::atomar) {
        if (renameat2(AT_FDCWD, quelle.c_str(), AT_FDCWD, ausgabe.c_str(), RENAME_EXCHANGE) == 0) return true;
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
    }
    const Dateisperre sperre = verzeichnis_sperren(ausgabe);
    // A second Ctrl-C ends the program before or after the steps, never between.
    Signalpause pause;
    std::string temp;
    bool verlinkt = false;
    if (!beiseite(quelle, ausgabe, ab != Austauschweg::verschieben, temp, verlinkt)) return false;
    if (nach_schritt) nach_schritt(0);
    if (std::rename(ausgabe.c_str(), quelle.c_str()) != 0) {
        // The source still holds its text (linked) or gets it back (moved).
        if (verlinkt) unlink(temp.c_str());
        else std::rename(temp.c_str(), quelle.c_str());
        return false;
    }
    if (nach_schritt) nach_schritt(1);
    // Should this fail, the previous text stays under the temporary name,
    // where the next start finds it.
    std::rename(temp.c_str(), ausgabe.c_str());
    if (nach_schritt) nach_schritt(2);
    return true;
}

void austausch_nachholen(const std::string& quelle, const std::string& ausgabe,
                         void (*gemeldet)(const std::string& von, const std::string& nach)) {
    const std::string verzeichnis = verzeichnisteil(ausgabe);
    const std::string anfang = dateiteil(ausgabe) + marke;
    std::vector<std::string> reste;
    if (DIR* d = opendir(verzeichnis.empty() ? "." : verzeichnis.c_str())) {
        while (const dirent* e = readdir(d)) {
            const std::string n = e->d_name;
            if (n.size() == anfang.size() + 6 && n.compare(0, anfang.size(), anfang) == 0) reste.push_back(verzeichnis + n);
        }
        closedir(d);
    }
    if (reste.empty()) return;
    const Dateisperre sperre = verzeichnis_sperren(ausgabe);
    for (const auto& temp : reste) {
        struct stat t, q, a;
        if (lstat(temp.c_str(), &t) != 0 || !S_ISREG(t.st_mode)) continue;
        const bool quelle_da = stat(quelle.c_str(), &q) == 0;
        const bool ausgabe_da = lstat(ausgabe.c_str(), &a) == 0;
        if (!quelle_da && lstat(quelle.c_str(), &q) != 0) {
            if (std::rename(temp.c_str(), quelle.c_str()) == 0 && gemeldet) gemeldet(temp, quelle);
        } else if (quelle_da && !ausgabe_da) {
            if (std::rename(temp.c_str(), ausgabe.c_str()) == 0 && gemeldet) gemeldet(temp, ausgabe);
        } else if (quelle_da && gleich(t, q)) {
            // Only a second name of the source: its text stays under the source's name.
            unlink(temp.c_str());
        }
    }
}

}  // namespace ww
