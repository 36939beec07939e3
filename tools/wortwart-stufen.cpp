// wortwart-stufen: counts the words of UTF-8 texts and writes the
// word-frequency tiers the proposal search ranks by: one line per word,
// "WORD<TAB>TIER" in code page 850, sorted by bytes. A word seen 300 times
// or more is of tier 0, 30 times tier 1, 3 times tier 2, once tier 3; a
// word never seen has no line. A word with a capital also counts for its
// form with a small first letter, which it is at the start of a sentence.
// The texts may be manual pages: an escape such as \fB or \(em is no part
// of a word. With -w, only the words of that list (UTF-8, one a line) are
// written: the others can never be proposed, and every line costs the
// first proposal of a run time to read.
//
// With -t, the tiers of another file of the same form (code page 850)
// stay first and the counted tier follows as a second digit: "WORD<TAB>TC"
// for a word counted, "WORD<TAB>T" for one that was not, "WORD<TAB>5C" for
// a counted word that file lacks (the rarest tier of the file's own kind).
//
//     wortwart-stufen [-w LIST] [-t TIERS] OUT TEXT...
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/dateien.hpp"
#include "platform/zeichensatz.hpp"
#include "scanner/alphabet.hpp"

namespace {

constexpr long grenzen[] = {300, 30, 3, 1};

// The number of bytes an escape of a manual page takes from its backslash
// on: \fB, \f[B], \(em, \[em], \*(xx and any other backslash with the
// character after it.
std::size_t escape_laenge(std::string_view text, std::size_t i) {
    std::size_t j = i + 1;
    if (j >= text.size()) return 1;
    const char art = text[j++];
    if (art == 'f' || art == '*' || art == 'n') {
        if (j >= text.size()) return j - i;
        if (text[j] == '(') return std::min(text.size(), j + 3) - i;
        if (text[j] == '[') {
            const std::size_t ende = text.find(']', j);
            return (ende == std::string_view::npos ? text.size() : ende + 1) - i;
        }
        return j + 1 - i;
    }
    if (art == '(') return std::min(text.size(), j + 2) - i;
    if (art == '[') {
        const std::size_t ende = text.find(']', j);
        return (ende == std::string_view::npos ? text.size() : ende + 1) - i;
    }
    return j - i;
}

void zaehlen(std::string_view cp850, std::unordered_map<std::string, long>& anzahl) {
    std::size_t i = 0;
    while (i < cp850.size()) {
        if (cp850[i] == '\\') {
            i += escape_laenge(cp850, i);
            continue;
        }
        if (!ww::neuisalpha(static_cast<unsigned char>(cp850[i]))) {
            ++i;
            continue;
        }
        std::size_t ende = i;
        while (ende < cp850.size() && ww::neuisalpha(static_cast<unsigned char>(cp850[ende]))) ++ende;
        ++anzahl[std::string(cp850.substr(i, ende - i))];
        i = ende;
    }
}

int stufe(long n) {
    int s = 0;
    for (const long g : grenzen) {
        if (n >= g) return s;
        ++s;
    }
    return s;
}

}  // namespace

// The lines of a file, each without its line end.
template <typename Zeile>
void zeilen(const std::string& text, Zeile zeile) {
    for (std::size_t anfang = 0; anfang < text.size();) {
        std::size_t ende = text.find('\n', anfang);
        if (ende == std::string::npos) ende = text.size();
        std::size_t zeilenende = ende;
        if (zeilenende > anfang && text[zeilenende - 1] == '\r') --zeilenende;
        if (zeilenende > anfang) zeile(std::string_view(text).substr(anfang, zeilenende - anfang));
        anfang = ende + 1;
    }
}

int main(int argc, char** argv) {
    int a = 1;
    std::unordered_set<std::string> liste;
    bool mit_liste = false;
    std::unordered_map<std::string, char> andere;  // the tiers of -t, by word
    bool mit_anderen = false;
    while (a + 1 < argc && (std::string_view(argv[a]) == "-w" || std::string_view(argv[a]) == "-t")) {
        const bool w = std::string_view(argv[a]) == "-w";
        std::string inhalt;
        if (!ww::datei_lesen(argv[a + 1], inhalt)) {
            std::fprintf(stderr, "wortwart-stufen: cannot read %s\n", argv[a + 1]);
            return 2;
        }
        if (w) {
            mit_liste = true;
            zeilen(ww::utf8_nach_cp850(inhalt), [&](std::string_view z) { liste.insert(std::string(z)); });
        } else {
            mit_anderen = true;
            zeilen(inhalt, [&](std::string_view z) {
                const std::size_t tab = z.find('\t');
                // A word given twice keeps its first, commoner tier.
                if (tab != std::string_view::npos && tab > 0)
                    andere.emplace(std::string(z.substr(0, tab)), tab + 1 < z.size() ? z[tab + 1] : '5');
            });
        }
        a += 2;
    }
    if (argc < a + 2) {
        std::fputs("usage: wortwart-stufen [-w LIST] [-t TIERS] OUT TEXT...\n", stderr);
        return 1;
    }
    const std::string ziel = argv[a++];
    std::unordered_map<std::string, long> anzahl;
    for (; a < argc; ++a) {
        std::string inhalt;
        if (!ww::datei_lesen(argv[a], inhalt)) {
            std::fprintf(stderr, "wortwart-stufen: cannot read %s\n", argv[a]);
            return 2;
        }
        // A character code page 850 lacks ends a word.
        zaehlen(ww::utf8_nach_cp850(inhalt, ' '), anzahl);
    }
    std::vector<std::pair<std::string, long>> woerter(anzahl.begin(), anzahl.end());
    for (const auto& [wort, n] : woerter) {
        const auto erstes = static_cast<unsigned char>(wort[0]);
        if (ww::neuislow(erstes)) continue;
        std::string klein = wort;
        klein[0] = static_cast<char>(ww::neutolow(erstes));
        if (klein != wort) anzahl[klein] += n;
    }
    woerter.clear();
    for (const auto& eintrag : anzahl)
        if (!mit_liste || liste.count(eintrag.first) > 0) woerter.push_back(eintrag);
    // The words of -t that were never counted keep their tier alone.
    for (const auto& [wort, t] : andere)
        if (anzahl.count(wort) == 0) woerter.emplace_back(wort, 0);
    std::sort(woerter.begin(), woerter.end());
    std::string text;
    for (const auto& [wort, n] : woerter) {
        text += wort + "\t";
        if (mit_anderen) {
            const auto t = andere.find(wort);
            text += t == andere.end() ? '5' : t->second;
            if (n > 0) text += static_cast<char>('0' + stufe(n));
        } else {
            text += static_cast<char>('0' + stufe(n));
        }
        text += "\n";
    }
    if (!ww::datei_ablegen(ziel, text)) {
        std::fprintf(stderr, "wortwart-stufen: cannot write %s\n", ziel.c_str());
        return 2;
    }
    return 0;
}
