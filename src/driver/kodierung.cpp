#include "driver/kodierung.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/ausgabe.hpp"
#include "platform/zeichensatz.hpp"
#include "scanner/alphabet.hpp"
#include "scanner/scanner.hpp"

namespace ww {

Kodierung kodierung;

namespace {

constexpr Original roh_kennung = 0x80000000u;
constexpr char ersatzzeichen[] = "\xEF\xBF\xBD";  // U+FFFD

constexpr Original roh(unsigned char c) { return roh_kennung | (Original{1} << 24) | c; }

void original_anhaengen(std::string& ziel, Original o) {
    if ((o & roh_kennung) == 0) {
        utf8_anhaengen(ziel, o);
        return;
    }
    const int anzahl = static_cast<int>((o >> 24) & 3);
    for (int i = anzahl - 1; i >= 0; --i) ziel += static_cast<char>((o >> (8 * i)) & 0xFF);
}

// The code point of a byte of a single-byte file.
char32_t einbyte_zeichen(Dateikodierung k, unsigned char c) {
    switch (k) {
    case Dateikodierung::latin9: return latin9_zeichen(c);
    case Dateikodierung::cp1252: return cp1252_zeichen(c);
    default: return latin1_zeichen(c);
    }
}

// What each code page 850 byte becomes in the output of a file: at most
// eight bytes, copied whole and counted by laenge.
struct Ausgabetabelle {
    std::array<std::array<char, 8>, 256> folge{};
    std::array<unsigned char, 256> laenge{};
    void setzen(int b, std::string_view text) {
        std::copy(text.begin(), text.end(), folge[b].begin());
        laenge[b] = static_cast<unsigned char>(text.size());
    }
};

// The tables of the conversion, built once: the code page 850 byte of every
// code point up to the highest one it holds (U+25A0), and the UTF-8 form of
// every byte.
constexpr char32_t tabellenende = 0x2600;
struct Tabellen {
    std::array<std::int16_t, tabellenende> nach_cp850{};
    Ausgabetabelle utf8;
    Tabellen() {
        nach_cp850.fill(-1);
        for (int b = 0; b < 256; ++b) {
            const char32_t z = cp850_zeichen(static_cast<unsigned char>(b));
            nach_cp850[z] = static_cast<std::int16_t>(b);
            std::string folge;
            utf8_anhaengen(folge, z);
            utf8.setzen(b, folge);
        }
    }
};
const Tabellen& tabellen() {
    static const Tabellen t;
    return t;
}

void byte_anhaengen(std::string& ziel, unsigned char c, const Tabellen& t) {
    if (c < 0x80) ziel += static_cast<char>(c);
    else ziel.append(t.utf8.folge[c].data(), t.utf8.laenge[c]);
}

// TeX notations of the letters of code page 850, for a file whose encoding
// lacks them (every one in an ASCII file).
struct TeXform {
    char32_t zeichen;
    const char* tex;
};
constexpr TeXform texformen[] = {
    {0xE4, "\\\"a"}, {0xEB, "\\\"e"}, {0xEF, "\\\"{\\i}"}, {0xF6, "\\\"o"}, {0xFC, "\\\"u"}, {0xFF, "\\\"y"},
    {0xC4, "\\\"A"}, {0xCB, "\\\"E"}, {0xCF, "\\\"I"}, {0xD6, "\\\"O"}, {0xDC, "\\\"U"},
    {0xE1, "\\'a"}, {0xE9, "\\'e"}, {0xED, "\\'{\\i}"}, {0xF3, "\\'o"}, {0xFA, "\\'u"}, {0xFD, "\\'y"},
    {0xC1, "\\'A"}, {0xC9, "\\'E"}, {0xCD, "\\'I"}, {0xD3, "\\'O"}, {0xDA, "\\'U"}, {0xDD, "\\'Y"},
    {0xE0, "\\`a"}, {0xE8, "\\`e"}, {0xEC, "\\`{\\i}"}, {0xF2, "\\`o"}, {0xF9, "\\`u"},
    {0xC0, "\\`A"}, {0xC8, "\\`E"}, {0xCC, "\\`I"}, {0xD2, "\\`O"}, {0xD9, "\\`U"},
    {0xE2, "\\^a"}, {0xEA, "\\^e"}, {0xEE, "\\^{\\i}"}, {0xF4, "\\^o"}, {0xFB, "\\^u"},
    {0xC2, "\\^A"}, {0xCA, "\\^E"}, {0xCE, "\\^I"}, {0xD4, "\\^O"}, {0xDB, "\\^U"},
    {0xE3, "\\~a"}, {0xF5, "\\~o"}, {0xF1, "\\~n"}, {0xC3, "\\~A"}, {0xD5, "\\~O"}, {0xD1, "\\~N"},
    {0xE7, "\\c{c}"}, {0xC7, "\\c{C}"}, {0xE5, "\\aa{}"}, {0xC5, "\\AA{}"}, {0xE6, "\\ae{}"}, {0xC6, "\\AE{}"},
    {0xF8, "\\o{}"}, {0xD8, "\\O{}"}, {0xDF, "\\ss{}"}, {0x0131, "\\i{}"},
};

const char* tex_fuer(char32_t zeichen) {
    for (const auto& f : texformen)
        if (f.zeichen == zeichen) return f.tex;
    return nullptr;
}

// The tables of an encoding without multi-byte characters: the code page
// 850 byte of each file byte (-1: a placeholder), the file byte of each
// code page 850 byte (-1: the encoding lacks it), and the output form.
struct Einbytetabellen {
    std::array<std::int16_t, 256> nach_cp850{};
    std::array<std::int16_t, 256> von_cp850{};
    Ausgabetabelle ausgabe;
    explicit Einbytetabellen(Dateikodierung k) {
        von_cp850.fill(-1);
        for (int b = 0; b < 256; ++b) {
            const auto c = static_cast<unsigned char>(b);
            const char32_t z = k == Dateikodierung::ascii ? (c < 0x80 ? c : 0xFFFD) : einbyte_zeichen(k, c);
            const int p = cp850_von(z);
            nach_cp850[b] = static_cast<std::int16_t>(p);
            if (p >= 0 && z != 0xFFFD) von_cp850[p] = static_cast<std::int16_t>(b);
        }
        nach_cp850[platzhalter] = nach_cp850[wegfall] = -1;
        for (int b = 0; b < 256; ++b) {
            const char32_t z = cp850_zeichen(static_cast<unsigned char>(b));
            if (von_cp850[b] >= 0) {
                ausgabe.setzen(b, std::string(1, static_cast<char>(von_cp850[b])));
            } else {
                const char* tex = tex_fuer(z);
                ausgabe.setzen(b, tex ? tex : "?");
            }
        }
    }
};

const Einbytetabellen& einbytetabellen(Dateikodierung k) {
    static const Einbytetabellen ascii(Dateikodierung::ascii);
    static const Einbytetabellen latin1(Dateikodierung::latin1);
    static const Einbytetabellen latin9(Dateikodierung::latin9);
    static const Einbytetabellen cp1252(Dateikodierung::cp1252);
    switch (k) {
    case Dateikodierung::ascii: return ascii;
    case Dateikodierung::latin9: return latin9;
    case Dateikodierung::cp1252: return cp1252;
    default: return latin1;
    }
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

// A text of the current file's linein or lastline as the file holds it
// (als_utf8 off) or in UTF-8 for a terminal; erstes is the index of the
// first placeholder's original. A UTF-8 line is always given in UTF-8.
std::string umschreiben(std::string_view text, const std::vector<Original>& originale, std::size_t erstes,
                        Dateikodierung art, bool als_utf8) {
    const Tabellen& t = tabellen();
    const Einbytetabellen* eigene = einbyte(art) && !als_utf8 ? &einbytetabellen(art) : nullptr;
    std::string ergebnis;
    ergebnis.reserve(text.size() + text.size() / 4);
    for (const unsigned char c : text) {
        if (c != platzhalter) {
            if (!eigene) byte_anhaengen(ergebnis, c, t);
            else ergebnis += eigene->von_cp850[c] >= 0 ? static_cast<char>(eigene->von_cp850[c]) : '?';
        } else if (erstes < originale.size()) {
            const Original o = originale[erstes++];
            // The original of a single-byte file is its byte.
            if (einbyte(art) && als_utf8) utf8_anhaengen(ergebnis, einbyte_zeichen(art, static_cast<unsigned char>(o)));
            else original_anhaengen(ergebnis, o);
        } else {
            ergebnis += eigene ? "?" : ersatzzeichen;
        }
    }
    return ergebnis;
}

void zeile_zeigen(const std::string& zeile, const std::vector<Original>& originale, Dateikodierung art) {
    if (art == Dateikodierung::utf8) stdout_utf8_schreiben(umschreiben(zeile, originale, 0, art, true));
    else if (!einbyte(art)) stdout_schreiben(zeile);
    else if (stdout_ist_terminal()) stdout_utf8_schreiben(umschreiben(zeile, originale, 0, art, true));
    else stdout_bytes_schreiben(umschreiben(zeile, originale, 0, art, false));
}

// ä ö ü Ä Ö Ü ß: 1 for their ISO 8859-1 codes, 2 for their code page 850
// codes, 0 for every other byte.
constexpr std::array<unsigned char, 256> umlautklassen = [] {
    std::array<unsigned char, 256> k{};
    for (const unsigned char c : {0xE4, 0xF6, 0xFC, 0xC4, 0xD6, 0xDC, 0xDF}) k[c] = 1;
    for (const unsigned char c : {0x84, 0x94, 0x81, 0x8E, 0x99, 0x9A, 0xE1}) k[c] = 2;
    return k;
}();

// Gathers the names of the control words in the pieces of a file: the run
// of ASCII letters after each backslash that does not stand for itself
// (\\ is a line break). A name cut by the end of a piece goes on in the
// next; names longer than a word can be are not kept. After a command that
// defines another (\newcommand, \def, \let, \NewDocumentCommand, ...) the
// text that follows is kept as well, up to a length that holds the head of
// a definition and a short body.
struct Befehlssammlung {
    static constexpr std::size_t hoechstens = 64;
    static constexpr std::size_t definitionslaenge = 1024;
    // Most names come again and again: they are looked up by the bytes of
    // the piece where they stand whole.
    std::string name;            // the part of a name the last piece ended in
    bool im_namen = false;       // the last piece ended inside a name
    bool nach_backslash = false; // ... or right after a backslash
    Namensmenge namen;
    std::vector<Definitionstext> definitionen;
    std::size_t noch = 0;  // bytes still to keep of the last definition

    static bool definiert(std::string_view n) {
        // By length: most names have none of these, and the others are
        // compared with the one to four of theirs.
        switch (n.size()) {
            case 3: return n == "def" || n == "let";
            case 4: return n == "gdef" || n == "edef" || n == "xdef";
            case 10: return n == "newcommand";
            case 12: return n == "renewcommand";
            case 14: return n == "providecommand";
            case 18: return n == "NewDocumentCommand";
            case 20: return n == "DeclareRobustCommand" || n == "RenewDocumentCommand";
            case 22: return n == "ProvideDocumentCommand" || n == "DeclareDocumentCommand";
            default: return false;
        }
    }
    // The whole name; rest is the piece after it.
    void fertig(std::string_view ganz, std::string_view rest) {
        im_namen = false;
        if (ganz.size() >= 2 && ganz.size() <= hoechstens && !namen.contains(ganz)) namen.emplace(ganz);
        if (definiert(ganz)) {
            definitionen.push_back({std::string(ganz), {}});
            noch = definitionslaenge;
            behalten(rest);
        }
        name.clear();
    }
    void behalten(std::string_view text) {
        const std::size_t n = std::min(noch, text.size());
        definitionen.back().text.append(text.substr(0, n));
        noch -= n;
    }
    // The letters of the name from i on; false when the piece ends in it.
    bool buchstaben(std::string_view stueck, std::size_t& i) {
        const std::size_t anfang = i;
        i = ascii_buchstaben_ende(stueck.data(), i, stueck.size());
        const std::string_view teil = stueck.substr(anfang, i - anfang);
        if (i == stueck.size()) {
            if (name.size() <= hoechstens) name.append(teil.substr(0, hoechstens + 1 - name.size()));
            return false;
        }
        if (name.empty()) {
            fertig(teil, stueck.substr(i));
        } else {
            if (name.size() <= hoechstens) name.append(teil.substr(0, hoechstens + 1 - name.size()));
            fertig(std::string(name), stueck.substr(i));
        }
        return true;
    }
    void weiter(std::string_view stueck) {
        if (noch > 0) behalten(stueck);
        std::size_t i = 0;
        if (nach_backslash) {
            nach_backslash = false;
            if (stueck.empty()) return;
            if (stueck[0] == '\\') i = 1;
            else im_namen = true;
        }
        if (im_namen && !buchstaben(stueck, i)) return;
        for (;;) {
            const void* fund = std::memchr(stueck.data() + i, '\\', stueck.size() - i);
            if (!fund) return;
            i = static_cast<std::size_t>(static_cast<const char*>(fund) - stueck.data()) + 1;
            if (i == stueck.size()) {
                nach_backslash = true;
                return;
            }
            if (stueck[i] == '\\') {
                ++i;
                continue;
            }
            im_namen = true;
            if (!buchstaben(stueck, i)) return;
        }
    }
    void schluss() {
        if (im_namen) fertig(std::string(name), {});
    }
};

// Counts the words of the pieces of a file for the spelling of an English
// document: each run of four to 32 ASCII letters, by its hash with the
// first letter lowered. A run right after a backslash is a command name,
// and one right after \begin{ or \end{ an environment name ("center",
// "color" of \color, "itemize"): they do not count, as they are no
// spelling of the text. A run cut by the end of a piece goes on in the next.
// The first 64 KiB of a file are counted: they show its spelling, and the
// look stays cheap beside the checking of a long file.
struct Wortsammlung {
    static constexpr std::size_t kuerzest = 4;
    static constexpr std::size_t laengst = 32;
    static constexpr std::size_t probe = 65536;
    Worthaeufigkeit woerter;
    std::size_t gesehen = 0;     // bytes of the file counted so far
    std::uint64_t hash = worthash_anfang;
    std::size_t laenge = 0;      // letters of the current run, 0 outside one
    bool befehl = false;         // the current run is a name
    bool umgebung = false;       // the last run was \begin or \end, ended by a brace
    std::size_t zwischen = 0;    // bytes since the last run ended (2 at most)
    unsigned char vorher = 0;    // the last byte of the piece before

    static constexpr std::array<bool, 256> buchstaben = [] {
        std::array<bool, 256> b{};
        for (int c = 'a'; c <= 'z'; ++c) b[static_cast<std::size_t>(c)] = b[static_cast<std::size_t>(c - 32)] = true;
        return b;
    }();

    void lauf_ende(unsigned char danach) {
        constexpr std::uint64_t begin = worthash("begin");
        constexpr std::uint64_t end = worthash("end");
        if (befehl)
            umgebung = danach == '{' && ((laenge == 5 && hash == begin) || (laenge == 3 && hash == end));
        else if (laenge >= kuerzest && laenge <= laengst)
            woerter.zaehlen(hash);
        laenge = 0;
        zwischen = 0;
    }
    void weiter(std::string_view stueck) {
        if (gesehen >= probe) return;
        stueck = stueck.substr(0, probe - gesehen);
        gesehen += stueck.size();
        const auto* const anfang = reinterpret_cast<const unsigned char*>(stueck.data());
        const auto* const ende = anfang + stueck.size();
        const auto* p = anfang;
        while (p < ende) {
            if (laenge == 0) {
                const auto* const von = p;
                while (p < ende && !buchstaben[*p]) ++p;
                zwischen = std::min<std::size_t>(zwischen + static_cast<std::size_t>(p - von), 2);
                if (p == ende) break;
                const unsigned char davor = p > anfang ? p[-1] : vorher;
                // Only the brace stands between \begin and the name.
                befehl = davor == '\\' || (umgebung && zwischen == 1);
                umgebung = false;
                hash = worthash_weiter(worthash_anfang, static_cast<unsigned char>(*p | 0x20));
                ++p;
                laenge = 1;
            }
            const auto* const lauf = p;
            std::uint64_t h = hash;
            while (p < ende && buchstaben[*p]) h = worthash_weiter(h, *p++);
            hash = h;
            laenge += static_cast<std::size_t>(p - lauf);
            if (p < ende) lauf_ende(*p);
        }
        if (!stueck.empty()) vorher = ende[-1];
        if (gesehen >= probe) laenge = 0;  // a word cut by the end of the sample
    }
    void schluss() {
        if (laenge > 0) lauf_ende(0);
    }
};

// Where a word first stands between von and bis (bis when nowhere), found
// by one of its rarer letters: memchr runs over the text far faster than a
// comparison at every place would.
const char* wort_finden(const char* von, const char* bis, std::string_view wort, std::size_t selten) {
    const auto laenge = static_cast<std::ptrdiff_t>(wort.size());
    if (bis - von < laenge) return bis;
    for (const char* p = von + selten; bis - p > 0;) {
        p = static_cast<const char*>(std::memchr(p, wort[selten], static_cast<std::size_t>(bis - p)));
        if (!p) break;
        const char* anfang = p - selten;
        if (bis - anfang >= laenge && anfang[0] == wort[0] && std::memcmp(anfang, wort.data(), wort.size()) == 0)
            return anfang;
        ++p;
    }
    return bis;
}

// Looks for declarations in the lines that a window of the file holds
// whole. Lines run across windows: the unfinished last one is kept for the
// next window, up to a length no declaration line reaches. Packages are
// loaded only in the preamble: after \begin{document} (or in a file
// included there) a \usepackage line is an example in the text, and only
// \inputencoding counts.
struct Erklaerungssuche {
    static constexpr std::size_t behalten = 4096;
    bool im_rumpf = false;
    std::string fenster;
    long fensteranfang = 0;    // the file position of the window's first byte
    long dokumentbeginn = -1;  // the file position of \begin{document}
    std::optional<Dateikodierung> gefunden;

    void weiter(std::string_view stueck, bool am_ende) {
        // In a file included after \begin{document} there is no beginning to find.
        if (gefunden && (dokumentbeginn >= 0 || im_rumpf)) return;
        fenster.append(stueck);
        const char* const daten = fenster.data();
        const char* const ende = daten + fenster.size();
        std::size_t beginn = std::string::npos;  // of \begin{document} in this window
        if (dokumentbeginn < 0 && !im_rumpf) {
            const char* stelle = wort_finden(daten, ende, "\\begin{document}", 1);
            if (stelle != ende) {
                beginn = static_cast<std::size_t>(stelle - fenster.data());
                dokumentbeginn = fensteranfang + static_cast<long>(beginn);
            }
        }
        for (std::size_t ab = 0; !gefunden;) {
            const char* stelle = wort_finden(daten + ab, ende, "inputenc", 2);
            if (stelle == ende) break;
            const auto treffer = static_cast<std::size_t>(stelle - fenster.data());
            const std::size_t anfang = fenster.rfind('\n', treffer);
            const std::size_t von = anfang == std::string::npos ? 0 : anfang + 1;
            std::size_t bis = fenster.find('\n', treffer);
            if (bis == std::string::npos) {
                if (!am_ende) break;
                bis = fenster.size();
            }
            const bool rumpf = im_rumpf || (beginn != std::string::npos && von > beginn);
            gefunden = erklaerung_finden(std::string_view(fenster).substr(von, bis - von), rumpf);
            ab = bis;
        }
        if (beginn != std::string::npos) im_rumpf = true;
        const std::size_t letztes = fenster.rfind('\n');
        std::size_t weg = letztes == std::string::npos ? 0 : letztes + 1;
        if (fenster.size() - weg > behalten) weg = fenster.size() - behalten;
        fenster.erase(0, weg);
        fensteranfang += static_cast<long>(weg);
    }
};

// The word after a backslash command and blanks, from pos: the text in the
// brackets or braces that follow (empty when they do not).
std::string_view klammer(std::string_view zeile, std::size_t& pos, char auf, char zu) {
    while (pos < zeile.size() && (zeile[pos] == ' ' || zeile[pos] == '\t')) ++pos;
    if (pos >= zeile.size() || zeile[pos] != auf) return {};
    const std::size_t ende = zeile.find(zu, pos + 1);
    if (ende == std::string_view::npos) return {};
    const std::string_view inhalt = zeile.substr(pos + 1, ende - pos - 1);
    pos = ende + 1;
    return inhalt;
}

std::string_view getrimmt(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

std::optional<Dateikodierung> kodierungsname(std::string_view name) {
    name = getrimmt(name);
    if (name == "latin1") return Dateikodierung::latin1;
    if (name == "latin9") return Dateikodierung::latin9;
    if (name == "ansinew" || name == "cp1252") return Dateikodierung::cp1252;
    if (name == "cp850") return Dateikodierung::cp850;
    if (name == "utf8") return Dateikodierung::utf8;
    return std::nullopt;
}

// Each comma-separated entry of a list, in order.
template <typename F>
void eintraege(std::string_view liste, F f) {
    while (!liste.empty()) {
        const std::size_t komma = liste.find(',');
        f(getrimmt(liste.substr(0, komma)));
        if (komma == std::string_view::npos) break;
        liste.remove_prefix(komma + 1);
    }
}

}  // namespace

bool gueltiges_utf8(std::string_view text) {
    Pruefer p;
    for (const unsigned char c : text) p.byte(c);
    return p.utf8();
}

std::optional<Dateikodierung> erklaerung_finden(std::string_view zeile, bool nur_umschaltung) {
    // A comment runs from a percent sign that no backslash escapes.
    for (std::size_t i = 0; i < zeile.size(); ++i) {
        if (zeile[i] == '\\') ++i;
        else if (zeile[i] == '%') zeile = zeile.substr(0, i);
    }
    std::optional<Dateikodierung> ergebnis;
    for (std::size_t pos = 0; (pos = zeile.find('\\', pos)) != std::string_view::npos;) {
        std::size_t nach = pos + 1;
        while (nach < zeile.size() && ascii_buchstabe(static_cast<unsigned char>(zeile[nach]))) ++nach;
        const std::string_view befehl = zeile.substr(pos + 1, nach - pos - 1);
        pos = nach;
        if (befehl == "inputencoding") {
            if (const auto k = kodierungsname(klammer(zeile, pos, '{', '}'))) return k;
        } else if (!nur_umschaltung && (befehl == "usepackage" || befehl == "RequirePackage")) {
            const std::string_view optionen = klammer(zeile, pos, '[', ']');
            bool inputenc = false;
            eintraege(klammer(zeile, pos, '{', '}'), [&](std::string_view paket) { inputenc |= paket == "inputenc"; });
            if (!inputenc) continue;
            // inputenc reads the text in the last encoding it is given.
            eintraege(optionen, [&](std::string_view name) {
                if (const auto k = kodierungsname(name)) ergebnis = k;
            });
            if (ergebnis) return ergebnis;
        }
    }
    return ergebnis;
}

Dateibefund datei_untersuchen(std::FILE* datei, bool im_rumpf, bool woerter_zaehlen) {
    Dateibefund befund;
    const long stelle = std::ftell(datei);
    if (stelle < 0) return befund;
    Pruefer p;
    Erklaerungssuche suche;
    Befehlssammlung befehle;
    Wortsammlung woerter;
    suche.im_rumpf = im_rumpf;
    suche.fensteranfang = stelle;
    unsigned char vorher = 0;  // the byte before the current one
    unsigned char wartend = 0; // the class of an umlaut code whose right neighbour is still to come
    long umlaute[3] = {};
    char puffer[16384];
    std::size_t n;
    while ((n = std::fread(puffer, 1, sizeof puffer, datei)) > 0) {
        suche.weiter(std::string_view(puffer, n), false);
        befehle.weiter(std::string_view(puffer, n));
        if (woerter_zaehlen) woerter.weiter(std::string_view(puffer, n));
        for (std::size_t i = 0; i < n; ++i) {
            const auto c = static_cast<unsigned char>(puffer[i]);
            if (c < 0x80) {
                if (wartend && ascii_buchstabe(c)) ++umlaute[wartend];
                wartend = 0;
                if (p.offen > 0) p.byte(c);
                // Runs of ASCII need no more than a look.
                i = ascii_ende(puffer, i + 1, n) - 1;
                vorher = static_cast<unsigned char>(puffer[i]);
                continue;
            }
            befund.nur_ascii = false;
            if (c < 0xA0) befund.windows_bereich = true;
            if (!p.kaputt) p.byte(c);
            wartend = 0;
            if (const unsigned char k = umlautklassen[c]) {
                if (ascii_buchstabe(vorher)) ++umlaute[k];
                else wartend = k;
            }
            vorher = c;
        }
    }
    suche.weiter({}, true);
    befehle.schluss();
    woerter.schluss();
    const bool lesefehler = std::ferror(datei) != 0;
    std::clearerr(datei);
    // Should the file not go back, it is read on from where it stands: as
    // code page 850, which is what it then is taken for.
    if (std::fseek(datei, stelle, SEEK_SET) != 0 || lesefehler) return Dateibefund{};
    befund.gelesen = true;
    befund.utf8 = p.utf8();
    befund.latin1_umlaute = umlaute[1];
    befund.cp850_umlaute = umlaute[2];
    befund.erklaerung = suche.gefunden;
    befund.dokumentbeginn = suche.dokumentbeginn;
    befund.befehlsnamen = std::move(befehle.namen);
    befund.definitionen = std::move(befehle.definitionen);
    befund.woerter = std::move(woerter.woerter);
    return befund;
}

bool ist_utf8_datei(std::FILE* datei) { return datei_untersuchen(datei, false, false).utf8; }

Dateikodierung kodierung_bestimmen(const Dateibefund& befund, std::optional<Dateikodierung> umgebung) {
    if (!befund.gelesen) return Dateikodierung::cp850;
    if (befund.utf8) return Dateikodierung::utf8;
    if (befund.nur_ascii) return Dateikodierung::ascii;
    // A declaration of UTF-8 does not fit a file that is not UTF-8: its
    // bytes decide.
    const std::optional<Dateikodierung> erklaerung = befund.erklaerung ? befund.erklaerung : umgebung;
    if (erklaerung && *erklaerung != Dateikodierung::utf8) return *erklaerung;
    if (befund.latin1_umlaute > befund.cp850_umlaute)
        return befund.windows_bereich ? Dateikodierung::cp1252 : Dateikodierung::latin1;
    return Dateikodierung::cp850;
}

void kodierung_oeffnen(std::FILE* ein, bool hauptquelle) {
    Dateibefund befund = ein ? datei_untersuchen(ein, kodierung.im_rumpf, kodierung.woerter_zaehlen) : Dateibefund{};
    scanner.befehlsnamen.merge(std::move(befund.befehlsnamen));
    std::move(befund.definitionen.begin(), befund.definitionen.end(), std::back_inserter(scanner.definitionen));
    schreibung_zaehlen(std::move(befund.woerter));
    kodierung.eigene_erklaerung = befund.erklaerung;
    if (befund.erklaerung) kodierung.erklaert = befund.erklaerung;
    kodierung.dokumentbeginn = befund.dokumentbeginn;
    kodierung.art = kodierung_bestimmen(befund, kodierung.erklaert);
    kodierung.warteschlange.clear();
    // An ASCII main document that declares a single-byte code page (a
    // preamble whose chapters are in Latin-1) reports in that code page.
    if (hauptquelle)
        kodierung.haupt = kodierung.art == Dateikodierung::ascii && kodierung.erklaert && einbyte(*kodierung.erklaert)
                              ? *kodierung.erklaert
                              : kodierung.art;
}

void kodierung_sichern(int slot) {
    kodierung.rekur_art[slot] = kodierung.art;
    kodierung.rekur_erklaert[slot] = kodierung.erklaert;
    kodierung.rekur_eigene_erklaerung[slot] = kodierung.eigene_erklaerung;
    kodierung.rekur_dokumentbeginn[slot] = kodierung.dokumentbeginn;
    kodierung.rekur_im_rumpf[slot] = kodierung.im_rumpf;
    kodierung.rekur_warteschlange[slot] = std::move(kodierung.warteschlange);
    kodierung.warteschlange.clear();
    // A file included after \begin{document} belongs to the text.
    const long stelle = dateien.ein ? std::ftell(dateien.ein) : -1;
    kodierung.im_rumpf = kodierung.im_rumpf || (kodierung.dokumentbeginn >= 0 && stelle > kodierung.dokumentbeginn);
}

void kodierung_zurueck(int slot) {
    // A declaration of the file that ended holds on after it, as in LaTeX
    // (a preamble kept in a file of its own).
    const std::optional<Dateikodierung> innen = kodierung.eigene_erklaerung;
    kodierung.art = kodierung.rekur_art[slot];
    kodierung.erklaert = kodierung.rekur_erklaert[slot];
    kodierung.eigene_erklaerung = kodierung.rekur_eigene_erklaerung[slot];
    kodierung.dokumentbeginn = kodierung.rekur_dokumentbeginn[slot];
    kodierung.im_rumpf = kodierung.rekur_im_rumpf[slot];
    if (innen) kodierung.erklaert = innen;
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
    static_assert((platzhalter | 0x05) == 0x1F && (wegfall | 0x05) == 0x1F);
    // A byte of x is zero where (x - 0x01..) & ~x has its high bit.
    auto null_byte = [](std::uint64_t x) { return (x - einsen) & ~x & hohe; };
    auto schlichtes_wort = [&](std::uint64_t x) {
        return ((x & hohe) | null_byte(x ^ (einsen * platzhalter)) | null_byte(x ^ (einsen * wegfall))) == 0;
    };
    // A first look at eight bytes: the high bit of a byte from 0x80 up, or
    // of one that is 0x1F with the bits 0x05 set (the placeholder, the drop
    // byte, 0x1B, 0x1E). Text nearly never holds the latter two: only a
    // text where the look finds something gets the exact one.
    auto verdacht = [](std::uint64_t x) {
        const std::uint64_t y = (x | (einsen * 0x05)) ^ (einsen * 0x1F);
        return (x | ((y - einsen) & ~y)) & hohe;
    };
    const std::size_t n = text.size();
    const char* const d = text.data();
    std::uint64_t x = 0;
    if (n < 8) {
        // Two loads of four bytes (or the bytes one by one) that together
        // hold the text; zero bytes, which are plain, fill the rest.
        if (n >= 4) {
            std::uint32_t a, b;
            std::memcpy(&a, d, 4);
            std::memcpy(&b, d + n - 4, 4);
            x = a | (std::uint64_t{b} << 32);
        } else {
            for (std::size_t i = 0; i < n; ++i) x |= std::uint64_t{static_cast<unsigned char>(d[i])} << (8 * i);
        }
        return verdacht(x) == 0 || schlichtes_wort(x);
    }
    // The last bytes are read as one word that overlaps the words before.
    std::uint64_t gefunden = 0;
    for (std::size_t i = 0; i + 8 <= n; i += 8) {
        std::memcpy(&x, d + i, 8);
        gefunden |= verdacht(x);
    }
    std::memcpy(&x, d + n - 8, 8);
    gefunden |= verdacht(x);
    if (gefunden == 0) return true;
    for (std::size_t i = 0; i + 8 <= n; i += 8) {
        std::memcpy(&x, d + i, 8);
        if (!schlichtes_wort(x)) return false;
    }
    std::memcpy(&x, d + n - 8, 8);
    return schlichtes_wort(x);
}

std::size_t utf8_zeile_lesen(std::FILE* ein, std::string& neu, std::size_t max) {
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
        return gelesen;
    }
    std::size_t r = 0;
    std::size_t verbraucht = gelesen;  // bytes taken from the file
    bool aus_puffer = false;  // the byte read last came from roh
    auto naechstes = [&]() -> int {
        aus_puffer = r < gelesen;
        if (aus_puffer) return static_cast<unsigned char>(roh[r++]);
        const int c = getc_unlocked(ein);
        if (c != EOF) ++verbraucht;
        return c;
    };
    auto zurueck = [&](int d) {
        if (aus_puffer) {
            --r;
        } else {
            std::ungetc(d, ein);
            --verbraucht;
        }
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
    return verbraucht;
}

void kodierung_zeilenwechsel() {
    // Most lines have no originals: nothing to copy then.
    if (!kodierung.linein_originale.empty() || !kodierung.lastline_originale.empty())
        kodierung.lastline_originale = kodierung.linein_originale;
    kodierung.lastline_art = kodierung.linein_art;
}

void kodierung_zeile_gelesen() {
    kodierung.linein_art = kodierung.art;
    kodierung.linein_originale.clear();
    if (!mit_originalen(kodierung.art)) return;
    kodierung.linein_originale.swap(kodierung.neue_originale);
    if (!kodierung.linein_originale.empty())
        kodierung.warteschlange.insert(kodierung.warteschlange.end(), kodierung.linein_originale.begin(),
                                       kodierung.linein_originale.end());
}

void einbyte_umsetzen(std::string& neu) {
    const auto& nach_cp850 = einbytetabellen(kodierung.art).nach_cp850;
    std::vector<Original>& originale = kodierung.neue_originale;
    originale.clear();
    for (char& c : neu) {
        const auto b = static_cast<unsigned char>(c);
        const int cp850 = nach_cp850[b];
        if (cp850 == b) continue;
        if (cp850 >= 0) {
            c = static_cast<char>(cp850);
        } else {
            c = static_cast<char>(platzhalter);
            originale.push_back(roh(b));
        }
    }
}

std::string datei_ausgabe(std::string_view fertig) {
    const Dateikodierung art = kodierung.art;
    const Ausgabetabelle& t = art == Dateikodierung::utf8 ? tabellen().utf8 : einbytetabellen(art).ausgabe;
    const bool originale = mit_originalen(art);
    std::deque<Original>& schlange = kodierung.warteschlange;
    // No byte grows to more than eight.
    std::string ergebnis(8 * fertig.size(), '\0');
    char* ziel = ergebnis.data();
    for (const unsigned char c : fertig) {
        if (originale && c == platzhalter) {
            // A placeholder that came from nowhere in the file is the byte itself.
            if (schlange.empty()) {
                *ziel++ = static_cast<char>(c);
                continue;
            }
            std::string original;
            original_anhaengen(original, schlange.front());
            schlange.pop_front();
            ziel = std::copy(original.begin(), original.end(), ziel);
        } else if (originale && c == wegfall) {
            if (!schlange.empty()) schlange.pop_front();
        } else if (c < 0x80) {
            *ziel++ = static_cast<char>(c);
        } else {
            std::copy(t.folge[c].begin(), t.folge[c].end(), ziel);
            ziel += t.laenge[c];
        }
    }
    ergebnis.resize(static_cast<std::size_t>(ziel - ergebnis.data()));
    return ergebnis;
}

std::string wegfall_marken(std::string_view span) {
    if (!mit_originalen(kodierung.art)) return {};
    return std::string(static_cast<std::size_t>(std::count(span.begin(), span.end(), static_cast<char>(platzhalter))),
                       static_cast<char>(wegfall));
}

void steuerbytes_ersetzen(std::string& korrektur) {
    if (!mit_originalen(kodierung.art)) return;
    for (char& c : korrektur) {
        const auto b = static_cast<unsigned char>(c);
        if (b == platzhalter || b == wegfall) c = '?';
    }
}

std::string getippt_umwandeln(const std::string& korrektur, bool umgewandelt) {
    const Dateikodierung art = kodierung.art;
    if (umgewandelt || art == Dateikodierung::cp850) return korrektur;
    if (gueltiges_utf8(korrektur)) return utf8_nach_cp850(korrektur, '?');
    if (!einbyte(art)) return korrektur;
    const auto& nach_cp850 = einbytetabellen(art).nach_cp850;
    std::string ergebnis = korrektur;
    for (char& c : ergebnis) {
        const int neu = nach_cp850[static_cast<unsigned char>(c)];
        c = neu >= 0 ? static_cast<char>(neu) : '?';
    }
    return ergebnis;
}

std::string urschrift(const std::string& linein, std::size_t anfang, std::size_t ende) {
    ende = std::min(ende, linein.size());
    anfang = std::min(anfang, ende);
    const std::string_view teil(linein.data() + anfang, ende - anfang);
    if (!mit_originalen(kodierung.linein_art)) return std::string(teil);
    const auto erstes = static_cast<std::size_t>(
        std::count(linein.begin(), linein.begin() + static_cast<std::ptrdiff_t>(anfang), static_cast<char>(platzhalter)));
    return umschreiben(teil, kodierung.linein_originale, erstes, kodierung.linein_art, false);
}

void kontext_zeigen() {
    zeile_zeigen(zeilen.lastline, kodierung.lastline_originale, kodierung.lastline_art);
    zeile_zeigen(zeilen.linein, kodierung.linein_originale, kodierung.linein_art);
}

void dateitext_zeigen(std::string_view text) {
    const Dateikodierung art = kodierung.art;
    if (art == Dateikodierung::utf8) {
        stdout_utf8_schreiben(text);
    } else if (!einbyte(art)) {
        stdout_schreiben(text);
    } else if (stdout_ist_terminal()) {
        std::string utf8;
        for (const unsigned char c : text) utf8_anhaengen(utf8, einbyte_zeichen(art, c));
        stdout_utf8_schreiben(utf8);
    } else {
        stdout_bytes_schreiben(text);
    }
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
    const Dateikodierung art = kodierung.haupt;
    if (einbyte(art)) {
        const auto& von_cp850 = einbytetabellen(art).von_cp850;
        std::string ergebnis(text);
        for (char& c : ergebnis) {
            const auto b = static_cast<unsigned char>(c);
            const int neu = b == platzhalter || b == wegfall ? -1 : von_cp850[b];
            c = neu >= 0 ? static_cast<char>(neu) : '?';
        }
        return ergebnis;
    }
    if (art != Dateikodierung::utf8) return std::string(text);
    const Tabellen& t = tabellen();
    std::string ergebnis;
    ergebnis.reserve(text.size() + text.size() / 4);
    for (const unsigned char c : text) {
        if (c == platzhalter || c == wegfall) ergebnis += ersatzzeichen;
        else byte_anhaengen(ergebnis, c, t);
    }
    return ergebnis;
}

namespace {

// A format of report lines taken apart once: the texts before, between and
// after its conversions %s, %i and %s, in this order (%% in them is a
// percent sign). A line made of these and its values holds the bytes that
// printf makes, at a fraction of the cost, for a line the run writes at
// every unknown word. einfach is false for a format with any other
// conversion.
struct Vorlage {
    std::string teile[4];
    bool einfach = false;
};

Vorlage zerlegen(std::string_view format) {
    Vorlage v;
    int naechste = 0;  // the conversion expected next: 0 %s, 1 %i, 2 %s
    for (std::size_t i = 0; i < format.size(); ++i) {
        const std::size_t prozent = format.find('%', i);
        v.teile[naechste].append(format.substr(i, prozent - i));
        if (prozent == std::string_view::npos) break;
        i = prozent + 1;
        const char art = i < format.size() ? format[i] : '\0';
        if (art == '%') v.teile[naechste] += '%';
        else if (naechste < 3 && art == (naechste == 1 ? 'i' : 's')) ++naechste;
        else return v;
    }
    v.einfach = naechste == 3;
    return v;
}

void zeile_fuellen(std::string& ziel, const Vorlage& v, const char* name, int zeile, const char* wort) {
    char ziffern[16];
    const auto [ende, fehler] = std::to_chars(ziffern, ziffern + sizeof ziffern, zeile);
    ziel.assign(v.teile[0]);
    ziel.append(name);
    ziel.append(v.teile[1]);
    ziel.append(ziffern, ende);
    ziel.append(v.teile[2]);
    ziel.append(wort);
    ziel.append(v.teile[3]);
}

}  // namespace

void batchzeile(const char* format, const std::string& name, int zeile, const char* wort) {
    const Dateikodierung art = kodierung.haupt;
    const bool umwandeln = art == Dateikodierung::utf8 || (einbyte(art) && !stdout_ist_terminal());
    // The format in the report's encoding, taken apart once for each
    // format and encoding; and the line, in a buffer kept from line to line.
    static const char* letztes_format = nullptr;
    static Dateikodierung letzte_art = Dateikodierung::cp850;
    static bool letztes_umwandeln = false;
    static std::string umgewandelt;
    static Vorlage vorlage;
    static std::string text;
    if (format != letztes_format || art != letzte_art || umwandeln != letztes_umwandeln) {
        umgewandelt = umwandeln ? bericht(format) : std::string(format);
        // printf ends a text at its first zero byte.
        vorlage = zerlegen(std::string_view(umgewandelt.c_str()));
        letztes_format = format;
        letzte_art = art;
        letztes_umwandeln = umwandeln;
    }
    if (!umwandeln) {
        if (!vorlage.einfach) {
            stdout_printf(format, name.c_str(), zeile, wort);
            return;
        }
        zeile_fuellen(text, vorlage, name.c_str(), zeile, wort);
        stdout_schreiben(text);
        return;
    }
    // A word of UTF-8 that is plain ASCII reads the same in the report.
    std::string wort_bericht;
    if (art != Dateikodierung::utf8 || !schlicht(wort)) {
        wort_bericht = bericht(wort);
        wort = wort_bericht.c_str();
    }
    if (!vorlage.einfach) {
        if (art == Dateikodierung::utf8) stdout_utf8_printf(umgewandelt.c_str(), name.c_str(), zeile, wort);
        else stdout_bytes_printf(umgewandelt.c_str(), name.c_str(), zeile, wort);
        return;
    }
    zeile_fuellen(text, vorlage, name.c_str(), zeile, wort);
    if (art == Dateikodierung::utf8) stdout_utf8_schreiben(text);
    else stdout_bytes_schreiben(text);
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
