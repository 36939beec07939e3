/*
 * Supplies the wording, English first and German second in each TEXT pair, for loading word lists
 * and asking about a missing one. A missing list takes one index, 0 or 1, through all the
 * two-element arrays, while texts that fit both lists are single strings. German letters are code
 * page 850 bytes, such as \x94 for ö.
 */
#include "messages/texte_listen.hpp"

#include "messages/auswahl.hpp"

namespace ww::texte {

const char* const speicher_voll = TEXT("\nNot enough memory!\n", "\nZu wenig Speicher!\n");

const char* const liste_fehlt[2] = {
    TEXT("The file '%s' does not exist. \n", "Die Datei '%s' ist nicht da. \n"),
    TEXT("The file '%s' doesn't exist. \n", "Die Datei '%s' ist nicht da. \n"),
};
// The bracketed letters differ by language, c and w against A and o, so a change here must go
// together with the code that reads the answer.
const char* const liste_frage[2] = {
    TEXT("(c)reate file, continue (w)ithout userfile, (Q)uit, (h)elp?\n?",
         "(A)nlegen, (o)hne Benutzerliste weitermachen, (Q)uit, (h)elp?\n?"),
    TEXT("(c)reate file, continue (w)ithout textwordlist, (Q)uit, (h)elp?\n?",
         "(A)nlegen, (o)hne Textw\x94rterliste weitermachen, (Q)uit, (h)elp?\n?"),
};
// The help is one sentence cut into pieces: anfang ends in "that" or a comma, and mitte, ohne and
// ende continue it in that order.
const char* const liste_hilfe_anfang[2] = {
    TEXT("\nOn the command line, you've specified a word list that\n",
         "\nSie haben in der Kommandozeile eine W\x94rterliste angegeben,\n"),
    TEXT("\nOn the command line you have specified a word list that\n",
         "\nSie haben in der Kommandozeile eine W\x94rterliste angegeben,\n"),
};
const char* const liste_hilfe_mitte = TEXT("doesn't exist.\n(c)reate creates this list,\n",
                                           "die noch nicht existiert.\n(A)nlegen erzeugt diese Liste,\n");
const char* const liste_hilfe_ohne[2] = {
    TEXT("if you continue (w)ithout this list, WORTWART will\n",
         "wenn Sie (o)hne Benutzerliste weitermachen, ignoriert WORTWART\n"),
    TEXT("if you continue (w)ithout this list, WORTWART will\n",
         "wenn Sie (o)hne Textw\x94rterliste weitermachen, ignoriert WORTWART\n"),
};
const char* const liste_hilfe_ende = TEXT("ignore this list.\n\n", "diese Angabe.\n\n");

// The limits in these four warnings are plain digits in the text, so changing a slot size means
// changing both wordings as well.
const char* const endung_zu_lang =
    TEXT("Warning: %s: the ending '%s' is longer than 5 characters and is left out.\n",
         "Warnung: %s: Die Endung '%s' ist l\x84nger als 5 Zeichen und wird ausgelassen.\n");
const char* const zu_viele_endungen =
    TEXT("Warning: %s: ending list %i holds more than 24 endings; '%s' is left out.\n",
         "Warnung: %s: Die Endungsliste %i hat mehr als 24 Endungen; '%s' wird ausgelassen.\n");
const char* const befehl_zu_lang =
    TEXT("Warning: %s: '%s' is longer than 29 characters; its line is left out.\n",
         "Warnung: %s: '%s' ist l\x84nger als 29 Zeichen; die Zeile wird ausgelassen.\n");
const char* const vorsilbe_zu_lang =
    TEXT("Warning: %s: the prefix '%s' is longer than 148 characters and is left out.\n",
         "Warnung: %s: Die Vorsilbe '%s' ist l\x84nger als 148 Zeichen und wird ausgelassen.\n");

}  // namespace ww::texte
