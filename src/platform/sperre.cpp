#include "platform/sperre.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ww {

Dateisperre& Dateisperre::operator=(Dateisperre&& andere) noexcept {
    if (this != &andere) {
        freigeben();
        fd_ = andere.fd_;
        andere.fd_ = -1;
    }
    return *this;
}

void Dateisperre::freigeben() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

bool Dateisperre::warten(const std::string& name) { return sperren(name, true) == Ergebnis::gesperrt; }

Dateisperre::Ergebnis Dateisperre::versuchen(const std::string& name) { return sperren(name, false); }

Dateisperre::Ergebnis Dateisperre::sperren(const std::string& name, bool warten) {
    freigeben();
    // A writer replaces a list by renaming a new file over it; whoever
    // waited for the old file must lock the new one instead.
    for (int versuch = 0; versuch < 1000; ++versuch) {
        const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return Ergebnis::fehlt;
        int r;
        do r = flock(fd, LOCK_EX | (warten ? 0 : LOCK_NB));
        while (r != 0 && errno == EINTR);
        if (r != 0) {
            const bool besetzt = errno == EWOULDBLOCK;
            close(fd);
            return besetzt ? Ergebnis::besetzt : Ergebnis::fehlt;
        }
        struct stat offen, jetzt;
        if (fstat(fd, &offen) == 0 && stat(name.c_str(), &jetzt) == 0 && offen.st_dev == jetzt.st_dev &&
            offen.st_ino == jetzt.st_ino) {
            fd_ = fd;
            return Ergebnis::gesperrt;
        }
        close(fd);
        // Without waiting, a file replaced meanwhile was just finished by
        // another run: the name now holds its result, which is free.
    }
    return Ergebnis::fehlt;
}

}  // namespace ww
