// Runs one command and reports its wall time and peak memory, for the
// comparison script:
//
//     messlauf [-i INPUT] [-o OUTPUT] PROGRAM [ARG...]
//
// The command reads INPUT (default /dev/null) and writes its standard output
// to OUTPUT (default /dev/null); its standard error is dropped. Printed on
// one line: wall seconds, peak resident set in KiB, exit code (-1 after a
// signal), processor seconds (user and system).
//
// A script language cannot measure this itself: a child forked from the
// interpreter starts with the interpreter's pages, and the kernel counts
// them in the child's peak. This helper is small, so what it adds is
// below a megabyte.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

extern char** environ;

namespace {

int nutzung() {
    std::fputs("usage: messlauf [-i INPUT] [-o OUTPUT] PROGRAM [ARG...]\n", stderr);
    return 2;
}

double sekunden(const timespec& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9; }
double sekunden(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

}  // namespace

int main(int argc, char** argv) {
    const char* eingabe = "/dev/null";
    const char* ausgabe = "/dev/null";
    int i = 1;
    for (; i + 1 < argc && argv[i][0] == '-'; i += 2) {
        if (std::strcmp(argv[i], "-i") == 0) eingabe = argv[i + 1];
        else if (std::strcmp(argv[i], "-o") == 0) ausgabe = argv[i + 1];
        else return nutzung();
    }
    if (i >= argc) return nutzung();

    posix_spawn_file_actions_t umleitungen;
    posix_spawn_file_actions_init(&umleitungen);
    posix_spawn_file_actions_addopen(&umleitungen, STDIN_FILENO, eingabe, O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&umleitungen, STDOUT_FILENO, ausgabe, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&umleitungen, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    // The output of the previous run is emptied before the clock starts:
    // giving its blocks back to the file system can take milliseconds, which
    // would count against a program that writes more output than another.
    if (std::strcmp(ausgabe, "/dev/null") != 0) truncate(ausgabe, 0);

    timespec anfang{}, ende{};
    clock_gettime(CLOCK_MONOTONIC, &anfang);
    pid_t kind = 0;
    const int fehler = posix_spawnp(&kind, argv[i], &umleitungen, nullptr, argv + i, environ);
    posix_spawn_file_actions_destroy(&umleitungen);
    if (fehler != 0) {
        std::fprintf(stderr, "messlauf: %s: %s\n", argv[i], std::strerror(fehler));
        return 127;
    }
    int status = 0;
    rusage verbrauch{};
    while (wait4(kind, &status, 0, &verbrauch) < 0) {
        if (errno != EINTR) {
            std::perror("messlauf: wait4");
            return 127;
        }
    }
    clock_gettime(CLOCK_MONOTONIC, &ende);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::printf("%.6f %ld %d %.6f\n", sekunden(ende) - sekunden(anfang), verbrauch.ru_maxrss, code,
                sekunden(verbrauch.ru_utime) + sekunden(verbrauch.ru_stime));
    return 0;
}
