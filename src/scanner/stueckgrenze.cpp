// Where a piece of an overlong line ends. A line longer than the line
// buffer is read in pieces, and each piece is scanned on its own: a word, a
// command name, a mathematics delimiter or the opening or closing text of a
// skipped region that straddles two pieces would be misread. So a piece ends
// at the last place in its second half where the line can be cut without
// harm: after a blank best, else after a byte that neither belongs to a word
// nor to a command. A line without such a place (a run of letters longer
// than the window) is cut where the buffer is full.
#include <algorithm>
#include <cstring>

#include "lists/listen.hpp"
#include "scanner/alphabet.hpp"
#include "scanner/scanner.hpp"

namespace ww {

namespace {

bool leer(unsigned char c) { return c == ' ' || c == '\t'; }

// Bytes that a word or a command can go on across: letters, the backslash,
// the quote of the German notations and the braces inside words.
bool wortnah(unsigned char c) {
    return neuisalpha(c) != 0 || ascii_buchstabe(c) || c == '\\' || c == '"' || c == '{' || c == '}';
}

// Whether the text ending at b ends in the given bytes.
bool endet_mit(std::string_view text, std::size_t b, std::string_view ende) {
    return b >= ende.size() && text.substr(b - ende.size(), ende.size()) == ende;
}

// Whether a start or end string of the command table begins in the text
// before b and runs on past it. They begin with a backslash and hold no
// blank, so only the last backslash before b can start one.
bool befehlstext_geteilt(std::string_view text, std::size_t b) {
    const std::size_t backslash = text.rfind('\\', b - 1);
    if (backslash == std::string_view::npos || b - backslash >= befehlsbreite) return false;
    const std::string_view anfang = text.substr(backslash, b - backslash);
    const auto geteilt = [&](const std::vector<std::array<char, befehlsbreite>>& tabelle) {
        const auto anzahl = std::min(tabelle.size(), static_cast<std::size_t>(std::max(hilfstabellen.anzahl_befehle, 0)));
        for (std::size_t i = 0; i < anzahl; ++i) {
            const char* eintrag = tabelle[i].data();
            const std::size_t laenge = strnlen(eintrag, befehlsbreite);
            if (laenge > anfang.size() && std::memcmp(eintrag, anfang.data(), anfang.size()) == 0) return true;
        }
        return false;
    };
    return geteilt(hilfstabellen.befehl1) || geteilt(hilfstabellen.befehl2);
}

// How well the line can be cut before text[b] (naechstes stands for the
// byte after the text): 2 after a blank, 1 after another byte that ends
// words and commands, 0 where the cut would split something.
int schnittguete(std::string_view text, std::size_t b, int naechstes) {
    const auto a = static_cast<unsigned char>(text[b - 1]);
    const int c = b < text.size() ? static_cast<unsigned char>(text[b]) : naechstes;
    // A control symbol is two bytes: \- \3 \" and the like stay together;
    // only a control space may end a piece.
    if (a == '\\') return 0;
    if (endet_mit(text, b - 1, "\\")) return leer(a) ? 2 : 0;
    // A line end after the piece: the word or command ends there anyway.
    if (c == '\n' || c == '\r') return 2;
    if (leer(a)) return endet_mit(text, b, "\\ss ") ? 0 : 2;  // the blank after \ss joins two words
    if (wortnah(a) || (a == '$' && c == '$')) return 0;
    return befehlstext_geteilt(text, b) ? 0 : 1;
}

}  // namespace

std::size_t stueckende(std::string_view stueck, int naechstes) {
    const std::size_t n = stueck.size();
    if (n == 0) return 0;
    const std::size_t unten = n / 2 + 1;
    std::size_t bestes = n;
    int beste_guete = 0;
    for (std::size_t b = n; b >= unten && beste_guete < 2; --b) {
        const int guete = schnittguete(stueck, b, naechstes);
        if (guete > beste_guete) {
            beste_guete = guete;
            bestes = b;
        }
    }
    return bestes;
}

}  // namespace ww
