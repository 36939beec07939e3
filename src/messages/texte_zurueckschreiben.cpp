/*
 * Supplies the messages for writing taken-up words back to the list files, from the start through
 * a failed write to a failed reopening. Texts naming a kind of list take no arguments; the others
 * take the file name as their one %s.
 */
#include "messages/texte_zurueckschreiben.hpp"

#include "messages/auswahl.hpp"

namespace ww::texte {

const char* const schreibe_standard =
    TEXT("\nWriting words to standardlist!\n", "\nSchreibe die aufgenommenen W\x94rter in die Standardliste!\n");
const char* const schreibe_benutzer =
    TEXT("\nWriting words to userlist!\n", "\nSchreibe die aufgenommenen W\x94rter in die Benutzerliste!\n");
const char* const schreibe_text =
    TEXT("\nWriting words to textlist!\n", "\nSchreibe die aufgenommenen W\x94rter in die Textliste!\n");

const char* const fehler_standardliste =
    TEXT("\nError while writing to the standardlist\n", "\nFehler beim Schreiben in Standardliste\n");
// Names the standard list as the text above does; only the exclamation mark tells the two failures
// apart.
const char* const fehler_ergaenzungsliste =
    TEXT("\nError while writing to the standardlist!\n", "\nFehler beim Schreiben in Standardliste!\n");
const char* const fehler_benutzerliste =
    TEXT("\nError while writing to userlist\n", "\nFehler beim Schreiben in Benutzerliste\n");
const char* const fehler_textliste =
    TEXT("\nError while writing to textliste\n", "\nFehler beim Schreiben in Textliste\n");
const char* const schreibgeschuetzt =
    TEXT("File %s is probably write protected!\n", "Datei %s m\x94glicherweise schreibgesch\x81tzt!\n");
const char* const wiederoeffnen_nach_fehler =
    TEXT("Error when reopening %s \n", "Fehler beim Wieder\x94" "ffnen von %s \n");

// This text and the next end without a newline, so whatever is printed after them continues on the
// same line unless the caller ends it.
const char* const wiederoeffnen_standardliste =
    TEXT("Error when reopening %s!", "Fehler beim Wieder\x94" "ffnen von %s!");
const char* const wiederoeffnen_ergaenzungsliste =
    TEXT("Error when reopening %s!", "Fehler beim Wieder\x94" "ffnen von %s");
const char* const wiederoeffnen_benutzerliste =
    TEXT("Error when reopening %s \n", "Fehler beim Wieder\x94" "ffnen von %s \n");

}  // namespace ww::texte
