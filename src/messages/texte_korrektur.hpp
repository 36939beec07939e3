// Texts of the unknown-word dialogue and the proposals.
#pragma once

namespace ww::texte {

extern const char* const batch_unbekannt;  // "%s: Line %i: '%s' is unknown\n"

// Headings of the report, with the line number.
extern const char* const ueberschrift_wort;            // "\nUnknown word in line %i:\n"
extern const char* const ueberschrift_symbol;          // "Word with unknown symbol in line %i:"
extern const char* const ueberschrift_zusammensetzung; // "\nUnknown word composition in line %i:\n"
extern const char* const ist_unbekannt;                // " is unknown! \n"
extern const char* const bekannte_teile;               // "Known parts:"
extern const char* const unbekannter_teil;             // "\nUnknown: %s\n"

// The log entry of a word.
extern const char* const log_zeile;      // "\nline %i: "
extern const char* const log_unbekannt;  // "'%s' is unknown! "

// Questions.
extern const char* const frage_haupt;
extern const char* const frage_ganzes_wort;
extern const char* const frage_anfangsbuchstabe;
extern const char* const frage_drei_listen;     // with the default letter
extern const char* const frage_benutzerliste;   // with the default letter
extern const char* const frage_textliste;       // with the default letter
extern const char* const frage_vorschlag;
extern const char* const korrektur_eingeben;    // "\n Correction: \n"
extern const char* const vorschlag_uebernommen; // "\nAccepting proposition %c: "

// The proposal block.
extern const char* const vorschlaege_kopf;  // "Proposals for correction:\n"

}  // namespace ww::texte
