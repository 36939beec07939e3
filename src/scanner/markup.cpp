// The markup handlers: control words and symbols, skipped command regions,
// mathematics and comments. Each is entered with point on its special
// character and leaves point after what it consumed. Text that belongs inside
// words goes to lineout; everything else goes to fertig unchecked, after the
// running text collected before it has been checked, so the output keeps the
// order of the source.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "driver/ende.hpp"
#include "driver/lauf.hpp"
#include "driver/verschachtelung.hpp"
#include "driver/zeilenschleife.hpp"
#include "lists/listen.hpp"
#include "scanner/scanner.hpp"

namespace ww {

namespace {

// Command names and keyword boundaries know only the 52 ASCII letters;
// every byte from 0x80 up is a non-letter here.
bool ascii_buchstabe(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether the byte at position is a letter; the end of the line is not.
bool buchstabe_an(const std::string& zeile, std::size_t position) {
    return position < zeile.size() && ascii_buchstabe(static_cast<unsigned char>(zeile[position]));
}

// Whether the line holds the n bytes of text at position. The texts are
// short and most differ from the line in their second byte, so a plain
// loop beats a call of memcmp.
bool steht_an(const std::string& zeile, std::size_t position, const char* text, std::size_t n) {
    if (position > zeile.size() || zeile.size() - position < n) return false;
    const char* z = zeile.data() + position;
    for (std::size_t i = 0; i < n; ++i)
        if (z[i] != text[i]) return false;
    return true;
}

bool beginnt_mit(const std::string& zeile, std::size_t position, std::string_view text) {
    return steht_an(zeile, position, text.data(), text.size());
}

// A slot of the command table as text: up to its terminator, never past the slot.
std::string_view befehlstext(const std::array<char, befehlsbreite>& slot) {
    const auto ende = std::find(slot.begin(), slot.end(), '\0');
    return {slot.data(), static_cast<std::size_t>(ende - slot.begin())};
}

// Copies everything from point up to and including the closing mark to
// fertig, reading and writing further lines while the current one does not
// hold it. The input ending inside the region ends the run with error 4.
void bereich_bis(std::string_view schluss) {
    for (;;) {
        const std::string& linein = zeilen.linein;
        std::size_t fund = linein.find(schluss, zeilen.point);
        if (fund != std::string::npos) {
            std::size_t ende = fund + schluss.size();
            zeilen.fertig.append(linein, zeilen.point, ende - zeilen.point);
            zeilen.point = ende;
            return;
        }
        zeilen.fertig.append(linein, zeilen.point, std::string::npos);
        zeilen.point = linein.size();
        schreiben();
        if (!neuezeile()) {
            // A region that ends with its line is closed by the end of a
            // last line that has no line feed; anything else is left open.
            if (schluss == "\n") return;
            fehler(4, std::string(schluss));
        }
        zeilen.point = 0;
    }
}

// After a control word: passes over the keywords that follow it, each at the
// next run of letters whatever stands between, starting again with the first
// keyword after every match. Only the keywords beginning with that letter can
// match; the index holds them in the order of the area.
void schluesselwoerter() {
    if (!schluesselindex_passt()) schluessel_indizieren();
    const std::vector<char>& bereich = hilfstabellen.keybereich;
    const Anfangsindex& index = hilfstabellen.schluesselindex;
    const std::string& linein = zeilen.linein;

    for (;;) {
        std::size_t buchstabe = zeilen.point;
        while (buchstabe < linein.size() && !buchstabe_an(linein, buchstabe)) ++buchstabe;
        if (buchstabe == linein.size()) return;
        const std::size_t abstand = buchstabe - zeilen.point;

        const auto erstes = static_cast<unsigned char>(linein[buchstabe]);
        bool gefunden = false;
        for (std::uint32_t k = index.beginn[erstes]; k < index.beginn[erstes + 1u]; ++k) {
            const std::size_t laenge = index.laengen[k];
            if (steht_an(linein, buchstabe, bereich.data() + index.eintraege[k], laenge) &&
                !buchstabe_an(linein, buchstabe + laenge)) {
                zeilen.fertig.append(linein, zeilen.point, abstand + laenge);
                zeilen.point = buchstabe + laenge;
                gefunden = true;
                break;
            }
        }
        if (!gefunden) return;
    }
}

}  // namespace

// The first entry of the command table whose start string stands at point.
// A start string can only match where the line holds its second byte, or
// anywhere when it has just one: the candidates are those two groups of the
// index, merged back into table order.
int ueberlesen() {
    const auto anzahl = std::min<std::size_t>(
        static_cast<std::size_t>(std::max(hilfstabellen.anzahl_befehle, 0)),
        std::min(hilfstabellen.befehl1.size(), hilfstabellen.befehl2.size()));
    if (!befehlsindex_passt()) befehle_indizieren();
    const Anfangsindex& index = hilfstabellen.befehlsindex;
    const std::string& linein = zeilen.linein;
    const std::size_t p = zeilen.point;
    if (p >= linein.size()) return hilfstabellen.anzahl_befehle;

    std::uint32_t kurz = index.beginn[256];
    const std::uint32_t kurz_ende = index.beginn[257];
    std::uint32_t lang = 0;
    std::uint32_t lang_ende = 0;
    if (p + 1 < linein.size()) {
        const auto zweites = static_cast<unsigned char>(linein[p + 1]);
        lang = index.beginn[zweites];
        lang_ende = index.beginn[zweites + 1u];
    }
    while (kurz < kurz_ende || lang < lang_ende) {
        const bool nimm_kurz = lang >= lang_ende || (kurz < kurz_ende && index.eintraege[kurz] < index.eintraege[lang]);
        const std::uint32_t k = nimm_kurz ? kurz++ : lang++;
        const std::size_t i = index.eintraege[k];
        if (i >= anzahl) break;  // every later candidate lies further on
        if (steht_an(linein, p, hilfstabellen.befehl1[i].data(), index.laengen[k])) return static_cast<int>(i);
    }
    return hilfstabellen.anzahl_befehle;
}

void backslash() {
    const std::string& linein = zeilen.linein;
    const std::size_t p = zeilen.point;

    // Nested input: \input and \include themselves, not \inputenc or \includeonly.
    if (optionen.folgeinput == an &&
        ((beginnt_mit(linein, p, "\\input") && !buchstabe_an(linein, p + 6)) ||
         (beginnt_mit(linein, p, "\\include") && !buchstabe_an(linein, p + 8)))) {
        neuerinput();
        return;
    }

    // The letter ss stays in the word; a space after it belongs to the
    // notation and so joins the word to the text after it.
    if (beginnt_mit(linein, p, "\\ss") && !buchstabe_an(linein, p + 3)) {
        const std::size_t laenge = (p + 3 < linein.size() && linein[p + 3] == ' ') ? 4 : 3;
        zeilen.lineout.append(linein, p, laenge);
        zeilen.point = p + laenge;
        return;
    }

    // A region of the command table, copied unchecked up to its end string.
    const int i = ueberlesen();
    if (i < hilfstabellen.anzahl_befehle) {
        kontrolle(zeilen.lineout);
        schreiben();
        const auto eintrag = static_cast<std::size_t>(i);
        const std::string_view start = befehlstext(hilfstabellen.befehl1[eintrag]);
        zeilen.fertig.append(start);
        zeilen.point = p + start.size();
        bereich_bis(befehlstext(hilfstabellen.befehl2[eintrag]));
        return;
    }

    // A control word with the keywords that follow it.
    if (buchstabe_an(linein, p + 1)) {
        kontrolle(zeilen.lineout);
        std::size_t ende = p + 1;
        while (buchstabe_an(linein, ende)) ++ende;
        zeilen.fertig.append(linein, p, ende - p);
        zeilen.point = ende;
        const std::string_view name(linein.data() + p + 1, ende - p - 1);
        if (name == "begin" || name == "end") umgebungsname();
        schluesselwoerter();
        return;
    }

    // A control symbol. Accents, the ss notation \3, the hyphenation hint and
    // the italic correction stay in the word; the others end the text before them.
    if (p + 1 < linein.size()) {
        const char zeichen = linein[p + 1];
        if (std::string_view("\"'-/3^`").find(zeichen) != std::string_view::npos) {
            zeilen.lineout.append(linein, p, 2);
        } else {
            kontrolle(zeilen.lineout);
            zeilen.fertig.append(linein, p, 2);
        }
        zeilen.point = p + 2;
        return;
    }
    kontrolle(zeilen.lineout);
    zeilen.fertig += '\\';
    zeilen.point = linein.size();
}

void dollar() {
    kontrolle(zeilen.lineout);
    schreiben();
    const std::string_view schluss = beginnt_mit(zeilen.linein, zeilen.point, "$$") ? "$$" : "$";
    zeilen.fertig.append(schluss);
    zeilen.point += schluss.size();
    bereich_bis(schluss);
}

void prozent() {
    kontrolle(zeilen.lineout);
    schreiben();
    zeilen.fertig.append(zeilen.linein, zeilen.point, std::string::npos);
    zeilen.point = zeilen.linein.size();
}

}  // namespace ww
