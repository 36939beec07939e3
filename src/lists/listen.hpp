// The word-list store: loaded word lists, the tables of the run and the
// auxiliary tables read at start-up.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/abbildung.hpp"

namespace ww {

// A set of names (of control words and environments) asked by the bytes of
// a line, at every control word and keyword the scanner meets, and filled
// at every control word of a file the look at it reads. The names are kept
// in a row, in the order they came, and found through a table of places
// (open addressing, a power of two in size, at most half full), each with
// the name's number and 32 bits of its hash: a name is compared only with
// one of the same hash bits. The hash takes eight bytes at a time.
class Namensmenge {
public:
    Namensmenge() = default;
    Namensmenge(std::initializer_list<std::string_view> namen) {
        for (const std::string_view n : namen) emplace(n);
    }

    static std::uint64_t streuung(std::string_view s) {
        constexpr std::uint64_t faktor = 0x9E3779B97F4A7C15u;
        const char* p = s.data();
        const std::size_t n = s.size();
        std::uint64_t h = n * faktor;
        std::size_t i = 0;
        for (std::uint64_t w; i + 8 <= n; i += 8) {
            std::memcpy(&w, p + i, 8);
            h = (h ^ w) * faktor;
            h ^= h >> 32;
        }
        // The last bytes of a name of eight or more, read again where they
        // overlap the words before; of a shorter one, two (or one) loads that
        // together hold every byte.
        std::uint64_t rest = 0;
        if (n >= 8) {
            if (i < n) std::memcpy(&rest, p + n - 8, 8);
        } else if (n >= 4) {
            std::uint32_t a, b;
            std::memcpy(&a, p, 4);
            std::memcpy(&b, p + n - 4, 4);
            rest = a | (std::uint64_t{b} << 32);
        } else if (n > 0) {
            rest = static_cast<unsigned char>(p[0]) | (std::uint64_t{static_cast<unsigned char>(p[n / 2])} << 8) |
                   (std::uint64_t{static_cast<unsigned char>(p[n - 1])} << 16);
        }
        h = (h ^ rest) * faktor;
        return h ^ (h >> 29);
    }

    bool contains(std::string_view name) const { return finden(name, streuung(name)) != nichts; }
    // Takes the name up; false when it was there already.
    bool emplace(std::string_view name) {
        const std::uint64_t h = streuung(name);
        if (finden(name, h) != nichts) return false;
        if (2 * (namen_.size() + 1) > plaetze_.size()) wachsen();
        namen_.emplace_back(name);
        setzen(static_cast<std::uint32_t>(namen_.size() - 1), h);
        return true;
    }
    bool insert(std::string_view name) { return emplace(name); }
    // Takes up every name of the other set.
    void merge(const Namensmenge& andere) {
        for (const std::string& n : andere.namen_) emplace(n);
    }
    // The same, where the other set is not needed after: an empty set
    // takes it over whole, as the names it would take up one by one in the
    // same order would build it, without copying each name.
    void merge(Namensmenge&& andere) {
        if (empty()) *this = std::move(andere);
        else merge(andere);
    }
    void clear() {
        namen_.clear();
        plaetze_.clear();
    }
    bool empty() const { return namen_.empty(); }
    std::size_t size() const { return namen_.size(); }
    std::vector<std::string>::const_iterator begin() const { return namen_.begin(); }
    std::vector<std::string>::const_iterator end() const { return namen_.end(); }
    // The same names, in whatever order they came.
    friend bool operator==(const Namensmenge& a, const Namensmenge& b) {
        if (a.size() != b.size()) return false;
        for (const std::string& n : a.namen_)
            if (!b.contains(n)) return false;
        return true;
    }

private:
    struct Platz {
        std::uint32_t nummer = 0;  // 1 + the name's index in namen_, 0: free
        std::uint32_t streuung = 0;
    };
    static constexpr std::uint32_t nichts = 0xFFFFFFFFu;
    // Two names compared in words of eight or four bytes, as the hash reads
    // them: the library's comparison calls memcmp for the few bytes of a name.
    static bool gleich(std::string_view a, std::string_view b) {
        const std::size_t n = a.size();
        if (b.size() != n) return false;
        const char* x = a.data();
        const char* y = b.data();
        if (n >= 8) {
            std::uint64_t u, v;
            for (std::size_t i = 0; i + 8 <= n; i += 8) {
                std::memcpy(&u, x + i, 8);
                std::memcpy(&v, y + i, 8);
                if (u != v) return false;
            }
            std::memcpy(&u, x + n - 8, 8);
            std::memcpy(&v, y + n - 8, 8);
            return u == v;
        }
        if (n >= 4) {
            std::uint32_t u1, v1, u2, v2;
            std::memcpy(&u1, x, 4);
            std::memcpy(&v1, y, 4);
            std::memcpy(&u2, x + n - 4, 4);
            std::memcpy(&v2, y + n - 4, 4);
            return u1 == v1 && u2 == v2;
        }
        for (std::size_t i = 0; i < n; ++i)
            if (x[i] != y[i]) return false;
        return true;
    }
    std::vector<std::string> namen_;
    std::vector<Platz> plaetze_;

    std::uint32_t finden(std::string_view name, std::uint64_t h) const {
        if (plaetze_.empty()) return nichts;
        const std::size_t maske = plaetze_.size() - 1;
        const auto kurz = static_cast<std::uint32_t>(h >> 32);
        for (std::size_t i = static_cast<std::size_t>(h) & maske;; i = (i + 1) & maske) {
            const Platz& p = plaetze_[i];
            if (p.nummer == 0) return nichts;
            if (p.streuung == kurz && gleich(namen_[p.nummer - 1], name)) return p.nummer - 1;
        }
    }
    void setzen(std::uint32_t nummer, std::uint64_t h) {
        const std::size_t maske = plaetze_.size() - 1;
        std::size_t i = static_cast<std::size_t>(h) & maske;
        while (plaetze_[i].nummer != 0) i = (i + 1) & maske;
        plaetze_[i] = {nummer + 1, static_cast<std::uint32_t>(h >> 32)};
    }
    void wachsen() {
        plaetze_.assign(std::max<std::size_t>(64, 2 * plaetze_.size()), Platz{});
        for (std::uint32_t k = 0; k < namen_.size(); ++k) setzen(k, streuung(namen_[k]));
    }
};

// Results of earlier searches in one list, so that a word looked up again
// costs one hash probe instead of a binary search. Only the recognition
// fills it (src/recognition/listensuche.cpp); indexing the list empties it.
// A place is four bytes, so the table of the English list's memory at a
// large document's 16384 places takes 64 KiB: the word and the answer
// live in its record, read anyway to tell the word from another one of
// the same hash.
struct Suchgedaechtnis {
    // Each place: 1 + the offset of a word's record in the low
    // 24 bits (0: free), eight more bits of the word's hash above them.
    std::vector<std::uint32_t> plaetze;  // open addressing, a power of two in size
    // Each record: the word's length in one byte, its bytes, the search's
    // result in two bytes and its final midpoint in four. The records fill
    // blocks that never move and never grow: a growing buffer would copy
    // itself, holding the old and the new at once, in the middle of a run.
    // A record never spans two blocks.
    static constexpr std::size_t blockgroesse = std::size_t{1} << 14;
    std::vector<std::unique_ptr<char[]>> bloecke;
    std::size_t ende = 0;  // offset after the last record: its block times blockgroesse, plus its place in it
    std::size_t belegt = 0;
    const char* eintrag(std::size_t offset) const { return bloecke[offset / blockgroesse].get() + offset % blockgroesse; }

    // A copy of a list starts with an empty memory: it fills again with
    // the words searched in the copy (the blocks are owned once).
    Suchgedaechtnis() = default;
    Suchgedaechtnis(const Suchgedaechtnis&) {}
    Suchgedaechtnis& operator=(const Suchgedaechtnis& anderes) {
        if (this != &anderes) *this = Suchgedaechtnis{};
        return *this;
    }
    Suchgedaechtnis(Suchgedaechtnis&&) = default;
    Suchgedaechtnis& operator=(Suchgedaechtnis&&) = default;
};

// One loaded word list. The text buffer holds every byte of the file with
// CR and LF turned into zero bytes, plus one zero byte at the end, so each
// entry is a zero-terminated string inside it.
//
// A list loaded from its compiled form (see abbild_laden) keeps its text
// buffer and offset table in the mapped file instead of listmem and
// datpoint; text() and offsets() give whichever holds them.
struct Wortliste {
    std::FILE* datei = nullptr;            // handle while loading or writing
    std::vector<char> listmem;             // text buffer
    std::vector<std::int32_t> datpoint;    // offset of entry i; capacity = platz
    std::array<std::int32_t, 256> position{};  // first-letter index
    std::int32_t filesize = 0;             // size of the text buffer in bytes
    std::int32_t platz = 0;                // capacity of the offset table in slots
    std::int32_t anzahl = 0;               // number of entries loaded
    bool nur_einfach = false;              // every entry is compared as a plain word
    bool alle_einfach = false;             // indexing found plain entries only
    // Every entry is a plain word to the searches, whichever made it so.
    bool einfach() const { return nur_einfach || alle_einfach; }
    std::uint32_t stand = 0;               // new with every indexing; 0 before the first
    mutable Suchgedaechtnis gedaechtnis;   // searches of this list's current contents
    Dateistand quelle;                     // the list file as it was loaded
    std::shared_ptr<const Dateiabbildung> abbild;  // the compiled form mapped, or none
    const char* abbild_text = nullptr;             // its text buffer
    const std::int32_t* abbild_offsets = nullptr;  // its offset table
    std::span<const unsigned char> abbild_anhang;  // its bytes after the text buffer, unchecked
    std::span<const std::uint64_t> abbild_stichproben;  // its samples (see stichproben), or none
    std::span<const std::uint64_t> abbild_filter;       // its word filter (see filter)
    // Where the text of each sample's entry begins, side by side: a search
    // that has found its sample asks the memory for the entries after it
    // and for their offsets at once, instead of for the one and then the other.
    std::vector<std::int32_t> probenstellen;

    const char* text() const { return abbild ? abbild_text : listmem.data(); }
    // The samples of a sorted list mapped from its compiled form: the
    // first eight bytes (anfangsschluessel) of every stichprobenabstand-th
    // entry, so that a search narrows the entries down to a few
    // neighbours in one small table before it reads any entry. Empty for
    // a list read as text and for one not sorted strictly.
    std::span<const std::uint64_t> stichproben() const {
        return abbild ? abbild_stichproben : std::span<const std::uint64_t>{};
    }
    // The word filter of a list mapped from its compiled form
    // (wortfilter.hpp): it tells most words that are no entry so without a
    // search. Empty for a list read as text.
    std::span<const std::uint64_t> filter() const { return abbild ? abbild_filter : std::span<const std::uint64_t>{}; }
    const std::int32_t* offsets() const { return abbild ? abbild_offsets : datpoint.data(); }
    std::size_t textgroesse() const { return abbild ? static_cast<std::size_t>(filesize) : listmem.size(); }
    const char* eintrag(std::int32_t i) const { return text() + offsets()[i]; }
    // The length of entry i: it ends at the zero bytes before the next entry
    // (or before the buffer's closing zero), which spares a scan of its bytes.
    std::size_t laenge(std::int32_t i) const {
        const char* mem = text();
        const std::int32_t* o = offsets();
        const auto anfang = static_cast<std::size_t>(o[i]);
        std::size_t ende = i + 1 < anzahl ? static_cast<std::size_t>(o[i + 1]) : textgroesse() - 1;
        while (ende > anfang && mem[ende - 1] == '\0') --ende;
        return ende - anfang;
    }
};

// A list whose entries are all compared as plain words, whatever byte ends them.
inline Wortliste einfache_wortliste() {
    Wortliste liste;
    liste.nur_einfach = true;
    return liste;
}

struct Listen {
    Wortliste standard;   // listname
    Wortliste erg = einfache_wortliste();  // ergname, plain entries only
    Wortliste special;    // namespecial
    Wortliste special2;   // namespecial2
    // ganzname: words known only as a whole word, never as a part of a
    // compound and never with an ending (English words in German text).
    Wortliste ganz = einfache_wortliste();
    int writebenutzer = 0;  // -1: the user list takes up words
    int writetext = 0;      // -1: the text list takes up words
    void reset() { *this = Listen{}; }
};

// Tables that grow during the run: words taken up and words ignored.
inline constexpr int maxaufgenommen = 40;
inline constexpr int maxaufgenommenspecial = 40;
inline constexpr int maxaufgenommenspecial2 = 40;
inline constexpr int maxignoriert = 499;
inline constexpr std::size_t slotbreite = 250;     // taken-up slot: 249 bytes + terminator
inline constexpr std::size_t ignoriertbreite = 30;  // ignored slot: 29 bytes + terminator

struct Lauftabellen {
    char aufgenommen[maxaufgenommen][slotbreite] = {};
    int anzahl_aufgenommen = 0;
    char aufgenommenspecial[maxaufgenommenspecial][slotbreite] = {};
    int anzahl_aufgenommenspecial = 0;
    char aufgenommenspecial2[maxaufgenommenspecial2][slotbreite] = {};
    int anzahl_aufgenommenspecial2 = 0;
    char ignoriert[maxignoriert + 1][ignoriertbreite] = {};
    int anzahl_ignoriert = 0;
    void reset() { *this = Lauftabellen{}; }
};

// Auxiliary tables: endings, prefixes, keywords, command regions.
inline constexpr int maxendungslisten = 20;
inline constexpr int maxendungen = 25;      // slots per list: 24 endings and the "*"
inline constexpr std::size_t endungsbreite = 6;  // 5 bytes + terminator

// The last byte of an entry that stands for more than one form: an
// ending-class byte selects ending list 254 - byte, the multi-form byte
// closes a stem with its variants.
inline constexpr unsigned char mehrform_ende = 0xA6;
inline constexpr unsigned char erste_klasse = 0xEC;   // ending list 18
inline constexpr unsigned char letzte_klasse = 0xFE;  // ending list 0
inline bool ist_klassenbyte(unsigned char b) { return b >= erste_klasse && b <= letzte_klasse; }
inline constexpr std::size_t befehlsbreite = 30;  // 29 bytes + terminator

// An index of a table's entries by a key of each: the entries whose key
// is c are eintraege[beginn[c]] .. eintraege[beginn[c + 1] - 1], in the
// table's order. The command table's key is an entry's second byte, slot
// 256 holding entries too short to have one; a keyword's is schluessel_von
// (its first byte and the run of letters it begins with). laengen[k] is
// the length of the entry eintraege[k]. It is built for one state of its
// table (groesse, maxkey) and must be built again whenever the table changes.
struct Anfangsindex {
    std::vector<std::uint32_t> beginn;
    std::vector<std::uint32_t> eintraege;
    std::vector<std::uint32_t> laengen;
    // The command table's index only: the first eight bytes of each entry
    // (the bytes of a shorter one, zero after them) and a mask of those
    // bytes, so one comparison of eight bytes rejects most candidates.
    std::vector<std::uint64_t> anfang8;
    std::vector<std::uint64_t> maske8;
    bool gebaut = false;
    std::size_t groesse = 0;
    std::size_t maxkey = 0;
};

struct Hilfstabellen {
    char endungsliste[maxendungslisten][maxendungen][endungsbreite] = {};
    std::vector<char> vorsilbemem;
    std::vector<std::int32_t> datpointvor;
    std::int32_t anzahl_vorsilben = 0;
    std::vector<char> keybereich{'A', '\0'};  // keywords, zero bytes between them, then "A" and a zero byte
    std::size_t maxkey = 0;                   // index of that "A"
    std::vector<std::array<char, befehlsbreite>> befehl1;
    std::vector<std::array<char, befehlsbreite>> befehl2;
    int anzahl_befehle = 0;
    // Keywords by their first letter and the length of the run of letters
    // they begin with: a keyword can only match at a run of letters of
    // that length (it must not be followed by a letter), so the scan after
    // a control word compares the few keywords of one slot. A run of 31
    // letters or more shares the last slot of its letter; keywords that
    // begin with another byte, which the scan never meets, share one slot.
    static constexpr std::size_t laufstufen = 32;
    static constexpr std::size_t schluessel_anzahl = 52 * laufstufen + 1;
    static std::size_t schluessel_von(unsigned char erstes, std::size_t lauf) {
        std::size_t buchstabe;
        if (erstes >= 'a' && erstes <= 'z') buchstabe = 26 + static_cast<std::size_t>(erstes - 'a');
        else if (erstes >= 'A' && erstes <= 'Z') buchstabe = static_cast<std::size_t>(erstes - 'A');
        else return schluessel_anzahl - 1;
        return buchstabe * laufstufen + std::min(lauf, laufstufen - 1);
    }
    Anfangsindex schluesselindex;
    Anfangsindex befehlsindex;     // start strings of befehl1 by their second byte
    // Built with befehlsindex: the names of the commands and environments
    // whose passages the table holds (texttt, pagenumbering, tikzpicture).
    Namensmenge befehlsnamen;
    void reset() { *this = Hilfstabellen{}; }
};

extern Listen listen;
extern Lauftabellen lauftabellen;
extern Hilfstabellen hilfstabellen;

// The number of endings of the ending list a class byte selects, before
// its closing "*"; -1 for a byte that selects no list and for a list that
// was never filled (no "*").
inline int endungsanzahl(unsigned char klasse) {
    if (!ist_klassenbyte(klasse)) return -1;
    const auto& liste = hilfstabellen.endungsliste[254 - klasse];
    for (int i = 0; i < maxendungen; ++i)
        if (liste[i][0] == '*') return i;
    return -1;
}

// The variants of a multi-form entry: a stem, then variants (infix +
// class byte) separated by commas, closed by a comma and the multi-form
// byte. Calls f(stem, infix, class byte) for each; an entry without a
// comma has none.
template <class F>
void mehrform_varianten(std::string_view eintrag, F f) {
    const std::size_t komma = eintrag.find(',');
    if (komma == std::string_view::npos) return;
    const std::string_view stamm = eintrag.substr(0, komma);
    std::size_t anfang = komma + 1;
    while (eintrag.size() - anfang > 1) {
        std::size_t naechstes = eintrag.find(',', anfang);
        if (naechstes == std::string_view::npos) naechstes = eintrag.size();
        const std::string_view variante = eintrag.substr(anfang, naechstes - anfang);
        if (!variante.empty())
            f(stamm, variante.substr(0, variante.size() - 1), static_cast<unsigned char>(variante.back()));
        if (naechstes >= eintrag.size()) break;
        anfang = naechstes + 1;
    }
}

// The order of word lists: unsigned bytes, a prefix sorting first.
// Inline, as the list search compares with it in its innermost loop.
inline int sort_function(const char* a, const char* b) {
    const auto* x = reinterpret_cast<const unsigned char*>(a);
    const auto* y = reinterpret_cast<const unsigned char*>(b);
    while (*x && *x == *y) {
        ++x;
        ++y;
    }
    return static_cast<int>(*x) - static_cast<int>(*y);
}

// The samples of a list: entry 0, entry stichprobenabstand, and so on.
inline constexpr std::int32_t stichprobenabstand = 16;

// The first eight bytes of a word as a number that orders like the words
// (sort_function): the first byte the highest, zero bytes after a shorter
// word. Two words whose numbers differ compare as their numbers do; equal
// numbers leave the order to the bytes after the eighth.
inline std::uint64_t anfangsschluessel(const char* wort) {
    std::uint64_t k = 0;
    for (int i = 0; i < 8 && wort[i] != '\0'; ++i)
        k |= std::uint64_t{static_cast<unsigned char>(wort[i])} << (56 - 8 * i);
    return k;
}

// A new value for Wortliste::stand, whenever a list's contents change.
std::uint32_t neuer_stand();

// Builds a loaded list from the bytes of a list file: text buffer, offset
// table (growing by 50 slots when the last slot is filled) and first-letter
// index, in one pass.
void liste_aufbauen(Wortliste& liste, std::string_view inhalt);
// The same for a text buffer already filled with the file's bytes and one
// closing zero byte: turns line ends into zero bytes and builds the offset
// table and the index.
void liste_indizieren(Wortliste& liste);

// Loads an open list file into a list. Nothing happens when the name is empty.
// The list's compiled form is taken instead of the text when it belongs to
// the file (abbild_laden).
void leseposspecial(const std::string& name, std::FILE* datei, Wortliste& liste);
// Loads a list that may be missing: false, and the list untouched, when the
// file does not open.
bool liste_laden_wenn_da(const std::string& name, Wortliste& liste);

// The compiled form of a list: its text buffer, offset table and
// first-letter index as they are in memory, in a file beside the list, so
// that a run maps it instead of reading and indexing the list.
std::string abbildname(const std::string& listenname);
// Takes the compiled form beside the list file, open as datei, when it
// provably belongs to it: the list's size and modification time as
// recorded, both checksums right, the format this program writes, and a
// shape every lookup can rely on. False (nothing changed) otherwise.
bool abbild_laden(const std::string& listenname, std::FILE* datei, Wortliste& liste);
// Writes the compiled form of a loaded list beside it (false, and nothing
// written, when the list was not loaded whole from a regular file).
// It carries the list's proposal index (formenindex_bytes).
bool abbild_schreiben(const std::string& listenname, const Wortliste& liste);
// The same with the given bytes as the proposal index (none when empty).
bool abbild_schreiben(const std::string& listenname, const Wortliste& liste, std::string_view formenindex);
// The index of the proposal search stored in the compiled form of a list
// mapped from it (formenindex_uebernehmen takes it), once its checksum has
// shown it whole; empty when there is none or it is damaged.
std::span<const unsigned char> abbild_formenindex(const Wortliste& liste);
// After the program has rewritten and reloaded a list: a compiled form
// beside it is written anew, or removed when that fails. Where there was
// none, none is made.
void abbild_nachfuehren(const std::string& listenname, const Wortliste& liste);

// Loads every table and list; the argument is the list directory (empty: none).
void einlesen(const std::string& verzeichnis);

// Creates a missing user list, text list or supplement list.
void anlegen();
void anlegen2();
int anlegenerg(const std::string& name);

// The readers of the auxiliary files.
void lies_vorsilben();
void lies_schluesselwoerter();
void lies_endungen();
void lies_befehle();

// Build the indexes of the keyword area and of the command table; the
// readers call them, and so must whoever fills those tables otherwise.
void schluessel_indizieren();
void befehle_indizieren();
// Whether the indexes fit their tables as they stand.
bool schluesselindex_passt();
bool befehlsindex_passt();

// Writing taken-up words back into the lists.
void schreibeaufgenommen();
void schreibeaufgenommenspecial();
void schreibeaufgenommenspecial2();
std::string maketempname(const std::string& name);
int combine(const char* wort, char* eintrag);

// Prints the memory message and ends the run with exit code 2.
[[noreturn]] void speicher_voll();

}  // namespace ww
