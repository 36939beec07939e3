// Counting British against American spellings of a document.
#include "lists/schreibung.hpp"

namespace ww {

Schreibung schreibung;

namespace {

// How often the words counted stand in the list. Only entries in lower
// case count: a document's word is counted with its first letter lowered
// ("Colour" as "colour"), and a name the lists spell alike ("Normal" is
// a name of the American list only) must not count as "normal".
long vorkommen(const Wortliste& liste, const Worthaeufigkeit& woerter) {
    long n = 0;
    for (std::int32_t i = 0; i < liste.anzahl; ++i) {
        const char* e = liste.eintrag(i);
        if (e[0] < 'a' || e[0] > 'z') continue;
        n += woerter.wie_oft(worthash(std::string_view(e, liste.laenge(i))));
    }
    return n;
}

// A count reads every entry of both lists, and a run looks up words only
// in the British one, and only in a document of British spelling: the
// pages of a mapped list are given back after each count, so a run holds
// no more of them than its lookups read again.
void abgeben(const Wortliste& liste) {
    if (liste.abbild) liste.abbild->freigeben(0, liste.abbild->groesse());
}

void zaehlen(const Worthaeufigkeit& woerter) {
    auto& s = schreibung;
    if (s.britisch.anzahl == 0) return;
    s.britische += vorkommen(s.britisch, woerter);
    s.amerikanische += vorkommen(s.amerikanisch, woerter);
    abgeben(s.britisch);
    abgeben(s.amerikanisch);
}

}  // namespace

void schreibung_zaehlen(Worthaeufigkeit woerter) {
    auto& s = schreibung;
    if (s.geladen) {
        zaehlen(woerter);
        return;
    }
    if (s.offen.leer()) {
        s.offen = std::move(woerter);
        return;
    }
    woerter.jedes([&](std::uint64_t h, std::uint32_t n) { s.offen.zaehlen(h, n); });
}

void schreibung_laden(const std::string& britname, const std::string& amername) {
    schreibung.britname = britname;
    schreibung.amername = amername;
}

bool britische_schreibung() {
    auto& s = schreibung;
    if (s.geladen) return s.britische > s.amerikanische;
    // Both or neither: British spellings alone would be known everywhere.
    if (!liste_laden_wenn_da(s.britname, s.britisch) || !liste_laden_wenn_da(s.amername, s.amerikanisch)) {
        s.britisch = einfache_wortliste();
        s.amerikanisch = einfache_wortliste();
    }
    s.geladen = true;
    zaehlen(s.offen);
    s.offen = {};
    return s.britische > s.amerikanische;
}

}  // namespace ww
