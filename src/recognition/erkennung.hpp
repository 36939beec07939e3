// Word recognition: list lookups and compound analysis.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ww {

struct Wortliste;

inline constexpr std::size_t teilbreite = 50;  // 49 characters + terminator

struct Erkennungszustand {
    int tiefe = 0;
    int norekur = 0;
    char Gefunden[6][teilbreite] = {};
    char Rest[teilbreite] = {};
    std::int32_t aktpos = 0;
    std::int32_t specialpos = 0;
    std::int32_t specialpos2 = 0;
    void reset() { *this = Erkennungszustand{}; }
};
extern Erkennungszustand erkennung;

// Searches one list for a word within its first-letter range. 0 when an
// entry matched; the last midpoint goes to *mitte when it is given.
int listensuche(const Wortliste& liste, const char* wort, std::int32_t* mitte);
int endungen(const char* rest, unsigned char klasse);
int kontrolle_ignoriert();
int kontrolle_aufgenommen();
int kontrollespecial();
int kontrollespecial2();

// 0 when the word (changeable in place) is known.
int such(char* wort);
int vorsilben(char* teil);

}  // namespace ww
