#include "driver/kodierung.hpp"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstring>

#include "platform/ausgabe.hpp"
#include "platform/zeichensatz.hpp"

namespace ww {

Kodierung kodierung;

namespace {

constexpr Original roh_kennung = 0x80000000u;
constexpr char ersatzzeichen[] = "\xEF\xBF\xBD";  // U+FFFD

void original_anhaengen(std::string& ziel, Original o) {
    if ((o & roh_kennung) == 0) {
        utf8_anhaengen(ziel, o);
        return;
    }
    const int anzahl = static_cast<int>((o >> 24) & 3);
    for (int i = anzahl - 1; i >= 0; --i) ziel += static_cast<char>((o >> (8 * i)) & 0xFF);
}

// The tables of the conversion, built once: the code page 850 byte of every
// code point up to the highest one it holds (U+25A0), and the UTF-8 form of
// every byte from 0x80 up.
constexpr char32_t tabellenende = 0x2600;
struct Tabellen {
    std::array<std::int16_t, tabellenende> nach_cp850{};
    std::array<std::array<char, 4>, 128> nach_utf8{};
    std::array<unsigned char, 128> utf8_laenge{};
    Tabellen() {
        nach_cp850.fill(-1);
        for (int b = 0; b < 256; ++b) nach_cp850[cp850_zeichen(static_cast<unsigned char>(b))] = static_cast<std::int16_t>(b);
        for (int b = 0x80; b < 0x100; ++b) {
            std::string folge;
            utf8_anhaengen(folge, cp850_zeichen(static_cast<unsigned char>(b)));
            std::copy(folge.begin(), folge.end(), nach_utf8[b - 0x80].begin());
            utf8_laenge[b - 0x80] = static_cast<unsigned char>(folge.size());
        }
    }
};
const Tabellen& tabellen() {
    static const Tabellen t;
    return t;
}

void byte_anhaengen(std::string& ziel, unsigned char c, const Tabellen& t) {
    if (c < 0x80) ziel += static_cast<char>(c);
    else ziel.append(t.nach_utf8[c - 0x80].data(), t.utf8_laenge[c - 0x80]);
}

// The continuation bytes a lead byte asks for, and the range its first one
// must lie in (which rules out overlong forms, surrogates and code points
// past U+10FFFF). False for a byte that cannot begin a sequence.
bool folge_beginnt(unsigned char c, int& offen, char32_t& wert, unsigned char& unten, unsigned char& oben) {
    unten = 0x80;
    oben = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) { offen = 1; wert = c & 0x1F; return true; }
    if (c >= 0xE0 && c <= 0xEF) {
        offen = 2;
        wert = c & 0x0F;
        if (c == 0xE0) unten = 0xA0;
        if (c == 0xED) oben = 0x9F;
        return true;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        offen = 3;
        wert = c & 0x07;
        if (c == 0xF0) unten = 0x90;
        if (c == 0xF4) oben = 0x8F;
        return true;
    }
    return false;
}

// Follows a byte stream and tells whether it is valid UTF-8 and holds a
// multi-byte sequence.
struct Pruefer {
    int offen = 0;
    unsigned char unten = 0x80, oben = 0xBF;
    bool mehrbyte = false;
    bool kaputt = false;
    void byte(unsigned char c) {
        if (offen > 0) {
            if (c < unten || c > oben) kaputt = true;
            unten = 0x80;
            oben = 0xBF;
            --offen;
            return;
        }
        if (c < 0x80) return;
        mehrbyte = true;
        char32_t wert;
        if (!folge_beginnt(c, offen, wert, unten, oben)) kaputt = true;
    }
    bool utf8() const { return mehrbyte && !kaputt && offen == 0; }
};

bool gueltiges_utf8(std::string_view text) {
    Pruefer p;
    for (const unsigned char c : text) p.byte(c);
    return p.utf8();
}

// A text of the current file's linein or lastline as the file holds it;
// erstes is the index of the first placeholder's original.
std::string umschreiben(std::string_view text, const std::vector<Original>& originale, std::size_t erstes) {
    const Tabellen& t = tabellen();
    std::string ergebnis;
    ergebnis.reserve(text.size() + text.size() / 4);
    for (const unsigned char c : text) {
        if (c != platzhalter) byte_anhaengen(ergebnis, c, t);
        else if (erstes < originale.size()) original_anhaengen(ergebnis, originale[erstes++]);
        else ergebnis += ersatzzeichen;
    }
    return ergebnis;
}

void zeile_zeigen(const std::string& zeile, const std::vector<Original>& originale, bool utf8) {
    if (utf8) stdout_utf8_schreiben(umschreiben(zeile, originale, 0));
    else stdout_schreiben(zeile);
}

}  // namespace

bool ist_utf8_datei(std::FILE* datei) {
    const long stelle = std::ftell(datei);
    if (stelle < 0) return false;
    Pruefer p;
    char puffer[16384];
    std::size_t n;
    while (!p.kaputt && (n = std::fread(puffer, 1, sizeof puffer, datei)) > 0) {
        for (std::size_t i = 0; i < n; ++i) {
            // Runs of ASCII between sequences need no more than a look,
            // eight bytes at a time.
            if (p.offen == 0) {
                for (std::uint64_t x; i + 8 <= n; i += 8) {
                    std::memcpy(&x, puffer + i, 8);
                    if (x & 0x8080808080808080u) break;
                }
                while (i < n && static_cast<unsigned char>(puffer[i]) < 0x80) ++i;
            }
            if (i < n) p.byte(static_cast<unsigned char>(puffer[i]));
        }
    }
    const bool lesefehler = std::ferror(datei) != 0;
    std::clearerr(datei);
    // Should the file not go back, it is read on from where it stands: as
    // code page 850, which is what it then is taken for.
    if (std::fseek(datei, stelle, SEEK_SET) != 0) return false;
    return !lesefehler && p.utf8();
}

void kodierung_oeffnen(std::FILE* ein, bool hauptquelle) {
    kodierung.utf8 = ein && ist_utf8_datei(ein);
    kodierung.warteschlange.clear();
    if (hauptquelle) kodierung.haupt_utf8 = kodierung.utf8;
}

void kodierung_sichern(int slot) {
    kodierung.rekur_utf8[slot] = kodierung.utf8;
    kodierung.rekur_warteschlange[slot] = std::move(kodierung.warteschlange);
    kodierung.warteschlange.clear();
}

void kodierung_zurueck(int slot) {
    kodierung.utf8 = kodierung.rekur_utf8[slot];
    kodierung.warteschlange = std::move(kodierung.rekur_warteschlange[slot]);
    kodierung.rekur_warteschlange[slot].clear();
}

std::size_t roh_lesen(std::FILE* ein, char* puffer, std::size_t max) {
    // fgets ends what it read with a zero byte, and a zero byte may be data
    // as well. So the buffer is filled with line feeds first: the first line
    // feed in it is either the line's own, followed by fgets's zero byte, or
    // the first filler, right after that zero byte.
    std::memset(puffer, '\n', max + 3);
    if (max == 0 || !std::fgets(puffer, static_cast<int>(max + 1), ein)) return 0;
    const auto j = static_cast<std::size_t>(static_cast<const char*>(std::memchr(puffer, '\n', max + 3)) - puffer);
    return puffer[j + 1] == '\0' ? j + 1 : j - 1;
}

bool schlicht(std::string_view text) {
    constexpr std::uint64_t einsen = 0x0101010101010101u;
    constexpr std::uint64_t hohe = 0x8080808080808080u;
    // A byte of x is zero where (x - 0x01..) & ~x has its high bit.
    auto null_byte = [](std::uint64_t x) { return (x - einsen) & ~x & hohe; };
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t x;
        std::memcpy(&x, text.data() + i, 8);
        if ((x & hohe) | null_byte(x ^ (einsen * platzhalter)) | null_byte(x ^ (einsen * wegfall))) return false;
    }
    for (; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80 || c == platzhalter || c == wegfall) return false;
    }
    return true;
}

void utf8_zeile_lesen(std::FILE* ein, std::string& neu, std::size_t max) {
    static const Tabellen& t = tabellen();
    std::vector<Original>& originale = kodierung.neue_originale;
    originale.clear();
    max = std::min(max, maxzeile);
    // Most lines are plain ASCII: read as bytes, they are done. A line with
    // more is converted from these bytes on, and read on from the file
    // where a character is not complete yet or there is room left.
    char roh[maxzeile + 3];
    const std::size_t gelesen = roh_lesen(ein, roh, max);
    if (schlicht({roh, gelesen})) {
        neu.assign(roh, gelesen);
        return;
    }
    std::size_t r = 0;
    bool aus_puffer = false;  // the byte read last came from roh
    auto naechstes = [&]() -> int {
        aus_puffer = r < gelesen;
        return aus_puffer ? static_cast<unsigned char>(roh[r++]) : getc_unlocked(ein);
    };
    auto zurueck = [&](int d) {
        if (aus_puffer) --r;
        else std::ungetc(d, ein);
    };
    char zeile[maxzeile];
    std::size_t n = 0;
    while (n < max) {
        const int c = naechstes();
        if (c == EOF) break;
        if (c < 0x80) {
            if (c == platzhalter || c == wegfall) {
                zeile[n++] = static_cast<char>(platzhalter);
                originale.push_back(static_cast<Original>(c));
            } else {
                zeile[n++] = static_cast<char>(c);
                if (c == '\n') break;
            }
            continue;
        }
        int offen = 0;
        char32_t wert = 0;
        unsigned char unten, oben;
        Original roh = static_cast<Original>(c);
        Original anzahl = 1;
        bool gueltig = folge_beginnt(static_cast<unsigned char>(c), offen, wert, unten, oben);
        while (gueltig && offen > 0) {
            const int d = naechstes();
            if (d == EOF || d < unten || d > oben) {
                if (d != EOF) zurueck(d);
                gueltig = false;
                break;
            }
            roh = (roh << 8) | static_cast<Original>(d);
            ++anzahl;
            wert = (wert << 6) | static_cast<char32_t>(d & 0x3F);
            unten = 0x80;
            oben = 0xBF;
            --offen;
        }
        if (!gueltig) {
            zeile[n++] = static_cast<char>(platzhalter);
            originale.push_back(roh_kennung | (anzahl << 24) | roh);
            continue;
        }
        const int b = wert < tabellenende ? t.nach_cp850[wert] : -1;
        if (b >= 0x80) {
            zeile[n++] = static_cast<char>(b);
        } else {
            zeile[n++] = static_cast<char>(platzhalter);
            originale.push_back(wert);
        }
    }
    neu.assign(zeile, n);
}

void kodierung_zeilenwechsel() {
    kodierung.lastline_originale = kodierung.linein_originale;
    kodierung.lastline_utf8 = kodierung.linein_utf8;
}

void kodierung_zeile_gelesen() {
    kodierung.linein_utf8 = kodierung.utf8;
    kodierung.linein_originale.clear();
    if (!kodierung.utf8) return;
    kodierung.linein_originale.swap(kodierung.neue_originale);
    kodierung.warteschlange.insert(kodierung.warteschlange.end(), kodierung.linein_originale.begin(),
                                   kodierung.linein_originale.end());
}

std::string utf8_ausgabe(std::string_view fertig) {
    const Tabellen& t = tabellen();
    std::deque<Original>& schlange = kodierung.warteschlange;
    // No byte grows to more than four.
    std::string ergebnis(4 * fertig.size(), '\0');
    char* ziel = ergebnis.data();
    for (const unsigned char c : fertig) {
        if (c >= 0x80) {
            const auto& folge = t.nach_utf8[c - 0x80];
            ziel[0] = folge[0];
            ziel[1] = folge[1];
            ziel[2] = folge[2];
            ziel += t.utf8_laenge[c - 0x80];
        } else if (c == platzhalter) {
            // A placeholder that came from nowhere in the file is the byte itself.
            if (schlange.empty()) {
                *ziel++ = static_cast<char>(c);
                continue;
            }
            std::string original;
            original_anhaengen(original, schlange.front());
            schlange.pop_front();
            ziel = std::copy(original.begin(), original.end(), ziel);
        } else if (c == wegfall) {
            if (!schlange.empty()) schlange.pop_front();
        } else {
            *ziel++ = static_cast<char>(c);
        }
    }
    ergebnis.resize(static_cast<std::size_t>(ziel - ergebnis.data()));
    return ergebnis;
}

std::string wegfall_marken(std::string_view span) {
    if (!kodierung.utf8) return {};
    return std::string(static_cast<std::size_t>(std::count(span.begin(), span.end(), static_cast<char>(platzhalter))),
                       static_cast<char>(wegfall));
}

void steuerbytes_ersetzen(std::string& korrektur) {
    if (!kodierung.utf8) return;
    for (char& c : korrektur) {
        const auto b = static_cast<unsigned char>(c);
        if (b == platzhalter || b == wegfall) c = '?';
    }
}

std::string getippt_umwandeln(const std::string& korrektur, bool von_terminal) {
    if (!kodierung.utf8 || von_terminal || !gueltiges_utf8(korrektur)) return korrektur;
    return utf8_nach_cp850(korrektur, '?');
}

std::string urschrift(const std::string& linein, std::size_t anfang, std::size_t ende) {
    ende = std::min(ende, linein.size());
    anfang = std::min(anfang, ende);
    const std::string_view teil(linein.data() + anfang, ende - anfang);
    if (!kodierung.linein_utf8) return std::string(teil);
    const auto erstes = static_cast<std::size_t>(
        std::count(linein.begin(), linein.begin() + static_cast<std::ptrdiff_t>(anfang), static_cast<char>(platzhalter)));
    return umschreiben(teil, kodierung.linein_originale, erstes);
}

void kontext_zeigen() {
    zeile_zeigen(zeilen.lastline, kodierung.lastline_originale, kodierung.lastline_utf8);
    zeile_zeigen(zeilen.linein, kodierung.linein_originale, kodierung.linein_utf8);
}

std::string utf8_vorschau(std::FILE* ein, std::size_t max) {
    std::string roh;
    const long stelle = ein ? std::ftell(ein) : -1;
    if (stelle < 0) return roh;
    std::size_t zeichen = 0;
    std::size_t letztes = 0;  // where the last character read begins
    bool zeilenende = false;
    while (zeichen < max) {
        const int c = std::getc(ein);
        if (c == EOF) break;
        letztes = roh.size();
        roh += static_cast<char>(c);
        ++zeichen;
        if (c == '\n') {
            zeilenende = true;
            break;
        }
        // The continuation bytes of a sequence belong to its character.
        if (c >= 0xC0) {
            for (int i = 0; i < 3; ++i) {
                const int d = std::getc(ein);
                if (d == EOF) break;
                if ((d & 0xC0) != 0x80) {
                    std::ungetc(d, ein);
                    break;
                }
                roh += static_cast<char>(d);
            }
        }
    }
    std::clearerr(ein);
    std::fseek(ein, stelle, SEEK_SET);
    if (roh.empty()) return roh;
    if (zeilenende || zeichen == max) roh.resize(letztes);
    roh += '\n';
    return roh;
}

std::string bericht(std::string_view text) {
    if (!kodierung.haupt_utf8) return std::string(text);
    const Tabellen& t = tabellen();
    std::string ergebnis;
    ergebnis.reserve(text.size() + text.size() / 4);
    for (const unsigned char c : text) {
        if (c == platzhalter || c == wegfall) ergebnis += ersatzzeichen;
        else byte_anhaengen(ergebnis, c, t);
    }
    return ergebnis;
}

void protokoll_schreiben(std::string_view text) {
    if (!dateien.logfile || text.empty()) return;
    const std::string umgewandelt = bericht(text);
    std::fwrite(umgewandelt.data(), 1, umgewandelt.size(), dateien.logfile);
}

void protokoll_name(const char* format, const std::string& name) {
    if (!dateien.logfile) return;
    const std::string umgewandelt = bericht(format);
    std::fprintf(dateien.logfile, umgewandelt.c_str(), name.c_str());
}

}  // namespace ww
