// Texts of the word-list store: loading the lists and the auxiliary tables,
// and the question about a missing user or text list.
#pragma once

namespace ww::texte {

extern const char* const speicher_voll;  // "\nNot enough memory!\n"

// The missing-list question; [0] for the user list, [1] for the text list.
extern const char* const liste_fehlt[2];        // "The file '%s' does not exist. \n"
extern const char* const liste_frage[2];        // "(c)reate file, continue (w)ithout ...?\n?"
extern const char* const liste_hilfe_anfang[2]; // help line 1
extern const char* const liste_hilfe_mitte;     // help lines 2 and 3
extern const char* const liste_hilfe_ohne[2];   // help line 4
extern const char* const liste_hilfe_ende;      // help line 5

// Warnings about items of the auxiliary files that do not fit their slots;
// the first %s is the file name.
extern const char* const endung_zu_lang;      // file, ending
extern const char* const zu_viele_endungen;   // file, list number, ending
extern const char* const befehl_zu_lang;      // file, token
extern const char* const vorsilbe_zu_lang;    // file, prefix line

}  // namespace ww::texte
