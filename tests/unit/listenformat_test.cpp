/*
 * Checks how liste_aufbauen turns the text of a word list into entries, and how sort_function
 * orders two words. The list tests pass in a text and then compare the fields it filled: the
 * entries, their count and offsets, and the first-letter index. One of them recomputes the
 * expected fields byte by byte for random buffers.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "lists/listen.hpp"
#include "scanner/alphabet.hpp"

namespace {

std::vector<std::string> eintraege(const ww::Wortliste& l) {
    std::vector<std::string> e;
    for (std::int32_t i = 0; i < l.anzahl; ++i) e.emplace_back(l.eintrag(i));
    return e;
}

TEST(Listenformat, FirstLetterIndexOfFiveEntries) {
    ww::Wortliste l;
    ww::liste_aufbauen(l, "Abc\nApfel\nbaum\nbein\ndach\n");
    EXPECT_EQ(eintraege(l), (std::vector<std::string>{"Abc", "Apfel", "baum", "bein", "dach"}));
    EXPECT_EQ(l.position[0], 0);
    for (int v = 1; v <= 255; ++v) {
        SCOPED_TRACE(v);
        // The index gives the first entry whose first byte is not below v: 'A' is 65, 'b' is 98,
        // so 'c' (99) already leads to "dach" at 4. Values above 'd' have no such entry and stay
        // at 4.
        EXPECT_EQ(l.position[static_cast<std::size_t>(v)], v <= 65 ? 0 : v <= 98 ? 2 : 4);
    }
}

TEST(Listenformat, CrLfAndLfGiveTheSameEntriesAndIndex) {
    ww::Wortliste lf, crlf;
    ww::liste_aufbauen(lf, "Abc\n\nbaum\ndach");
    ww::liste_aufbauen(crlf, "Abc\r\n\r\nbaum\r\ndach");
    EXPECT_EQ(eintraege(lf), eintraege(crlf));
    EXPECT_EQ(lf.position, crlf.position);
    EXPECT_EQ(eintraege(lf), (std::vector<std::string>{"Abc", "baum", "dach"}));
    EXPECT_EQ(crlf.filesize, 18);  // file length plus the closing zero byte
}

TEST(Listenformat, OffsetTableGrowsByFiftyWhenTheLastSlotIsFilled) {
    struct Fall { int eintraege; std::int32_t platz; };
    for (const Fall f : {Fall{1, 100}, Fall{99, 100}, Fall{100, 150}, Fall{149, 150}, Fall{150, 200}}) {
        SCOPED_TRACE(f.eintraege);
        std::string text;
        // Counting from 1000 keeps the numbers at four digits, so the words come out in ascending
        // order.
        for (int i = 0; i < f.eintraege; ++i) text += "w" + std::to_string(1000 + i) + "\n";
        ww::Wortliste l;
        ww::liste_aufbauen(l, text);
        EXPECT_EQ(l.anzahl, f.eintraege);
        EXPECT_EQ(l.platz, f.platz);
    }
}

TEST(Listenformat, EntriesAreTheRunsBetweenZeroCrAndLfBytes) {
    // Random buffers of letters, other bytes, zero bytes and line ends, so
    // that entries and their ends fall at every place of a machine word.
    const std::string bytes = std::string("abZ\x84\xFE.-", 7) + std::string("\0\r\n\n", 4);
    // The fixed seed gives the same buffers on every run, so a failure can be repeated.
    std::mt19937 zufall(11);
    for (int fall = 0; fall < 3000; ++fall) {
        std::string inhalt(zufall() % 70, ' ');
        for (char& c : inhalt) c = bytes[zufall() % bytes.size()];
        SCOPED_TRACE(testing::PrintToString(inhalt));

        std::string text;
        std::vector<std::int32_t> anfaenge;
        bool einfach = true;
        for (std::size_t i = 0; i < inhalt.size(); ++i) {
            const char c = inhalt[i] == '\r' || inhalt[i] == '\n' ? '\0' : inhalt[i];
            // text holds the bytes before i with line ends already zeroed, so "ab\r\nZ" yields the
            // starts 0 and 4.
            if (c != '\0' && (i == 0 || text.back() == '\0')) anfaenge.push_back(static_cast<std::int32_t>(i));
            if (c == '\0' && i > 0 && text.back() != '\0' && !ww::neuisalpha(static_cast<unsigned char>(text.back())))
                einfach = false;
            text += c;
        }
        // The loop judges an entry's last byte only when a zero follows, so an entry that runs to
        // the end of the buffer is judged here.
        if (!text.empty() && text.back() != '\0' && !ww::neuisalpha(static_cast<unsigned char>(text.back()))) einfach = false;
        text += '\0';

        ww::Wortliste l;
        ww::liste_aufbauen(l, inhalt);
        EXPECT_EQ(std::string(l.listmem.begin(), l.listmem.end()), text);
        // A wrong count stops the test here, before it is used as a range length below.
        ASSERT_EQ(l.anzahl, static_cast<std::int32_t>(anfaenge.size()));
        EXPECT_EQ(std::vector<std::int32_t>(l.datpoint.begin(), l.datpoint.begin() + l.anzahl), anfaenge);
        EXPECT_EQ(l.alle_einfach, einfach);
    }
}

TEST(Listenformat, SortFunctionComparesUnsignedBytes) {
    EXPECT_LT(ww::sort_function("Z", "a"), 0);
    // As a signed char 0x84 would be negative and sort before 'z'.
    EXPECT_LT(ww::sort_function("z", "\x84"), 0);
    EXPECT_LT(ww::sort_function("Haus", "Hausbau"), 0);
    EXPECT_EQ(ww::sort_function("haus", "haus"), 0);
    EXPECT_GT(ww::sort_function("\xFF", "\xE1"), 0);
}

}  // namespace
