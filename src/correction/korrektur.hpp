// Interactive correction: the unknown-word dialogue and the proposals.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ww {

inline constexpr int maxvorschlaege = 20;
inline constexpr std::size_t vorschlagbreite = 50;  // 49 characters + terminator

// A correction is examined like source text, so a word in it may be
// corrected in turn, and so on. Past this depth a correction goes into the
// text as typed, unexamined: answers that correct corrections without end
// must not exhaust the stack.
inline constexpr int maxkorrekturtiefe = 100;

struct Korrekturzustand {
    int abgebrochen = 0;  // -1 once the user chose quit
    int korrekturtiefe = 0;  // corrections being examined, one inside the other
    int anzahlvorschlaege = 0;
    char vorschlagpuffer[maxvorschlaege][vorschlagbreite] = {};
    void reset() { *this = Korrekturzustand{}; }
};
extern Korrekturzustand korrektur;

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
void vorschlag();
int sinnvoll(const char* v, int t);

}  // namespace ww
