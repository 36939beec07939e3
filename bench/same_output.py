#!/usr/bin/env python3
"""Shows that two builds give the same bytes: every report, document, log
and list, in every mode.

Each case runs both builds' program on a fresh copy of a corpus document
with the same lists, arguments and standard input, and compares exit code,
standard output, standard error and every file the run leaves in its work
directory and list directory (the source, its .old file, the log, the check
file, the supplement, user and text lists after words were taken up).
Compiled list forms (*.abbild) are left out of the comparison: they are
what a newer build may write beside a list. The build given with --build
runs twice, with the compiled forms of its lists and without them.

    bench/same_output.py --before OLD-BUILD [--build build/default] [--corpus DIR]

The lists come from --build's bin folder for both builds. The dialogue
cases read answers from a fixed pseudo-random script (one answer a line:
take up into each list, ignore, correct, delete, proposals, quit), so the
dialogue, the write-back of 40 taken-up words and the end of input are all
met. Prints one line per case and ends with exit code 1 when any differs.
"""
import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile

HIER = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HIER)
from compare import korpus_finden  # noqa: E402

LISTENDATEIEN = (".lst", ".erg", ".end", ".vor", ".key", ".dat", ".abbild")


def antworten(saat, anzahl, englisch):
    """Answers a user might give, one a line, in a fixed order."""
    zufall = random.Random(saat)
    aufnehmen = "t" if englisch else "a"
    korrigieren = "c" if englisch else "k"
    loeschen = "d" if englisch else "l"
    wahl = [aufnehmen] * 8 + ["i"] * 3 + [korrigieren] * 2 + [loeschen] + ["w", "u", "s", "b", "g", "k", "c"] * 1 \
        + ["a", "b", ""]
    zeilen = []
    for _ in range(anzahl):
        a = zufall.choice(wahl)
        zeilen.append(a)
        if a == korrigieren:
            zeilen.append(zufall.choice(["", "a"]))  # a proposal, or by hand
            zeilen.append(zufall.choice(["Korrektur", "falshc geschriben", "\\\"Ubel", "x"]))
    return ("\n".join(zeilen) + "\n").encode()


def faelle(korpus):
    en = ("en", os.path.join(korpus, "en-lshort"), "lshort.tex")
    de = ("de", os.path.join(korpus, "de-l2kurz", "cp850"), "l2kurz.tex")
    de8 = ("de", os.path.join(korpus, "de-l2kurz", "utf8"), "l2kurz.tex")
    for sprache, ordner, haupt in (en, de, de8):
        englisch = sprache == "en"
        stamm = os.path.basename(os.path.dirname(ordner)) if ordner.endswith(("cp850", "utf8")) else ""
        name = f"{sprache} {stamm + '/' if stamm else ''}{os.path.basename(ordner)}"
        yield f"{name} /q", sprache, ordner, [haupt, "/q"], b""
        yield f"{name} /q /i", sprache, ordner, [haupt, "/q", "/i"], b""
        yield f"{name} /c", sprache, ordner, [haupt, "/c", "unknown.txt"], b""
        yield f"{name} /q /u", sprache, ordner, [haupt, "/q", "/u"], b""
        yield f"{name} dialogue, user and text list", sprache, ordner, \
            [haupt, "benutzer.lst", "text.lst"], antworten(1, 900, englisch)
        yield f"{name} dialogue /s", sprache, ordner, [haupt, "/s"], antworten(2, 900, englisch)
        yield f"{name} dialogue /v, quit", sprache, ordner, [haupt, "/v", "benutzer.lst"], \
            antworten(3, 60, englisch) + b"q\n"


def laufen(programm, listen, ordner, argumente, eingabe, abbilder):
    """One run in a fresh work directory; every byte it leaves."""
    arbeit = tempfile.mkdtemp(prefix="wortwart-gleich-")
    try:
        doc = os.path.join(arbeit, "doc")
        shutil.copytree(ordner, doc)
        listenordner = os.path.join(arbeit, "listen")
        os.mkdir(listenordner)
        for name in os.listdir(listen):
            if os.path.splitext(name)[1] in LISTENDATEIEN and (abbilder or not name.endswith(".abbild")):
                shutil.copy2(os.path.join(listen, name), listenordner)
        for name in ("benutzer.lst", "text.lst"):
            with open(os.path.join(doc, name), "wb") as f:
                f.write(b"A\n")
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "SPELLPATH": listenordner, "LC_ALL": "C"}
        aus = subprocess.run([programm, *argumente], input=eingabe, capture_output=True, cwd=doc, env=env,
                             start_new_session=True, timeout=300)
        dateien = {}
        for wurzel in (doc, listenordner):
            for verzeichnis, _, namen in os.walk(wurzel):
                for name in namen:
                    if name.endswith(".abbild"):
                        continue
                    pfad = os.path.join(verzeichnis, name)
                    with open(pfad, "rb") as f:
                        dateien[os.path.relpath(pfad, arbeit)] = f.read()
        return {"exit code": aus.returncode, "stdout": aus.stdout, "stderr": aus.stderr, **dateien}
    finally:
        shutil.rmtree(arbeit, ignore_errors=True)


def unterschiede(a, b):
    return [k for k in sorted(set(a) | set(b)) if a.get(k) != b.get(k)]


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--build", default=os.path.join(HIER, "..", "build", "default"))
    p.add_argument("--before", required=True)
    p.add_argument("--corpus", default=None)
    args = p.parse_args()
    korpus = os.path.abspath(args.corpus) if args.corpus else korpus_finden()
    neu = os.path.join(os.path.abspath(args.build), "bin")
    alt = os.path.join(os.path.abspath(args.before), "bin")
    programme = {"en": "wortwart", "de": "wortwart-de"}
    verschieden = 0
    anzahl = 0
    for titel, sprache, ordner, argumente, eingabe in faelle(korpus):
        vorher = laufen(os.path.join(alt, programme[sprache]), neu, ordner, argumente, eingabe, False)
        for abbilder in (True, False):
            jetzt = laufen(os.path.join(neu, programme[sprache]), neu, ordner, argumente, eingabe, abbilder)
            liste = unterschiede(vorher, jetzt)
            anzahl += 1
            verschieden += bool(liste)
            art = "compiled lists" if abbilder else "text lists"
            befund = "same" if not liste else "DIFFERENT: " + ", ".join(liste)
            print(f"{titel:44} {art:15} {len(jetzt):3} outputs  {befund}", flush=True)
    print(f"\n{anzahl - verschieden} of {anzahl} comparisons the same byte for byte")
    return 1 if verschieden else 0


if __name__ == "__main__":
    sys.exit(main())
