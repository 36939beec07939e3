/*
 * Starts the programs under test as child processes in a temporary work directory of their own and
 * collects exit code, output and error text. An Arbeitsplatz writes lists and sources below its
 * directory, starts a program there and reads back what it left. Each way of starting forks, wires
 * up the pipes or files, and in the child calls ausfuehren, which sets directory, environment and
 * limits and then replaces the process through programm_starten. A Hintergrundlauf instead keeps
 * the child and its pipes, so a test can wait for text, type answers and send signals before it
 * calls ende.
 */
#include "helfer.hpp"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace e2e {

namespace {

// The numbers are used as they stand, with no look-up in the user database. Handing over files and
// giving up rights must use the same pair, or the program would not own its work directory.
constexpr uid_t nobody = 65534;
constexpr gid_t nogroup = 65534;

// The order matters: once setuid has succeeded, the process no longer has the right to change its
// groups. && stops at the first failure, so true means that all three steps took effect.
bool rechte_abgeben() { return setgroups(0, nullptr) == 0 && setgid(nogroup) == 0 && setuid(nobody) == 0; }

// Runs as root before a start as nobody. lchown changes a link itself, not what it points to, so a
// link out of the work directory leaves its target's owner alone.
void nobody_uebergeben(const std::string& pfad) {
    std::error_code fehler;
    // The iterator below yields only what lies inside the directory, so the directory itself is
    // handed over here.
    if (lchown(pfad.c_str(), nobody, nogroup) != 0) throw std::runtime_error("chown failed: " + pfad);
    for (auto it = fs::recursive_directory_iterator(pfad, fehler); it != fs::recursive_directory_iterator();
         it.increment(fehler)) {
        if (lchown(it->path().c_str(), nobody, nogroup) != 0) throw std::runtime_error("chown failed");
    }
}

// The build folder may lie where user nobody cannot reach it (a checkout in
// a private directory): runs as nobody start a copy of the program from a
// folder of their own that everyone can read, removed when the tests end.
struct Kopien {
    // From the path asked for to the path to start. The two are equal when copying failed.
    std::map<std::string, std::string> programme;
    std::vector<std::string> ordner;
    ~Kopien() {
        std::error_code fehler;
        for (const auto& o : ordner) fs::remove_all(o, fehler);
    }
};

// Copies a program once per test process and afterwards returns the remembered path. The reference
// stays valid while further programs are added, because a std::map does not move its entries. If a
// step fails, the original path is remembered instead, and the copy is not tried again.
const std::string& fuer_alle(const std::string& programm) {
    static Kopien kopien;
    const auto gefunden = kopien.programme.find(programm);
    if (gefunden != kopien.programme.end()) return gefunden->second;
    std::string ordner = (fs::temp_directory_path() / "wortwart-e2e-bin-XXXXXX").string();
    std::string ziel = programm;
    // mkdtemp writes the final name over the X's in ordner, so from here on ordner names the real
    // folder.
    if (mkdtemp(ordner.data())) {
        kopien.ordner.push_back(ordner);
        std::error_code fehler;
        const fs::path kopie = fs::path(ordner) / fs::path(programm).filename();
        fs::copy_file(programm, kopie, fs::copy_options::overwrite_existing, fehler);
        // mkdtemp creates the folder with access for its owner only; without 0755 nobody could not
        // reach the copy inside.
        if (!fehler) fs::permissions(ordner, fs::perms(0755), fehler);
        if (!fehler) fs::permissions(kopie, fs::perms(0755), fehler);
        if (!fehler) ziel = kopie.string();
    }
    return kopien.programme.emplace(programm, ziel).first->second;
}

}  // namespace

// Tells a test whether file permissions will really stop the program. They do for an ordinary
// user, but root passes over them, so as root the answer depends on whether a run as nobody is
// possible here. The attempt is made once and its result kept.
bool rechte_wirken() {
    if (geteuid() != 0) return true;
    static const bool moeglich = [] {
        const std::string tmp = fs::temp_directory_path().string();
        // Both copies are made before the fork, so the parent remembers them; made in the child,
        // they would be unknown to later starts.
        const std::string& en = fuer_alle(englisch);
        const std::string& de = fuer_alle(deutsch);
        // A child does the trying because giving up root cannot be undone: the test process itself
        // must stay root.
        const pid_t kind = fork();
        if (kind < 0) return false;
        if (kind == 0) {
            const bool ok = rechte_abgeben() && access(en.c_str(), X_OK) == 0 &&
                            access(de.c_str(), X_OK) == 0 && access(tmp.c_str(), W_OK | X_OK) == 0;
            // _exit skips the destructors of static objects. With exit, the child would run the
            // one of Kopien and delete the copies the parent still needs.
            _exit(ok ? 0 : 1);
        }
        int status = 0;
        waitpid(kind, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }();
    return moeglich;
}

// The smallest set of list files, by file name: only the standard list has content. The stem
// depends on the language, while the .key and .dat files have the same name for both.
std::map<std::string, std::string> minimal_listen(bool englisch, const std::string& standardliste) {
    const std::string stamm = englisch ? "wortweng" : "wortwart";
    return {
        {stamm + ".lst", standardliste},
        {stamm + ".end", ""},
        {stamm + ".vor", ""},
        {"wortwart.key", ""},
        {"wortwart.dat", ""},
    };
}

Arbeitsplatz::Arbeitsplatz() {
    std::string muster = (fs::temp_directory_path() / "wortwart-e2e-XXXXXX").string();
    if (!mkdtemp(muster.data())) throw std::runtime_error("mkdtemp failed");
    pfad_ = muster;
    fs::create_directories(listenpfad());
}

Arbeitsplatz::~Arbeitsplatz() {
    // With an error code the file functions report failure without throwing, which matters in a
    // destructor.
    std::error_code fehler;
    // Give back write permission that a test may have taken away.
    // Links are passed over: the permissions would go to what they lead to
    // (a test links an output to /dev/full).
    for (auto it = fs::recursive_directory_iterator(pfad_, fehler); it != fs::recursive_directory_iterator(); it.increment(fehler))
        if (!it->is_symlink(fehler)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, fehler);
    // The loop does not visit the top directory itself, and removing its entries needs write
    // permission on it.
    fs::permissions(pfad_, fs::perms::owner_all, fs::perm_options::add, fehler);
    fs::remove_all(pfad_, fehler);
}

// The name may contain folders: "heim/.keep" creates heim as well. An existing file is replaced,
// and binary mode keeps CR LF, zero bytes and code page bytes as given.
void Arbeitsplatz::schreibe(const std::string& name, const std::string& inhalt) const {
    const fs::path ziel = fs::path(pfad_) / name;
    fs::create_directories(ziel.parent_path());
    std::ofstream datei(ziel, std::ios::binary | std::ios::trunc);
    datei.write(inhalt.data(), static_cast<std::streamsize>(inhalt.size()));
}

void Arbeitsplatz::schreibe_listen(const std::map<std::string, std::string>& dateien) const {
    for (const auto& [name, inhalt] : dateien) schreibe("listen/" + name, inhalt);
}

// A file that does not exist reads as an empty string, just like an empty one. Where the
// difference matters, ask gibt first.
std::string Arbeitsplatz::lies(const std::string& name) const {
    std::ifstream datei(fs::path(pfad_) / name, std::ios::binary);
    std::ostringstream inhalt;
    inhalt << datei.rdbuf();
    return inhalt.str();
}

bool Arbeitsplatz::gibt(const std::string& name) const { return fs::exists(fs::path(pfad_) / name); }

// Runs in the child after the fork and never returns. A failure here must end the child with
// _exit, or a second copy of the test program would carry on with the tests. Code 127 stands for a
// directory or program that could not be used, 126 for rights that could not be given up.
[[noreturn]] void Arbeitsplatz::ausfuehren(const std::string& programm, const std::vector<std::string>& argumente,
                                          const std::map<std::string, std::string>& umgebung,
                                          const std::string& verzeichnis, bool als_nobody) const {
    // A shell starts programs with the default action for a broken pipe.
    signal(SIGPIPE, SIG_DFL);
    // No controlling terminal: the dialogue's direct console falls back to stderr.
    setsid();
    // From here on a relative program path counts from the new directory, since execv runs later.
    if (chdir(verzeichnis.c_str()) != 0) _exit(127);
    umgebung_setzen();
    // Applied after the defaults, so a test's values win. An empty value removes the variable, so
    // a test cannot set one to the empty string this way.
    for (const auto& [name, wert] : umgebung) {
        if (wert.empty()) unsetenv(name.c_str());
        else setenv(name.c_str(), wert.c_str(), 1);
    }
    // A negative limit means none; 0 is a real limit that lets no file grow at all.
    if (dateigrenze_ >= 0) {
        // Ignored, SIGXFSZ lets the write fail instead of killing the program.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit grenze{static_cast<rlim_t>(dateigrenze_), static_cast<rlim_t>(dateigrenze_)};
        setrlimit(RLIMIT_FSIZE, &grenze);
    }
    if (als_nobody && !rechte_abgeben()) _exit(126);
    programm_starten(programm, argumente);
}

void Arbeitsplatz::umgebung_setzen() const {
    setenv("SPELLPATH", listenpfad().c_str(), 1);
    // The user's data directory lies in the work directory, so that no
    // run writes into the home of whoever runs the tests.
    setenv("XDG_DATA_HOME", datenpfad().c_str(), 1);
    setenv("HOME", (pfad_ + "/heim").c_str(), 1);
    // LC_ALL overrides LC_CTYPE, which overrides LANG. With all three gone the caller's locale has
    // no influence, and a test that sets only LANG sees it take effect.
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
    unsetenv("LANG");
}

// argv holds pointers into the strings of the arguments, so these must live until execv, and it
// has to end with a null pointer. The path is also argument 0. No search path is used, and execv
// returns only on failure.
void programm_starten(const std::string& programm, const std::vector<std::string>& argumente) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(programm.c_str()));
    for (const auto& a : argumente) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(programm.c_str(), argv.data());
    _exit(127);
}

// Runs a program to its end, feeding its input and reading both outputs in one loop. The code is
// -1 when a signal ended the program, including the SIGKILL sent here to one that hangs.
Ergebnis Arbeitsplatz::starte(const std::string& programm, const std::vector<std::string>& argumente,
                              const std::string& eingabe,
                              const std::map<std::string, std::string>& umgebung) const {
    const bool als_nobody = ohne_root_ && geteuid() == 0;
    // Repeated at each start, because files the test has written as root since the last one would
    // still belong to root.
    if (als_nobody) nobody_uebergeben(pfad_);
    const std::string& ziel = als_nobody ? fuer_alle(programm) : programm;
    int ein[2], aus[2], fehl[2];
    if (pipe(ein) || pipe(aus) || pipe(fehl)) throw std::runtime_error("pipe failed");
    // A pipe without a reader from the start: the first write fails.
    if (standardausgabe_ == Standardausgabe::gebrochen) {
        // The -1 marks the end as closed: the child's loop, the poll loop and the final clean-up
        // all skip it.
        close(aus[0]);
        aus[0] = -1;
    }
    const pid_t kind = fork();
    if (kind < 0) throw std::runtime_error("fork failed");
    if (kind == 0) {
        dup2(ein[0], 0);
        dup2(aus[1], 1);
        dup2(fehl[1], 2);
        // The child must not keep the spare ends. If it held the writing end of its own input, it
        // would never see that input end.
        for (int fd : {ein[0], ein[1], aus[0], aus[1], fehl[0], fehl[1]})
            if (fd >= 0) close(fd);
        // Closing comes after the pipes are in place, so the program really starts without the
        // descriptor.
        if (standardausgabe_ == Standardausgabe::geschlossen) close(1);
        if (ohne_standardeingabe_) close(0);
        if (ohne_standardfehler_) close(2);
        ausfuehren(ziel, argumente, umgebung, pfad_, als_nobody);
    }
    // The parent gives up the child's ends; while it held a writing end of an output itself,
    // reading would never reach the end of that output.
    close(ein[0]);
    close(aus[1]);
    close(fehl[1]);
    // Writing to a program that has already ended then fails with an error instead of killing the
    // tests. The setting lasts for the whole process; ausfuehren restores the default in children
    // started later.
    signal(SIGPIPE, SIG_IGN);

    Ergebnis ergebnis;
    std::size_t geschrieben = 0;
    // No input means an immediate end of input, not a program left waiting.
    if (eingabe.empty()) {
        close(ein[1]);
        ein[1] = -1;
    } else {
        // A large input is written piece by piece as the program reads it,
        // while its output is read: a blocking write of it all would wait
        // for a program that waits for its output to be read.
        fcntl(ein[1], F_SETFL, fcntl(ein[1], F_GETFL) | O_NONBLOCK);
    }
    bool aus_offen = aus[0] >= 0, fehl_offen = true;
    char puffer[65536];
    // The loop ends when both outputs have ended, not when the input is used up: a program may
    // leave input unread.
    while (aus_offen || fehl_offen) {
        pollfd p[3];
        int n = 0;
        if (aus_offen) p[n++] = {aus[0], POLLIN, 0};
        if (fehl_offen) p[n++] = {fehl[0], POLLIN, 0};
        if (ein[1] >= 0) p[n++] = {ein[1], POLLOUT, 0};
        // The minute counts from the last event, not from the start, so a long run that keeps
        // writing is not cut off.
        if (poll(p, static_cast<nfds_t>(n), 60000) <= 0) {
            // A program silent for a minute hangs: end it, so the test fails
            // instead of waiting for ever.
            kill(kind, SIGKILL);
            break;
        }
        for (int i = 0; i < n; ++i) {
            if (!p[i].revents) continue;
            if (p[i].fd == ein[1]) {
                const ssize_t w = write(ein[1], eingabe.data() + geschrieben, eingabe.size() - geschrieben);
                // A write may take only part. If the pipe takes 65536 of 100000 bytes, the next
                // round starts at offset 65536 with 34464 left.
                if (w > 0) geschrieben += static_cast<std::size_t>(w);
                // A full pipe is no failure; the same bytes are offered again after the next poll.
                if (w < 0 && errno == EAGAIN) continue;
                // Closing once all is written gives the program its end of input. Another write
                // error means it no longer reads, so the rest is dropped.
                if (w < 0 || geschrieben == eingabe.size()) {
                    close(ein[1]);
                    ein[1] = -1;
                }
                continue;
            }
            const ssize_t r = read(p[i].fd, puffer, sizeof puffer);
            if (r <= 0) {
                if (p[i].fd == aus[0]) aus_offen = false;
                else fehl_offen = false;
                continue;
            }
            (p[i].fd == aus[0] ? ergebnis.aus : ergebnis.fehler).append(puffer, static_cast<std::size_t>(r));
        }
    }
    if (ein[1] >= 0) close(ein[1]);
    if (aus[0] >= 0) close(aus[0]);
    close(fehl[0]);
    int status = 0;
    waitpid(kind, &status, 0);
    ergebnis.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ergebnis;
}

// Starts all runs before waiting for the first, so that they overlap. Results stand in the order
// of the calls, whichever run ends first. The runs keep the user of the tests, and the settings
// for missing or broken standard streams do not apply here.
std::vector<Ergebnis> Arbeitsplatz::starte_gleichzeitig(const std::string& programm,
                                                        const std::vector<Aufruf>& aufrufe) const {
    // The streams of each run go to files of their own beside the work
    // directory; the answers are short and wait in a pipe.
    std::string ablage = pfad_ + "-streams-XXXXXX";
    if (!mkdtemp(ablage.data())) throw std::runtime_error("mkdtemp failed");
    std::vector<pid_t> kinder;
    for (std::size_t i = 0; i < aufrufe.size(); ++i) {
        const Aufruf& a = aufrufe[i];
        int ein[2];
        if (pipe(ein)) throw std::runtime_error("pipe failed");
        // The answers are written before the child exists, so nobody empties the pipe yet and they
        // must fit into it whole.
        if (write(ein[1], a.eingabe.data(), a.eingabe.size()) != static_cast<ssize_t>(a.eingabe.size()))
            throw std::runtime_error("answers do not fit a pipe");
        // Closed before the fork, so neither this child nor a later one inherits the writing end,
        // and the program sees its input end after the answers.
        close(ein[1]);
        const std::string n = ablage + "/" + std::to_string(i);
        const pid_t kind = fork();
        if (kind < 0) throw std::runtime_error("fork failed");
        if (kind == 0) {
            const int aus = open((n + ".aus").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int fehl = open((n + ".fehler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (aus < 0 || fehl < 0) _exit(127);
            dup2(ein[0], 0);
            dup2(aus, 1);
            dup2(fehl, 2);
            close(ein[0]);
            close(aus);
            close(fehl);
            ausfuehren(programm, a.argumente, {}, a.ordner.empty() ? pfad_ : pfad_ + "/" + a.ordner, false);
        }
        close(ein[0]);
        kinder.push_back(kind);
    }
    std::vector<Ergebnis> ergebnisse(kinder.size());
    for (std::size_t i = 0; i < kinder.size(); ++i) {
        int status = 0;
        // The stream files are read only after the wait, when the program has finished writing
        // them.
        waitpid(kinder[i], &status, 0);
        ergebnisse[i].code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        const std::string n = ablage + "/" + std::to_string(i);
        for (auto [datei, ziel] : {std::pair{".aus", &ergebnisse[i].aus}, std::pair{".fehler", &ergebnisse[i].fehler}}) {
            std::ifstream strom(n + datei, std::ios::binary);
            std::ostringstream inhalt;
            inhalt << strom.rdbuf();
            *ziel = inhalt.str();
        }
    }
    std::error_code fehler;
    fs::remove_all(ablage, fehler);
    return ergebnisse;
}

// Returns while the program is still running. The Hintergrundlauf takes over the process and both
// pipe ends, and its destructor ends and closes them if the test stops early.
Hintergrundlauf Arbeitsplatz::starte_im_hintergrund(const std::string& programm,
                                                   const std::vector<std::string>& argumente,
                                                   const std::map<std::string, std::string>& umgebung) const {
    int ein[2], aus[2];
    if (pipe(ein) || pipe(aus)) throw std::runtime_error("pipe failed");
    const pid_t kind = fork();
    if (kind < 0) throw std::runtime_error("fork failed");
    if (kind == 0) {
        dup2(ein[0], 0);
        dup2(aus[1], 1);
        // Both outputs share one pipe, so warte_auf finds a text in either, and they arrive in the
        // order written.
        dup2(aus[1], 2);
        for (int fd : {ein[0], ein[1], aus[0], aus[1]}) close(fd);
        ausfuehren(programm, argumente, umgebung, pfad_, false);
    }
    close(ein[0]);
    close(aus[1]);
    signal(SIGPIPE, SIG_IGN);
    Hintergrundlauf lauf;
    lauf.pid_ = kind;
    lauf.ein_ = ein[1];
    lauf.aus_ = aus[0];
    return lauf;
}

Hintergrundlauf::Hintergrundlauf(Hintergrundlauf&& anderer) noexcept
    : pid_(anderer.pid_), ein_(anderer.ein_), aus_(anderer.aus_), text_(std::move(anderer.text_)),
      gesehen_(anderer.gesehen_) {
    // Without this the destructor of the emptied object would kill the program and close the pipes
    // that the new one now owns.
    anderer.pid_ = anderer.ein_ = anderer.aus_ = -1;
}

Hintergrundlauf::~Hintergrundlauf() {
    // The test for a positive number is essential: kill with -1 would signal every process the
    // user may signal. The wait afterwards keeps the killed child from remaining as a zombie.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (ein_ >= 0) close(ein_);
    if (aus_ >= 0) close(aus_);
}

// Takes in one piece of output, waiting at most warte_ms. False means that nothing came in time or
// that the output has ended; only in the second case is aus_ then -1.
bool Hintergrundlauf::lesen(int warte_ms) {
    if (aus_ < 0) return false;
    pollfd p{aus_, POLLIN, 0};
    if (poll(&p, 1, warte_ms) <= 0) return false;
    char puffer[65536];
    const ssize_t n = read(aus_, puffer, sizeof puffer);
    if (n <= 0) {
        close(aus_);
        aus_ = -1;
        return false;
    }
    text_.append(puffer, static_cast<std::size_t>(n));
    return true;
}

// Waits up to 30 seconds for a text after the last one found. A hit of 5 characters at position 40
// sets gesehen_ to 45, so the same prompt must appear again to be found again. After a failure
// gesehen_ stays where it was.
bool Hintergrundlauf::warte_auf(const std::string& text) {
    const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        // The search starts at gesehen_ each time, not at the newest piece, because a text may
        // arrive split over two reads. It also comes before the check for the end, so the last
        // output still counts.
        const std::size_t p = text_.find(text, gesehen_);
        if (p != std::string::npos) {
            gesehen_ = p + text.size();
            return true;
        }
        if (aus_ < 0 || std::chrono::steady_clock::now() > frist) return false;
        lesen(100);
    }
}

void Hintergrundlauf::tippe(const std::string& text) {
    // A program that has ended makes the write fail, as SIGPIPE is ignored since the start. The
    // input is then closed, and later calls do nothing.
    if (ein_ >= 0 && write(ein_, text.data(), text.size()) < 0) {
        close(ein_);
        ein_ = -1;
    }
}

void Hintergrundlauf::signal(int nummer) {
    if (pid_ > 0) kill(pid_, nummer);
}

// Closes the input, reads the remaining output for up to 60 seconds and collects the exit code. To
// be called once: afterwards the process number is gone, and the destructor has nothing left to
// kill. Since both streams share a pipe, all text is in aus and fehler stays empty.
Ergebnis Hintergrundlauf::ende() {
    if (ein_ >= 0) close(ein_);
    ein_ = -1;
    const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (aus_ >= 0 && std::chrono::steady_clock::now() < frist) lesen(100);
    Ergebnis ergebnis;
    // An output still open after the time limit means a hanging program; without the kill the wait
    // below could last for ever. The code is then -1.
    if (aus_ >= 0) kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    ergebnis.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ergebnis.aus = text_;
    return ergebnis;
}

// An empty document writes no doc.tex, so a test can begin without one or write its own.
Dokumentplatz::Dokumentplatz(const std::string& standardliste, const std::string& dokument) {
    schreibe_listen(minimal_listen(false, standardliste));
    if (!dokument.empty()) schreibe("doc.tex", dokument);
}

// Puts the document's name, without its ending, before the options: {"/c", "neu.txt"} becomes doc
// /c neu.txt. The vector is taken by value, so the caller's stays as it was.
Ergebnis Dokumentplatz::pruefe(std::vector<std::string> argumente, const std::string& eingabe) const {
    argumente.insert(argumente.begin(), "doc");
    return starte(deutsch, argumente, eingabe);
}

// Keeps the lines that contain teil, in order, each ended by a newline even if the last had none:
// "ab\ncd\nb" with "b" gives "ab\nb\n". No match gives an empty string.
std::string zeilen_mit(const std::string& text, const std::string& teil) {
    std::istringstream strom(text);
    std::string zeile, ergebnis;
    while (std::getline(strom, zeile))
        if (zeile.find(teil) != std::string::npos) ergebnis += zeile + "\n";
    return ergebnis;
}

}  // namespace e2e
