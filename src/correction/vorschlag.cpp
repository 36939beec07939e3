// Correction proposals: the entries around the place where the search for
// the unknown word ended in each list, expanded into their word forms, and
// offered when their distance from the unknown word is small enough.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "correction/korrektur.hpp"
#include "driver/konsole.hpp"
#include "driver/lauf.hpp"
#include "lists/listen.hpp"
#include "messages/texte_korrektur.hpp"
#include "platform/ausgabe.hpp"
#include "recognition/erkennung.hpp"
#include "scanner/alphabet.hpp"
#include "scanner/scanner.hpp"

namespace ww {

namespace {

constexpr unsigned char mehrform_ende = 0xA6;
constexpr unsigned char erste_klasse = 0xEC;  // ending list 18
constexpr unsigned char letzte_klasse = 0xFE;  // ending list 0

// One list's line of the proposal block.
struct Abschnitt {
    int stueck = 0;  // proposals offered in this line
};

void anbieten(Abschnitt& abschnitt, const std::string& form) {
    if (korrektur.anzahlvorschlaege >= maxvorschlaege) return;
    // A form that does not fit a row of the proposal buffer is not offered.
    if (form.size() >= vorschlagbreite) return;
    if (abschnitt.stueck > 0) stdout_schreiben(", ");
    const char buchstabe = static_cast<char>('a' + korrektur.anzahlvorschlaege);
    ausgeben(std::string(1, buchstabe) + ") " + form);
    std::memcpy(korrektur.vorschlagpuffer[korrektur.anzahlvorschlaege], form.c_str(), form.size() + 1);
    ++abschnitt.stueck;
    ++korrektur.anzahlvorschlaege;
}

// Offers base + each ending of the class's list that comes within distance
// 1, or within 2 when none came within 1. A class byte that selects no
// list, or a list that was never filled (no closing "*"), offers nothing.
void erweitern(Abschnitt& abschnitt, const std::string& basis, unsigned char klasse) {
    if (klasse < erste_klasse || klasse > letzte_klasse) return;
    const auto& liste = hilfstabellen.endungsliste[254 - klasse];
    int ende = 0;
    while (ende < maxendungen && liste[ende][0] != '*') ++ende;
    if (ende == maxendungen) return;
    for (int schwelle = 1; schwelle <= 2; ++schwelle) {
        bool angeboten = false;
        for (int i = 0; i < ende; ++i) {
            const std::string form = basis + std::string(liste[i], ::strnlen(liste[i], endungsbreite));
            if (sinnvoll(form.c_str(), schwelle) == an) {
                const int vorher = korrektur.anzahlvorschlaege;
                anbieten(abschnitt, form);
                angeboten = angeboten || korrektur.anzahlvorschlaege > vorher;
            }
        }
        if (angeboten) return;
    }
}

// Stem, then variants (infix + class byte) separated by commas, closed
// by a comma and the multi-form byte.
void mehrform_erweitern(Abschnitt& abschnitt, std::string_view eintrag) {
    const std::size_t komma = eintrag.find(',');
    if (komma == std::string_view::npos) return;
    const std::string stamm(eintrag.substr(0, komma));
    std::size_t anfang = komma + 1;
    while (eintrag.size() - anfang > 1) {
        std::size_t naechstes = eintrag.find(',', anfang);
        if (naechstes == std::string_view::npos) naechstes = eintrag.size();
        const std::string_view variante = eintrag.substr(anfang, naechstes - anfang);
        if (!variante.empty()) {
            const std::string basis = stamm + std::string(variante.substr(0, variante.size() - 1));
            erweitern(abschnitt, basis, static_cast<unsigned char>(variante.back()));
        }
        if (naechstes >= eintrag.size()) break;
        anfang = naechstes + 1;
    }
}

void eintrag_anbieten(Abschnitt& abschnitt, std::string_view eintrag, bool leer_ist_einfach) {
    if (eintrag.empty()) return;
    const auto letztes = static_cast<unsigned char>(eintrag.back());
    if ((leer_ist_einfach && eintrag.front() == ' ') || neuisalpha(letztes)) {
        const std::string form(eintrag);
        if (sinnvoll(form.c_str(), 3) == an) anbieten(abschnitt, form);
    } else if (letztes == mehrform_ende) {
        mehrform_erweitern(abschnitt, eintrag);
    } else {
        erweitern(abschnitt, std::string(eintrag.substr(0, eintrag.size() - 1)), letztes);
    }
}

// The five entries around the centre; the list's last entry (the number in
// the last cell of its first-letter index) is never used.
void abschnitt_zeigen(const Wortliste& liste, std::int32_t mitte, bool leer_ist_einfach) {
    Abschnitt abschnitt;
    for (int versatz = -2; versatz <= 2; ++versatz) {
        const std::int64_t e = static_cast<std::int64_t>(mitte) + versatz;
        if (e < 0 || e >= liste.position[255] || e >= liste.anzahl) continue;
        eintrag_anbieten(abschnitt, liste.eintrag(static_cast<std::int32_t>(e)), leer_ist_einfach);
    }
    stdout_schreiben("\n");
}

}  // namespace

void vorschlag() {
    farbe_setzen(farbe_vorschlag);
    stdout_schreiben(texte::vorschlaege_kopf);
    korrektur.anzahlvorschlaege = 0;
    abschnitt_zeigen(listen.standard, erkennung.aktpos, false);
    if (!dateien.namespecial.empty()) abschnitt_zeigen(listen.special, erkennung.specialpos, true);
    if (!dateien.namespecial2.empty()) abschnitt_zeigen(listen.special2, erkennung.specialpos2, true);
    farbe_normal();
}

int sinnvoll(const char* v, int t) {
    // For a composition the distance is measured against the unknown first
    // part as it is written at the start of the word.
    std::string_view u(scanner.wort);
    const std::size_t restlaenge = ::strnlen(erkennung.Rest, teilbreite);
    if (restlaenge > 0) u = u.substr(0, restlaenge);
    const std::string_view form(v);
    if (form.size() <= 2) return aus;

    const bool form_laenger = form.size() >= u.size();
    const std::string_view lang = form_laenger ? form : u;
    const std::string_view kurz = form_laenger ? u : form;
    if (static_cast<long>(lang.size()) <= t) return aus;

    // One row of the distance table, both words read from their ends. The
    // first cell stays 0, so characters left over at the end of the
    // shorter word cost nothing.
    std::vector<int> d(lang.size() + 1);
    for (std::size_t j = 0; j < d.size(); ++j) d[j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= kurz.size(); ++i) {
        int diag = 0;
        const char k = kurz[kurz.size() - i];
        for (std::size_t j = 1; j <= lang.size(); ++j) {
            const int alt = d[j];
            const int kosten = diag + (k != lang[lang.size() - j] ? 1 : 0);
            d[j] = std::min({kosten, alt + 1, d[j - 1] + 1});
            diag = alt;
        }
    }
    return d[lang.size()] <= t ? an : aus;
}

}  // namespace ww
