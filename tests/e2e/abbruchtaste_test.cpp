// The German build's abort key, on a pseudo-terminal: the key test only
// reads the keyboard when standard input is a terminal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "helfer.hpp"

namespace {

struct Terminalergebnis {
    int code = -1;
    std::string ausgabe;  // everything the terminal showed
};

std::size_t anzahl(const std::string& text, const std::string& muster) {
    std::size_t n = 0;
    for (auto pos = text.find(muster); pos != std::string::npos; pos = text.find(muster, pos + 1)) ++n;
    return n;
}

// Runs the program on a terminal of its own. 'vorab' is typed before the
// program starts; each answer is typed once the question has been shown
// one more time (and typed again should it have been discarded as pending
// input).
Terminalergebnis im_terminal(const e2e::Arbeitsplatz& platz, const std::vector<std::string>& argumente,
                             const std::string& vorab, const std::vector<std::string>& antworten) {
    Terminalergebnis ergebnis;
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return ergebnis;
    const std::string slavename = ptsname(master);
    const int halter = open(slavename.c_str(), O_RDWR | O_NOCTTY);
    if (!vorab.empty() && write(master, vorab.data(), vorab.size()) < 0) return ergebnis;
    const pid_t kind = fork();
    if (kind == 0) {
        setsid();
        const int slave = open(slavename.c_str(), O_RDWR);  // becomes the controlling terminal
        if (slave < 0) _exit(127);
        dup2(slave, 0);
        dup2(slave, 1);
        dup2(slave, 2);
        close(master);
        close(halter);
        if (chdir(platz.pfad().c_str()) != 0) _exit(127);
        setenv("SPELLPATH", platz.listenpfad().c_str(), 1);
        unsetenv("LC_ALL");
        unsetenv("LC_CTYPE");
        unsetenv("LANG");
        std::vector<char*> argv{const_cast<char*>(e2e::deutsch.c_str())};
        for (const auto& a : argumente) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(e2e::deutsch.c_str(), argv.data());
        _exit(127);
    }
    close(halter);
    const std::string frage = "Programm abbrechen (j/n)?";
    std::size_t beantwortet = 0;
    int stille = 0;
    char puffer[4096];
    for (;;) {
        pollfd p{master, POLLIN, 0};
        const int bereit = poll(&p, 1, 200);
        if (bereit > 0) {
            const ssize_t n = read(master, puffer, sizeof puffer);
            if (n <= 0) break;  // the program has ended and closed the terminal
            ergebnis.ausgabe.append(puffer, static_cast<std::size_t>(n));
            stille = 0;
        } else if (++stille > 100) {
            break;  // 20 seconds without a sign: give up
        }
        const std::size_t gestellt = anzahl(ergebnis.ausgabe, frage);
        const bool neu = gestellt > beantwortet && beantwortet < antworten.size();
        const bool wiederholen = gestellt == beantwortet && beantwortet > 0 && stille == 5;
        if (neu || wiederholen) {
            if (neu) {
                ++beantwortet;
                usleep(50000);  // let the question's discarding of pending input pass
            }
            const std::string& antwort = antworten[beantwortet - 1];
            if (write(master, antwort.data(), antwort.size()) < 0) break;
        }
    }
    int status = 0;
    if (waitpid(kind, &status, WNOHANG) == 0) {
        kill(kind, SIGKILL);
        waitpid(kind, &status, 0);
    }
    close(master);
    ergebnis.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ergebnis;
}

TEST(Abbruchtaste, QAsksAndJCopiesTheRestOtherKeysAndNContinue) {
    struct Fall {
        std::string name;
        std::string taste;
        std::vector<std::string> antworten;
        std::size_t fragen;
        int code;
        bool geprueft;  // the lines after the first were checked
    };
    const std::vector<Fall> faelle = {
        {"q then j", "q", {"j\n"}, 1, 1, false},
        {"q then x repeats, N continues", "q", {"x\n", "N\n"}, 2, 0, true},
        {"another key", "a", {}, 0, 0, true},
    };
    const int probe = posix_openpt(O_RDWR | O_NOCTTY);
    if (probe < 0) GTEST_SKIP() << "no pseudo-terminals here";
    close(probe);
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        e2e::Arbeitsplatz platz;
        platz.schreibe_listen(e2e::minimal_listen(false, "A\n"));
        const std::string quelle = "1\nzwei\ndrei\n";
        platz.schreibe("t.tex", quelle);
        const auto e = im_terminal(platz, {"t", "/q"}, fall.taste, fall.antworten);
        EXPECT_EQ(e.code, fall.code) << e.ausgabe;
        EXPECT_EQ(anzahl(e.ausgabe, "Programm abbrechen (j/n)?"), fall.fragen) << e.ausgabe;
        EXPECT_EQ(e.ausgabe.find("'drei'") != std::string::npos, fall.geprueft) << e.ausgabe;
        EXPECT_EQ(platz.lies("t.tex"), quelle);
        EXPECT_EQ(platz.lies("t.old"), quelle);
    }
}

}  // namespace
