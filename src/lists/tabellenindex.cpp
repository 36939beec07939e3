// Indexes of the keyword area and of the command table. The scanner looks
// for a keyword after every control word and for a command region at every
// backslash; walking all of either table each time cost more than checking
// the words themselves. With the entries grouped by one byte, it compares
// only the few that can match, in the table's order, so the first match is
// the same one the walk would find. The command table's index also holds
// the names of its commands, which the keyword scan passes over.
#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>

#include "lists/listen.hpp"
#include "scanner/alphabet.hpp"

namespace ww {

namespace {

// Groups the entries (table order, each with the key it is filed under)
// into the index.
struct Eintrag {
    std::uint32_t nummer;
    std::uint32_t laenge;
    std::size_t schluessel;  // below schluessel_anzahl
};

void aufbauen(Anfangsindex& index, const std::vector<Eintrag>& eintraege, std::size_t schluessel_anzahl) {
    index.beginn.assign(schluessel_anzahl + 1, 0);
    for (const Eintrag& e : eintraege) ++index.beginn[e.schluessel + 1];
    for (std::size_t c = 1; c < index.beginn.size(); ++c) index.beginn[c] += index.beginn[c - 1];
    index.eintraege.assign(eintraege.size(), 0);
    index.laengen.assign(eintraege.size(), 0);
    std::vector<std::uint32_t> frei = index.beginn;
    for (const Eintrag& e : eintraege) {
        const std::uint32_t k = frei[e.schluessel]++;
        index.eintraege[k] = e.nummer;
        index.laengen[k] = e.laenge;
    }
    index.gebaut = true;
}

}  // namespace

void schluessel_indizieren() {
    auto& t = hilfstabellen;
    const std::size_t maxkey = std::min(t.maxkey, t.keybereich.size());
    try {
        std::vector<Eintrag> eintraege;
        // A keyword is a run of non-zero bytes before maxkey; the last one
        // may end at maxkey itself when the file's last line had no line end.
        for (std::size_t k = 0; k < maxkey;) {
            if (t.keybereich[k] == '\0') {
                ++k;
                continue;
            }
            std::size_t ende = k;
            while (ende < maxkey && t.keybereich[ende] != '\0') ++ende;
            std::size_t lauf = k;
            while (lauf < ende && ascii_buchstabe(static_cast<unsigned char>(t.keybereich[lauf]))) ++lauf;
            eintraege.push_back({static_cast<std::uint32_t>(k), static_cast<std::uint32_t>(ende - k),
                                 Hilfstabellen::schluessel_von(static_cast<unsigned char>(t.keybereich[k]), lauf - k)});
            k = ende;
        }
        aufbauen(t.schluesselindex, eintraege, Hilfstabellen::schluessel_anzahl);
    } catch (const std::bad_alloc&) {
        speicher_voll();
    }
    t.schluesselindex.groesse = t.keybereich.size();
    t.schluesselindex.maxkey = t.maxkey;
}

namespace {

// The name of the command or environment a start string opens: texttt of
// "\texttt{", tikzpicture of "\begin{tikzpicture}"; empty for a shorter one.
std::string_view befehlsname(std::string_view start) {
    if (start.starts_with("\\begin{")) start.remove_prefix(7);
    else if (start.starts_with("\\")) start.remove_prefix(1);
    else return {};
    std::size_t ende = 0;
    while (ende < start.size() && ascii_buchstabe(static_cast<unsigned char>(start[ende]))) ++ende;
    return ende >= 2 ? start.substr(0, ende) : std::string_view{};
}

}  // namespace

void befehle_indizieren() {
    auto& t = hilfstabellen;
    try {
        std::vector<Eintrag> eintraege;
        t.befehlsnamen.clear();
        for (std::size_t i = 0; i < t.befehl1.size(); ++i) {
            const auto& slot = t.befehl1[i];
            const auto laenge = static_cast<std::uint32_t>(std::find(slot.begin(), slot.end(), '\0') - slot.begin());
            // An empty start string never opens a region.
            if (laenge == 0) continue;
            const unsigned schluessel = laenge >= 2 ? static_cast<unsigned char>(slot[1]) : 256;
            eintraege.push_back({static_cast<std::uint32_t>(i), laenge, schluessel});
            if (const std::string_view name = befehlsname({slot.data(), laenge}); !name.empty())
                t.befehlsnamen.emplace(name);
        }
        aufbauen(t.befehlsindex, eintraege, 257);
        Anfangsindex& index = t.befehlsindex;
        index.anfang8.assign(index.eintraege.size(), 0);
        index.maske8.assign(index.eintraege.size(), 0);
        for (std::size_t k = 0; k < index.eintraege.size(); ++k) {
            const std::size_t n = std::min<std::size_t>(index.laengen[k], 8);
            std::memcpy(&index.anfang8[k], t.befehl1[index.eintraege[k]].data(), n);
            std::memset(&index.maske8[k], 0xFF, n);
        }
    } catch (const std::bad_alloc&) {
        speicher_voll();
    }
    t.befehlsindex.groesse = t.befehl1.size();
}

bool schluesselindex_passt() {
    const auto& t = hilfstabellen;
    return t.schluesselindex.gebaut && t.schluesselindex.groesse == t.keybereich.size() &&
           t.schluesselindex.maxkey == t.maxkey;
}

bool befehlsindex_passt() {
    const auto& t = hilfstabellen;
    return t.befehlsindex.gebaut && t.befehlsindex.groesse == t.befehl1.size();
}

}  // namespace ww
