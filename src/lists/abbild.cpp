// The compiled form of a word list.
//
// Loading the German standard list means reading 4.6 MB and finding some
// 350,000 entries in it at every start. The compiled form holds the result:
// a header, the first-letter index, the samples of a sorted list (see
// Wortliste::stichproben), the word filter (wortfilter.hpp), the offset
// table and the text buffer, byte for byte as they are in memory, and
// after them the index of the proposal search (formenindex.hpp). A run
// maps it and, once it has shown that it belongs to the list, searches it
// in place; the proposal index is checked (its own checksum, its shape)
// only when a run first proposes, so a run that proposes nothing never
// reads it.
//
// It belongs to the list when the header records the list file's size and
// modification time as they are now, the checksums of the text buffer and
// of the tables agree with the bytes, and the offsets and index cells stay
// inside the list (so no lookup can read outside the mapping, whatever the
// file holds). Anything else is ignored without a word and the list is
// read as text.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "lists/formenindex.hpp"
#include "lists/listen.hpp"
#include "lists/wortfilter.hpp"
#include "platform/dateien.hpp"

namespace ww {

namespace {

constexpr char kennung[8] = {'W', 'W', 'A', 'B', 'B', 'I', 'L', 'D'};
constexpr std::uint32_t formatversion = 3;
constexpr std::uint32_t byteordnung = 0x01020304;  // reads otherwise on another byte order

// The header. The fields from anzahl on are covered by the checksum of the
// tables, which follow them directly in the file.
struct Kopf {
    char kennung[8];
    std::uint32_t version;
    std::uint32_t byteordnung;
    std::uint64_t listengroesse;
    std::int64_t geaendert_s;
    std::int64_t geaendert_ns;
    std::uint64_t text_pruefsumme;
    std::uint64_t tabellen_pruefsumme;
    std::uint32_t anzahl;       // entries
    std::uint32_t textgroesse;  // bytes of the text buffer: the list's size plus one
    std::uint32_t alle_einfach;
    // Bytes after the text buffer: zero bytes up to a place divisible by 8,
    // a checksum of what follows, and the index of the proposal search
    // (formenindex.hpp); 0 for none. A run reads them only when it first
    // proposes, and checks them then.
    std::uint32_t anhang;
    // Samples after the first-letter index: one for every
    // stichprobenabstand-th entry when the entries rise strictly, none
    // otherwise. They stand at a place divisible by 8, as the header and
    // the index fill 1096 bytes.
    std::uint32_t stichproben;
    // Blocks of the word filter after the samples, at the next place
    // divisible by the size of a block (zero bytes before it):
    // filterbloecke_fuer(anzahl) of them.
    std::uint32_t filterbloecke;
};
static_assert(sizeof(Kopf) == 80);
constexpr std::size_t tabellenbeginn = offsetof(Kopf, anzahl);
constexpr std::size_t indexgroesse = 256 * sizeof(std::int32_t);
static_assert((sizeof(Kopf) + indexgroesse) % alignof(std::uint64_t) == 0);

// Where the parts after the first-letter index begin, from the counts of
// entries, samples and filter blocks: the loader and the writer lay a
// form out alike.
struct Lage {
    std::size_t stichproben = 0;
    std::size_t filter = 0;
    std::size_t offsets = 0;
    std::size_t text = 0;
};
constexpr std::size_t filterblockgroesse = filterblockworte * sizeof(std::uint64_t);
Lage lage(std::uint32_t anzahl, std::uint32_t stichproben, std::uint32_t filterbloecke) {
    Lage l;
    l.stichproben = sizeof(Kopf) + indexgroesse;
    const std::size_t nach_proben = l.stichproben + std::size_t{stichproben} * sizeof(std::uint64_t);
    // A block lies in one cache line: the mapping begins at a page.
    l.filter = (nach_proben + filterblockgroesse - 1) / filterblockgroesse * filterblockgroesse;
    l.offsets = l.filter + std::size_t{filterbloecke} * filterblockgroesse;
    l.text = l.offsets + std::size_t{anzahl} * sizeof(std::int32_t);
    return l;
}

// The number of samples of a list of n entries.
std::uint32_t stichprobenzahl(std::uint32_t n) {
    constexpr auto abstand = static_cast<std::uint32_t>(stichprobenabstand);
    return n / abstand + (n % abstand != 0);
}

// A 64-bit checksum: eight lanes, each summing the 8-byte words it sees and
// the running sums (so the order counts, as in Fletcher's checksum), mixed
// at the end. Additions only, which the compiler spreads over vector
// registers: checking the 6 MB of the German list costs less than reading
// them. Damage, not forgery, is what it has to find. It can be fed in
// pieces whose sizes are multiples of 64 bytes, the last one excepted.
class Pruefsumme {
public:
    void weiter(const unsigned char* p, std::size_t n) {
        laenge_ += n;
        std::size_t i = 0;
        // The eight lanes as four pairs in locals, which stay in vector
        // registers: a vector of eight lanes, and the members, went through
        // memory at every step. The same additions lane by lane.
        Paar s[4], t[4];
        std::memcpy(s, &summe_, sizeof s);
        std::memcpy(t, &summen_, sizeof t);
        Paar s0 = s[0], s1 = s[1], s2 = s[2], s3 = s[3];
        Paar t0 = t[0], t1 = t[1], t2 = t[2], t3 = t[3];
        for (; i + sizeof summe_ <= n; i += sizeof summe_) {
            Paar x0, x1, x2, x3;
            std::memcpy(&x0, p + i, sizeof x0);
            std::memcpy(&x1, p + i + 16, sizeof x1);
            std::memcpy(&x2, p + i + 32, sizeof x2);
            std::memcpy(&x3, p + i + 48, sizeof x3);
            s0 += x0;
            s1 += x1;
            s2 += x2;
            s3 += x3;
            t0 += s0;
            t1 += s1;
            t2 += s2;
            t3 += s3;
        }
        s[0] = s0, s[1] = s1, s[2] = s2, s[3] = s3;
        t[0] = t0, t[1] = t1, t[2] = t2, t[3] = t3;
        std::memcpy(&summe_, s, sizeof s);
        std::memcpy(&summen_, t, sizeof t);
        for (; i < n; ++i) rest_ = (rest_ ^ p[i]) * faktor;
    }
    std::uint64_t ergebnis() const {
        std::uint64_t h = (laenge_ * faktor) ^ rest_;
        for (std::size_t k = 0; k < spuren; ++k) {
            h = (h ^ summe_[k]) * faktor;
            h = (h ^ summen_[k]) * faktor;
            h ^= h >> 29;
        }
        return h;
    }

private:
    static constexpr std::size_t spuren = 8;
    static constexpr std::uint64_t faktor = 0x9E3779B97F4A7C15u;
    // The eight 64-bit lanes' storage between pieces; they are added as four
    // pairs (vector types are a compiler extension of GCC and clang; without
    // vector registers they become plain additions).
    typedef std::uint64_t Spuren __attribute__((vector_size(8 * spuren)));
    typedef std::uint64_t Paar __attribute__((vector_size(16)));
    static_assert(sizeof(Spuren) == 4 * sizeof(Paar));
    Spuren summe_ = {};
    Spuren summen_ = {};
    std::uint64_t rest_ = 0;
    std::uint64_t laenge_ = 0;
};

std::uint64_t pruefsumme(const unsigned char* p, std::size_t n) {
    Pruefsumme s;
    s.weiter(p, n);
    return s.ergebnis();
}

// Capacity of the offset table after indexing n entries from a capacity of
// p slots: it grows by 50 whenever the slot just filled is the last one.
std::int32_t platz_nach(std::int32_t p, std::int32_t n) {
    if (p <= 0) p = 100;
    return n < p ? p : p + 50 * ((n - p) / 50 + 1);
}

}  // namespace

std::string abbildname(const std::string& listenname) { return listenname + ".abbild"; }

bool abbild_laden(const std::string& listenname, std::FILE* datei, Wortliste& liste) {
    const Dateistand stand = dateistand(datei);
    if (listenname.empty() || !stand.gueltig) return false;
    auto abbild = Dateiabbildung::oeffnen(abbildname(listenname));
    if (!abbild || abbild->groesse() < sizeof(Kopf)) return false;
    const unsigned char* roh = abbild->daten();
    Kopf k;
    std::memcpy(&k, roh, sizeof k);
    if (std::memcmp(k.kennung, kennung, sizeof kennung) != 0 || k.version != formatversion ||
        k.byteordnung != byteordnung)
        return false;
    if (k.listengroesse != stand.groesse || k.geaendert_s != stand.sekunden || k.geaendert_ns != stand.nanosekunden)
        return false;
    // The text buffer is the list plus its closing zero byte, and it holds
    // every entry, so there are fewer entries than bytes.
    if (k.textgroesse != stand.groesse + 1 || k.anzahl == 0 || k.anzahl >= k.textgroesse) return false;
    if (k.stichproben != 0 && k.stichproben != stichprobenzahl(k.anzahl)) return false;
    if (k.filterbloecke != filterbloecke_fuer(k.anzahl)) return false;
    const Lage l = lage(k.anzahl, k.stichproben, k.filterbloecke);
    const std::size_t textbeginn = l.text;
    if (abbild->groesse() != textbeginn + std::size_t{k.textgroesse} + k.anhang) return false;

    const unsigned char* tabellen = roh + tabellenbeginn;
    const std::size_t tabellenlaenge = textbeginn - tabellenbeginn;
    const unsigned char* text = roh + textbeginn;
    if (pruefsumme(tabellen, tabellenlaenge) != k.tabellen_pruefsumme) return false;
    // The text and the tables stay mapped as the check read them: the
    // lookups of a document come back to nearly every block of them, and
    // each block given back would cost a page fault again (a document of
    // some hundred kilobytes touched all but a few).
    if (pruefsumme(text, k.textgroesse) != k.text_pruefsumme) return false;

    // The shape every lookup relies on: a closing zero byte, offsets that
    // rise inside the buffer, index cells that name entries.
    if (text[k.textgroesse - 1] != '\0') return false;
    const auto* offsets = reinterpret_cast<const std::int32_t*>(roh + l.offsets);
    // Rising from a first offset of at least 0 to a last one inside the
    // buffer puts all of them inside. Four neighbours are compared at once
    // (the vector extension again), without a way out before the end.
    if (offsets[0] < 0 || static_cast<std::uint32_t>(offsets[k.anzahl - 1]) >= k.textgroesse - 1) return false;
    typedef std::int32_t Vier __attribute__((vector_size(16)));
    Vier fallend = {};
    std::uint32_t i = 1;
    for (; i + 4 <= k.anzahl; i += 4) {
        Vier jetzt, vorher;
        std::memcpy(&jetzt, offsets + i, sizeof jetzt);
        std::memcpy(&vorher, offsets + i - 1, sizeof vorher);
        fallend |= jetzt <= vorher;
    }
    bool faellt = (fallend[0] | fallend[1] | fallend[2] | fallend[3]) != 0;
    for (; i < k.anzahl; ++i) faellt |= offsets[i] <= offsets[i - 1];
    if (faellt) return false;
    std::array<std::int32_t, 256> position;
    std::memcpy(position.data(), roh + sizeof(Kopf), indexgroesse);
    const auto letzter = static_cast<std::int32_t>(k.anzahl - 1);
    for (const std::int32_t zelle : position)
        if (zelle < 0 || zelle > letzter) return false;
    // A block of the file that the text shares with the proposal index
    // was mapped whole; the run reads the index only when it proposes.
    abbild->freigeben(textbeginn + k.textgroesse, k.anhang);

    std::vector<char>().swap(liste.listmem);
    liste.position = position;
    liste.filesize = static_cast<std::int32_t>(k.textgroesse);
    liste.anzahl = static_cast<std::int32_t>(k.anzahl);
    liste.platz = platz_nach(liste.platz, liste.anzahl);
    liste.alle_einfach = k.alle_einfach != 0;
    liste.gedaechtnis = Suchgedaechtnis{};
    liste.quelle = stand;
    liste.stand = neuer_stand();
    liste.abbild_text = reinterpret_cast<const char*>(text);
    liste.abbild_offsets = offsets;
    liste.abbild_anhang = {text + k.textgroesse, k.anhang};
    // Whatever the samples hold, a search reads only entries inside the
    // list through them; they were written for a list whose entries rise.
    liste.abbild_stichproben = {reinterpret_cast<const std::uint64_t*>(roh + l.stichproben), k.stichproben};
    liste.abbild_filter = {reinterpret_cast<const std::uint64_t*>(roh + l.filter), std::size_t{k.filterbloecke} * filterblockworte};
    liste.probenstellen.resize(k.stichproben);
    for (std::size_t j = 0; j < k.stichproben; ++j)
        liste.probenstellen[j] = offsets[j * static_cast<std::size_t>(stichprobenabstand)];
    liste.abbild = std::move(abbild);
    return true;
}

namespace {

constexpr std::size_t anhang_ausrichtung = 8;

// The zero bytes that put the proposal index after a text buffer ending at
// the file's byte ende at a place divisible by 8.
std::size_t fuellbytes(std::size_t ende) { return (anhang_ausrichtung - ende % anhang_ausrichtung) % anhang_ausrichtung; }

}  // namespace

std::span<const unsigned char> abbild_formenindex(const Wortliste& liste) {
    const std::span<const unsigned char> anhang = liste.abbild ? liste.abbild_anhang : std::span<const unsigned char>{};
    if (anhang.empty()) return {};
    const std::size_t fuell = fuellbytes(static_cast<std::size_t>(anhang.data() - liste.abbild->daten()));
    if (anhang.size() < fuell + sizeof(std::uint64_t)) return {};
    if (std::any_of(anhang.begin(), anhang.begin() + static_cast<std::ptrdiff_t>(fuell), [](unsigned char b) { return b != 0; }))
        return {};
    std::uint64_t summe;
    std::memcpy(&summe, anhang.data() + fuell, sizeof summe);
    const std::span<const unsigned char> index = anhang.subspan(fuell + sizeof summe);
    if (pruefsumme(index.data(), index.size()) != summe) return {};
    return index;
}

namespace {

// The compiled form of a loaded list in two parts: the header, index,
// offsets and text, and after them the proposal index with its filler and
// checksum (none when formen is empty). Both empty when the list was not
// loaded whole from a regular file.
struct Abbildteile {
    std::string bis_text;
    std::string anhang;
};

// Whether every entry sorts after the one before it: only then does a
// search through the samples end where the binary search ends. A list
// whose offsets leave its buffer, or whose buffer lacks the closing zero
// byte, is not compared at all (its compiled form is refused when read).
bool streng_steigend(const Wortliste& liste) {
    const std::size_t groesse = liste.textgroesse();
    if (groesse == 0 || liste.text()[groesse - 1] != '\0') return false;
    for (std::int32_t i = 0; i < liste.anzahl; ++i) {
        const std::int32_t o = liste.offsets()[i];
        if (o < 0 || static_cast<std::size_t>(o) >= groesse || (i > 0 && o <= liste.offsets()[i - 1])) return false;
    }
    for (std::int32_t i = 1; i < liste.anzahl; ++i)
        if (sort_function(liste.eintrag(i - 1), liste.eintrag(i)) >= 0) return false;
    return true;
}

Abbildteile abbild_bytes(const Wortliste& liste, std::string_view formen) {
    const std::size_t textgroesse = liste.textgroesse();
    if (!liste.quelle.gueltig || liste.anzahl <= 0 || textgroesse != liste.quelle.groesse + 1) return {};
    Kopf k{};
    std::memcpy(k.kennung, kennung, sizeof kennung);
    k.version = formatversion;
    k.byteordnung = byteordnung;
    k.listengroesse = liste.quelle.groesse;
    k.geaendert_s = liste.quelle.sekunden;
    k.geaendert_ns = liste.quelle.nanosekunden;
    k.anzahl = static_cast<std::uint32_t>(liste.anzahl);
    k.textgroesse = static_cast<std::uint32_t>(textgroesse);
    k.alle_einfach = liste.alle_einfach ? 1 : 0;
    k.stichproben = streng_steigend(liste) ? stichprobenzahl(k.anzahl) : 0;
    k.filterbloecke = filterbloecke_fuer(k.anzahl);

    const Lage l = lage(k.anzahl, k.stichproben, k.filterbloecke);
    Abbildteile teile;
    teile.bis_text.assign(l.text + textgroesse, '\0');
    if (!formen.empty()) {
        const std::uint64_t summe = pruefsumme(reinterpret_cast<const unsigned char*>(formen.data()), formen.size());
        teile.anhang.assign(fuellbytes(teile.bis_text.size()), '\0');
        teile.anhang.append(reinterpret_cast<const char*>(&summe), sizeof summe);
        teile.anhang += formen;
        k.anhang = static_cast<std::uint32_t>(teile.anhang.size());
    }
    auto* ziel = reinterpret_cast<unsigned char*>(teile.bis_text.data());
    std::memcpy(ziel + sizeof(Kopf), liste.position.data(), indexgroesse);
    for (std::uint32_t j = 0; j < k.stichproben; ++j) {
        const std::uint64_t schluessel = anfangsschluessel(liste.eintrag(static_cast<std::int32_t>(j) * stichprobenabstand));
        std::memcpy(ziel + l.stichproben + j * sizeof schluessel, &schluessel, sizeof schluessel);
    }
    // Every entry sets its bits, whatever its last byte: the filter stands
    // for the entries as a search compares them. An offset outside the
    // buffer is passed over (the form is refused when read).
    std::vector<std::uint64_t> filter(std::size_t{k.filterbloecke} * filterblockworte);
    for (std::int32_t i = 0; i < liste.anzahl; ++i) {
        const std::int32_t o = liste.offsets()[i];
        if (o < 0 || static_cast<std::size_t>(o) >= textgroesse) continue;
        const char* e = liste.text() + o;
        filter_eintragen(filter.data(), k.filterbloecke, e, ::strnlen(e, textgroesse - static_cast<std::size_t>(o)));
    }
    std::memcpy(ziel + l.filter, filter.data(), filter.size() * sizeof filter[0]);
    std::memcpy(ziel + l.offsets, liste.offsets(), l.text - l.offsets);
    unsigned char* text = ziel + l.text;
    std::memcpy(text, liste.text(), textgroesse);
    k.text_pruefsumme = pruefsumme(text, textgroesse);
    std::memcpy(ziel, &k, sizeof k);
    k.tabellen_pruefsumme = pruefsumme(ziel + tabellenbeginn, l.text - tabellenbeginn);
    std::memcpy(ziel, &k, sizeof k);
    return teile;
}

}  // namespace

bool abbild_schreiben(const std::string& listenname, const Wortliste& liste) {
    return abbild_schreiben(listenname, liste, formenindex_bytes(liste));
}

bool abbild_schreiben(const std::string& listenname, const Wortliste& liste, std::string_view formenindex) {
    // Written in two pieces: the page cache then holds the part every run
    // reads in blocks of its own, as it did before the proposal index came
    // after it. A run maps a block whole when it first touches it, so a
    // large block reaching into the index would count towards the memory
    // of every run, also of those that never propose (the English list's
    // peak grew by 0.8 MiB so).
    const Abbildteile teile = abbild_bytes(liste, formenindex);
    return !teile.bis_text.empty() && datei_ersetzen(abbildname(listenname), {teile.bis_text, teile.anhang}, listenname);
}

void abbild_nachfuehren(const std::string& listenname, const Wortliste& liste) {
    const std::string name = abbildname(listenname);
    if (!existiert(name)) return;
    if (!abbild_schreiben(listenname, liste)) entfernen(name);
}

}  // namespace ww
