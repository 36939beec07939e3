// Helpers for tests of the dialogue: answers fed to standard input, and
// standard output and the log file caught as text.
#pragma once

#include <cstdio>
#include <string>
#include <unistd.h>

#include "driver/lauf.hpp"
#include "platform/eingabe.hpp"

namespace dialoghilfe {

// Every subsystem's state back at its start; a first base class, so that
// the members of a test fixture set up after it.
struct Zurueckgesetzt {
    Zurueckgesetzt() { ww::alles_zuruecksetzen(); }
};

// Standard input reads the given text, then ends.
class Antworten {
public:
    explicit Antworten(const std::string& text) {
        std::fflush(stdout);
        alt_ = dup(STDIN_FILENO);
        datei_ = std::tmpfile();
        std::fwrite(text.data(), 1, text.size(), datei_);
        std::fflush(datei_);
        std::rewind(datei_);
        dup2(fileno(datei_), STDIN_FILENO);
        lseek(STDIN_FILENO, 0, SEEK_SET);
        ww::eingabezustand.reset();
    }
    ~Antworten() {
        dup2(alt_, STDIN_FILENO);
        close(alt_);
        std::fclose(datei_);
        ww::eingabezustand.reset();
    }
    Antworten(const Antworten&) = delete;
    Antworten& operator=(const Antworten&) = delete;

private:
    int alt_;
    std::FILE* datei_;
};

// Standard output goes into a file while the object lives; text() gives
// what was written so far.
class Bildschirm {
public:
    Bildschirm() {
        std::fflush(stdout);
        alt_ = dup(STDOUT_FILENO);
        datei_ = std::tmpfile();
        dup2(fileno(datei_), STDOUT_FILENO);
    }
    ~Bildschirm() {
        std::fflush(stdout);
        dup2(alt_, STDOUT_FILENO);
        close(alt_);
        std::fclose(datei_);
    }
    Bildschirm(const Bildschirm&) = delete;
    Bildschirm& operator=(const Bildschirm&) = delete;

    std::string text() {
        std::fflush(stdout);
        return inhalt(datei_);
    }

    static std::string inhalt(std::FILE* datei) {
        std::fflush(datei);
        const long ende = std::ftell(datei);
        std::string text(static_cast<std::size_t>(ende < 0 ? 0 : ende), '\0');
        std::rewind(datei);
        const std::size_t n = std::fread(text.data(), 1, text.size(), datei);
        text.resize(n);
        std::fseek(datei, 0, SEEK_END);
        return text;
    }

private:
    int alt_;
    std::FILE* datei_;
};

// The log file of the run, a temporary file while the object lives.
class Protokoll {
public:
    Protokoll() : datei_(std::tmpfile()) { ww::dateien.logfile = datei_; }
    ~Protokoll() {
        ww::dateien.logfile = nullptr;
        std::fclose(datei_);
    }
    Protokoll(const Protokoll&) = delete;
    Protokoll& operator=(const Protokoll&) = delete;
    std::string text() { return Bildschirm::inhalt(datei_); }

private:
    std::FILE* datei_;
};

}  // namespace dialoghilfe
