// The German build's dialogue: its letters, texts and log entries.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../unit/dialoghilfe.hpp"
#include "correction/korrektur.hpp"
#include "driver/konsole.hpp"
#include "lists/listen.hpp"
#include "recognition/erkennung.hpp"
#include "scanner/scanner.hpp"

namespace {

struct Dialog : dialoghilfe::Zurueckgesetzt {
    explicit Dialog(const std::string& w) {
        ww::zeilen.zeile = 3;
        ww::optionen.vorschlaege = ww::aus;
        ww::zeilen.linein = w + "\n";
        std::strcpy(ww::scanner.wort, w.c_str());
        ww::liste_aufbauen(ww::listen.standard, "neu\n");
    }
    std::string fragen(const std::string& antworten) {
        dialoghilfe::Antworten eingabe(antworten);
        dialoghilfe::Bildschirm bildschirm;
        // A copy, so the argument stays the same even if the buffer is written during the call.
        const std::string text = ww::scanner.wort;
        ww::unbekannt(text, 0, text.size(), 0);
        return bildschirm.text();
    }
    std::string log_nach_kopf() {
        const std::string log = protokoll.text();
        return log.substr(log.find("! ") + 2);
    }
    dialoghilfe::Protokoll protokoll;
};

// The i stands where the list question shows its default letter; \r then returns to the line
// start, so the ? is printed over the blank.
const std::string hauptfrage = "(A)ufnehmen, (I)gnorieren, (K)orrigieren, (L)\x94schen, (Q)uit? \n i\r?";

TEST(DialogDeutsch, TextsOfTheReportAndTheLog) {
    Dialog d("Xyzzy");
    // The word itself goes to the direct console, never to standard output.
    EXPECT_EQ(d.fragen("i\n"), "\nUnbekanntes Wort in Zeile 3:\nXyzzy\n\n'' ist unbekannt! \n" + hauptfrage + "\n");
    EXPECT_EQ(d.protokoll.text(), "\nZeile 3: 'Xyzzy' ist unbekannt!  i");
}

TEST(DialogDeutsch, OnlyTheGermanLettersAreAccepted) {
    struct Fall { std::string antworten; std::string log; int fragen; };
    // A refused answer brings the main question again: c and d are refused and l is taken, so it
    // appears three times and only l is logged. An empty answer takes g at the capital question,
    // and the closing s is logged without an answer of its own.
    const Fall faelle[] = {
        {"a\n\n", "a g s ", 1},
        {"t\na\n\n", "a g s ", 2},   // t is no answer here
        {"c\nd\nl\n", "l ", 3},
        {"k\n\nneu\n", "k neu", 1},
        {"a\ns\nc\nk\n", "a k s ", 1},  // the capital question takes g and k only
        {"a\ng\n", "a g s ", 1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.antworten);
        Dialog d("Xyzzy");
        const std::string bildschirm = d.fragen(f.antworten);
        EXPECT_EQ(d.log_nach_kopf(), f.log);
        int gestellt = 0;
        for (std::size_t p = bildschirm.find(hauptfrage); p != std::string::npos; p = bildschirm.find(hauptfrage, p + 1))
            ++gestellt;
        EXPECT_EQ(gestellt, f.fragen);
    }
}

TEST(DialogDeutsch, ListQuestionTakesBForTheUserList) {
    struct Fall { std::string antworten; char vorgabe; std::string log; };
    const Fall faelle[] = {
        {"a\nu\nb\n", 's', "a b "},  // u is English only
        {"a\n\n", 'b', "a b "},
        {"a\nt\n", 's', "a t "},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.antworten);
        // In lower case, so no capital question comes between a and the list letter in the log.
        Dialog d("xyzzy");
        ww::listen.writebenutzer = ww::an;
        ww::listen.writetext = ww::an;
        ww::optionen.defaultliste = f.vorgabe;
        const std::string bildschirm = d.fragen(f.antworten);
        EXPECT_EQ(d.log_nach_kopf(), f.log);
        std::string frage = "\n(S)tandard, (B)enutzer oder (T)extw\x94rterbuch verwenden?\n ";
        frage += f.vorgabe;
        EXPECT_NE(bildschirm.find(frage + "\r?"), std::string::npos) << bildschirm;
    }
}

TEST(DialogDeutsch, ProposalsGoToTheDirectConsole) {
    Dialog d("xyzzy");
    // xyzz lacks one letter of xyzzy and xyzzx differs in one, so both are proposed; zz is three
    // letters short and is not. Two proposals leave one comma on standard output.
    ww::liste_aufbauen(ww::listen.standard, "xyzz\nxyzzx\nzz\n");
    dialoghilfe::Bildschirm bildschirm;
    ww::vorschlag();
    // Heading and line ends on standard output; the proposals themselves elsewhere.
    EXPECT_EQ(bildschirm.text(), "Korrekturvorschl\x84ge:\n, \n");
    EXPECT_EQ(ww::korrektur.anzahlvorschlaege, 2);
}

}  // namespace
