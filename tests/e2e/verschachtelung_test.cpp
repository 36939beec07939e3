// Nested input files: following \input and \include, the exchange of each
// nested file with its ".old" file, the depth limit and the refusals.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "helfer.hpp"

namespace {

namespace fs = std::filesystem;

// With the umlaut translation on, a file that went through the checker
// differs from its source: an exchanged file holds the translation and its
// ".old" file the text as it was.
const std::string umlaut = "Gr\x94\xE1" "e\n";
const std::string uebersetzt = "Gr\"o{\\ss}e\n";

class Verschachtelung : public ::testing::Test {
protected:
    e2e::Arbeitsplatz platz;
    void SetUp() override { platz.schreibe_listen(e2e::minimal_listen(true, "")); }
    e2e::Ergebnis pruefe(std::vector<std::string> argumente = {}) const {
        argumente.insert(argumente.begin(), "haupt");
        return platz.starte(e2e::englisch, argumente);
    }
    // A file that was checked: the translation under its name, its
    // previous text in the ".old" file.
    void geprueft(const std::string& stamm, const std::string& vorher) const {
        SCOPED_TRACE(stamm);
        std::string nachher = vorher;
        for (std::size_t p; (p = nachher.find(umlaut)) != std::string::npos;) nachher.replace(p, umlaut.size(), uebersetzt);
        EXPECT_EQ(platz.lies(stamm + ".tex"), nachher);
        EXPECT_EQ(platz.lies(stamm + ".old"), vorher);
    }
    void unberuehrt(const std::string& stamm, const std::string& vorher) const {
        SCOPED_TRACE(stamm);
        EXPECT_EQ(platz.lies(stamm + ".tex"), vorher);
        EXPECT_FALSE(platz.gibt(stamm + ".old"));
    }
};

TEST_F(Verschachtelung, FollowsFourLevelsAndRefusesTheFifth) {
    for (int tiefe = 1; tiefe <= 5; ++tiefe) {
        SCOPED_TRACE(tiefe);
        e2e::Arbeitsplatz eigener;
        eigener.schreibe_listen(e2e::minimal_listen(true, ""));
        // haupt includes d1, d1 includes d2, ... down to d<tiefe>
        std::vector<std::string> texte;
        for (int i = 0; i <= tiefe; ++i) {
            std::string text = "vor " + umlaut;
            if (i < tiefe) text += "\\input{d" + std::to_string(i + 1) + "} " + umlaut;
            text += "nach\n";
            texte.push_back(text);
            eigener.schreibe(i == 0 ? "haupt.tex" : "d" + std::to_string(i) + ".tex", text);
        }
        const e2e::Ergebnis e = eigener.starte(e2e::englisch, {"haupt", "/u", "/q"});
        EXPECT_EQ(e.code, 0) << e.fehler;

        // the "Checking" lines in order, on standard output and in the log
        const std::string log = eigener.lies("wortwart.log");
        std::size_t in_aus = 0;
        std::size_t in_log = 0;
        for (int i = 1; i <= std::min(tiefe, 4); ++i) {
            const std::string name = "d" + std::to_string(i) + ".tex";
            in_aus = e.aus.find("\nChecking " + name + " \n", in_aus);
            EXPECT_NE(in_aus, std::string::npos) << name << e.aus;
            in_log = log.find("Checking " + name + " \n", in_log);
            EXPECT_NE(in_log, std::string::npos) << name << log;
        }
        const std::string verweigert = "\nToo many nested input-files!\nd5 will not be checked!\n";
        EXPECT_EQ(e.fehler, tiefe == 5 ? verweigert : "");
        EXPECT_EQ(log.find(verweigert) != std::string::npos, tiefe == 5) << log;

        for (int i = 0; i <= tiefe; ++i) {
            const std::string stamm = i == 0 ? "haupt" : "d" + std::to_string(i);
            SCOPED_TRACE(stamm);
            std::string nachher = texte[static_cast<std::size_t>(i)];
            for (std::size_t p; (p = nachher.find(umlaut)) != std::string::npos;)
                nachher.replace(p, umlaut.size(), uebersetzt);
            if (i == 5) {
                EXPECT_EQ(eigener.lies(stamm + ".tex"), texte[5]);
                EXPECT_FALSE(eigener.gibt(stamm + ".old"));
            } else {
                EXPECT_EQ(eigener.lies(stamm + ".tex"), nachher);
                EXPECT_EQ(eigener.lies(stamm + ".old"), texte[static_cast<std::size_t>(i)]);
            }
        }
    }
}

TEST_F(Verschachtelung, WhichCommandsAreRequests) {
    const struct {
        const char* name;
        std::string zeile;
        std::vector<std::string> argumente;
        std::vector<std::string> gefolgt;
        std::vector<std::string> nicht;
    } faelle[] = {
        {"include like input", "\\include{a}\n", {}, {"a"}, {"b"}},
        {"name after a blank, with extension", "\\input b.tex\n", {}, {"b"}, {"a"}},
        {"only the last of a line", "\\input{a}\\input{b}\n", {}, {"b"}, {"a"}},
        {"letters after the command word", "\\inputenc{a} \\includeonly{b}\n", {}, {}, {"a", "b"}},
        {"following off", "\\input{a} \\include{b}\n", {"/i"}, {}, {"a", "b"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        e2e::Arbeitsplatz eigener;
        eigener.schreibe_listen(e2e::minimal_listen(true, ""));
        const std::string haupt = f.zeile + umlaut;
        eigener.schreibe("haupt.tex", haupt);
        eigener.schreibe("a.tex", "a " + umlaut);
        eigener.schreibe("b.tex", "b " + umlaut);
        std::vector<std::string> argumente = {"haupt", "/u", "/q"};
        argumente.insert(argumente.end(), f.argumente.begin(), f.argumente.end());
        const e2e::Ergebnis e = eigener.starte(e2e::englisch, argumente);
        EXPECT_EQ(e.code, 0) << e.fehler;
        EXPECT_EQ(e.fehler, "");
        for (const auto& stamm : f.gefolgt) {
            EXPECT_NE(e.aus.find("\nChecking " + stamm + ".tex \n"), std::string::npos) << stamm;
            EXPECT_EQ(eigener.lies(stamm + ".old"), stamm + " " + umlaut);
            EXPECT_EQ(eigener.lies(stamm + ".tex"), stamm + " " + uebersetzt);
        }
        for (const auto& stamm : f.nicht) {
            EXPECT_EQ(e.aus.find("Checking " + stamm), std::string::npos) << stamm;
            EXPECT_FALSE(eigener.gibt(stamm + ".old")) << stamm;
            EXPECT_EQ(eigener.lies(stamm + ".tex"), stamm + " " + umlaut);
        }
        EXPECT_EQ(eigener.lies("haupt.old"), haupt);
    }
}

TEST_F(Verschachtelung, NamesWithADirectoryKeepIt) {
    fs::create_directories(fs::path(platz.pfad()) / "unter");
    const std::string haupt = "\\input{unter/../kap/eins}\n\\input{./kap/zwei.tex}\n";
    platz.schreibe("haupt.tex", haupt);
    platz.schreibe("kap/eins.tex", umlaut);
    platz.schreibe("kap/zwei.tex", umlaut);
    const e2e::Ergebnis e = pruefe({"/u", "/q"});
    EXPECT_EQ(e.code, 0) << e.fehler;
    EXPECT_NE(e.aus.find("\nChecking unter/../kap/eins.tex \n"), std::string::npos) << e.aus;
    EXPECT_NE(e.aus.find("\nChecking ./kap/zwei.tex \n"), std::string::npos) << e.aus;
    geprueft("kap/eins", umlaut);
    geprueft("kap/zwei", umlaut);
}

// A request that cannot be followed gives a warning on standard error and
// in the log; the enclosing file goes on and no file of that level changes.
TEST_F(Verschachtelung, RefusedRequestsLeaveTheirFilesAlone) {
    // A name longer than an input chunk is cut by the chunk boundary.
    const std::string lang(260, 'x');
    const std::string erster_teil(242, 'x');
    const struct {
        const char* name;
        std::string zeile;
        std::string warnung;
    } faelle[] = {
        {"missing file", "\\input{fehlt}\n", "\nWarning: couldn't open fehlt.tex!\n"},
        {"output cannot be created", "\\input{sperre}\n", "\nWarning: couldn't open sperre.old!\n"},
        {"empty braces", "\\input{}\n", "\nWarning: couldn't open !\n"},
        {"line end after command", "\\input\n", "\nWarning: couldn't open !\n"},
        {"tab after command", "\\input\tkap1\n", "\nWarning: couldn't open !\n"},
        {"itself", "\\input{haupt}\n", "\nWarning: couldn't open haupt.tex!\n"},
        {"its own output", "\\input{haupt.old}\n", "\nWarning: couldn't open haupt.old!\n"},
        {"a file with the same output", "\\input{haupt.ltx}\n", "\nWarning: couldn't open haupt.old!\n"},
        {"the log", "\\input{wortwart.log}\n", "\nWarning: couldn't open wortwart.log!\n"},
        {"a second name of itself", "\\input{zweit}\n", "\nWarning: couldn't open zweit.tex!\n"},
        {"a link to the log", "\\input{protokoll}\n", "\nWarning: couldn't open protokoll.tex!\n"},
        {"a directory", "\\input{ordner}\n", "\nWarning: couldn't open ordner.tex!\n"},
        {"name too long", "\\input{" + lang + "}\n", "\nWarning: couldn't open " + erster_teil + "!\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        e2e::Arbeitsplatz eigener;
        eigener.schreibe_listen(e2e::minimal_listen(true, ""));
        const std::string haupt = "vor\n" + f.zeile + umlaut;
        eigener.schreibe("haupt.tex", haupt);
        eigener.schreibe("haupt.ltx", umlaut);
        eigener.schreibe("kap1.tex", umlaut);
        eigener.schreibe("sperre.tex", umlaut);
        fs::create_directories(fs::path(eigener.pfad()) / "sperre.old");
        fs::create_hard_link(fs::path(eigener.pfad()) / "haupt.tex", fs::path(eigener.pfad()) / "zweit.tex");
        fs::create_symlink("wortwart.log", fs::path(eigener.pfad()) / "protokoll.tex");
        fs::create_directories(fs::path(eigener.pfad()) / "ordner.tex");
        const e2e::Ergebnis e = eigener.starte(e2e::englisch, {"haupt", "/u", "/q"});
        EXPECT_EQ(e.code, 0) << e.fehler;
        EXPECT_EQ(e.fehler, f.warnung);
        EXPECT_NE(eigener.lies("wortwart.log").find(f.warnung), std::string::npos);
        EXPECT_EQ(e.aus.find("Checking", e.aus.find("Checking haupt.tex") + 1), std::string::npos) << e.aus;
        EXPECT_EQ(eigener.lies("haupt.old"), haupt);
        EXPECT_EQ(eigener.lies("haupt.tex"), "vor\n" + f.zeile + uebersetzt);
        EXPECT_EQ(eigener.lies("haupt.ltx"), umlaut);
        EXPECT_EQ(eigener.lies("kap1.tex"), umlaut);
        EXPECT_FALSE(eigener.gibt("kap1.old"));
        EXPECT_EQ(eigener.lies("sperre.tex"), umlaut);
        EXPECT_FALSE(eigener.gibt("fehlt.old"));
    }
}

// The line counter starts again in a nested file and continues after it:
// twelve lines on each side of a twelve-line file show [10] three times,
// never [20].
TEST_F(Verschachtelung, LineCounterRestartsInANestedFile) {
    std::string zwoelf;
    for (int i = 0; i < 12; ++i) zwoelf += "z\n";
    platz.schreibe("haupt.tex", "\\input{kap1}\n" + zwoelf);
    platz.schreibe("kap1.tex", zwoelf);
    const e2e::Ergebnis e = pruefe();
    EXPECT_EQ(e.code, 0) << e.fehler;
    const std::size_t checking = e.aus.find("\nChecking kap1.tex \n");
    ASSERT_NE(checking, std::string::npos) << e.aus;
    const std::size_t erste = e.aus.find("[10]", checking);
    ASSERT_NE(erste, std::string::npos) << e.aus;
    EXPECT_NE(e.aus.find("[10]", erste + 1), std::string::npos) << e.aus;
    EXPECT_EQ(e.aus.find("[20]"), std::string::npos) << e.aus;
}

TEST_F(Verschachtelung, ErrorInsideANestedFileExchangesNothing) {
    const std::string haupt = "\\input{kap1}\n" + umlaut;
    const std::string kap1 = umlaut + "$x\n" + umlaut;
    platz.schreibe("haupt.tex", haupt);
    platz.schreibe("kap1.tex", kap1);
    const e2e::Ergebnis e = pruefe({"/u", "/q"});
    EXPECT_EQ(e.code, 2);
    EXPECT_NE(e.fehler.find("Couldn't find the $ directive!\n"), std::string::npos) << e.fehler;
    EXPECT_EQ(platz.lies("haupt.tex"), haupt);
    EXPECT_EQ(platz.lies("kap1.tex"), kap1);
    // each ".old" file keeps what was written to it
    EXPECT_EQ(platz.lies("haupt.old"), "\\input{kap1}\n");
    EXPECT_EQ(platz.lies("kap1.old"), uebersetzt + "$x\n" + uebersetzt);
}

TEST_F(Verschachtelung, NestedOutputThatCannotBeWrittenKeepsItsSource) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const std::string haupt = "\\input{kap1}\n" + umlaut;
    platz.schreibe("haupt.tex", haupt);
    platz.schreibe("kap1.tex", umlaut);
    fs::create_symlink("/dev/full", fs::path(platz.pfad()) / "kap1.old");
    // The device keeps its own permissions and owner: only a regular
    // output file takes those of its source.
    ASSERT_EQ(chmod((platz.pfad() + "/kap1.tex").c_str(), 0600), 0);
    struct stat vorher, nachher;
    ASSERT_EQ(stat("/dev/full", &vorher), 0);
    const e2e::Ergebnis e = pruefe({"/u", "/q"});
    ASSERT_EQ(stat("/dev/full", &nachher), 0);
    EXPECT_EQ(nachher.st_mode, vorher.st_mode);
    EXPECT_EQ(nachher.st_uid, vorher.st_uid);
    EXPECT_EQ(e.code, 2);
    EXPECT_NE(e.fehler.find("kap1.tex is left unchanged"), std::string::npos) << e.fehler;
    EXPECT_EQ(platz.lies("kap1.tex"), umlaut);
    EXPECT_TRUE(fs::is_symlink(fs::path(platz.pfad()) / "kap1.old"));
    // the enclosing file was written whole and is exchanged
    geprueft("haupt", haupt);
}

TEST_F(Verschachtelung, GermanBuildLines) {
    platz.schreibe_listen(e2e::minimal_listen(false, ""));
    platz.schreibe("haupt.tex", "\\input{kap1}\n\\input{fehlt}\n");
    platz.schreibe("kap1.tex", "x\n");
    const e2e::Ergebnis e = platz.starte(e2e::deutsch, {"haupt", "/q"});
    EXPECT_EQ(e.code, 0) << e.fehler;
    const std::string pruefe = "\n\x9A" "berpr\x81" "fe kap1.tex \n";
    EXPECT_NE(e.aus.find(pruefe), std::string::npos) << e.aus;
    const std::string warnung = "\nWarnung: fehlt.tex konnte nicht ge\x94" "ffnet werden!\n";
    EXPECT_EQ(e.fehler, warnung);
    const std::string log = platz.lies("wortwart.log");
    EXPECT_NE(log.find(pruefe + warnung), std::string::npos) << log;
}

// The unknown-word reports of a batch run and the "Checking" lines of
// nested files, in the order they came.
std::vector<std::string> berichte(const std::string& ausgabe) {
    std::vector<std::string> zeilen;
    std::istringstream text(ausgabe);
    for (std::string zeile; std::getline(text, zeile);) {
        if (zeile.find("is unknown") != std::string::npos || zeile.rfind("Checking", 0) == 0) zeilen.push_back(zeile);
    }
    return zeilen;
}

// A small document with the usual markup and two nested files: only the
// real unknown words are reported, in the order of the text, with line
// numbers of their own file; every file stays byte for byte as it was.
TEST_F(Verschachtelung, DocumentWithTwoNestedFiles) {
    platz.schreibe_listen({
        {"wortweng.lst", "Der\r\nEinleitung\r\nEins\r\nPunkt\r\nSchluss\r\nText\r\nZwei\r\nnach\r\nund\r\nvor\r\n"},
        {"wortweng.end", ""},
        {"wortweng.vor", ""},
        {"wortwart.key", "itemize\r\n"},
        {"wortwart.dat", "\\begin{verbatim} \\end{verbatim}\n"},
    });
    const std::string haupt =
        "\\section{Einleitung}\r\n"
        "Der Text $x^2 + \\alpha$ und\r\n"
        "\\begin{itemize}\r\n"
        "\\item Punkt $$ y = 1 $$ % Kommentar ohne Pruefung\r\n"
        "\\end{itemize}\r\n"
        "vor \\input{kap1} nach Fehla\r\n"
        "\\include{kap2}\r\n"
        "\\begin{verbatim}\r\nnicht geprueft\r\n\\end{verbatim}\r\n"
        "Schluss Fehlr";
    const std::string kap1 = "Eins Fehlb\r\nText\r\n";
    const std::string kap2 = "% Kopf\r\nZwei Fehlc\r\n";
    platz.schreibe("haupt.tex", haupt);
    platz.schreibe("kap1.tex", kap1);
    platz.schreibe("kap2.tex", kap2);
    // Files of a run before, longer than the texts written over them.
    platz.schreibe("haupt.old", std::string(3000, 'x'));
    platz.schreibe("kap1.old", std::string(3000, 'y'));
    const e2e::Ergebnis e = pruefe({"/q"});
    EXPECT_EQ(e.code, 0) << e.fehler;
    EXPECT_EQ(e.fehler, "");
    const std::vector<std::string> erwartet = {
        "Checking haupt.tex ",
        "haupt.tex: Line 6: 'Fehla' is unknown",
        "Checking kap1.tex ",
        "kap1.tex: Line 1: 'Fehlb' is unknown",
        "Checking kap2.tex ",
        "kap2.tex: Line 2: 'Fehlc' is unknown",
        "haupt.tex: Line 11: 'Fehlr' is unknown",
    };
    EXPECT_EQ(berichte(e.aus), erwartet) << e.aus;
    for (const auto& [stamm, text] : {std::pair{"haupt", haupt}, std::pair{"kap1", kap1}, std::pair{"kap2", kap2}}) {
        SCOPED_TRACE(stamm);
        EXPECT_EQ(platz.lies(std::string(stamm) + ".tex"), text);
        EXPECT_EQ(platz.lies(std::string(stamm) + ".old"), text);
    }
}

// A quit inside a nested file: the rest of it and of the enclosing file is
// copied unchanged (through the umlaut translation), both are exchanged, a
// file named in the rest is not followed, and the run ends with code 1.
TEST_F(Verschachtelung, QuitInsideANestedFile) {
    const std::string haupt = "aa \\input{kap1} bb\n" + umlaut + "\\input{kap2}\n";
    const std::string kap1 = "cc\n" + umlaut;
    platz.schreibe("haupt.tex", haupt);
    platz.schreibe("kap1.tex", kap1);
    platz.schreibe("kap2.tex", umlaut);
    // ignore aa and bb, quit at cc
    const e2e::Ergebnis e = platz.starte(e2e::englisch, {"haupt", "/u"}, "i\ni\nq\n");
    EXPECT_EQ(e.code, 1) << e.fehler;
    geprueft("haupt", haupt);
    geprueft("kap1", kap1);
    unberuehrt("kap2", umlaut);
}

}  // namespace
