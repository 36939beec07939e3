// The dialogue on a fixed document (with a nested file), fed with arbitrary
// answer bytes on standard input: whole runs, start-up to the file
// exchange. A run must end (the fuzzer's timeout catches one that does not)
// with code 0 or 1, and afterwards each file may differ from its previous
// text only where an unknown word stood: a correction or a deletion
// replaces the word, everything between the words stays byte for byte.
// The lists must keep every plain entry they had.
//
// The unknown words are found once per set of options, by a run of the same
// document in check mode, whose check file lists them in text order.
//
// The first byte chooses the options, the rest is what the user types.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "driver/start.hpp"
#include "gemeinsam.hpp"
#include "messages/sprache.hpp"
#include "scanner/alphabet.hpp"

namespace {

const std::string hauptdokument =
    "\\documentclass{article}\n"
    "% a comment with Blorfx in it\n"
    "\\begin{document}\n"
    "\\section{Kapitel} The text is a Qwerpt and a word.\r\n"
    "Das Haus, die T\\\"ur, der Baumhaus und Stra\\ss e: Zlorp und Mxyzpt!\n"
    "$x^2 + Unsinnwort$ and \\emph{Wortschatz} check Plimf Plimf.\n"
    "\\input kap\n"
    "\\begin{verbatim} Grobnik \\end{verbatim} Frobnic gut \\\"Arger.\n"
    "Trailing Snarfle";
// The nested file is in UTF-8 (with a dash that code page 850 lacks), so
// the round trip of such a file through the dialogue is checked too.
const std::string kapitel =
    "Lemma Kwazzle sentence Tabelle \xE2\x80\x94 M\xC3\xBCller\r\n"
    "und Drubbel, die Satzbau-Tabelle Stra\xC3\x9F" "e.\r\n";

struct Datei {
    const char* name;
    const std::string& text;
};
const Datei dokumente[] = {{"haupt.tex", hauptdokument}, {"kap.tex", kapitel}};

// A file as pieces that must stay, with an unknown word between each two.
using Muster = std::vector<std::string>;

bool buchstabe(const std::string& text, std::size_t i) {
    return i < text.size() && ww::neuisalpha(static_cast<unsigned char>(text[i]));
}

std::vector<std::string> argumente(unsigned wahl, bool pruefung) {
    std::vector<std::string> a = {"wortwart", "haupt", "benutzer", "text"};
    if (wahl & 1) a.push_back("/v");
    if (wahl & 2) a.push_back("/p");
    if (wahl & 4) a.push_back("/b");
    if (wahl & 8) a.push_back("/t");
    if (wahl & 16) a.push_back("/s");
    if (wahl & 32) a.push_back("/i");
    if (pruefung) {
        a.push_back("/c");
        a.push_back("gefunden.txt");
    }
    return a;
}

void dateien_anlegen() {
    const std::string& v = fuzz::arbeitsverzeichnis();
    fuzz::listenordner_anlegen();
    fuzz::datei_schreiben(v + "/benutzer.lst", "Kapitel\xFE\nLemma\nSatz,bau\xF6,\xFE,\xA6\n");
    fuzz::datei_schreiben(v + "/text.lst", "Tabelle\xFE\nsentence\xFE\n");
    for (const auto& d : dokumente) fuzz::datei_schreiben(v + "/" + d.name, d.text);
}

// One whole run in the work directory with the answers on standard input.
int lauf(const std::vector<std::string>& args, const std::string& antworten) {
    return fuzz::ganzer_lauf(args, antworten, dateien_anlegen);
}

// Where the unknown words stand: each word of the check file is looked for
// in the main document, then in the nested one, after the last one found
// there, as a whole word.
std::map<std::string, Muster> muster_finden(unsigned wahl) {
    const int code = lauf(argumente(wahl, true), "");
    if (code != 0) fuzz::befund("the check-mode run ended with code " + std::to_string(code));
    const std::string gefunden = fuzz::datei_lesen(fuzz::arbeitsverzeichnis() + "/gefunden.txt");

    std::map<std::string, Muster> muster;
    std::map<std::string, std::size_t> stelle;
    for (const auto& d : dokumente) muster[d.name] = {};
    std::map<std::string, std::size_t> gemustert;  // text already cut into pieces
    std::size_t anfang = 0;
    while (anfang < gefunden.size()) {
        const std::size_t ende = gefunden.find('\n', anfang);
        const std::string wort = gefunden.substr(anfang, ende - anfang);
        anfang = ende == std::string::npos ? gefunden.size() : ende + 1;
        bool da = false;
        for (const auto& d : dokumente) {
            for (std::size_t p = d.text.find(wort, stelle[d.name]); p != std::string::npos; p = d.text.find(wort, p + 1)) {
                if ((p > 0 && buchstabe(d.text, p - 1)) || buchstabe(d.text, p + wort.size())) continue;
                muster[d.name].push_back(d.text.substr(gemustert[d.name], p - gemustert[d.name]));
                gemustert[d.name] = stelle[d.name] = p + wort.size();
                da = true;
                break;
            }
            if (da) break;
        }
        if (!da) fuzz::befund("the unknown word '" + wort + "' is not in the documents as written");
    }
    for (const auto& d : dokumente) muster[d.name].push_back(d.text.substr(gemustert[d.name]));
    return muster;
}

// Whether the text is the pieces in order with anything between them.
bool passt(const std::string& text, const Muster& stuecke) {
    const std::string& erstes = stuecke.front();
    const std::string& letztes = stuecke.back();
    if (text.compare(0, erstes.size(), erstes) != 0) return false;
    if (stuecke.size() == 1) return text == erstes;
    std::size_t p = erstes.size();
    for (std::size_t i = 1; i + 1 < stuecke.size(); ++i) {
        const std::size_t f = text.find(stuecke[i], p);
        if (f == std::string::npos) return false;
        p = f + stuecke[i].size();
    }
    return text.size() >= p + letztes.size() && text.compare(text.size() - letztes.size(), letztes.size(), letztes) == 0;
}

std::vector<std::string> zeilen_von(const std::string& text) {
    std::vector<std::string> z;
    std::size_t a = 0;
    while (a < text.size()) {
        std::size_t e = text.find('\n', a);
        if (e == std::string::npos) e = text.size();
        z.push_back(text.substr(a, e - a));
        a = e + 1;
    }
    return z;
}

void eintraege_behalten(const std::string& name, const std::string& vorher) {
    const std::string nachher = fuzz::datei_lesen(fuzz::arbeitsverzeichnis() + "/" + name);
    std::multiset<std::string> da;
    for (const auto& z : zeilen_von(nachher)) da.insert(z);
    for (const auto& z : zeilen_von(vorher)) {
        const auto letztes = static_cast<unsigned char>(z.back());
        if ((letztes >= 0xEC && letztes <= 0xFE) || letztes == 0xA6) continue;  // may take up a fold
        const auto it = da.find(z);
        if (it == da.end()) fuzz::befund("the list " + name + " lost its entry " + z);
        da.erase(it);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    if (groesse < 1) return 0;
    fuzz::ausgabe_verwerfen();
    const unsigned wahl = daten[0] & 63;
    const std::string antworten(reinterpret_cast<const char*>(daten + 1), groesse - 1);

    static std::map<unsigned, std::map<std::string, Muster>> alle_muster;
    if (!alle_muster.count(wahl)) alle_muster[wahl] = muster_finden(wahl);
    const auto& muster = alle_muster[wahl];

    const int code = lauf(argumente(wahl, false), antworten);
    fuzz::pruefen(code == 0 || code == 1, "the dialogue ended with code " + std::to_string(code));
    for (const auto& d : dokumente) {
        const std::string jetzt = fuzz::datei_lesen(fuzz::arbeitsverzeichnis() + "/" + d.name);
        fuzz::pruefen(passt(jetzt, muster.at(d.name)), std::string(d.name) + " changed outside its unknown words");
    }
    const std::string stamm = ww::deutsche_fassung() ? "wortwart" : "wortweng";
    eintraege_behalten("listen/" + stamm + ".lst", fuzz::standardliste_text());
    eintraege_behalten("listen/" + stamm + ".erg", "Extra\nZusatz\n");
    eintraege_behalten("benutzer.lst", "Kapitel\xFE\nLemma\nSatz,bau\xF6,\xFE,\xA6\n");
    eintraege_behalten("text.lst", "Tabelle\xFE\nsentence\xFE\n");
    return 0;
}
