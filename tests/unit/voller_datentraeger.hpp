// Runs a piece of the checker in a child process that may write files of a
// few bytes only, as on a full disk, and hands back what it wrote to
// standard error. Permissions cannot make a write fail for root; a file
// size limit can.
#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testhilfe {

struct Kindausgabe {
    std::string aus, fehler;
};

inline std::string datei_lesen(const char* name) {
    std::ifstream datei(name, std::ios::binary);
    std::ostringstream text;
    text << datei.rdbuf();
    return text.str();
}

// The child ends with the code the function returns. Its streams land in
// "ausgabe.txt" and "fehler.txt" of the current directory, which are made
// before the limit takes hold.
template <typename Funktion>
Kindausgabe bei_vollem_datentraeger(long grenze_bytes, Funktion funktion, int erwarteter_code = 0) {
    std::fflush(nullptr);
    const pid_t kind = fork();
    if (kind < 0) {
        ADD_FAILURE() << "fork failed";
        return {};
    }
    if (kind == 0) {
        if (!std::freopen("fehler.txt", "w", stderr)) _exit(3);
        std::setvbuf(stderr, nullptr, _IONBF, 0);
        if (!std::freopen("ausgabe.txt", "w", stdout)) _exit(3);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit grenze{static_cast<rlim_t>(grenze_bytes), static_cast<rlim_t>(grenze_bytes)};
        setrlimit(RLIMIT_FSIZE, &grenze);
        const int code = funktion();
        std::fflush(nullptr);
        _exit(code);
    }
    int status = 0;
    EXPECT_EQ(waitpid(kind, &status, 0), kind);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), erwarteter_code);
    return {datei_lesen("ausgabe.txt"), datei_lesen("fehler.txt")};
}

}  // namespace testhilfe
