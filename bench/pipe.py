#!/usr/bin/env python3
"""Times the pipe mode (-a) beside aspell -a and hunspell -a.

Every line of the real documents of the corpus (German in UTF-8, English) is
sent as an editor sends it, with a leading '^', to `wortwart-de -a` and
`wortwart -a`, to `aspell -a` and to `hunspell -a` (both in TeX mode). Each
checker runs several times, taking turns; printed are the median wall time,
the answers (one per word checked), the answers per second and the unknown
words reported. The start-up alone (no input) is timed too, with the target
for the German list: under 30 ms.

    bench/pipe.py [--build build/default] [--runs 3] [--corpus DIR] [--no-install]

The programs, their lists and bench/messlauf come from the build directory;
aspell and hunspell are installed as bench/compare.py installs them.
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compare import Messer, befehlszeile  # noqa: E402



def zeilen_bauen(ordner, ziel):
    """The lines of every .tex file of a folder, each with a leading '^'."""
    zeilen = []
    for name in sorted(os.listdir(ordner)):
        if name.endswith(".tex"):
            with open(os.path.join(ordner, name), "rb") as f:
                zeilen += [b"^" + z.rstrip(b"\r") + b"\n" for z in f.read().split(b"\n")]
    with open(ziel, "wb") as f:
        f.write(b"".join(zeilen))
    return len(zeilen)


def auszaehlen(ausgabe):
    """Answers (every non-empty line after the banner) and unknown words."""
    zeilen = ausgabe.split(b"\n")[1:]
    antworten = [z for z in zeilen if z]
    unbekannt = sum(1 for z in antworten if z[:1] in (b"&", b"#"))
    return len(antworten), unbekannt


def main():
    args, korpus, build = befehlszeile(__doc__, 3)
    bindir = os.path.join(build, "bin")
    messlauf = os.path.join(build, "bench", "messlauf")
    for prog in ("wortwart", "wortwart-de"):
        if not os.path.exists(os.path.join(bindir, prog)):
            sys.exit(f"{prog} is missing: build first (cmake --workflow --preset default)")

    with tempfile.TemporaryDirectory(prefix="wortwart-pipe-") as arbeit:
        # The lists of the build; a supplement list of its own, so that the
        # sessions write nowhere else.
        listen = os.path.join(arbeit, "listen")
        os.mkdir(listen)
        for name in os.listdir(bindir):
            if name.startswith(("wortwart.", "wortweng.")) and not name.endswith(".erg"):
                os.symlink(os.path.join(bindir, name), os.path.join(listen, name))
        env = {**os.environ, "SPELLPATH": listen, "LC_ALL": "C.UTF-8"}
        messer = Messer(messlauf, arbeit, env)
        de = os.path.join(arbeit, "de.txt")
        en = os.path.join(arbeit, "en.txt")
        n_de = zeilen_bauen(os.path.join(korpus, "de-l2kurz", "utf8"), de)
        n_en = zeilen_bauen(os.path.join(korpus, "en-lshort"), en)
        leer = os.path.join(arbeit, "leer.txt")
        open(leer, "wb").close()

        aufgaben = [
            ("German", "wortwart-de -a", [os.path.join(bindir, "wortwart-de"), "-a", "--encoding=utf-8"], de),
            ("German", "aspell -a", ["aspell", "-a", "-t", "-d", "de", "--encoding=utf-8"], de),
            ("German", "hunspell -a", ["hunspell", "-a", "-t", "-d", "de_DE", "-i", "utf-8"], de),
            ("English", "wortwart -a", [os.path.join(bindir, "wortwart"), "-a", "-d", "en"], en),
            ("English", "aspell -a", ["aspell", "-a", "-t", "-d", "en"], en),
            ("English", "hunspell -a", ["hunspell", "-a", "-t", "-d", "en_US"], en),
        ]
        aufgaben = [a for a in aufgaben if os.path.isabs(a[2][0]) or any(
            os.access(os.path.join(d, a[2][0]), os.X_OK) for d in os.environ.get("PATH", "").split(":"))]
        print(f"Lines sent: German {n_de}, English {n_en} (each with a leading '^'); median of {args.runs} runs\n")
        ergebnisse = messer.reihum([(befehl, eingabe, None) for _, _, befehl, eingabe in aufgaben], args.runs)
        print(f"{'language':8} {'checker':14} {'wall s':>8} {'answers':>9} {'answers/s':>11} {'unknown':>8}")
        for (sprache, name, _, _), (dauer, _, _, code, ausgabe) in zip(aufgaben, ergebnisse):
            antworten, unbekannt = auszaehlen(ausgabe)
            hinweis = "" if code == 0 else f"  (exit code {code})"
            print(f"{sprache:8} {name:14} {dauer:8.3f} {antworten:9d} {antworten / dauer:11.0f} {unbekannt:8d}{hinweis}")

        print("\nStart-up alone (no input), median wall time of at least 11 runs:")
        start = [(name, befehl) for _, name, befehl, _ in aufgaben]
        for (name, befehl), (dauer, _, _, _, _) in zip(start, messer.reihum(
                [(befehl, leer, None) for _, befehl in start], max(args.runs, 11))):
            ziel = ""
            if name == "wortwart-de -a":
                ziel = "  target < 30 ms: " + ("met" if dauer < 0.030 else "NOT met")
            print(f"  {name:14} {dauer * 1000:7.1f} ms{ziel}")


if __name__ == "__main__":
    main()
