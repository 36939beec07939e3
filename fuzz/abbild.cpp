// Loading a word list beside a compiled form made of arbitrary bytes. The
// loader must never read outside the mapping, and whatever it accepts must
// have the shape every lookup relies on (offsets rising inside the text
// buffer, index cells naming entries, a closing zero byte), so that the
// searches of every entry end inside the list; a proposal index it takes
// must name only forms inside the list. Searches through samples of any
// content must end inside the list too. A compiled form written for the
// list as it stands must be taken and must equal the list read as text,
// its proposal index the one the text gives, and every search of it must
// give the answer and midpoint of the list read as text.
//
// The first byte chooses what the rest is:
//   bits 0-1 = 0: the compiled form itself, its header given the list's
//                 size and modification time, so that the checks behind
//                 them are reached; the list is the fixed standard list;
//   1:            a list text; its compiled form is written and must be
//                 taken, then bent by the bytes at the end (offsets, index
//                 cells, text, the stored proposal index) with checksums
//                 made right again, and loaded;
//   2:            a list text; its compiled form is written, then a byte at
//                 each position the last bytes name is flipped.
#include <cstring>
#include <string>
#include <vector>

#include "driver/lauf.hpp"
#include "lists/formenindex.hpp"
#include "lists/listen.hpp"
#include "recognition/erkennung.hpp"
#include "gemeinsam.hpp"

namespace {

const std::string& listenname() {
    static const std::string name = fuzz::arbeitsverzeichnis() + "/liste.lst";
    return name;
}

ww::Wortliste laden() {
    ww::Wortliste liste;
    liste.platz = 100;
    liste.datpoint.assign(100, 0);
    liste.datei = std::fopen(listenname().c_str(), "rb");
    if (!liste.datei) fuzz::befund("cannot open the list file");
    if (fuzz::ausfuehren([&] { ww::leseposspecial(listenname(), liste.datei, liste); }))
        fuzz::befund("loading a readable list ended the run");
    std::fclose(liste.datei);
    liste.datei = nullptr;
    return liste;
}

// Entries and words beside them: shorter, longer, the last byte one higher.
std::vector<std::string> suchwoerter(const ww::Wortliste& l) {
    std::vector<std::string> w;
    for (std::int32_t i = 0; i < std::min<std::int32_t>(l.anzahl, 64); ++i) {
        const std::string e = l.eintrag(i);
        if (e.empty()) continue;
        w.push_back(e);
        w.push_back(e + "a");
        if (e.size() > 1) w.push_back(e.substr(0, e.size() - 1));
        std::string n = e;
        n.back() = static_cast<char>(static_cast<unsigned char>(n.back()) + 1);
        if (n.back() != '\0') w.push_back(n);
    }
    return w;
}

// Searches of a mapped list through samples made of the given bytes: a
// search must end inside the list whatever they hold.
void fremde_stichproben(ww::Wortliste fremd, const std::string& bytes) {
    if (fremd.stichproben().empty()) return;
    std::vector<std::uint64_t> proben(fremd.stichproben().size());
    for (std::size_t j = 0; j < proben.size() && !bytes.empty(); ++j)
        for (std::size_t b = 0; b < 8; ++b)
            proben[j] = proben[j] << 8 | static_cast<unsigned char>(bytes[(8 * j + b) % bytes.size()]);
    fremd.abbild_stichproben = proben;
    const std::int32_t letzter = std::max(fremd.anzahl - 1, 0);
    for (const auto& w : suchwoerter(fremd)) {
        std::int32_t mitte = -1;
        ww::listensuche(fremd, w.c_str(), &mitte);
        fuzz::pruefen(mitte >= 0 && mitte <= letzter, "a search through other samples ended outside the list");
    }
}

// The shape of what was loaded, and searches of its entries.
void pruefen(const ww::Wortliste& l) {
    const std::size_t groesse = l.textgroesse();
    fuzz::pruefen(groesse >= 1 && l.text()[groesse - 1] == '\0', "the text buffer does not end in a zero byte");
    fuzz::pruefen(l.anzahl >= 0, "a negative number of entries");
    std::int32_t vorher = -1;
    for (std::int32_t i = 0; i < l.anzahl; ++i) {
        const std::int32_t o = l.offsets()[i];
        fuzz::pruefen(o > vorher && static_cast<std::size_t>(o) < groesse, "an offset outside the buffer or out of order");
        vorher = o;
    }
    const std::int32_t letzter = std::max(l.anzahl - 1, 0);
    for (const std::int32_t zelle : l.position)
        fuzz::pruefen(zelle >= 0 && zelle <= letzter, "an index cell outside the entries");
    for (const int tiefe : {1, 3}) {
        ww::erkennung.tiefe = tiefe;
        for (std::int32_t i = 0; i < std::min<std::int32_t>(l.anzahl, 64); ++i) {
            std::int32_t mitte = -1;
            ww::listensuche(l, l.eintrag(i), &mitte);
            fuzz::pruefen(mitte >= 0 && mitte <= letzter, "the search ended outside the list");
        }
    }
    ww::erkennung.tiefe = 0;
    // The proposal index the compiled form carries, when it is taken: every
    // form it names lies inside the list, as long as it says.
    ww::Formenindex index;
    ww::formenindex_bauen(index, l, false);
    if (!index.abbild) return;
    const auto beginn = index.beginn();
    fuzz::pruefen(beginn.size() == ww::laengste_indexform + 2 && beginn.front() == 0 && beginn.back() == index.formen().size(),
                  "the proposal index has places for other forms than it holds");
    for (std::size_t n = 0; n + 1 < beginn.size(); ++n) {
        fuzz::pruefen(beginn[n] <= beginn[n + 1], "the places of the proposal index fall");
        for (std::uint32_t k = beginn[n]; k < beginn[n + 1]; ++k) {
            const std::int32_t nummer = index.formen()[k].nummer;
            fuzz::pruefen(nummer >= 0 && nummer < l.anzahl &&
                              static_cast<std::size_t>(l.offsets()[nummer]) + n < groesse,
                          "a form of the proposal index outside the list");
        }
    }
    for (const auto& e : index.klassen())
        fuzz::pruefen(e.nummer >= 0 && e.nummer < l.anzahl, "a class entry of the proposal index outside the list");
}

void gleich(const ww::Wortliste& a, const ww::Wortliste& b) {
    fuzz::pruefen(a.anzahl == b.anzahl && a.position == b.position && a.filesize == b.filesize &&
                      a.platz == b.platz && a.alle_einfach == b.alle_einfach,
                  "the mapped list differs from the list read as text");
    fuzz::pruefen(std::memcmp(a.text(), b.text(), a.textgroesse()) == 0 &&
                      std::memcmp(a.offsets(), b.offsets(), sizeof(std::int32_t) * static_cast<std::size_t>(a.anzahl)) == 0,
                  "the mapped text or offsets differ from the list read as text");
    for (const auto& w : suchwoerter(b)) {
        std::int32_t ma = -1, mb = -1;
        const bool ja = ww::listensuche(a, w.c_str(), &ma) == 0;
        const bool jb = ww::listensuche(b, w.c_str(), &mb) == 0;
        fuzz::pruefen(ja == jb && ma == mb, "a search of the mapped list answers otherwise than the list read as text");
    }
    ww::Formenindex gespeichert, gebaut;
    ww::formenindex_bauen(gespeichert, a, false);
    fuzz::pruefen(gespeichert.abbild != nullptr, "the proposal index of a compiled form as written was not taken");
    ww::formenindex_bauen(gebaut, b, false);
    ww::formen_sammeln(gebaut, b, 1, ww::laengste_indexform);
    fuzz::pruefen(ww::gleiche_formen(gespeichert, gebaut), "the stored proposal index differs from the one of the text");
}

// Writes the list, loads it as text and writes its compiled form.
ww::Wortliste liste_mit_abbild(const std::string& text) {
    fuzz::datei_schreiben(listenname(), text);
    std::remove(ww::abbildname(listenname()).c_str());
    ww::Wortliste gelesen = laden();
    fuzz::pruefen(gelesen.abbild == nullptr, "a compiled form was taken where there is none");
    if (gelesen.anzahl > 0) fuzz::pruefen(ww::abbild_schreiben(listenname(), gelesen), "the compiled form was not written");
    return gelesen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    if (groesse < 1) return 0;
    fuzz::ausgabe_verwerfen();
    fuzz::aufraeumen();
    fuzz::hilfstabellen_setzen(false);
    const unsigned wahl = daten[0] & 3;
    const std::string rest(reinterpret_cast<const char*>(daten + 1), groesse - 1);
    const std::string abbild = ww::abbildname(listenname());

    if (wahl == 0) {
        fuzz::datei_schreiben(listenname(), fuzz::standardliste_text());
        const ww::Dateistand stand = ww::dateistand(listenname());
        std::string bytes = rest;
        // Size and both halves of the modification time, where the header has them.
        const std::int64_t felder[3] = {static_cast<std::int64_t>(stand.groesse), stand.sekunden, stand.nanosekunden};
        if (bytes.size() >= 40) std::memcpy(bytes.data() + 16, felder, sizeof felder);
        fuzz::datei_schreiben(abbild, bytes);
        pruefen(laden());
    } else {
        // The list is the text up to the last eight bytes, which steer the damage.
        const std::size_t steuer = std::min<std::size_t>(rest.size(), 8);
        const std::string text = rest.substr(0, rest.size() - steuer);
        const std::string hinten = rest.substr(rest.size() - steuer);
        ww::Wortliste gelesen = liste_mit_abbild(text);
        if (gelesen.anzahl == 0) {
            fuzz::aufraeumen();
            return 0;
        }
        const ww::Wortliste abgebildet = laden();
        fuzz::pruefen(abgebildet.abbild != nullptr, "the compiled form of the list as it stands was not taken");
        gleich(abgebildet, gelesen);
        pruefen(abgebildet);
        fremde_stichproben(laden(), hinten);

        if (wahl == 1) {
            // The proposal index is made from the list before it is bent.
            std::string formen = ww::formenindex_bytes(gelesen);
            for (std::size_t k = 0; k + 1 < hinten.size(); k += 2) {
                const auto wo = static_cast<unsigned char>(hinten[k]);
                const auto wert = static_cast<std::int32_t>(static_cast<signed char>(hinten[k + 1]));
                switch (wo % 4) {
                    case 0: gelesen.datpoint[wo % static_cast<std::size_t>(gelesen.anzahl)] += wert; break;
                    case 1: gelesen.position[wo] += wert; break;
                    case 2: gelesen.listmem[wo % gelesen.listmem.size()] = static_cast<char>(wert); break;
                    default: {
                        // A 32-bit word of the proposal index: header, places, forms.
                        std::uint32_t w;
                        const std::size_t stelle = 4 * (wo * 37u % (formen.size() / 4));
                        std::memcpy(&w, formen.data() + stelle, sizeof w);
                        w += static_cast<std::uint32_t>(wert);
                        std::memcpy(formen.data() + stelle, &w, sizeof w);
                        break;
                    }
                }
            }
            if (ww::abbild_schreiben(listenname(), gelesen, formen)) pruefen(laden());
        } else {
            std::string bytes = fuzz::datei_lesen(abbild);
            for (const char c : hinten) bytes[static_cast<unsigned char>(c) * 7919u % bytes.size()] ^= 0x5A;
            fuzz::datei_schreiben(abbild, bytes);
            pruefen(laden());
        }
    }
    fuzz::aufraeumen();
    return 0;
}
