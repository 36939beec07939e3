// Ctrl-C, the termination signal and a hang-up: the run ends as after a
// quit instead of dying in the middle.
#pragma once

#include <csignal>

namespace ww {

// Run once at start-up. The first of SIGINT, SIGTERM or SIGHUP is only
// noted: a read of an answer that waits returns as at the end of input,
// and the run ends as a quit does. A second one ends the program at once
// (the files stay as they are at that moment; the exchange of a file holds
// such signals back until it is done). A signal the program was started
// with ignored (nohup) stays ignored.
void abbruchsignale_einrichten();

// Whether such a signal has arrived.
bool abbruchsignal();

// Holds SIGINT, SIGTERM, SIGHUP and SIGQUIT back while it lives: a work
// that must not be cut in the middle (renaming files one by one, rewriting
// a list) is done first, then a signal that came meanwhile takes effect.
class Signalpause {
public:
    Signalpause();
    ~Signalpause();
    Signalpause(const Signalpause&) = delete;
    Signalpause& operator=(const Signalpause&) = delete;

private:
    sigset_t vorher_;
};

// Forgets an arrived signal (for tests that run several runs in one process).
void abbruchsignal_zuruecksetzen();

}  // namespace ww
