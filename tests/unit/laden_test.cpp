/*
 * Writes list bytes to a temporary file, has the loader read them into a Wortliste, and checks the
 * entries, their byte offsets, the index by first byte and the buffer size. The helper that loads
 * accepts an earlier list, so a test can also load twice into the same one. Two small helpers turn
 * the filled part of a list into vectors that compare in one step.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "driver/lauf.hpp"
#include "lists/listen.hpp"

namespace {

// Loads list bytes through a temporary file, as the loader reads a list.
ww::Wortliste laden(const std::string& inhalt, ww::Wortliste liste = {}) {
    // The stream is handed over standing at its end after the write, so the loader has to find the
    // start itself.
    std::FILE* datei = std::tmpfile();
    std::fwrite(inhalt.data(), 1, inhalt.size(), datei);
    // A fresh list gets 100 offset slots before loading; a list passed in keeps the table it has
    // already grown.
    if (liste.platz == 0) {
        liste.platz = 100;
        liste.datpoint.assign(100, 0);
    }
    ww::leseposspecial("liste", datei, liste);
    std::fclose(datei);
    return liste;
}

std::vector<std::string> eintraege(const ww::Wortliste& l) {
    std::vector<std::string> e;
    for (std::int32_t i = 0; i < l.anzahl; ++i) e.emplace_back(l.eintrag(i));
    return e;
}

// Only the first anzahl slots are compared, because the table has more places than entries.
std::vector<std::int32_t> offsets(const ww::Wortliste& l) {
    return {l.datpoint.begin(), l.datpoint.begin() + l.anzahl};
}

TEST(Laden, CrLfAndLfGiveTheSameEntriesAndIndexButShiftedOffsets) {
    const auto lf = laden("Abc\nApfel\n\nbaum\nbein\ndach\n");
    const auto crlf = laden("Abc\r\nApfel\r\n\r\nbaum\r\nbein\r\ndach\r\n");
    EXPECT_EQ(eintraege(lf), (std::vector<std::string>{"Abc", "Apfel", "baum", "bein", "dach"}));
    EXPECT_EQ(eintraege(crlf), eintraege(lf));
    EXPECT_EQ(offsets(lf), (std::vector<std::int32_t>{0, 4, 11, 16, 21}));
    EXPECT_EQ(offsets(crlf), (std::vector<std::int32_t>{0, 5, 14, 20, 26}));
    EXPECT_EQ(lf.position, crlf.position);
    // A cell holds the number of the first entry whose first byte is not below v. Up to 'A' (65)
    // that is 0, up to 'b' (98) it is 2 for "baum", and 'c' and 'd' give 4. Above 'd' no such
    // entry exists and the cell stays at the last one, 4.
    for (int v = 0; v <= 255; ++v) {
        SCOPED_TRACE(v);
        EXPECT_EQ(lf.position[static_cast<std::size_t>(v)], v <= 65 ? 0 : v <= 98 ? 2 : 4);
    }
    // The text has 26 bytes and the closing zero makes 27; six carriage returns more give 33.
    EXPECT_EQ(lf.filesize, 27);
    EXPECT_EQ(crlf.filesize, 33);
    // Every line end is a zero byte, and one more closes the buffer.
    EXPECT_EQ(std::string(crlf.listmem.data() + 3, 3), std::string("\0\0A", 3));
    EXPECT_EQ(crlf.listmem.back(), '\0');
}

TEST(Laden, SmallAndOddListsLoadWhole) {
    struct Fall {
        const char* name;
        std::string inhalt;
        std::vector<std::string> erwartet;
    };
    const Fall faelle[] = {
        {"placeholder only", "A\n", {"A"}},
        {"blank placeholder", " \n", {" "}},
        {"last entry without line end", "Haus\nzeit", {"Haus", "zeit"}},
        {"begins with line ends", "\r\n\nHaus\n", {"Haus"}},
        {"empty file", "", {}},
        {"only line ends", "\n\r\n", {}},
        {"byte 255 and a zero byte are data", std::string("a\xFF" "b\0c\n", 6), {"a\xFF" "b", "c"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto l = laden(f.inhalt);
        EXPECT_EQ(eintraege(l), f.erwartet);
        EXPECT_EQ(l.filesize, static_cast<std::int32_t>(f.inhalt.size() + 1));
    }
    // A placeholder-only list points every cell at its one entry.
    const auto a = laden("A\n");
    for (const auto zelle : a.position) EXPECT_EQ(zelle, 0);
    // An empty list has no entries and an index of zeros; its one slot is an empty string.
    const auto leer = laden("");
    for (const auto zelle : leer.position) EXPECT_EQ(zelle, 0);
    EXPECT_STREQ(leer.eintrag(0), "");
}

TEST(Laden, ReloadReplacesTheTextAndKeepsTheGrownOffsetTable) {
    std::string gross;
    for (int i = 0; i < 160; ++i) gross += "w" + std::to_string(1000 + i) + "\n";
    auto l = laden(gross);
    EXPECT_EQ(l.anzahl, 160);
    EXPECT_EQ(l.platz, 200);
    // Moving the list in hands over its 200 slots, which 160 entries had made necessary, so the
    // second load starts with platz above 0.
    l = laden("b\nc\n", std::move(l));
    EXPECT_EQ(eintraege(l), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(l.platz, 200);
    EXPECT_EQ(l.filesize, 5);
    EXPECT_EQ(l.position['b'], 0);
    EXPECT_EQ(l.position['c'], 1);
    EXPECT_EQ(l.position['a'], 0);
}

TEST(Laden, AnEmptyNameLoadsNothing) {
    ww::Wortliste l = laden("x\n");
    // The null file shows that an empty name returns before the stream is used, and the earlier
    // entry stays.
    ww::leseposspecial("", nullptr, l);
    EXPECT_EQ(eintraege(l), (std::vector<std::string>{"x"}));
}

}  // namespace
