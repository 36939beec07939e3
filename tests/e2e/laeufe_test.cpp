// Runs that overlap: many at once in one folder or on one list, a second
// run on a document that is being checked, and runs that are interrupted
// by a signal or lose their terminal. Nothing written by one run may be
// lost by another, and an interrupted run ends as a quit does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "helfer.hpp"

namespace fs = std::filesystem;

namespace {

// A word no list knows, different for every number: "qzab", "qzac", ...
std::string fremdwort(int i) {
    std::string w = "qz";
    w += static_cast<char>('a' + i / 26 % 26);
    w += static_cast<char>('a' + i % 26);
    return w;
}

std::vector<std::string> zeilen(const std::string& text) {
    std::vector<std::string> z;
    std::size_t anfang = 0;
    for (std::size_t p = text.find('\n'); p != std::string::npos; p = text.find('\n', anfang)) {
        z.push_back(text.substr(anfang, p - anfang));
        anfang = p + 1;
    }
    if (anfang < text.size()) z.push_back(text.substr(anfang));
    return z;
}

// Each run takes up a word of its own into one shared list; they all write
// the list at about the same moment. Every word must be there afterwards,
// once, with the old entries, in order.
TEST(Gleichzeitig, RunsTakingUpWordsIntoOneListLoseNone) {
    struct Fall {
        const char* was;
        std::string liste;                // the shared list, relative to the work directory
        std::vector<std::string> extra;   // further arguments of every run
        std::string antworten;            // take the word up into that list
    };
    const Fall faelle[] = {
        {"supplement list", "listen/wortweng.erg", {}, "a\ns\n"},
        {"user list", "gemeinsam.lst", {"../gemeinsam.lst"}, "a\nu\n"},
    };
    constexpr int laeufe = 24;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        e2e::Arbeitsplatz platz;
        platz.schreibe_listen(e2e::minimal_listen(true, "list\n"));
        platz.schreibe(f.liste, "aaa\nzzz\n");
        std::vector<e2e::Aufruf> aufrufe;
        for (int i = 0; i < laeufe; ++i) {
            const std::string ordner = "o" + std::to_string(i);
            platz.schreibe(ordner + "/doc.tex", "list " + fremdwort(i) + "\n");
            std::vector<std::string> argumente{"doc"};
            argumente.insert(argumente.end(), f.extra.begin(), f.extra.end());
            aufrufe.push_back({argumente, f.antworten, ordner});
        }
        const auto ergebnisse = platz.starte_gleichzeitig(e2e::englisch, aufrufe);
        for (const auto& r : ergebnisse) EXPECT_EQ(r.code, 0) << r.fehler;
        std::vector<std::string> erwartet{"aaa"};
        for (int i = 0; i < laeufe; ++i) erwartet.push_back(fremdwort(i));
        erwartet.push_back("zzz");
        EXPECT_EQ(zeilen(platz.lies(f.liste)), erwartet);
        for (const auto& e : fs::directory_iterator(fs::path(platz.pfad() + "/" + f.liste).parent_path()))
            EXPECT_FALSE(e.path().filename().string().starts_with("wortwart.tmp")) << e.path();
    }
}

}  // namespace
