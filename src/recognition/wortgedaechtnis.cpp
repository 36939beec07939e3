// The memory of verdicts on whole words: a table of a fixed number of
// places, each holding one word found known and what it was found to be.
#include <algorithm>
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

Wortgedaechtnis::Fach& fach_fuer(const char* wort, std::size_t n) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(wort[i])) * 16777619u;
    return wortgedaechtnis.fach[(h ^ (h >> 15)) % Wortgedaechtnis::faecher];
}

}  // namespace

void wortgedaechtnis_abgleichen(int norekur) {
    auto& g = wortgedaechtnis;
    const Erkennungsstand stand = jetziger_stand(norekur);
    if (stand == g.stand) return;
    std::fill(std::begin(g.fach), std::end(g.fach), Wortgedaechtnis::Fach{});
    g.stand = stand;
}

Wortbefund gemerkter_befund(const char* wort, std::size_t n) {
    if (n == 0 || n > Wortgedaechtnis::laengstes) return Wortbefund::offen;
    const Wortgedaechtnis::Fach& f = fach_fuer(wort, n);
    if (f.laenge != n) return Wortbefund::offen;
    for (std::size_t i = 0; i < n; ++i)
        if (f.wort[i] != wort[i]) return Wortbefund::offen;
    return f.befund;
}

void befund_merken(const char* wort, std::size_t n, Wortbefund befund) {
    if (n == 0 || n > Wortgedaechtnis::laengstes) return;
    Wortgedaechtnis::Fach& f = fach_fuer(wort, n);
    f.laenge = static_cast<std::uint8_t>(n);
    f.befund = befund;
    std::memcpy(f.wort, wort, n);
}

}  // namespace ww
