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

class Arbeitsplatz;

// A run that goes on while the test acts on it: its standard output and
// standard error come through one pipe, its answers through another.
class Hintergrundlauf {
public:
    Hintergrundlauf() = default;
    Hintergrundlauf(Hintergrundlauf&& anderer) noexcept;
    Hintergrundlauf& operator=(Hintergrundlauf&&) = delete;
    ~Hintergrundlauf();  // a run still going is killed

    // Reads the program's output until the text stands in it after what
    // the previous wait found; false after 30 seconds or at its end.
    bool warte_auf(const std::string& text);
    void tippe(const std::string& text);
    void signal(int nummer);
    // Closes the input, reads the output to its end and waits for the
    // program: the code and everything it wrote (in Ergebnis::aus).
    Ergebnis ende();
    const std::string& bisher() const { return text_; }

private:
    friend class Arbeitsplatz;
    bool lesen(int warte_ms);
    int pid_ = -1;
    int ein_ = -1, aus_ = -1;
    std::string text_;
    std::size_t gesehen_ = 0;
};

// One of several runs started at once: its arguments, its answers and the
// folder of the work directory it runs in ("" for the work directory).
struct Aufruf {
    std::vector<std::string> argumente;
    std::string eingabe;
    std::string ordner;
};

class Arbeitsplatz {
public:
    Arbeitsplatz();
    ~Arbeitsplatz();
    Arbeitsplatz(const Arbeitsplatz&) = delete;
    Arbeitsplatz& operator=(const Arbeitsplatz&) = delete;

    const std::string& pfad() const { return pfad_; }
    // The list directory (SPELLPATH), a subdirectory "listen".
    std::string listenpfad() const { return pfad_ + "/listen"; }
    // The user's data directory of the runs (XDG_DATA_HOME), "daten";
    // the program keeps its files in "daten/wortwart".
    std::string datenpfad() const { return pfad_ + "/daten"; }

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

    // In a child process about to start the program: SPELLPATH, the
    // user's data directory and home inside the work directory, no locale.
    void umgebung_setzen() const;

    // Starts every run before the first one ends and waits for them all.
    std::vector<Ergebnis> starte_gleichzeitig(const std::string& programm, const std::vector<Aufruf>& aufrufe) const;
    Hintergrundlauf starte_im_hintergrund(const std::string& programm, const std::vector<std::string>& argumente,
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
    [[noreturn]] void ausfuehren(const std::string& programm, const std::vector<std::string>& argumente,
                                 const std::map<std::string, std::string>& umgebung, const std::string& verzeichnis,
                                 bool als_nobody) const;
    std::string pfad_;
    long dateigrenze_ = -1;
    bool ohne_root_ = false;
    Standardausgabe standardausgabe_ = Standardausgabe::gelesen;
    bool ohne_standardeingabe_ = false;
    bool ohne_standardfehler_ = false;
};

// Replaces a child process by the program with its arguments.
[[noreturn]] void programm_starten(const std::string& programm, const std::vector<std::string>& argumente);

// Whether permissions bite for the program: the tests do not run as root,
// or they do and a program run as nobody can reach the built programs and
// the temporary directory.
bool rechte_wirken();

inline const std::string englisch = WORTWART_EN;
inline const std::string deutsch = WORTWART_DE;

// A work directory with the small German lists around a standard list and,
// unless it is empty, the document doc.tex, checked by the German build.
struct Dokumentplatz : Arbeitsplatz {
    Dokumentplatz(const std::string& standardliste, const std::string& dokument);
    Ergebnis pruefe(std::vector<std::string> argumente, const std::string& eingabe = "") const;
};

// The lines of a text that contain a piece.
std::string zeilen_mit(const std::string& text, const std::string& teil);

}  // namespace e2e
