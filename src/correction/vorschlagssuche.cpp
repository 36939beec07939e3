// The proposal search over every list in use: the standard list, the
// supplement list, the user and the text list and the words taken up so
// far. It finds the forms within one or two edits of the unknown word (a
// swap of two neighbouring letters is one edit) and ranks the nearer ones
// first, and among equals the likelier slip of the fingers first.
//
// Words are compared in lower case, and ae, oe, ue and ss count as
// spellings of ä, ö, ü and ß, so "Mueller" finds "Müller" and "dokument"
// finds "Dokument". An index (src/lists/formenindex.hpp), taken from the
// list's compiled form or built at the first proposal of a run, keeps
// every plain form of a list as its entry number and the set of letters it
// holds, grouped by length; a form whose length or letters differ too much
// is passed over without reading it, and one whose letters occur too
// differently is passed over before its distance is worked out. Class and
// multi-form entries are kept by their stems and expanded into their forms
// when the stem comes close enough.
//
// The ranking: fewer edits first; among as many edits the commoner word
// first, where the lists come with word-frequency tiers (wortweng.stf
// beside the English lists, built from SCOWL's lists by size, with the
// word's count in English texts Debian ships as a second tier;
// wortwart.stf beside the German list, counted in German texts Debian
// ships; tier 0 the commonest words); then the likelier slip (a letter
// left out, a swap, a doubled letter, a neighbouring key, a/ä), then a
// form with the word's capitals and first letter, then a longer form.
// Without tiers every form is of one tier and the rest of the ranking
// decides. Two words run together rank as common as the rarer of them.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "correction/korrektur.hpp"
#include "driver/lauf.hpp"
#include "lists/formenindex.hpp"
#include "lists/listen.hpp"
#include "platform/abbildung.hpp"
#include "platform/dateien.hpp"
#include "recognition/erkennung.hpp"
#include "scanner/alphabet.hpp"
#include "scanner/scanner.hpp"

namespace ww {

namespace {

// The longest form a row of the proposal buffer holds, as the index does.
constexpr std::size_t laengste_form = vorschlagbreite - 1;
static_assert(laengste_form == laengste_indexform);

// The costs of an edit, in hundredths of an edit. A path through the
// distance table costs the number of its edits times `schritt` plus the
// sum of their weights, so fewer edits always win and among as many edits
// the likelier ones do.
constexpr int schritt = 10000;
constexpr int gewicht_voll = 100;
constexpr int gewicht_nachbartaste = 85;   // a key next to the right one
constexpr int gewicht_umlaut = 40;         // a for ä, s for ß and the like
// A letter left out or two letters swapped are the commonest slips; a
// letter too many or a wrong one has to be one particular letter, so it
// is likelier when it repeats its neighbour or lies next to the right key.
constexpr int gewicht_fehlt = 60;          // the word lacks a letter of the form
constexpr int gewicht_fehlt_doppelt = 50;  // ... the second of a double letter
constexpr int gewicht_zuviel = 100;        // the word has a letter too many
constexpr int gewicht_verdoppelt = 60;     // ... which doubles its neighbour
constexpr int gewicht_vertauscht = 60;     // two neighbouring letters swapped
constexpr int gewicht_umschrieben = 30;    // ae for ä, ss for ß: no edit, a spelling
constexpr int gewicht_leerzeichen = 150;   // a missing blank, after the likelier single edits
// Among as near forms: the likelier ones first.
constexpr int abzug_anfang = 20;           // the first letter differs
constexpr int abzug_gross = 25;            // a capital the word does not have
constexpr int abzug_abkuerzung = 50;       // capitals inside the form, the word has none
constexpr int abzug_kurz = 30;             // a form of two letters
// Each tier of word frequency a form lies below the commonest one; a form
// of the list in no tier counts as rarer than tier 4. Tiers outweigh the
// kinds of slip, never an edit. A second tier, of how often the word was
// counted in texts, weighs a quarter of a tier a step (the English lists
// have one beside their tier by list size; a form without it counts as
// never seen).
constexpr int gewicht_stufe = 40;
constexpr int gewicht_zaehlung = 10;
constexpr int seltenste_stufe = 5;
constexpr std::size_t hoechstens_zusammensetzungen = 5;
constexpr int abzug_zusammensetzung = 100; // a corrected first part before a known last part: after the whole words as near

// The letter after an umlaut's or ß's base letter when it is spelt with
// two (ae, oe, ue, ss).
unsigned char umlaut_zweites(unsigned char c) { return c == 0xE1 ? 's' : 'e'; }

bool ist_umschreibung(unsigned char c, unsigned char erstes, unsigned char zweites) {
    const unsigned char g = umlaut_grund(c);
    return g != 0 && erstes == g && zweites == umlaut_zweites(c);
}

// Every letter of one word that the other lacks takes an edit of its own
// (a swap moves letters but adds and removes none), so two words more
// than d edits apart mostly fail this test, and words within d never do.
// Writing ae for ä can leave the other word without an e: one more.
// The number of set bits, without relying on a processor instruction the
// build may not assume.
int bits(std::uint32_t x) {
    x = x - ((x >> 1) & 0x55555555u);
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
    return static_cast<int>((((x + (x >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}

int spielraum(std::uint32_t a, std::uint32_t b, int d) { return d + (((a | b) & umlautbit) ? 1 : 0); }

bool zeichen_passen(std::uint32_t a, std::uint32_t b, int d) {
    const int r = spielraum(a, b, d);
    return bits(a & ~b & ~umlautbit) <= r && bits(b & ~a & ~umlautbit) <= r;
}

// Neighbouring keys of the keyboards the lists are typed on.
struct Tastatur {
    std::array<std::uint32_t, 26> nachbarn{};
    explicit Tastatur(const std::array<const char*, 3>& reihen) {
        for (int r = 0; r < 3; ++r) {
            const std::string_view reihe = reihen[static_cast<std::size_t>(r)];
            for (std::size_t s = 0; s < reihe.size(); ++s) {
                const auto verbinden = [&](int r2, long s2) {
                    if (r2 < 0 || r2 > 2 || s2 < 0) return;
                    const std::string_view andere = reihen[static_cast<std::size_t>(r2)];
                    if (static_cast<std::size_t>(s2) >= andere.size()) return;
                    nachbarn[static_cast<std::size_t>(reihe[s] - 'a')] |=
                        std::uint32_t{1} << (andere[static_cast<std::size_t>(s2)] - 'a');
                };
                const long sl = static_cast<long>(s);
                verbinden(r, sl - 1);
                verbinden(r, sl + 1);
                verbinden(r - 1, sl);
                verbinden(r - 1, sl + 1);
                verbinden(r + 1, sl);
                verbinden(r + 1, sl - 1);
            }
        }
    }
    bool benachbart(unsigned char a, unsigned char b) const {
        return a >= 'a' && a <= 'z' && b >= 'a' && b <= 'z' && (nachbarn[a - 'a'] >> (b - 'a') & 1) != 0;
    }
};

const Tastatur& tastatur() {
    static const Tastatur englisch({"qwertyuiop", "asdfghjkl", "zxcvbnm"});
    static const Tastatur deutsch({"qwertzuiop", "asdfghjkl", "yxcvbnm"});
    return optionen.englisch == an ? englisch : deutsch;
}

// The distance of two words in lower case: the cheapest path of
// insertions, deletions, replacements, swaps of neighbours and the
// spellings ae for ä (and the like), in the units above. Gives up
// (returns a value above grenze) once no path can stay within it.
class Abstand {
public:
    Abstand(std::string_view wort, int grenze) : a_(wort), grenze_(grenze), tasten_(tastatur()) {
        for (std::size_t i = 0; i < a_.size() && i < laengste_form; ++i) {
            zuviel_[i] = schritt + (doppelt(a_, i) ? gewicht_verdoppelt : gewicht_zuviel);
            if (umlaut_grund(static_cast<unsigned char>(a_[i]))) a_umlaute_ = true;
        }
    }

    int zu(std::string_view b) const {
        const std::size_t n = a_.size();
        const std::size_t m = b.size();
        const int zu_weit = grenze_ + 1;
        if (n > laengste_form || m > laengste_form) return zu_weit;
        std::array<int, laengste_form> fehlt;
        bool umlaute = a_umlaute_;
        for (std::size_t j = 0; j < m; ++j) {
            fehlt[j] = schritt + (doppelt(b, j) ? gewicht_fehlt_doppelt : gewicht_fehlt);
            if (umlaut_grund(static_cast<unsigned char>(b[j]))) umlaute = true;
        }
        // Three rows: the one before the last (for swaps and spellings), the
        // last, the new one. Only a band around the diagonal can stay within
        // the limit: every step off it is an insertion or a deletion, or a
        // spelling of an umlaut.
        const std::size_t band = static_cast<std::size_t>(grenze_ / schritt) + (umlaute ? 2 : 0);
        std::array<int, laengste_form + 3> zeilen[3];
        for (auto& z : zeilen) z.fill(zu_weit);
        int* vorletzte = zeilen[0].data();
        int* letzte = zeilen[1].data();
        int* neue = zeilen[2].data();
        letzte[0] = 0;
        for (std::size_t j = 1; j <= std::min(m, band); ++j) letzte[j] = letzte[j - 1] + fehlt[j - 1];
        int kleinste_letzte = 0;
        for (std::size_t i = 1; i <= n; ++i) {
            const auto ai = static_cast<unsigned char>(a_[i - 1]);
            const auto ai2 = i > 1 ? static_cast<unsigned char>(a_[i - 2]) : 0;
            const int zuviel = zuviel_[i - 1];
            const std::size_t von = i > band ? i - band : 1;
            const std::size_t bis = std::min(m, i + band);
            neue[0] = letzte[0] + zuviel;
            if (von > 1) neue[von - 1] = zu_weit;
            int kleinste = neue[0];
            for (std::size_t j = von; j <= bis; ++j) {
                const auto bj = static_cast<unsigned char>(b[j - 1]);
                int k = letzte[j - 1] + (ai == bj ? 0 : ersetzen(ai, bj));
                k = std::min(k, letzte[j] + zuviel);
                k = std::min(k, neue[j - 1] + fehlt[j - 1]);
                if (j > 1) {
                    const auto bj2 = static_cast<unsigned char>(b[j - 2]);
                    if (i > 1 && ai == bj2 && ai2 == bj && ai != bj)
                        k = std::min(k, vorletzte[j - 2] + schritt + gewicht_vertauscht);
                    if (umlaute && ist_umschreibung(ai, bj2, bj)) k = std::min(k, letzte[j - 2] + gewicht_umschrieben);
                }
                if (umlaute && i > 1 && ist_umschreibung(bj, ai2, ai))
                    k = std::min(k, vorletzte[j - 1] + gewicht_umschrieben);
                neue[j] = k;
                kleinste = std::min(kleinste, k);
            }
            // Cells the next rows read beyond the band hold nothing reachable.
            neue[bis + 1] = zu_weit;
            neue[bis + 2] = zu_weit;
            // A path may still come back from the row before the last one.
            if (kleinste > grenze_ && kleinste_letzte > grenze_) return zu_weit;
            kleinste_letzte = kleinste;
            int* frei = vorletzte;
            vorletzte = letzte;
            letzte = neue;
            neue = frei;
        }
        return letzte[m];
    }

private:
    static bool doppelt(std::string_view s, std::size_t i) {
        return (i > 0 && s[i - 1] == s[i]) || (i + 1 < s.size() && s[i + 1] == s[i]);
    }
    int ersetzen(unsigned char a, unsigned char b) const {
        if (umlaut_grund(a) == b || umlaut_grund(b) == a) return schritt + gewicht_umlaut;
        return schritt + (tasten_.benachbart(a, b) ? gewicht_nachbartaste : gewicht_voll);
    }

    std::string_view a_;
    int grenze_;
    const Tastatur& tasten_;
    std::array<int, laengste_form> zuviel_{};  // the word's letter i is one too many
    bool a_umlaute_ = false;
};

// The word-frequency tiers beside the lists in use (English or German),
// read once at the first proposal of a run: lines "WORD<TAB>TIER" sorted
// by bytes. A file that is missing or cannot be read leaves no tiers, and
// proposals are ranked without them.
void stufen_lesen() {
    Vorschlagsindex& index = korrektur.index;
    if (index.stufen_gelesen) return;
    index.stufen_gelesen = true;
    if (dateien.listenverzeichnis.empty()) return;
    const std::string name =
        dateien.listenverzeichnis + trenner + (optionen.englisch == an ? "wortweng.stf" : "wortwart.stf");
    std::FILE* datei = std::fopen(name.c_str(), "rb");
    if (!datei) return;
    try {
        // Room for the whole file at once: growing the text block by block
        // copied it over and over (a fifth of the English first proposal).
        if (const Dateistand stand = dateistand(datei); stand.gueltig) index.stufen.reserve(stand.groesse);
        char block[65536];
        std::size_t n;
        while ((n = std::fread(block, 1, sizeof block, datei)) > 0) index.stufen.append(block, n);
    } catch (const std::bad_alloc&) {
        index.stufen.clear();
    }
    if (std::ferror(datei)) index.stufen.clear();
    std::fclose(datei);
}

// How much rarer a form is than the commonest words, by its tiers: the line
// of the form as the list writes it is "WORD<TAB>T" or "WORD<TAB>TC", T
// its tier and C the tier of its count in texts; found by halving the
// sorted lines. 0 for every form when there are no tiers; a missing tier
// or one out of range counts as the rarest, as does a form without a line.
int stufenabzug(std::string_view form) {
    const std::string& s = korrektur.index.stufen;
    if (s.empty()) return 0;
    const auto stufe = [](char c) { return c >= '0' && c < '0' + seltenste_stufe ? c - '0' : seltenste_stufe; };
    std::size_t unten = 0, oben = s.size();  // both at the start of a line (or the end)
    while (unten < oben) {
        const std::size_t mitte = unten + (oben - unten) / 2;
        const std::size_t anfang = mitte == 0 ? 0 : s.rfind('\n', mitte - 1) + 1;
        std::size_t ende = s.find('\n', anfang);
        if (ende == std::string::npos) ende = s.size();
        const std::size_t tab = std::min(s.find('\t', anfang), ende);
        const std::string_view zeilenwort(s.data() + anfang, tab - anfang);
        if (zeilenwort == form) {
            const char t = tab + 1 < ende ? s[tab + 1] : '\0';
            const char c = tab + 2 < ende ? s[tab + 2] : '\0';
            return gewicht_stufe * stufe(t) + gewicht_zaehlung * stufe(c);
        }
        if (zeilenwort < form) unten = ende + 1;
        else oben = anfang;
    }
    return (gewicht_stufe + gewicht_zaehlung) * seltenste_stufe;
}

// Which list a part of the index belongs to, and whether the list is in use.
struct Listenteil {
    const Wortliste* liste;
    bool in_gebrauch;
    bool nur_einfach;
};

std::array<Listenteil, 4> listenteile() {
    return {{{&listen.standard, true, false},
             {&listen.erg, true, true},
             {&listen.special, !dateien.namespecial.empty(), false},
             {&listen.special2, !dateien.namespecial2.empty(), false}}};
}

// The index parts of the lists in use, each built for its list's contents
// as they stand now.
void index_auffrischen() {
    stufen_lesen();
    const auto teile = listenteile();
    for (std::size_t t = 0; t < teile.size(); ++t) {
        if (!teile[t].in_gebrauch) continue;
        Formenindex& teil = korrektur.index.teile[t];
        if (!teil.gebaut || teil.stand != teile[t].liste->stand) formenindex_bauen(teil, *teile[t].liste, teile[t].nur_einfach);
    }
}

// Whether recognition knows a form as a whole word, without compound
// analysis, as it will when the form is taken as the correction: the
// form stands in the scanner's word for the lookups in the tables of the
// run. The word and the recognition state are left as they were.
// A compound is split only where asked, as the scanner would split it.
bool bekannt(std::string_view form, bool zerlegen = false) {
    if (form.empty() || form.size() >= wortbreite) return false;
    // Recognition reads nothing of the scanner but its word.
    char wort_vorher[wortbreite];
    std::memcpy(wort_vorher, scanner.wort, sizeof wort_vorher);
    const Erkennungszustand vorher = erkennung;
    std::memcpy(scanner.wort, form.data(), form.size());
    scanner.wort[form.size()] = '\0';
    erkennung.norekur = zerlegen && (optionen.gtex != aus || optionen.englisch != an) ? 0 : -1;
    for (auto& zeile : erkennung.Gefunden) zeile[0] = '\0';
    erkennung.Rest[0] = '\0';
    const bool ja = such(scanner.wort) == 0;
    std::memcpy(scanner.wort, wort_vorher, sizeof wort_vorher);
    erkennung = vorher;
    return ja;
}

struct Kandidat {
    std::string form;
    int rang;
    bool pruefen;  // still to be confirmed by recognition
};

// How much likelier the word's own capitals make a form: a form with
// capitals the word has not is a name or an abbreviation, a slip that
// rarely changes the case of a letter.
int gross_abzug(std::string_view wort, std::string_view form) {
    const bool wort_gross = std::any_of(wort.begin(), wort.end(), [](char c) { return gross(static_cast<unsigned char>(c)); });
    const auto innen_gross = std::count_if(form.begin() + 1, form.end(), [](char c) { return gross(static_cast<unsigned char>(c)); });
    if (!wort_gross) {
        if (innen_gross > 0) return abzug_abkuerzung;
        return gross(static_cast<unsigned char>(form[0])) ? abzug_gross : 0;
    }
    const bool wort_innen_gross = std::any_of(wort.begin() + 1, wort.end(), [](char c) { return gross(static_cast<unsigned char>(c)); });
    return !wort_innen_gross && innen_gross > 0 ? abzug_abkuerzung : 0;
}

// One search: the unknown word, in lower case, and the forms found so far.
class Suche {
public:
    explicit Suche(std::string_view wort)
        : wort_(wort),
          klein_(klein_850(wort)),
          zeichen_(zeichen(klein_)),
          d_(klein_.size() <= 4 ? 1 : 2),
          grenze_(d_ * (schritt + gewicht_voll)),
          abstand_(klein_, grenze_) {
        // A form may spell an umlaut of the word with two letters, or the
        // other way round, without an edit.
        std::size_t umlaute = 0, umschreibungen = 0;
        for (std::size_t i = 0; i < klein_.size(); ++i) {
            const auto c = static_cast<unsigned char>(klein_[i]);
            if (umlaut_grund(c)) ++umlaute;
            if (i + 1 < klein_.size()) {
                const char zweites = klein_[i + 1];
                if ((zweites == 'e' && (c == 'a' || c == 'o' || c == 'u')) || (zweites == 's' && c == 's')) ++umschreibungen;
            }
        }
        for (const char c : klein_) ++anzahl_[faecher().fach[static_cast<unsigned char>(c)]];
        const std::size_t d = static_cast<std::size_t>(d_);
        kuerzeste_ = klein_.size() > d + umschreibungen ? klein_.size() - d - umschreibungen : 1;
        laengste_ = std::min(klein_.size() + d + umlaute, laengste_form);
    }

    void listen_durchsuchen() {
        const auto teile = listenteile();
        for (std::size_t t = 0; t < teile.size(); ++t)
            if (teile[t].in_gebrauch) teil_durchsuchen(korrektur.index.teile[t], *teile[t].liste);
        tabelle_durchsuchen(lauftabellen.aufgenommen, lauftabellen.anzahl_aufgenommen);
        tabelle_durchsuchen(lauftabellen.aufgenommenspecial, lauftabellen.anzahl_aufgenommenspecial);
        tabelle_durchsuchen(lauftabellen.aufgenommenspecial2, lauftabellen.anzahl_aufgenommenspecial2);
    }

    // Two known words run together: the blank between them is missing.
    void getrennt_suchen() {
        if (wort_.size() >= laengste_form) return;
        for (std::size_t k = 2; k + 2 <= wort_.size(); ++k) {
            const std::string links = wort_.substr(0, k);
            std::string rechts(wort_.substr(k));
            if (!bekannt(links)) continue;
            if (!bekannt(rechts)) {
                // A noun after the blank starts with a capital.
                const auto erstes = static_cast<unsigned char>(rechts[0]);
                if (!neuislow(erstes)) continue;
                rechts[0] = static_cast<char>(neutoup(erstes));
                if (!bekannt(rechts)) continue;
            }
            // The two words together are as common as the rarer of them.
            int rang = schritt + gewicht_leerzeichen + gross_abzug(wort_.substr(k), rechts) +
                       std::max(stufenabzug(links), stufenabzug(rechts));
            if (links.size() <= 2) rang += abzug_kurz;
            if (rechts.size() <= 2) rang += abzug_kurz;
            gefunden_.push_back({std::string(links) + " " + rechts, rang, false});
        }
    }

    // A composition whose first part is misspelt: the forms near that part,
    // each joined with the known last part as the word writes it, and
    // known as a compound.
    // Parts of fewer than four letters make compounds of nearly anything,
    // and a few of these proposals are enough beside the whole words.
    void zusammensetzung_suchen(std::string_view letzter_teil) {
        const std::size_t n = wort_.size(), k = letzter_teil.size();
        if (k < 4 || k + 4 > n || klein_850(wort_.substr(n - k)) != klein_850(letzter_teil)) return;
        Suche kopf(std::string_view(wort_).substr(0, n - k));
        kopf.listen_durchsuchen();
        kopf.ordnen();
        const std::string schwanz = wort_.substr(n - k);
        std::size_t versucht = 0, gefunden = 0;
        for (const Kandidat& c : kopf.gefunden_) {
            if (versucht >= maxvorschlaege || gefunden >= hoechstens_zusammensetzungen) break;
            // A first part keeps its case; the form of the list may lack the word's capital.
            const std::string form = c.form + schwanz;
            if (form.size() > laengste_form) continue;
            ++versucht;
            if (bekannt(form, true)) {
                gefunden_.push_back({form, c.rang + abzug_zusammensetzung, false});
                ++gefunden;
            }
        }
    }

    void ordnen() {
        std::stable_sort(gefunden_.begin(), gefunden_.end(), [](const Kandidat& a, const Kandidat& b) {
            return a.rang != b.rang ? a.rang < b.rang : a.form < b.form;
        });
    }

    // The best forms, at most anzahl, none of them among schon or the word itself.
    std::vector<std::string> beste(const std::vector<Vorschlag>& schon, std::size_t anzahl) {
        ordnen();
        std::vector<std::string> ergebnis;
        for (const Kandidat& k : gefunden_) {
            if (ergebnis.size() >= anzahl) break;
            if (k.form == wort_ || std::find(ergebnis.begin(), ergebnis.end(), k.form) != ergebnis.end()) continue;
            if (std::any_of(schon.begin(), schon.end(), [&](const Vorschlag& v) { return v.wort == k.form; })) continue;
            if (k.pruefen && !bekannt(k.form)) continue;
            ergebnis.push_back(k.form);
        }
        return ergebnis;
    }

private:
    void teil_durchsuchen(Formenindex& teil, const Wortliste& liste) {
        formen_sammeln(teil, liste, kuerzeste_, laengste_);
        const auto beginn = teil.beginn();
        const auto formen = teil.formen();
        for (std::size_t laenge = kuerzeste_; laenge <= laengste_; ++laenge) {
            for (std::uint32_t k = beginn[laenge]; k < beginn[laenge + 1]; ++k) {
                const Formenindex::Eintrag& e = formen[k];
                if (zeichen_passen(e.zeichen, zeichen_, d_))
                    pruefen(std::string_view(liste.eintrag(e.nummer), laenge), true, e.zeichen);
            }
        }
        for (const Formenindex::Eintrag& e : teil.klassen()) {
            if (bits(e.zeichen & ~zeichen_ & ~umlautbit) > spielraum(e.zeichen, zeichen_, d_)) continue;
            erweitern(std::string_view(liste.eintrag(e.nummer), liste.laenge(e.nummer)));
        }
    }

    template <std::size_t Slots, std::size_t Breite>
    void tabelle_durchsuchen(const char (&tabelle)[Slots][Breite], int anzahl) {
        for (int i = 0; i < anzahl && static_cast<std::size_t>(i) < Slots; ++i)
            pruefen(std::string_view(tabelle[i], ::strnlen(tabelle[i], Breite)), false);
    }

    // The forms of a class or multi-form entry whose stem is near enough.
    void erweitern(std::string_view eintrag) {
        const auto letztes = static_cast<unsigned char>(eintrag.back());
        if (letztes != mehrform_ende) {
            formen(eintrag.substr(0, eintrag.size() - 1), {}, letztes);
            return;
        }
        mehrform_varianten(eintrag, [&](std::string_view stamm, std::string_view infix, unsigned char klasse) {
            formen(stamm, infix, klasse);
        });
    }

    void formen(std::string_view stamm, std::string_view infix, unsigned char klasse) {
        const std::size_t basis = stamm.size() + infix.size();
        if (basis > laengste_ || basis + endungsbreite - 1 < kuerzeste_) return;
        const int ende = endungsanzahl(klasse);
        if (ende < 0) return;
        const auto& liste = hilfstabellen.endungsliste[254 - klasse];
        std::string form;
        for (int i = 0; i < ende; ++i) {
            form.assign(stamm);
            form += infix;
            form.append(liste[i], ::strnlen(liste[i], endungsbreite));
            pruefen(form, true);
        }
    }

    // Every edit changes how often one or two letters occur, a swap none,
    // and a spelling such as ae for ä one: a form whose letters occur too
    // differently from the word's is passed over before its distance.
    bool anzahlen_passen(std::string_view form, bool umlaute) const {
        std::array<int, 32> rest = anzahl_;
        const auto& fach = faecher().fach;
        for (const char c : form) --rest[fach[static_cast<unsigned char>(c)]];
        int summe = 0;
        for (const int r : rest) summe += r < 0 ? -r : r;
        return summe <= 2 * d_ + (umlaute ? 2 : 0);
    }

    void pruefen(std::string_view form, bool bestaetigen, std::uint32_t form_zeichen = umlautbit) {
        if (form.empty() || form.size() > laengste_form) return;
        if (!anzahlen_passen(form, ((form_zeichen | zeichen_) & umlautbit) != 0)) return;
        char k[laengste_form];
        for (std::size_t i = 0; i < form.size(); ++i) k[i] = static_cast<char>(neutolow(static_cast<unsigned char>(form[i])));
        const int kosten = abstand_.zu(std::string_view(k, form.size()));
        if (kosten > grenze_) return;
        std::string vorschlag(form);
        // The word's capital stays; a capital the list demands stays too.
        const auto erstes = static_cast<unsigned char>(vorschlag[0]);
        if (gross(static_cast<unsigned char>(wort_[0])) && neuislow(erstes))
            vorschlag[0] = static_cast<char>(neutoup(erstes));
        int rang = kosten + gross_abzug(wort_, form) + stufenabzug(form);
        if (k[0] != klein_[0]) rang += abzug_anfang;
        if (form.size() <= 2) rang += abzug_kurz;
        gefunden_.push_back({std::move(vorschlag), rang, bestaetigen});
    }

    std::string wort_;  // a copy: checking a form puts it into the scanner's word for a while
    std::string klein_;
    std::uint32_t zeichen_;
    int d_;
    int grenze_;
    Abstand abstand_;
    std::array<int, 32> anzahl_{};  // how often each compartment's letters occur in the word
    std::size_t kuerzeste_ = 0;  // the lengths of the forms that can be near enough
    std::size_t laengste_ = 0;
    std::vector<Kandidat> gefunden_;
};

}  // namespace

std::vector<std::string> weitere_vorschlaege(std::string_view wort, const std::vector<Vorschlag>& schon,
                                             std::size_t anzahl, std::string_view letzter_teil) {
    if (anzahl == 0 || wort.empty()) return {};
    index_auffrischen();
    Suche suche(wort);
    suche.listen_durchsuchen();
    suche.getrennt_suchen();
    if (!letzter_teil.empty()) suche.zusammensetzung_suchen(letzter_teil);
    return suche.beste(schon, anzahl);
}

}  // namespace ww
