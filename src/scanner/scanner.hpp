// The TeX source scanner: markup handlers, accent decoders, word checking.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lists/listen.hpp"

namespace ww {

inline constexpr std::size_t wortbreite = 250;  // 249 characters + terminator

// A definition the look at a file found: the defining command (newcommand,
// def, let, NewDocumentCommand, ...) and the text after it, up to a length
// that holds the definitions this is for.
struct Definitionstext {
    std::string art;
    std::string text;
};

struct Scannerzustand {
    char wort[wortbreite] = {};  // the word being checked, decoded
    // The short verbatim delimiters the document declared (\MakeShortVerb):
    // the text between two of them is not checked.
    std::array<bool, 256> kurzverb = {};
    bool kurzverb_an = false;  // some delimiter is declared
    // The document wrote code between two bars without declaring them
    // (|\foo|): from then on every pair of bars on a line delimits code.
    bool striche_um_code = false;
    // The names of the control words the documents of the run write
    // (makebox for \makebox), gathered when a file is opened: where such a
    // name stands as a keyword would, it names that command (\cs{makebox}).
    Namensmenge befehlsnamen;
    // The document's definitions not yet read, and the commands they made
    // whose first argument is not checked.
    std::vector<Definitionstext> definitionen;
    Namensmenge eigene_befehle;
    void reset() { *this = Scannerzustand{}; }
};
extern Scannerzustand scanner;

// Checks the words of a stretch of running text, appends the result to
// fertig and empties the text.
void kontrolle(std::string& text);

// The next word of a text from pos on, decoded into wort: its span in the
// text (anfang == ende == text.size() when no word is left) and whether an
// accent in it is not one the decoders know.
struct Wortspanne {
    std::size_t anfang = 0;
    std::size_t ende = 0;
    std::size_t wortlaenge = 0;  // the bytes of the decoded word in wort
    bool unbekanntes_symbol = false;
};
Wortspanne wort_schneiden(const std::string& text, std::size_t pos, bool gtex);

// Names and settings in running text that are not looked up. umgebungsname,
// after the control word \begin or \end with point behind it, copies a
// following {name} to fertig and moves point past it (true), or leaves
// everything as it is (false). ungeprueft tells whether the word wort,
// whose span in text runs from anfang to ende, is a key or a value of a
// key=value list, the unit of a number or a part of a name joined by
// ':', '_', '.' or '/' (sec:intro, name.tex).
bool umgebungsname();
bool ungeprueft(const std::string& text, std::size_t anfang, std::size_t ende, std::string_view wort);

// The commands a document defines whose first argument is not checked.
// definition_lesen reads one definition (art is the defining command, text
// what follows it): the name of the command, when the definition puts its
// first argument where nothing is checked. definitionen_auswerten reads the
// definitions gathered into the scanner state, in order.
std::optional<std::string> definition_lesen(std::string_view art, std::string_view text);
void definitionen_auswerten();

// Markup handlers, entered with point on a backslash, dollar or percent sign.
void backslash();
void dollar();
void prozent();
// Entered with point on a declared short verbatim delimiter.
void kurzverbatim();
int ueberlesen();

// Where a full piece of an overlong line ends: the number of its bytes to
// keep, at a place where no word, command name, delimiter or start or end
// string of the command table is cut. naechstes is the byte that follows the
// piece in the line.
std::size_t stueckende(std::string_view stueck, int naechstes);

// Accent decoders: c is the character after the accent, or kein_zeichen at
// the end of the text. They append to wort and return 0, or 1 for an
// accent the tables do not hold.
inline constexpr int kein_zeichen = -1;
int anfzeichen2(int c);
int aigu(int c);
int grave(int c);
int circonflex(int c);
// The quote notations of German TeX; returns the position after the sequence.
std::size_t anfzeichen(const std::string& text, std::size_t position);

}  // namespace ww
