// Building word lists from UTF-8 word lists: every word is cut into runs of
// letters the way the checker cuts running text, so each entry is a word the
// checker can actually look up.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ww {

// The longest entry written: 249 bytes per entry and line end while a list
// is loaded, and the builder writes LF line ends.
inline constexpr std::size_t maxlisteneintrag = 248;

// What the cutting dropped, for the builder's report.
struct Baustatistik {
    std::size_t woerter = 0;       // runs kept (before duplicates are removed)
    std::size_t einzeln = 0;       // runs of one letter (always known anyway)
    std::size_t zeichensatz = 0;   // runs holding a character code page 850 lacks
    std::size_t zu_lang = 0;       // runs longer than maxlisteneintrag
};

// Cuts text into runs of letters of the extended alphabet and appends the
// runs of two or more letters to woerter, in code page 850. The text is
// UTF-8 unless cp850 is set. A character that code page 850 cannot write
// (or a broken UTF-8 sequence) spoils the run it stands in, which is
// dropped whole rather than cut into misleading pieces.
void woerter_sammeln(std::string_view text, bool cp850, std::vector<std::string>& woerter,
                     Baustatistik& statistik);

// Sorts the words in list order (sort_function) and removes duplicates.
void woerter_ordnen(std::vector<std::string>& woerter);

// Removes from woerter every word that vorbild does not hold but that is
// the beginning or the end of a longer word of vorbild, letter case of
// A to Z aside ("environ" of "environment", "tween" of "between"). Such
// fragments of a large list are rarely written alone, and as parts of
// compounds they let misspellings of the longer word pass
// ("environdent" as environ + dent).
void bruchstuecke_entfernen(std::vector<std::string>& woerter, const std::vector<std::string>& vorbild);

// Removes from woerter every word that liste, the entries of a list of the
// checker, holds as it stands: what a larger word list adds to a list
// built from it ("serif", "footer" beside the English standard list).
void gelistete_entfernen(std::vector<std::string>& woerter, const std::vector<std::string>& liste);

// Keeps in woerter only the words that are no slip of a word of andere,
// the standard list of another language, so that the words can be known
// in that language's text without letting its misspellings pass: a word
// goes when andere holds it in any letter case, when a word of andere
// becomes it, or it with a capital first letter, by dropping one letter
// or by swapping two neighbouring letters ("ist" as "is", "its", "sit"),
// or by any one-letter change (a letter dropped, added or replaced, two
// neighbours swapped) of a word of haeufige, the other language's
// commonest words, whose slips are the likeliest ("wird" as "gird",
// "eines" as "nines"); a slip of a rare word rarely gives a word of
// another language.
void nachbarn_entfernen(std::vector<std::string>& woerter, const std::vector<std::string>& andere,
                        const std::vector<std::string>& haeufige);

// Keeps in woerter the short words that count as whole words only, never
// as parts of a compound: words of at most kurz letters that the
// frequency tiers (word -> tier, 0 the commonest) lack, as German texts
// never use them (abbreviations, names, rare forms: "spe", "Yen"), and
// those of the commonest tier that are written in lower case (articles,
// pronouns, conjunctions: "der", "sie", "beim"), except the prefixes
// vorsilben, which make first parts anyway. As parts of compounds such
// words let misspellings pass ("beimspiele", "spezellen" as spe + zellen).
// Empty tiers keep no word.
void nur_ganze_behalten(std::vector<std::string>& woerter, const std::unordered_map<std::string, int>& stufen,
                        const std::vector<std::string>& vorsilben, std::size_t kurz);

// The bytes of a list file: one entry per line, LF line ends.
std::string listentext(const std::vector<std::string>& woerter);

}  // namespace ww
