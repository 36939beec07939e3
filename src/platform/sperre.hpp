// Advisory locks between runs of the program: on a word list while it is
// rewritten, and on a document while it is checked.
#pragma once

#include <string>

namespace ww {

// An exclusive lock on a file, held until freigeben() or destruction.
class Dateisperre {
public:
    Dateisperre() = default;
    ~Dateisperre() { freigeben(); }
    Dateisperre(const Dateisperre&) = delete;
    Dateisperre& operator=(const Dateisperre&) = delete;
    Dateisperre(Dateisperre&& andere) noexcept : fd_(andere.fd_) { andere.fd_ = -1; }
    Dateisperre& operator=(Dateisperre&& andere) noexcept;

    // Waits for the lock on the file the name leads to. A file that another
    // run replaced under that name while this one waited is locked afresh,
    // so that the lock is always on the file the name holds now. False when
    // the file cannot be opened.
    bool warten(const std::string& name);
    enum class Ergebnis { gesperrt, besetzt, fehlt };
    // The same without waiting: besetzt when another run holds the lock.
    Ergebnis versuchen(const std::string& name);

    void freigeben();

private:
    Ergebnis sperren(const std::string& name, bool warten);
    int fd_ = -1;
};

}  // namespace ww
