// Whether a word is known: the lookups over every list and table in a fixed
// order, the retry of a capitalised word in lower case, and the splitting
// of compounds into a known last part and a known (or prefix) first part,
// with a linking "s" allowed at the end of a first part.
#include <cstring>

#include "driver/lauf.hpp"
#include "lists/listen.hpp"
#include "lists/schreibung.hpp"
#include "recognition/erkennung.hpp"
#include "scanner/alphabet.hpp"
#include "scanner/scanner.hpp"

namespace ww {

namespace {

// Copies n bytes into a row of Gefunden or into Rest, cut to what the row holds.
void teil_merken(char (&ziel)[teilbreite], const char* quelle, std::size_t n) {
    if (n > teilbreite - 1) n = teilbreite - 1;
    std::memcpy(ziel, quelle, n);
    ziel[n] = '\0';
}

struct Suchlauf {
    bool gefunden = false;  // found by lookups 1 to 5
    bool spaet = false;     // found by lookups 6 to 8
    std::int32_t m2 = 0, m3 = 0;
};

// The standard list, with the whole-word list beside it. The whole-word
// list knows its words as whole words only: a part of a compound is never
// one of them, even where the standard list holds it too. Its English
// words would let German misspellings pass as compounds ("the" + ...),
// and so would its short German words ("beim" + "spiele", "spe" +
// "zellen"). In a document of British spelling the British spellings are
// known beside it, as whole words too.
bool standardliste_kennt(const char* w) {
    const bool ganz = erkennung.tiefe == 1;
    // Where the search ends matters to the proposals for an unknown word
    // only: it is found again once the word is known to be one (see such).
    if (listensuche(listen.standard, w, nullptr) == 0) return ganz || listensuche(listen.ganz, w, nullptr) != 0;
    return ganz && (listensuche(listen.ganz, w, nullptr) == 0 ||
                    (britische_schreibung() && listensuche(schreibung.britisch, w, nullptr) == 0));
}

// One pass of the lookups over the word as it stands.
Suchlauf durchgang(const char* w) {
    Suchlauf s;
    const bool benutzer = !dateien.namespecial.empty();
    const bool text = !dateien.namespecial2.empty();
    s.gefunden = standardliste_kennt(w) || listensuche(listen.erg, w, nullptr) == 0 ||
                 kontrolle_ignoriert() == 0 || kontrolle_aufgenommen() == 0 ||
                 (benutzer && listensuche(listen.special, w, &s.m2) == 0);
    if (s.gefunden) return s;
    s.spaet = kontrollespecial() == 0 || (text && listensuche(listen.special2, w, &s.m3) == 0) ||
              kontrollespecial2() == 0;
    return s;
}

// The analysis of one word at the current depth; tiefe has been raised.
int untersuchen(char* w, std::size_t n) {
    auto& e = erkennung;
    bool gesichert = false;
    bool zweiter = false;
    for (;;) {
        const Suchlauf s = durchgang(w);
        if (s.gefunden) return 0;
        // The positions for the proposals are those of the word as written.
        if (optionen.vorschlaege == an && !s.spaet && e.tiefe == 1 && !gesichert) {
            e.aktpos_offen = true;
            if (!dateien.namespecial.empty()) e.specialpos = s.m2;
            if (!dateien.namespecial2.empty()) e.specialpos2 = s.m3;
            gesichert = true;
        }
        if (s.spaet) return 0;
        const auto erstes = static_cast<unsigned char>(w[0]);
        // Retry once in lower case; a first byte without a lower case
        // (not a letter) would give the same pass again.
        if (zweiter || neuislow(erstes) || neutolow(erstes) == erstes) break;
        w[0] = static_cast<char>(neutolow(erstes));
        zweiter = true;
    }

    // The part buffers hold any word of the scanner; a longer one is not split.
    if (n <= 5 || e.norekur != 0 || n >= wortbreite) return 1;

    char teil[wortbreite];
    char kopie[wortbreite];
    for (std::size_t k = n - 2; k >= 3; --k) {
        const std::size_t kopf = n - k;
        std::memcpy(teil, w + kopf, k + 1);
        if (!neuislow(static_cast<unsigned char>(teil[0]))) continue;
        teil[0] = static_cast<char>(neutoup(static_cast<unsigned char>(teil[0])));
        e.norekur = -1;
        if (such(teil) != 0) continue;

        // Each depth keeps the first last part it found, with its first part.
        const int zeile = e.tiefe - 1;
        if (zeile >= 0 && zeile < 6 && e.Gefunden[zeile][0] == '\0') {
            teil_merken(e.Gefunden[zeile], teil, std::strlen(teil));
            teil_merken(e.Rest, w, kopf);
        }
        if (e.tiefe <= 3) e.norekur = 0;
        std::memcpy(teil, w, kopf);
        teil[kopf] = '\0';
        teil[0] = static_cast<char>(neutoup(static_cast<unsigned char>(teil[0])));
        std::memcpy(kopie, teil, kopf + 1);
        const bool wort_davor = such(teil) == 0;
        if (wort_davor || vorsilben(kopie) == 0) {
            if (e.anzahl_schnitte < maxschnitte)
                e.schnitte[e.anzahl_schnitte++] = {static_cast<std::int32_t>(kopf), static_cast<std::int32_t>(n), !wort_davor};
            return 0;
        }
    }

    // A first part may end in a linking "s"; the whole word never does.
    if (e.tiefe > 1 && w[n - 1] == 's') {
        w[n - 1] = '\0';
        if (e.tiefe <= 3) e.norekur = 0;
        w[0] = static_cast<char>(neutoup(static_cast<unsigned char>(w[0])));
        return such(w);
    }
    return 1;
}

}  // namespace

int such(char* wort) {
    const std::size_t n = std::strlen(wort);
    if (n <= 1) return 0;
    auto& e = erkennung;
    const bool ganzes_wort = e.tiefe == 0;
    const auto erstes = static_cast<unsigned char>(wort[0]);
    if (ganzes_wort) {
        e.anzahl_schnitte = 0;
        e.aktpos_offen = false;
    }
    ++e.tiefe;
    int ergebnis = untersuchen(wort, n);
    // A word known only through its parts, one slip away from a word known
    // as a whole, is taken for that slip: it is reported as an unknown word
    // (not as a composition), with the proposals around its own place.
    if (ganzes_wort && ergebnis == 0 && e.anzahl_schnitte > 0 && tippfehler_verdacht(wort, erstes)) {
        ergebnis = 1;
        for (auto& zeile : e.Gefunden) zeile[0] = '\0';
        e.Rest[0] = '\0';
    }
    --e.tiefe;
    // An unknown word's proposals begin where the search for it as written
    // ended in the standard list (its retry may have lowered its first letter).
    if (ganzes_wort && e.aktpos_offen) {
        e.aktpos_offen = false;
        if (ergebnis != 0) {
            const char jetzt = wort[0];
            wort[0] = static_cast<char>(erstes);
            listensuche(listen.standard, wort, &e.aktpos);
            wort[0] = jetzt;
        }
    }
    return ergebnis;
}

int vorsilben(char* teil) {
    const char erstes = teil[0];
    teil[0] = static_cast<char>(neutolow(static_cast<unsigned char>(erstes)));
    const auto& h = hilfstabellen;
    std::int32_t lo = 0;
    std::int32_t hi = h.anzahl_vorsilben - 1;
    std::int32_t mid = hi / 2;
    int r = 1;
    while (lo <= hi && r != 0) {
        r = sort_function(h.vorsilbemem.data() + h.datpointvor[static_cast<std::size_t>(mid)], teil);
        if (r < 0) lo = mid + 1;
        if (r > 0) hi = mid - 1;
        mid = lo / 2 + hi / 2 + (lo % 2 + hi % 2) / 2;
    }
    teil[0] = erstes;
    return r == 0 ? 0 : 1;
}

}  // namespace ww
