// Recognition of arbitrary words against the fixed lists, and the proposals
// for a word it does not know. The recognition must come back to depth 0,
// leave its records of found parts terminated within their rows, answer the
// same for the same word twice, and the proposals must fit their table.
//
// The first byte chooses the options, the rest (up to a zero byte and at
// most 249 bytes) is the word.
#include <cstring>
#include <string>

#include "correction/korrektur.hpp"
#include "driver/lauf.hpp"
#include "lists/listen.hpp"
#include "recognition/erkennung.hpp"
#include "scanner/scanner.hpp"
#include "gemeinsam.hpp"

namespace {

int erkennen(const std::string& wort, int norekur) {
    auto& e = ww::erkennung;
    std::memset(ww::scanner.wort, 0, sizeof ww::scanner.wort);
    std::memcpy(ww::scanner.wort, wort.data(), wort.size());
    e.norekur = norekur;
    for (int i = 0; i < 5; ++i) e.Gefunden[i][0] = '\0';
    e.Rest[0] = '\0';
    const int r = ww::such(ww::scanner.wort);
    fuzz::pruefen(e.tiefe == 0, "the recognition depth was not restored");
    for (const auto& reihe : e.Gefunden) fuzz::pruefen(std::memchr(reihe, 0, ww::teilbreite), "a found part fills its row");
    fuzz::pruefen(std::memchr(e.Rest, 0, ww::teilbreite), "the rest fills its row");
    fuzz::pruefen(std::memchr(ww::scanner.wort, 0, ww::wortbreite), "the word lost its terminator");
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    if (groesse < 2) return 0;
    fuzz::ausgabe_verwerfen();
    const unsigned wahl = daten[0];
    std::string wort(reinterpret_cast<const char*>(daten + 1), groesse - 1);
    wort = wort.substr(0, std::min(wort.find('\0'), ww::wortbreite - 1));
    if (wort.empty()) return 0;

    fuzz::aufraeumen();
    const bool englisch = wahl & 1;
    fuzz::hilfstabellen_setzen(englisch);
    fuzz::listen_setzen();
    ww::optionen.englisch = englisch ? ww::an : ww::aus;
    ww::optionen.vorschlaege = ww::an;
    if (wahl & 4) ww::dateien.namespecial.clear();
    if (wahl & 8) ww::dateien.namespecial2.clear();
    // The proposals in the dialogue's order or best first (/r).
    if (wahl & 16) ww::optionen.beste_zuerst = ww::an;
    // Words taken up and ignored during the run are searched too.
    std::strcpy(ww::lauftabellen.aufgenommen[0], "Fahrrad");
    std::strcpy(ww::lauftabellen.aufgenommenspecial[0], "Gleis");
    std::strcpy(ww::lauftabellen.aufgenommenspecial2[0], "Zug");
    ww::lauftabellen.anzahl_aufgenommen = ww::lauftabellen.anzahl_aufgenommenspecial =
        ww::lauftabellen.anzahl_aufgenommenspecial2 = 1;
    std::strcpy(ww::lauftabellen.ignoriert[0], "egal");
    ww::lauftabellen.anzahl_ignoriert = 1;

    const int norekur = (wahl & 2) ? -1 : 0;
    const int erstes = erkennen(wort, norekur);
    if (erstes != 0) {
        ww::vorschlag();
        const auto& k = ww::korrektur;
        fuzz::pruefen(k.anzahlvorschlaege >= 0 && k.anzahlvorschlaege <= ww::maxvorschlaege, "too many proposals");
        for (int i = 0; i < k.anzahlvorschlaege; ++i)
            fuzz::pruefen(std::memchr(k.vorschlagpuffer[i], 0, ww::vorschlagbreite), "a proposal fills its row");
    }
    fuzz::pruefen((erkennen(wort, norekur) == 0) == (erstes == 0), "the same word was judged differently twice");
    fuzz::aufraeumen();
    return 0;
}
