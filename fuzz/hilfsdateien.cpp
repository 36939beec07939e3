// Reading each auxiliary file (prefixes, keywords, endings, command regions)
// from arbitrary bytes. The table read must hold together, and a fixed
// document checked with it (and the fixed other tables) must come out byte
// for byte; words are looked up and proposals made with it too, so an odd
// ending or prefix table meets the recognition and the proposals.
//
// The first byte chooses the file and the build's lists, the rest is the file.
#include <cstring>
#include <string>

#include "correction/korrektur.hpp"
#include "driver/lauf.hpp"
#include "lists/listen.hpp"
#include "recognition/erkennung.hpp"
#include "scanner/scanner.hpp"
#include "gemeinsam.hpp"

namespace {

const std::string dokument =
    "\\documentclass{article} \\begin{document} Das Haus und der Baumhaus-Wortschatz.\n"
    "Unbekanntes Wortt, \\\"Arger, \\'ecole, Stra\\ss e und \\verb|x| $a+b$ % Kommentar\n"
    "\\begin{verbatim} frei \\end{verbatim} \\section{Arbeiten} \\label{x:y} Antiarbeit\n"
    "Words are spelled and checked \\cite[p.~3]{key} the works\n";

const char* const woerter[] = {"Arbeiten", "Baumhauses", "Wortschatzes", "Hauses", "Antihaus", "spelling",
                               "checked", "Wortt", "Bahm", "Xylophon"};

void tabellen_pruefen(int welche) {
    const auto& h = ww::hilfstabellen;
    switch (welche) {
        case 0:
            fuzz::pruefen(h.anzahl_vorsilben >= 0 && static_cast<std::size_t>(h.anzahl_vorsilben) <= h.datpointvor.size(),
                          "more prefixes than offsets");
            for (std::int32_t i = 0; i < h.anzahl_vorsilben; ++i) {
                const auto o = static_cast<std::size_t>(h.datpointvor[static_cast<std::size_t>(i)]);
                fuzz::pruefen(o < h.vorsilbemem.size() && std::memchr(h.vorsilbemem.data() + o, 0, h.vorsilbemem.size() - o),
                              "a prefix runs past its table");
            }
            break;
        case 1:
            fuzz::pruefen(h.keybereich.size() == h.maxkey + 2 && h.keybereich[h.maxkey] == 'A' &&
                              h.keybereich[h.maxkey + 1] == '\0',
                          "the keyword area does not end in A and a zero byte");
            break;
        case 2:
            for (const auto& liste : h.endungsliste)
                for (const auto& slot : liste)
                    fuzz::pruefen(std::memchr(slot, 0, ww::endungsbreite) != nullptr, "an ending fills its slot");
            break;
        default:
            fuzz::pruefen(h.anzahl_befehle >= 0 && static_cast<std::size_t>(h.anzahl_befehle) == h.befehl1.size() &&
                              h.befehl1.size() == h.befehl2.size(),
                          "the command table's count is wrong");
            for (std::size_t i = 0; i < h.befehl1.size(); ++i)
                fuzz::pruefen(std::memchr(h.befehl1[i].data(), 0, ww::befehlsbreite) &&
                                  std::memchr(h.befehl2[i].data(), 0, ww::befehlsbreite),
                              "a command fills its slot");
            break;
    }
}

void woerter_pruefen() {
    for (const char* w : woerter) {
        std::strcpy(ww::scanner.wort, w);
        ww::erkennung.norekur = 0;
        for (int i = 0; i < 5; ++i) ww::erkennung.Gefunden[i][0] = '\0';
        ww::erkennung.Rest[0] = '\0';
        ww::erkennung.aktpos = ww::erkennung.specialpos = ww::erkennung.specialpos2 = 0;
        if (ww::such(ww::scanner.wort) != 0) {
            ww::vorschlag();
            fuzz::pruefen(ww::korrektur.anzahlvorschlaege >= 0 && ww::korrektur.anzahlvorschlaege <= ww::maxvorschlaege,
                          "too many proposals");
        }
        fuzz::pruefen(ww::erkennung.tiefe == 0, "the recognition depth was not restored");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    if (groesse < 1) return 0;
    fuzz::ausgabe_verwerfen();
    const int welche = daten[0] & 3;
    const bool englisch = daten[0] & 4;
    const std::string inhalt(reinterpret_cast<const char*>(daten + 1), groesse - 1);

    fuzz::aufraeumen();
    fuzz::hilfstabellen_setzen(englisch);
    fuzz::listen_setzen();
    const std::string name = fuzz::arbeitsverzeichnis_leeren() + "/tabelle";
    fuzz::datei_schreiben(name, inhalt);
    auto& d = ww::dateien;
    void (*leser)() = nullptr;
    switch (welche) {
        case 0: d.vorname = name; leser = ww::lies_vorsilben; break;
        case 1: d.keyname = name; leser = ww::lies_schluesselwoerter; break;
        case 2: d.endname = name; leser = ww::lies_endungen; break;
        default: d.datname = name; leser = ww::lies_befehle; break;
    }
    if (const auto code = fuzz::ausfuehren(leser)) {
        // Only an ending file with too many lists may end the run.
        fuzz::pruefen(welche == 2 && *code == 2, "reading a table ended the run with code " + std::to_string(*code));
        fuzz::aufraeumen();
        return 0;
    }
    tabellen_pruefen(welche);

    ww::optionen.englisch = englisch ? ww::an : ww::aus;
    ww::optionen.pruef = ww::an;
    fuzz::pruefdurchlauf(dokument);
    // An error exit in the scan releases the standard list's offsets.
    fuzz::listen_setzen();
    woerter_pruefen();
    fuzz::aufraeumen();
    return 0;
}
