// Runs a built checker in a temporary directory of its own, with small
// list files, scripted standard input and the environment a test wants.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace e2e {

struct Ergebnis {
    int code = -1;        // exit code, or -1 when the program did not exit normally
    std::string aus;      // standard output
    std::string fehler;   // standard error
};

// The smallest set of list files a run needs (all empty but the standard
// list), for the English ("wortweng") or German ("wortwart") names.
std::map<std::string, std::string> minimal_listen(bool englisch, const std::string& standardliste);

class Arbeitsplatz {
public:
    Arbeitsplatz();
    ~Arbeitsplatz();
    Arbeitsplatz(const Arbeitsplatz&) = delete;
    Arbeitsplatz& operator=(const Arbeitsplatz&) = delete;

    const std::string& pfad() const { return pfad_; }
    // The list directory (SPELLPATH), a subdirectory "listen".
    std::string listenpfad() const { return pfad_ + "/listen"; }

    // Writes a file relative to the work directory (directories are made).
    void schreibe(const std::string& name, const std::string& inhalt) const;
    void schreibe_listen(const std::map<std::string, std::string>& dateien) const;
    std::string lies(const std::string& name) const;
    bool gibt(const std::string& name) const;

    // Runs a program (WORTWART_EN or WORTWART_DE) with arguments in the
    // work directory. SPELLPATH is the list directory unless the test
    // changes it in umgebung (an empty value unsets it).
    Ergebnis starte(const std::string& programm, const std::vector<std::string>& argumente,
                    const std::string& eingabe = "",
                    const std::map<std::string, std::string>& umgebung = {}) const;

    // Limits the size of every file the program writes (RLIMIT_FSIZE), as a
    // full disk would; writes beyond it fail with EFBIG. Negative: no limit.
    void dateigrenze(long bytes) { dateigrenze_ = bytes; }

    // Runs the program as user nobody when the tests run as root, where
    // permissions would not bite: the work directory is handed to nobody
    // first (owner nobody, modes as they were), so that permissions the
    // test takes away from the owner hold for the program.
    void ohne_root(bool an) { ohne_root_ = an; }

    // What the program's standard output is: a pipe the helper reads, a
    // closed descriptor, or a pipe whose reading end is already closed.
    enum class Standardausgabe { gelesen, geschlossen, gebrochen };
    void standardausgabe(Standardausgabe art) { standardausgabe_ = art; }
    // Starts the program with standard input closed (the input given to
    // starte is then not used), or with standard error closed.
    void ohne_standardeingabe(bool an) { ohne_standardeingabe_ = an; }
    void ohne_standardfehler(bool an) { ohne_standardfehler_ = an; }

private:
    std::string pfad_;
    long dateigrenze_ = -1;
    bool ohne_root_ = false;
    Standardausgabe standardausgabe_ = Standardausgabe::gelesen;
    bool ohne_standardeingabe_ = false;
    bool ohne_standardfehler_ = false;
};

// Whether permissions bite for the program: the tests do not run as root,
// or they do and a program run as nobody can reach the built programs and
// the temporary directory.
bool rechte_wirken();

inline const std::string englisch = WORTWART_EN;
inline const std::string deutsch = WORTWART_DE;

}  // namespace e2e
