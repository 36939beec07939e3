// Recognition speed on a large list: a synthetic German-like list of
// several hundred thousand entries (plain and class entries, capitalised
// nouns) and a long text of known words, inflected forms, compounds and
// unknown words. Reports words per second for the recognition alone
// (such) and for the whole word checker (kontrolle, in check mode).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "driver/lauf.hpp"
#include "lists/listen.hpp"
#include "recognition/erkennung.hpp"
#include "scanner/alphabet.hpp"
#include "scanner/scanner.hpp"

namespace {

const char* const silben[] = {
    "ab", "an", "be", "bau", "ber", "ch", "da", "de", "der", "ein", "en", "er", "fa", "ge", "gen", "hal",
    "hau", "hei", "in", "ka", "ke", "la", "le", "lich", "ma", "mer", "mit", "na", "ne", "or", "pe", "ra",
    "re", "sa", "schaf", "se", "st", "ta", "te", "ter", "un", "ver", "wa", "we", "zu", "\x84r", "\x94s", "\x81" "ber",
};
constexpr int anzahl_silben = sizeof silben / sizeof silben[0];
constexpr std::size_t listengroesse = 400000;
constexpr std::size_t textwoerter = 20000;

struct Daten {
    std::vector<std::string> grundformen;  // words that the list knows as written
    std::vector<std::string> woerter;      // the decoded words of the text
    std::string text;                      // the same words as running text
};

std::string zufallswort(std::mt19937& zufall, int min_silben, int max_silben) {
    std::uniform_int_distribution<int> laenge(min_silben, max_silben), silbe(0, anzahl_silben - 1);
    std::string w;
    for (int i = laenge(zufall); i > 0; --i) w += silben[silbe(zufall)];
    return w;
}

std::string gross(std::string w) {
    w[0] = static_cast<char>(ww::neutoup(static_cast<unsigned char>(w[0])));
    return w;
}

// Builds the list, the ending table and the text once.
const Daten& daten() {
    static const Daten d = [] {
        Daten d;
        std::mt19937 zufall(4711);
        std::set<std::string> gesehen;
        std::vector<std::string> eintraege;
        while (eintraege.size() < listengroesse) {
            std::string w = zufallswort(zufall, 2, 5);
            const int art = static_cast<int>(zufall() % 10);
            if (art < 4) w = gross(w);  // nouns
            if (!gesehen.insert(w).second) continue;
            d.grundformen.push_back(w);
            eintraege.push_back(art >= 7 ? w + "\xFE" : w);  // some stand for inflected forms
        }
        std::sort(eintraege.begin(), eintraege.end(),
                  [](const std::string& a, const std::string& b) { return ww::sort_function(a.c_str(), b.c_str()) < 0; });
        std::string liste;
        for (const auto& e : eintraege) liste += e + "\r\n";

        ww::alles_zuruecksetzen();
        ww::liste_aufbauen(ww::listen.standard, liste);
        ww::liste_aufbauen(ww::listen.erg, " \n");
        const char* endungen[] = {"", "e", "en", "er", "es", "*"};
        for (int i = 0; i < 6; ++i) std::strcpy(ww::hilfstabellen.endungsliste[0][i], endungen[i]);

        std::uniform_int_distribution<std::size_t> wahl(0, d.grundformen.size() - 1);
        for (std::size_t i = 0; i < textwoerter; ++i) {
            const int art = static_cast<int>(zufall() % 10);
            std::string w;
            if (art < 6) {
                w = d.grundformen[wahl(zufall)];
            } else if (art < 8) {
                // A compound of two known words, the second in lower case.
                std::string zweites = d.grundformen[wahl(zufall)];
                zweites[0] = static_cast<char>(ww::neutolow(static_cast<unsigned char>(zweites[0])));
                w = d.grundformen[wahl(zufall)] + zweites;
            } else {
                w = gross(zufallswort(zufall, 3, 6));  // mostly unknown
            }
            d.woerter.push_back(w);
            d.text += w;
            d.text += (i % 12 == 11) ? ".\n" : " ";
        }
        return d;
    }();
    return d;
}

void BM_such(benchmark::State& state) {
    const Daten& d = daten();
    std::size_t gezaehlt = 0;
    for (auto _ : state) {
        int unbekannt = 0;
        for (const auto& w : d.woerter) {
            std::memcpy(ww::scanner.wort, w.c_str(), w.size() + 1);
            ww::erkennung.norekur = 0;
            for (int i = 0; i < 5; ++i) ww::erkennung.Gefunden[i][0] = '\0';
            ww::erkennung.Rest[0] = '\0';
            unbekannt += ww::such(ww::scanner.wort) != 0;
        }
        benchmark::DoNotOptimize(unbekannt);
        gezaehlt += d.woerter.size();
    }
    state.counters["words/s"] = benchmark::Counter(static_cast<double>(gezaehlt), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_such)->Unit(benchmark::kMillisecond);

void BM_kontrolle(benchmark::State& state) {
    const Daten& d = daten();
    std::FILE* nirgends = std::fopen("/dev/null", "w");
    ww::optionen.pruef = ww::an;  // unknown words only go to the check file
    ww::dateien.prueffile = nirgends;
    std::size_t gezaehlt = 0;
    for (auto _ : state) {
        std::string text = d.text;
        ww::zeilen.fertig.clear();
        ww::kontrolle(text);
        benchmark::DoNotOptimize(ww::zeilen.fertig.data());
        gezaehlt += d.woerter.size();
    }
    ww::dateien.prueffile = nullptr;
    ww::optionen.pruef = ww::aus;
    if (nirgends) std::fclose(nirgends);
    state.counters["words/s"] = benchmark::Counter(static_cast<double>(gezaehlt), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_kontrolle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
