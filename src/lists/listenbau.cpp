#include "lists/listenbau.hpp"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

#include "lists/listen.hpp"
#include "platform/zeichensatz.hpp"
#include "scanner/alphabet.hpp"

namespace ww {

namespace {

// Marks a character that code page 850 cannot write.
constexpr int fremd = -1;

// Reads the character at text[pos] as a code page 850 byte (or fremd) and
// returns how many bytes it took.
std::size_t naechstes_zeichen(std::string_view text, std::size_t pos, bool cp850, int& byte) {
    if (cp850) {
        byte = static_cast<unsigned char>(text[pos]);
        return 1;
    }
    char32_t zeichen = 0;
    const std::size_t laenge = utf8_dekodieren(text, pos, zeichen);
    if (laenge == 0) {  // broken sequence: skip one byte, it spoils its run
        byte = fremd;
        return 1;
    }
    // Dashes, typographic quotes and spaces only separate words.
    if (zeichen >= 0x2000 && zeichen <= 0x206F) {
        byte = ' ';
        return laenge;
    }
    byte = cp850_von(zeichen);
    return laenge;
}

}  // namespace

void woerter_sammeln(std::string_view text, bool cp850, std::vector<std::string>& woerter,
                     Baustatistik& statistik) {
    std::size_t pos = 0;
    if (!cp850 && text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;  // byte order mark

    std::string lauf;       // the run of letters being collected
    bool verdorben = false; // the run holds a character outside code page 850
    auto abschliessen = [&] {
        if (verdorben) {
            if (!lauf.empty()) ++statistik.zeichensatz;
        } else if (lauf.size() == 1) {
            ++statistik.einzeln;
        } else if (lauf.size() > maxlisteneintrag) {
            ++statistik.zu_lang;
        } else if (!lauf.empty()) {
            ++statistik.woerter;
            woerter.push_back(lauf);
        }
        lauf.clear();
        verdorben = false;
    };

    while (pos < text.size()) {
        int byte = 0;
        pos += naechstes_zeichen(text, pos, cp850, byte);
        if (byte == fremd) {
            verdorben = true;
        } else if (neuisalpha(static_cast<unsigned char>(byte))) {
            lauf += static_cast<char>(byte);
        } else {
            abschliessen();
        }
    }
    abschliessen();
}

void woerter_ordnen(std::vector<std::string>& woerter) {
    std::sort(woerter.begin(), woerter.end(), [](const std::string& a, const std::string& b) {
        return sort_function(a.c_str(), b.c_str()) < 0;
    });
    woerter.erase(std::unique(woerter.begin(), woerter.end()), woerter.end());
}

namespace {

std::string klein(std::string_view wort) {
    std::string k(wort);
    for (char& c : k)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return k;
}

}  // namespace

void bruchstuecke_entfernen(std::vector<std::string>& woerter, const std::vector<std::string>& vorbild) {
    std::unordered_set<std::string> ganze;
    std::unordered_set<std::string> teile;
    for (const auto& w : vorbild) {
        const std::string k = klein(w);
        for (std::size_t i = 1; i < k.size(); ++i) {
            teile.insert(k.substr(0, i));
            teile.insert(k.substr(i));
        }
        ganze.insert(k);
    }
    std::erase_if(woerter, [&](const std::string& w) {
        const std::string k = klein(w);
        return !ganze.contains(k) && teile.contains(k);
    });
}

void gelistete_entfernen(std::vector<std::string>& woerter, const std::vector<std::string>& liste) {
    const std::unordered_set<std::string> da(liste.begin(), liste.end());
    std::erase_if(woerter, [&](const std::string& w) { return da.contains(w); });
}

namespace {

// A set of strings kept as 64-bit fingerprints: the slips of a whole word
// list take millions of strings, their fingerprints a sorted vector.
class Fingerabdruecke {
public:
    void dazu(std::string_view s) { werte_.push_back(wert(s)); }
    void fertig() {
        std::sort(werte_.begin(), werte_.end());
        werte_.erase(std::unique(werte_.begin(), werte_.end()), werte_.end());
    }
    bool hat(std::string_view s) const { return std::binary_search(werte_.begin(), werte_.end(), wert(s)); }

private:
    static std::uint64_t wert(std::string_view s) {
        std::uint64_t h = 14695981039346656037ull;  // FNV-1a
        for (const char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return h;
    }
    std::vector<std::uint64_t> werte_;
};

// Every word one slip of g gives: a letter dropped, two neighbours
// swapped, and with jede_aenderung a letter added or replaced too.
template <typename F>
void ausrutscher(const std::string& g, bool jede_aenderung, const std::vector<char>& buchstaben, F&& melden) {
    std::string t;
    for (std::size_t i = 0; i <= g.size(); ++i) {
        if (i < g.size()) {
            t = g;
            t.erase(i, 1);
            melden(t);
        }
        if (i + 1 < g.size() && g[i] != g[i + 1]) {
            t = g;
            std::swap(t[i], t[i + 1]);
            melden(t);
        }
        if (!jede_aenderung) continue;
        for (const char b : buchstaben) {
            t = g;
            t.insert(i, 1, b);
            melden(t);
            if (i < g.size() && g[i] != b) {
                t = g;
                t[i] = b;
                melden(t);
            }
        }
    }
}

}  // namespace

void nachbarn_entfernen(std::vector<std::string>& woerter, const std::vector<std::string>& andere,
                        const std::vector<std::string>& haeufige) {
    std::unordered_set<std::string> klein;
    for (const auto& w : andere) klein.insert(klein_850(w));
    std::vector<char> buchstaben;
    for (int c = 1; c < 256; ++c)
        if (neuisalpha(static_cast<unsigned char>(c))) buchstaben.push_back(static_cast<char>(c));
    Fingerabdruecke vertippt;
    const auto merken = [&](const std::string& t) { vertippt.dazu(t); };
    for (const auto& g : andere) ausrutscher(g, false, buchstaben, merken);
    for (const auto& g : haeufige) ausrutscher(g, true, buchstaben, merken);
    vertippt.fertig();
    std::erase_if(woerter, [&](const std::string& w) {
        if (w.empty() || klein.contains(klein_850(w))) return true;
        // At the beginning of a sentence the word stands with a capital.
        std::string gross = w;
        gross[0] = static_cast<char>(neutoup(static_cast<unsigned char>(gross[0])));
        return vertippt.hat(w) || vertippt.hat(gross);
    });
}

void nur_ganze_behalten(std::vector<std::string>& woerter, const std::unordered_map<std::string, int>& stufen,
                        const std::vector<std::string>& vorsilben, std::size_t kurz) {
    // Tiers without counts tell no rare word from a common one.
    if (stufen.empty()) {
        woerter.clear();
        return;
    }
    const std::unordered_set<std::string> vor(vorsilben.begin(), vorsilben.end());
    std::erase_if(woerter, [&](const std::string& w) {
        if (w.empty() || w.size() > kurz) return true;
        const auto stufe = stufen.find(w);
        if (stufe == stufen.end()) return false;
        return stufe->second != 0 || !neuislow(static_cast<unsigned char>(w[0])) || vor.contains(w);
    });
}

std::string listentext(const std::vector<std::string>& woerter) {
    std::string text;
    for (const auto& w : woerter) {
        text += w;
        text += '\n';
    }
    return text;
}

}  // namespace ww
