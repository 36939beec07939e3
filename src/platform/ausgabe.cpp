#include "platform/ausgabe.hpp"

#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "platform/zeichensatz.hpp"

namespace ww {

namespace {

bool stdout_kaputt = false;
bool stumm = false;

// The text collected for standard output while sammeln is on. A block of
// 16 KiB already spares all but one write in a hundred report lines; a
// larger one would only hold more memory.
bool sammeln = false;
std::string gesammelt;
constexpr std::size_t sammelblock = 16384;

bool gesammeltes_schreiben() {
    if (gesammelt.empty()) return true;
    const bool ganz = std::fwrite(gesammelt.data(), 1, gesammelt.size(), stdout) == gesammelt.size();
    gesammelt.clear();
    return ganz;
}

// Writes bytes to standard output, or collects them. The collection is
// written before it would outgrow one block, so its buffer is taken once
// at that size and never grows: grown a piece at a time it doubled and
// copied itself on the way, and ended near twice the block.
bool stdout_roh(std::string_view text) {
    if (!sammeln) return std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if (gesammelt.size() + text.size() > sammelblock) {
        if (!gesammeltes_schreiben()) return false;
        if (text.size() >= sammelblock) return std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    }
    if (gesammelt.capacity() < sammelblock) gesammelt.reserve(sammelblock);
    gesammelt.append(text);
    return true;
}

bool locale_utf8() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* wert = std::getenv(name);
        if (wert && *wert) {
            std::string w(wert);
            for (auto& c : w) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return w.find("utf-8") != std::string::npos || w.find("utf8") != std::string::npos;
        }
    }
    return false;
}

// Whether the text holds a byte that code page 850 and UTF-8 write differently.
bool hat_obere_haelfte(std::string_view text) { return ascii_ende(text.data(), 0, text.size()) != text.size(); }

// Writes to a stdio stream, converting for a UTF-8 terminal. Plain ASCII is
// the same in both, so only other text needs the question to the terminal.
bool strom_schreiben(std::FILE* strom, std::string_view text) {
    if (text.empty()) return true;
    const bool umwandeln = hat_obere_haelfte(text) && isatty(fileno(strom)) && utf8_terminal();
    const std::string utf8 = umwandeln ? cp850_nach_utf8(text) : std::string();
    if (umwandeln) text = utf8;
    if (strom == stdout) return stdout_roh(text);
    return std::fwrite(text.data(), 1, text.size(), strom) == text.size();
}

// Most messages are short: formatted once into a buffer on the stack, and
// only a longer one a second time into a string of its length.
std::string formatieren(const char* format, std::va_list argumente) {
    char kurz[512];
    std::va_list kopie;
    va_copy(kopie, argumente);
    const int laenge = std::vsnprintf(kurz, sizeof kurz, format, kopie);
    va_end(kopie);
    if (laenge <= 0) return {};
    if (static_cast<std::size_t>(laenge) < sizeof kurz) return std::string(kurz, static_cast<std::size_t>(laenge));
    std::string text(static_cast<std::size_t>(laenge) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, argumente);
    text.resize(static_cast<std::size_t>(laenge));
    return text;
}

std::FILE* konsole_strom() {
    static std::FILE* strom = [] {
        const int fd = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0) {
            if (std::FILE* tty = fdopen(fd, "w")) {
                setvbuf(tty, nullptr, _IONBF, 0);
                return tty;
            }
            close(fd);
        }
        return stderr;
    }();
    return strom;
}

}  // namespace

void standardkanaele_einrichten() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free descriptor is the one that is missing.
        const int neu = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (neu >= 0 && neu != fd) {
            dup2(neu, fd);
            close(neu);
        }
        if (fd == 1) stdout_kaputt = true;
    }
    std::signal(SIGPIPE, SIG_IGN);
}

bool utf8_terminal() {
    static const bool utf8 = locale_utf8();
    return utf8;
}

void stdout_schreiben(std::string_view text) {
    if (stdout_kaputt || stumm) return;
    if (!strom_schreiben(stdout, text)) stdout_kaputt = true;
}

void stderr_schreiben(std::string_view text) {
    if (sammeln) stdout_leeren();
    strom_schreiben(stderr, text);
    std::fflush(stderr);
}

void stdout_printf(const char* format, ...) {
    std::va_list argumente;
    va_start(argumente, format);
    const std::string text = formatieren(format, argumente);
    va_end(argumente);
    stdout_schreiben(text);
}

void stderr_printf(const char* format, ...) {
    std::va_list argumente;
    va_start(argumente, format);
    const std::string text = formatieren(format, argumente);
    va_end(argumente);
    stderr_schreiben(text);
}

void stdout_utf8_schreiben(std::string_view text) {
    if (stdout_kaputt || stumm || text.empty()) return;
    if (hat_obere_haelfte(text) && isatty(fileno(stdout)) && !utf8_terminal()) {
        stdout_schreiben(utf8_nach_cp850(text));
        return;
    }
    if (!stdout_roh(text)) stdout_kaputt = true;
}

void stdout_bytes_schreiben(std::string_view text) {
    if (stdout_kaputt || text.empty()) return;
    if (!stdout_roh(text)) stdout_kaputt = true;
}

void stdout_bytes_printf(const char* format, ...) {
    std::va_list argumente;
    va_start(argumente, format);
    const std::string text = formatieren(format, argumente);
    va_end(argumente);
    stdout_bytes_schreiben(text);
}

bool stdout_ist_terminal() { return isatty(fileno(stdout)) != 0; }

void stdout_utf8_printf(const char* format, ...) {
    std::va_list argumente;
    va_start(argumente, format);
    const std::string text = formatieren(format, argumente);
    va_end(argumente);
    stdout_utf8_schreiben(text);
}

void stdout_ungepuffert() { std::setvbuf(stdout, nullptr, _IONBF, 0); }

void stdout_sammeln() {
    if (sammeln) return;
    sammeln = true;
    std::atexit([] { stdout_leeren(); });
}

void stdout_leeren() {
    if (!gesammeltes_schreiben()) stdout_kaputt = true;
    if (std::fflush(stdout) != 0) stdout_kaputt = true;
}

bool stdout_fehler() { return stdout_kaputt || std::ferror(stdout); }

void meldungen_stumm(bool an) { stumm = an; }

void antwort_schreiben(std::string_view text) {
    if (stdout_kaputt || text.empty()) return;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) stdout_kaputt = true;
}

bool antworten_senden() {
    if (std::fflush(stdout) != 0) stdout_kaputt = true;
    return !stdout_fehler();
}

bool konsole_ist_terminal() { return isatty(fileno(konsole_strom())) != 0; }

void konsole_schreiben(std::string_view text) {
    if (stumm) return;
    stdout_leeren();
    strom_schreiben(konsole_strom(), text);
    std::fflush(konsole_strom());
}

void konsole_steuerfolge(std::string_view folge) {
    if (stumm || !konsole_ist_terminal()) return;
    stdout_leeren();
    std::fwrite(folge.data(), 1, folge.size(), konsole_strom());
    std::fflush(konsole_strom());
}

}  // namespace ww
