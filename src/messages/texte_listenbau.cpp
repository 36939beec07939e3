/*
 * Supplies the texts of the list builder: the help, the error messages and the closing report.
 * Each pair holds the English wording first and the German second, and both take the same
 * arguments in the same order, so a caller need not know which one is in use. Apart from the help,
 * each text begins with the program's name, which tells its messages from those of other programs
 * in a pipeline. German letters are code page 850 bytes, the form in which the output functions
 * expect their text.
 */
#include "messages/texte_listenbau.hpp"

#include "messages/auswahl.hpp"

namespace ww::texte {

// A hex escape takes in every hex digit that follows it, so a literal must be cut where the next
// letter is a to f: "\x81" "bersetzte" is ü and then b, while "\x81bersetzte" would read 81be as
// one number. In "W\x99RTER" the R ends the escape by itself. An escape fills four places in the
// source but one on the screen, so German lines have to be aligned by their output. The help holds
// no percent sign; one added here would count as a conversion if the text is passed as a printf
// format.
const char* const liste_hilfe = TEXT(
    "Usage: wortwart-liste [--cp850] [--no-parts-of WORDS] [--apart-from WORDS]\n"
    "                      [--tiers TIERS] [--short-whole-words [--prefixes FILE]]\n"
    "                      [-o LIST] [FILE...]\n"
    "       wortwart-liste --compile LIST...\n"
    "\n"
    "Builds a word list for WORTWART from word lists with one word per line\n"
    "(UTF-8, such as the files under /usr/share/dict). Without FILE, or for\n"
    "FILE \"-\", standard input is read.\n"
    "\n"
    "Every word is cut at each character that is not a letter, as WORTWART\n"
    "cuts running text (\"isn't\" gives \"isn\" and \"t\"). Runs of one letter are\n"
    "dropped (WORTWART knows every one-letter word), and so is every run that\n"
    "holds a character code page 850 cannot write. The rest is written in\n"
    "code page 850, sorted, without duplicates, one entry per line.\n"
    "\n"
    "  -o LIST   write the list to LIST (replaced only once it is complete),\n"
    "            and its compiled form to LIST.abbild; without -o the list\n"
    "            goes to standard output\n"
    "  --compile write the compiled form beside each LIST named, which is\n"
    "            left as it is. WORTWART maps a list's compiled form at start\n"
    "            instead of reading the list, as long as the list keeps the\n"
    "            size and modification time the compiled form records\n"
    "  --cp850   the input files are in code page 850, not UTF-8\n"
    "  --no-parts-of WORDS\n"
    "            leave out every word that the word list WORDS does not hold\n"
    "            but that begins or ends a longer word of WORDS (\"environ\"\n"
    "            of \"environment\"): as a part of a compound such a fragment\n"
    "            lets misspellings of the longer word pass\n"
    "  --apart-from WORDS\n"
    "            for a list of words known only as whole words in the text\n"
    "            of another language, whose list WORDS is: leave out every\n"
    "            word that WORDS holds in any letter case, that a word of\n"
    "            WORDS becomes by dropping one letter or swapping two\n"
    "            neighbours (\"ist\" as \"is\", \"its\", \"sit\"), also with a\n"
    "            capital first letter, or that is one letter from one of the\n"
    "            commonest words of WORDS: those of tiers 0 and 1 of --tiers,\n"
    "            without tiers those of at most four letters\n"
    "  --tiers TIERS\n"
    "            word-frequency tiers (\"WORD<TAB>TIER\" a line, code page 850,\n"
    "            tier 0 the commonest) for --apart-from and --short-whole-words\n"
    "  --short-whole-words\n"
    "            keep only the words of at most four letters that count as\n"
    "            whole words only: those the tiers lack, and those in lower\n"
    "            case of the commonest tier 0, except the prefixes of the\n"
    "            prefix file named by --prefixes; without counts none\n"
    "  --help    show this text\n"
    "\n"
    "Example, a user list from a file of your own words:\n"
    "  wortwart-liste -o meine.lst meine-woerter.txt\n"
    "  wortwart kapitel.tex meine.lst\n",
    "Aufruf: wortwart-liste [--cp850] [--no-parts-of W\x99RTER] [--apart-from W\x99RTER]\n"
    "                       [--tiers STUFEN] [--short-whole-words [--prefixes DATEI]]\n"
    "                       [-o LISTE] [DATEI...]\n"
    "        wortwart-liste --compile LISTE...\n"
    "\n"
    "Baut eine Wortliste f\x81r WORTWART aus Wortlisten mit einem Wort je Zeile\n"
    "(UTF-8, etwa die Dateien unter /usr/share/dict). Ohne DATEI oder f\x81r\n"
    "DATEI \"-\" wird die Standardeingabe gelesen.\n"
    "\n"
    "Jedes Wort wird an jedem Zeichen getrennt, das kein Buchstabe ist, so wie\n"
    "WORTWART einen Text trennt (\"geht's\" ergibt \"geht\" und \"s\"). L\x84" "ufe\n"
    "aus einem Buchstaben entfallen (WORTWART kennt jedes Wort aus einem\n"
    "Buchstaben), ebenso jeder Lauf mit einem Zeichen, das Codepage 850 nicht\n"
    "darstellen kann. Der Rest wird in Codepage 850 sortiert und ohne Doppelte\n"
    "geschrieben, ein Eintrag je Zeile.\n"
    "\n"
    "  -o LISTE  schreibt die Liste nach LISTE (erst ersetzt, wenn sie fertig ist)\n"
    "            und ihre \x81" "bersetzte Form nach LISTE.abbild; ohne -o geht die\n"
    "            Liste auf die Standardausgabe\n"
    "  --compile schreibt die \x81" "bersetzte Form neben jede genannte LISTE, die\n"
    "            selbst bleibt, wie sie ist. WORTWART bildet beim Start die\n"
    "            \x81" "bersetzte Form ab, statt die Liste zu lesen, solange die Liste\n"
    "            die Gr\x94\xE1" "e und \x8E" "nderungszeit hat, die darin vermerkt sind\n"
    "  --cp850   die Eingabedateien sind in Codepage 850, nicht UTF-8\n"
    "  --no-parts-of W\x99RTER\n"
    "            l\x84sst jedes Wort weg, das die Wortliste W\x99RTER nicht enth\x84lt,\n"
    "            das aber ein l\x84ngeres Wort aus W\x99RTER beginnt oder beendet\n"
    "            (\"environ\" aus \"environment\"): als Teil eines zusammengesetzten\n"
    "            Wortes l\x84sst so ein Bruchst\x81" "ck Fehler im l\x84ngeren Wort durch\n"
    "  --apart-from W\x99RTER\n"
    "            f\x81r eine Liste von W\x94rtern, die im Text einer anderen Sprache\n"
    "            nur als ganze W\x94rter gelten, deren Liste W\x99RTER ist: l\x84sst\n"
    "            jedes Wort weg, das W\x99RTER in irgendeiner Schreibung enth\x84lt,\n"
    "            das aus einem Wort aus W\x99RTER durch einen fehlenden Buchstaben\n"
    "            oder zwei vertauschte Nachbarn entsteht (\"ist\" als \"is\", \"its\",\n"
    "            \"sit\"), auch mit gro\xE1" "em Anfangsbuchstaben, oder das einen\n"
    "            Buchstaben von einem der h\x84ufigsten W\x94rter aus W\x99RTER\n"
    "            abweicht: denen der Stufen 0 und 1 von --tiers, ohne Stufen\n"
    "            denen mit h\x94" "chstens vier Buchstaben\n"
    "  --tiers STUFEN\n"
    "            H\x84ufigkeitsstufen (\"WORT<TAB>STUFE\" je Zeile, Codepage 850,\n"
    "            Stufe 0 die h\x84ufigste) f\x81r --apart-from und --short-whole-words\n"
    "  --short-whole-words\n"
    "            beh\x84lt nur die W\x94rter mit h\x94" "chstens vier Buchstaben, die\n"
    "            nur als ganze W\x94rter gelten: die den Stufen fehlen, und die\n"
    "            kleingeschriebenen der h\x84ufigsten Stufe 0, au\xE1" "er den Vorsilben\n"
    "            der mit --prefixes genannten Vorsilbendatei; ohne Z\x84hlung keine\n"
    "  --help    zeigt diesen Text\n"
    "\n"
    "Beispiel, eine Benutzerliste aus einer eigenen Wortdatei:\n"
    "  wortwart-liste -o meine.lst meine-woerter.txt\n"
    "  wortwart-de kapitel.tex meine.lst\n");

// The one %s takes the option as the user typed it; the quotes show where it begins and ends, even
// if it holds blanks.
const char* const liste_unbekannte_option =
    TEXT("wortwart-liste: unknown option '%s' (see --help)\n",
         "wortwart-liste: unbekannte Option '%s' (siehe --help)\n");
// The option is an argument and not part of the wording, so one text serves any option that takes
// a file: "-o" gives "wortwart-liste: -o needs a file name".
const char* const liste_ohne_ziel =
    TEXT("wortwart-liste: %s needs a file name\n", "wortwart-liste: %s braucht einen Dateinamen\n");
// The quotes keep an empty name, or one with blanks at its end, visible in the message.
const char* const liste_nicht_lesbar =
    TEXT("wortwart-liste: cannot read '%s'\n", "wortwart-liste: '%s' ist nicht lesbar\n");
// The second half promises that the old file is still there, so this text fits only a failure that
// comes before the target is replaced. A false result of datei_ersetzen meets that condition for
// the file it was given.
const char* const liste_nicht_schreibbar =
    TEXT("wortwart-liste: cannot write '%s'; nothing was replaced\n",
         "wortwart-liste: '%s' kann nicht geschrieben werden; nichts wurde ersetzt\n");
// Runs of one letter do not count as words here, so an input such as "a b" leads to the same
// result as an empty one. The text takes no arguments, and it tells the user that no list was
// written.
const char* const liste_leer =
    TEXT("wortwart-liste: the input holds no word of two or more letters; no list written\n",
         "wortwart-liste: die Eingabe enth\x84lt kein Wort aus zwei oder mehr Buchstaben; keine Liste geschrieben\n");
// Takes four std::size_t values in this order: entries written, runs of one letter, runs outside
// code page 850, and those too long. The values 120, 3, 2 and 0 give "120 entries; dropped: 3 runs
// of one letter, 2 runs outside code page 850, 0 too long". An int passed for %zu would not match
// the conversion, and two counts swapped would go unnoticed, as all four have the same type.
const char* const liste_bericht =
    TEXT("wortwart-liste: %zu entries; dropped: %zu runs of one letter, %zu runs outside code page 850, %zu too long\n",
         "wortwart-liste: %zu Eintr\x84ge; entfallen: %zu L\x84" "ufe aus einem Buchstaben, %zu L\x84" "ufe au\xE1" "erhalb Codepage 850, %zu zu lang\n");

}  // namespace ww::texte
