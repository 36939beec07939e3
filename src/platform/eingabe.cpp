#include "platform/eingabe.hpp"

#include <cerrno>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "platform/ausgabe.hpp"
#include "platform/signale.hpp"
#include "platform/zeichensatz.hpp"

namespace ww {

Eingabezustand eingabezustand;

namespace {

// Reads one byte from standard input; -1 at its end, and once Ctrl-C,
// the termination signal or a hang-up has arrived.
int byte_lesen() {
    unsigned char c;
    for (;;) {
        if (abbruchsignal()) return -1;
        // A signal that comes just before the read would not interrupt
        // it: the wait is cut into pieces, between which it is looked for.
        pollfd p{STDIN_FILENO, POLLIN, 0};
        const int bereit = poll(&p, 1, 250);
        if (bereit == 0 || (bereit < 0 && errno == EINTR)) continue;
        const ssize_t n = read(STDIN_FILENO, &c, 1);
        if (n == 1) return c;
        if (n < 0 && errno == EINTR) continue;
        return -1;
    }
}

bool ist_terminal() { return isatty(STDIN_FILENO) != 0; }

void ausstehendes_verwerfen() {
    if (ist_terminal()) {
        tcflush(STDIN_FILENO, TCIFLUSH);
        eingabezustand.zeilenrest_offen = false;
        return;
    }
    if (!eingabezustand.zeilenrest_offen) return;
    for (;;) {
        const int c = byte_lesen();
        if (c < 0 || c == '\n') break;
    }
    eingabezustand.zeilenrest_offen = false;
}

// Reads one character; on a UTF-8 terminal a multi-byte sequence is
// turned into its code page 850 byte ('?' when code page 850 lacks it).
int zeichen_lesen() {
    const int c = byte_lesen();
    if (c < 0x80 || !ist_terminal() || !utf8_terminal()) return c;
    std::string folge(1, static_cast<char>(c));
    std::size_t laenge = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
    while (folge.size() < laenge) {
        const int weiter = byte_lesen();
        if (weiter < 0) break;
        folge += static_cast<char>(weiter);
    }
    return static_cast<unsigned char>(utf8_nach_cp850(folge)[0]);
}

}  // namespace

int antwort_lesen() {
    stdout_leeren();
    ausstehendes_verwerfen();
    const int c = zeichen_lesen();
    eingabezustand.zeilenrest_offen = c >= 0 && c != '\n';
    return c;
}

bool zeile_lesen(std::string& zeile, std::size_t max) {
    stdout_leeren();
    ausstehendes_verwerfen();
    zeile.clear();
    while (zeile.size() < max) {
        const int c = zeichen_lesen();
        if (c < 0) break;
        zeile += static_cast<char>(c);
        if (c == '\n') break;
    }
    eingabezustand.zeilenrest_offen = !zeile.empty() && zeile.back() != '\n';
    return !zeile.empty();
}

bool eingabe_ist_terminal() { return ist_terminal(); }

bool taste_gedrueckt() {
    if (!ist_terminal()) return false;
    termios alt;
    if (tcgetattr(STDIN_FILENO, &alt) != 0) return false;
    termios roh = alt;
    roh.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    roh.c_cc[VMIN] = 0;
    roh.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &roh);
    pollfd p{STDIN_FILENO, POLLIN, 0};
    const bool bereit = poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
    tcsetattr(STDIN_FILENO, TCSANOW, &alt);
    return bereit;
}

int taste_ohne_echo() {
    if (!ist_terminal()) return -1;
    termios alt;
    if (tcgetattr(STDIN_FILENO, &alt) != 0) return -1;
    termios roh = alt;
    roh.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    roh.c_cc[VMIN] = 1;
    roh.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &roh);
    const int c = byte_lesen();
    tcsetattr(STDIN_FILENO, TCSANOW, &alt);
    return c;
}


}  // namespace ww
