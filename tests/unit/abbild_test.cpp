#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "arbeitsverzeichnis.hpp"
#include "driver/lauf.hpp"
#include "lists/formenindex.hpp"
#include "lists/listen.hpp"
#include "lists/wortfilter.hpp"
#include "recognition/erkennung.hpp"
#include "scanner/scanner.hpp"

namespace fs = std::filesystem;

namespace {

// Files of the working directory, for the cases below.
void ablegen(const std::string& name, const std::string& inhalt) {
    std::ofstream(name, std::ios::binary | std::ios::trunc) << inhalt;
}
std::string lesen(const std::string& name) {
    std::ostringstream inhalt;
    inhalt << std::ifstream(name, std::ios::binary).rdbuf();
    return inhalt.str();
}

class Abbild : public ImArbeitsverzeichnis {
protected:
    // Loads a list file the way a run does.
    static ww::Wortliste laden(const std::string& name) {
        ww::Wortliste liste;
        liste.platz = 100;
        liste.datpoint.assign(100, 0);
        liste.datei = std::fopen(name.c_str(), "rb");
        EXPECT_NE(liste.datei, nullptr);
        ww::leseposspecial(name, liste.datei, liste);
        std::fclose(liste.datei);
        liste.datei = nullptr;
        return liste;
    }

    // Writes a list and its compiled form beside it.
    void liste_mit_abbild(const std::string& name, const std::string& inhalt) {
        schreibe(name, inhalt);
        const ww::Wortliste gelesen = laden(name);
        ASSERT_EQ(gelesen.abbild, nullptr);
        ASSERT_TRUE(ww::abbild_schreiben(name, gelesen));
    }

    // Sets a file's modification time to a fixed second.
    static void zeit_setzen(const std::string& name, long sekunden) {
        const fs::file_time_type t = fs::file_time_type::clock::now() - std::chrono::seconds(sekunden);
        fs::last_write_time(name, t);
    }
};

std::vector<std::string> eintraege(const ww::Wortliste& l) {
    std::vector<std::string> e;
    for (std::int32_t i = 0; i < l.anzahl; ++i) e.emplace_back(l.eintrag(i));
    return e;
}

// The proposal index built from a list's text, the letters of every length gathered.
ww::Formenindex aus_dem_text(const ww::Wortliste& l, bool nur_einfach) {
    ww::Formenindex index;
    ww::formenindex_bauen(index, l, nur_einfach);
    EXPECT_EQ(index.abbild, nullptr);
    ww::formen_sammeln(index, l, 1, ww::laengste_indexform);
    return index;
}

// Sets the 32-bit word at place wort of a stored proposal index.
void wort_setzen(std::string& bytes, std::size_t wort, std::uint32_t wert) { std::memcpy(bytes.data() + 4 * wort, &wert, sizeof wert); }

// The field of the header that gives the bytes after the text buffer.
std::uint32_t anhang_von(const std::string& abbild) {
    std::uint32_t anhang = 0;
    std::memcpy(&anhang, abbild.data() + 68, sizeof anhang);
    return anhang;
}

// Both loaded forms answer every lookup alike: result and final midpoint.
void gleich_suchen(const ww::Wortliste& a, const ww::Wortliste& b, const std::vector<std::string>& woerter) {
    for (const int tiefe : {1, 2}) {
        ww::erkennung.tiefe = tiefe;
        for (const auto& w : woerter) {
            SCOPED_TRACE(w);
            std::int32_t ma = -1, mb = -1;
            EXPECT_EQ(ww::listensuche(a, w.c_str(), &ma) == 0, ww::listensuche(b, w.c_str(), &mb) == 0);
            EXPECT_EQ(ma, mb);
        }
    }
    ww::erkennung.tiefe = 0;
}

TEST_F(Abbild, MappedListEqualsTheListReadAsText) {
    ww::hilfstabellen.reset();
    std::strcpy(ww::hilfstabellen.endungsliste[254 - 0xF0][0], "e");
    std::strcpy(ww::hilfstabellen.endungsliste[254 - 0xF0][1], "*");
    std::strcpy(ww::hilfstabellen.endungsliste[254 - 0xF6][0], "");
    std::strcpy(ww::hilfstabellen.endungsliste[254 - 0xF6][1], "*");
    std::string viele;
    for (int i = 0; i < 260; ++i) viele += "w" + std::to_string(1000 + i) + "\n";
    struct Fall {
        const char* was;
        std::string inhalt;
        std::vector<std::string> woerter;  // looked up in both forms
    };
    const Fall faelle[] = {
        {"plain entries, LF", "Abc\nApfel\nbaum\nbein\ndach\n", {"Abc", "Apfel", "Apfe", "baum", "zzz", "ab"}},
        {"CR LF and empty lines", "Abc\r\n\r\nApfel\r\nbaum\r\n", {"Abc", "Apfel", "baum", "Baum"}},
        {"class and multi-form entries", "Baum\xF0\nHaus,t\xF6,\xF0,\xA6\nzeit\n", {"Baume", "Baum", "Haust", "Hause", "zeit"}},
        {"last entry without a line end, line ends first", "\n\nHaus\nzeit", {"Haus", "zeit", "zei"}},
        {"a grown offset table", viele, {"w1000", "w1259", "w1130", "w99"}},
        {"placeholder of a new user list", "A\n", {"A", "B"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        liste_mit_abbild("liste.lst", f.inhalt);
        const ww::Wortliste abgebildet = laden("liste.lst");
        ASSERT_NE(abgebildet.abbild, nullptr);
        fs::remove("liste.lst.abbild");
        const ww::Wortliste gelesen = laden("liste.lst");
        ASSERT_EQ(gelesen.abbild, nullptr);
        EXPECT_EQ(eintraege(abgebildet), eintraege(gelesen));
        EXPECT_EQ(abgebildet.position, gelesen.position);
        EXPECT_EQ(abgebildet.filesize, gelesen.filesize);
        EXPECT_EQ(abgebildet.platz, gelesen.platz);
        EXPECT_EQ(abgebildet.alle_einfach, gelesen.alle_einfach);
        EXPECT_EQ(std::string(abgebildet.text(), abgebildet.textgroesse()),
                  std::string(gelesen.text(), gelesen.textgroesse()));
        gleich_suchen(abgebildet, gelesen, f.woerter);
        // The proposal index it carries is the one the text gives.
        ww::Formenindex gespeichert;
        ww::formenindex_bauen(gespeichert, abgebildet, false);
        EXPECT_NE(gespeichert.abbild, nullptr);
        EXPECT_TRUE(ww::gleiche_formen(gespeichert, aus_dem_text(gelesen, false)));
    }
}

// A sorted list as text, one entry a line.
std::string als_text(std::vector<std::string> woerter, const std::string& zeilenende = "\n") {
    std::sort(woerter.begin(), woerter.end(),
              [](const std::string& a, const std::string& b) { return ww::sort_function(a.c_str(), b.c_str()) < 0; });
    woerter.erase(std::unique(woerter.begin(), woerter.end()), woerter.end());
    std::string text;
    for (const auto& w : woerter) text += w + zeilenende;
    return text;
}

// Words next to each entry: the entry, shorter, longer, its last byte one
// lower and one higher, its first byte alone; and words of first bytes
// the list may not have.
std::vector<std::string> nachbarn(const ww::Wortliste& l) {
    std::vector<std::string> w = {"\x01", "0", "Zz", "\x7F", "\xFE\xFE", "\xFF", "\xFF" "a"};
    for (const std::string& e : eintraege(l)) {
        w.push_back(e);
        w.push_back(e.substr(0, 1));
        w.push_back(e.substr(0, e.size() - 1));
        w.push_back(e + "a");
        w.push_back(e + "\xFF");
        for (const int d : {-1, 1}) {
            std::string n = e;
            n.back() = static_cast<char>(static_cast<unsigned char>(n.back()) + d);
            if (n.back() != '\0') w.push_back(n);
        }
    }
    std::erase_if(w, [](const std::string& x) { return x.empty(); });
    return w;
}

// The filter's hash belongs to the compiled form: whatever way it is
// computed, it gives the value the format defines. Byte by byte: every
// eight bytes, the first one lowest, are mixed in as one number, and the
// bytes left over as one more. Compiled forms written by earlier builds
// stay valid only so. (A processor that keeps a number's highest byte
// first reads its eight bytes the other way round; the format is then
// its own.)
TEST(Wortfilter, HashIsTheOneTheFormatDefines) {
    if constexpr (std::endian::native != std::endian::little) GTEST_SKIP();
    auto wie_definiert = [](const std::string& wort) {
        constexpr std::uint64_t faktor = 0x9E3779B97F4A7C15ull;
        std::uint64_t h = 0x243F6A8885A308D3ull ^ (wort.size() * faktor);
        std::uint64_t zahl = 0;
        for (std::size_t i = 0; i < wort.size(); ++i) {
            zahl |= std::uint64_t{static_cast<unsigned char>(wort[i])} << (8 * (i % 8));
            if (i % 8 == 7) {
                h = (h ^ zahl) * faktor;
                h ^= h >> 29;
                zahl = 0;
            }
        }
        h = (h ^ zahl) * faktor;
        h ^= h >> 32;
        h *= 0xD6E8FEB86659FD93ull;
        return h ^ (h >> 32);
    };
    std::mt19937 zufall(20);
    for (std::size_t n = 0; n <= 40; ++n) {
        for (int probe = 0; probe < 50; ++probe) {
            std::string wort(n, '\0');
            for (char& c : wort) c = static_cast<char>(zufall());
            SCOPED_TRACE(n);
            ASSERT_EQ(ww::filterwert(wort.data(), n), wie_definiert(wort));
        }
    }
}

TEST_F(Abbild, SearchesThroughTheSamplesEndLikeTheBinarySearch) {
    // Lists around the sample spacing (16 entries) and larger ones, with
    // first letters of many entries and of one, long shared beginnings
    // (so that the first eight bytes do not decide) and bytes above 0x7F.
    std::mt19937 zufall(7);
    auto woerter = [&](std::size_t anzahl, const std::string& alphabet, std::size_t laenge, const std::string& vorn) {
        std::vector<std::string> w;
        std::uniform_int_distribution<std::size_t> b(0, alphabet.size() - 1), l(1, laenge);
        for (std::size_t i = 0; i < anzahl; ++i) {
            std::string s = vorn;
            for (std::size_t k = l(zufall); k > 0; --k) s += alphabet[b(zufall)];
            w.push_back(s);
        }
        return w;
    };
    struct Fall {
        const char* was;
        std::vector<std::string> woerter;
        std::string zeilenende = "\n";
    };
    std::vector<std::string> gemischt = woerter(3000, "abcdefghijklmnopqrstuvwxyz", 9, "");
    for (const auto& s : woerter(400, "ABCDE\x84\x94\x81\xE1", 6, "")) gemischt.push_back(s);
    for (const auto& s : woerter(300, "xyz", 12, "Verwaltungs")) gemischt.push_back(s);
    gemischt.push_back("\xFF");
    gemischt.push_back("\xFF" "b");
    const Fall faelle[] = {
        {"one entry", {"Haus"}},
        {"fifteen entries", woerter(15, "abc", 4, "")},
        {"sixteen entries", woerter(16, "ab", 5, "")},
        {"seventeen entries", woerter(17, "ab", 5, "")},
        {"one first letter, long shared beginnings", woerter(700, "ab", 10, "Baustelle")},
        {"many first letters, odd and even ranges", gemischt},
        {"CR LF and empty lines between the entries", woerter(300, "abcdef", 6, ""), "\r\n\r\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        liste_mit_abbild("liste.lst", als_text(f.woerter, f.zeilenende));
        const ww::Wortliste mit = laden("liste.lst");
        ASSERT_NE(mit.abbild, nullptr);
        ASSERT_FALSE(mit.stichproben().empty());
        ww::Wortliste ohne = laden("liste.lst");
        ohne.abbild_stichproben = {};
        fs::remove("liste.lst.abbild");
        const ww::Wortliste gelesen = laden("liste.lst");
        const std::vector<std::string> w = nachbarn(gelesen);
        // Every answer twice: the second comes from the search memory. A
        // search that need not tell where it ended asks the word filter
        // first, which must never take an entry for a missing word.
        std::size_t fehlend = 0, durchgelassen = 0;
        for (int runde = 0; runde < 2; ++runde)
            for (const auto& wort : w) {
                SCOPED_TRACE(wort);
                std::int32_t m_mit = -7, m_ohne = -7, m_text = -7;
                const int r_mit = ww::listensuche(mit, wort.c_str(), &m_mit);
                const int r_ohne = ww::listensuche(ohne, wort.c_str(), &m_ohne);
                EXPECT_EQ(r_mit == 0, r_ohne == 0);
                EXPECT_EQ(r_mit == 0, ww::listensuche(gelesen, wort.c_str(), &m_text) == 0);
                EXPECT_EQ(r_mit == 0, ww::listensuche_einmal(mit, wort.c_str()) == 0);
                EXPECT_EQ(r_mit == 0, ww::listensuche(mit, wort.c_str(), nullptr) == 0);
                EXPECT_EQ(m_mit, m_ohne);
                EXPECT_EQ(m_mit, m_text);
                if (r_mit != 0) {
                    ++fehlend;
                    durchgelassen += ww::filter_vielleicht(mit.filter(), wort.c_str(), wort.size());
                }
            }
        // And it tells nearly all missing words so, even those next to an entry.
        EXPECT_LE(durchgelassen * 20, fehlend);
    }
}

// The typo test of compounds looks its edited forms up in long rows of a
// mapped list through the samples: every verdict is the one it gives on
// the same list read as text. The list crowds the word's beginnings (the
// second byte's rows hold hundreds of entries) and holds one neighbour of
// each kind of edit, a slip of the first letter among them.
TEST_F(Abbild, TypoVerdictsAreTheSameThroughTheSamples) {
    // baumwar (baum + war): its first letter replaced, haumwar, lies in the
    // row of "ha", hundreds of entries long; hartwar: a letter added behind
    // the first, haartwar, in the same row. habzelt (hab + zelt): its
    // neighbour habzel lies behind two rows of hundreds, in the row of "hab".
    std::vector<std::string> w{"in", "zusehen", "hart", "war", "baum", "inusehen", "kzusehen", "haartwar", "haumwar",
                               "hab", "zelt", "habzel"};
    for (char a = 'a'; a <= 'z'; ++a)
        for (char b = 'a'; b <= 'z'; ++b) {
            w.push_back(std::string("in") + a + b + "e");
            w.push_back(std::string("ha") + a + b);
            w.push_back(std::string(1, a) + b + "usehen");
        }
    std::sort(w.begin(), w.end(), [](const std::string& a, const std::string& b) { return ww::sort_function(a.c_str(), b.c_str()) < 0; });
    w.erase(std::unique(w.begin(), w.end()), w.end());
    std::string text;
    for (const auto& e : w) text += e + "\n";
    liste_mit_abbild("liste.lst", text);
    ww::Wortliste mit = laden("liste.lst");
    ASSERT_FALSE(mit.stichproben().empty());
    fs::remove("liste.lst.abbild");
    ww::Wortliste ohne = laden("liste.lst");
    ASSERT_TRUE(ohne.stichproben().empty());
    auto urteile = [](ww::Wortliste& liste) {
        ww::alles_zuruecksetzen();
        ww::listen.standard = std::move(liste);
        std::string u;
        for (const char* wort : {"baumwar", "Baumwar", "inzusehen", "hartwar", "hartbaum", "habzelt"}) {
            std::strcpy(ww::scanner.wort, wort);
            u += ww::such(ww::scanner.wort) == 0 ? '+' : '-';
        }
        liste = std::move(ww::listen.standard);
        return u;
    };
    const std::string durch_proben = urteile(mit);
    EXPECT_EQ(durch_proben, urteile(ohne));
    EXPECT_EQ(durch_proben, "----+-");  // hartbaum: a compound with no word one edit away
}

TEST_F(Abbild, AListWhoseEntriesDoNotRiseIsSearchedWithoutSamples) {
    // Out of order, or an entry twice: the binary search then ends where
    // the order says nothing, so the samples are left out.
    for (const char* text : {"Apfel\nZwetschge\nBirne\n", "Apfel\nBirne\nBirne\nZwetschge\n"}) {
        SCOPED_TRACE(text);
        liste_mit_abbild("liste.lst", text);
        const ww::Wortliste mit = laden("liste.lst");
        ASSERT_NE(mit.abbild, nullptr);
        EXPECT_TRUE(mit.stichproben().empty());
        fs::remove("liste.lst.abbild");
        gleich_suchen(mit, laden("liste.lst"), {"Apfel", "Birne", "Zwetschge", "Birn", "Z"});
    }
    liste_mit_abbild("liste.lst", "Apfel\nBirne\nZwetschge\n");
    EXPECT_FALSE(laden("liste.lst").stichproben().empty());
}

TEST_F(Abbild, AStoredProposalIndexIsTakenOnlyWhenItFitsTheList) {
    // Five entries, two of them class or multi-form entries; the last one
    // is short, so a longer form naming it would read past the buffer.
    schreibe("liste.lst", "Apfel\nBaum\xF0\nHaus,t\xF6,\xF0,\xA6\nZwetschge\nzu\n");
    const ww::Wortliste gelesen = laden("liste.lst");
    ASSERT_EQ(gelesen.abbild, nullptr);
    const ww::Formenindex richtig = aus_dem_text(gelesen, false);
    const std::string gut = ww::formenindex_bytes(gelesen);
    // The stored index: six header fields, the places of the lengths 0 to
    // 50, the plain forms (zu, Apfel, Zwetschge by length), the class entries.
    constexpr std::size_t beginn = 6, formen = beginn + ww::laengste_indexform + 2;
    constexpr std::size_t klassen = formen + 2 * 3;
    ASSERT_EQ(gut.size(), 4 * (klassen + 2 * 2));
    struct Fall {
        const char* was;
        void (*verbiegen)(std::string&);
        bool nur_einfach = false;  // the index asked for
    };
    const Fall faelle[] = {
        {"another version of the index", [](std::string& b) { wort_setzen(b, 0, 2); }},
        {"made for plain entries only", [](std::string& b) { wort_setzen(b, 1, 1); }},
        {"asked for plain entries only", [](std::string&) {}, true},
        {"another longest form", [](std::string& b) { wort_setzen(b, 2, 48); }},
        {"made for another number of entries", [](std::string& b) { wort_setzen(b, 3, 6); }},
        {"the places of the lengths fall", [](std::string& b) { wort_setzen(b, beginn + 3, 3); }},
        {"the last place is not the number of forms", [](std::string& b) { wort_setzen(b, formen - 1, 2); }},
        {"a form names an entry past the last", [](std::string& b) { wort_setzen(b, formen + 1, 5); }},
        {"a negative entry number", [](std::string& b) { wort_setzen(b, formen + 3, ~0u); }},
        {"a form longer than the rest of the buffer", [](std::string& b) { wort_setzen(b, formen + 5, 4); }},
        {"a class entry past the last", [](std::string& b) { wort_setzen(b, klassen + 3, 7); }},
        {"one byte short", [](std::string& b) { b.pop_back(); }},
        {"one byte more", [](std::string& b) { b.push_back('\0'); }},
        {"no index, as compiled forms were written before they had one", [](std::string& b) { b.clear(); }},
    };
    {
        ASSERT_TRUE(ww::abbild_schreiben("liste.lst", gelesen, gut));
        ww::Formenindex index;
        ww::formenindex_bauen(index, laden("liste.lst"), false);
        EXPECT_NE(index.abbild, nullptr);
        EXPECT_TRUE(ww::gleiche_formen(index, richtig));
    }
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        std::string bytes = gut;
        f.verbiegen(bytes);
        ASSERT_TRUE(ww::abbild_schreiben("liste.lst", gelesen, bytes));
        const ww::Wortliste l = laden("liste.lst");
        ASSERT_NE(l.abbild, nullptr);
        // The index is then built from the list.
        ww::Formenindex index;
        ww::formenindex_bauen(index, l, f.nur_einfach);
        EXPECT_EQ(index.abbild, nullptr);
        if (!f.nur_einfach) {
            ww::formen_sammeln(index, l, 1, ww::laengste_indexform);
            EXPECT_TRUE(ww::gleiche_formen(index, richtig));
        }
    }
}

TEST_F(Abbild, ACompiledFormThatDoesNotBelongIsIgnored) {
    const std::string liste = "Apfel\nBirne\nZwetschge\n";
    struct Fall {
        const char* was;
        void (*verderben)();
    };
    const Fall faelle[] = {
        {"list changed, other size", [] { ablegen("liste.lst", "Apfel\nBirne\n"); }},
        {"list changed, same size, other time",
         [] {
             ablegen("liste.lst", "Apfel\nBirne\nZwetschgx\n");
             zeit_setzen("liste.lst", 100);
         }},
        {"only the time changed", [] { zeit_setzen("liste.lst", 200); }},
        {"truncated", [] { fs::resize_file("liste.lst.abbild", fs::file_size("liste.lst.abbild") - 1); }},
        {"truncated to the header", [] { fs::resize_file("liste.lst.abbild", 80); }},
        {"one more byte", [] { ablegen("liste.lst.abbild", lesen("liste.lst.abbild") + "x"); }},
        {"empty", [] { ablegen("liste.lst.abbild", ""); }},
        {"a directory", [] {
             fs::remove("liste.lst.abbild");
             fs::create_directory("liste.lst.abbild");
         }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        fs::remove_all("liste.lst.abbild");
        liste_mit_abbild("liste.lst", liste);
        const std::string vorher = lies("liste.lst");
        f.verderben();
        const ww::Wortliste l = laden("liste.lst");
        EXPECT_EQ(l.abbild, nullptr);
        std::vector<std::string> erwartet;
        const std::string jetzt = lies("liste.lst");
        for (std::size_t a = 0, e; a < jetzt.size(); a = e + 1) {
            e = jetzt.find('\n', a);
            erwartet.push_back(jetzt.substr(a, e - a));
        }
        EXPECT_EQ(eintraege(l), erwartet);
    }
    fs::remove_all("liste.lst.abbild");
}

TEST_F(Abbild, EveryDamagedByteIsNoticed) {
    // Header, index, samples, offsets and text each take their turn: the list is
    // then read as text. A damaged byte of the proposal index after them
    // (its filler, checksum or tables) leaves the list mapped, and the
    // index is built from the list when a run first proposes.
    liste_mit_abbild("liste.lst", "Apfel\nBirne\nZwetschge\n");
    const std::string gut = lies("liste.lst.abbild");
    const std::size_t anhang = gut.size() - anhang_von(gut);
    ASSERT_LT(anhang, gut.size());
    for (std::size_t i = 0; i < gut.size(); ++i) {
        SCOPED_TRACE(i);
        std::string schlecht = gut;
        schlecht[i] = static_cast<char>(schlecht[i] ^ 0x10);
        schreibe("liste.lst.abbild", schlecht);
        const ww::Wortliste l = laden("liste.lst");
        if (i < anhang) {
            EXPECT_EQ(l.abbild, nullptr);
            continue;
        }
        ASSERT_NE(l.abbild, nullptr);
        ww::Formenindex index;
        ww::formenindex_bauen(index, l, false);
        EXPECT_EQ(index.abbild, nullptr);
    }
}

TEST_F(Abbild, AShapeNoLookupCouldRelyOnIsRefusedDespiteRightChecksums) {
    schreibe("liste.lst", "Apfel\nBirne\nZwetschge\n");
    struct Fall {
        const char* was;
        void (*verbiegen)(ww::Wortliste&);
    };
    const Fall faelle[] = {
        {"offsets out of order", [](ww::Wortliste& l) { std::swap(l.datpoint[0], l.datpoint[1]); }},
        {"an offset outside the buffer", [](ww::Wortliste& l) { l.datpoint[2] = 1000; }},
        {"a negative offset", [](ww::Wortliste& l) { l.datpoint[0] = -5; }},
        {"an index cell past the last entry", [](ww::Wortliste& l) { l.position[200] = 3; }},
        {"a negative index cell", [](ww::Wortliste& l) { l.position[10] = -1; }},
        {"no closing zero byte", [](ww::Wortliste& l) { l.listmem.back() = 'x'; }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        ww::Wortliste l = laden("liste.lst");
        // The proposal index is made from the list before it is bent.
        const std::string formen = ww::formenindex_bytes(l);
        f.verbiegen(l);
        ASSERT_TRUE(ww::abbild_schreiben("liste.lst", l, formen));
        EXPECT_EQ(laden("liste.lst").abbild, nullptr);
    }
}

TEST_F(Abbild, TakingUpWordsRewritesAnExistingCompiledFormOnly) {
    ww::dateien.namespecial = "benutzer.lst";
    ww::dateien.namespecial2 = "text.lst";
    liste_mit_abbild("benutzer.lst", "Apfel\nZwetschge\n");
    schreibe("text.lst", "Apfel\n");
    for (const auto& [tabelle, anzahl, wort] :
         {std::tuple{ww::lauftabellen.aufgenommenspecial, &ww::lauftabellen.anzahl_aufgenommenspecial, "Birne"},
          std::tuple{ww::lauftabellen.aufgenommenspecial2, &ww::lauftabellen.anzahl_aufgenommenspecial2, "Mond"}}) {
        std::strcpy(tabelle[0], wort);
        *anzahl = 1;
    }
    ww::schreibeaufgenommenspecial();
    ww::schreibeaufgenommenspecial2();
    EXPECT_EQ(lies("benutzer.lst"), "Apfel\nBirne\nZwetschge\n");
    const ww::Wortliste l = laden("benutzer.lst");
    ASSERT_NE(l.abbild, nullptr);
    EXPECT_EQ(eintraege(l), (std::vector<std::string>{"Apfel", "Birne", "Zwetschge"}));
    EXPECT_EQ(lies("text.lst"), "Apfel\nMond\n");
    EXPECT_FALSE(fs::exists("text.lst.abbild"));
}

}  // namespace
