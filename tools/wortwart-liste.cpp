// wortwart-liste: turns word lists with one word per line into a sorted
// word list of the checker, in code page 850.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lists/listen.hpp"
#include "lists/listenbau.hpp"
#include "messages/texte_listenbau.hpp"
#include "platform/ausgabe.hpp"
#include "platform/dateien.hpp"

namespace {

bool alles_schreiben(std::FILE* f, const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
}

// Writes the compiled form beside a list file as it stands now.
bool abbild_ablegen(const std::string& liste, const std::string& text) {
    ww::Wortliste w;
    ww::liste_aufbauen(w, text);
    w.quelle = ww::dateistand(liste);
    return w.quelle.gueltig && w.quelle.groesse == text.size() && ww::abbild_schreiben(liste, w);
}

// --compile: the compiled form of each list named, the lists unchanged.
int abbilder_schreiben(const std::vector<std::string>& listen) {
    for (const auto& name : listen) {
        std::string text;
        if (name == "-" || !ww::datei_lesen(name, text)) {
            ww::stderr_printf(ww::texte::liste_nicht_lesbar, name.c_str());
            return 2;
        }
        if (!abbild_ablegen(name, text)) {
            ww::stderr_printf(ww::texte::liste_nicht_schreibbar, ww::abbildname(name).c_str());
            return 2;
        }
    }
    return 0;
}

// The words of a list file that only guides the building; a message when
// it cannot be read.
bool woerter_lesen(const std::string& name, bool cp850, std::vector<std::string>& woerter) {
    std::string inhalt;
    if (!ww::datei_lesen(name, inhalt)) {
        ww::stderr_printf(ww::texte::liste_nicht_lesbar, name.c_str());
        return false;
    }
    ww::Baustatistik ohne_belang;
    ww::woerter_sammeln(inhalt, cp850, woerter, ohne_belang);
    return true;
}

// The lines of a table file in code page 850, without their line ends.
bool zeilen_lesen(const std::string& name, std::vector<std::string>& zeilen) {
    std::string inhalt;
    if (!ww::datei_lesen(name, inhalt)) {
        ww::stderr_printf(ww::texte::liste_nicht_lesbar, name.c_str());
        return false;
    }
    std::size_t anfang = 0;
    while (anfang < inhalt.size()) {
        std::size_t ende = inhalt.find('\n', anfang);
        if (ende == std::string::npos) ende = inhalt.size();
        std::string zeile = inhalt.substr(anfang, ende - anfang);
        if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
        if (!zeile.empty()) zeilen.push_back(std::move(zeile));
        anfang = ende + 1;
    }
    return true;
}

// A file of word-frequency tiers: "WORD<TAB>TIER" a line.
bool stufen_lesen(const std::string& name, std::unordered_map<std::string, int>& stufen) {
    std::vector<std::string> zeilen;
    if (!zeilen_lesen(name, zeilen)) return false;
    for (const auto& z : zeilen) {
        const std::size_t tab = z.find('\t');
        if (tab == std::string::npos || tab == 0) continue;
        stufen.emplace(z.substr(0, tab), std::atoi(z.c_str() + tab + 1));
    }
    return true;
}

// --short-whole-words: the longest word kept; --apart-from without tiers:
// the other list's words up to this length count as its commonest.
constexpr std::size_t kurze_woerter = 4;

// --apart-from: the commonest words of the other list, whose every slip
// is left out: those of the two commonest tiers, or without counts the
// short ones.
std::vector<std::string> haeufigste(const std::vector<std::string>& andere,
                                    const std::unordered_map<std::string, int>& stufen) {
    std::vector<std::string> h;
    if (stufen.empty()) {
        for (const auto& w : andere)
            if (w.size() <= kurze_woerter) h.push_back(w);
    } else {
        for (const auto& [w, stufe] : stufen)
            if (stufe <= 1) h.push_back(w);
    }
    return h;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> eingaben;
    std::string ziel;
    bool cp850 = false;
    bool nur_abbild = false;
    std::string vorbild;  // --no-parts-of
    std::string andere;   // --apart-from
    std::string stufen;     // --tiers
    bool nur_ganze = false;   // --short-whole-words
    std::string vorsilben;  // --prefixes
    std::string gelistet;   // --except
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            ww::stdout_schreiben(ww::texte::liste_hilfe);
            return 0;
        }
        if (arg == "--cp850") {
            cp850 = true;
        } else if (arg == "--compile") {
            nur_abbild = true;
        } else if (arg == "--short-whole-words") {
            nur_ganze = true;
        } else if (std::string* wert = arg == "-o"                  ? &ziel
                                       : arg == "--no-parts-of"       ? &vorbild
                                       : arg == "--apart-from"        ? &andere
                                       : arg == "--tiers"             ? &stufen
                                       : arg == "--prefixes"          ? &vorsilben
                                       : arg == "--except"            ? &gelistet
                                                                      : nullptr) {
            if (i + 1 >= argc) {
                ww::stderr_printf(ww::texte::liste_ohne_ziel, argv[i]);
                return 1;
            }
            *wert = argv[++i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            ww::stderr_printf(ww::texte::liste_unbekannte_option, argv[i]);
            return 1;
        } else {
            eingaben.emplace_back(arg);
        }
    }
    if (nur_abbild) return abbilder_schreiben(eingaben);
    if (eingaben.empty()) eingaben.emplace_back("-");

    std::vector<std::string> woerter;
    ww::Baustatistik statistik;
    for (const auto& name : eingaben) {
        std::string inhalt;
        if (!ww::datei_lesen(name, inhalt)) {
            ww::stderr_printf(ww::texte::liste_nicht_lesbar, name.c_str());
            return 2;
        }
        ww::woerter_sammeln(inhalt, cp850, woerter, statistik);
    }
    std::vector<std::string> ganze;
    if (!vorbild.empty()) {
        if (!woerter_lesen(vorbild, cp850, ganze)) return 2;
        ww::bruchstuecke_entfernen(woerter, ganze);
    }
    if (!gelistet.empty()) {
        std::vector<std::string> eintraege;
        if (!zeilen_lesen(gelistet, eintraege)) return 2;
        ww::gelistete_entfernen(woerter, eintraege);
    }
    std::unordered_map<std::string, int> tabelle;
    if (!stufen.empty() && !stufen_lesen(stufen, tabelle)) return 2;
    std::vector<std::string> fremde;
    if (!andere.empty()) {
        if (!woerter_lesen(andere, cp850, fremde)) return 2;
        ww::nachbarn_entfernen(woerter, fremde, haeufigste(fremde, tabelle));
    }
    if (nur_ganze) {
        std::vector<std::string> vor;
        if (!vorsilben.empty() && !zeilen_lesen(vorsilben, vor)) return 2;
        ww::nur_ganze_behalten(woerter, tabelle, vor, kurze_woerter);
    }
    ww::woerter_ordnen(woerter);
    // A list file must hold at least one entry. The short whole words are
    // a part of a list, which tiers without counts leave empty.
    if (woerter.empty() && !nur_ganze) {
        ww::stderr_schreiben(ww::texte::liste_leer);
        return 2;
    }

    const std::string text = ww::listentext(woerter);
    const bool gut = ziel.empty() ? alles_schreiben(stdout, text) : ww::datei_ablegen(ziel, text);
    if (!gut) {
        ww::stderr_printf(ww::texte::liste_nicht_schreibbar, ziel.empty() ? "-" : ziel.c_str());
        return 2;
    }
    // The list stands; without its compiled form it is still a good list,
    // only slower to load. An empty part of a list needs none.
    if (!ziel.empty() && !woerter.empty() && !abbild_ablegen(ziel, text)) {
        ww::stderr_printf(ww::texte::liste_nicht_schreibbar, ww::abbildname(ziel).c_str());
        return 2;
    }
    ww::stderr_printf(ww::texte::liste_bericht, woerter.size(), statistik.einzeln,
                      statistik.zeichensatz, statistik.zu_lang);
    return 0;
}
