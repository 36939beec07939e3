// The unknown-word dialogue. Check mode and batch mode only report the
// word and keep it in the text.
#include <cstdio>
#include <cstring>

#include "correction/korrektur.hpp"
#include "driver/lauf.hpp"
#include "messages/texte_korrektur.hpp"
#include "platform/ausgabe.hpp"
#include "scanner/scanner.hpp"

namespace ww {

void unbekannt(const std::string& text, std::size_t anfang, std::size_t ende, int /*art*/) {
    const std::string_view quelltext(text.data() + anfang, ende - anfang);
    if (optionen.pruef == an) {
        std::fputs(scanner.wort, dateien.prueffile);
        std::fputc('\n', dateien.prueffile);
        zeilen.fertig += quelltext;
    } else if (optionen.batchmode == an) {
        stdout_printf(texte::batch_unbekannt, dateien.Name_eingabe.c_str(), static_cast<int>(zeilen.zeile), scanner.wort);
        zeilen.fertig += quelltext;
    } else {
        // The interactive dialogue is not built yet: the word stays as written.
        zeilen.fertig += quelltext;
    }
    scanner.wort[0] = '\0';
}

void aufnehmen() {}

std::string korrigieren() { return {}; }

}  // namespace ww
