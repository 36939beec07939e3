// Reading lines in chunks, the output writer and the copy after a quit.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "correction/korrektur.hpp"
#include "driver/ende.hpp"
#include "driver/lauf.hpp"
#include "driver/zeilenschleife.hpp"
#include "ein_aus.hpp"
#include "temp_verzeichnis.hpp"

namespace {

using testhilfe::inhalt_von;
using testhilfe::mit_inhalt;

class Zeilen : public testhilfe::MitEinUndAus {};

TEST_F(Zeilen, LongLinesArriveInChunksAndNulBytesAreData) {
    const std::string lang(600, 'x');
    const std::string nul("a\0b\r\n", 5);
    ww::dateien.ein = mit_inhalt(lang + "\n" + nul + "ende");
    std::vector<std::string> gelesen;
    while (ww::neuezeile()) gelesen.push_back(ww::zeilen.linein);
    const std::vector<std::string> erwartet = {std::string(249, 'x'), std::string(249, 'x'),
                                               std::string(102, 'x') + "\n", nul, "ende"};
    EXPECT_EQ(gelesen, erwartet);
    // Every line counts once, however many pieces it took, and so does the
    // attempt that finds the end; linein keeps the last line.
    EXPECT_EQ(ww::zeilen.zeile, 4);
    EXPECT_EQ(ww::zeilen.linein, "ende");
    EXPECT_EQ(ww::zeilen.lastline, "ende");
}

// The running text of a line ends at its first backslash, dollar or
// percent sign wherever that stands, after bytes next to them in value,
// zero bytes and bytes above 0x7F, at the start of the line or after a
// command: what follows is a command, a formula or a comment and is not
// checked. Without one the word is checked.
TEST_F(Zeilen, RunningTextEndsAtTheFirstMarkupByteWhereverItStands) {
    const std::string fuell("#&[]{}\0\x80\xFF" "0", 10);
    for (const char* davor : {"", "\\y ", "\\y{}"})
    for (const char* markup : {"%Xyz", "\\Xyz", "$Xyz$", "Xyz"}) {
        for (std::size_t laenge = 0; laenge <= 20; ++laenge) {
            std::string zeile = davor;
            for (std::size_t i = 0; i < laenge; ++i) zeile += fuell[i % fuell.size()];
            zeile += markup;
            zeile += "\n";
            SCOPED_TRACE(testing::Message() << markup << " after " << davor << " and " << laenge << " bytes");
            ww::dateien.aus = std::tmpfile();
            ww::zeilen.linein = zeile;
            testing::internal::CaptureStdout();
            ww::verarbeiten();
            const std::string gemeldet = testing::internal::GetCapturedStdout();
            EXPECT_EQ(gemeldet.find("Xyz") != std::string::npos, std::string(markup) == "Xyz") << gemeldet;
            EXPECT_EQ(inhalt_von(ww::dateien.aus), zeile);
            std::fclose(ww::dateien.aus);
            ww::dateien.aus = nullptr;
        }
    }
}

TEST_F(Zeilen, LineCounterEveryTenthReadUnlessBatchMode) {
    ww::dateien.ein = mit_inhalt(std::string(25, '\n'));
    ww::optionen.batchmode = ww::aus;
    testing::internal::CaptureStdout();
    while (ww::neuezeile()) {}
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[10][20]");
    std::rewind(ww::dateien.ein);
    ww::optionen.batchmode = ww::an;
    testing::internal::CaptureStdout();
    while (ww::neuezeile()) {}
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(Zeilen, UmlautTranslationOnlyWithErsetz) {
    const std::string text = "Gr\x94\xE1" "e \x84\x81\x8E\x99\x9A \x82t\xE9\r\n";
    ww::dateien.aus = std::tmpfile();
    ww::zeilen.fertig = text;
    ww::schreiben();
    EXPECT_TRUE(ww::zeilen.fertig.empty());
    ww::optionen.ersetz = ww::an;
    ww::zeilen.fertig = text;
    ww::schreiben();
    EXPECT_EQ(inhalt_von(ww::dateien.aus), text + "Gr\"o{\\ss}e \"a\"u\"A\"O\"U \x82t\xE9\r\n");
    EXPECT_FALSE(ww::zeilen.schreibfehler);
}

TEST_F(Zeilen, FailedWritesAreNoticed) {
    // Unbuffered, the failing write shows at once; buffered, at the close.
    ww::dateien.aus = std::fopen("/dev/full", "w");
    ASSERT_NE(ww::dateien.aus, nullptr);
    std::setvbuf(ww::dateien.aus, nullptr, _IONBF, 0);
    ww::zeilen.fertig = "text\n";
    ww::schreiben();
    EXPECT_TRUE(ww::zeilen.schreibfehler);
    EXPECT_FALSE(ww::ausgabe_schliessen());

    ww::zeilen.schreibfehler = false;
    ww::dateien.aus = std::fopen("/dev/full", "w");
    ww::zeilen.fertig = "text\n";
    ww::schreiben();
    EXPECT_FALSE(ww::ausgabe_schliessen());
    EXPECT_EQ(ww::dateien.aus, nullptr);

    ww::dateien.aus = std::tmpfile();
    ww::zeilen.fertig = "text\n";
    ww::schreiben();
    EXPECT_TRUE(ww::ausgabe_schliessen());
}

class Schleife : public ::testing::Test {
protected:
    testhilfe::TempVerzeichnis platz;
};

// Opens the source and output in the directory and runs the loop there; the
// loop ends the process.
void laufe(const testhilfe::TempVerzeichnis& platz, bool abgebrochen, bool ersetz) {
    if (chdir(platz.pfad().c_str()) != 0) std::_Exit(99);
    ww::alles_zuruecksetzen();
    ww::optionen.batchmode = ww::an;
    ww::optionen.ersetz = ersetz ? ww::an : ww::aus;
    ww::dateien.Name_eingabe = "text.tex";
    ww::dateien.Name_ausgabe = "text.old";
    ww::dateien.ein = std::fopen("text.tex", "rb+");
    ww::dateien.aus = std::fopen("text.old", "wb+");
    if (abgebrochen) ww::korrektur.abgebrochen = ww::an;
    ww::zeilenschleife();
}

TEST_F(Schleife, RunsThroughAndExchanges) {
    const std::string quelle = "eins $x$ \\zwei %drei\r\n\nlast";
    platz.schreibe("text.tex", quelle);
    EXPECT_EXIT(laufe(platz, false, false), testing::ExitedWithCode(0), "");
    EXPECT_EQ(platz.lies("text.tex"), quelle);
    EXPECT_EQ(platz.lies("text.old"), quelle);
}

TEST_F(Schleife, AfterAQuitTheRestIsCopiedThroughTheWriterAndTheCodeIsOne) {
    platz.schreibe("text.tex", "\x84\n\x94\n\x81");
    EXPECT_EXIT(laufe(platz, true, true), testing::ExitedWithCode(1), "");
    EXPECT_EQ(platz.lies("text.tex"), "\"a\n\"o\n\"u");
    EXPECT_EQ(platz.lies("text.old"), "\x84\n\x94\n\x81");
}

}  // namespace
