// Writing taken-up words back into their list files.
//
// Several runs may take up words into one list at the same time. A writer
// therefore locks the list, merges the new words with the list as it is on
// disk at that moment (another run may have written it since this one
// loaded it), writes the result to a new file of a unique name in the
// list's directory and renames that over the list. The list file is never
// missing and never half written: whenever the new list cannot be made
// whole, the old one stays as it was and the words of that table are
// dropped, the run goes on.
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "driver/ende.hpp"
#include "driver/lauf.hpp"
#include "lists/listen.hpp"
#include "messages/texte_zurueckschreiben.hpp"
#include "platform/ausgabe.hpp"
#include "platform/dateien.hpp"
#include "platform/dateirechte.hpp"
#include "platform/signale.hpp"
#include "platform/sperre.hpp"

namespace ww {

namespace {

// The longest entry a fold may produce: the merge buffer's 250 bytes less
// the terminator.
constexpr std::size_t maxeintrag = slotbreite - 1;

constexpr unsigned char faltklasse = 0xF6;   // ending class of every infix a fold adds
constexpr unsigned char erschoepft = 0xFF;   // merge buffer of an exhausted old list

// Folds a word into a class entry or multi-form entry whose stem it begins
// with. A fold that would make the entry longer than maxeintrag is not made.
bool falte(std::string_view wort, std::string& eintrag) {
    if (eintrag.empty()) return false;
    const auto z = static_cast<unsigned char>(eintrag.back());
    std::string neu;
    if (ist_klassenbyte(z)) {
        const std::string_view stamm(eintrag.data(), eintrag.size() - 1);
        if (!wort.starts_with(stamm)) return false;
        neu.append(stamm).append(1, ',').append(wort.substr(stamm.size()));
        neu.append(1, static_cast<char>(faltklasse)).append(1, ',');
        neu.append(1, static_cast<char>(z)).append(1, ',').append(1, static_cast<char>(mehrform_ende));
    } else if (z == mehrform_ende) {
        const auto komma = eintrag.find(',');
        if (komma == std::string::npos) return false;
        const std::string_view stamm(eintrag.data(), komma);
        if (!wort.starts_with(stamm)) return false;
        neu.assign(eintrag, 0, eintrag.size() - 1).append(wort.substr(stamm.size()));
        neu.append(1, static_cast<char>(faltklasse)).append(1, ',').append(1, static_cast<char>(mehrform_ende));
    } else {
        return false;
    }
    if (neu.size() > maxeintrag) return false;
    eintrag = std::move(neu);
    return true;
}

// The old list, read one white-space separated token at a time. Before
// every read the buffer becomes the one-byte marker 0xFF, which sorts after
// every entry, so an exhausted old list lets every remaining word through.
class Altliste {
public:
    explicit Altliste(std::FILE* datei) : datei_(datei) {}

    // True when a token was read into puffer.
    bool lies() {
        puffer.assign(1, static_cast<char>(erschoepft));
        int c;
        do c = std::getc(datei_);
        while (c != EOF && weiss(c));
        if (c == EOF) return ende();
        puffer.clear();
        while (c != EOF && !weiss(c)) {
            puffer.push_back(static_cast<char>(c));
            c = std::getc(datei_);
        }
        if (c == EOF) ende();
        return true;
    }

    bool fehler() const { return fehler_; }
    std::string puffer;

private:
    static bool weiss(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
    bool ende() {
        if (std::ferror(datei_)) fehler_ = true;
        return false;
    }
    std::FILE* datei_;
    bool fehler_ = false;
};

// The new list: one entry per line, each line ending in LF. A failed write
// is remembered, so that an incomplete list never replaces the old one.
class Neuliste {
public:
    explicit Neuliste(std::FILE* datei) : datei_(datei) {}

    void zeile(std::string_view eintrag) {
        if (std::fwrite(eintrag.data(), 1, eintrag.size(), datei_) != eintrag.size() || std::fputc('\n', datei_) == EOF)
            fehler_ = true;
    }

    // Closes the file; false when anything written was lost.
    bool schliessen() {
        if (std::fflush(datei_) != 0 || std::ferror(datei_)) fehler_ = true;
        if (std::fclose(datei_) != 0) fehler_ = true;
        return !fehler_;
    }

private:
    std::FILE* datei_;
    bool fehler_ = false;
};

// The standard writer's merge: old entries and new words in order, nothing
// folded. A new word equal to an old entry comes first, the entry after it.
void einfach_mischen(Altliste& alt, Neuliste& neu, const std::vector<const char*>& woerter) {
    bool gelesen = alt.lies();
    for (const char* wort : woerter) {
        while (gelesen && sort_function(alt.puffer.c_str(), wort) < 0) {
            neu.zeile(alt.puffer);
            gelesen = alt.lies();
        }
        neu.zeile(wort);
    }
    if (gelesen) neu.zeile(alt.puffer);
    while (alt.lies()) neu.zeile(alt.puffer);
}

// The user and text writers' merge: a new word is offered to every old
// entry that passes through the buffer while the word waits, and folded
// into the first class or multi-form entry whose stem it begins with.
void faltend_mischen(Altliste& alt, Neuliste& neu, const std::vector<const char*>& woerter) {
    bool gelesen = alt.lies();
    std::size_t i = 0;
    const std::size_t anzahl = woerter.size();
    while (i < anzahl) {
        if (gelesen && falte(woerter[i], alt.puffer)) {
            ++i;
            while (i < anzahl && falte(woerter[i], alt.puffer)) ++i;
            if (i < anzahl && sort_function(woerter[i], alt.puffer.c_str()) < 0) neu.zeile(woerter[i++]);
        } else if (gelesen && sort_function(alt.puffer.c_str(), woerter[i]) < 0) {
            neu.zeile(alt.puffer);
            gelesen = alt.lies();
        } else {
            neu.zeile(woerter[i++]);
        }
    }
    if (gelesen) neu.zeile(alt.puffer);
    while (alt.lies()) neu.zeile(alt.puffer);
}

// What distinguishes the three writers.
struct Auftrag {
    char (*tabelle)[slotbreite];
    int& anzahl;
    Wortliste& liste;
    const std::string& name;
    bool falten;
    const char* start;          // start message
    const char* fehlschlag;     // first line when the list cannot be rewritten
    const char* wiederoeffnen;  // the rewritten list cannot be opened
};

// Opens the list for reading into its handle, closing what was open there.
void oeffnen(const Auftrag& a) {
    if (a.liste.datei) std::fclose(a.liste.datei);
    a.liste.datei = std::fopen(a.name.c_str(), "rb");
}

[[noreturn]] void abbrechen() {
    stdout_leeren();
    beenden(1);
}

// The list could not be rewritten and holds its old entries: report it,
// drop the table's words and, when asked, reload the list as it is on disk
// (another run may have written words into it since it was loaded).
void gescheitert(const Auftrag& a, bool neu_laden) {
    stderr_schreiben(a.fehlschlag);
    stderr_printf(texte::schreibgeschuetzt, a.name.c_str());
    oeffnen(a);
    if (!a.liste.datei) {
        stderr_printf(texte::wiederoeffnen_nach_fehler, a.name.c_str());
        abbrechen();
    }
    if (neu_laden) leseposspecial(a.name, a.liste.datei, a.liste);
    std::fclose(a.liste.datei);
    a.liste.datei = nullptr;
    a.anzahl = 0;
}

// Merges the words with the locked list into a new file beside it and
// renames that over the list. False when the list is as it was.
bool neu_schreiben(const Auftrag& a, const std::vector<const char*>& woerter) {
    std::FILE* alt = std::fopen(a.name.c_str(), "r");
    if (!alt) return false;
    std::string tempname;
    std::FILE* neu = neue_datei(maketempname(a.name) + ".", tempname);
    if (!neu) {
        std::fclose(alt);
        return false;
    }
    // The new list takes the place of the old one with its permissions,
    // and its owner and group where this run may give them (a list shared
    // by a group then stays readable to that group).
    rechte_uebernehmen(a.name, neu);

    Altliste altliste(alt);
    Neuliste neuliste(neu);
    if (a.falten) faltend_mischen(altliste, neuliste, woerter);
    else einfach_mischen(altliste, neuliste, woerter);
    const bool gelesen = !altliste.fehler();
    std::fclose(alt);
    const bool ganz = neuliste.schliessen() && gelesen;
    // The temporary file holds nothing but this run's unfinished list.
    if (!ganz || !umbenennen(tempname, a.name)) {
        entfernen(tempname);
        return false;
    }
    return true;
}

void zurueckschreiben(const Auftrag& a) {
    if (a.anzahl <= 0) return;
    if (a.name.empty()) {  // no list to take the words
        a.anzahl = 0;
        return;
    }
    stdout_schreiben(a.start);

    const auto anzahl = static_cast<std::size_t>(a.anzahl);
    for (std::size_t i = 0; i < anzahl; ++i) a.tabelle[i][slotbreite - 1] = '\0';
    std::qsort(a.tabelle, anzahl, slotbreite,
               [](const void* x, const void* y) { return sort_function(static_cast<const char*>(x), static_cast<const char*>(y)); });
    std::vector<const char*> woerter;
    for (std::size_t i = 0; i < anzahl; ++i) woerter.emplace_back(a.tabelle[i]);

    // A second Ctrl-C waits until the list is written and read back: a
    // killed writer would leave its unfinished new list beside the list.
    Signalpause pause;
    // Held until the list is reloaded, so that no other run replaces the
    // list between this run's rename and its reading it back.
    Dateisperre sperre;
    if (!sperre.warten(a.name)) return gescheitert(a, false);
    // A list without write permission keeps its entries, even where its
    // directory would let it be replaced.
    if (!schreibbar(a.name) || !neu_schreiben(a, woerter)) return gescheitert(a, true);

    oeffnen(a);
    if (!a.liste.datei) {
        stderr_printf(a.wiederoeffnen, a.name.c_str());
        abbrechen();
    }
    leseposspecial(a.name, a.liste.datei, a.liste);
    std::fclose(a.liste.datei);
    a.liste.datei = nullptr;
    // A compiled form beside the list now describes the old entries.
    abbild_nachfuehren(a.name, a.liste);
    a.anzahl = 0;
}

}  // namespace

void schreibeaufgenommen() {
    const bool standard = optionen.superviser == an;
    zurueckschreiben({lauftabellen.aufgenommen, lauftabellen.anzahl_aufgenommen,
                      standard ? listen.standard : listen.erg, standard ? dateien.listname : dateien.ergname, false,
                      texte::schreibe_standard,
                      standard ? texte::fehler_standardliste : texte::fehler_ergaenzungsliste,
                      standard ? texte::wiederoeffnen_standardliste : texte::wiederoeffnen_ergaenzungsliste});
}

void schreibeaufgenommenspecial() {
    zurueckschreiben({lauftabellen.aufgenommenspecial, lauftabellen.anzahl_aufgenommenspecial, listen.special,
                      dateien.namespecial, true, texte::schreibe_benutzer, texte::fehler_benutzerliste,
                      texte::wiederoeffnen_benutzerliste});
}

void schreibeaufgenommenspecial2() {
    zurueckschreiben({lauftabellen.aufgenommenspecial2, lauftabellen.anzahl_aufgenommenspecial2, listen.special2,
                      dateien.namespecial2, true, texte::schreibe_text, texte::fehler_textliste,
                      texte::wiederoeffnen_benutzerliste});
}

std::string maketempname(const std::string& name) {
    const auto schnitt = name.rfind(trenner);
    if (schnitt == std::string::npos) return "wortwart.tmp";
    return name.substr(0, schnitt + 1) + "wortwart.tmp";
}

int combine(const char* wort, char* eintrag) {
    std::string puffer(eintrag);
    if (!falte(wort, puffer)) return 0;
    std::memcpy(eintrag, puffer.c_str(), puffer.size() + 1);
    return -1;
}

}  // namespace ww
