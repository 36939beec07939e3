// The spelling of an English document: when it writes more of the British
// list's own spellings ("colour", "centre") than of the American list's
// ("color", "center"), the British spellings are known in it as well. The
// look at each file counts its words; the lists of the spellings of each
// side (wortweng.bri, wortweng.ame) decide once they are loaded.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lists/listen.hpp"

namespace ww {

// Words by a hash of their bytes, the first letter lowered, to how often
// a file writes them: an open-addressing table, as a file's look counts
// every word of it and must stay cheap beside the checking.
class Worthaeufigkeit {
public:
    void zaehlen(std::uint64_t h, std::uint32_t n = 1) {
        if (h == 0) h = 1;  // 0 marks a free slot
        if (2 * (belegt_ + 1) > schluessel_.size()) wachsen();
        std::size_t i = platz(h);
        while (schluessel_[i] != 0 && schluessel_[i] != h) i = (i + 1) & (schluessel_.size() - 1);
        if (schluessel_[i] == 0) {
            schluessel_[i] = h;
            ++belegt_;
        }
        zahl_[i] += n;
    }
    std::uint32_t wie_oft(std::uint64_t h) const {
        if (schluessel_.empty()) return 0;
        if (h == 0) h = 1;
        for (std::size_t i = platz(h);; i = (i + 1) & (schluessel_.size() - 1)) {
            if (schluessel_[i] == h) return zahl_[i];
            if (schluessel_[i] == 0) return 0;
        }
    }
    bool leer() const { return belegt_ == 0; }
    // Each word with its count.
    template <typename F>
    void jedes(F f) const {
        for (std::size_t i = 0; i < schluessel_.size(); ++i)
            if (schluessel_[i] != 0) f(schluessel_[i], zahl_[i]);
    }

private:
    std::size_t platz(std::uint64_t h) const { return (h ^ (h >> 29)) & (schluessel_.size() - 1); }
    void wachsen() {
        std::vector<std::uint64_t> vorige(schluessel_.empty() ? 1024 : 2 * schluessel_.size(), 0);
        std::vector<std::uint32_t> vorige_zahl(vorige.size(), 0);
        vorige.swap(schluessel_);
        vorige_zahl.swap(zahl_);
        belegt_ = 0;
        for (std::size_t i = 0; i < vorige.size(); ++i)
            if (vorige[i] != 0) zaehlen(vorige[i], vorige_zahl[i]);
    }
    std::vector<std::uint64_t> schluessel_;
    std::vector<std::uint32_t> zahl_;
    std::size_t belegt_ = 0;
};

inline constexpr std::uint64_t worthash_anfang = 14695981039346656037ull;
constexpr std::uint64_t worthash_weiter(std::uint64_t h, unsigned char c) { return (h ^ c) * 1099511628211ull; }
// The hash of a whole word, its first letter lowered.
constexpr std::uint64_t worthash(std::string_view wort) {
    std::uint64_t h = worthash_anfang;
    for (std::size_t i = 0; i < wort.size(); ++i) {
        auto c = static_cast<unsigned char>(wort[i]);
        if (i == 0 && c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c | 0x20);
        h = worthash_weiter(h, c);
    }
    return h;
}

struct Schreibung {
    Wortliste britisch = einfache_wortliste();     // spellings the British list has and the American one lacks
    Wortliste amerikanisch = einfache_wortliste(); // and the other way round
    std::string britname, amername;  // the files of the two lists
    bool geladen = false;     // the lists are loaded (or found missing)
    Worthaeufigkeit offen;    // words of the files looked at before that
    long britische = 0;       // occurrences of British spellings in the files so far
    long amerikanische = 0;   // ... of American spellings
    void reset() { *this = Schreibung{}; }
};

extern Schreibung schreibung;

// Counts the words of a file looked at; before the lists are loaded they
// are kept until then.
void schreibung_zaehlen(Worthaeufigkeit woerter);
// Names the two lists (empty names, or files missing: no British
// spellings are known). They are loaded when a word is first looked up
// there, and the words kept are counted then.
void schreibung_laden(const std::string& britname, const std::string& amername);
// Whether the document is of British spelling so far, the lists loaded
// the first time.
bool britische_schreibung();

}  // namespace ww
