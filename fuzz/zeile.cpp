// The scanning of lines on arbitrary bytes: every line of the input goes
// through the markup handlers and the word check in check mode (or batch
// mode), and the output must be the input byte for byte, or with /u the
// input with every umlaut and sharp s in TeX notation; nested files in the
// fuzzer's own directory are checked too and keep their text.
//
// The first byte chooses the options, the rest is the document.
#include <string>

#include "driver/lauf.hpp"
#include "gemeinsam.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    if (groesse < 2) return 0;
    fuzz::ausgabe_verwerfen();

    const unsigned wahl = daten[0];
    const std::string quelle(reinterpret_cast<const char*>(daten + 1), groesse - 1);
    const bool englisch = wahl & 1;

    fuzz::aufraeumen();
    fuzz::hilfstabellen_setzen(englisch);
    fuzz::listen_setzen();
    auto& o = ww::optionen;
    o.englisch = englisch ? ww::an : ww::aus;
    o.gtex = (wahl & 2) ? ww::aus : ww::an;
    o.ersetz = (wahl & 4) ? ww::an : ww::aus;
    o.folgeinput = (wahl & 8) ? ww::aus : ww::an;
    o.vorschlaege = (wahl & 16) ? ww::aus : ww::an;
    if (wahl & 32) o.batchmode = ww::an;
    else o.pruef = ww::an;
    fuzz::pruefdurchlauf(quelle);
    fuzz::aufraeumen();
    return 0;
}
