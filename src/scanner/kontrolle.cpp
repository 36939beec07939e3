// The word checker: cuts a stretch of running text into words, decodes the
// TeX notations inside a word into wort, has each word recognised, and
// appends the text to fertig. A recognised word and everything between
// words go out exactly as written; an unknown word goes to the dialogue.
#include <algorithm>
#include <cstring>

#include "correction/korrektur.hpp"
#include "driver/lauf.hpp"
#include "driver/pipebetrieb.hpp"
#include "recognition/erkennung.hpp"
#include "scanner/alphabet.hpp"
#include "scanner/scanner.hpp"

namespace ww {

namespace {

constexpr unsigned char scharfes_s = 0xE1;

// The text may hold zero bytes; they are data and never belong to a word,
// so the sets are tested byte by byte rather than with string searches.
bool ist_buchstabe(char c) { return neuisalpha(static_cast<unsigned char>(c)) != 0; }
bool ist_wortanfang(char c, bool gtex) { return ist_buchstabe(c) || c == '\\' || (gtex && c == '"'); }
bool ist_innen(char c, bool gtex) { return c == '{' || c == '}' || c == '\\' || (gtex && c == '"'); }

// Builds the decoded word in wort, with its length kept alongside.
struct Wortbau {
    std::size_t laenge = 0;
    void anfang() {
        scanner.wort[0] = '\0';
        laenge = 0;
    }
    void dazu(unsigned char c) {
        if (laenge + 1 >= wortbreite) return;  // a word longer than the buffer is cut
        scanner.wort[laenge++] = static_cast<char>(c);
        scanner.wort[laenge] = '\0';
    }
    // A run of letters at once, cut where the buffer ends as dazu cuts.
    void lauf(const char* von, std::size_t n) {
        n = std::min(n, wortbreite - 1 - laenge);
        std::memcpy(scanner.wort + laenge, von, n);
        laenge += n;
        scanner.wort[laenge] = '\0';
    }
    void nachziehen() { laenge = std::strlen(scanner.wort); }  // after a decoder appended
};

// Copies the run of letters at pos into the word and moves past it. A
// short run is copied as sixteen bytes where both buffers hold them (the
// word's end is marked after it), which costs less than a call of memcpy.
[[gnu::always_inline]] inline void buchstaben(const std::string& text, std::size_t& pos, Wortbau& wort) {
    const std::size_t anfang = pos;
    const char* d = text.data();
    const std::size_t n = text.size();
    // The text's closing zero byte is no letter: the run ends there at the latest.
    while (ist_buchstabe(d[pos])) ++pos;
    const std::size_t lang = pos - anfang;
    if (lang <= 16 && anfang + 16 <= n && wort.laenge + 17 <= wortbreite) {
        std::memcpy(scanner.wort + wort.laenge, d + anfang, 16);
        wort.laenge += lang;
        scanner.wort[wort.laenge] = '\0';
        return;
    }
    wort.lauf(d + anfang, lang);
}

// One backslash sequence inside a word. Returns false when the text ends
// inside the sequence (pos is then the end of the text).
bool backslash_folge(const std::string& text, std::size_t& pos, Wortbau& wort, bool& unbekanntes_symbol) {
    const std::size_t n = text.size();
    if (pos + 1 >= n) {
        pos = n;
        return false;
    }
    const char art = text[pos + 1];
    int (*dekodierer)(int) = nullptr;
    switch (art) {
        case '"': dekodierer = anfzeichen2; break;
        case '\'': dekodierer = aigu; break;
        case '`': dekodierer = grave; break;
        case '^': dekodierer = circonflex; break;
        default: break;
    }
    if (dekodierer) {
        const bool am_ende = pos + 2 >= n;
        const int c = am_ende ? kein_zeichen : static_cast<unsigned char>(text[pos + 2]);
        if (dekodierer(c) != 0) unbekanntes_symbol = true;
        wort.nachziehen();
        pos = am_ende ? n : pos + 3;
        return !am_ende;
    }
    if (art == 's' && pos + 2 < n && text[pos + 2] == 's') {
        wort.dazu(scharfes_s);
        pos += 3;
        if (pos < n && text[pos] == ' ') ++pos;  // the space after \ss belongs to the word
        return true;
    }
    if (art == '3') wort.dazu(scharfes_s);
    pos += 2;  // \3, and \- \/ and the like, which add no letter
    return true;
}

// A word written in capitals throughout (REFERENCES, WITHOUT), of two
// letters or more.
bool in_versalien(const char* wort) {
    std::size_t n = 0;
    for (; wort[n] != '\0'; ++n) {
        const auto c = static_cast<unsigned char>(wort[n]);
        if (neuisalpha(c) == 0 || neuislow(c) != 0) return false;
    }
    return n >= 2;
}

// A word in capitals is known when it is known with its first letter alone
// a capital (References, and so references): headings, titles and
// licences set whole words in capitals. Compounds are not analysed for
// it, and a word not known so keeps what its own search recorded. erstes
// is the word's first letter as written (its search may have lowered it).
bool versalien_bekannt(char erstes) {
    char klein[wortbreite];
    std::strcpy(klein, scanner.wort);
    klein[0] = erstes;
    if (!in_versalien(klein)) return false;
    const Erkennungszustand vorher = erkennung;
    for (std::size_t i = 1; klein[i] != '\0'; ++i) klein[i] = static_cast<char>(neutolow(static_cast<unsigned char>(klein[i])));
    erkennung.norekur = -1;
    for (int i = 0; i < 5; ++i) erkennung.Gefunden[i][0] = '\0';
    erkennung.Rest[0] = '\0';
    if (such(klein) == 0) return true;
    erkennung = vorher;
    return false;
}

}  // namespace

Wortspanne wort_schneiden(const std::string& text, std::size_t pos, bool gtex) {
    const std::size_t n = text.size();
    Wortbau wort;
    wort.anfang();
    Wortspanne s;
    while (pos < n && !ist_wortanfang(text[pos], gtex)) ++pos;
    s.anfang = s.ende = pos;
    if (pos == n) return s;

    buchstaben(text, pos, wort);
    bool abgeschnitten = false;  // the text ended inside a sequence
    while (!abgeschnitten && pos < n && ist_innen(text[pos], gtex)) {
        const char c = text[pos];
        if (c == '{' || c == '}') {
            ++pos;
        } else if (c == '"') {
            pos = anfzeichen(text, pos);
            wort.nachziehen();
        } else {
            abgeschnitten = !backslash_folge(text, pos, wort, s.unbekanntes_symbol);
        }
        buchstaben(text, pos, wort);
    }
    // Braces and letterless sequences after the last letter belong to the
    // following text again, but the span keeps at least one byte. A word
    // that runs to the end of the text keeps its span whole.
    if (pos < n)
        while (pos > s.anfang + 1 && !ist_buchstabe(text[pos - 1])) --pos;
    s.ende = pos;
    s.wortlaenge = wort.laenge;
    return s;
}

void kontrolle(std::string& text) {
    if (text.empty()) return;
    const bool gtex = optionen.gtex != aus;
    std::string& fertig = zeilen.fertig;
    // Known words and the text between words go to fertig as they stand:
    // they are appended in one piece up to the next word the dialogue
    // handles (it appends that word itself) and at the end.
    std::size_t offen = 0;
    // English lists without the German notations: no compounds.
    const int norekur = (!gtex && optionen.englisch == an) ? -1 : 0;
    // Whether the memory of verdicts is up to the state the words are
    // analysed in: once for the text, and again after each dialogue.
    bool abgeglichen = false;
    auto melden = [&](const Wortspanne& s, int art) {
        fertig.append(text, offen, s.anfang - offen);
        unbekannt(text, s.anfang, s.ende, art);
        offen = s.ende;
        abgeglichen = false;
    };
    std::size_t pos = 0;
    for (;;) {
        const Wortspanne s = wort_schneiden(text, pos, gtex);
        if (s.anfang == text.size()) break;
        // The verdict kept for the word, asked once. A word known before
        // goes out as written, as an option or a unit does: the test for
        // those is spared it. A client of the pipe hears of every known
        // word, though, and of no option.
        const Wortplatz platz = wortplatz(scanner.wort, s.wortlaenge);
        Wortbefund befund = Wortbefund::offen;
        if (platz.fach && !s.unbekanntes_symbol) {
            if (!abgeglichen) wortgedaechtnis_abgleichen(norekur);
            abgeglichen = true;
            befund = gemerkter_befund(platz);
            if (befund != Wortbefund::offen && optionen.pipemodus != an) {
                scanner.wort[0] = '\0';
                pos = s.ende;
                continue;
            }
        }

        if (scanner.wort[0] == '\0' || ungeprueft(text, s.anfang, s.ende, std::string_view(scanner.wort, s.wortlaenge))) {
            // No letter in the span (a lone \- or a quote sequence), or an
            // option or unit rather than prose: copied as it is.
            scanner.wort[0] = '\0';
        } else if (s.unbekanntes_symbol) {
            // Reported without a lookup, and without proposals.
            const int vorher = optionen.vorschlaege;
            optionen.vorschlaege = aus;
            melden(s, 1);
            optionen.vorschlaege = vorher;
        } else {
            // The place was found before the analysis, which may lower the
            // word's first letter.
            const char erstes = scanner.wort[0];
            if (!abgeglichen) wortgedaechtnis_abgleichen(norekur);
            abgeglichen = true;
            if (befund == Wortbefund::offen) {
                erkennung.norekur = norekur;
                for (int i = 0; i < 5; ++i) erkennung.Gefunden[i][0] = '\0';
                erkennung.Rest[0] = '\0';
                const bool bekannt = such(scanner.wort) == 0 || versalien_bekannt(erstes);
                // The analysis may have loaded a list.
                wortgedaechtnis_abgleichen(norekur);
                if (bekannt) {
                    // A compound leaves its last part in Gefunden.
                    befund = erkennung.Gefunden[0][0] != '\0' ? Wortbefund::zusammengesetzt : Wortbefund::bekannt;
                    befund_merken(platz, befund);
                }
            }
            if (befund != Wortbefund::offen) {
                // A client of the pipe hears of every word, known ones too.
                if (optionen.pipemodus == an)
                    pipe_melden({text, s.anfang, s.ende,
                                 befund == Wortbefund::zusammengesetzt ? Befund::zusammengesetzt : Befund::bekannt});
                scanner.wort[0] = '\0';
            } else {
                // Recognition may have lowered the first letter; the user sees it as written.
                scanner.wort[0] = erstes;
                melden(s, erkennung.Gefunden[0][0] != '\0' ? 2 : 0);
            }
        }
        pos = s.ende;
    }
    fertig.append(text, offen, std::string::npos);
    scanner.wort[0] = '\0';
    text.clear();
}

}  // namespace ww
