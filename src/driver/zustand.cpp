// The global state of run control, and the reset of every subsystem's state.
#include "correction/korrektur.hpp"
#include "driver/ende.hpp"
#include "driver/kodierung.hpp"
#include "driver/konsole.hpp"
#include "driver/lauf.hpp"
#include "driver/pipebetrieb.hpp"
#include "lists/listen.hpp"
#include "lists/schreibung.hpp"
#include "platform/eingabe.hpp"
#include "platform/signale.hpp"
#include "recognition/erkennung.hpp"
#include "scanner/scanner.hpp"

namespace ww {

// Holds the run state that the line loop reads and changes as globals, and puts it back, together
// with the other modules' state objects, in one call.
Optionen optionen;
Dateien dateien;
Zeilen zeilen;
Verschachtelung verschachtelung;

void alles_zuruecksetzen() {
    optionen.reset();
    dateien.reset();
    zeilen.reset();
    // With a rekur left other than 0, the line loop would look for an enclosing file at the end of
    // input instead of ending the run.
    verschachtelung.reset();
    sitzung.reset();
    kodierung.reset();
    listen.reset();
    schreibung.reset();
    lauftabellen.reset();
    hilfstabellen.reset();
    scanner.reset();
    erkennung.reset();
    tippfehlergedaechtnis.reset();
    wortgedaechtnis.reset();
    korrektur.reset();
    endezustand.reset();
    konsolenzustand.reset();
    eingabezustand.reset();
    // If abbruchsignal() still reported true, the next run would check one line and copy the rest
    // unchecked.
    abbruchsignal_zuruecksetzen();
}

}  // namespace ww
