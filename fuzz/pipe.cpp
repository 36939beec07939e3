// The pipe mode fed with arbitrary lines: whole sessions in the process,
// from the options to the end of input. A session must end with code 0,
// close the answers of every line it checks with exactly one empty line, and
// every answer for an unknown word must name the very text that stands at
// its offset in its line (the client marks and replaces that text).
//
// The first byte chooses the options, the rest is what the client sends.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "gemeinsam.hpp"
#include "platform/zeichensatz.hpp"

namespace {

const std::string banner = "@(#) International Ispell Version 3.1.20 (but really WORTWART 1.2)\n";

std::vector<std::string> argumente(unsigned wahl) {
    std::vector<std::string> a = {"wortwart", "-a", "-m"};
    if (wahl & 1) a.push_back("--encoding=utf-8");
    if (wahl & 2) a.insert(a.end(), {"-d", "deutsch8"});
    if (wahl & 4) a.insert(a.end(), {"-d", "en"});
    if (wahl & 8) a.insert(a.end(), {"-p", "benutzer"});
    return a;
}

void dateien_anlegen() {
    fuzz::listenordner_anlegen();
    fuzz::datei_schreiben(fuzz::arbeitsverzeichnis() + "/benutzer.lst", "Kapitel\xFE\nLemma\n");
}

// Whether a line is valid UTF-8 with a character of more than one byte.
bool ist_utf8(std::string_view zeile) {
    bool mehrbyte = false;
    for (std::size_t pos = 0; pos < zeile.size();) {
        char32_t z;
        const std::size_t n = ww::utf8_dekodieren(zeile, pos, z);
        if (n == 0) return false;
        mehrbyte = mehrbyte || n > 1;
        pos += n;
    }
    return mehrbyte;
}

// The byte where character k of a line begins: UTF-8 counts a sequence (or
// a byte that is none) as one character, every other encoding each byte.
std::size_t zeichen_anfang(std::string_view zeile, std::size_t k, bool utf8) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < k && pos < zeile.size(); ++i) {
        char32_t z;
        const std::size_t n = utf8 ? ww::utf8_dekodieren(zeile, pos, z) : 1;
        pos += n == 0 ? 1 : n;
    }
    return pos;
}

// Checks one answer for an unknown word against its line.
void antwort_pruefen(const std::string& antwort, const std::string& zeile, bool utf8) {
    const bool mit_vorschlaegen = antwort[0] == '&';
    const std::size_t leer = antwort.find(' ', 2);
    fuzz::pruefen(leer != std::string::npos && leer > 2, "answer without a word: " + antwort);
    const std::string wort = antwort.substr(2, leer - 2);
    std::size_t pos = leer + 1;
    if (mit_vorschlaegen) {
        const std::size_t weiter = antwort.find(' ', pos);
        fuzz::pruefen(weiter != std::string::npos && std::strtol(antwort.c_str() + pos, nullptr, 10) > 0,
                      "answer without a count: " + antwort);
        pos = weiter + 1;
    }
    char* ende = nullptr;
    const auto versatz = static_cast<std::size_t>(std::strtoul(antwort.c_str() + pos, &ende, 10));
    fuzz::pruefen(ende != antwort.c_str() + pos && (mit_vorschlaegen ? *ende == ':' : *ende == '\0'),
                  "answer without an offset: " + antwort);
    const std::size_t byte = zeichen_anfang(zeile, versatz, utf8);
    fuzz::pruefen(zeile.compare(byte, wort.size(), wort) == 0,
                  "the word of '" + antwort + "' does not stand at its offset in '" + zeile + "'");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    if (groesse < 1) return 0;
    const unsigned wahl = daten[0];
    const std::string zeilen(reinterpret_cast<const char*>(daten + 1), groesse - 1);
    const int code = fuzz::ganzer_lauf(argumente(wahl), zeilen, dateien_anlegen, "antworten");
    const std::string antworten = fuzz::datei_lesen(fuzz::arbeitsverzeichnis() + "/antworten");
    fuzz::pruefen(code == 0, "the session ended with code " + std::to_string(code));
    fuzz::pruefen(antworten.rfind(banner, 0) == 0, "the session did not begin with the banner");

    // The lines to check, as the session tells them from commands.
    std::vector<std::string> zuPruefen;
    for (std::size_t pos = 0; pos < zeilen.size();) {
        std::size_t ende = zeilen.find('\n', pos);
        if (ende == std::string::npos) ende = zeilen.size();
        const std::string zeile = zeilen.substr(pos, ende - pos);
        if (zeile.empty() || std::string_view("*&@#!%+-~").find(zeile[0]) == std::string_view::npos)
            zuPruefen.push_back(zeile);
        pos = ende + 1;
    }
    std::size_t block = 0;
    std::size_t pos = banner.size();
    while (pos < antworten.size()) {
        const std::size_t ende = antworten.find('\n', pos);
        fuzz::pruefen(ende != std::string::npos, "an answer without its line end");
        const std::string antwort = antworten.substr(pos, ende - pos);
        pos = ende + 1;
        if (antwort.empty()) {
            ++block;
            continue;
        }
        fuzz::pruefen(block < zuPruefen.size(), "answers after the last line");
        if (antwort == "*" || antwort == "-") continue;
        fuzz::pruefen(antwort[0] == '&' || antwort[0] == '#', "an answer of no kind: " + antwort);
        const std::string& zeile = zuPruefen[block];
        antwort_pruefen(antwort, zeile, (wahl & 1) != 0 || ist_utf8(zeile));
    }
    fuzz::pruefen(block == zuPruefen.size(), "not every line got its empty line");
    return 0;
}
