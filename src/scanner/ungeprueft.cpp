// Names and settings that stand in running text but are not prose, so they
// are passed over instead of being looked up: the environment name after
// \begin and \end, the keys and values of key=value option lists, the
// unit after a number, and the parts of labels, file names and identifiers
// joined without blanks (sec:intro, name.tex). Most false alarms on real
// documents were of these kinds, and a typo in them shows in the typeset document anyway (an
// unknown environment or key stops the run of TeX).
#include <array>
#include <string>
#include <string_view>

#include "driver/lauf.hpp"
#include "scanner/alphabet.hpp"
#include "scanner/scanner.hpp"

namespace ww {

namespace {

bool ist_leer(char c) { return c == ' ' || c == '\t'; }

// A table of 256 flags, one for each byte of a text.
constexpr std::array<bool, 256> bytetabelle(std::string_view bytes) {
    std::array<bool, 256> t{};
    for (const char c : bytes) t[static_cast<unsigned char>(c)] = true;
    return t;
}

bool in_tabelle(const std::array<bool, 256>& t, char c) { return t[static_cast<unsigned char>(c)]; }

// Bytes that end a value or a list item of an option list. A table: the
// look goes back over every byte of the words of running text.
constexpr auto trenner = bytetabelle(std::string_view(",;[]{}()=\r\n\0", 12));
bool ist_trenner(char c) { return in_tabelle(trenner, c); }

// Bytes that cannot stand in an environment name.
constexpr auto kein_name = bytetabelle(std::string_view("{}\\$%\r\n\0", 8));

bool ist_ziffer(char c) { return c >= '0' && c <= '9'; }

bool ist_alnum(char c) { return ist_ziffer(c) || ascii_buchstabe(static_cast<unsigned char>(c)); }

// Bytes that join the parts of labels, file names and identifiers:
// sec:intro, file_name, name.tex, dir/file.
bool ist_fuge(char c) { return c == ':' || c == '_' || c == '.' || c == '/'; }

// The word is one part of such a name: a joining byte stands between it and
// a letter or digit, without a blank, on either side. In prose these bytes
// are followed by a blank or stand after one ("etc.", "Ein-/Ausgabe").
bool namensteil(const std::string& text, std::size_t anfang, std::size_t ende) {
    if (anfang >= 2 && ist_fuge(text[anfang - 1]) && ist_alnum(text[anfang - 2])) return true;
    return ende + 1 < text.size() && ist_fuge(text[ende]) && ist_alnum(text[ende + 1]);
}

// The units of TeX lengths, written after a number: 12pt, 0.5em, -3cm, 1fill.
bool ist_einheit(std::string_view wort) {
    static constexpr std::string_view einheiten[] = {"pt", "pc", "in", "bp", "cm", "mm", "dd", "cc", "sp",
                                                      "ex", "em", "mu", "px", "nd", "nc", "fil", "fill", "filll"};
    for (const std::string_view e : einheiten)
        if (wort == e) return true;
    return false;
}

}  // namespace

bool umgebungsname() {
    const std::string& linein = zeilen.linein;
    std::size_t p = zeilen.point;
    while (p < linein.size() && ist_leer(linein[p])) ++p;
    if (p >= linein.size() || linein[p] != '{') return false;
    std::size_t ende = p + 1;
    // A name holds no markup; without its closing brace on the line the
    // text stays running text, as before.
    while (ende < linein.size() && !in_tabelle(kein_name, linein[ende])) ++ende;
    if (ende >= linein.size() || linein[ende] != '}' || ende == p + 1) return false;
    ++ende;
    zeilen.fertig.append(linein, zeilen.point, ende - zeilen.point);
    zeilen.point = ende;
    return true;
}

bool ungeprueft(const std::string& text, std::size_t anfang, std::size_t ende, std::string_view wort) {
    // A unit right after the digit of a number.
    if (anfang > 0 && ist_ziffer(text[anfang - 1]) && ist_einheit(wort)) return true;
    // A part of a name such as bas:blk:reg, file_name, name.tex, dir/file.
    if (namensteil(text, anfang, ende)) return true;

    // Key and value stand right beside their equals sign, as option lists
    // write them ("width=3cm", "linkcolor=blue", "colback=red!5!white").
    // With blanks around the sign it is as often prose ("E = emergency
    // button", "Zentimeter = 10 mm") and is checked; so are a list item
    // without an equals sign and the prose after a value.
    if (ende < text.size() && text[ende] == '=') return true;
    std::size_t vor = anfang;
    while (vor > 0 && !ist_leer(text[vor - 1]) && !ist_trenner(text[vor - 1])) --vor;
    // German TeX writes a hyphen that allows other breaks as "= (Ost"=West).
    return vor > 0 && text[vor - 1] == '=' && !(vor > 1 && text[vor - 2] == '"');
}

}  // namespace ww
