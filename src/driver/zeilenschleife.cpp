// The line loop: reads the current input line by line, hands the running
// text to the word check and the special characters to the markup
// handlers, and writes each finished line to the output.
#include "driver/zeilenschleife.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "correction/korrektur.hpp"
#include "driver/ende.hpp"
#include "driver/kodierung.hpp"
#include "driver/lauf.hpp"
#include "driver/pipebetrieb.hpp"
#include "driver/verschachtelung.hpp"
#include "messages/sprache.hpp"
#include "messages/texte_driver.hpp"
#include "platform/ausgabe.hpp"
#include "platform/eingabe.hpp"
#include "platform/signale.hpp"
#include "scanner/scanner.hpp"

namespace ww {

namespace {

// Reads the next line of the enclosing file after a nested file ended;
// without one, the loop goes on with an empty line.
void zurueck_zur_umgebung() {
    alteeingabe();
    if (!neuezeile()) zeilen.linein.clear();
}

// After a quit: every remaining line of the current file and of each
// enclosing file is copied unchecked, then the run ends with code 1.
[[noreturn]] void rest_kopieren() {
    for (;;) {
        if (!neuezeile()) {
            if (verschachtelung.rekur == 0) ende(1);
            zurueck_zur_umgebung();
        }
        zeilen.fertig = zeilen.linein;
        schreiben();
    }
}

int klein(int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

// German build: a 'q' pressed during the run asks whether to stop. The end
// of standard input counts as "n", so the run goes on.
void tastentest() {
    // Whether standard input is a terminal does not change during a run;
    // asking once spares a system call on every line.
    static const bool tastatur = eingabe_ist_terminal();
    if (!tastatur || !taste_gedrueckt()) return;
    if (taste_ohne_echo() != 'q') return;
    for (;;) {
        stdout_schreiben(texte::abbrechen_frage);
        const int antwort = antwort_lesen();
        if (antwort < 0) return;
        const int c = klein(antwort);
        if (c == 'j') rest_kopieren();
        if (c == 'n') return;
    }
}

// The TeX notation of an umlaut or sharp s for the umlaut translation;
// nullptr for every other byte.
const char* tex_schreibweise(unsigned char c) {
    switch (c) {
        case 0x84: return "\"a";
        case 0x94: return "\"o";
        case 0x81: return "\"u";
        case 0x8E: return "\"A";
        case 0x99: return "\"O";
        case 0x9A: return "\"U";
        case 0xE1: return "{\\ss}";
        default: return nullptr;
    }
}

// The first backslash, dollar or percent sign from pos on, or bar, which
// may delimit verbatim text, or other short verbatim delimiter once the
// document declared one. A plain loop: find_first_of asks memchr about the
// bytes for every byte of the line.
std::size_t sonderzeichen_ab(const std::string& zeile, std::size_t pos) {
    const char* z = zeile.data();
    if (scanner.kurzverb_an) {
        for (std::size_t i = pos; i < zeile.size(); ++i)
            if (z[i] == '\\' || z[i] == '$' || z[i] == '%' || z[i] == '|' ||
                scanner.kurzverb[static_cast<unsigned char>(z[i])])
                return i;
        return std::string::npos;
    }
    // Eight bytes at a time: a byte equal to one of the four gets its high
    // bit set. Borrows only run upwards from a byte that is equal, so the
    // lowest bit set marks the first such byte. The four are two pairs that
    // differ in one bit each ($ 0x24 and % 0x25, backslash 0x5C and bar
    // 0x7C): with that bit set, one comparison finds either of a pair.
    static_assert(('$' | 0x01) == '%' && ('\\' | 0x20) == '|');
    std::size_t i = pos;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t einsen = 0x0101010101010101u;
        constexpr std::uint64_t hohe = 0x8080808080808080u;
        auto gleich = [](std::uint64_t x, unsigned char bit, char c) {
            const std::uint64_t y = (x | (einsen * bit)) ^ (einsen * static_cast<unsigned char>(c));
            return (y - einsen) & ~y & hohe;
        };
        auto erstes = [&](std::size_t ab) -> std::size_t {
            std::uint64_t x;
            std::memcpy(&x, z + ab, 8);
            const std::uint64_t treffer = gleich(x, 0x01, '%') | gleich(x, 0x20, '|');
            return treffer == 0 ? std::string::npos : ab + static_cast<std::size_t>(std::countr_zero(treffer)) / 8;
        };
        for (; i + 8 <= zeile.size(); i += 8)
            if (const std::size_t fund = erstes(i); fund != std::string::npos) return fund;
        // The last bytes as the word that ends with the line: the bytes it
        // shares with the words before were looked at already.
        if (i < zeile.size() && zeile.size() >= pos + 8) return erstes(zeile.size() - 8);
    }
    for (; i < zeile.size(); ++i)
        if (z[i] == '\\' || z[i] == '$' || z[i] == '%' || z[i] == '|') return i;
    return std::string::npos;
}

}  // namespace

void verarbeiten() {
    zeilen.point = 0;
    zeilen.lineout.clear();
    // The handlers may read further lines: linein is looked at afresh each time.
    while (zeilen.point < zeilen.linein.size()) {
        const std::size_t sonder = sonderzeichen_ab(zeilen.linein, zeilen.point);
        if (sonder == std::string::npos) {
            zeilen.lineout.append(zeilen.linein, zeilen.point);
            zeilen.point = zeilen.linein.size();
            break;
        }
        zeilen.lineout.append(zeilen.linein, zeilen.point, sonder - zeilen.point);
        zeilen.point = sonder;
        switch (zeilen.linein[sonder]) {
            case '\\': backslash(); break;
            case '$': dollar(); break;
            case '%': prozent(); break;
            default: kurzverbatim(); break;
        }
    }
    kontrolle(zeilen.lineout);
    schreiben();
}

namespace {

// Reads up to max bytes of the current line into neu, in the file's
// encoding; returns how many bytes it took from the file.
std::size_t stueck_lesen(std::string& neu, std::size_t max) {
    neu.clear();
    if (kodierung.art == Dateikodierung::utf8) return utf8_zeile_lesen(dateien.ein, neu, max);
    char puffer[maxzeile + 3];
    neu.assign(puffer, roh_lesen(dateien.ein, puffer, std::min(max, maxzeile)));
    const std::size_t gelesen = neu.size();
    if (einbyte(kodierung.art)) einbyte_umsetzen(neu);
    return gelesen;
}

// A full piece of a line that goes on is shortened to end where nothing is
// cut (stueckende), and the rest goes back to the file: a code page 850
// or ASCII piece by a step back, a piece with placeholders (UTF-8, whose
// bytes in the file differ from its bytes here, or a single-byte file,
// whose originals belong to the piece) by reading it again from where it
// began (verbraucht bytes before where the file stands). Where the file
// cannot go back the piece stays whole. Sets whether the line goes on.
void stueck_kuerzen(std::string& neu, std::size_t verbraucht) {
    std::FILE* ein = dateien.ein;
    zeilen.zeile_offen = false;
    if (neu.size() < maxzeile || neu.back() == '\n') return;
    const int naechstes = std::getc(ein);
    if (naechstes == EOF) return;
    std::ungetc(naechstes, ein);
    zeilen.zeile_offen = true;
    const std::size_t behalten = stueckende(neu, naechstes);
    if (behalten >= neu.size()) return;
    if (!mit_originalen(kodierung.art)) {
        if (std::fseek(ein, -static_cast<long>(neu.size() - behalten), SEEK_CUR) == 0) neu.resize(behalten);
        return;
    }
    // Asked only here: a position asked before every line cost more than
    // reading the line.
    const long stelle = std::ftell(ein);
    if (stelle >= 0 && std::fseek(ein, stelle - static_cast<long>(verbraucht), SEEK_SET) == 0)
        stueck_lesen(neu, behalten);
}

}  // namespace

bool neuezeile() {
    // In a pipe session the markup handlers read on in the client's lines.
    if (optionen.pipemodus == an) return pipe_naechste_zeile();
    // The counter names lines of the file: the pieces of a long line count once.
    if (!zeilen.zeile_offen) {
        // Unsigned arithmetic: the counter wraps instead of overflowing.
        zeilen.zeile = static_cast<std::int32_t>(static_cast<std::uint32_t>(zeilen.zeile) + 1u);
        if (zeilen.zeile % 10 == 0 && optionen.batchmode != an) stdout_printf("[%i]", static_cast<int>(zeilen.zeile));
    }
    kodierung_zeilenwechsel();
    // The line is read into a buffer kept from line to line, which then
    // changes places with linein and lastline: no allocation per line.
    static std::string neu;
    stueck_kuerzen(neu, stueck_lesen(neu, maxzeile));
    if (neu.empty()) {
        zeilen.lastline = zeilen.linein;
        // A read error must not pass for the end of the file: the output
        // would lack the rest of the source and yet replace it.
        if (std::ferror(dateien.ein)) {
            std::string meldung(1024, '\0');
            meldung.resize(static_cast<std::size_t>(
                std::snprintf(meldung.data(), meldung.size(), texte::eingabe_lesefehler, dateien.Name_eingabe.c_str())));
            abbruch(meldung);
        }
        return false;
    }
    zeilen.lastline.swap(zeilen.linein);
    zeilen.linein.swap(neu);
    kodierung_zeile_gelesen();
    return true;
}

void schreiben() {
    std::string& fertig = zeilen.fertig;
    if (optionen.ersetz == an) {
        std::string uebersetzt;
        uebersetzt.reserve(fertig.size() + 16);
        for (const char c : fertig) {
            if (const char* tex = tex_schreibweise(static_cast<unsigned char>(c))) uebersetzt += tex;
            else uebersetzt += c;
        }
        fertig.swap(uebersetzt);
    }
    // A file that is not code page 850 is written in its own encoding
    // again, its placeholders as read; plain ASCII text is the same in all.
    if (kodierung.art != Dateikodierung::cp850 && !schlicht(fertig)) fertig = datei_ausgabe(fertig);
    if (!fertig.empty() && dateien.aus &&
        std::fwrite(fertig.data(), 1, fertig.size(), dateien.aus) != fertig.size())
        zeilen.schreibfehler = true;
    if (!dateien.aus && !fertig.empty()) zeilen.schreibfehler = true;
    fertig.clear();
}

[[noreturn]] void zeilenschleife() {
    for (;;) {
        if (!neuezeile()) {
            if (verschachtelung.rekur == 0) ende(0);
            zurueck_zur_umgebung();
        }
        verarbeiten();
        // Ctrl-C, the termination signal or a hang-up end the run as a
        // quit does, also where no question waits (batch and check mode).
        if (korrektur.abgebrochen == an || abbruchsignal()) rest_kopieren();
        if (verschachtelung.changeinput == an) changeeingabe();
        if (deutsche_fassung()) tastentest();
    }
}

}  // namespace ww
