#include <gtest/gtest.h>

#include "lists/listen.hpp"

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
        for (int i = 0; i < f.eintraege; ++i) text += "w" + std::to_string(1000 + i) + "\n";
        ww::Wortliste l;
        ww::liste_aufbauen(l, text);
        EXPECT_EQ(l.anzahl, f.eintraege);
        EXPECT_EQ(l.platz, f.platz);
    }
}

TEST(Listenformat, SortFunctionComparesUnsignedBytes) {
    EXPECT_LT(ww::sort_function("Z", "a"), 0);
    EXPECT_LT(ww::sort_function("z", "\x84"), 0);
    EXPECT_LT(ww::sort_function("Haus", "Hausbau"), 0);
    EXPECT_EQ(ww::sort_function("haus", "haus"), 0);
    EXPECT_GT(ww::sort_function("\xFF", "\xE1"), 0);
}

}  // namespace
