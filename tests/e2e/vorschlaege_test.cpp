// Correction proposals as a user meets them: the lines of proposals from
// the places where the search for the word ended come first and stay as
// they are; the search over every list in use adds a line of its own that
// holds the intended word, nearest first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helfer.hpp"

namespace {

const std::string& programm(bool englisch) { return englisch ? e2e::englisch : e2e::deutsch; }

// The proposal lines of every dialogue of a run, each split into its
// proposals. Both builds write the proposals and the rest of the dialogue
// through one pipe here, in the order the user sees them.
std::vector<std::vector<std::vector<std::string>>> bloecke(const std::string& aus, bool englisch) {
    const std::string kopf = englisch ? "Proposals for correction:\n" : "Korrekturvorschl\x84ge:\n";
    const std::string frage = englisch ? "(T)ake up" : "(A)ufnehmen";
    std::vector<std::vector<std::vector<std::string>>> ergebnis;
    for (std::size_t p = aus.find(kopf); p != std::string::npos; p = aus.find(kopf, p + 1)) {
        const std::size_t anfang = p + kopf.size();
        const std::string block = aus.substr(anfang, aus.find(frage, anfang) - anfang);
        std::vector<std::vector<std::string>> zeilen;
        std::size_t z = 0;
        for (std::size_t ende; (ende = block.find('\n', z)) != std::string::npos; z = ende + 1) {
            std::vector<std::string> woerter;
            const std::string zeile = block.substr(z, ende - z);
            for (std::size_t w = 0; w + 3 <= zeile.size();) {
                const std::size_t naechstes = zeile.find(", ", w);
                woerter.push_back(zeile.substr(w + 3, (naechstes == std::string::npos ? zeile.size() : naechstes) - w - 3));
                if (naechstes == std::string::npos) break;
                w = naechstes + 2;
            }
            zeilen.push_back(woerter);
        }
        ergebnis.push_back(zeilen);
    }
    return ergebnis;
}

struct Platz : e2e::Arbeitsplatz {
    Platz(bool englisch, const std::string& liste, const std::string& endungen = "") {
        auto dateien = e2e::minimal_listen(englisch, liste);
        dateien[englisch ? "wortweng.end" : "wortwart.end"] = endungen;
        schreibe_listen(dateien);
    }
    // Runs the document, answering every question with the given answers,
    // and returns everything the run showed.
    std::string lauf(bool englisch, const std::string& dokument, const std::vector<std::string>& argumente,
                     const std::string& antworten) {
        schreibe("doc.tex", dokument);
        std::vector<std::string> a = {"doc"};
        a.insert(a.end(), argumente.begin(), argumente.end());
        auto lauf = starte_im_hintergrund(programm(englisch), a);
        lauf.tippe(antworten);
        const e2e::Ergebnis r = lauf.ende();
        EXPECT_EQ(r.code, 0) << r.aus;
        return r.aus;
    }
};

// Small lists whose neighbourhoods of the typos below hold other words:
// each typo has its slip near its start, so the search for it ends far
// from the intended word, and only the search over the whole list finds it.
const std::string englische_liste =
    "Brown\ndab\ndad\ndaily\ndam\ndare\ndash\ndata\ndawn\nday\ndeal\ndear\ndebt\ndeck\ndeep\ndig\ndim\ndine\n"
    "dish\ndive\ndock\ndocument\ndocuments\ndog\ndoll\ndome\ndoor\ndose\ndot\ndove\ndown\ndoze\nheat\nhouse\n"
    "receive\nred\nrise\nrobe\nroom\nrose\ntext\nthe\nwhen\n";
const std::string deutsche_liste =
    "Bach\nBahn\nBall\nBein\nBeispiel\nBerg\nBett\nBiene\nBild\nBlatt\nDach\nDame\nDank\nDaten\nDecke\nDeich\n"
    "Dieb\nDing\nDocht\nDogge\nDokument\nDokumente\nDom\nDorf\nDose\nDraht\nKlasse\nMaat\nMahl\nMal\nMauer\nMeer\nMond\n"
    "Moor\nMord\nMulde\nMumie\nMund\nMuster\nMut\nMutter\nM\x81ller\nPeil\nStand\nStoff\nStorch\nStrand\n"
    "Strategie\nStratege\nStrauch\nStra\xE1" "e\nStrom\nTabelle\nTafel\nTag\nTal\nTank\nTanne\nTante\nTasse\n"
    "Tat\nTau\nTaxi\nTee\nTeich\nText\nder\nmit\nsehr\n";

// A typo and the proposal expected first for it, in one build.
struct Fall { bool englisch; std::string tippfehler; std::string erwartet; };

// The typos of the cases, one a line, run in each build with its small
// list, every question answered with Enter; each case is checked against
// the proposal block of its dialogue (its lines, each split into its
// proposals). The English lists split no compounds without the German
// notations (/p), so the words run together are reported.
using Block = std::vector<std::vector<std::string>>;
template <typename Pruefung>
void durchlaufen(const std::vector<Fall>& faelle, std::vector<std::string> argumente, Pruefung pruefen) {
    for (const bool englisch : {true, false}) {
        SCOPED_TRACE(englisch ? "en" : "de");
        std::string dokument;
        std::vector<const Fall*> diese;
        for (const Fall& f : faelle)
            if (f.englisch == englisch) {
                dokument += f.tippfehler + "\n";
                diese.push_back(&f);
            }
        Platz p(englisch, englisch ? englische_liste : deutsche_liste);
        std::vector<std::string> a = argumente;
        if (englisch) a.push_back("/p");
        const std::string aus = p.lauf(englisch, dokument, a, std::string(4 * diese.size(), '\n'));
        const auto b = bloecke(aus, englisch);
        ASSERT_EQ(b.size(), diese.size()) << aus;
        for (std::size_t i = 0; i < diese.size(); ++i) {
            SCOPED_TRACE(diese[i]->tippfehler + "\n" + aus);
            pruefen(*diese[i], b[i]);
        }
    }
}

// Typos of every kind, each with its intended word; with the small lists
// above, none of them has it among the proposals of the standard list's line.
const std::vector<Fall> jede_art = {
    {true, "dcument", "document"},     // a letter dropped
    {true, "dxocument", "document"},   // a letter too many
    {true, "odcument", "document"},    // two letters swapped
    {true, "eocument", "document"},    // a letter replaced
    {true, "Dcoument", "Document"},    // the capital of the word stays
    {true, "rbown", "Brown"},          // a capital the list demands stays
    {true, "hwen", "when"},
    {true, "thetext", "the text"},     // a missing blank
    {false, "Dkoument", "Dokument"},
    {false, "dokumnet", "Dokument"},   // a noun keeps its capital
    {false, "Muller", "M\x81ller"},    // an umlaut written without its dots
    {false, "Mueller", "M\x81ller"},   // ... or with an e
    {false, "Strasse", "Stra\xE1" "e"},  // ss for \xE1
    {false, "Tbaelle", "Tabelle"},
    {false, "Biespeil", "Beispiel"},   // a composition: Peil is known, Bies is not
    {false, "Dokumnetklasse", "Dokumentklasse"},  // a composition with its first part misspelt
    {false, "derText", "der Text"},
};

// For each typo (one a line, each ignored) in both builds: the intended
// word is not among the proposals of the standard list's line, and is the
// first of the search's line that follows it.
TEST(Vorschlaege, TheSearchOffersTheIntendedWordFirst) {
    durchlaufen(jede_art, {}, [](const Fall& f, const Block& b) {
        ASSERT_EQ(b.size(), 2u);
        for (const std::string& w : b[0]) EXPECT_NE(w, f.erwartet);
        ASSERT_FALSE(b[1].empty());
        EXPECT_EQ(b[1][0], f.erwartet);
    });
}

// Words of the user list, forms of its class entries and words taken up
// earlier in the run are proposed like those of the standard list.
TEST(Vorschlaege, EveryListInUseAndTheWordsTakenUp) {
    Platz p(true, englische_liste, "- s ed ing *\n");
    p.schreibe("benutzer.lst", "Waage\nWabe\nWache\nWagen\nWortwart\nquiet\nrain\nsalt\nsugar\ntea\ntoast\nwalk\xFE\n"
                               "wand\nwant\nwarm\nwash\nwave\nway\n");
    // The first word is taken up into the standard list, the others are
    // ignored. Each block has the standard list's line, the user list's
    // and the search's.
    const std::string aus = p.lauf(true, "Quixotry\nQortwart\nqalked\nQuixotyr\n", {"benutzer"},
                                   "t\n\ns\n\n\n\n\n\n\n\n\n\n");
    const auto b = bloecke(aus, true);
    ASSERT_EQ(b.size(), 4u) << aus;
    const std::string erwartet[] = {"Wortwart", "walked", "Quixotry"};
    for (std::size_t i = 1; i < 4; ++i) {
        SCOPED_TRACE(erwartet[i - 1]);
        ASSERT_EQ(b[i].size(), 3u) << aus;
        ASSERT_FALSE(b[i][2].empty()) << aus;
        EXPECT_EQ(b[i][2][0], erwartet[i - 1]);
    }
}

// The neighbourhood's line is the one it has always been, byte for byte;
// the search's line follows with letters of its own and repeats none of it.
TEST(Vorschlaege, TheNeighbourhoodComesFirstUnchanged) {
    for (const bool englisch : {true, false}) {
        SCOPED_TRACE(englisch ? "en" : "de");
        Platz p(englisch, "abide\nhorse\nhose\nhouse\nhover\nmouse\nsat\nthe\nzebra\n");
        const std::string aus = p.lauf(englisch, "the hovse sat\n", {}, "\n");
        const std::string kopf = englisch ? "Proposals for correction:\n" : "Korrekturvorschl\x84ge:\n";
        EXPECT_NE(aus.find(kopf + "a) hose, b) house, c) hover, d) mouse\ne) horse\n"), std::string::npos) << aus;
    }
}

// With /r the dialogue offers its proposals in one line, the likeliest
// first: the search's ranking, the neighbourhood's forms at their place in
// it, each form once, with the capital of the word as written; the typos
// of every kind and some whose neighbourhood offers another word first.
TEST(Vorschlaege, BestFirstUnderOptionR) {
    std::vector<Fall> faelle = jede_art;
    faelle.insert(faelle.end(), {
        {true, "recieve", "receive"},
        {false, "Strnad", "Strand"},       // the neighbourhood offers Stra\xE1e first
        {false, "Teihc", "Teich"},         // ... Tee
        {false, "Mutetr", "Mutter"},       // ... Muster
    });
    durchlaufen(faelle, {"/r"}, [](const Fall& f, const Block& b) {
        ASSERT_EQ(b.size(), 1u);
        ASSERT_FALSE(b[0].empty());
        EXPECT_EQ(b[0][0], f.erwartet);
        for (std::size_t k = 0; k < b[0].size(); ++k)
            for (std::size_t l = k + 1; l < b[0].size(); ++l) EXPECT_NE(b[0][k], b[0][l]);
    });
}

// Under /r the neighbourhood's forms are all offered, the one two edits
// off after those one edit off, and the letters run on over the one line;
// a proposal taken by its letter is the one shown under it.
TEST(Vorschlaege, BestFirstKeepsTheNeighbourhoodsFormsAndTheirLetters) {
    for (const bool englisch : {true, false}) {
        SCOPED_TRACE(englisch ? "en" : "de");
        Platz p(englisch, "abide\nhorse\nhose\nhouse\nhover\nmouse\nsat\nthe\nzebra\n");
        const std::string aus = p.lauf(englisch, "the hovse sat\n", {"/r"}, "\n");
        const std::string kopf = englisch ? "Proposals for correction:\n" : "Korrekturvorschl\x84ge:\n";
        EXPECT_NE(aus.find(kopf + "a) horse, b) hose, c) house, d) hover, e) mouse\n"), std::string::npos) << aus;
        p.lauf(englisch, "the hovse sat\n", {"/r"}, englisch ? "c\na\n" : "k\na\n");
        EXPECT_EQ(p.lies("doc.tex"), "the horse sat\n");
    }
}

// Each build ranks by the word-frequency tiers beside the lists it uses
// (wortweng.stf beside the English, wortwart.stf beside the German list);
// without them the forms as near come in the order of their bytes.
TEST(Vorschlaege, TheTiersBesideTheListsInUse) {
    struct Stufenfall { bool englisch; const char* datei; std::string erwartet; };
    const Stufenfall faelle[] = {
        {false, nullptr, "lagt"},
        {false, "wortwart.stf", "legt"},
        {false, "wortweng.stf", "lagt"},
        {true, "wortweng.stf", "legt"},
        {true, "wortwart.stf", "lagt"},
    };
    for (const Stufenfall& f : faelle) {
        SCOPED_TRACE(std::string(f.englisch ? "en " : "de ") + (f.datei ? f.datei : "no tiers"));
        Platz p(f.englisch, "lagt\nlegt\nlogt\n");
        if (f.datei) p.schreibe(std::string("listen/") + f.datei, "legt\t0\nlogt\t2\n");
        const auto b = bloecke(p.lauf(f.englisch, "lgt\n", {"/r"}, "\n"), f.englisch);
        ASSERT_EQ(b.size(), 1u);
        ASSERT_EQ(b[0].size(), 1u);
        ASSERT_FALSE(b[0][0].empty());
        EXPECT_EQ(b[0][0][0], f.erwartet);
    }
}

// A proposal taken from the search's line is checked again and logged as
// the correction, as one taken from the neighbourhood is.
TEST(Vorschlaege, TakingAProposalOfTheSearch) {
    Platz p(true, englische_liste);
    // A first run shows which letter the search's first proposal has.
    const auto b = bloecke(p.lauf(true, "the odcument text\n", {}, "\n"), true);
    ASSERT_EQ(b.size(), 1u);
    ASSERT_EQ(b[0].size(), 2u);
    ASSERT_FALSE(b[0][1].empty());
    ASSERT_EQ(b[0][1][0], "document");
    const char buchstabe = static_cast<char>('a' + b[0][0].size());
    p.lauf(true, "the odcument text\n", {}, std::string("c\n") + buchstabe + "\n");
    EXPECT_EQ(p.lies("doc.tex"), "the document text\n");
    EXPECT_NE(p.lies("wortwart.log").find("'odcument' is unknown! k document"), std::string::npos);
}

}  // namespace
