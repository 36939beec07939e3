// The hot paths on the real standard lists: loading a list (from its
// compiled form and as text), searching it,
// recognising known words, long unknown words and compounds, and checking
// a line of running text, and collecting the proposals for unknown words.
// Figures are per word (words/s), the proposals per unknown word.
//
// The lists and tables are read from WORTWART_BENCH_LISTEN (the build's
// bin folder, where the build puts the standard lists) or from $SPELLPATH.
//
// A list of plain entries remembers the answer of every search, so a word
// searched a second time costs one hash probe. The "erstmals" figures
// empty that memory before each round: they show the cost of a word seen
// for the first time. The others show a document's repeated words.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "correction/korrektur.hpp"
#include "driver/lauf.hpp"
#include "lists/listen.hpp"
#include "recognition/erkennung.hpp"
#include "scanner/alphabet.hpp"
#include "scanner/scanner.hpp"

namespace {

std::string listenordner() {
    if (const char* pfad = std::getenv("SPELLPATH"); pfad && *pfad) return pfad;
    return WORTWART_BENCH_LISTEN;
}

bool vorhanden(const std::string& name) {
    std::FILE* f = std::fopen(name.c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

struct Sprache {
    const char* liste;
    const char* endungen;
    const char* vorsilben;
    bool englisch;
};
constexpr Sprache deutsch{"wortwart.lst", "wortwart.end", "wortwart.vor", false};
constexpr Sprache englisch{"wortweng.lst", "wortweng.end", "wortweng.vor", true};

// Loads a standard list and its tables the way a run does. False when the
// list is not there.
bool laden(const Sprache& s) {
    const std::string ordner = listenordner() + "/";
    if (!vorhanden(ordner + s.liste)) return false;
    ww::alles_zuruecksetzen();
    ww::optionen.englisch = s.englisch ? ww::an : ww::aus;
    ww::dateien.listname = ordner + s.liste;
    // The proposal search finds the word-frequency tiers beside the list.
    ww::dateien.listenverzeichnis = listenordner();
    ww::dateien.endname = ordner + s.endungen;
    ww::dateien.vorname = ordner + s.vorsilben;
    ww::dateien.keyname = ordner + "wortwart.key";
    ww::dateien.datname = ordner + "wortwart.dat";
    ww::lies_vorsilben();
    ww::lies_schluesselwoerter();
    ww::lies_endungen();
    ww::lies_befehle();
    std::FILE* datei = std::fopen(ww::dateien.listname.c_str(), "rb");
    ww::leseposspecial(ww::dateien.listname, datei, ww::listen.standard);
    std::fclose(datei);
    ww::liste_aufbauen(ww::listen.erg, " \n");
    return true;
}

// Every k-th entry of the loaded standard list.
std::vector<std::string> eintraege(std::size_t anzahl) {
    const auto& l = ww::listen.standard;
    std::vector<std::string> w;
    const std::size_t schritt = static_cast<std::size_t>(l.anzahl) / anzahl + 1;
    for (std::size_t i = 0; i < static_cast<std::size_t>(l.anzahl); i += schritt) w.emplace_back(l.eintrag(static_cast<std::int32_t>(i)));
    return w;
}

// Words that no list holds: letters at random, a capital first, of the given length.
std::vector<std::string> zufallswoerter(std::size_t anzahl, std::size_t laenge, unsigned saat) {
    std::mt19937 zufall(saat);
    std::uniform_int_distribution<int> buchstabe(0, 25);
    std::vector<std::string> w;
    for (std::size_t i = 0; i < anzahl; ++i) {
        std::string s;
        for (std::size_t k = 0; k < laenge; ++k) s += static_cast<char>('a' + buchstabe(zufall));
        s[0] = static_cast<char>(ww::neutoup(static_cast<unsigned char>(s[0])));
        w.push_back(s);
    }
    return w;
}

// Compounds of two or three capitalised entries, the later ones in lower case.
std::vector<std::string> zusammensetzungen(std::size_t anzahl) {
    std::vector<std::string> nomen;
    for (const auto& e : eintraege(60000))
        if (e.size() >= 4 && ww::neuislow(static_cast<unsigned char>(e[0])) == 0 &&
            ww::neuislow(static_cast<unsigned char>(e[1])) != 0)
            nomen.push_back(e);
    std::mt19937 zufall(17);
    std::uniform_int_distribution<std::size_t> wahl(0, nomen.size() - 1);
    std::vector<std::string> w;
    for (std::size_t i = 0; i < anzahl; ++i) {
        std::string s = nomen[wahl(zufall)];
        for (int teile = 1 + static_cast<int>(i % 2); teile > 0; --teile) {
            std::string teil = nomen[wahl(zufall)];
            teil[0] = static_cast<char>(ww::neutolow(static_cast<unsigned char>(teil[0])));
            s += teil;
        }
        if (s.size() < ww::wortbreite) w.push_back(s);
    }
    return w;
}

void erkennung_vorbereiten() {
    ww::erkennung.norekur = ww::optionen.englisch == ww::an ? -1 : 0;
    for (int i = 0; i < 5; ++i) ww::erkennung.Gefunden[i][0] = '\0';
    ww::erkennung.Rest[0] = '\0';
}

void gedaechtnis_leeren() {
    ww::listen.standard.gedaechtnis = ww::Suchgedaechtnis{};
    ww::listen.erg.gedaechtnis = ww::Suchgedaechtnis{};
}

void woerter_pro_sekunde(benchmark::State& state, std::size_t je_runde) {
    state.counters["words/s"] = benchmark::Counter(static_cast<double>(je_runde * state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

// Loading a standard list: from its compiled form (mapped, checked, not
// indexed) and as text (read and indexed), the latter from a copy of the
// list beside which there is no compiled form.
void BM_liste_laden(benchmark::State& state, Sprache s, bool abbild) {
    std::string name = listenordner() + "/" + s.liste;
    if (!vorhanden(name)) return state.SkipWithError("standard list missing");
    std::string kopie;
    if (!abbild) {
        kopie = (std::filesystem::temp_directory_path() / "wortwart-listen-benchmark.lst").string();
        std::filesystem::copy_file(name, kopie, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove(ww::abbildname(kopie));
        name = kopie;
    }
    ww::alles_zuruecksetzen();
    for (auto _ : state) {
        std::FILE* datei = std::fopen(name.c_str(), "rb");
        ww::leseposspecial(name, datei, ww::listen.standard);
        std::fclose(datei);
        benchmark::DoNotOptimize(ww::listen.standard.anzahl);
    }
    if (abbild && !ww::listen.standard.abbild) state.SkipWithError("no compiled form beside the list, or a stale one");
    if (!kopie.empty()) std::filesystem::remove(kopie);
    state.counters["entries"] = static_cast<double>(ww::listen.standard.anzahl);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * ww::listen.standard.filesize);
}
BENCHMARK_CAPTURE(BM_liste_laden, deutsch_abbild, deutsch, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_liste_laden, deutsch_text, deutsch, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_liste_laden, englisch_abbild, englisch, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_liste_laden, englisch_text, englisch, false)->Unit(benchmark::kMillisecond);

// listensuche alone on entries of the list and on random words.
void BM_listensuche(benchmark::State& state, bool bekannt, bool erstmals) {
    if (!laden(deutsch)) return state.SkipWithError("standard list missing");
    const auto woerter = bekannt ? eintraege(20000) : zufallswoerter(20000, 8, 5);
    state.counters["samples"] = static_cast<double>(ww::listen.standard.stichproben().size());
    for (auto _ : state) {
        if (erstmals) {
            state.PauseTiming();
            gedaechtnis_leeren();
            state.ResumeTiming();
        }
        int gefunden = 0;
        for (const auto& w : woerter) gefunden += ww::listensuche(ww::listen.standard, w.c_str(), nullptr) == 0;
        benchmark::DoNotOptimize(gefunden);
    }
    woerter_pro_sekunde(state, woerter.size());
}
BENCHMARK_CAPTURE(BM_listensuche, bekannt_erstmals, true, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_listensuche, bekannt_wieder, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_listensuche, unbekannt_erstmals, false, true)->Unit(benchmark::kMillisecond);

// Reads a buffer larger than the processor's caches, so that what was
// read before has left them.
void caches_leeren() {
    static std::vector<std::uint64_t> gross(std::size_t{8} << 20, 1);
    std::uint64_t summe = 0;
    for (std::size_t i = 0; i < gross.size(); i += 8) summe += gross[i]++;
    benchmark::DoNotOptimize(summe);
}

// The first search of each word in the mapped standard list, through its
// samples and without them (the binary search over the whole range): a
// document's words, known and unknown, spread over the list. Between
// rounds the list's pages are given back, as after the check at start-up,
// and the caches emptied, so each round reads the list as a run does,
// from memory that is not in the cache.
void BM_listensuche_stichproben(benchmark::State& state, Sprache s, bool mit) {
    if (!laden(s)) return state.SkipWithError("standard list missing");
    ww::Wortliste& l = ww::listen.standard;
    if (!l.abbild || l.stichproben().empty()) return state.SkipWithError("no compiled form with samples beside the list");
    if (!mit) l.abbild_stichproben = {};
    std::vector<std::string> woerter = eintraege(5000);
    for (const auto& w : zufallswoerter(5000, 7, 11)) woerter.push_back(w);
    std::shuffle(woerter.begin(), woerter.end(), std::mt19937(3));
    for (auto _ : state) {
        state.PauseTiming();
        gedaechtnis_leeren();
        l.abbild->freigeben(0, l.abbild->groesse());
        caches_leeren();
        state.ResumeTiming();
        int gefunden = 0;
        for (const auto& w : woerter) gefunden += ww::listensuche(l, w.c_str(), nullptr) == 0;
        benchmark::DoNotOptimize(gefunden);
    }
    woerter_pro_sekunde(state, woerter.size());
}
BENCHMARK_CAPTURE(BM_listensuche_stichproben, deutsch_mit, deutsch, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_listensuche_stichproben, deutsch_ohne, deutsch, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_listensuche_stichproben, englisch_mit, englisch, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_listensuche_stichproben, englisch_ohne, englisch, false)->Unit(benchmark::kMillisecond);

// such on a set of words, as kontrolle calls it.
void such_messen(benchmark::State& state, const std::vector<std::string>& woerter, bool erstmals) {
    for (auto _ : state) {
        if (erstmals) {
            state.PauseTiming();
            gedaechtnis_leeren();
            state.ResumeTiming();
        }
        int unbekannt = 0;
        for (const auto& w : woerter) {
            std::memcpy(ww::scanner.wort, w.c_str(), w.size() + 1);
            erkennung_vorbereiten();
            unbekannt += ww::such(ww::scanner.wort) != 0;
        }
        benchmark::DoNotOptimize(unbekannt);
        state.counters["unknown"] = static_cast<double>(unbekannt);
    }
    woerter_pro_sekunde(state, woerter.size());
}

void BM_such_bekannt(benchmark::State& state, Sprache s, bool erstmals) {
    if (!laden(s)) return state.SkipWithError("standard list missing");
    such_messen(state, eintraege(20000), erstmals);
}
BENCHMARK_CAPTURE(BM_such_bekannt, deutsch_erstmals, deutsch, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_such_bekannt, deutsch_wieder, deutsch, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_such_bekannt, englisch_erstmals, englisch, true)->Unit(benchmark::kMillisecond);

// Unknown words of 40 letters: the compound analysis tries every split.
void BM_such_unbekannt_40(benchmark::State& state, bool erstmals) {
    if (!laden(deutsch)) return state.SkipWithError("standard list missing");
    such_messen(state, zufallswoerter(200, 40, 9), erstmals);
}
BENCHMARK_CAPTURE(BM_such_unbekannt_40, erstmals, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_such_unbekannt_40, wieder, false)->Unit(benchmark::kMillisecond);

// Unknown words of 40 letters: four letters that begin no word, then
// known parts. Every split finds known last parts and analyses the first
// part again, down to the unknown beginning: the costliest kind.
void BM_such_unbekannt_40_aus_teilen(benchmark::State& state, bool erstmals) {
    if (!laden(deutsch)) return state.SkipWithError("standard list missing");
    std::vector<std::string> woerter;
    const auto teile = zusammensetzungen(4000);
    for (std::size_t i = 0; woerter.size() < 200 && i < teile.size(); ++i) {
        std::string w = "Qxzq";
        for (std::size_t k = i; w.size() < 40; k = (k + 7) % teile.size()) {
            std::string klein = teile[k];
            klein[0] = static_cast<char>(ww::neutolow(static_cast<unsigned char>(klein[0])));
            w += klein;
        }
        w.resize(40);
        woerter.push_back(w);
    }
    such_messen(state, woerter, erstmals);
}
BENCHMARK_CAPTURE(BM_such_unbekannt_40_aus_teilen, erstmals, true)->Unit(benchmark::kMillisecond);

void BM_such_zusammensetzung(benchmark::State& state, bool erstmals) {
    if (!laden(deutsch)) return state.SkipWithError("standard list missing");
    such_messen(state, zusammensetzungen(5000), erstmals);
}
BENCHMARK_CAPTURE(BM_such_zusammensetzung, erstmals, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_such_zusammensetzung, wieder, false)->Unit(benchmark::kMillisecond);

// kontrolle on lines of running text: known words, compounds and unknown
// words, with punctuation and TeX notations, in check mode.
void BM_kontrolle_zeile(benchmark::State& state) {
    if (!laden(deutsch)) return state.SkipWithError("standard list missing");
    const auto bekannt = eintraege(3000);
    const auto zusammen = zusammensetzungen(500);
    const auto unbekannt = zufallswoerter(300, 9, 3);
    std::vector<std::string> zeilen_text;
    std::size_t woerter = 0;
    std::mt19937 zufall(23);
    for (int z = 0; z < 400; ++z) {
        std::string zeile;
        for (int i = 0; i < 10; ++i, ++woerter) {
            const auto art = zufall() % 10;
            const std::string& w = art < 7   ? bekannt[zufall() % bekannt.size()]
                                   : art < 9 ? zusammen[zufall() % zusammen.size()]
                                             : unbekannt[zufall() % unbekannt.size()];
            zeile += w;
            zeile += (i == 4) ? ", " : (i == 7 ? " {\\\"u}ber " : " ");
            if (i == 7) ++woerter;
        }
        zeile += ".\n";
        zeilen_text.push_back(zeile);
    }
    std::FILE* nirgends = std::fopen("/dev/null", "w");
    ww::optionen.pruef = ww::an;
    ww::dateien.prueffile = nirgends;
    for (auto _ : state) {
        for (const auto& z : zeilen_text) {
            std::string text = z;
            ww::zeilen.fertig.clear();
            ww::kontrolle(text);
        }
        benchmark::DoNotOptimize(ww::zeilen.fertig.data());
    }
    ww::dateien.prueffile = nullptr;
    ww::optionen.pruef = ww::aus;
    if (nirgends) std::fclose(nirgends);
    woerter_pro_sekunde(state, woerter);
}
BENCHMARK(BM_kontrolle_zeile)->Unit(benchmark::kMillisecond);

// One-edit typos of entries of the list: a letter dropped, inserted,
// swapped with its neighbour or replaced, at random places. Entries of
// fewer than four letters are passed over.
std::vector<std::string> tippfehler(std::size_t anzahl, unsigned saat) {
    std::mt19937 zufall(saat);
    std::vector<std::string> w;
    for (std::string e : eintraege(anzahl * 2)) {
        if (w.size() >= anzahl) break;
        if (e.size() < 4) continue;
        const std::size_t i = zufall() % (e.size() - 1);
        const char neu = static_cast<char>('a' + zufall() % 26);
        switch (zufall() % 4) {
        case 0: e.erase(i, 1); break;
        case 1: e.insert(i + 1, 1, neu); break;
        case 2: std::swap(e[i], e[i + 1]); break;
        default: e[i + 1] = neu; break;
        }
        w.push_back(e);
    }
    return w;
}

// Bytes the proposal search's index takes.
double indexgroesse() {
    std::size_t bytes = 0;
    for (const auto& t : ww::korrektur.index.teile) bytes += t.bytes();
    return static_cast<double>(bytes);
}

// The proposals for an unknown word as the dialogue asks for them: the
// word is recognised first, which leaves the places where the searches
// ended, then every proposal is collected. "erster" starts every word
// without an index, as the first proposal of a run does.
void BM_vorschlaege(benchmark::State& state, Sprache s, bool erster) {
    if (!laden(s)) return state.SkipWithError("standard list missing");
    // Only the typos that are unknown words (others may be known compounds).
    std::vector<std::string> woerter;
    for (const std::string& w : tippfehler(400, 14)) {
        std::memcpy(ww::scanner.wort, w.c_str(), w.size() + 1);
        erkennung_vorbereiten();
        if (ww::such(ww::scanner.wort) != 0 && woerter.size() < 200) woerter.push_back(w);
    }
    std::size_t angeboten = 0, k = 0;
    for (auto _ : state) {
        if (erster) {
            state.PauseTiming();
            ww::korrektur.index = ww::Vorschlagsindex{};
            state.ResumeTiming();
        }
        const std::string& w = woerter[k++ % woerter.size()];
        std::memcpy(ww::scanner.wort, w.c_str(), w.size() + 1);
        erkennung_vorbereiten();
        ww::such(ww::scanner.wort);
        std::memcpy(ww::scanner.wort, w.c_str(), w.size() + 1);
        angeboten += ww::vorschlaege_sammeln(ww::scanner.wort).size();
    }
    state.counters["proposals/word"] = static_cast<double>(angeboten) / static_cast<double>(state.iterations());
    state.counters["index_bytes"] = indexgroesse();
    state.counters["list_bytes"] = static_cast<double>(ww::listen.standard.filesize);
}
BENCHMARK_CAPTURE(BM_vorschlaege, deutsch, deutsch, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_vorschlaege, deutsch_erster, deutsch, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_vorschlaege, englisch, englisch, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_vorschlaege, englisch_erster, englisch, true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
