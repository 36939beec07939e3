// Texts of run control: start-up, options, the line loop, the end of run,
// the error exits, the usage text and the licence notice.
#pragma once

namespace ww::texte {

extern const char* const version;          // "1.2"
extern const char* const versionszeile;    // "This is WORTWART version %s \n"
extern const char* const pruefe;           // "Checking %s \n"

// Messages of the options, on standard output.
extern const char* const option_a;  // German build only
extern const char* const option_b;
extern const char* const option_c;
extern const char* const option_e;
extern const char* const option_g;
extern const char* const option_i;
extern const char* const option_p;
extern const char* const option_r;
extern const char* const option_s;
extern const char* const option_t;
extern const char* const option_u;
extern const char* const option_v;
extern const char* const unbekannte_option;  // "Unknown option: %s !\n"
extern const char* const nicht_erkannt;      // "%s not recognized!\n"

// The question after the abort key of the German build.
extern const char* const abbrechen_frage;

// Error messages by number (1 to 5 and 7); every other number gets
// fehler_sonst, which ends without a line break.
extern const char* const fehler_text[8];
extern const char* const fehler_sonst;

// The output could not be written whole, so the source stays as it was.
extern const char* const ausgabe_unvollstaendig;  // %s output, %s source
// The source could not be read to its end.
extern const char* const eingabe_lesefehler;      // %s source
// The exchange could not move the source aside.
extern const char* const austausch_fehlgeschlagen;  // %s source, %s output
// The check file of /c could not be written whole.
extern const char* const pruefdatei_unvollstaendig;  // %s check file, %s source
// Standard output failed in batch mode, so its report is incomplete.
extern const char* const bericht_unvollstaendig;     // %s source
// The log file could not be written whole (a warning only).
extern const char* const log_unvollstaendig;
// The second line of error 4: where the region that was not closed began.
extern const char* const bereich_offen;  // %s file, %i line, %s its output
// A source that is one of the program's own working files.
extern const char* const quelle_arbeitsdatei;     // %s source
// Another run is checking the same document (the main source or a nested file).
extern const char* const quelle_in_arbeit;        // %s source
extern const char* const verschachtelt_in_arbeit; // %s nested file
// The checked file could not be given the previous file's permissions,
// owner or group (a warning only).
extern const char* const rechte_nicht_uebernommen;  // %s output, %s source
// An exchange cut short by an earlier run was finished.
extern const char* const austausch_nachgeholt;    // %s name put back, %s temporary name

// The usage text: every "%c" stands for the option character.
extern const char* const anleitung;
// The licence notice, and the short form of --version.
extern const char* const lizenz;
extern const char* const lizenz_kurz;

}  // namespace ww::texte
