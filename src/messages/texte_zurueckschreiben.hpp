// Texts of the writers that merge taken-up words into the list files.
#pragma once

namespace ww::texte {

// Start messages, on standard output.
extern const char* const schreibe_standard;
extern const char* const schreibe_benutzer;
extern const char* const schreibe_text;

// The list could not be moved aside (first line, one per list).
extern const char* const fehler_standardliste;
extern const char* const fehler_ergaenzungsliste;
extern const char* const fehler_benutzerliste;
extern const char* const fehler_textliste;
// Second line of every failure, "%s" is the list's file name.
extern const char* const schreibgeschuetzt;
// The list could not be opened again after a failure.
extern const char* const wiederoeffnen_nach_fehler;

// The rewritten list could not be opened for reloading.
extern const char* const wiederoeffnen_standardliste;
extern const char* const wiederoeffnen_ergaenzungsliste;
extern const char* const wiederoeffnen_benutzerliste;

}  // namespace ww::texte
