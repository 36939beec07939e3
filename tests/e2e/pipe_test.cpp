// The pipe mode (-a) as an editor drives it: lines on standard input, one
// answer per word on standard output, an empty line after each line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "helfer.hpp"

namespace {

namespace fs = std::filesystem;

// Feeds whole editor sessions to the programs through standard input and compares standard output
// byte for byte. Sitzung prepares a work directory with German lists, and its pipe method puts -a
// before the options and runs the German program. Successful sessions begin with this banner, so
// the tables hold the answers alone. Later tests follow a word taken up with "*" into the list
// files, check the order of proposals and the English program, and end with options that are
// refused before the banner appears.
const std::string banner = "@(#) International Ispell Version 3.1.20 (but really WORTWART 1.2)\n";

// A small German list in code page 850 (M\x81ller is Müller, Stra\xE1e
// Straße, T\x81r Tür), with a command region and a keyword.
struct Sitzung : e2e::Arbeitsplatz {
    Sitzung() {
        // "Stra\xE1" and "e" are separate literals because "e" is a hex digit and would be drawn
        // into the escape; the "l" after \x81 is none, so "M\x81ller" can stay whole.
        auto listen = e2e::minimal_listen(false, "Autobahn\nHaus\nM\x81ller\nStra\xE1" "e\nT\x81r\neins\nist\nund\n");
        listen["wortwart.dat"] = "\\begin{verbatim} \\end{verbatim}\n";
        listen["wortwart.key"] = "itemize\n";
        schreibe_listen(listen);
    }
    // The input is handed over in one piece, so a session here is a fixed script and does not wait
    // for answers. Its last line may lack a line end.
    e2e::Ergebnis pipe(const std::vector<std::string>& optionen, const std::string& eingabe) const {
        std::vector<std::string> argumente{"-a"};
        argumente.insert(argumente.end(), optionen.begin(), optionen.end());
        return starte(e2e::deutsch, argumente, eingabe);
    }
};

TEST(Pipe, AnswersEveryWordOfALine) {
    const struct {
        const char* name;
        std::vector<std::string> optionen;
        std::string eingabe;
        // "*" stands for a known word, "-" for a compound, "&" for an unknown word with proposals
        // and "#" for one without. The number before the colon counts characters from 0 with the
        // caret included: in "^Haus Hauz" the caret is 0, Haus 1 to 4, the blank 5 and Hauz 6.
        // Without the caret the same word is at 5. Command lines such as "!", "%", "@Hauz" or "-"
        // print nothing, not even the empty line.
        std::string antworten;
    } faelle[] = {
        {"known words", {}, "^Haus und ist\n", "*\n*\n*\n\n"},
        {"a compound", {}, "^Haust\xC3\xBCr\n", "-\n\n"},
        {"unknown with a proposal", {}, "^Hauz\n", "& Hauz 1 1: Haus\n\n"},
        {"proposals of the search over every list", {}, "^Uatobahn Mueller\n",
         "& Uatobahn 1 1: Autobahn\n& Mueller 1 10: M\x81ller\n\n"},
        {"unknown without proposals", {}, "^qqqq\n", "# qqqq 1\n\n"},
        {"a line without the caret", {}, "Haus Hauz\n", "*\n& Hauz 1 5: Haus\n\n"},
        {"an empty line", {}, "\n^\n", "\n\n"},
        {"accents and sharp s decoded", {}, "^M\\\"uller Stra\\ss e Gr\"o\"se\n", "*\n*\n# Gr\"o\"se 20\n\n"},
        {"the word as written, with its notation", {}, "^M\\\"ulller\n", "& M\\\"ulller 1 1: M\x81ller\n\n"},
        {"an accent the tables lack: no proposals", {}, "^na\\\"ive Hauz\n", "# na\\\"ive 1\n& Hauz 1 9: Haus\n\n"},
        {"a closing brace is not part of the word", {}, "^{\\em Hauz}\n", "& Hauz 1 6: Haus\n\n"},
        {"commands, mathematics and comments skipped", {}, "^\\textbf{Haus} $x + qqqq$ % qqqq\n", "*\n\n"},
        {"keywords skipped", {}, "^\\begin{itemize} Haus\n", "*\n\n"},
        {"UTF-8 characters before the word count once", {}, "^T\xC3\xBCr \xE2\x80\x9EHauz\n", "*\n& Hauz 1 6: Haus\n\n"},
        {"proposals in the line's UTF-8", {}, "^\xC3\xA4 M\xC3\xBClller\n", "*\n& M\xC3\xBClller 1 3: M\xC3\xBCller\n\n"},
        {"--encoding=utf-8 for an ASCII line", {"--encoding=utf-8"}, "^Mller\n", "& Mller 1 1: M\xC3\xBCller\n\n"},
        {"a byte that is no UTF-8 counts as one character", {"--encoding=utf-8"}, "^\xFF Hauz\n",
         "& Hauz 1 3: Haus\n\n"},
        {"a word is answered up to a blank in its notation", {"--encoding=utf-8"}, "^Xtra\\ss e und\n",
         "& Xtra\\ss 1 1: Stra\xC3\x9F" "e\n*\n\n"},
        {"ISO-8859-1 for an 8-bit dictionary", {"-d", "deutsch8"}, "^T\xFCr M\xFClller\n",
         "*\n& M\xFClller 1 5: M\xFCller\n\n"},
        {"code page 850 otherwise", {}, "^T\x81r M\x81lller\n", "*\n& M\x81lller 1 5: M\x81ller\n\n"},
        {"terse mode on and off", {}, "!\n^Haus Hauz\n%\n^Haus\n", "& Hauz 1 6: Haus\n\n*\n\n"},
        {"mathematics across lines", {}, "^eins $x\n^y$ Hauz\n", "*\n\n& Hauz 1 4: Haus\n\n"},
        {"a command region across lines", {}, "^\\begin{verbatim} Hauz\n^Hauz \\end{verbatim} Hauz\n",
         "\n& Hauz 1 21: Haus\n\n"},
        {"TeX mode off and on", {}, "-\n^$Hauz$ \\Haus\n+\n^$Hauz$\n", "& Hauz 1 2: Haus\n*\n\n\n"},
        {"accepted for the session", {}, "@Hauz\n^Hauz\n", "*\n\n"},
        {"taken up in lower case", {}, "&Hauz\n^hauz Hauz\n", "*\n*\n\n"},
        {"taken up as written in TeX notation", {}, "*M\\\"ulller\n^M\\\"ulller\n", "*\n\n"},
        {"tilde commands ignored", {}, "~tex\n^Haus\n", "*\n\n"},
        {"options clients pass", {"-m", "-B", "-C", "-S", "-t", "-d", "de_DE"}, "^Haus\n", "*\n\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // A new session for each row, so that a word accepted with "@", "&" or "*" in one row is
        // not known in the next.
        Sitzung s;
        const e2e::Ergebnis e = s.pipe(f.optionen, f.eingabe);
        EXPECT_EQ(e.code, 0) << e.fehler;
        EXPECT_EQ(e.fehler, "");
        // The comparison is exact, so a missing empty line after a text line fails as surely as a
        // wrong answer.
        EXPECT_EQ(e.aus, banner + f.antworten);
    }
}

TEST(Pipe, TakenUpWordIsKnownAndInTheUserListAfterHash) {
    Sitzung s;
    s.schreibe("eigene.lst", "A\n");
    // The session goes on after '#': the word stays known.
    const e2e::Ergebnis e = s.pipe({"-p", "eigene"}, "^Zork\n*Zork\n^Zork\n#\n^Zork Hauz\n");
    EXPECT_EQ(e.code, 0) << e.fehler;
    // The first ^Zork is unknown and gets a proposal. *Zork and # print nothing, and both later
    // lines answer Zork with "*". Hauz in the last line shows that checking still works after the
    // list was written.
    EXPECT_EQ(e.aus, banner + "& Zork 1 1: T\x81r\n\n*\n\n*\n& Hauz 1 6: Haus\n\n");
    EXPECT_EQ(s.lies("eigene.lst"), "A\nZork\n");
    // The standard lists are left as they were.
    EXPECT_EQ(s.lies("listen/wortwart.erg"), " \n");
}

TEST(Pipe, EndOfInputWritesTheWordsBackAndCreatesNoOtherFile) {
    Sitzung s;
    // Without a user list the word goes where a run puts it: the supplement list.
    const e2e::Ergebnis e = s.pipe({}, "*Zork\n^Zork");
    EXPECT_EQ(e.code, 0) << e.fehler;
    // The last line, ^Zork, has no line end and is still answered, including the empty line that
    // closes an answer.
    EXPECT_EQ(e.aus, banner + "*\n\n");
    // No "#" was sent, so it is the end of input that brings the word into the file.
    EXPECT_EQ(s.lies("listen/wortwart.erg"), "Zork\n");
    std::vector<std::string> dateien;
    // The iterator does not descend into subdirectories, and its order is unspecified; with a
    // single expected entry the order cannot matter.
    for (const auto& eintrag : fs::directory_iterator(s.pfad())) dateien.push_back(eintrag.path().filename().string());
    EXPECT_EQ(dateien, std::vector<std::string>{"listen"});  // no log, no output file
}

TEST(Pipe, AMissingUserListIsCreatedWithoutAQuestion) {
    Sitzung s;
    const e2e::Ergebnis e = s.pipe({"-p", "neu"}, "*Zork\n");
    EXPECT_EQ(e.code, 0) << e.fehler;
    EXPECT_EQ(e.fehler, "");
    EXPECT_EQ(e.aus, banner);
    // The name is given without extension and gets .lst. The new list begins with the line "A",
    // the content that the test with an existing user list writes itself.
    EXPECT_EQ(s.lies("neu.lst"), "A\nZork\n");
}

// An editor offers the first proposal most readily: the pipe gives them
// best first, as the dialogue does under /r, where the dialogue's default
// block offers hose, house, hover, mouse, horse.
TEST(Pipe, ProposalsComeBestFirst) {
    e2e::Arbeitsplatz p;
    p.schreibe_listen(e2e::minimal_listen(true, "abide\nhorse\nhose\nhouse\nhover\nmouse\nsat\nthe\nzebra\n"));
    const e2e::Ergebnis e = p.starte(e2e::englisch, {"-a"}, "^the hovse sat\n");
    EXPECT_EQ(e.code, 0) << e.fehler;
    // horse, hose and house are one letter change away from hovse, hover and mouse two, and the
    // nearer group comes first. abide and zebra are in the list but are not offered.
    EXPECT_EQ(e.aus, banner + "*\n& hovse 5 5: horse, hose, house, hover, mouse\n*\n\n");
}

TEST(Pipe, EnglishBuildAndEnglishLists) {
    e2e::Arbeitsplatz p;
    p.schreibe_listen(e2e::minimal_listen(true, "and\nhorse\nhouse\nthe\n"));
    // Both rows expect the same answers, so naming en_US must not change what the English program
    // does by itself. They can share one work directory because the input takes up no word.
    const struct {
        std::vector<std::string> argumente;
    } faelle[] = {{{"-a"}}, {{"-a", "-d", "en_US"}}};
    for (const auto& f : faelle) {
        const e2e::Ergebnis e = p.starte(e2e::englisch, f.argumente, "^the hovse\n");
        EXPECT_EQ(e.code, 0) << e.fehler;
        EXPECT_EQ(e.aus, banner + "*\n& hovse 2 5: horse, house\n\n");
    }
    // English lists without the German double-quote notations: "a is no umlaut.
    const e2e::Ergebnis e = p.starte(e2e::englisch, {"-a", "-d", "english"}, "^\"and\"\n");
    // Read with the German notation, "a would become an umlaut and the word would no longer be
    // "and". The quotes around it are not part of the word.
    EXPECT_EQ(e.aus, banner + "*\n\n");
}

TEST(Pipe, VersionRequestsAndRefusedOptions) {
    Sitzung s;
    // These go through starte and not through pipe: the version line is printed without -a, and it
    // is the same line that opens a session.
    for (const char* v : {"-v", "-vv"}) {
        SCOPED_TRACE(v);
        const e2e::Ergebnis e = s.starte(e2e::deutsch, {v});
        EXPECT_EQ(e.code, 0);
        EXPECT_EQ(e.aus, banner);
    }
    const struct {
        std::vector<std::string> optionen;
        // The beginning of the expected error text. The rows without a line end leave room for
        // more text after the message.
        std::string meldung;
    } faelle[] = {
        {{"-x"}, "Unbekannte Option im Pipe-Betrieb: -x !\n"},
        {{"-m", "--lang=de"}, "Unbekannte Option im Pipe-Betrieb: --lang=de !\n"},
        {{"-d", "francais"}, "Unbekanntes W\x94rterbuch: francais !"},
        {{"--encoding=koi8-r"}, "Unbekannte Kodierung: koi8-r !"},
        {{"-p"}, "Die Option -p braucht ein Argument!\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.meldung);
        const e2e::Ergebnis e = s.pipe(f.optionen, "^Haus\n");
        EXPECT_EQ(e.code, 2);
        // Not even the banner is printed, so a client does not take the refused start for a
        // running session.
        EXPECT_EQ(e.aus, "");
        // rfind from position 0 returns 0 if the error text begins with the message and npos
        // otherwise.
        EXPECT_EQ(e.fehler.rfind(f.meldung, 0), 0u) << e.fehler;
    }
}

}  // namespace
