// Word recognition: list lookups and compound analysis.
#pragma once

#include <cstddef>
#include <cstdint>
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

// Searches one list for a word within its first-letter range. 0 when an
// entry matched; the last midpoint goes to *mitte when it is given.
int listensuche(const Wortliste& liste, const char* wort, std::int32_t* mitte);
// The same search without the list's search memory, for words looked up
// once (the neighbours of a word tried by the typo test).
int listensuche_einmal(const Wortliste& liste, const char* wort);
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
