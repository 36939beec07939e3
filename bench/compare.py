#!/usr/bin/env python3
"""Times wortwart against aspell and hunspell on large LaTeX documents.

Builds a German (code page 850) and an English document of about 2.4 MB
each by repeating the real documents of the corpus, runs every checker
several times on each and prints the median wall time, the ratio to
wortwart's batch mode, the peak memory and the number of unknown words
reported. Also times the start-up alone on an empty document.

    bench/compare.py [--build build/default] [--runs 5] [--corpus DIR]

aspell and hunspell with their German and English dictionaries are
installed from Debian's packages when they are missing (root only).
"""
import argparse
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

PAKETE = ["aspell", "aspell-de", "aspell-en", "hunspell", "hunspell-de-de", "hunspell-en-us"]
ZIELGROESSE = 2_400_000


def pakete_installieren():
    fehlend = [p for p in PAKETE
               if subprocess.run(["dpkg-query", "-W", "-f=${Status}", p],
                                 capture_output=True, text=True).stdout.find("install ok installed") < 0]
    if not fehlend:
        return
    if os.geteuid() != 0:
        print("missing packages (install them as root):", " ".join(fehlend), file=sys.stderr)
        return
    subprocess.run(["apt-get", "update", "-qq"], check=False)
    subprocess.run(["apt-get", "install", "-y", "-qq", *fehlend], check=False,
                   env={**os.environ, "DEBIAN_FRONTEND": "noninteractive"})


def dokument_bauen(quellordner, ziel):
    """Concatenates the .tex files of a folder and repeats them to ~2.4 MB."""
    teile = []
    for name in sorted(os.listdir(quellordner)):
        if name.endswith(".tex"):
            with open(os.path.join(quellordner, name), "rb") as f:
                teile.append(f.read())
    einmal = b"\n".join(teile)
    mal = max(1, ZIELGROESSE // len(einmal) + 1)
    with open(ziel, "wb") as f:
        f.write(einmal * mal)
    return os.path.getsize(ziel)


def messen(befehl, eingabe=None, cwd=None, env=None, vorbereiten=None):
    """Runs a command once; returns (seconds, peak RSS in KiB, stdout)."""
    if vorbereiten:
        vorbereiten()
    vorher = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    start = time.perf_counter()
    stdin = open(eingabe, "rb") if eingabe else subprocess.DEVNULL
    try:
        ergebnis = subprocess.run(befehl, stdin=stdin, capture_output=True, cwd=cwd, env=env)
    finally:
        if eingabe:
            stdin.close()
    dauer = time.perf_counter() - start
    spitze = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    return dauer, max(spitze, vorher), ergebnis.stdout


def spitzenspeicher(befehl, eingabe=None, cwd=None, env=None, vorbereiten=None):
    """Peak RSS of one run of a command, measured in a fresh child process."""
    code = ("import resource,subprocess,sys;"
            "stdin=open(sys.argv[1],'rb') if sys.argv[1] else subprocess.DEVNULL;"
            "subprocess.run(sys.argv[2:],stdin=stdin,stdout=subprocess.DEVNULL,stderr=subprocess.DEVNULL);"
            "print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)")
    if vorbereiten:
        vorbereiten()
    aus = subprocess.run([sys.executable, "-c", code, eingabe or "", *befehl],
                         capture_output=True, text=True, cwd=cwd, env=env).stdout
    return int(aus.strip() or 0)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    hier = os.path.dirname(os.path.abspath(__file__))
    p.add_argument("--build", default=os.path.join(hier, "..", "build", "default"))
    p.add_argument("--runs", type=int, default=5)
    p.add_argument("--corpus", default=os.path.join(hier, "..", "..", "shared", "corpus"))
    p.add_argument("--no-install", action="store_true")
    args = p.parse_args()

    if not args.no_install:
        pakete_installieren()
    bindir = os.path.abspath(os.path.join(args.build, "bin"))
    programme = {"en": os.path.join(bindir, "wortwart"), "de": os.path.join(bindir, "wortwart-de")}
    for prog in programme.values():
        if not os.path.exists(prog):
            sys.exit(f"{prog} is missing: build first (cmake --workflow --preset default)")

    arbeit = tempfile.mkdtemp(prefix="wortwart-bench-")
    env = {**os.environ, "SPELLPATH": bindir, "LC_ALL": "C"}
    dokumente = {
        "de": ("German LaTeX, code page 850", os.path.join(args.corpus, "de-l2kurz", "cp850"), "de"),
        "en": ("English LaTeX", os.path.join(args.corpus, "en-lshort"), "en"),
    }
    zeilen = []
    try:
        for kurz, (titel, ordner, sprache) in dokumente.items():
            doc = os.path.join(arbeit, f"{kurz}.tex")
            groesse = dokument_bauen(ordner, doc)
            original = open(doc, "rb").read()
            utf8_doc = os.path.join(arbeit, f"{kurz}-utf8.tex")
            # aspell and hunspell read UTF-8 best; give them the same text in UTF-8.
            with open(utf8_doc, "wb") as f:
                f.write(original.decode("cp850" if kurz == "de" else "utf-8", "replace").encode("utf-8"))

            def zuruecksetzen():
                with open(doc, "wb") as f:
                    f.write(original)

            prog = programme[sprache]
            # /i: the repeated document names its chapters with \input; check the text itself.
            kandidaten = [
                ("wortwart /q", [prog, doc, "/q", "/i"], None, lambda out: out.count(b" is unknown") + out.count(b" ist unbekannt")),
                ("wortwart /c", [prog, doc, "/c", os.path.join(arbeit, "unknown.txt"), "/i"], None,
                 lambda out: sum(1 for _ in open(os.path.join(arbeit, "unknown.txt"), "rb"))),
            ]
            woerterbuch = "de_DE" if sprache == "de" else "en_US"
            aspell_lang = "de" if sprache == "de" else "en"
            if shutil.which("aspell"):
                kandidaten.append(("aspell list", ["aspell", "--mode=tex", f"--lang={aspell_lang}", "--encoding=utf-8", "list"],
                                   utf8_doc, lambda out: len(out.splitlines())))
            if shutil.which("hunspell"):
                kandidaten.append(("hunspell -l -t", ["hunspell", "-l", "-t", "-d", woerterbuch, "-i", "utf-8"],
                                   utf8_doc, lambda out: len(out.splitlines())))
            basis = None
            for name, befehl, eingabe, zaehlen in kandidaten:
                zeiten = []
                unbekannt = 0
                for _ in range(args.runs):
                    dauer, _, out = messen(befehl, eingabe, cwd=arbeit, env=env, vorbereiten=zuruecksetzen)
                    zeiten.append(dauer)
                    unbekannt = zaehlen(out)
                spitze = spitzenspeicher(befehl, eingabe, cwd=arbeit, env=env, vorbereiten=zuruecksetzen)
                median = statistics.median(zeiten)
                if basis is None:
                    basis = median
                zeilen.append((f"{titel} ({groesse / 1e6:.1f} MB)", name, median, median / basis, spitze, unbekannt))

        # Start-up alone: an empty document with the full lists.
        leer = os.path.join(arbeit, "leer.tex")
        for sprache, prog in programme.items():
            def leeren():
                open(leer, "wb").close()
            zeiten = [messen([prog, leer, "/q"], cwd=arbeit, env=env, vorbereiten=leeren)[0] for _ in range(args.runs)]
            spitze = spitzenspeicher([prog, leer, "/q"], cwd=arbeit, env=env, vorbereiten=leeren)
            basis = statistics.median(zeiten)
            zeilen.append((f"start-up ({sprache})", "wortwart /q", basis, 1.0, spitze, 0))
            woerterbuch = "de_DE" if sprache == "de" else "en_US"
            if shutil.which("aspell"):
                z = [messen(["aspell", "--mode=tex", f"--lang={sprache}", "list"], leer, cwd=arbeit)[0] for _ in range(args.runs)]
                zeilen.append((f"start-up ({sprache})", "aspell list", statistics.median(z), statistics.median(z) / basis,
                               spitzenspeicher(["aspell", "--mode=tex", f"--lang={sprache}", "list"], leer, cwd=arbeit), 0))
            if shutil.which("hunspell"):
                z = [messen(["hunspell", "-l", "-t", "-d", woerterbuch], leer, cwd=arbeit)[0] for _ in range(args.runs)]
                zeilen.append((f"start-up ({sprache})", "hunspell -l -t", statistics.median(z), statistics.median(z) / basis,
                               spitzenspeicher(["hunspell", "-l", "-t", "-d", woerterbuch], leer, cwd=arbeit), 0))
    finally:
        shutil.rmtree(arbeit, ignore_errors=True)

    listen = sum(os.path.getsize(os.path.join(bindir, n)) for n in ("wortwart.lst", "wortweng.lst")
                 if os.path.exists(os.path.join(bindir, n)))
    print(f"{'document':34} {'checker':16} {'median s':>9} {'ratio':>6} {'peak MiB':>9} {'unknown':>8}")
    for dok, name, median, verh, spitze, unbekannt in zeilen:
        print(f"{dok:34} {name:16} {median:9.3f} {verh:6.2f} {spitze / 1024:9.1f} {unbekannt:8d}")
    print(f"\nlist files beside the programs: {listen / 2**20:.1f} MiB; runs per figure: {args.runs}")


if __name__ == "__main__":
    main()
