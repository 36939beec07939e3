// The memory of verdicts on whole words: a table of a fixed number of
// places, each holding one word found known and what it was found to be.
#include <algorithm>
#include <bit>
#include <cstring>

#include "driver/lauf.hpp"
#include "lists/listen.hpp"
#include "lists/schreibung.hpp"
#include "recognition/erkennung.hpp"

namespace ww {

// Constant-initialised: a run that checks nothing never touches its pages.
constinit Wortgedaechtnis wortgedaechtnis;

namespace {

Erkennungsstand jetziger_stand(int norekur) {
    auto zahl = [](auto x) { return static_cast<std::uint32_t>(x); };
    const auto& l = listen;
    const auto& t = lauftabellen;
    const auto& b = schreibung;
    // Before the spelling lists are loaded no verdict has looked there.
    const std::uint32_t britisch = !b.geladen ? 0 : b.britische > b.amerikanische ? 2 : 1;
    return {l.standard.stand, zahl(l.standard.anzahl), l.ganz.stand, zahl(l.ganz.anzahl),
            l.erg.stand, zahl(l.erg.anzahl), l.special.stand, zahl(l.special.anzahl),
            l.special2.stand, zahl(l.special2.anzahl), b.britisch.stand, zahl(b.britisch.anzahl),
            zahl(t.anzahl_aufgenommen), zahl(t.anzahl_aufgenommenspecial), zahl(t.anzahl_aufgenommenspecial2),
            zahl(t.anzahl_ignoriert), zahl(hilfstabellen.anzahl_vorsilben),
            zahl(norekur), zahl(optionen.englisch),
            britisch | zahl(dateien.namespecial.empty()) << 2 | zahl(dateien.namespecial2.empty()) << 3};
}

}  // namespace

void wortgedaechtnis_abgleichen(int norekur) {
    auto& g = wortgedaechtnis;
    const Erkennungsstand stand = jetziger_stand(norekur);
    if (stand == g.stand) return;
    std::fill(std::begin(g.fach), std::end(g.fach), Wortgedaechtnis::Fach{});
    g.stand = stand;
}

// The word's buffer holds at least laengstes bytes: they are read at once
// and what lies after the word is masked off (on a processor that keeps
// the lowest byte of a number first; elsewhere byte by byte). The place is
// chosen by the top bits of a product, which every bit of both numbers
// reaches (the rotation moves the last bytes of a long word down first).
Wortplatz wortplatz(const char* wort, std::size_t n) {
    Wortplatz p;
    if (n == 0 || n > Wortgedaechtnis::laengstes) return p;
    unsigned char b[16] = {};
    b[0] = static_cast<unsigned char>(n);
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(b + 1, wort, Wortgedaechtnis::laengstes);
        std::memcpy(&p.vorn, b, 8);
        std::memcpy(&p.hinten, b + 8, 8);
        const std::size_t bytes = n + 1;  // the length and the word
        // The masks of the bytes kept in either number, without a branch
        // (a word's length is a guess the processor misses): two shifts
        // of at most 32 bits each give a mask of all 64 bits as well.
        auto maske = [](std::size_t k) { return ((std::uint64_t{1} << (4 * k)) << (4 * k)) - 1; };
        p.vorn &= maske(bytes < 8 ? bytes : 8);
        p.hinten &= maske(bytes > 8 ? bytes - 8 : 0);
    } else {
        for (std::size_t i = 0; i < n; ++i) b[1 + i] = static_cast<unsigned char>(wort[i]);
        std::memcpy(&p.vorn, b, 8);
        std::memcpy(&p.hinten, b + 8, 8);
    }
    static_assert(std::has_single_bit(Wortgedaechtnis::faecher));
    constexpr int bits = std::countr_zero(Wortgedaechtnis::faecher);
    const std::uint64_t h = (p.vorn ^ std::rotl(p.hinten, 29)) * 0x9E3779B97F4A7C15ull;
    p.fach = &wortgedaechtnis.fach[h >> (64 - bits)];
    return p;
}

void befund_merken(const Wortplatz& p, Wortbefund befund) {
    if (!p.fach) return;
    // The numbers hold the place's bytes as they were read into them.
    std::memcpy(p.fach->schluessel, &p.vorn, 8);
    std::memcpy(p.fach->schluessel + 8, &p.hinten, Wortgedaechtnis::laengstes + 1 - 8);
    p.fach->befund = befund;
}

}  // namespace ww
