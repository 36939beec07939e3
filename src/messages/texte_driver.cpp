/*
 * Defines the run-control texts as constant pointers to literals; where the wording depends on the
 * build, TEXT keeps its first argument in the English one and its second in the German one. The
 * extern declarations of the included header give these const objects external linkage; a text
 * defined here without such a declaration would stay private to this file. Many texts are format
 * strings, so both languages must take the same arguments in the same order. German letters are
 * written as hex escapes, so the encoding of the source file cannot change them.
 */
#include "messages/texte_driver.hpp"

#include "messages/auswahl.hpp"

namespace ww::texte {

// The number is also spelled out in both languages of lizenz, so raising it here alone would leave
// the old one in the licence notice.
const char* const version = "1.2";
const char* const versionszeile = TEXT("This is WORTWART version %s \n", "Dies ist WORTWART Version %s \n");
// A hex escape takes in every hex digit that follows it, so a literal has to be cut where the next
// letter is one of a to f. Written together, \x9Abe would be read as one number, too large for a
// char; cut after 9A, it gives that byte and then "be". The compiler joins the pieces again.
// Before letters such as r or h no cut is needed.
const char* const pruefe = TEXT("Checking %s \n", "\x9A" "berpr\x81" "fe %s \n");

const char* const option_a = TEXT("", "Es werden keine Farben benutzt!\n");
const char* const option_b = TEXT("Userlist will be used as default!\n", "Benutzerliste wird als Standardliste verwendet!\n");
const char* const option_c = TEXT("Checking mode on!\n", "Pr\x81" "fmodus ein!\n");
const char* const option_e = TEXT("Using English word lists!\n", "Englische W\x94rterlisten verwenden!\n");
const char* const option_g = TEXT("Using German word lists!\n", "Deutsche W\x94rterlisten verwenden!\n");
// The doubled backslash prints as a single one, so the user reads \input.
const char* const option_i = TEXT("\\input - commands will not be followed!\n", "\\input - Befehle werden nicht verfolgt!\n");
const char* const option_p = TEXT("German TeX-commands off!\n", "Unterst\x81tzung der deutschen TeX-Befehle aus!\n");
const char* const option_r = TEXT("Best correction suggestions first!\n", "Beste Korrekturvorschl\x84ge zuerst!\n");
const char* const option_s = TEXT("Writing to standard list!\n", "In Standardliste schreiben!\n");
const char* const option_t = TEXT("Textlist will be used as default!\n", "Textliste wird als Standardliste verwendet!\n");
const char* const option_u = TEXT("Umlaut translation on!\n", "Umlautersetzung ein!\n");
const char* const option_v = TEXT("No correction suggestions!\n", "Keine Korrekturvorschl\x84ge!\n");
// Unlike the option messages above, this one and nicht_erkannt need a string argument.
const char* const unbekannte_option = TEXT("Unknown option: %s !\n", "Unbekannte Option: %s !\n");
const char* const nicht_erkannt = TEXT("%s not recognized!\n", "%s nicht erkannt!\n");

// Not wrapped in TEXT, so the wording is German in both builds and the answers it offers are j and
// n.
const char* const abbrechen_frage = "\nProgramm abbrechen (j/n)?\n";

// The index is the error number, so a new text must not shift the others, and a number above 7 has
// to be caught before the lookup. Slots 0 and 6 are null pointers and cannot be printed. Texts 1
// to 4 take one string, 5 and 7 none: text 4 with \end{verbatim} gives "Couldn't find the
// \end{verbatim} directive!".
const char* const fehler_text[8] = {
    nullptr,
    TEXT("Couldn't open file '%s'!\n", "Die Datei '%s' konnte nicht ge\x94" "ffnet werden!\n"),
    TEXT("Couldn't open the input file %s!\n", "Die Eingabedatei %s konnte nicht ge\x94" "ffnet werden!\n"),
    TEXT("Couldn't open the output file %s!\n", "Die Ausgabedatei %s konnte nicht ge\x94" "ffnet werden!\n"),
    TEXT("Couldn't find the %s directive!\n", "Der Befehl %s wurde nicht gefunden!\n"),
    TEXT("Not enough memory left!\n", "Nicht genug Speicher frei!\n"),
    nullptr,
    TEXT("Too many ending lists defined!\n", "Zu viele Endungslisten definiert!\n"),
};
const char* const fehler_sonst = TEXT("Error in program execution!", "Fehler bei der Programmausf\x81hrung!");

// The order of the two names matters: swapped, the message would tell the user that the wrong file
// was left unchanged. The leading line break sets it off from a line still open on the screen.
const char* const ausgabe_unvollstaendig =
    TEXT("\nThe output file %s could not be written completely; %s is left unchanged.\n",
         "\nDie Ausgabedatei %s konnte nicht vollst\x84ndig geschrieben werden; %s bleibt unver\x84ndert.\n");
// The source is named once and then called "it", so this takes one string where the messages
// around it take two or more.
const char* const eingabe_lesefehler =
    TEXT("\nThe input file %s could not be read to its end; it is left unchanged.\n",
         "\nDie Eingabedatei %s konnte nicht bis zum Ende gelesen werden; sie bleibt unver\x84ndert.\n");
// Takes four strings, as both names come twice: source, output, source, output. With a.tex and
// a.out it ends "a.tex is left unchanged, the checked text is in a.out."
const char* const austausch_fehlgeschlagen =
    TEXT("\n%s could not be exchanged with %s; %s is left unchanged, the checked text is in %s.\n",
         "\n%s konnte nicht mit %s getauscht werden; %s bleibt unver\x84ndert, der gepr\x81" "fte Text steht in %s.\n");
const char* const pruefdatei_unvollstaendig =
    TEXT("\nThe check file %s could not be written completely; %s is left unchanged.\n",
         "\nDie Pr\x81" "fdatei %s konnte nicht vollst\x84ndig geschrieben werden; %s bleibt unver\x84ndert.\n");
// Standard output is what failed here, so this text reaches the user only through another stream.
const char* const bericht_unvollstaendig =
    TEXT("\nStandard output could not be written, so the report is incomplete; %s is left unchanged.\n",
         "\nDie Standardausgabe konnte nicht geschrieben werden, die Meldungen sind unvollst\x84ndig; %s bleibt "
         "unver\x84ndert.\n");
// The log's name is part of the text, so there is no argument, and a renamed log file means
// changing both languages here.
const char* const log_unvollstaendig =
    TEXT("\nWarning: the log file wortwart.log could not be written completely.\n",
         "\nWarnung: Die Protokolldatei wortwart.log konnte nicht vollst\x84ndig geschrieben werden.\n");
const char* const bereich_offen =
    TEXT("It was opened in %s on line %i; the text checked so far is in %s.\n",
         "Er beginnt in %s in Zeile %i; der bisher gepr\x81" "fte Text steht in %s.\n");
const char* const quelle_arbeitsdatei =
    TEXT("%s is a working file of WORTWART and cannot be checked.\n",
         "%s ist eine Arbeitsdatei von WORTWART und kann nicht gepr\x81" "ft werden.\n");

// The wording promises that nothing has been changed, so it fits only a refusal made before the
// run touches the document.
const char* const quelle_in_arbeit =
    TEXT("%s is being checked by another run of WORTWART; nothing has been changed.\n",
         "%s wird gerade von einem anderen Lauf von WORTWART gepr\x81" "ft; nichts wurde ver\x84ndert.\n");
const char* const verschachtelt_in_arbeit =
    TEXT("\nWarning: %s is being checked by another run and is left out!\n",
         "\nWarnung: %s wird gerade von einem anderen Lauf gepr\x81" "ft und wird ausgelassen!\n");
// The file that lacks the rights comes first, the one they were to be taken from second. One text
// covers permissions, owner and group, so it does not tell which of them failed.
const char* const rechte_nicht_uebernommen =
    TEXT("\nWarning: %s could not be given the permissions, owner or group of %s.\n",
         "\nWarnung: %s konnte nicht die Rechte, den Besitzer oder die Gruppe von %s erhalten.\n");
const char* const austausch_nachgeholt =
    TEXT("An earlier run was interrupted while exchanging files: %s is back, from %s.\n",
         "Ein fr\x81herer Lauf wurde beim Tauschen der Dateien unterbrochen: %s ist wieder da, aus %s.\n");

// The two halves differ in content, not only in language: the English one names %ce as the default
// and explains it at length, the German one names %cg and adds %ca. A changed option has to be
// entered in each half, in the bracketed line as well as in the list below it. The comma outside
// the literals parts the languages; without it the macro would get one argument and not compile.
const char* const anleitung = TEXT(
    "\n"
    "\n"
    "WORTWART  source[.ext] [n] [list1.lst] [list2.lst] [%cp] [%cu] [%cv] [%cr] [%ci] [%ce] [%cg] [%cb] [%ct] [%cc FILENAME] [%cq]\n"
    "\n"
    "Checks the text 'source.ext' for correct spelling.\n"
    "Default extension for source is 'tex'.\n"
    "At the beginning n lines are ignored.\n"
    "In addition to the normal list 'list1.lst'\n"
    "(userlist) and 'list2.lst' (textlist) are used \n"
    "for recognizing words!\n"
    "%cp turns off German TeX commands.\n"
    "%cu turns on the umlaut translation.\n"
    "%cv turns off correction suggestions.\n"
    "%cr offers the correction suggestions best first, in one line.\n"
    "%ci turns off \\input directive follow-up.\n"
    "%ce uses the English word list (default).\n"
    "   For English documents give %ce: it also turns off the German\n"
    "   quote notation ('\"apple' is read as '\x84pple') and compound analysis\n"
    "   ('upports' passes as up + ports). Measured on English LaTeX documents:\n"
    "   with %ce 99 to 100 % of typos are found and 22 to 32 words in 1000\n"
    "   are reported, without it 95 to 96 % and 16 to 26.\n"
    "%cg uses the German word list.\n"
    "%cb sets the userlist to the defaultlist.\n"
    "%ct sets the textlist to the defaultlist.\n"
    "%cc FILENAME writes all unknown words to the\n"
    "    file FILENAME without confirmation.\n"
    "%cq prints out messages about unknown words without dialogue.\n"
    "wortwart %cl displays software licence information.\n"
    "\n",
    "\n"
    "\n"
    "WORTWART  Quelle[.ext] [n] [list1.lst] [list2.lst] [%cp] [%cu] [%cv] [%cr] [%ci] [%ce] [%cg] [%cb] [%ct] [%ca] [%cc FILENAME] [%cq]\n"
    "\n"
    "F\x81hrt f\x81r den Text 'Quelle.ext' Rechtschreibkontrolle durch.\n"
    "Standard-Erweiterung f\x81r Quelle ist 'tex'.\n"
    "Am Anfang werden n Zeilen \x81" "berlesen.\n"
    "Zus\x84tzlich zur normalen Liste wird noch 'list1.lst' \n"
    "(Benutzerw\x94rterliste) und 'list2.lst' (Textw\x94rterliste) zur Erkennung \n"
    "verwendet!\n"
    "%cp schaltet die deutschen TeX-Befehle aus.\n"
    "%cu schaltet die Umlautersetzung ein.\n"
    "%cv stellt die Korrekturvorschl\x84ge ab.\n"
    "%cr bietet die Korrekturvorschl\x84ge in einer Zeile an, die besten zuerst.\n"
    "%ci schaltet Verfolgung von \\input - Befehlen ab.\n"
    "%ce verwendet die englische W\x94rterliste.\n"
    "%cg verwendet die deutsche W\x94rterliste (default).\n"
    "%cb stellt die Benutzerliste als Defaultliste ein.\n"
    "%ct stellt die Textliste als Defaultliste ein.\n"
    "%ca schaltet die Verwendung von Farben aus\n"
    "   (sinnvoll, wenn ANSI.SYS nicht installiert ist)\n"
    "%cc FILENAME schreibt alle unbekannten W\x94rter ohne nachzufragen in die\n"
    "   Datei FILENAME\n"
    "%cq gibt ohne Dialog Meldungen \x81" "ber unbekannte W\x94rter aus.\n"
    "wortwart %cl zeigt Informationen \x81" "ber die Software Lizenz an.\n"
    "\n"
    "\n");

// Has no placeholders. The word list packages and their licences come again in lizenz_kurz, so a
// change of either touches both texts, in both languages.
const char* const lizenz = TEXT(
    "\n"
    "WORTWART version 1.2, a spell checker for TeX and LaTeX documents.\n"
    "\n"
    "Copyright (c) the WORTWART developers.\n"
    "WORTWART is free software under the MIT licence: you may use, copy, modify,\n"
    "merge, publish, distribute, sublicense and sell it, provided the copyright\n"
    "notice and the licence text (the file LICENSE) go with every copy.\n"
    "It comes WITHOUT ANY WARRANTY.\n"
    "\n"
    "The word lists shipped with it:\n"
    "  German list:  from the Debian package wngerman, licensed under the\n"
    "                GNU General Public License, version 2 or later.\n"
    "  English lists: from the Debian packages wamerican-large, wamerican,\n"
    "                wbritish-large and wbritish (SCOWL), under the SCOWL\n"
    "                licence: free to use, copy, modify and distribute.\n"
    "\n",
    "\n"
    "WORTWART Version 1.2, eine Rechtschreibkontrolle f\x81r TeX- und LaTeX-Texte.\n"
    "\n"
    "Copyright (c) die Entwickler von WORTWART.\n"
    "WORTWART ist freie Software unter der MIT-Lizenz: Sie d\x81r" "fen es benutzen,\n"
    "kopieren, ver\x84ndern, zusammenf\x81hren, ver\x94" "ffentlichen, weitergeben,\n"
    "unterlizenzieren und verkaufen, sofern der Urheberrechtsvermerk und der\n"
    "Lizenztext (die Datei LICENSE) jeder Kopie beiliegen.\n"
    "Es gibt KEINERLEI GEW\x8E" "HRLEISTUNG.\n"
    "\n"
    "Die mitgelieferten W\x94rterlisten:\n"
    "  Deutsche Liste: aus dem Debian-Paket wngerman, lizenziert unter der\n"
    "                  GNU General Public License, Version 2 oder neuer.\n"
    "  Englische Listen: aus den Debian-Paketen wamerican-large, wamerican,\n"
    "                  wbritish-large und wbritish (SCOWL), unter der\n"
    "                  SCOWL-Lizenz: frei zu benutzen, kopieren, ver\x84ndern und\n"
    "                  weiterzugeben.\n"
    "\n");

// The option character is a fixed / here, where anleitung has a placeholder, and the program name
// changes with the build.
const char* const lizenz_kurz = TEXT(
    "Licence: MIT (see LICENSE); word lists from wngerman (GPL-2+) and wamerican/wbritish (SCOWL); details: wortwart /l\n",
    "Lizenz: MIT (siehe LICENSE); W\x94rterlisten aus wngerman (GPL-2+) und wamerican/wbritish (SCOWL); Einzelheiten: wortwart-de /l\n");

}  // namespace ww::texte
