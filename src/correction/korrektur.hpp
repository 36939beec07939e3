// Interactive correction: the unknown-word dialogue and the proposals.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lists/formenindex.hpp"

namespace ww {

inline constexpr int maxvorschlaege = 20;
inline constexpr std::size_t vorschlagbreite = 50;  // 49 characters + terminator

// A correction is examined like source text, so a word in it may be
// corrected in turn, and so on. Past this depth a correction goes into the
// text as typed, unexamined: answers that correct corrections without end
// must not exhaust the stack.
inline constexpr int maxkorrekturtiefe = 100;

// Where a proposal comes from: the neighbourhood of the place where the
// search for the word ended in one list (one line each of the proposal
// block), or the search over every list in use (the block's last line).
enum class Herkunft : unsigned char { standardliste, benutzerliste, textliste, suche };

struct Vorschlag {
    std::string wort;
    Herkunft herkunft;
};

// What recognition left behind for an unknown word: where its searches
// ended in the standard, user and text list, the unknown first part of a
// composition (empty for any other report) and the longest known last
// part it found.
struct Suchspuren {
    std::int32_t aktpos = 0;
    std::int32_t specialpos = 0;
    std::int32_t specialpos2 = 0;
    std::string rest;
    std::string letzter_teil;
};

// The index of every list in use for the proposal search, taken from the
// lists' compiled forms or built at the first proposal of a run; each part
// is taken or built anew when its list changes.
struct Vorschlagsindex {
    Formenindex teile[4];  // standard, supplement, user, text list
    std::string stufen;           // word-frequency tiers: "WORD<TAB>TIER" lines, sorted; empty for none
    bool stufen_gelesen = false;  // the tiers' file was looked for
};

struct Korrekturzustand {
    int abgebrochen = 0;  // -1 once the user chose quit
    int korrekturtiefe = 0;  // corrections being examined, one inside the other
    int anzahlvorschlaege = 0;
    char vorschlagpuffer[maxvorschlaege][vorschlagbreite] = {};
    Vorschlagsindex index;
    void reset() { *this = Korrekturzustand{}; }
};
extern Korrekturzustand korrektur;

// What the word check found for one word, for a mode that answers for
// every word (the pipe session): its source text text[anfang, ende), the
// text handed to the word check, and the finding.
enum class Befund { bekannt, zusammengesetzt, unbekannt, unbekanntes_symbol, unbekannte_zusammensetzung };
struct Meldung {
    const std::string& text;
    std::size_t anfang;
    std::size_t ende;
    Befund befund;
};

// Reports the word in wort whose source text is text[anfang, ende): art 0
// unknown word, 1 unknown accent, 2 unknown composition.
void unbekannt(const std::string& text, std::size_t anfang, std::size_t ende, int art);
void aufnehmen();
// Stores a word in the taken-up table of a list ('s' standard, 'b' user,
// 't' text list), writing the table into its list once it is full.
void wort_aufnehmen(char liste, const std::string& wort);
// Remembers a word as ignored for the rest of the run.
void ignorieren(std::string_view wort);
std::string korrigieren();
// Shows the proposals for the word in wort and keeps them for korrigieren.
void vorschlag();
int sinnvoll(const char* v, int t);

// The recognition state as the search for the last unknown word left it.
Suchspuren suchspuren();
// The order of the proposals: the neighbourhood's first, as they have
// always been, or the likeliest first.
enum class Reihenfolge : unsigned char { umgebung_zuerst, beste_zuerst };
// Every proposal for an unknown word, in the order they are offered, at
// most maxvorschlaege. The neighbourhood's first: those from the
// neighbourhood of the word in each list in use (standard, user, text
// list), exactly as they have always been, then those of the search over
// every list, nearest first. Best first: the search's ranking, with the
// neighbourhood's forms at their place in it; those the search does not
// reach (farther off) after them in their order, each once, with the
// word's capital. The word is given as written (decoded, before any lowering).
std::vector<Vorschlag> vorschlaege_sammeln(std::string_view wort, const Suchspuren& spuren = suchspuren(),
                                           Reihenfolge reihenfolge = Reihenfolge::umgebung_zuerst);
// The search over every list alone: at most anzahl further proposals,
// none of them among schon. Given the known last part of a composition,
// the word's first part is corrected in front of it too.
std::vector<std::string> weitere_vorschlaege(std::string_view wort, const std::vector<Vorschlag>& schon,
                                             std::size_t anzahl, std::string_view letzter_teil = {});

}  // namespace ww
