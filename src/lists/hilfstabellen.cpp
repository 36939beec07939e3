// The readers of the four auxiliary files: prefixes, keywords, endings and
// the command regions. Each fills its table of the word-list store once, at
// start-up. Lines of the prefix and command files may end in LF or CR LF.
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "driver/ende.hpp"
#include "driver/lauf.hpp"
#include "lists/listen.hpp"
#include "messages/texte_listen.hpp"
#include "platform/ausgabe.hpp"

namespace ww {

namespace {

inline constexpr std::size_t maxvorsilbe = 148;  // characters of a prefix line
inline constexpr int vorsilben_zuwachs = 50;     // growth of the prefix offsets

// Reads a whole auxiliary file; error 1 with its name when it cannot be
// opened or read.
std::string hilfsdatei_lesen(const std::string& name) {
    std::FILE* datei = std::fopen(name.c_str(), "rb");
    if (!datei) fehler(1, name);
    std::string inhalt;
    try {
        char block[65536];
        std::size_t n;
        while ((n = std::fread(block, 1, sizeof block, datei)) > 0) inhalt.append(block, n);
    } catch (const std::bad_alloc&) {
        speicher_voll();
    }
    const bool gestoert = std::ferror(datei) != 0;
    std::fclose(datei);
    if (gestoert) fehler(1, name);
    return inhalt;
}

// Walks the lines of a text file. The line end (LF, and a CR before it) is
// not part of the line; a last line without a line end still counts.
template <typename Tun>
void zeilenweise(std::string_view inhalt, Tun&& tun) {
    std::size_t anfang = 0;
    while (anfang < inhalt.size()) {
        std::size_t ende = inhalt.find('\n', anfang);
        const std::size_t weiter = ende == std::string_view::npos ? inhalt.size() : ende + 1;
        if (ende == std::string_view::npos) ende = inhalt.size();
        else if (ende > anfang && inhalt[ende - 1] == '\r') --ende;
        tun(inhalt.substr(anfang, ende - anfang));
        anfang = weiter;
    }
}

bool leerraum(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Copies a token into a zero-terminated slot that is known to be big enough.
template <std::size_t N>
void in_slot(char (&slot)[N], std::string_view text) {
    std::memset(slot, 0, N);
    std::memcpy(slot, text.data(), text.size());
}

}  // namespace

void lies_vorsilben() {
    const std::string& name = dateien.vorname;
    const std::string inhalt = hilfsdatei_lesen(name);
    auto& t = hilfstabellen;
    try {
        t.vorsilbemem.assign(inhalt.size() + 2, '\0');
        t.datpointvor.clear();
    } catch (const std::bad_alloc&) {
        speicher_voll();
    }
    std::size_t fuellstand = 0;
    std::int32_t anzahl = 0;
    zeilenweise(inhalt, [&](std::string_view zeile) {
        if (zeile.size() > maxvorsilbe) {
            stderr_printf(texte::vorsilbe_zu_lang, name.c_str(), std::string(zeile).c_str());
            return;
        }
        if (static_cast<std::size_t>(anzahl) == t.datpointvor.size()) {
            try {
                t.datpointvor.resize(t.datpointvor.size() + vorsilben_zuwachs, 0);
            } catch (const std::bad_alloc&) {
                speicher_voll();
            }
        }
        t.datpointvor[static_cast<std::size_t>(anzahl++)] = static_cast<std::int32_t>(fuellstand);
        // A stray CR inside the line ends the prefix, as the line end does.
        for (const char c : zeile) t.vorsilbemem[fuellstand++] = c == '\r' ? '\0' : c;
        t.vorsilbemem[fuellstand++] = '\0';
    });
    t.anzahl_vorsilben = anzahl;
}

void lies_schluesselwoerter() {
    const std::string inhalt = hilfsdatei_lesen(dateien.keyname);
    auto& t = hilfstabellen;
    try {
        t.keybereich.assign(inhalt.begin(), inhalt.end());
        t.keybereich.push_back('A');
        t.keybereich.push_back('\0');
    } catch (const std::bad_alloc&) {
        speicher_voll();
    }
    for (std::size_t i = 0; i < inhalt.size(); ++i)
        if (t.keybereich[i] == '\r' || t.keybereich[i] == '\n') t.keybereich[i] = '\0';
    t.maxkey = inhalt.size();
    schluessel_indizieren();
}

void lies_endungen() {
    const std::string& name = dateien.endname;
    const std::string inhalt = hilfsdatei_lesen(name);
    auto& t = hilfstabellen;
    std::memset(t.endungsliste, 0, sizeof t.endungsliste);
    int liste = 0, slot = 0;
    std::size_t i = 0;
    for (;;) {
        while (i < inhalt.size() && leerraum(inhalt[i])) ++i;
        if (i == inhalt.size()) break;
        const std::size_t anfang = i;
        while (i < inhalt.size() && !leerraum(inhalt[i])) ++i;
        const std::string_view wort(inhalt.data() + anfang, i - anfang);

        if (liste == maxendungslisten) fehler(7, "");
        char(&ziel)[endungsbreite] = t.endungsliste[liste][slot];
        if (wort[0] == '*') {
            // Only the first byte marks the end of the list.
            in_slot(ziel, "*");
            ++liste;
            slot = 0;
            continue;
        }
        // The last slot of a list is kept for its closing "*".
        if (slot == maxendungen - 1) {
            stderr_printf(texte::zu_viele_endungen, name.c_str(), liste, std::string(wort).c_str());
            continue;
        }
        if (wort[0] == '-') {
            in_slot(ziel, "");  // the empty ending
        } else if (wort.size() >= endungsbreite) {
            stderr_printf(texte::endung_zu_lang, name.c_str(), std::string(wort).c_str());
            continue;
        } else {
            in_slot(ziel, wort);
        }
        ++slot;
    }
}

void lies_befehle() {
    const std::string& name = dateien.datname;
    const std::string inhalt = hilfsdatei_lesen(name);
    auto& t = hilfstabellen;
    t.befehl1.clear();
    t.befehl2.clear();
    int anzahl = 0;
    zeilenweise(inhalt, [&](std::string_view zeile) {
        if (!zeile.empty() && zeile[0] == '%') return;
        // A zero byte ends the line's text.
        zeile = zeile.substr(0, zeile.find('\0'));
        std::string_view worte[2];
        int gefunden = 0;
        std::size_t i = 0;
        while (gefunden < 2) {
            while (i < zeile.size() && zeile[i] == ' ') ++i;
            if (i == zeile.size()) break;
            const std::size_t anfang = i;
            while (i < zeile.size() && zeile[i] != ' ') ++i;
            worte[gefunden++] = zeile.substr(anfang, i - anfang);
        }
        if (gefunden == 0) return;
        if (gefunden == 1) worte[1] = "\n";  // the region ends at the end of the source line
        for (const auto& w : worte) {
            if (w.size() >= befehlsbreite) {
                stderr_printf(texte::befehl_zu_lang, name.c_str(), std::string(w).c_str());
                return;
            }
        }
        try {
            t.befehl1.emplace_back();
            t.befehl2.emplace_back();
        } catch (const std::bad_alloc&) {
            fehler(5, "");
        }
        t.befehl1.back().fill('\0');
        t.befehl2.back().fill('\0');
        std::memcpy(t.befehl1.back().data(), worte[0].data(), worte[0].size());
        std::memcpy(t.befehl2.back().data(), worte[1].data(), worte[1].size());
        ++anzahl;
    });
    t.anzahl_befehle = anzahl;
    befehle_indizieren();
}

}  // namespace ww
