// Correction proposals: the entries around the place where the search for
// the unknown word ended in each list, expanded into their word forms, and
// offered when their distance from the unknown word is small enough.
#include <algorithm>
#include <cstring>
#include <optional>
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

// Whether the form is near enough to the unknown text u: an edit
// distance of at most t, both words read from their ends.
bool nah_genug(std::string_view u, std::string_view form, int t) {
    if (form.size() <= 2) return false;
    const bool form_laenger = form.size() >= u.size();
    const std::string_view lang = form_laenger ? form : u;
    const std::string_view kurz = form_laenger ? u : form;
    if (static_cast<long>(lang.size()) <= t) return false;

    // One row of the distance table. The first cell stays 0, so characters
    // left over at the end of the shorter word cost nothing.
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
    return d[lang.size()] <= t;
}

// The forms one list's neighbourhood offers, measured against the unknown
// text u; they go into the proposal list as long as it has room.
struct Abschnitt {
    std::vector<Vorschlag>& vorschlaege;
    std::string_view u;
    Herkunft herkunft;
};

// A form that does not fit a row of the proposal buffer is not offered.
bool anbieten(Abschnitt& abschnitt, const std::string& form) {
    if (abschnitt.vorschlaege.size() >= static_cast<std::size_t>(maxvorschlaege)) return false;
    if (form.size() >= vorschlagbreite) return false;
    abschnitt.vorschlaege.push_back({form, abschnitt.herkunft});
    return true;
}

// Offers base + each ending of the class's list that comes within distance
// 1, or within 2 when none came within 1. A class byte that selects no
// list, or a list that was never filled (no closing "*"), offers nothing.
void erweitern(Abschnitt& abschnitt, const std::string& basis, unsigned char klasse) {
    const int ende = endungsanzahl(klasse);
    if (ende < 0) return;
    const auto& liste = hilfstabellen.endungsliste[254 - klasse];
    for (int schwelle = 1; schwelle <= 2; ++schwelle) {
        bool angeboten = false;
        for (int i = 0; i < ende; ++i) {
            const std::string form = basis + std::string(liste[i], ::strnlen(liste[i], endungsbreite));
            if (nah_genug(abschnitt.u, form, schwelle) && anbieten(abschnitt, form)) angeboten = true;
        }
        if (angeboten) return;
    }
}

void mehrform_erweitern(Abschnitt& abschnitt, std::string_view eintrag) {
    mehrform_varianten(eintrag, [&](std::string_view stamm, std::string_view infix, unsigned char klasse) {
        erweitern(abschnitt, std::string(stamm) + std::string(infix), klasse);
    });
}

void eintrag_anbieten(Abschnitt& abschnitt, std::string_view eintrag, bool leer_ist_einfach) {
    if (eintrag.empty()) return;
    const auto letztes = static_cast<unsigned char>(eintrag.back());
    if ((leer_ist_einfach && eintrag.front() == ' ') || neuisalpha(letztes)) {
        const std::string form(eintrag);
        if (nah_genug(abschnitt.u, form, 3)) anbieten(abschnitt, form);
    } else if (letztes == mehrform_ende) {
        mehrform_erweitern(abschnitt, eintrag);
    } else {
        erweitern(abschnitt, std::string(eintrag.substr(0, eintrag.size() - 1)), letztes);
    }
}

// The five entries around the centre; the list's last entry (the number in
// the last cell of its first-letter index) is never used.
void umgebung_sammeln(Abschnitt abschnitt, const Wortliste& liste, std::int32_t mitte, bool leer_ist_einfach) {
    for (int versatz = -2; versatz <= 2; ++versatz) {
        const std::int64_t e = static_cast<std::int64_t>(mitte) + versatz;
        if (e < 0 || e >= liste.position[255] || e >= liste.anzahl) continue;
        eintrag_anbieten(abschnitt, liste.eintrag(static_cast<std::int32_t>(e)), leer_ist_einfach);
    }
}

// One line of the proposal block: the proposals of one origin (of every
// origin without one), labelled on from the letter of the first of them.
void zeile_zeigen(const std::vector<Vorschlag>& vorschlaege, std::optional<Herkunft> herkunft) {
    int stueck = 0;
    for (std::size_t i = 0; i < vorschlaege.size(); ++i) {
        if (herkunft && vorschlaege[i].herkunft != *herkunft) continue;
        if (stueck++ > 0) stdout_schreiben(", ");
        ausgeben(std::string(1, static_cast<char>('a' + i)) + ") " + vorschlaege[i].wort);
    }
    stdout_schreiben("\n");
}

// The search's ranking first; the neighbourhood's forms it holds stand at
// their place in it, the others (farther off than the search looks) follow
// in their order, with the word's capital as the search gives it, each once.
std::vector<Vorschlag> beste_zuerst(std::string_view wort, const std::vector<Vorschlag>& umgebung,
                                    std::string_view letzter_teil) {
    std::vector<Vorschlag> vorschlaege;
    for (std::string& form : weitere_vorschlaege(wort, {}, static_cast<std::size_t>(maxvorschlaege), letzter_teil)) {
        const auto dort = std::find_if(umgebung.begin(), umgebung.end(), [&](const Vorschlag& v) { return v.wort == form; });
        vorschlaege.push_back({std::move(form), dort == umgebung.end() ? Herkunft::suche : dort->herkunft});
    }
    const bool gross_geschrieben = !wort.empty() && gross(static_cast<unsigned char>(wort[0]));
    for (const Vorschlag& v : umgebung) {
        if (vorschlaege.size() >= static_cast<std::size_t>(maxvorschlaege)) break;
        std::string form = v.wort;
        if (gross_geschrieben && !form.empty() && neuislow(static_cast<unsigned char>(form[0])))
            form[0] = static_cast<char>(neutoup(static_cast<unsigned char>(form[0])));
        if (form == wort ||
            std::any_of(vorschlaege.begin(), vorschlaege.end(), [&](const Vorschlag& w) { return w.wort == form; }))
            continue;
        vorschlaege.push_back({std::move(form), v.herkunft});
    }
    return vorschlaege;
}

// The proposals shown, kept for korrigieren to take one by its letter.
void vorschlaege_merken(const std::vector<Vorschlag>& vorschlaege) {
    korrektur.anzahlvorschlaege = static_cast<int>(vorschlaege.size());
    for (std::size_t i = 0; i < vorschlaege.size(); ++i) {
        const std::string& form = vorschlaege[i].wort;
        std::memcpy(korrektur.vorschlagpuffer[i], form.c_str(), form.size() + 1);
    }
}

}  // namespace

Suchspuren suchspuren() {
    Suchspuren s;
    s.aktpos = erkennung.aktpos;
    s.specialpos = erkennung.specialpos;
    s.specialpos2 = erkennung.specialpos2;
    s.rest.assign(erkennung.Rest, ::strnlen(erkennung.Rest, teilbreite));
    s.letzter_teil.assign(erkennung.Gefunden[0], ::strnlen(erkennung.Gefunden[0], teilbreite));
    return s;
}

std::vector<Vorschlag> vorschlaege_sammeln(std::string_view wort, const Suchspuren& spuren, Reihenfolge reihenfolge) {
    std::vector<Vorschlag> vorschlaege;
    // For a composition the neighbourhood is measured against the unknown
    // first part as it is written at the start of the word.
    std::string_view u = wort;
    if (!spuren.rest.empty()) u = u.substr(0, std::min(u.size(), spuren.rest.size()));
    umgebung_sammeln({vorschlaege, u, Herkunft::standardliste}, listen.standard, spuren.aktpos, false);
    if (!dateien.namespecial.empty())
        umgebung_sammeln({vorschlaege, u, Herkunft::benutzerliste}, listen.special, spuren.specialpos, true);
    if (!dateien.namespecial2.empty())
        umgebung_sammeln({vorschlaege, u, Herkunft::textliste}, listen.special2, spuren.specialpos2, true);
    const std::string_view letzter_teil = spuren.rest.empty() ? std::string_view{} : spuren.letzter_teil;
    if (reihenfolge == Reihenfolge::beste_zuerst) return beste_zuerst(wort, vorschlaege, letzter_teil);
    const std::size_t frei = static_cast<std::size_t>(maxvorschlaege) - vorschlaege.size();
    for (std::string& form : weitere_vorschlaege(wort, vorschlaege, frei, letzter_teil))
        vorschlaege.push_back({std::move(form), Herkunft::suche});
    return vorschlaege;
}

void vorschlag() {
    const bool beste = optionen.beste_zuerst == an;
    const std::vector<Vorschlag> vorschlaege = vorschlaege_sammeln(
        scanner.wort, suchspuren(), beste ? Reihenfolge::beste_zuerst : Reihenfolge::umgebung_zuerst);
    farbe_setzen(farbe_vorschlag);
    stdout_schreiben(texte::vorschlaege_kopf);
    if (beste) {
        // One line, the likeliest first, wherever each came from.
        zeile_zeigen(vorschlaege, std::nullopt);
    } else {
        zeile_zeigen(vorschlaege, Herkunft::standardliste);
        if (!dateien.namespecial.empty()) zeile_zeigen(vorschlaege, Herkunft::benutzerliste);
        if (!dateien.namespecial2.empty()) zeile_zeigen(vorschlaege, Herkunft::textliste);
        // The search over every list has a line of its own, shown only when
        // it found something, so the block is otherwise the same as before.
        if (!vorschlaege.empty() && vorschlaege.back().herkunft == Herkunft::suche)
            zeile_zeigen(vorschlaege, Herkunft::suche);
    }
    farbe_normal();
    vorschlaege_merken(vorschlaege);
}

int sinnvoll(const char* v, int t) {
    std::string_view u(scanner.wort);
    const std::size_t restlaenge = ::strnlen(erkennung.Rest, teilbreite);
    if (restlaenge > 0) u = u.substr(0, restlaenge);
    return nah_genug(u, v, t) ? an : aus;
}

}  // namespace ww
