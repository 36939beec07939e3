/*
 * Checks the messages of the routines that write accepted words back to their list files when that
 * fails. One test runs the writers on an existing list while the disk counts as full; the other
 * names a list that does not exist and expects exit status 1. The writers take no arguments, so
 * file names and word counts reach them through globals of ww.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "driver/lauf.hpp"
#include "../unit/arbeitsverzeichnis.hpp"
#include "lists/listen.hpp"
#include "../unit/voller_datentraeger.hpp"

namespace fs = std::filesystem;

namespace {

// The German texts of the writers, for a list that cannot be rewritten
// (the disk is full) and one that is gone.
class ZurueckschreibenDeutsch : public ImArbeitsverzeichnis {};

TEST_F(ZurueckschreibenDeutsch, MessagesOfEveryWriter) {
    struct Fall {
        int superviser;
        void (*schreiber)();
        std::string start, erste_zeile;
    };
    // The first two rows call the same writer; only with superviser off does its error line end in
    // an exclamation mark.
    const Fall faelle[] = {
        {ww::an, ww::schreibeaufgenommen, "\nSchreibe die aufgenommenen W\x94rter in die Standardliste!\n",
         "\nFehler beim Schreiben in Standardliste\n"},
        {ww::aus, ww::schreibeaufgenommen, "\nSchreibe die aufgenommenen W\x94rter in die Standardliste!\n",
         "\nFehler beim Schreiben in Standardliste!\n"},
        {ww::aus, ww::schreibeaufgenommenspecial, "\nSchreibe die aufgenommenen W\x94rter in die Benutzerliste!\n",
         "\nFehler beim Schreiben in Benutzerliste\n"},
        {ww::aus, ww::schreibeaufgenommenspecial2, "\nSchreibe die aufgenommenen W\x94rter in die Textliste!\n",
         "\nFehler beim Schreiben in Textliste\n"},
    };
    std::string alt = "A\n";
    // 2 bytes and 500 lines of 9 make 4502, well above the 1000 passed to bei_vollem_datentraeger.
    for (int i = 0; i < 500; ++i) alt += "wort" + std::to_string(1000 + i) + "\n";
    std::ofstream("liste") << alt;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.erste_zeile);
        ww::alles_zuruecksetzen();
        ww::optionen.superviser = f.superviser;
        // One file under every name, so each writer meets the same list whichever name it uses.
        ww::dateien.listname = ww::dateien.ergname = ww::dateien.namespecial = ww::dateien.namespecial2 = "liste";
        ww::lauftabellen.anzahl_aufgenommen = ww::lauftabellen.anzahl_aufgenommenspecial =
            ww::lauftabellen.anzahl_aufgenommenspecial2 = 1;
        const auto r = testhilfe::bei_vollem_datentraeger(1000, [&] {
            f.schreiber();
            return 0;
        });
        EXPECT_EQ(r.fehler, f.erste_zeile + "Datei liste m\x94glicherweise schreibgesch\x81tzt!\n");
        EXPECT_EQ(r.aus, f.start);
    }
}

TEST_F(ZurueckschreibenDeutsch, ListThatCannotBeReopened) {
    ww::dateien.namespecial2 = "fehlt.lst";
    ww::lauftabellen.anzahl_aufgenommenspecial2 = 1;
    EXPECT_EXIT(ww::schreibeaufgenommenspecial2(), testing::ExitedWithCode(1),
                "Fehler beim Wieder\x94" "ffnen von fehlt.lst \n");
}

}  // namespace
