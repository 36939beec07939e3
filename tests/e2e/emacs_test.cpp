// A real client of the pipe mode: Emacs's ispell.el, run in batch mode with
// the built checker as its spell-checker program, checks a small LaTeX
// buffer. Each word it marks is recorded with the proposals it got and with
// the buffer text at the place it marked, instead of asking what to do.
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

#include "helfer.hpp"

namespace {

// The Emacs on the search path; empty when there is none.
std::string emacs_finden() {
    const char* pfad = std::getenv("PATH");
    std::string rest = pfad ? pfad : "/usr/bin:/bin";
    while (!rest.empty()) {
        const std::size_t doppelpunkt = rest.find(':');
        const std::string verzeichnis = rest.substr(0, doppelpunkt);
        rest = doppelpunkt == std::string::npos ? "" : rest.substr(doppelpunkt + 1);
        const std::string kandidat = (verzeichnis.empty() ? "." : verzeichnis) + "/emacs";
        if (access(kandidat.c_str(), X_OK) == 0) return kandidat;
    }
    return {};
}

// ispell-buffer with the question of each marked word answered by a
// recorder, which takes the first proposal for a word written with an
// umlaut notation or a doubled letter, and keeps every other word. The whole
// session must end within its time, or Emacs stops with exit code 3.
const std::string sitzung_el = R"el(
(require 'ispell)
(require 'cl-lib)
(setq ispell-program-name (getenv "WORTWART_PROGRAMM")
      ispell-local-dictionary-alist
      '(("deutsch" "[[:alpha:]]" "[^[:alpha:]]" "[']" t ("-d" "de") nil utf-8))
      ispell-dictionary "deutsch"
      ispell-extra-args '("--encoding=utf-8")
      ispell-personal-dictionary nil)
(defvar gemeldet nil)
(with-timeout (40 (kill-emacs 3))
  (find-file "doc.tex")
  (latex-mode)
  (cl-letf (((symbol-function 'ispell-command-loop)
             (lambda (miss _guess word start end)
               (push (format "%s|%s|%s" word (buffer-substring-no-properties start end)
                             (mapconcat #'identity miss ","))
                     gemeldet)
               (and (string-match-p "\\\\\\|tt" word) (car miss)))))
    (ispell-buffer))
  (let ((coding-system-for-write 'utf-8))
    (write-region nil nil "nachher.tex")
    (with-temp-file "gemeldet.txt"
      (dolist (z (nreverse gemeldet)) (insert z "\n")))))
(kill-emacs 0)
)el";

TEST(Emacs, IspellMarksTheUnknownWordsOfALatexBuffer) {
    const std::string emacs = emacs_finden();
    if (emacs.empty()) GTEST_SKIP() << "emacs is not installed";
    e2e::Arbeitsplatz p;
    // Code page 850: M\x81hle is Mühle, Gr\x94\xE1" "e Größe.
    p.schreibe_listen(e2e::minimal_listen(
        false, "Autobahn\nDas\nEin\nGr\x94\xE1" "e\nHaus\nM\x81hle\nWort\nan\nder\ndie\nist\nsteht\nund\n"));
    p.schreibe("heim/.keep", "");
    p.schreibe("sitzung.el", sitzung_el);
    p.schreibe("doc.tex",
               "\\documentclass{article}\n"
               "\\begin{document}\n"
               "Das Haus und die Autobahn.\n"
               "Ein Hauz steht an der M\\\"uhlle, $x = qqqq$ % Kommentar qqqq\n"
               "\\textbf{Wortt} ist Gr\xC3\xB6\xC3\x9F" "e Hauz.\n"
               "\\end{document}\n");
    const e2e::Ergebnis e =
        p.starte(emacs, {"--batch", "-Q", "-l", "sitzung.el"}, "", {{"WORTWART_PROGRAMM", e2e::deutsch}});
    ASSERT_EQ(e.code, 0) << e.aus << e.fehler;
    // Word as answered | the buffer text marked | the proposals.
    EXPECT_EQ(p.lies("gemeldet.txt"),
              "Hauz|Hauz|Haus\n"
              "M\\\"uhlle|M\\\"uhlle|M\xC3\xBChle\n"
              "Wortt|Wortt|Wort\n"
              "Hauz|Hauz|Haus\n");
    // The proposals taken went where the words were written.
    EXPECT_EQ(p.lies("nachher.tex"),
              "\\documentclass{article}\n"
              "\\begin{document}\n"
              "Das Haus und die Autobahn.\n"
              "Ein Hauz steht an der M\xC3\xBChle, $x = qqqq$ % Kommentar qqqq\n"
              "\\textbf{Wort} ist Gr\xC3\xB6\xC3\x9F" "e Hauz.\n"
              "\\end{document}\n");
}

}  // namespace
