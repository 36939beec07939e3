// Exchanging a checked file with its previous text, so that no moment
// leaves the document without its name or its text, and finding an
// exchange that an earlier run could not finish.
#pragma once

#include <string>

namespace ww {

// The file a name leads to when the name is a symbolic link (followed to
// the end of a chain, relative targets taken from the link's directory);
// the name itself otherwise. The exchange happens beside that file.
std::string verknuepfungsziel(const std::string& name);

// Exchanges the contents of two names in one directory: afterwards each
// name holds what the other held. Atomic where the file system can
// exchange two names at once. Elsewhere the previous text first gets a
// second name of its own beside the output (a hard link, else it is moved
// there), then the output is renamed over the source and the previous
// text renamed to the output's name; the termination signals wait
// meanwhile, and an exchange cut short (power loss, SIGKILL) is finished
// by austausch_nachholen at the next start. False when nothing was
// exchanged; both names then hold what they held.
//
// The ways of exchanging, each tried when the one before it is not
// available on the file system; tests may begin further down.
// nach_schritt, when given, is called after each step of the exchange
// without the atomic call (0, 1, 2), for tests that stop it there.
enum class Austauschweg { atomar, verknuepfen, verschieben };
bool austauschen(const std::string& quelle, const std::string& ausgabe, Austauschweg ab = Austauschweg::atomar,
                 void (*nach_schritt)(int) = nullptr);

// Finishes exchanges of these two names that an earlier run left
// unfinished: a previous text left under a temporary name goes back under
// the source's name when that is missing, else under the output's name
// when that is missing. A temporary name is removed only where it is a
// second name of the source. Calls gemeldet(temporary, restored name) for
// each text put back.
void austausch_nachholen(const std::string& quelle, const std::string& ausgabe,
                         void (*gemeldet)(const std::string& von, const std::string& nach));

}  // namespace ww
