// The elementary lookups of word recognition: the binary search of a sorted
// word list within the range of the word's first byte, the matching of
// plain, class and multi-form entries, the ending test, and the linear
// lookups in the tables of words ignored or taken up during the run.
//
// Everything works on the bytes in place. A list of plain entries only
// remembers the outcome of each search by the word, so a word that comes
// again is answered from the list's search memory with the same result and
// the same final midpoint; the memory is the only thing that allocates.
// A list of plain entries with samples (a sorted list mapped from its
// compiled form) is searched through them: the binary search over a list
// whose entries rise ends where the entries stop sorting below the word,
// so finding that place another way gives the same answer and midpoint,
// while reading a handful of cache lines instead of two for each of some
// twenty probes spread over megabytes.
#include <algorithm>
#include <cstring>
#include <new>
#include <span>

#include "lists/listen.hpp"
#include "lists/wortfilter.hpp"
#include "recognition/erkennung.hpp"
#include "scanner/alphabet.hpp"
#include "scanner/scanner.hpp"

namespace ww {

namespace {

// Unsigned byte comparison of the first n bytes of a with the word b, a
// string that is a prefix of the other sorting first.
int vergleiche_n(const char* a, const char* b, std::size_t n) {
    const auto* x = reinterpret_cast<const unsigned char*>(a);
    const auto* y = reinterpret_cast<const unsigned char*>(b);
    for (std::size_t i = 0; i < n; ++i) {
        if (x[i] != y[i]) return static_cast<int>(x[i]) - static_cast<int>(y[i]);
        if (x[i] == 0) return 0;
    }
    return y[n] == 0 ? 0 : -1;  // a's n bytes are a prefix of b
}

// True when the word begins with the n bytes at s (which hold no zero
// byte); stops at the word's end.
bool beginnt_mit(const char* wort, const char* s, std::size_t n) { return std::strncmp(wort, s, n) == 0; }

// A word equals a fixed-width slot only if it fits the slot with its
// terminator; the comparison never reads past the slot.
bool gleich_slot(const char* wort, const char* slot, std::size_t breite) {
    for (std::size_t i = 0; i < breite; ++i) {
        if (slot[i] != wort[i]) return false;
        if (slot[i] == '\0') return true;
    }
    return false;
}

// Turns a failed comparison that happens to give 0 (the word holds the
// entry's own marker bytes) into a direction, so a mismatch is never
// taken for a match.
int richtung(int vergleich) { return vergleich != 0 ? vergleich : 1; }

// Class entry: stem, then one ending-class byte.
int klasseneintrag(const char* e, std::size_t laenge, const char* w) {
    const auto klasse = static_cast<unsigned char>(e[laenge - 1]);
    const std::size_t stamm = laenge - 1;
    // An entry closed by a byte that selects no ending list matches nothing;
    // its direction still follows the byte order of the list.
    if (ist_klassenbyte(klasse) && beginnt_mit(w, e, stamm) &&
        endungen(w + stamm, klasse) == 0)
        return 0;
    return richtung(sort_function(e, w));
}

// Multi-form entry: stem "," variant "," ... variant "," 0xA6, each variant an
// infix and one ending-class byte.
int mehrformeintrag(const char* e, const char* w) {
    const char* komma = std::strchr(e, ',');
    const std::size_t stamm = komma ? static_cast<std::size_t>(komma - e) : std::strlen(e);
    if (!beginnt_mit(w, e, stamm)) return richtung(vergleiche_n(e, w, stamm));
    const char* t = w + stamm;
    while (komma) {
        const char* variante = komma + 1;
        // The variants end where at most the closing byte is left.
        if (variante[0] == '\0' || variante[1] == '\0') break;
        komma = std::strchr(variante, ',');
        const std::size_t laenge = komma ? static_cast<std::size_t>(komma - variante) : std::strlen(variante);
        if (laenge == 0) continue;  // an empty variant holds no class byte
        const std::size_t infix = laenge - 1;
        const auto klasse = static_cast<unsigned char>(variante[infix]);
        if (ist_klassenbyte(klasse) && beginnt_mit(t, variante, infix) &&
            endungen(t + infix, klasse) == 0)
            return 0;
    }
    return richtung(sort_function(e, w));
}

// 0 when entry i stands for the word w, else the direction of the entry against w.
int vergleiche_eintrag(const Wortliste& liste, std::int32_t i, const char* w) {
    const char* e = liste.eintrag(i);
    const std::size_t laenge = liste.laenge(i);
    const bool nur_einfach = liste.nur_einfach;
    if (nur_einfach || laenge == 0) return sort_function(e, w);
    const auto letztes = static_cast<unsigned char>(e[laenge - 1]);
    if (neuisalpha(letztes)) return sort_function(e, w);
    if (letztes == mehrform_ende) return mehrformeintrag(e, w);
    return klasseneintrag(e, laenge, w);
}

// Linear lookup of the scanner's word in a table of fixed-width slots.
// Slot 0 is compared even when the table is empty.
template <std::size_t Slots, std::size_t Breite>
int tabelle_suchen(const char (&tabelle)[Slots][Breite], int anzahl) {
    const char* w = scanner.wort;
    const std::size_t bis = anzahl < 1 ? 1 : (static_cast<std::size_t>(anzahl) < Slots ? static_cast<std::size_t>(anzahl) : Slots);
    for (std::size_t i = 0; i < bis; ++i)
        if (gleich_slot(w, tabelle[i], Breite)) return 0;
    return 1;
}

// The midpoint the binary search computes from its bounds.
std::int32_t mittelpunkt(std::int32_t lo, std::int32_t hi) { return lo / 2 + hi / 2 + (lo % 2 + hi % 2) / 2; }

// The binary search within the range of the word's first byte. A list of
// plain entries compares whole entries and never needs an entry's length.
template <bool Einfach>
int binaer_suchen(const Wortliste& liste, const char* wort, std::int32_t& mitte) {
    const auto x = static_cast<unsigned char>(wort[0]);
    std::int32_t lo = liste.position[x];
    std::int32_t hi = liste.position[x < 255 ? x + 1 : 255];
    std::int32_t mid = lo / 2 + hi / 2;
    int r = -1;
    while (lo <= hi && r != 0) {
        r = Einfach ? sort_function(liste.eintrag(mid), wort) : vergleiche_eintrag(liste, mid, wort);
        if (r < 0) lo = mid + 1;
        if (r > 0) hi = mid - 1;
        mid = mittelpunkt(lo, hi);
    }
    mitte = mid;
    return r;
}

}  // namespace

// The first entry of lo..hi that does not sort below the word, hi + 1 when
// every one does; for a list whose entries rise. The samples inside the
// range are searched first; then the at most stichprobenabstand - 1
// entries between the last sample below the word and the next.
std::int32_t untere_grenze(const Wortliste& liste, const char* wort, std::int32_t lo, std::int32_t hi) {
    const std::span<const std::uint64_t> proben = liste.stichproben();
    constexpr std::int32_t abstand = stichprobenabstand;
    const std::uint64_t schluessel = anfangsschluessel(wort);
    // Samples a to b - 1 are those inside lo..hi; the first one not below the word is sought.
    std::int32_t a = (lo + abstand - 1) / abstand;
    const std::int32_t erste = a;
    std::int32_t b = hi / abstand + 1;
    const std::int32_t ende = b;
    const char* text = liste.text();
    const std::int32_t* stellen = liste.probenstellen.size() == proben.size() ? liste.probenstellen.data() : nullptr;
    auto probentext = [&](std::int32_t m) { return stellen ? text + stellen[m] : liste.eintrag(m * abstand); };
    while (a < b) {
        const std::int32_t m = a + (b - a) / 2;
        const std::uint64_t probe = proben[static_cast<std::size_t>(m)];
        const bool darunter = probe != schluessel ? probe < schluessel : sort_function(probentext(m), wort) < 0;
        if (darunter) a = m + 1;
        else b = m;
    }
    std::int32_t von = a > erste ? (a - 1) * abstand + 1 : lo;
    std::int32_t bis = a < ende ? a * abstand : hi + 1;
    // The entries between lie one after another in the text buffer: their
    // cache lines are asked for at once, so that the probes below wait for
    // memory about once instead of once a probe. After a sample their text
    // runs from that sample's to the next one's (or to the end of the
    // buffer), and their offsets are asked for at the same time.
    if (von < bis && stellen && a > erste) {
        const char* anfang = text + stellen[a - 1];
        const char* schluss = static_cast<std::size_t>(a) < proben.size() ? text + stellen[a] : text + liste.textgroesse() - 1;
        for (const char* z = anfang; z <= schluss; z += 64) __builtin_prefetch(z);
        const std::int32_t* offsets = liste.offsets();
        __builtin_prefetch(offsets + von);
        __builtin_prefetch(offsets + bis - 1);
    } else if (von < bis) {
        const char* anfang = liste.eintrag(von);
        const char* schluss = liste.eintrag(bis - 1);
        for (const char* z = anfang; z <= schluss; z += 64) __builtin_prefetch(z);
    }
    while (von < bis) {
        const std::int32_t m = von + (bis - von) / 2;
        if (sort_function(liste.eintrag(m), wort) < 0) von = m + 1;
        else bis = m;
    }
    return von;
}

namespace {

// The search of a list of plain entries: through the samples where the
// list has them, with the binary search's result and final midpoint.
// Where the first probe of the binary search lies outside its range (the
// range is one entry at an odd place) or the range is empty (an index
// that does not rise), the binary search itself answers.
int einfach_suchen(const Wortliste& liste, const char* wort, std::int32_t& mitte) {
    const auto x = static_cast<unsigned char>(wort[0]);
    const std::int32_t lo = liste.position[x];
    const std::int32_t hi = liste.position[x < 255 ? x + 1 : 255];
    const std::int32_t erste_probe = lo / 2 + hi / 2;
    if (liste.stichproben().empty() || lo > hi || erste_probe < lo) return binaer_suchen<true>(liste, wort, mitte);
    const std::int32_t grenze = untere_grenze(liste, wort, lo, hi);
    const int r = grenze <= hi ? sort_function(liste.eintrag(grenze), wort) : -1;
    // A match ends the search at its probe, after which the midpoint is
    // computed once more; past a miss it is computed from bounds that crossed.
    if (r == 0) mitte = grenze == erste_probe ? mittelpunkt(lo, hi) : grenze;
    else mitte = mittelpunkt(grenze, grenze - 1);
    return r;
}

// The search itself, without the memory: through the samples for a list
// of plain entries, entry by entry with classes and multi-forms otherwise.
int direkt_suchen(const Wortliste& liste, const char* wort, std::int32_t& mitte) {
    return liste.einfach() ? einfach_suchen(liste, wort, mitte) : binaer_suchen<false>(liste, wort, mitte);
}

// The search memory starts small and grows fourfold up to its largest size
// (each growth places every word again, which reads each one's record); once
// that is three quarters full it is emptied and fills again with the words in use.
constexpr std::size_t gedaechtnis_anfang = 1024;
constexpr std::size_t gedaechtnis_groesste = std::size_t{1} << 16;
constexpr std::size_t laengstes_gemerktes = 255;  // the length is kept in one byte
constexpr std::int32_t kleine_liste = 16;          // searched without the memory

// A word's place in the memory comes from the hash the word filter asks
// for too (its lower half): a lookup computes it once.
std::uint32_t streuwert(std::uint64_t filterhash) { return static_cast<std::uint32_t>(filterhash); }

// A place: the record's offset + 1 in the low 24 bits, the top eight
// bits of the word's hash above them (the low bits choose the place).
constexpr std::uint32_t offsetbits = 24;
constexpr std::uint32_t offsetmaske = (std::uint32_t{1} << offsetbits) - 1;
constexpr std::size_t antwortbytes = sizeof(std::int16_t) + sizeof(std::int32_t);
std::uint32_t marke(std::uint32_t h) { return h >> offsetbits; }

// Every offset fits a place: the memory holds at most three quarters of
// its largest table's places, and a block at least this many records of
// the longest word.
constexpr std::size_t laengster_satz = 1 + laengstes_gemerktes + antwortbytes;
constexpr std::size_t saetze_je_block = Suchgedaechtnis::blockgroesse / laengster_satz;
static_assert(saetze_je_block >= 1);
static_assert((3 * gedaechtnis_groesste / 4 / saetze_je_block + 1) * Suchgedaechtnis::blockgroesse < offsetmaske);

const char* eintrag_von(const Suchgedaechtnis& g, std::uint32_t platz) { return g.eintrag((platz & offsetmaske) - 1); }

// The place holding the word, or the free place where it belongs.
std::uint32_t& platz_finden(Suchgedaechtnis& g, std::uint32_t h, const char* wort, std::size_t n) {
    const std::size_t maske = g.plaetze.size() - 1;
    for (std::size_t i = h & maske;; i = (i + 1) & maske) {
        std::uint32_t& p = g.plaetze[i];
        if (p == 0) return p;
        if (marke(p) == marke(h)) {
            const char* gemerkt = eintrag_von(g, p);
            if (static_cast<unsigned char>(gemerkt[0]) == n && std::memcmp(gemerkt + 1, wort, n) == 0) return p;
        }
    }
}

// Empties the memory; it keeps its first block to fill again.
void vergessen(Suchgedaechtnis& g) {
    std::fill(g.plaetze.begin(), g.plaetze.end(), 0);
    if (g.bloecke.size() > 1) g.bloecke.resize(1);
    g.ende = 0;
    g.belegt = 0;
}

// Makes room for one more word: grows the table, or empties it at its
// largest size. False when no memory is left; the search then goes on
// without remembering.
bool platz_schaffen(Suchgedaechtnis& g) {
    try {
        if (g.plaetze.empty()) {
            g.plaetze.resize(gedaechtnis_anfang);
            return true;
        }
        if (4 * (g.belegt + 1) <= 3 * g.plaetze.size()) return true;
        if (g.plaetze.size() >= gedaechtnis_groesste) {
            vergessen(g);
            return true;
        }
        std::vector<std::uint32_t> alt(std::min(4 * g.plaetze.size(), gedaechtnis_groesste));
        alt.swap(g.plaetze);
        const std::size_t maske = g.plaetze.size() - 1;
        // A place keeps only eight bits of the hash: the word's bytes give the rest.
        for (const std::uint32_t p : alt) {
            if (p == 0) continue;
            const char* gemerkt = eintrag_von(g, p);
            std::size_t i = streuwert(filterwert(gemerkt + 1, static_cast<unsigned char>(gemerkt[0]))) & maske;
            while (g.plaetze[i] != 0) i = (i + 1) & maske;
            g.plaetze[i] = p;
        }
        return true;
    } catch (const std::bad_alloc&) {
        g = Suchgedaechtnis{};
        return false;
    }
}

bool merken(Suchgedaechtnis& g, std::uint32_t h, const char* wort, std::size_t n, int ergebnis, std::int32_t mitte) {
    const auto kurz = static_cast<std::int16_t>(ergebnis);
    if (kurz != ergebnis) return false;
    if (!platz_schaffen(g)) return false;
    const std::size_t groesse = 1 + n + antwortbytes;
    // A record that does not fit the rest of its block begins the next one.
    std::size_t ab = g.ende;
    if (ab % Suchgedaechtnis::blockgroesse + groesse > Suchgedaechtnis::blockgroesse)
        ab += Suchgedaechtnis::blockgroesse - ab % Suchgedaechtnis::blockgroesse;
    try {
        while (g.bloecke.size() <= ab / Suchgedaechtnis::blockgroesse)
            g.bloecke.push_back(std::make_unique_for_overwrite<char[]>(Suchgedaechtnis::blockgroesse));
    } catch (const std::bad_alloc&) {
        g = Suchgedaechtnis{};
        return false;
    }
    char* satz = g.bloecke[ab / Suchgedaechtnis::blockgroesse].get() + ab % Suchgedaechtnis::blockgroesse;
    satz[0] = static_cast<char>(n);
    std::memcpy(satz + 1, wort, n);
    std::memcpy(satz + 1 + n, &kurz, sizeof kurz);
    std::memcpy(satz + 1 + n + sizeof kurz, &mitte, sizeof mitte);
    g.ende = ab + groesse;
    std::uint32_t& p = platz_finden(g, h, wort, n);
    p = (marke(h) << offsetbits) | static_cast<std::uint32_t>(ab + 1);
    ++g.belegt;
    return true;
}

// The result and final midpoint of a remembered search.
int gemerkte_antwort(const Suchgedaechtnis& g, std::uint32_t platz, std::int32_t* mitte) {
    const char* gemerkt = eintrag_von(g, platz);
    const char* antwort = gemerkt + 1 + static_cast<unsigned char>(gemerkt[0]);
    std::int16_t ergebnis;
    std::memcpy(&ergebnis, antwort, sizeof ergebnis);
    if (mitte) std::memcpy(mitte, antwort + sizeof ergebnis, sizeof *mitte);
    return ergebnis;
}

}  // namespace

int listensuche(const Wortliste& liste, const char* wort, std::int32_t* mitte) {
    if (liste.anzahl <= 0 || wort[0] == '\0') {
        if (mitte) *mitte = 0;
        return 1;
    }
    std::int32_t mid = 0;
    // Class and multi-form entries depend on the ending tables and the
    // depth of the analysis as well: their searches are not remembered.
    // A list of a few entries (a new supplement or user list) is searched
    // at once: its few probes cost less than finding the word in the memory.
    // A word too long for the memory is searched at once too.
    const std::size_t n = std::strlen(wort);
    // A word the filter knows to be missing needs no search, unless the
    // caller wants the place where the search would have ended. One hash
    // serves the filter and the memory.
    const std::uint64_t wert = liste.einfach() ? filterwert(wort, n) : 0;
    if (!mitte && liste.einfach() && !filter_vielleicht(liste.filter(), wert)) return 1;
    if (!liste.einfach() || liste.anzahl <= kleine_liste || n > laengstes_gemerktes) {
        const int r = direkt_suchen(liste, wort, mid);
        if (mitte) *mitte = mid;
        return r;
    }
    Suchgedaechtnis& g = liste.gedaechtnis;
    const std::uint32_t h = streuwert(wert);
    if (!g.plaetze.empty()) {
        const std::uint32_t p = platz_finden(g, h, wort, n);
        if (p != 0) return gemerkte_antwort(g, p, mitte);
    }
    const int r = einfach_suchen(liste, wort, mid);
    merken(g, h, wort, n, r, mid);
    if (mitte) *mitte = mid;
    return r;
}

int listensuche_einmal(const Wortliste& liste, const char* wort) {
    if (liste.anzahl <= 0 || wort[0] == '\0') return 1;
    std::int32_t mid = 0;
    return direkt_suchen(liste, wort, mid);
}

int endungen(const char* rest, unsigned char klasse) {
    // A bare stem passes as a part of a compound: at depth 3 and deeper,
    // and at depth 2 as the first part.
    if (rest[0] == '\0' && (erkennung.tiefe > 2 || (erkennung.tiefe == 2 && erkennung.norekur == 0))) return 0;
    const int nummer = 254 - static_cast<int>(klasse);
    if (nummer < 0 || nummer >= maxendungslisten) return 1;
    const auto& liste = hilfstabellen.endungsliste[nummer];
    for (int i = 0; i < maxendungen && liste[i][0] != '*'; ++i)
        if (gleich_slot(rest, liste[i], endungsbreite)) return 0;
    return 1;
}

int kontrolle_ignoriert() { return tabelle_suchen(lauftabellen.ignoriert, lauftabellen.anzahl_ignoriert); }
int kontrolle_aufgenommen() { return tabelle_suchen(lauftabellen.aufgenommen, lauftabellen.anzahl_aufgenommen); }
int kontrollespecial() { return tabelle_suchen(lauftabellen.aufgenommenspecial, lauftabellen.anzahl_aufgenommenspecial); }
int kontrollespecial2() { return tabelle_suchen(lauftabellen.aufgenommenspecial2, lauftabellen.anzahl_aufgenommenspecial2); }

}  // namespace ww
