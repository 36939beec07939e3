// Loading a word list from arbitrary bytes, and writing taken-up words back
// into it. The loaded form must hold together (offsets inside the buffer,
// each at the start of an entry, the index within the entries), every entry
// must be searchable, and a rewritten list must keep every old entry: the
// supplement list's merge adds the words and changes nothing else, the user
// list's merge may fold a word into a class or multi-form entry but keeps
// every plain entry as it was.
//
// The first byte chooses what is done, the rest is the list file.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "driver/lauf.hpp"
#include "lists/listen.hpp"
#include "recognition/erkennung.hpp"
#include "gemeinsam.hpp"

namespace {

std::vector<std::string> woerter_von(std::string_view text) {
    std::vector<std::string> woerter;
    std::size_t i = 0;
    auto weiss = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };
    while (i < text.size()) {
        while (i < text.size() && weiss(text[i])) ++i;
        const std::size_t anfang = i;
        while (i < text.size() && !weiss(text[i])) ++i;
        if (i > anfang) woerter.emplace_back(text.substr(anfang, i - anfang));
    }
    return woerter;
}

void form_pruefen(const ww::Wortliste& l, std::size_t dateilaenge) {
    fuzz::pruefen(l.listmem.size() == dateilaenge + 1, "text buffer is not the file plus one byte");
    fuzz::pruefen(l.listmem.back() == '\0', "text buffer does not end in a zero byte");
    fuzz::pruefen(l.filesize == static_cast<std::int32_t>(l.listmem.size()), "filesize is not the buffer size");
    for (const char c : l.listmem) fuzz::pruefen(c != '\r' && c != '\n', "a line end is left in the buffer");
    fuzz::pruefen(l.anzahl >= 0 && l.anzahl < l.platz, "no free slot after the last entry");
    fuzz::pruefen(l.datpoint.size() >= static_cast<std::size_t>(l.platz), "offset table smaller than its capacity");
    std::int32_t vorher = -1;
    for (std::int32_t i = 0; i < l.anzahl; ++i) {
        const std::int32_t o = l.datpoint[static_cast<std::size_t>(i)];
        fuzz::pruefen(o > vorher && o < l.filesize - 1, "offset outside the buffer or out of order");
        fuzz::pruefen(l.listmem[static_cast<std::size_t>(o)] != '\0', "an entry is empty");
        fuzz::pruefen(o == 0 || l.listmem[static_cast<std::size_t>(o) - 1] == '\0', "an offset is inside an entry");
        vorher = o;
    }
    const std::int32_t letzter = std::max(l.anzahl - 1, 0);
    for (std::size_t z = 0; z < l.position.size(); ++z) {
        fuzz::pruefen(l.position[z] >= 0 && l.position[z] <= letzter, "index cell outside the entries");
        if (z > 0) fuzz::pruefen(l.position[z] >= l.position[z - 1], "index cells fall");
    }
}

void suchen_pruefen(const ww::Wortliste& l) {
    const std::int32_t n = std::min<std::int32_t>(l.anzahl, 64);
    for (std::int32_t i = 0; i < n; ++i) {
        std::int32_t mitte = -1;
        ww::listensuche(l, l.eintrag(i), &mitte);
        fuzz::pruefen(mitte >= -1 && mitte <= std::max(l.anzahl - 1, 0), "the search ended outside the list");
    }
}

bool klasse_oder_mehrform(const std::string& w) {
    const auto z = static_cast<unsigned char>(w.back());
    return (z >= 0xEC && z <= 0xFE) || z == 0xA6;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    if (groesse < 1) return 0;
    fuzz::ausgabe_verwerfen();
    const unsigned wahl = daten[0];
    const std::string inhalt(reinterpret_cast<const char*>(daten + 1), groesse - 1);

    fuzz::aufraeumen();
    ww::Wortliste& liste = ww::listen.special;

    // Built from the bytes directly, and loaded through a file.
    ww::liste_aufbauen(liste, inhalt);
    form_pruefen(liste, inhalt.size());
    const std::string name = fuzz::arbeitsverzeichnis_leeren() + "/liste.lst";
    fuzz::datei_schreiben(name, inhalt);
    liste = ww::Wortliste{};
    liste.datei = std::fopen(name.c_str(), "rb");
    if (!liste.datei) fuzz::befund("cannot open the list file");
    if (fuzz::ausfuehren([&] { ww::leseposspecial(name, liste.datei, liste); }))
        fuzz::befund("loading a readable list ended the run");
    std::fclose(liste.datei);
    liste.datei = nullptr;
    form_pruefen(liste, inhalt.size());
    suchen_pruefen(liste);

    if (!(wahl & 1)) {
        fuzz::aufraeumen();
        return 0;
    }

    // Taken-up words: a few of the list's own tokens with something
    // appended (they may fold into their entries) and fixed words.
    const std::vector<std::string> alt = woerter_von(inhalt);
    std::vector<std::string> neu = {"Baum", "zebra"};
    // The dialogue never takes up an empty word; a token that begins with
    // a zero byte would be one.
    for (std::size_t i = 0; i < alt.size() && i < 3; ++i)
        if (alt[i][0] != '\0') neu.push_back(alt[i].substr(0, 200) + "en");
    const bool falten = wahl & 2;
    auto& t = ww::lauftabellen;
    char(*tabelle)[ww::slotbreite] = falten ? t.aufgenommenspecial : t.aufgenommen;
    int& anzahl = falten ? t.anzahl_aufgenommenspecial : t.anzahl_aufgenommen;
    for (const auto& w : neu) {
        std::strncpy(tabelle[anzahl], w.c_str(), ww::slotbreite - 1);
        ++anzahl;
    }
    if (falten) {
        ww::dateien.namespecial = name;
    } else {
        ww::dateien.ergname = name;
        ww::listen.erg = liste;
        ww::listen.erg.nur_einfach = true;
    }
    if (const auto code = fuzz::ausfuehren([&] { falten ? ww::schreibeaufgenommenspecial() : ww::schreibeaufgenommen(); }))
        fuzz::befund("the write-back ended the run with code " + std::to_string(*code));
    fuzz::pruefen(anzahl == 0, "the written table was not emptied");

    const std::string danach = fuzz::datei_lesen(name);
    const std::vector<std::string> geschrieben = woerter_von(danach);
    std::map<std::string, int> zaehler;
    for (const auto& w : geschrieben) ++zaehler[w];
    // Words are stored as zero-terminated strings.
    std::vector<std::string> gespeichert;
    for (const auto& w : neu) gespeichert.emplace_back(w.c_str());
    if (!falten) {
        std::map<std::string, int> soll;
        for (const auto& w : alt) ++soll[w];
        for (const auto& w : gespeichert) ++soll[w];
        fuzz::pruefen(zaehler == soll, "the merged supplement list is not the old entries and the new words");
    } else {
        for (const auto& w : alt)
            if (!klasse_oder_mehrform(w)) fuzz::pruefen(zaehler[w]-- > 0, "a plain entry was lost: " + w);
        fuzz::pruefen(geschrieben.size() >= alt.size() && geschrieben.size() <= alt.size() + gespeichert.size(),
                      "the merged user list lost or invented entries");
    }
    if (!danach.empty()) fuzz::pruefen(danach.back() == '\n', "the rewritten list does not end with a line end");
    form_pruefen(falten ? ww::listen.special : ww::listen.erg, danach.size());
    fuzz::aufraeumen();
    return 0;
}
