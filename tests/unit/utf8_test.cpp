// UTF-8 documents: which files are taken for UTF-8, their lines in code
// page 850 form, and the way back to the file's own bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "driver/kodierung.hpp"
#include "driver/lauf.hpp"
#include "driver/zeilenschleife.hpp"
#include "ein_aus.hpp"

namespace {

using testhilfe::inhalt_von;
using testhilfe::mit_inhalt;

// The fixture drives the program's own read and write loop on temporary files: oeffnen sets up
// both streams and the encoding, neuezeile delivers a line in code page 850 form, and schreiben
// turns the finished line back into the bytes of the file.
class Utf8 : public testhilfe::MitEinUndAus {
protected:
    // Opens a document as the main source, with an empty output.
    void oeffnen(const std::string& inhalt) {
        ww::dateien.ein = mit_inhalt(inhalt);
        ww::dateien.aus = std::tmpfile();
        // Needs the input stream to be set, as the encoding is decided from the content, and must
        // come before the first line is read.
        ww::kodierung_oeffnen(ww::dateien.ein, true);
    }
    // Only reads. The originals of the placeholders therefore stay in the queue, where a test can
    // count them.
    std::vector<std::string> alle_zeilen() {
        std::vector<std::string> zeilen;
        while (ww::neuezeile()) zeilen.push_back(ww::zeilen.linein);
        return zeilen;
    }
    // Every line read goes out unchanged, as after a quit.
    std::string durchgereicht() {
        // Each line is written before the next is read, so the placeholders meet their originals
        // in the order in which they were queued.
        while (ww::neuezeile()) {
            ww::zeilen.fertig = ww::zeilen.linein;
            ww::schreiben();
        }
        return inhalt_von(ww::dateien.aus);
    }
};

TEST_F(Utf8, DetectionNeedsValidUtf8WithAMultiByteSequence) {
    struct Fall {
        const char* name;
        std::string inhalt;
        bool utf8;
    };
    // With 16383 letters in front, the byte 0xC3 is number 16384 and its continuation byte is the
    // first of the next block. The check has to carry an unfinished sequence over, both to accept
    // it and to reject a wrong second byte.
    const std::string rand(16383, 'x');  // the next byte ends the first block read
    const std::vector<Fall> faelle = {
        {"empty", "", false},
        {"ASCII only", "plain text\n", false},
        {"umlauts", "Gr\xC3\xB6\xC3\x9F" "e\n", true},
        {"byte-order mark alone", "\xEF\xBB\xBF" "abc\n", true},
        {"emoji", "a \xF0\x9F\x98\x80\n", true},
        {"code page 850 umlauts", "Gr\x94\xE1" "e\n", false},
        {"UTF-8 with one code page 850 byte", "Gr\xC3\xB6\xC3\x9F" "e \x84\n", false},
        {"sequence cut at the end", "Gr\xC3\xB6\xC3", false},
        {"overlong form", "a\xC0\x80\n", false},
        {"overlong three-byte form", "a\xE0\x80\xAF\n", false},
        {"surrogate", "a\xED\xA0\x80\n", false},
        {"past U+10FFFF", "a\xF4\x90\x80\x80\n", false},
        {"sequence across the block boundary", rand + "\xC3\xB6\n", true},
        {"broken across the block boundary", rand + "\xC3x\n", false},
    };
    // Pure ASCII counts as not UTF-8, since no conversion is needed, while a byte-order mark alone
    // is enough. A single invalid byte anywhere decides against UTF-8, even after valid umlauts.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        std::FILE* datei = mit_inhalt(f.inhalt);
        EXPECT_EQ(ww::ist_utf8_datei(datei), f.utf8);
        EXPECT_EQ(std::ftell(datei), 0) << "the file is read from its start afterwards";
        std::fclose(datei);
    }
}

// A pipe cannot be rewound, so bytes read for the detection would be missing from the document.
// The answer is therefore no, even though this text is valid UTF-8.
TEST_F(Utf8, APipeIsNotLookedAtAndLosesNothing) {
    int enden[2];
    ASSERT_EQ(pipe(enden), 0);
    const std::string text = "Gr\xC3\xB6\xC3\x9F" "e\n";
    ASSERT_EQ(write(enden[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    // The writing end has to be closed before the read below; otherwise fread would wait for more
    // bytes instead of reaching the end of the input.
    close(enden[1]);
    std::FILE* rohr = fdopen(enden[0], "rb");
    EXPECT_FALSE(ww::ist_utf8_datei(rohr));
    // Filled with zeros and longer than the text, so the bytes read can be compared as a
    // terminated string.
    char puffer[32] = {};
    EXPECT_EQ(std::fread(puffer, 1, sizeof puffer, rohr), text.size());
    EXPECT_EQ(std::string(puffer), text);
    // Closes the reading end as well, because fdopen handed the descriptor over to the stream.
    std::fclose(rohr);
}

TEST_F(Utf8, LinesArriveInCodePage850FormWithPlaceholders) {
    // ö ß é become their code page 850 letters; quotes, the ellipsis, the
    // emoji, the byte-order mark and literal placeholder bytes do not.
    oeffnen("\xEF\xBB\xBF\xE2\x80\x9EGr\xC3\xB6\xC3\x9F" "e\xE2\x80\x9C caf\xC3\xA9\xE2\x80\xA6 \xF0\x9F\x98\x80\r\n"
            "a\x1A" "b\x1F" "c");
    const std::vector<std::string> erwartet = {"\x1A\x1AGr\x94\xE1" "e\x1A caf\x82\x1A \x1A\r\n", "a\x1A" "b\x1A" "c"};
    EXPECT_EQ(alle_zeilen(), erwartet);
    // Five come from the first line: the byte-order mark, two quotes, the ellipsis and the emoji.
    // The two literal control bytes of the second line make seven.
    EXPECT_EQ(ww::kodierung.warteschlange.size(), 7u);
}

TEST_F(Utf8, ChunksCountCodePage850BytesAndNeverSplitACharacter) {
    // 300 umlauts are 600 bytes in the file and 300 in code page 850 form.
    std::string zeile;
    for (int i = 0; i < 300; ++i) zeile += "\xC3\xBC";
    oeffnen(zeile + "\n");
    // The limit of 249 counts converted characters: 249 umlauts fill the first chunk, and the
    // other 51 come with the line feed. Counted in file bytes, the limit would fall inside the
    // 125th umlaut.
    const std::vector<std::string> erwartet = {std::string(249, '\x81'), std::string(51, '\x81') + "\n"};
    EXPECT_EQ(alle_zeilen(), erwartet);
}

TEST_F(Utf8, LinesAreReadWholeWithZeroBytesAndCharactersAcrossTheByteLimit) {
    struct Fall {
        const char* name;
        std::string inhalt;
        std::size_t max;
        std::vector<std::string> bytes;   // as read (code page 850 files)
        std::vector<std::string> utf8;    // in code page 850 form (UTF-8 files)
    };
    const std::string a248(248, 'a');
    // The same bytes go through both readers. They differ where a character straddles the limit:
    // after 248 letters the raw reader separates 0xC3 from 0xBC, while the UTF-8 reader counts the
    // umlaut as one and keeps it whole. Texts with zero bytes are given a length, as the literal
    // would otherwise end early.
    const std::vector<Fall> faelle = {
        {"zero bytes are data", std::string("a\0b\n\0\nc", 7), 249,
         {std::string("a\0b\n", 4), std::string("\0\n", 2), "c"}, {std::string("a\0b\n", 4), std::string("\0\n", 2), "c"}},
        {"a zero byte last", std::string("ab\0", 3), 249, {std::string("ab\0", 3)}, {std::string("ab\0", 3)}},
        {"empty lines", "\n\n", 249, {"\n", "\n"}, {"\n", "\n"}},
        {"the limit, then its line feed", std::string(249, 'x') + "\n", 249, {std::string(249, 'x'), "\n"},
         {std::string(249, 'x'), "\n"}},
        {"a smaller limit", "abcdef\n", 4, {"abcd", "ef\n"}, {"abcd", "ef\n"}},
        {"a character across the limit", a248 + "\xC3\xBC" "b\n", 249, {a248 + "\xC3", "\xBC" "b\n"},
         {a248 + "\x81", "b\n"}},
        {"a character across the limit, nothing after it", a248 + "\xC3\xBC", 249, {a248 + "\xC3", "\xBC"},
         {a248 + "\x81"}},
        {"a placeholder byte in ASCII", "a\x1A" "b\n", 249, {"a\x1A" "b\n"}, {"a\x1A" "b\n"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        std::FILE* datei = mit_inhalt(f.inhalt);
        std::vector<std::string> bytes;
        char puffer[ww::maxzeile + 3];
        // A length of 0 marks the end of the file. The string is built with the length returned,
        // so zero bytes within a line are kept.
        for (std::size_t n; (n = ww::roh_lesen(datei, puffer, f.max)) > 0;) bytes.emplace_back(puffer, n);
        EXPECT_EQ(bytes, f.bytes);
        // The second reader has to start from the beginning of the same file.
        std::rewind(datei);
        std::vector<std::string> utf8;
        // The comma reads first and tests afterwards. An empty string means the end of the file;
        // an empty line still holds its line feed and does not stop the loop.
        for (std::string zeile; ww::utf8_zeile_lesen(datei, zeile, f.max), !zeile.empty();) utf8.push_back(zeile);
        EXPECT_EQ(utf8, f.utf8);
        std::fclose(datei);
    }
}

TEST_F(Utf8, OnlyASCIIWithoutControlBytesOfTheConversionIsPlain) {
    // Each byte that matters, at every place of texts shorter and longer than
    // an eight-byte word.
    EXPECT_TRUE(ww::schlicht(""));
    // The explicit length keeps the zero byte in the middle from ending the text; the 32 bytes
    // include the terminating zero of the literal.
    EXPECT_TRUE(ww::schlicht(std::string("\x7F\x1B\x1E\x19\0 plain text, longer than 8", 32)));
    // The filler 0x1B and 0x1E look like the control bytes at a first
    // glance and are plain all the same.
    for (const char fueller : {'a', '\x1B', '\x1E'}) {
        // The two control bytes of the conversion, and bytes with the top bit set, from the
        // lowest, 0x80, to the highest, 0xFF.
        for (const char c : {'\x1A', '\x1F', '\x80', '\xFF', '\xC3'}) {
            // Up to 37 bytes gives four full words of eight and a remainder of five, so each
            // position within a word and in the tail behind it is tried.
            for (std::size_t laenge = 1; laenge <= 37; ++laenge) {
                EXPECT_TRUE(ww::schlicht(std::string(laenge, fueller)));
                for (std::size_t wo = 0; wo < laenge; ++wo) {
                    SCOPED_TRACE(std::to_string(laenge) + " bytes, at " + std::to_string(wo));
                    std::string text(laenge, fueller);
                    text[wo] = c;
                    EXPECT_FALSE(ww::schlicht(text));
                }
            }
        }
    }
}

TEST_F(Utf8, ACodePage850FileIsReadAndWrittenAsEver) {
    const std::string text = "Gr\x94\xE1" "e \x1A\x1F\n" + std::string(300, '\x81') + "\n";
    oeffnen(text);
    // The lone byte 0x94 is not valid UTF-8, so the file is taken as code page 850. Its 0x1A and
    // 0x1F are then ordinary data, and the queue must stay empty.
    EXPECT_EQ(ww::kodierung.art, ww::Dateikodierung::cp850);
    EXPECT_EQ(durchgereicht(), text);
    EXPECT_TRUE(ww::kodierung.warteschlange.empty());
}

// Text made of pieces that matter for the conversion: ASCII words and
// markup, letters of code page 850, characters it lacks (two, three and
// four bytes), literal placeholder and drop bytes, NUL, line ends of both
// kinds and lines longer than a chunk.
std::string erzeugter_text(std::mt19937& zufall) {
    // The zero byte is built with a count, because a string made from the literal alone would be
    // empty.
    static const std::vector<std::string> stuecke = {
        "Wort ", "\\emph{x} ", "$a$", "% Kommentar", "\\\"a", "\"o", "{\\ss}", " ",
        "\xC3\xA4", "\xC3\x9F", "\xC3\x89", "\xC2\xA0", "\xC2\xA7", "\xE2\x94\x80",
        "\xE2\x80\x9E", "\xE2\x80\x93", "\xE2\x80\xA6", "\xE2\x82\xAC", "\xCE\xB1", "\xD0\x96",
        "\xF0\x9F\x98\x80", "\xEF\xBB\xBF", "\x1A", "\x1F", std::string(1, '\0'), "\r\n", "\n",
    };
    // Both bounds are inclusive, hence the size less one.
    std::uniform_int_distribution<std::size_t> wahl(0, stuecke.size() - 1);
    std::uniform_int_distribution<int> laenge(0, 400);
    // The byte-order mark makes the text count as UTF-8 even if no pieces or only ASCII ones are
    // drawn; the test that uses it asserts this.
    std::string text = "\xEF\xBB\xBF";
    for (int i = laenge(zufall); i > 0; --i) text += stuecke[wahl(zufall)];
    if (zufall() % 3 == 0) {
        for (int i = 0; i < 120; ++i) text += "\xC3\xB6\xE2\x80\x99";  // a line of 240 characters, 600 bytes
    }
    return text;
}

TEST_F(Utf8, GeneratedTextsComeBackByteForByte) {
    // A fixed seed repeats the same texts on each run with the same library, so the round number
    // in a failure message is enough to find the text again.
    std::mt19937 zufall(850);
    for (int runde = 0; runde < 300; ++runde) {
        const std::string text = erzeugter_text(zufall);
        SCOPED_TRACE(runde);
        oeffnen(text);
        ASSERT_EQ(ww::kodierung.art, ww::Dateikodierung::utf8);
        std::size_t chunks = 0;
        while (ww::neuezeile()) {
            // The limit must hold for the converted line, however many bytes it took up in the
            // file.
            ASSERT_LE(ww::zeilen.linein.size(), ww::maxzeile);
            ++chunks;
            ww::zeilen.fertig = ww::zeilen.linein;
            ww::schreiben();
        }
        ASSERT_EQ(inhalt_von(ww::dateien.aus), text);
        EXPECT_TRUE(ww::kodierung.warteschlange.empty());
        std::fclose(ww::dateien.ein);
        std::fclose(ww::dateien.aus);
        // Each round opens new files. The closed streams are dropped and the encoding state is
        // reset, so nothing from this text reaches the next one.
        ww::dateien.ein = ww::dateien.aus = nullptr;
        ww::kodierung.reset();
    }
}

TEST_F(Utf8, ASpanGivenUpTakesTheOriginalsOfItsPlaceholdersAlong) {
    // The line holds three placeholders; the middle one is inside the
    // word that the dialogue removes or replaces.
    oeffnen("\xE2\x80\x9Eja\xE2\x80\x9C M\\\"\xE2\x80\x99x \xF0\x9F\x98\x80\n");
    ASSERT_TRUE(ww::neuezeile());
    const std::string& zeile = ww::zeilen.linein;
    // The span runs from the M to the blank before the emoji. Of the placeholders in the line,
    // only the one for the apostrophe lies within it.
    const std::size_t anfang = zeile.find('M');
    const std::size_t ende = zeile.find(' ', anfang);
    const std::string span = zeile.substr(anfang, ende - anfang);
    // One placeholder in the span gives one byte 0x1F; the letters of the span leave nothing
    // behind.
    EXPECT_EQ(ww::wegfall_marken(span), "\x1F");

    // When the line is written, 0x1F takes one original from the queue without printing it.
    // Without this mark the next placeholder would receive the apostrophe, and the emoji would be
    // left over.
    ww::zeilen.fertig = zeile.substr(0, anfang) + ww::wegfall_marken(span) + "Maus" + zeile.substr(ende);
    ww::schreiben();
    EXPECT_EQ(inhalt_von(ww::dateien.aus), "\xE2\x80\x9Eja\xE2\x80\x9C Maus \xF0\x9F\x98\x80\n");
    EXPECT_TRUE(ww::kodierung.warteschlange.empty());
}

TEST_F(Utf8, UmlautTranslationWorksOnTheCodePage850Form) {
    oeffnen("Gr\xC3\xB6\xC3\x9F" "e \xE2\x80\x9Ex\xE2\x80\x9C\n");
    // Switched on after opening and before the lines are written. The letters 0x94 and 0xE1 are
    // replaced by their TeX spellings, while the placeholders of the quotes still get their
    // originals back.
    ww::optionen.ersetz = ww::an;
    EXPECT_EQ(durchgereicht(), "Gr\"o{\\ss}e \xE2\x80\x9Ex\xE2\x80\x9C\n");
}

TEST_F(Utf8, CorrectionsForAUtf8Document) {
    struct Fall {
        const char* name;
        bool utf8_datei;
        bool terminal;
        std::string getippt;
        std::string erwartet;
    };
    // Typed text is converted only if the document is UTF-8, the input does not come from the
    // terminal, and the bytes are valid UTF-8. A character that code page 850 lacks becomes a
    // question mark, since a placeholder would need an original in the queue.
    const std::vector<Fall> faelle = {
        {"UTF-8 from a pipe", true, false, "Gr\xC3\xB6\xC3\x9F" "e", "Gr\x94\xE1" "e"},
        {"a character code page 850 lacks", true, false, "\xE2\x80\x9Eja", "?ja"},
        {"code page 850 bytes from a pipe stay", true, false, "Gr\x94\xE1" "e", "Gr\x94\xE1" "e"},
        {"ASCII stays", true, false, "Haus", "Haus"},
        {"the terminal has converted already", true, true, "\xC3\xB6", "\xC3\xB6"},
        {"a code page 850 document takes the bytes", false, false, "Gr\xC3\xB6", "Gr\xC3\xB6"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // The conversion depends on this setting alone, so the cases need no open document.
        ww::kodierung.art = f.utf8_datei ? ww::Dateikodierung::utf8 : ww::Dateikodierung::cp850;
        EXPECT_EQ(ww::getippt_umwandeln(f.getippt, f.terminal), f.erwartet);
    }
    // Control bytes of a correction would take originals that are not theirs.
    std::string korrektur = "a\x1A" "b\x1F";
    ww::kodierung.art = ww::Dateikodierung::cp850;
    ww::steuerbytes_ersetzen(korrektur);
    // In a code page 850 document these bytes stand for nothing else, so they stay as typed.
    EXPECT_EQ(korrektur, "a\x1A" "b\x1F");
    ww::kodierung.art = ww::Dateikodierung::utf8;
    ww::steuerbytes_ersetzen(korrektur);
    EXPECT_EQ(korrektur, "a?b?");
}

TEST_F(Utf8, ThePeekedNextLineIsCutByCharacters) {
    std::string lang;
    for (int i = 0; i < 120; ++i) lang += "\xC3\xBC";
    std::string gekuerzt;
    // The limit counts characters: of the 120 umlauts, 240 bytes, 98 are shown, which is 196
    // bytes. A cut by bytes would show about half as many.
    for (int i = 0; i < 98; ++i) gekuerzt += "\xC3\xBC";
    struct Fall {
        const char* name;
        std::string rest;
        std::string gezeigt;
    };
    const std::vector<Fall> faelle = {
        {"short line", "\xC3\xA4" "b \xF0\x9F\x98\x80\r\nweiter\n", "\xC3\xA4" "b \xF0\x9F\x98\x80\r\n"},
        {"long line: 98 characters shown", lang + "\n", gekuerzt + "\n"},
        {"last line without line feed", "\xC3\xA4" "b", "\xC3\xA4" "b\n"},
        {"end of the file", "", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        std::FILE* datei = mit_inhalt("erste\n" + f.rest);
        // Six is the length of the first line with its line feed, so the preview starts in the
        // middle of the file, as it does while a document is being read.
        std::fseek(datei, 6, SEEK_SET);
        // The 99 leaves room for 98 characters and a line feed. The line feed is added if it was
        // cut off or missing, but at the end of the file the result stays empty.
        EXPECT_EQ(ww::utf8_vorschau(datei, 99), f.gezeigt);
        // The preview must put the position back, or the line shown would be skipped when the
        // document is read on.
        EXPECT_EQ(std::ftell(datei), 6);
        std::fclose(datei);
    }
}

TEST_F(Utf8, ReportsAndNamesAsTheFileSpellsThem) {
    oeffnen("\\input{gr\xC3\xB6\xC3\x9F" "e\xE2\x80\x99s} x\n");
    ASSERT_TRUE(ww::neuezeile());
    const std::string& zeile = ww::zeilen.linein;
    const std::size_t anfang = zeile.find('{') + 1;
    // The range begins behind the opening brace and ends before the closing one. The line has not
    // been written yet, so the original of the apostrophe is still in the queue and can be put
    // back into the name.
    EXPECT_EQ(ww::urschrift(zeile, anfang, zeile.find('}')), "gr\xC3\xB6\xC3\x9F" "e\xE2\x80\x99s");

    // A report has no original at hand for a placeholder, so it shows the replacement character
    // U+FFFD, while 0x81 becomes the two bytes of its umlaut.
    EXPECT_EQ(ww::bericht("M\x81he\x1A"), "M\xC3\xBChe\xEF\xBF\xBD");
    // Only the encoding of the main document is changed here, and the report then keeps its code
    // page 850 bytes although the open file is UTF-8.
    ww::kodierung.haupt = ww::Dateikodierung::cp850;
    EXPECT_EQ(ww::bericht("M\x81he"), "M\x81he");
}

}  // namespace
