// The typo test of a word known only as a compound. Short parts (two or
// three letters, or a prefix) combine with almost anything, so a slip of
// the keyboard in a long word often leaves a string that splits into
// known parts: "inzusehen" (in + zusehen), "hardwar" (hard + war); and a
// letter dropped or changed where two parts meet leaves two other parts
// ("Sondereichen": Sonder + Eichen). Such a word is suspicious when one
// edit gives a word known as a whole: a compound with a short part by an
// edit anywhere, any other by an edit at a joint of its parts.
//
// The test is cheap where the lists are sorted plain words: the edits
// that keep the word's first letters are found by walking the entries
// that begin with them, each compared with the word once; only the edits
// of the first letter, and those at a position where too many entries
// begin alike, are looked up one by one. The verdict is remembered for
// each word until a list changes.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "driver/lauf.hpp"
#include "lists/listen.hpp"
#include "lists/wortfilter.hpp"
#include "recognition/erkennung.hpp"
#include "scanner/alphabet.hpp"
#include "scanner/scanner.hpp"

namespace ww {

Tippfehlergedaechtnis tippfehlergedaechtnis;

namespace {

constexpr std::int32_t kurzer_teil = 3;  // a part of at most so many letters is short
constexpr std::size_t fester_anfang = 1;  // edits of the first letter are looked up one by one

// Which positions of the word an edit may touch.
struct Stellen {
    std::size_t ueberall_ab = wortbreite + 1;  // every position from this one
    bool nah[wortbreite + 1] = {};
    std::size_t erste = wortbreite;  // the first position that may be touched
    bool stelle(std::size_t i) const { return i >= ueberall_ab || nah[i]; }
    void erlauben(std::size_t i) {
        nah[i] = true;
        if (i < erste) erste = i;
    }
};

// The lists a word known as a whole may come from: the standard list, the
// supplement, the user and the text list. The whole-word and the British
// list hold rarer words: being one edit from one of them says little, and
// looking there would cost as much again.
struct Listenwahl {
    const Wortliste* liste[4] = {};
    int anzahl = 0;
};
Listenwahl listen_im_gebrauch() {
    Listenwahl w;
    auto dazu = [&w](const Wortliste& l) {
        if (l.anzahl > 0) w.liste[w.anzahl++] = &l;
    };
    dazu(listen.standard);
    dazu(listen.erg);
    if (!dateien.namespecial.empty()) dazu(listen.special);
    if (!dateien.namespecial2.empty()) dazu(listen.special2);
    return w;
}

// Whether k bytes at a and b agree. The rests compared here are a few
// bytes long, shorter than a call of memcmp would be worth.
inline bool gleiche_bytes(const char* a, const char* b, std::size_t k) {
    for (std::size_t i = 0; i < k; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Where the one edit between the word w (n bytes) and the entry e (m
// bytes) lies: the position of the letter dropped, added, replaced or of
// the first of two swapped; -1 when e is no one edit from w, or differs in
// the case of a letter alone. Both share their first `gleich` bytes.
long edit_stelle(const char* w, std::size_t n, const char* e, std::size_t m, std::size_t gleich) {
    std::size_t j = gleich;
    while (j < n && j < m && w[j] == e[j]) ++j;
    if (m == n) {
        if (j == n) return -1;
        const auto a = static_cast<unsigned char>(w[j]);
        const auto b = static_cast<unsigned char>(e[j]);
        if (gleiche_bytes(w + j + 1, e + j + 1, n - j - 1)) return neutolow(a) == neutolow(b) ? -1 : static_cast<long>(j);
        const bool tausch = j + 1 < n && w[j] == e[j + 1] && w[j + 1] == e[j] && gleiche_bytes(w + j + 2, e + j + 2, n - j - 2);
        return tausch ? static_cast<long>(j) : -1;
    }
    if (m == n + 1) return gleiche_bytes(w + j, e + j + 1, n - j) ? static_cast<long>(j) : -1;
    if (m + 1 == n) return gleiche_bytes(w + j + 1, e + j, m - j) ? static_cast<long>(j) : -1;
    return -1;
}

// Among the entries lo to hi, the first at or after the bytes p (k of
// them), or the first that no longer begins with them (bis: true). A long
// range of a list with samples is searched through them, for the first
// entry not below the bytes, or not below the least bytes that sort after
// all that begin with them (the last byte below 0xFF raised by one, the
// 0xFF bytes after it dropped).
std::int32_t grenze(const Wortliste& l, const char* p, std::size_t k, bool bis, std::int32_t lo, std::int32_t hi) {
    if (hi - lo > 2 * stichprobenabstand && !l.stichproben().empty() && k < wortbreite) {
        char schranke[wortbreite];
        std::memcpy(schranke, p, k);
        std::size_t m = k;
        if (bis) {
            while (m > 0 && static_cast<unsigned char>(schranke[m - 1]) == 0xFF) --m;
            if (m == 0) return hi;
            schranke[m - 1] = static_cast<char>(static_cast<unsigned char>(schranke[m - 1]) + 1);
        }
        schranke[m] = '\0';
        return untere_grenze(l, schranke, lo, hi - 1);
    }
    while (lo < hi) {
        const std::int32_t mid = lo + (hi - lo) / 2;
        const int r = std::strncmp(l.eintrag(mid), p, k);
        if (r < 0 || (bis && r == 0))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// The letters an edit may put in: the ASCII ones, and in German the
// umlauts and sharp s of code page 850.
struct Buchstaben {
    unsigned char zeichen[30] = {};
    int anzahl = 0;
};
Buchstaben einfuegbare() {
    Buchstaben b;
    for (unsigned char c = 'a'; c <= 'z'; ++c) b.zeichen[b.anzahl++] = c;
    if (optionen.englisch != an)
        for (unsigned char c : {0x84, 0x94, 0x81, 0xE1}) b.zeichen[b.anzahl++] = c;
    return b;
}

// Whether entries von to bis of a plain list hold the form k; they all
// begin with its first d bytes. A longer row of a list with samples is
// searched through them: their keys lie close together, where the probes
// of a search among the entries would each wait for the memory twice.
bool in_folge(const Wortliste& l, std::int32_t von, std::int32_t bis, const char* k, std::size_t d) {
    if (bis - von > 2 * stichprobenabstand && !l.stichproben().empty()) {
        const std::int32_t g = untere_grenze(l, k, von, bis - 1);
        return g < bis && sort_function(l.eintrag(g) + d, k + d) == 0;
    }
    const char* text = l.text();
    const std::int32_t* offsets = l.offsets();
    while (von < bis) {
        const std::int32_t mid = von + (bis - von) / 2;
        const int r = sort_function(text + offsets[mid] + d, k + d);
        if (r == 0) return true;
        if (r < 0)
            von = mid + 1;
        else
            bis = mid;
    }
    return false;
}

// The entries of a plain list by their first two bytes, built for each
// first byte the first time a form beginning with it is looked up: the
// second bytes that occur after it, in order, and where each one's entries
// begin. Most edits of a word's first letters give two letters no entry
// begins with; these are then answered without a search, the others are
// searched among the few entries that begin alike. Kept apart from the
// list and rebuilt when the list changes.
// A set of bytes, one bit each, with the number of members in the words
// before each, so that a member's rank costs one count of bits.
struct Bytemenge {
    std::uint64_t bits[4] = {};
    std::uint8_t davor[4] = {};
    void setzen(unsigned char c) { bits[c >> 6] |= std::uint64_t{1} << (c & 63); }
    void zaehlen() {
        for (int w = 1; w < 4; ++w) davor[w] = static_cast<std::uint8_t>(davor[w - 1] + std::popcount(bits[w - 1]));
    }
    bool hat(unsigned char c) const { return (bits[c >> 6] >> (c & 63) & 1) != 0; }
    // The number of members below c.
    std::uint32_t rang(unsigned char c) const {
        return davor[c >> 6] + static_cast<std::uint32_t>(std::popcount(bits[c >> 6] & ((std::uint64_t{1} << (c & 63)) - 1)));
    }
};
struct Zweierfolge {
    bool gebaut = false;
    Bytemenge zweite;          // the second bytes that occur
    std::uint32_t erste = 0;       // where their beginnings stand in `anfaenge`, in order; one more: the end
};
struct Zweierindex {
    const Wortliste* liste = nullptr;
    std::uint32_t stand = 0;
    std::int32_t anzahl = 0;
    const char* text = nullptr;
    std::vector<Zweierfolge> folgen;  // by first byte, from the list's first use
    std::vector<std::int32_t> anfaenge;
};
std::array<Zweierindex, 4> zweierindizes;

Zweierindex& zweierindex(const Wortliste& l) {
    Zweierindex* frei = nullptr;
    for (Zweierindex& z : zweierindizes) {
        if (z.liste == &l) {
            frei = &z;
            break;
        }
        if (frei == nullptr && z.liste == nullptr) frei = &z;
    }
    if (frei == nullptr) frei = &zweierindizes[0];
    if (frei->liste != &l || frei->stand != l.stand || frei->anzahl != l.anzahl || frei->text != l.text()) {
        frei->liste = &l;
        frei->stand = l.stand;
        frei->anzahl = l.anzahl;
        frei->text = l.text();
        frei->folgen.assign(256, Zweierfolge{});
        frei->anfaenge.clear();
    }
    return *frei;
}

// The runs of entries a to e that agree in byte d, all of which agree in
// the bytes before it: in list order, the bytes at d ascend. Each run's
// byte is set in `bytes` and its beginning handed to `anfang`, and at last
// e. A run is mostly short: its end is found by steps that double, then
// halve.
template <typename Anfang>
void laeufe(const Wortliste& l, std::int32_t a, std::int32_t e, std::size_t d, Bytemenge& bytes,
            Anfang anfang) {
    const char* text = l.text();
    const std::int32_t* offsets = l.offsets();
    auto byte = [text, offsets, d](std::int32_t i) { return static_cast<unsigned char>(text[static_cast<std::size_t>(offsets[i]) + d]); };
    while (a < e) {
        const unsigned char c = byte(a);
        bytes.setzen(c);
        anfang(a);
        std::int32_t lo = a + 1;
        std::int32_t schritt = 1;
        while (lo + schritt <= e && byte(lo + schritt - 1) == c) {
            lo += schritt;
            schritt *= 2;
        }
        std::int32_t hi = std::min(e, lo + schritt - 1);
        while (lo < hi) {
            const std::int32_t mid = lo + (hi - lo) / 2;
            if (byte(mid) == c)
                lo = mid + 1;
            else
                hi = mid;
        }
        a = lo;
    }
    anfang(e);
    bytes.zaehlen();
}


// The entries of a plain list that begin with the bytes x and y: von to
// bis. False when there are none.
bool zweierbereich(const Wortliste& l, unsigned char x, unsigned char y, std::int32_t& von, std::int32_t& bis) {
    Zweierindex& z = zweierindex(l);
    Zweierfolge& f = z.folgen[x];
    if (!f.gebaut) {
        f.gebaut = true;
        f.erste = static_cast<std::uint32_t>(z.anfaenge.size());
        // The entries of the first byte x, exactly, as the list's index
        // gives them roughly.
        std::int32_t a = l.position[x];
        std::int32_t e = x < 255 ? l.position[x + 1] : l.anzahl;
        while (e < l.anzahl && static_cast<unsigned char>(l.eintrag(e)[0]) == x) ++e;
        while (a < e && static_cast<unsigned char>(l.eintrag(a)[0]) != x) ++a;
        laeufe(l, a, e, 1, f.zweite, [&z](std::int32_t i) { z.anfaenge.push_back(i); });
    }
    if (!f.zweite.hat(y)) return false;
    const std::uint32_t i = f.erste + f.zweite.rang(y);
    von = z.anfaenge[i];
    bis = z.anfaenge[i + 1];
    return true;
}

// The lookup of one edited form in a list.
bool form_in_liste(const Wortliste& l, const char* k) {
    if (!l.einfach()) return listensuche_einmal(l, k) == 0;
    const auto y = static_cast<unsigned char>(k[1]);
    std::int32_t von = 0;
    std::int32_t bis = 0;
    if (!zweierbereich(l, static_cast<unsigned char>(k[0]), y, von, bis)) return false;
    // An entry of one byte is the only one whose second byte is its end.
    if (y == 0) return true;
    return filter_vielleicht(l.filter(), k, std::strlen(k)) && in_folge(l, von, bis, k, 2);
}

// The edits at position d of the word w (n bytes) looked up one by one
// among the entries von to bis, which all begin with w's first d bytes.
bool an_stelle_suchen(const Wortliste& l, std::int32_t von, std::int32_t bis, const char* w, std::size_t n,
                      std::size_t d, const Stellen& s, const Buchstaben& buchstaben) {
    // Each form is searched only among the entries that agree with it in
    // byte d too: behind the first byte the index of two bytes gives
    // them, further on the runs of byte d among von to bis.
    Bytemenge bytes;
    std::int32_t anfaenge[257];
    if (d >= 2) {
        int z = 0;
        laeufe(l, von, bis, d, bytes, [&anfaenge, &z](std::int32_t i) { anfaenge[z++] = i; });
    }
    auto da = [&](const char* k) {
        if (d == 1) return form_in_liste(l, k);
        const auto c = static_cast<unsigned char>(k[d]);
        if (!bytes.hat(c)) return false;
        // The entry of d bytes alone is the only one whose byte d is its end.
        if (c == 0) return true;
        if (!filter_vielleicht(l.filter(), k, std::strlen(k))) return false;
        const std::uint32_t i = bytes.rang(c);
        return in_folge(l, anfaenge[i], anfaenge[i + 1], k, d + 1);
    };
    char k[wortbreite + 1];
    std::memcpy(k, w, n + 1);
    if (s.stelle(d) && n >= 3) {  // w[d] dropped
        std::memcpy(k + d, w + d + 1, n - d);
        if (da(k)) return true;
        std::memcpy(k, w, n + 1);
    }
    if (d + 1 < n && s.stelle(d) && w[d] != w[d + 1]) {  // w[d] and w[d + 1] swapped
        k[d] = w[d + 1];
        k[d + 1] = w[d];
        if (da(k)) return true;
        k[d] = w[d];
        k[d + 1] = w[d + 1];
    }
    if (s.stelle(d)) {  // w[d] replaced
        const unsigned char alt = neutolow(static_cast<unsigned char>(w[d]));
        for (int j = 0; j < buchstaben.anzahl; ++j) {
            if (buchstaben.zeichen[j] == alt) continue;
            k[d] = static_cast<char>(buchstaben.zeichen[j]);
            if (da(k)) return true;
        }
        k[d] = w[d];
    }
    if ((d > 0 && s.stelle(d - 1)) || s.stelle(d)) {  // a letter added before w[d]
        std::memcpy(k + d + 1, w + d, n - d + 1);
        for (int j = 0; j < buchstaben.anzahl; ++j) {
            k[d] = static_cast<char>(buchstaben.zeichen[j]);
            if (da(k)) return true;
        }
    }
    return false;
}

// A walk of more entries than this costs more than looking the edits at
// one position up one by one.
constexpr std::int32_t laengster_gang = 512;

// Whether a plain list holds a word one edit from w (n bytes) at an
// allowed position from `ab` on. The entries that begin with w's first
// ab bytes are walked; while they are many, the edits at the next
// position are looked up among them and one byte more is kept.
bool nachbar_in_folge(const Wortliste& l, const char* w, std::size_t n, std::size_t ab, const Stellen& s,
                      const Buchstaben& buchstaben) {
    // The entries of w's first byte, as the list's index gives them.
    const auto x = static_cast<unsigned char>(w[0]);
    std::int32_t von = l.position[x];
    std::int32_t bis = x < 255 ? std::min(l.anzahl, l.position[x + 1] + 1) : l.anzahl;
    von = grenze(l, w, ab, false, von, bis);
    bis = grenze(l, w, ab, true, von, bis);
    while (bis - von > laengster_gang && ab < n) {
        if (an_stelle_suchen(l, von, bis, w, n, ab, s, buchstaben)) return true;
        ++ab;
        von = grenze(l, w, ab, false, von, bis);
        bis = grenze(l, w, ab, true, von, bis);
    }
    // An entry ends at the zero bytes before the next one.
    const char* text = l.text();
    const std::int32_t* offsets = l.offsets();
    for (std::int32_t i = von; i < bis; ++i) {
        const char* e = text + offsets[i];
        std::size_t m = i + 1 < l.anzahl ? static_cast<std::size_t>(offsets[i + 1] - offsets[i])
                                         : l.textgroesse() - 1 - static_cast<std::size_t>(offsets[i]);
        if (m < n) continue;  // at most n - 2 bytes before its zero
        while (m > 0 && e[m - 1] == '\0') --m;
        if (m + 1 < n || m > n + 1) continue;
        const long j = edit_stelle(w, n, e, m, ab);
        if (j < 0) continue;
        const auto k = static_cast<std::size_t>(j);
        // A letter added stands between two; a swap counts at its first.
        if (s.stelle(k) || (k > 0 && m > n && s.stelle(k - 1))) return true;
    }
    return false;
}

// The lookup of one edited form in the lists, as written and, capitalised,
// in lower case too.
bool form_bekannt(char* k, const Listenwahl& wahl) {
    for (int i = 0; i < wahl.anzahl; ++i)
        if (form_in_liste(*wahl.liste[i], k)) return true;
    const auto erstes = static_cast<unsigned char>(k[0]);
    if (neuislow(erstes) || neutolow(erstes) == erstes) return false;
    k[0] = static_cast<char>(neutolow(erstes));
    for (int i = 0; i < wahl.anzahl; ++i)
        if (form_in_liste(*wahl.liste[i], k)) return true;
    return false;
}

// The edits of the word o (n bytes, as written) one by one, at allowed
// positions before `bis`: each form is looked up in the lists.
bool einzeln_suchen(const char* o, std::size_t n, std::size_t bis, const Stellen& s, const Listenwahl& wahl) {
    const bool gross0 = gross(static_cast<unsigned char>(o[0]));
    // Position 0 keeps its case through every edit.
    auto anfang = [gross0](unsigned char c) { return static_cast<char>(gross0 ? neutoup(c) : neutolow(c)); };
    auto klein = [](char c) { return static_cast<char>(neutolow(static_cast<unsigned char>(c))); };
    const Buchstaben buchstaben = einfuegbare();
    char k[wortbreite + 1];
    if (bis > n) bis = n;

    for (std::size_t i = 0; i < bis && n >= 3; ++i) {  // one letter dropped
        if (!s.stelle(i)) continue;
        std::memcpy(k, o, i);
        std::memcpy(k + i, o + i + 1, n - i);
        if (i == 0) k[0] = anfang(static_cast<unsigned char>(k[0]));
        if (form_bekannt(k, wahl)) return true;
    }
    for (std::size_t i = 0; i < bis && i + 1 < n; ++i) {  // two neighbours swapped
        if (!s.stelle(i)) continue;
        if (neutolow(static_cast<unsigned char>(o[i])) == neutolow(static_cast<unsigned char>(o[i + 1]))) continue;
        std::memcpy(k, o, n + 1);
        k[i] = o[i + 1];
        k[i + 1] = o[i];
        if (i == 0) {
            k[0] = anfang(static_cast<unsigned char>(k[0]));
            if (gross0) k[1] = klein(k[1]);
        }
        if (form_bekannt(k, wahl)) return true;
    }
    for (std::size_t i = 0; i < bis; ++i) {  // one letter replaced
        if (!s.stelle(i)) continue;
        const unsigned char alt = neutolow(static_cast<unsigned char>(o[i]));
        for (int j = 0; j < buchstaben.anzahl; ++j) {
            const unsigned char c = buchstaben.zeichen[j];
            if (c == alt) continue;  // a change of case alone is no slip of a letter
            std::memcpy(k, o, n + 1);
            k[i] = i == 0 ? anfang(c) : static_cast<char>(c);
            if (form_bekannt(k, wahl)) return true;
        }
    }
    for (std::size_t i = 0; i < bis; ++i) {  // one letter added before o[i]
        if (!(i > 0 && s.stelle(i - 1)) && !s.stelle(i)) continue;
        for (int j = 0; j < buchstaben.anzahl; ++j) {
            const unsigned char c = buchstaben.zeichen[j];
            std::memcpy(k, o, i);
            std::memcpy(k + i + 1, o + i, n - i + 1);
            if (i == 0 && gross0) k[1] = klein(k[1]);
            k[i] = i == 0 ? anfang(c) : static_cast<char>(c);
            if (form_bekannt(k, wahl)) return true;
        }
    }
    return false;
}

bool untersuchen(const char* o, std::size_t n) {
    const auto& e = erkennung;
    Stellen s;
    bool kurz = false;
    for (int t = 0; t < e.anzahl_schnitte; ++t) {
        const Schnitt& z = e.schnitte[t];
        const auto kopf = static_cast<std::size_t>(z.kopf);
        if (z.vorsilbe || z.kopf <= kurzer_teil || z.ende - z.kopf <= kurzer_teil) kurz = true;
        // A short last part: its letters and the one on each side; any
        // joint: the letters on both sides of it.
        const auto ende = z.ende - z.kopf <= kurzer_teil ? static_cast<std::size_t>(z.ende) : kopf;
        for (std::size_t i = kopf - 1; i <= ende && i < n; ++i) s.erlauben(i);
    }
    // A short part: an edit anywhere.
    if (kurz) {
        s.ueberall_ab = 0;
        s.erste = std::min(s.erste, s.ueberall_ab);
    }
    const Listenwahl wahl = listen_im_gebrauch();
    // The walk keeps the letters before the first position allowed.
    const std::size_t ab_folge = std::max(fester_anfang, s.erste);
    if (ab_folge > n) return einzeln_suchen(o, n, n, s, wahl);
    if (s.erste < fester_anfang && einzeln_suchen(o, n, fester_anfang, s, wahl)) return true;

    // The later edits: plain lists by their walk, the others form by form.
    char klein[wortbreite];
    std::memcpy(klein, o, n + 1);
    klein[0] = static_cast<char>(neutolow(static_cast<unsigned char>(o[0])));
    // A capitalised compound of long parts is compared with words of its
    // own case only: such a capital is nearly always a noun's.
    const bool zwei_schreibungen = klein[0] != o[0] && s.ueberall_ab == 0;
    const Buchstaben buchstaben = einfuegbare();
    for (int i = 0; i < wahl.anzahl; ++i) {
        const Wortliste& l = *wahl.liste[i];
        if (!l.einfach()) continue;
        if (nachbar_in_folge(l, o, n, ab_folge, s, buchstaben)) return true;
        if (zwei_schreibungen && nachbar_in_folge(l, klein, n, ab_folge, s, buchstaben)) return true;
    }
    for (int i = 0; i < wahl.anzahl; ++i) {
        if (wahl.liste[i]->einfach()) continue;
        Listenwahl eine;
        eine.liste[eine.anzahl++] = wahl.liste[i];
        Stellen spaeter = s;
        spaeter.ueberall_ab = std::max(spaeter.ueberall_ab, ab_folge);
        for (std::size_t j = 0; j < ab_folge; ++j) spaeter.nah[j] = false;
        if (einzeln_suchen(o, n, n, spaeter, eine)) return true;
    }
    return false;
}

// The states of the lists the verdicts were found with.
std::uint64_t listenstand() {
    std::uint64_t h = 0;
    for (const Wortliste* l : {&listen.standard, &listen.erg, &listen.special, &listen.special2})
        h = h * 1000003u + l->stand + static_cast<std::uint64_t>(l->anzahl);
    return h;
}

}  // namespace

void Tippfehlergedaechtnis::reset() {
    urteile.clear();
    stand = 0;
    zweierindizes = {};
}

bool tippfehler_verdacht(const char* wort, unsigned char erstes) {
    const std::size_t n = std::strlen(wort);
    if (erkennung.anzahl_schnitte == 0 || n + 2 > wortbreite) return false;
    char o[wortbreite];
    std::memcpy(o, wort, n + 1);
    o[0] = static_cast<char>(erstes);

    auto& g = tippfehlergedaechtnis;
    const std::uint64_t stand = listenstand();
    if (stand != g.stand) {
        g.urteile.clear();
        g.stand = stand;
    }
    const std::string schluessel(o, n);
    if (const auto it = g.urteile.find(schluessel); it != g.urteile.end()) return it->second;
    const bool verdacht = untersuchen(o, n);
    if (g.urteile.size() >= Tippfehlergedaechtnis::max_urteile) g.urteile.clear();
    g.urteile.emplace(schluessel, verdacht);
    return verdacht;
}

}  // namespace ww
