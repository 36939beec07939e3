/*
 * Forks a child onto the far side of a pseudo-terminal and plays the caller's steps against it
 * from this side. One loop collects output into the screen text, searches that text for the next
 * awaited piece and writes the answer. It ends when the terminal closes, a step hangs up or the
 * shared deadline passes; then the child is reaped and its exit code kept.
 */
#include "terminal.hpp"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace e2e {

Terminalergebnis am_terminal(const Arbeitsplatz& platz, const std::string& programm,
                             const std::vector<std::string>& argumente, const std::vector<Schritt>& schritte,
                             const std::string& sprache) {
    Terminalergebnis ergebnis;
    // O_NOCTTY keeps the test process itself from taking this terminal as its controlling one.
    const int herr = posix_openpt(O_RDWR | O_NOCTTY);
    if (herr < 0 || grantpt(herr) != 0 || unlockpt(herr) != 0) {
        if (herr >= 0) close(herr);
        ergebnis.ohne_terminal = true;
        return ergebnis;
    }
    const std::string knecht = ptsname(herr);
    std::size_t schritt = 0, gesehen = 0;
    // Counting this step as done here makes the loop begin with the second one.
    if (!schritte.empty() && schritte[0].warte_auf.empty()) {
        if (write(herr, schritte[0].tippe.data(), schritte[0].tippe.size()) < 0) ADD_FAILURE() << "cannot type ahead";
        schritt = 1;
    }
    const pid_t kind = fork();
    if (kind == 0) {
        // Only a session leader without a controlling terminal acquires one by opening it, so this
        // must come before the open.
        setsid();
        const int fd = open(knecht.c_str(), O_RDWR);  // becomes the controlling terminal
        if (fd < 0) _exit(127);
        dup2(fd, 0);
        dup2(fd, 1);
        dup2(fd, 2);
        if (fd > 2) close(fd);
        // While the child held a copy of this side, the parent's close would not hang the terminal
        // up.
        close(herr);
        if (chdir(platz.pfad().c_str()) != 0) _exit(127);
        platz.umgebung_setzen();
        if (!sprache.empty()) setenv("LANG", sprache.c_str(), 1);
        programm_starten(programm, argumente);
    }
    using uhr = std::chrono::steady_clock;
    const auto frist = uhr::now() + std::chrono::seconds(30);
    // An answer typed just before the program dropped type-ahead is lost;
    // a screen that stays still after typing means it waits: type again.
    auto zuletzt_gewachsen = uhr::now();
    int wiederholt = 0;
    bool aufgelegt = false;
    for (;;) {
        while (schritt < schritte.size()) {
            const std::size_t p = ergebnis.bildschirm.find(schritte[schritt].warte_auf, gesehen);
            if (p == std::string::npos) break;
            // Searching on from behind the match means a prompt awaited twice must appear twice.
            gesehen = p + schritte[schritt].warte_auf.size();
            // The program drops type-ahead before it reads: give it time to get there.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (schritte[schritt].auflegen) {
                close(herr);
                aufgelegt = true;
                break;
            }
            const std::string& text = schritte[schritt].tippe;
            if (write(herr, text.data(), text.size()) < 0) break;
            ++schritt;
            wiederholt = 0;
        }
        if (aufgelegt) break;
        if (uhr::now() > frist) {
            kill(kind, SIGKILL);
            ADD_FAILURE() << "the program did not finish; screen:\n" << ergebnis.bildschirm;
            break;
        }
        // The last answer is repeated at most three times, each after three seconds without
        // output; the next step starts the count afresh.
        if (schritt > 0 && wiederholt < 3 && uhr::now() - zuletzt_gewachsen > std::chrono::seconds(3)) {
            const std::string& text = schritte[schritt - 1].tippe;
            if (write(herr, text.data(), text.size()) < 0) break;
            ++wiederholt;
            zuletzt_gewachsen = uhr::now();
        }
        pollfd p{herr, POLLIN, 0};
        // The 100 ms limit lets the deadline and the retyping be checked even when the program is
        // silent.
        if (poll(&p, 1, 100) <= 0) continue;
        char puffer[4096];
        const ssize_t n = read(herr, puffer, sizeof puffer);
        if (n > 0) {
            ergebnis.bildschirm.append(puffer, static_cast<std::size_t>(n));
            zuletzt_gewachsen = uhr::now();
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;  // EIO: the program has closed the terminal
        }
    }
    int status = 0;
    bool beendet = false;
    // After a hang-up nothing is read any more: the program gets until the
    // deadline to end by itself.
    while (aufgelegt && !(beendet = waitpid(kind, &status, WNOHANG) == kind)) {
        if (uhr::now() > frist) {
            kill(kind, SIGKILL);
            ADD_FAILURE() << "the program did not end after the hang-up";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A child already reaped in the loop above must not be waited for again.
    if (!beendet) waitpid(kind, &status, 0);
    if (!aufgelegt) close(herr);
    // Death by a signal, such as the SIGKILL above, gives -1.
    ergebnis.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ergebnis;
}


std::size_t anzahl(const std::string& text, const std::string& teil) {
    std::size_t n = 0;
    // Advancing by one character counts overlapping matches too: "aa" stands twice in "aaa".
    for (std::size_t p = text.find(teil); p != std::string::npos; p = text.find(teil, p + 1)) ++n;
    return n;
}

}  // namespace e2e
