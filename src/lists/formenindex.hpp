// The index of a list's forms that the proposal search reads: every plain
// form as its entry number and the set of letters it holds, grouped by
// length, and the class and multi-form entries by the letters of their
// stems. The compiled form of a list carries it whole (see abbild.cpp), so
// the first proposal of a run need not read the list; without one it is
// built from the loaded list, a length at a time as words need them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/abbildung.hpp"

namespace ww {

struct Wortliste;

// The longest form the index holds: the longest proposal.
inline constexpr std::size_t laengste_indexform = 49;

// The letter an umlaut or ß is spelt with (a, o, u, s); 0 for every other
// byte. Lower case only.
inline unsigned char umlaut_grund(unsigned char c) {
    switch (c) {
    case 0x84: return 'a';  // ä
    case 0x94: return 'o';  // ö
    case 0x81: return 'u';  // ü
    case 0xE1: return 's';  // ß
    default: return 0;
    }
}

// One bit per letter a-z, an umlaut sharing the bit of its letter; every
// other byte shares one of five further bits. The last bit marks a word
// that holds an umlaut or ß.
inline constexpr std::uint32_t umlautbit = std::uint32_t{1} << 31;

// The compartment of each byte: 0-25 for a letter a-z or an umlaut of it
// (ß with s), 26-30 shared by every other byte, capitals with their small
// letters; and its bit, with the umlaut bit for an umlaut or ß.
struct Faecher {
    std::array<std::uint8_t, 256> fach{};
    std::array<std::uint32_t, 256> bit{};
    Faecher();
};
const Faecher& faecher();

// The set of letters of a word (the bits above).
std::uint32_t zeichen(std::string_view wort);

// The index of one loaded list, for the contents it was built for (stand).
struct Formenindex {
    struct Eintrag {
        // Left unset: the places of one length are filled when a word first
        // needs forms of that length, and the memory of the others is never touched.
        Eintrag() {}
        Eintrag(std::uint32_t z, std::int32_t n) : zeichen(z), nummer(n) {}
        std::uint32_t zeichen;  // one bit per letter the form holds
        std::int32_t nummer;    // entry number in its list
        bool operator==(const Eintrag&) const = default;
    };
    static_assert(sizeof(Eintrag) == 8);

    bool gebaut = false;
    std::uint32_t stand = 0;  // the list's contents it was built for

    // Plain forms by length: formen()[beginn()[n] .. beginn()[n + 1]),
    // n up to laengste_indexform; their letters are there for the lengths
    // formen_sammeln was asked for (for all, when the index is the
    // compiled form's).
    std::span<const std::uint32_t> beginn() const { return abbild ? abbild_beginn : std::span<const std::uint32_t>(eigener_beginn); }
    std::span<const Eintrag> formen() const { return abbild ? abbild_formen : std::span<const Eintrag>(eigene_formen); }
    // Class and multi-form entries, by their stems.
    std::span<const Eintrag> klassen() const { return abbild ? abbild_klassen : std::span<const Eintrag>(eigene_klassen); }

    // Built from the list:
    std::vector<std::uint32_t> eigener_beginn;
    std::vector<Eintrag> eigene_formen;
    std::vector<Eintrag> eigene_klassen;
    std::vector<std::uint8_t> laengen;  // by entry number: its plain form's length, 0 for none
    std::vector<bool> zeichen_da;       // by length: the letters of the plain forms gathered
    // Or taken from the list's compiled form, which it keeps mapped:
    std::shared_ptr<const Dateiabbildung> abbild;
    std::span<const std::uint32_t> abbild_beginn;
    std::span<const Eintrag> abbild_formen;
    std::span<const Eintrag> abbild_klassen;

    // Bytes it takes, of its own or in the mapped compiled form.
    std::size_t bytes() const;
};

// The index of a loaded list: the one its compiled form carries when that
// was made for these contents and is whole and sound, else built from the
// list with the letters of no length gathered yet. nur_einfach: every
// entry is a plain form, whatever byte ends it.
void formenindex_bauen(Formenindex& index, const Wortliste& liste, bool nur_einfach);
// Gathers the letters of the plain forms of the lengths von to bis where
// they are not there yet.
void formen_sammeln(Formenindex& index, const Wortliste& liste, std::size_t von, std::size_t bis);

// Whether two indexes hold the same forms in the same places, wherever
// each keeps them (the letters of every length gathered in both).
bool gleiche_formen(const Formenindex& a, const Formenindex& b);

// The complete index of a loaded list as the compiled form stores it.
std::string formenindex_bytes(const Wortliste& liste);
// Takes an index stored as those bytes (in the list's compiled form) when
// it was made for this list as loaded and every form it names lies inside
// the list; false (index unchanged) otherwise.
bool formenindex_uebernehmen(Formenindex& index, const Wortliste& liste, bool nur_einfach,
                             std::span<const unsigned char> bytes);

}  // namespace ww
