/*
 * Holds the wording of the unknown-word dialogue, one language per build. Some texts are pieces of
 * a longer line, so their leading or missing line breaks depend on how the piece before them ends.
 * The bracketed letters are the keys offered; they differ between the languages, so code reading
 * the answers must know the build.
 */
#include "messages/texte_korrektur.hpp"

#include "messages/auswahl.hpp"

namespace ww::texte {

const char* const batch_unbekannt = TEXT("%s: Line %i: '%s' is unknown\n", "%s: Zeile %i: '%s' ist unbekannt\n");

const char* const ueberschrift_wort = TEXT("\nUnknown word in line %i:\n", "\nUnbekanntes Wort in Zeile %i:\n");
const char* const ueberschrift_symbol =
    TEXT("Word with unknown symbol in line %i:", "Wort mit unbekanntem diakritischem Zeichen in Zeile %i:");
const char* const ueberschrift_zusammensetzung =
    TEXT("\nUnknown word composition in line %i:\n", "\nUnbekannte Wortzusammensetzung in Zeile %i:\n");
const char* const ist_unbekannt = TEXT(" is unknown! \n", " ist unbekannt! \n");
const char* const bekannte_teile = TEXT("Known parts:", "Bekannte Teile:");
// Starts with a line break because bekannte_teile leaves its line open for the parts.
const char* const unbekannter_teil = TEXT("\nUnknown: %s\n", "\nUnbekannt: %s\n");

const char* const log_zeile = TEXT("\nline %i: ", "\nZeile %i: ");
const char* const log_unbekannt = TEXT("'%s' is unknown! ", "'%s' ist unbekannt! ");

// The last line first shows the default letter after a space; \r then returns to the start and the
// question mark overwrites the space. The user sees "?i" with the cursor on the i, so a typed key
// replaces it.
const char* const frage_haupt = TEXT("(T)ake up, (i)gnore, (c)orrect, (d)elete, (q)uit? \n i\r?",
                                     "(A)ufnehmen, (I)gnorieren, (K)orrigieren, (L)\x94schen, (Q)uit? \n i\r?");
const char* const frage_ganzes_wort = TEXT("Add (w)hole word or only (u)nknown part?\n w\r?",
                                           "(G)anzes Wort oder nur (u)nbekannten Teil aufnehmen?\n g\r?");
const char* const frage_anfangsbuchstabe =
    TEXT("\nAdd word with a (c)apital or a (s)mall starting letter?\n c\r?",
         "\nSoll das Wort mit (g)ro\xE1" "em oder (k)leinem Anfangsbuchstaben aufgenommen werden?\n g\r?");
// The caller supplies the default letter, which must be one of those offered in this build: s, u,
// t or s, b, t.
const char* const frage_drei_listen = TEXT("\nUse (s)tandard, (u)ser or (t)extlist?\n %c\r?",
                                           "\n(S)tandard, (B)enutzer oder (T)extw\x94rterbuch verwenden?\n %c\r?");
const char* const frage_benutzerliste = TEXT("\nUse (s)tandard or (u)serlist?\n %c\r?",
                                             "\n(S)tandard oder (B)enutzerw\x94rterbuch verwenden?\n %c\r?");
const char* const frage_textliste = TEXT("\nUse (s)tandard or textlist?\n %c\r?",
                                         "\n(S)tandard oder (T)extw\x94rterbuch verwenden?\n %c\r?");
const char* const frage_vorschlag =
    TEXT("\nPress a letter key to accept a proposed word,\nor press <return> to enter the correction by hand:\n?",
         "\nDr\x81" "cken Sie eine Buchstabentaste, um einen Vorschlag zu\n\x81"
         "bernehmen oder <return> um die Korrektur selbst einzugeben:\n?");
const char* const korrektur_eingeben = TEXT("\n Correction: \n", "\n Korrektur: \n");
// The line stays open so that the accepted word can follow it.
const char* const vorschlag_uebernommen = TEXT("\nAccepting proposition %c: ", "\n\x9A" "bernehme Vorschlag %c: ");

const char* const vorschlaege_kopf = TEXT("Proposals for correction:\n", "Korrekturvorschl\x84" "ge:\n");

}  // namespace ww::texte
