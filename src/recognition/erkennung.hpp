// Word recognition: list lookups and compound analysis.
#pragma once

#include <cstddef>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>

namespace ww {

struct Wortliste;

inline constexpr std::size_t teilbreite = 50;  // 49 characters + terminator

// One split that made a word known: the word being split begins where the
// whole word begins, so its first part is bytes 0 to kopf of the whole word
// and its last part bytes kopf to ende.
struct Schnitt {
    std::int32_t kopf = 0;
    std::int32_t ende = 0;
    bool vorsilbe = false;  // the first part is known only as a prefix
};
inline constexpr int maxschnitte = 8;  // splits recorded per word; more are not

struct Erkennungszustand {
    int tiefe = 0;
    int norekur = 0;
    char Gefunden[6][teilbreite] = {};
    char Rest[teilbreite] = {};
    std::int32_t aktpos = 0;
    // While a whole word is analysed: aktpos is still to be found for the
    // word as written, should the word turn out unknown.
    bool aktpos_offen = false;
    std::int32_t specialpos = 0;
    std::int32_t specialpos2 = 0;
    // The splits of the word that such accepted last, innermost first.
    Schnitt schnitte[maxschnitte] = {};
    int anzahl_schnitte = 0;
    void reset() { *this = Erkennungszustand{}; }
};
extern Erkennungszustand erkennung;

// The verdicts of the typo test by word, valid while the lists stay as
// they were (stand); emptied when full. Its reset empties the test's
// index of the lists' first two bytes too.
struct Tippfehlergedaechtnis {
    static constexpr std::size_t max_urteile = 1 << 14;
    std::unordered_map<std::string, bool> urteile;
    std::uint64_t stand = 0;
    void reset();
};
extern Tippfehlergedaechtnis tippfehlergedaechtnis;

// What the analysis of a whole word found it to be, for the words it knows.
enum class Wortbefund : std::uint8_t { offen, bekannt, zusammengesetzt };

// Everything a verdict on a word depends on besides the word: the lists
// and tables it is looked up in (each list's state and size, each table's
// size), the way the analysis is run, and whether the document is of
// British spelling.
using Erkennungsstand = std::array<std::uint32_t, 20>;

// The verdicts on the whole words of running text met last, by the word
// as decoded: a few common words make up half of any text, and each time
// they come the whole analysis (every list, the compound splits, the typo
// test) would give the same verdict. A word's place is chosen by its
// hash; a word met later takes the place over. Only words found known
// are kept, and all of them only while the state they were found in
// stays as it is.
struct Wortgedaechtnis {
    static constexpr std::size_t laengstes = 14;  // longer words are not kept
    // A place: the word's length and its bytes, zeros after them (all zero:
    // empty), then the verdict; its first fifteen bytes are compared at
    // once with those of the word sought.
    struct Fach {
        std::uint8_t schluessel[laengstes + 1] = {};
        Wortbefund befund = Wortbefund::offen;
    };
    static_assert(sizeof(Fach) == 16);
    static constexpr std::size_t faecher = 4096;
    Fach fach[faecher] = {};
    Erkennungsstand stand{};
    void reset() { *this = Wortgedaechtnis{}; }
};
extern Wortgedaechtnis wortgedaechtnis;

// Brings the memory of verdicts up to the state the next words are
// analysed in (with the analysis starting at norekur): a change of that
// state empties it. To be called before the first word of a stretch of
// text, and again after anything that may change the state (a word's
// analysis, which may load a list; the dialogue).
void wortgedaechtnis_abgleichen(int norekur);
// A word's place in the memory of verdicts, found once for the question
// and for keeping the answer after the word's analysis: the first fifteen
// bytes a place holds for it (its length, its bytes, zeros) as two
// numbers, and the place its hash chooses (none for a word too long).
struct Wortplatz {
    std::uint64_t vorn = 0;
    std::uint64_t hinten = 0;  // the byte where a place holds its verdict stays 0
    Wortgedaechtnis::Fach* fach = nullptr;
};
// The place of the word of n bytes. Its buffer must hold at least
// Wortgedaechtnis::laengstes bytes (the scanner's word buffer does),
// however short the word.
Wortplatz wortplatz(const char* wort, std::size_t n);
// The verdict kept for the word; offen when none is kept. In line: it is
// asked for every word of running text.
inline Wortbefund gemerkter_befund(const Wortplatz& p) {
    if (!p.fach) return Wortbefund::offen;
    // The place's sixteen bytes, as the bytes of the object they are.
    const auto* bytes = reinterpret_cast<const unsigned char*>(p.fach);
    std::uint64_t vorn, hinten;
    std::memcpy(&vorn, bytes, 8);
    std::memcpy(&hinten, bytes + 8, 8);
    // The verdict's byte, the last of the sixteen, wherever it lies in the number.
    constexpr std::uint64_t urteil = std::endian::native == std::endian::little ? std::uint64_t{0xFF} << 56 : 0xFF;
    hinten &= ~urteil;
    return vorn == p.vorn && hinten == p.hinten ? p.fach->befund : Wortbefund::offen;
}
// Keeps the verdict of a word found known.
void befund_merken(const Wortplatz& p, Wortbefund befund);

// Searches one list for a word within its first-letter range. 0 when an
// entry matched; the last midpoint goes to *mitte when it is given.
int listensuche(const Wortliste& liste, const char* wort, std::int32_t* mitte);
// The same search without the list's search memory, for words looked up
// once (the neighbours of a word tried by the typo test).
int listensuche_einmal(const Wortliste& liste, const char* wort);
// The first entry of lo..hi that does not sort below the word, hi + 1 when
// every one does, found through the list's samples; for a list whose
// entries rise and that has samples.
std::int32_t untere_grenze(const Wortliste& liste, const char* wort, std::int32_t lo, std::int32_t hi);
int endungen(const char* rest, unsigned char klasse);
int kontrolle_ignoriert();
int kontrolle_aufgenommen();
int kontrollespecial();
int kontrollespecial2();

// 0 when the word (changeable in place) is known.
int such(char* wort);
int vorsilben(char* teil);

// Whether a word that such knows only as a compound (after the splits in
// erkennung.schnitte) looks like a typo of a word known as a whole: one
// letter dropped, added, replaced or two neighbours swapped give such a
// word. wort is the word as such left it, erstes its first byte as written.
bool tippfehler_verdacht(const char* wort, unsigned char erstes);

}  // namespace ww
