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
#include "scanner/alphabet.hpp"
#include "scanner/scanner.hpp"

namespace ww {

namespace {

// Whether the byte at position is a letter; the end of the line is not.
bool buchstabe_an(const std::string& zeile, std::size_t position) {
    return position < zeile.size() && ascii_buchstabe(static_cast<unsigned char>(zeile[position]));
}

// Whether a byte begins markup in running text: a backslash, a dollar or
// percent sign, or a short verbatim delimiter the document declared.
bool markup_zeichen(unsigned char c) { return c == '\\' || c == '$' || c == '%' || scanner.kurzverb[c]; }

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

// A line of nothing but blanks and its line end: a paragraph break.
bool leere_zeile(const std::string& zeile) {
    return zeile.find_first_not_of(" \t\r\n") == std::string::npos;
}

// How a region finds its closing mark (schluss_suchen).
enum class Bereichsart { woertlich, tex, mathematik, klammer };

struct Bereich {
    std::string_view schluss;
    Bereichsart art = Bereichsart::woertlich;
    bool bis_zeilenende = false;  // the region ends at the end of its line at the latest
};

// A region of the command table: a closing brace after an opening one is
// the brace that matches it; a closing mark of one byte otherwise (a
// delimiter of verbatim text) is taken as it stands; a longer one, and a
// brace, is TeX text.
Bereich befehlsbereich(std::string_view start, std::string_view schluss) {
    if (schluss == "}" && !start.empty() && start.back() == '{') return {schluss, Bereichsart::klammer};
    if (schluss.size() == 1 && schluss != "}") return {schluss, Bereichsart::woertlich};
    return {schluss, Bereichsart::tex};
}

// Whether the byte at position is escaped: an odd run of backslashes stands
// right before it, from anfang on.
bool maskiert(const std::string& zeile, std::size_t position, std::size_t anfang) {
    std::size_t n = 0;
    while (position > anfang + n && zeile[position - n - 1] == '\\') ++n;
    return n % 2 == 1;
}

// Where the closing mark ends in the line from position on, or npos. A
// verbatim mark is found wherever it stands. In TeX text a mark right after
// an escaping backslash does not count (\$ and \} are characters), and in
// mathematics a comment hides the rest of its line. A closing brace after an
// opening one ends at the brace that matches it; tiefe carries the depth of
// the braces from line to line.
std::size_t schluss_suchen(const Bereich& bereich, const std::string& zeile, std::size_t position, int& tiefe) {
    const std::string_view schluss = bereich.schluss;
    switch (bereich.art) {
        case Bereichsart::woertlich: {
            const std::size_t fund = zeile.find(schluss, position);
            return fund == std::string::npos ? fund : fund + schluss.size();
        }
        case Bereichsart::tex:
        case Bereichsart::mathematik: {
            std::size_t kommentar = std::string::npos;
            if (bereich.art == Bereichsart::mathematik) {
                for (kommentar = zeile.find('%', position); kommentar != std::string::npos && maskiert(zeile, kommentar, position);)
                    kommentar = zeile.find('%', kommentar + 1);
            }
            for (std::size_t fund = zeile.find(schluss, position); fund != std::string::npos && fund < kommentar;
                 fund = zeile.find(schluss, fund + 1)) {
                if (!maskiert(zeile, fund, position)) return fund + schluss.size();
            }
            return std::string::npos;
        }
        case Bereichsart::klammer:
            for (std::size_t k = position; k < zeile.size(); ++k) {
                if (zeile[k] == '\\') ++k;
                else if (zeile[k] == '{') ++tiefe;
                else if (zeile[k] == '}' && --tiefe == 0) return k + 1;
            }
            return std::string::npos;
    }
    return std::string::npos;
}

// Copies everything from point up to and including the closing mark to
// fertig, reading and writing further lines while the current one does not
// hold it. The input ending inside the region ends the run with error 4,
// which says where the region opened; a region that ends with its line is
// closed by the end of the line of the file.
void bereich_bis(const Bereich& bereich) {
    const std::string& datei = dateien.Name_eingabe;
    const std::int32_t anfangszeile = zeilen.zeile;
    int tiefe = 1;
    for (;;) {
        const std::string& linein = zeilen.linein;
        const std::size_t ende = schluss_suchen(bereich, linein, zeilen.point, tiefe);
        if (ende != std::string::npos) {
            zeilen.fertig.append(linein, zeilen.point, ende - zeilen.point);
            zeilen.point = ende;
            return;
        }
        zeilen.fertig.append(linein, zeilen.point, std::string::npos);
        zeilen.point = linein.size();
        if (bereich.bis_zeilenende && !zeilen.zeile_offen) return;
        schreiben();
        const bool neue_zeile = !zeilen.zeile_offen;
        if (!neuezeile()) {
            if (bereich.bis_zeilenende) return;
            if (bereich.art == Bereichsart::klammer) return;
            // A region that ends with its line is closed by the end of a
            // last line that has no line feed; anything else is left open.
            if (bereich.schluss == "\n") return;
            bereich_offen(std::string(bereich.schluss), datei, anfangszeile);
        }
        zeilen.point = 0;
        // The argument of a command ends at a paragraph break at the latest,
        // as in TeX: a brace left open in verbatim text it does not know of
        // (an example environment) must not swallow the rest of the document.
        if (bereich.art == Bereichsart::klammer && neue_zeile && leere_zeile(zeilen.linein)) return;
    }
}

// Whether a run of letters is the name of a control word the documents
// write (\cs{makebox} beside \makebox) or of a command or environment of
// the command table (\cs{pagenumbering}).
bool befehlsname(std::string_view name) {
    if (!befehlsindex_passt()) befehle_indizieren();
    return scanner.befehlsnamen.contains(name) || hilfstabellen.befehlsnamen.contains(name);
}

// After a control word: passes over the keywords that follow it, each at the
// next run of letters, starting again with the first keyword after every
// match. Braces, brackets, blanks and the like may stand between; a
// character that begins markup of its own (a backslash, a dollar or percent
// sign, a short verbatim delimiter) may not, or the keyword would swallow it.
// Only the keywords beginning with that letter and with a run of letters
// as long as the line's can match; the index holds them in the order of
// the area. The name of a control word the documents write counts as a
// keyword too.
void schluesselwoerter() {
    if (!schluesselindex_passt()) schluessel_indizieren();
    const std::vector<char>& bereich = hilfstabellen.keybereich;
    const Anfangsindex& index = hilfstabellen.schluesselindex;
    const std::string& linein = zeilen.linein;

    for (;;) {
        std::size_t buchstabe = zeilen.point;
        while (buchstabe < linein.size() && !buchstabe_an(linein, buchstabe)) {
            if (markup_zeichen(static_cast<unsigned char>(linein[buchstabe]))) return;
            // A bar with another one after it on the line may open verbatim
            // text (|\foo|): a keyword scan past it would pair the bars wrongly.
            if (linein[buchstabe] == '|' && linein.find('|', buchstabe + 1) != std::string::npos) return;
            ++buchstabe;
        }
        if (buchstabe == linein.size()) return;
        const std::size_t abstand = buchstabe - zeilen.point;

        std::size_t lauf = ascii_buchstaben_ende(linein.data(), buchstabe + 1, linein.size());
        lauf -= buchstabe;
        const std::size_t schluessel =
            Hilfstabellen::schluessel_von(static_cast<unsigned char>(linein[buchstabe]), lauf);
        std::size_t laenge = 0;
        for (std::uint32_t k = index.beginn[schluessel]; k < index.beginn[schluessel + 1] && laenge == 0; ++k) {
            if (steht_an(linein, buchstabe, bereich.data() + index.eintraege[k], index.laengen[k]) &&
                !buchstabe_an(linein, buchstabe + index.laengen[k]))
                laenge = index.laengen[k];
        }
        if (laenge == 0 && befehlsname(std::string_view(linein).substr(buchstabe, lauf))) laenge = lauf;
        if (laenge == 0) return;
        zeilen.fertig.append(linein, zeilen.point, abstand + laenge);
        zeilen.point = buchstabe + laenge;
    }
}

// The commands that declare a character a short verbatim delimiter, or take
// that back: \MakeShortVerb{\|} (also with a star, or without the braces),
// \DefineShortVerb and \lstMakeShortInline[options]| and their opposites.
void kurzverb_erklaerung(std::string_view name, std::size_t ende) {
    const bool an = name == "MakeShortVerb" || name == "DefineShortVerb" || name == "lstMakeShortInline";
    const bool ab = name == "DeleteShortVerb" || name == "UndefineShortVerb" || name == "lstDeleteShortInline";
    if (!an && !ab) return;
    const std::string& linein = zeilen.linein;
    std::size_t q = ende;
    if (q < linein.size() && linein[q] == '*') ++q;
    while (q < linein.size() && (linein[q] == ' ' || linein[q] == '\t')) ++q;
    if (name.starts_with("lst")) {
        if (q < linein.size() && linein[q] == '[') {
            q = linein.find(']', q);
            if (q == std::string::npos) return;
            ++q;
        }
    } else {
        if (q < linein.size() && linein[q] == '{') ++q;
        if (q >= linein.size() || linein[q] != '\\') return;
        ++q;
    }
    if (q >= linein.size()) return;
    const auto zeichen = static_cast<unsigned char>(linein[q]);
    // Letters, blanks and line ends cannot delimit anything.
    if (ascii_buchstabe(zeichen) || zeichen <= ' ' || zeichen == '{' || zeichen == '}') return;
    scanner.kurzverb[zeichen] = an;
    scanner.kurzverb_an = std::find(scanner.kurzverb.begin(), scanner.kurzverb.end(), true) != scanner.kurzverb.end();
}

// Inline verbatim text whose delimiter the command table does not list:
// \verb, \verb*, \Verb and \lstinline[options] take the next character as
// delimiter, a brace closing with a brace, and run to the next one on the
// line. Returns false for other commands and for a line without a delimiter.
bool inline_verbatim(std::string_view name, std::size_t anfang, std::size_t ende) {
    if (name != "verb" && name != "Verb" && name != "lstinline") return false;
    const std::string& linein = zeilen.linein;
    std::size_t q = ende;
    if (q < linein.size() && linein[q] == '*' && name != "lstinline") ++q;
    if (name == "lstinline" && q < linein.size() && linein[q] == '[') {
        q = linein.find(']', q);
        if (q == std::string::npos) return false;
        ++q;
    }
    if (q >= linein.size()) return false;
    const auto zeichen = static_cast<unsigned char>(linein[q]);
    if (ascii_buchstabe(zeichen) || zeichen <= ' ') return false;
    // The delimiter is kept here: reading on replaces the line.
    const char schluss = zeichen == '{' ? '}' : static_cast<char>(zeichen);
    zeilen.fertig.append(linein, anfang, q + 1 - anfang);
    zeilen.point = q + 1;
    bereich_bis({std::string_view(&schluss, 1), Bereichsart::woertlich, true});
    return true;
}

// A command the document defined to take code as its first argument: an
// argument in braces that holds one name (no blank, no brace) is passed
// over as a passage of the command table would be; a star and optional
// arguments in brackets before it are checked as running text. Returns
// false for other commands and other arguments.
bool eigenes_argument(std::string_view name, std::size_t anfang, std::size_t ende) {
    if (!scanner.definitionen.empty()) definitionen_auswerten();
    if (scanner.eigene_befehle.empty() || !scanner.eigene_befehle.contains(name)) return false;
    const std::string& linein = zeilen.linein;
    std::size_t q = ende;
    if (q < linein.size() && linein[q] == '*') ++q;
    for (;;) {
        while (q < linein.size() && (linein[q] == ' ' || linein[q] == '\t')) ++q;
        if (q >= linein.size() || linein[q] != '[') break;
        q = linein.find(']', q);
        if (q == std::string::npos) return false;
        ++q;
    }
    if (q >= linein.size() || linein[q] != '{') return false;
    // Words apart are prose as often as names (north east lines, C:\ Local Files).
    const std::size_t zu = linein.find_first_of("} \t{$%\r\n", q + 1);
    if (zu == std::string::npos || linein[zu] != '}') return false;
    zeilen.fertig.append(linein, anfang, ende - anfang);
    std::string optionen_text = linein.substr(ende, q - ende);
    kontrolle(optionen_text);
    zeilen.fertig.append(linein, q, zu + 1 - q);
    zeilen.point = zu + 1;
    return true;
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
    // The line's first eight bytes from point, zero after its end: a start
    // string holds no zero byte, so where its first eight bytes (or fewer)
    // agree with these under its mask, the line holds them.
    std::uint64_t vorne = 0;
    std::memcpy(&vorne, linein.data() + p, std::min<std::size_t>(8, linein.size() - p));
    // Without start strings of one byte (the usual table) the candidates
    // are one group: a tight look at eight bytes each, the rest only where
    // those agree. Its entries ascend in table order, so once one lies past
    // the table's end every later one does.
    if (kurz == kurz_ende) {
        for (std::uint32_t k = lang; k < lang_ende; ++k) {
            if ((vorne & index.maske8[k]) != index.anfang8[k]) continue;
            const std::size_t i = index.eintraege[k];
            if (i >= anzahl) break;
            if (index.laengen[k] <= 8 || steht_an(linein, p, hilfstabellen.befehl1[i].data(), index.laengen[k]))
                return static_cast<int>(i);
        }
        return hilfstabellen.anzahl_befehle;
    }
    while (kurz < kurz_ende || lang < lang_ende) {
        const bool nimm_kurz = lang >= lang_ende || (kurz < kurz_ende && index.eintraege[kurz] < index.eintraege[lang]);
        const std::uint32_t k = nimm_kurz ? kurz++ : lang++;
        const std::size_t i = index.eintraege[k];
        if (i >= anzahl) break;  // every later candidate lies further on
        if ((vorne & index.maske8[k]) != index.anfang8[k]) continue;
        if (index.laengen[k] <= 8 || steht_an(linein, p, hilfstabellen.befehl1[i].data(), index.laengen[k]))
            return static_cast<int>(i);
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
        bereich_bis(befehlsbereich(start, befehlstext(hilfstabellen.befehl2[eintrag])));
        return;
    }

    // A control word with the keywords that follow it.
    if (buchstabe_an(linein, p + 1)) {
        kontrolle(zeilen.lineout);
        const std::size_t ende = ascii_buchstaben_ende(linein.data(), p + 1, linein.size());
        const std::string_view name = std::string_view(linein).substr(p + 1, ende - p - 1);
        kurzverb_erklaerung(name, ende);
        if (inline_verbatim(name, p, ende) || eigenes_argument(name, p, ende)) return;
        zeilen.fertig.append(linein, p, ende - p);
        zeilen.point = ende;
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
    // Two dollar signs before a closing brace or bracket are an empty
    // formula, as in the argument {$$}: no display can stand there.
    const std::string& linein = zeilen.linein;
    const std::size_t p = zeilen.point;
    const bool anzeige = beginnt_mit(linein, p, "$$") &&
                         !(p + 2 < linein.size() && (linein[p + 2] == '}' || linein[p + 2] == ']'));
    const std::string_view schluss = anzeige ? "$$" : "$";
    zeilen.fertig.append(schluss);
    zeilen.point += schluss.size();
    bereich_bis({schluss, Bereichsart::mathematik});
}

void kurzverbatim() {
    const std::string& linein = zeilen.linein;
    const std::size_t p = zeilen.point;
    // A bar that the document did not declare is a delimiter by its use:
    // closed on its line, round text that holds a backslash, dollar or
    // percent sign, as the doc-style sources write code (|\foo|, |$|) with a
    // declaration made elsewhere. Anything else is running text.
    if (!scanner.kurzverb[static_cast<unsigned char>(linein[p])]) {
        std::size_t zu = linein.find('|', p + 1);
        while (zu != std::string::npos && maskiert(linein, zu, p + 1)) zu = linein.find('|', zu + 1);
        if (zu == std::string::npos) {
            zeilen.lineout += linein[p];
            ++zeilen.point;
            return;
        }
        // A pair round plain text is running text, its closing bar too;
        // but once the document has written code between bars, a pair round
        // one name (|tikzpicture|, |{figure}|: no blank, no quotation mark)
        // is code as well.
        if (linein.find_first_of("\\$%", p + 1) < zu) scanner.striche_um_code = true;
        else if (!scanner.striche_um_code || linein.find_first_of(" \t`'\"", p + 1) < zu) {
            zeilen.lineout.append(linein, p, zu + 1 - p);
            zeilen.point = zu + 1;
            return;
        }
    }
    kontrolle(zeilen.lineout);
    // The delimiter is kept here: reading on replaces the line.
    const char schluss = linein[p];
    zeilen.fertig += schluss;
    ++zeilen.point;
    bereich_bis({std::string_view(&schluss, 1), Bereichsart::woertlich, true});
}

void prozent() {
    kontrolle(zeilen.lineout);
    schreiben();
    zeilen.fertig.append(zeilen.linein, zeilen.point, std::string::npos);
    zeilen.point = zeilen.linein.size();
}

}  // namespace ww
