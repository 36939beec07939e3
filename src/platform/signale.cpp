#include "platform/signale.hpp"

#include <csignal>
#include <initializer_list>

namespace ww {

namespace {

volatile std::sig_atomic_t empfangen = 0;

extern "C" void vermerken(int) { empfangen = 1; }

}  // namespace

void abbruchsignale_einrichten() {
    for (const int nummer : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction vorher {};
        if (sigaction(nummer, nullptr, &vorher) == 0 && vorher.sa_handler == SIG_IGN) continue;
        struct sigaction neu {};
        neu.sa_handler = vermerken;
        sigemptyset(&neu.sa_mask);
        // No SA_RESTART: a read that waits for an answer returns with EINTR.
        // SA_RESETHAND: the second signal finds the default action again.
        neu.sa_flags = SA_RESETHAND;
        sigaction(nummer, &neu, nullptr);
    }
}

bool abbruchsignal() { return empfangen != 0; }

Signalpause::Signalpause() {
    sigset_t menge;
    sigemptyset(&menge);
    for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&menge, s);
    sigprocmask(SIG_BLOCK, &menge, &vorher_);
}

Signalpause::~Signalpause() { sigprocmask(SIG_SETMASK, &vorher_, nullptr); }

void abbruchsignal_zuruecksetzen() { empfangen = 0; }

}  // namespace ww
