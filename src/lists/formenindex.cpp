// The index of a list's forms for the proposal search: built from a loaded
// list, written into its compiled form, and taken from there.
#include "lists/formenindex.hpp"

#include <algorithm>
#include <cstring>

#include "lists/listen.hpp"
#include "scanner/alphabet.hpp"

namespace ww {

namespace {

int fach_von(unsigned char c) {
    c = neutolow(c);
    if (const unsigned char g = umlaut_grund(c)) return g - 'a';
    if (c >= 'a' && c <= 'z') return c - 'a';
    return 26 + c % 5;
}

// Four bytes at a time into four sets, so the loads do not wait for each
// other: indexing a list reads every byte of its plain forms.
std::uint32_t zeichen(std::string_view wort, const std::array<std::uint32_t, 256>& bit) {
    const auto* p = reinterpret_cast<const unsigned char*>(wort.data());
    const std::size_t n = wort.size();
    std::uint32_t z0 = 0, z1 = 0, z2 = 0, z3 = 0;
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        z0 |= bit[p[i]];
        z1 |= bit[p[i + 1]];
        z2 |= bit[p[i + 2]];
        z3 |= bit[p[i + 3]];
    }
    for (; i < n; ++i) z0 |= bit[p[i]];
    return z0 | z1 | z2 | z3;
}

enum class Art { einfach, klasse, mehrform, keine };

Art art_von(std::string_view eintrag, bool nur_einfach) {
    if (eintrag.empty() || !neuisalpha(static_cast<unsigned char>(eintrag.front()))) return Art::keine;
    if (nur_einfach) return Art::einfach;
    const auto letztes = static_cast<unsigned char>(eintrag.back());
    if (neuisalpha(letztes)) return Art::einfach;
    if (letztes == mehrform_ende) return Art::mehrform;
    if (ist_klassenbyte(letztes)) return Art::klasse;
    return Art::keine;
}

std::string_view stamm_von(std::string_view eintrag, Art art) {
    if (art == Art::klasse) return eintrag.substr(0, eintrag.size() - 1);
    return eintrag.substr(0, std::min(eintrag.find(','), eintrag.size()));
}

// The index built from the list itself, no letters of plain forms gathered.
void aus_der_liste(Formenindex& index, const Wortliste& liste, bool nur_einfach) {
    // One pass over the entries in the list's order notes each plain
    // form's length (the list's offsets give it; only an entry's first and
    // last byte are read, to tell its kind) and counts the forms of each
    // length, which sets their places aside. The places of a length are
    // filled later, with their letters, only for the lengths a word needs
    // (formen_sammeln): reading every byte of a large list was most of the
    // cost of the first proposal, and sorting every form into its place
    // most of the rest.
    const auto anzahl = static_cast<std::size_t>(std::max(liste.anzahl, 0));
    index.laengen.assign(anzahl, 0);
    index.eigener_beginn.assign(laengste_indexform + 2, 0);
    // The list's buffer and offsets fetched once: the lengths stored below
    // are bytes, which the compiler must assume may change anything.
    const char* text = liste.text();
    const std::int32_t* offsets = liste.offsets();
    const std::size_t textende = liste.textgroesse() - 1;
    for (std::int32_t i = 0; i < liste.anzahl; ++i) {
        // An entry ends at the zero bytes before the next one (or before the
        // buffer's closing zero), as Wortliste::laenge finds.
        const auto anfang = static_cast<std::size_t>(offsets[i]);
        std::size_t ende = i + 1 < liste.anzahl ? static_cast<std::size_t>(offsets[i + 1]) : textende;
        while (ende > anfang && text[ende - 1] == '\0') --ende;
        const std::string_view e(text + anfang, ende - anfang);
        const Art art = art_von(e, nur_einfach);
        if (art == Art::klasse || art == Art::mehrform) {
            index.eigene_klassen.push_back({zeichen(stamm_von(e, art), faecher().bit), i});
        } else if (art == Art::einfach && e.size() <= laengste_indexform) {
            index.laengen[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(e.size());
            ++index.eigener_beginn[e.size() + 1];
        }
    }
    for (std::size_t n = 1; n < index.eigener_beginn.size(); ++n) index.eigener_beginn[n] += index.eigener_beginn[n - 1];
    index.eigene_formen.resize(index.eigener_beginn.back());
    index.zeichen_da.assign(laengste_indexform + 1, false);
}

// Whether every entry of a run of index entries names an entry number
// from 0 to below grenze (at least 1). A number n is such when neither n
// nor grenze - 1 - n has the sign bit set, so the test ORs those bits
// together, two entries at a time with their letter sets masked out (the
// vector extension of GCC and clang, as for the compiled form's
// checksum): a first proposal checks every stored form this way.
bool nummern_unter(const Formenindex::Eintrag* e, std::size_t anzahl, std::uint32_t grenze) {
    typedef std::uint32_t Vier __attribute__((vector_size(16)));
    static_assert(sizeof(Vier) == 2 * sizeof(Formenindex::Eintrag));
    if (grenze == 0) return anzahl == 0;
    const Vier nummern = {0, ~0u, 0, ~0u};
    const std::uint32_t letzte = grenze - 1;
    Vier bits = {};
    std::size_t i = 0;
    for (; i + 2 <= anzahl; i += 2) {
        Vier x;
        std::memcpy(&x, e + i, sizeof x);
        x &= nummern;
        bits |= x | (letzte - x);
    }
    std::uint32_t alle = bits[1] | bits[3];
    for (; i < anzahl; ++i) {
        const auto n = static_cast<std::uint32_t>(e[i].nummer);
        alle |= n | (letzte - n);
    }
    return (alle >> 31) == 0;
}

// How the compiled form stores an index: this header, then beginn
// (laengste + 2 cells), the plain forms and the class entries. The
// version names the rules above (compartments, kinds of entry); an index
// made by other rules is not taken.
struct Gespeichert {
    std::uint32_t version;
    std::uint32_t nur_einfach;
    std::uint32_t laengste;
    std::uint32_t anzahl;   // entries of the list it was made for
    std::uint32_t formen;
    std::uint32_t klassen;
};
constexpr std::uint32_t indexversion = 1;

}  // namespace

Faecher::Faecher() {
    for (int c = 0; c < 256; ++c) {
        const auto b = static_cast<unsigned char>(c);
        fach[b] = static_cast<std::uint8_t>(fach_von(b));
        bit[b] = (std::uint32_t{1} << fach[b]) | (umlaut_grund(neutolow(b)) ? umlautbit : 0);
    }
}

const Faecher& faecher() {
    static const Faecher f;
    return f;
}

std::uint32_t zeichen(std::string_view wort) { return zeichen(wort, faecher().bit); }

std::size_t Formenindex::bytes() const {
    return eigener_beginn.capacity() * sizeof(std::uint32_t) +
           (eigene_formen.capacity() + eigene_klassen.capacity()) * sizeof(Eintrag) + laengen.capacity() +
           abbild_beginn.size_bytes() + abbild_formen.size_bytes() + abbild_klassen.size_bytes();
}

void formenindex_bauen(Formenindex& index, const Wortliste& liste, bool nur_einfach) {
    index = Formenindex{};
    index.gebaut = true;
    index.stand = liste.stand;
    if (formenindex_uebernehmen(index, liste, nur_einfach, abbild_formenindex(liste))) return;
    aus_der_liste(index, liste, nur_einfach);
}

// The forms of one length lie scattered over the list, so they are read in
// one pass in the list's order, which reads the list's memory front to
// back as the lengths' places fill up in order.
void formen_sammeln(Formenindex& index, const Wortliste& liste, std::size_t von, std::size_t bis) {
    if (index.abbild) return;
    std::array<bool, laengste_indexform + 1> noetig{};
    bool etwas = false;
    for (std::size_t n = von; n <= bis && n <= laengste_indexform; ++n)
        if (!index.zeichen_da[n]) noetig[n] = index.zeichen_da[n] = etwas = true;
    if (!etwas) return;
    std::vector<std::uint32_t> naechster(index.eigener_beginn.begin(), index.eigener_beginn.end() - 1);
    const auto& bit = faecher().bit;
    for (std::size_t i = 0; i < index.laengen.size(); ++i) {
        const std::size_t n = index.laengen[i];
        if (n == 0 || !noetig[n]) continue;
        const auto nummer = static_cast<std::int32_t>(i);
        index.eigene_formen[naechster[n]++] = {zeichen(std::string_view(liste.eintrag(nummer), n), bit), nummer};
    }
}

bool gleiche_formen(const Formenindex& a, const Formenindex& b) {
    return std::ranges::equal(a.beginn(), b.beginn()) && std::ranges::equal(a.formen(), b.formen()) &&
           std::ranges::equal(a.klassen(), b.klassen());
}

std::string formenindex_bytes(const Wortliste& liste) {
    Formenindex index;
    aus_der_liste(index, liste, liste.nur_einfach);
    formen_sammeln(index, liste, 1, laengste_indexform);
    const Gespeichert kopf{indexversion,
                           liste.nur_einfach ? 1u : 0u,
                           static_cast<std::uint32_t>(laengste_indexform),
                           static_cast<std::uint32_t>(std::max(liste.anzahl, 0)),
                           static_cast<std::uint32_t>(index.eigene_formen.size()),
                           static_cast<std::uint32_t>(index.eigene_klassen.size())};
    std::string bytes;
    const auto anhaengen = [&](const void* p, std::size_t n) { bytes.append(static_cast<const char*>(p), n); };
    anhaengen(&kopf, sizeof kopf);
    anhaengen(index.eigener_beginn.data(), index.eigener_beginn.size() * sizeof(std::uint32_t));
    anhaengen(index.eigene_formen.data(), index.eigene_formen.size() * sizeof(Formenindex::Eintrag));
    anhaengen(index.eigene_klassen.data(), index.eigene_klassen.size() * sizeof(Formenindex::Eintrag));
    return bytes;
}

bool formenindex_uebernehmen(Formenindex& index, const Wortliste& liste, bool nur_einfach,
                             std::span<const unsigned char> bytes) {
    if (!liste.abbild || bytes.size() < sizeof(Gespeichert)) return false;
    // The bytes lie in the mapping at a place divisible by 8 (abbild.cpp
    // puts them there), so the tables can be read where they are.
    if (reinterpret_cast<std::uintptr_t>(bytes.data()) % alignof(Formenindex::Eintrag) != 0) return false;
    Gespeichert k;
    std::memcpy(&k, bytes.data(), sizeof k);
    if (k.version != indexversion || k.nur_einfach != (nur_einfach ? 1u : 0u) || k.laengste != laengste_indexform ||
        k.anzahl == 0 || k.anzahl != static_cast<std::uint32_t>(std::max(liste.anzahl, 0)))
        return false;
    const std::size_t zellen = laengste_indexform + 2;
    if (bytes.size() != sizeof k + zellen * sizeof(std::uint32_t) +
                            (std::size_t{k.formen} + k.klassen) * sizeof(Formenindex::Eintrag))
        return false;
    const auto* beginn = reinterpret_cast<const std::uint32_t*>(bytes.data() + sizeof k);
    const auto* formen = reinterpret_cast<const Formenindex::Eintrag*>(beginn + zellen);
    const auto* klassen = formen + k.formen;
    // Every place a search reads must lie inside the list: the lengths'
    // places rise and end with the last form, and a form of length n
    // names an entry with n bytes before the buffer's closing zero. As the
    // offsets rise, those are the entries before the first one that starts
    // later than n bytes before it; so each length asks only for the
    // largest entry number among its forms (which the compiler checks
    // several at a time).
    if (beginn[0] != 0 || beginn[zellen - 1] != k.formen) return false;
    for (std::size_t n = 1; n < zellen; ++n)
        if (beginn[n] < beginn[n - 1]) return false;
    const std::int32_t* offsets = liste.offsets();
    const auto textende = static_cast<std::int64_t>(liste.textgroesse()) - 1;
    for (std::size_t n = 0; n + 1 < zellen; ++n) {
        if (beginn[n] == beginn[n + 1]) continue;
        const auto passend = static_cast<std::uint32_t>(
            std::upper_bound(offsets, offsets + k.anzahl, textende - static_cast<std::int64_t>(n),
                             [](std::int64_t grenze, std::int32_t o) { return grenze < o; }) -
            offsets);
        if (!nummern_unter(formen + beginn[n], beginn[n + 1] - beginn[n], passend)) return false;
    }
    if (!nummern_unter(klassen, k.klassen, k.anzahl)) return false;
    index.abbild = liste.abbild;
    index.abbild_beginn = {beginn, zellen};
    index.abbild_formen = {formen, k.formen};
    index.abbild_klassen = {klassen, k.klassen};
    return true;
}

}  // namespace ww
