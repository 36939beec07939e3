// The in-memory form of a word list and the tables of the run.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>

#include "lists/listen.hpp"
#include "scanner/alphabet.hpp"

namespace ww {

Listen listen;
Lauftabellen lauftabellen;
Hilfstabellen hilfstabellen;

void liste_aufbauen(Wortliste& liste, std::string_view inhalt) {
    try {
        std::vector<char>().swap(liste.listmem);
        liste.listmem.reserve(inhalt.size() + 1);
        liste.listmem.assign(inhalt.begin(), inhalt.end());
        liste.listmem.push_back('\0');
    } catch (const std::bad_alloc&) {
        speicher_voll();
    }
    liste_indizieren(liste);
}

namespace {

// Bytes that end an entry: zero, and the line ends turned into zero.
constexpr std::array<bool, 256> trenner = [] {
    std::array<bool, 256> t{};
    t[0] = t['\n'] = t['\r'] = true;
    return t;
}();

// The position of the first byte from i on (before ende) that ends an
// entry, or ende. Eight bytes are tested at once: in (x - 0x01..) & ~x &
// 0x80.. the lowest set bit marks the first zero byte of x exactly.
std::size_t eintragsende(const char* mem, std::size_t i, std::size_t ende) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t einsen = 0x0101010101010101u;
        constexpr std::uint64_t hohe = 0x8080808080808080u;
        for (; i + 8 <= ende; i += 8) {
            std::uint64_t x;
            std::memcpy(&x, mem + i, 8);
            const std::uint64_t lf = x ^ (einsen * '\n');
            const std::uint64_t cr = x ^ (einsen * '\r');
            const std::uint64_t treffer =
                ((x - einsen) & ~x) | ((lf - einsen) & ~lf) | ((cr - einsen) & ~cr);
            if (treffer & hohe) return i + static_cast<std::size_t>(std::countr_zero(treffer & hohe)) / 8;
        }
    }
    while (i < ende && !trenner[static_cast<unsigned char>(mem[i])]) ++i;
    return i;
}

}  // namespace

// Tells whoever built something from a list's old contents (the proposal
// search) that they have changed.
std::uint32_t neuer_stand() {
    static std::uint32_t indizierungen = 0;
    return ++indizierungen;
}

void liste_indizieren(Wortliste& liste) {
    liste.abbild.reset();
    std::vector<std::int32_t>().swap(liste.probenstellen);  // they belong to the compiled form
    liste.quelle = Dateistand{};
    if (liste.platz <= 0 || liste.datpoint.size() < static_cast<std::size_t>(liste.platz)) {
        liste.platz = std::max<std::int32_t>(liste.platz, 100);
        liste.datpoint.resize(static_cast<std::size_t>(liste.platz), 0);
    }
    liste.filesize = static_cast<std::int32_t>(liste.listmem.size());
    const std::size_t laenge = liste.listmem.size() - 1;  // the last byte is the closing zero
    // Every entry but the last takes at least two bytes. Storage for that
    // many offsets is set aside at once, so the growth by 50 slots below
    // never moves the table; pages never written take no memory. Without
    // it the table just grows as it must.
    try {
        liste.datpoint.reserve(laenge / 2 + static_cast<std::size_t>(liste.platz) + 51);
    } catch (const std::exception&) {
    }
    std::int32_t n = 0;  // entries found
    int hoechste = 0;    // highest index cell filled so far
    int vorige = -1;     // first byte of the previous entry
    liste.position.fill(0);
    char* mem = liste.listmem.data();
    // Whether every entry ends in a letter: such a list holds no class or
    // multi-form entries, and its search compares whole entries only.
    bool alle_einfach = true;
    for (std::size_t i = 0; i < laenge;) {
        const auto c = static_cast<unsigned char>(mem[i]);
        if (trenner[c]) {
            mem[i++] = '\0';
            continue;
        }
        liste.datpoint[static_cast<std::size_t>(n)] = static_cast<std::int32_t>(i);
        const int erstes = c;
        // In a sorted list the first byte only grows; where it does not,
        // the range is empty and no cell changes here.
        if (erstes != vorige) {
            for (int z = hoechste + 1; z <= erstes; ++z) liste.position[static_cast<std::size_t>(z)] = n;
            hoechste = erstes;
            vorige = erstes;
        }
        ++n;
        // Grow when the slot just filled was the last one, so one is always free.
        if (n == liste.platz) {
            try {
                liste.datpoint.resize(static_cast<std::size_t>(liste.platz) + 50, 0);
            } catch (const std::bad_alloc&) {
                speicher_voll();
            }
            liste.platz += 50;
        }
        // The rest of the entry, up to the byte that ends it.
        const std::size_t ende = eintragsende(mem, i + 1, laenge);
        if (!neuisalpha(static_cast<unsigned char>(mem[ende - 1]))) alle_einfach = false;
        i = ende;
    }
    liste.anzahl = n;
    liste.alle_einfach = alle_einfach;
    liste.gedaechtnis = Suchgedaechtnis{};
    liste.stand = neuer_stand();
    const std::int32_t letzter = n > 0 ? n - 1 : 0;
    for (int z = hoechste + 1; z < 256; ++z) liste.position[static_cast<std::size_t>(z)] = letzter;
}

}  // namespace ww
