// The word filter of a compiled list: a bit table that every entry has
// set its bits in, so that a word missing from the list is told so
// without a search in nearly every case.
//
// Most lookups of a document miss: the parts a compound is split into, a
// capitalised word before its retry in lower case, the other lists a word
// is looked for in, the edits the typo test tries. A search among the
// entries answers a miss as dearly as a hit (the samples, an offset and
// the text each wait for memory); the filter answers it from one cache
// line. A word whose bits are all set may still be missing (about one in
// a hundred) and is searched as before: the filter never says "missing"
// of an entry.
//
// The table is made of blocks of 64 bytes, the size of a cache line. A
// word's hash chooses one block and six bits in it. The hash and the
// layout are part of the compiled form: a change of either needs a new
// format version.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace ww {

inline constexpr std::size_t filterblockworte = 8;  // 64-bit words of a block
inline constexpr std::size_t filterbits_je_eintrag = 10;
inline constexpr int filterbits_je_wort = 6;

// The number of blocks for a list of n entries.
inline std::uint32_t filterbloecke_fuer(std::uint32_t n) {
    constexpr std::uint64_t blockbits = 64 * filterblockworte;
    return static_cast<std::uint32_t>((std::uint64_t{n} * filterbits_je_eintrag + blockbits - 1) / blockbits);
}

// The hash of a word of n bytes: eight bytes at a time, as the processor
// reads them (a compiled form is only read on the byte order that wrote it).
inline std::uint64_t filterwert(const char* wort, std::size_t n) {
    constexpr std::uint64_t faktor = 0x9E3779B97F4A7C15ull;
    std::uint64_t h = 0x243F6A8885A308D3ull ^ (n * faktor);
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x;
        std::memcpy(&x, wort + i, 8);
        h = (h ^ x) * faktor;
        h ^= h >> 29;
    }
    // The last n - i bytes (fewer than eight) as a number, the first one
    // lowest: from two loads that overlap where they hold the same bytes,
    // which a loop over the bytes would leave to a guess at its end.
    const std::size_t r = n - i;
    const auto* b = reinterpret_cast<const unsigned char*>(wort + i);
    std::uint64_t rest = 0;
    if (r >= 4) {
        std::uint32_t vorn, hinten;
        std::memcpy(&vorn, b, 4);
        std::memcpy(&hinten, b + r - 4, 4);
        if constexpr (std::endian::native == std::endian::big) {
            vorn = __builtin_bswap32(vorn);
            hinten = __builtin_bswap32(hinten);
        }
        rest = vorn | (std::uint64_t{hinten} << (8 * (r - 4)));
    } else if (r > 0) {
        rest = b[0] | (std::uint64_t{b[r / 2]} << (8 * (r / 2))) | (std::uint64_t{b[r - 1]} << (8 * (r - 1)));
    }
    h = (h ^ rest) * faktor;
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    return h;
}

// Where a word's bits lie: the block chosen by the top half of its hash
// scaled to the number of blocks (at least one), as the index of its first
// 64-bit word, and the bits, nine bits each of the hash mixed once more.
// The writer and the test of a word take the one choice.
struct Filterstelle {
    std::size_t block;
    std::uint64_t bits;
};
inline Filterstelle filterstelle(std::size_t bloecke, std::uint64_t h) {
    return {static_cast<std::size_t>(((h >> 32) * bloecke) >> 32) * filterblockworte, (h ^ (h >> 31)) * 0xBF58476D1CE4E5B9ull};
}

// Sets the word's bits in the table (bloecke blocks of filterblockworte words).
inline void filter_eintragen(std::uint64_t* tabelle, std::size_t bloecke, const char* wort, std::size_t n) {
    const Filterstelle s = filterstelle(bloecke, filterwert(wort, n));
    std::uint64_t* block = tabelle + s.block;
    std::uint64_t b = s.bits;
    for (int k = 0; k < filterbits_je_wort; ++k, b >>= 9) block[(b >> 6) & 7] |= std::uint64_t{1} << (b & 63);
}

// False when the word is certainly no entry of the list the table was
// made for; true when it may be one. An empty table knows nothing: true.
inline bool filter_vielleicht(std::span<const std::uint64_t> tabelle, std::uint64_t wert) {
    const std::size_t bloecke = tabelle.size() / filterblockworte;
    if (bloecke == 0) return true;
    const Filterstelle s = filterstelle(bloecke, wert);
    const std::uint64_t* block = tabelle.data() + s.block;
    std::uint64_t b = s.bits;
    bool alle = true;
    for (int k = 0; k < filterbits_je_wort; ++k, b >>= 9) alle &= (block[(b >> 6) & 7] >> (b & 63) & 1) != 0;
    return alle;
}
inline bool filter_vielleicht(std::span<const std::uint64_t> tabelle, const char* wort, std::size_t n) {
    return filter_vielleicht(tabelle, filterwert(wort, n));
}

}  // namespace ww
