// Console output of the dialogue. The English build writes words to
// standard output; the German build writes them to the direct console in
// the current colour, so that they stand out from the rest of the dialogue.
#include "driver/konsole.hpp"

#include <string>

#include "driver/lauf.hpp"
#include "messages/sprache.hpp"
#include "platform/ausgabe.hpp"

namespace ww {

Konsolenzustand konsolenzustand;

namespace {

// The capital accented letters a plain console may not show, with the
// accent character that spells them in TeX and their base letter.
struct TeXbuchstabe {
    unsigned char zeichen;
    char akzent;
    char grundbuchstabe;
};
constexpr TeXbuchstabe texbuchstaben[] = {
    {0x90, '\'', 'E'}, {0xB5, '\'', 'A'}, {0xB6, '^', 'A'}, {0xB7, '`', 'A'}, {0xD2, '^', 'E'},
    {0xD3, '"', 'E'},  {0xD4, '`', 'E'},  {0xE0, '\'', 'O'}, {0xE2, '^', 'O'}, {0xE3, '`', 'O'},
    {0xE9, '\'', 'U'}, {0xEA, '^', 'U'}, {0xEB, '`', 'U'},
};

// The PC text-mode colours 0-7 in the order of the ANSI colour numbers;
// 8-15 are their bright forms.
constexpr int ansi_farbe[8] = {0, 4, 2, 6, 1, 5, 3, 7};

bool farben_zeigen() { return deutsche_fassung() && optionen.farben == an; }

std::string steuerfolge(int farbe) {
    return "\x1b[" + std::to_string((farbe < 8 ? 30 : 90) + ansi_farbe[farbe % 8]) + "m";
}

}  // namespace

std::string in_tex_schreibweise(std::string_view text) {
    std::string aus;
    aus.reserve(text.size());
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        const TeXbuchstabe* treffer = nullptr;
        for (const auto& t : texbuchstaben)
            if (t.zeichen == b) treffer = &t;
        if (treffer) {
            aus += '\\';
            aus += treffer->akzent;
            aus += treffer->grundbuchstabe;
        } else {
            aus += c;
        }
    }
    return aus;
}

void direkt_schreiben(std::string_view text) {
    if (!deutsche_fassung()) {
        stdout_schreiben(text);
        return;
    }
    if (konsolenzustand.aktuelle_farbe < 0 || text.empty()) {
        konsole_schreiben(text);
        return;
    }
    konsole_steuerfolge(steuerfolge(konsolenzustand.aktuelle_farbe));
    konsole_schreiben(text);
    konsole_steuerfolge("\x1b[0m");
}

void ausgeben(std::string_view text) { direkt_schreiben(in_tex_schreibweise(text)); }

void farbe_setzen(int farbe) {
    if (!farben_zeigen() || farbe < 0 || farbe > 15) return;
    konsolenzustand.aktuelle_farbe = farbe;
}

void farbe_normal() { konsolenzustand.aktuelle_farbe = -1; }

}  // namespace ww
