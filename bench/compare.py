#!/usr/bin/env python3
"""Times wortwart against aspell and hunspell on LaTeX documents.

Builds a German (code page 850) and an English document of about 2.4 MB
each by repeating the real documents of the corpus, and one document of
each language from the corpus once, runs every checker several times on
each, in turns, and prints the median wall time, the ratio to wortwart's
batch mode, the peak memory and the number of unknown words reported.
Also times the start-up alone on an empty document, and checks the
targets:

  - start-up with the German list at most aspell's, and with the English
    list likewise;
  - one corpus document at most 0.5 x aspell's time in each language;
  - the large documents at most 0.5 x aspell's time in English, and in
    German no slower than the build given with --before (not checked
    without it);
  - peak memory at most three times the size of the list file.

    bench/compare.py [--build build/default] [--before OLD-BUILD] [--runs 7] [--corpus DIR]

The programs, their lists and the helper bench/messlauf (which measures
one run) come from the build directory; each build's compiled forms are
written anew by its own wortwart-liste, as the build and the install
write them; --before adds the programs of an older build, run on the
same lists. aspell and hunspell with their
German and English dictionaries are installed from Debian's packages
when they are missing (as root; --no-install skips that).
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

PAKETE = ["aspell", "aspell-de", "aspell-en", "hunspell", "hunspell-de-de", "hunspell-en-us"]
ZIELGROESSE = 2_400_000
HIER = os.path.dirname(os.path.abspath(__file__))


def pakete_installieren():
    fehlend = [p for p in PAKETE
               if "install ok installed" not in subprocess.run(
                   ["dpkg-query", "-W", "-f=${Status}", p], capture_output=True, text=True).stdout]
    if not fehlend:
        return
    if os.geteuid() != 0:
        print("missing packages (install them as root):", " ".join(fehlend), file=sys.stderr)
        return
    umgebung = {**os.environ, "DEBIAN_FRONTEND": "noninteractive"}
    subprocess.run(["apt-get", "update", "-qq"], check=False, env=umgebung)
    subprocess.run(["apt-get", "install", "-y", "-qq", *fehlend], check=False, env=umgebung)


def korpus_finden():
    """The corpus folder beside the repository; a git worktree looks beside its main checkout too."""
    wurzel = os.path.dirname(HIER)
    kandidaten = [os.path.join(wurzel, "..", "shared", "corpus")]
    gemeinsam = subprocess.run(["git", "-C", wurzel, "rev-parse", "--path-format=absolute", "--git-common-dir"],
                               capture_output=True, text=True).stdout.strip()
    if gemeinsam:
        kandidaten.append(os.path.join(os.path.dirname(gemeinsam), "..", "shared", "corpus"))
    for k in kandidaten:
        if os.path.isdir(k):
            return os.path.abspath(k)
    return os.path.abspath(kandidaten[0])


def datendateien(ordner):
    """The names of the data files in a list folder (lists, whole-word and
    spelling lists, tiers, tables, compiled forms; not the programs), so a
    run on a copy reads what a user's run reads."""
    for name in sorted(os.listdir(ordner)):
        pfad = os.path.join(ordner, name)
        if name.startswith("wortw") and "." in name and os.path.isfile(pfad) and not os.access(pfad, os.X_OK):
            yield name


def listen_anlegen(ziel, bindir, werkzeug_bin):
    """A list folder for a build's runs: copies of the lists and tables of
    bindir (copy2 keeps the modification times, which a compiled form
    records), and the compiled forms written anew by werkzeug_bin's
    wortwart-liste, as the build and the install write them. A copied
    compiled form is slower to map than the one the tool wrote, byte for
    byte the same: the page cache holds a file in blocks as it was written
    and a run maps a block whole when it first touches it; on copies the
    German start-up took a quarter more time. Both builds so get lists
    written alike."""
    os.mkdir(ziel)
    for name in datendateien(bindir):
        if not name.endswith(".abbild"):
            shutil.copy2(os.path.join(bindir, name), ziel)
    werkzeug = os.path.join(werkzeug_bin, "wortwart-liste")
    zu_uebersetzen = [os.path.join(ziel, name) for name in sorted(os.listdir(ziel))
                      if os.path.exists(os.path.join(bindir, name + ".abbild"))]
    if os.path.exists(werkzeug) and zu_uebersetzen:
        subprocess.run([werkzeug, "--compile", *zu_uebersetzen], capture_output=True, check=False)
    return ziel


def dokument_bauen(quellordner, ziel, zielgroesse=ZIELGROESSE):
    """Joins the .tex files of a folder and repeats them to the target size."""
    teile = []
    for name in sorted(os.listdir(quellordner)):
        if name.endswith(".tex"):
            with open(os.path.join(quellordner, name), "rb") as f:
                teile.append(f.read())
    einmal = b"\n".join(teile)
    mal = max(1, -(-zielgroesse // len(einmal)))
    with open(ziel, "wb") as f:
        f.write(einmal * mal)
    return os.path.getsize(ziel)


class Messer:
    """Runs commands through bench/messlauf: wall time, processor time and peak memory of the process alone."""

    def __init__(self, messlauf, arbeit, env):
        self.messlauf = messlauf
        self.arbeit = arbeit
        self.env = env

    def einmal(self, befehl, eingabe, ausgabe, env=None):
        aufruf = [self.messlauf, "-o", ausgabe]
        if eingabe:
            aufruf += ["-i", eingabe]
        aus = subprocess.run(aufruf + befehl, capture_output=True, text=True, cwd=self.arbeit, env=env or self.env)
        if aus.returncode != 0:
            sys.exit(f"messlauf failed on {befehl[0]}: {aus.stderr.strip()}")
        sekunden, kib, code, prozessor = aus.stdout.split()[:4]
        return float(sekunden), int(kib), int(code), float(prozessor)

    def reihum(self, aufgaben, runs):
        """Runs each task (command, input, preparation, and an environment of
        its own where a fourth is given) once a round, so that a
        change in the machine's load falls on all of them alike, in turns
        forwards and backwards. For each:
        median wall seconds, median processor seconds, peak KiB over every
        run, exit code and standard output of the last run."""
        messungen = [([], [], 0, 0) for _ in aufgaben]
        for runde in range(runs):
            # Every other round the other way round: a task run right after
            # another one finds the caches and the processor's clock as that
            # one left them, which favours some places in the order.
            folge = list(enumerate(aufgaben))
            if runde % 2:
                folge.reverse()
            for k, (befehl, eingabe, vorbereiten, *eigene) in folge:
                if vorbereiten:
                    vorbereiten()
                dauer, kib, code, prozessor = self.einmal(befehl, eingabe, self.ausgabe(k), *eigene)
                zeiten, cpu, spitze, _ = messungen[k]
                zeiten.append(dauer)
                cpu.append(prozessor)
                messungen[k] = (zeiten, cpu, max(spitze, kib), code)
        ergebnisse = []
        for k, (zeiten, cpu, spitze, code) in enumerate(messungen):
            with open(self.ausgabe(k), "rb") as f:
                ergebnisse.append((statistics.median(zeiten), statistics.median(cpu), spitze, code, f.read()))
        return ergebnisse

    def ausgabe(self, k):
        return os.path.join(self.arbeit, f"stdout-{k}.txt")


def befehlszeile(beschreibung, runs, mit_vorher=False):
    """The options of the comparisons here (--build, --runs, --corpus,
    --no-install, and --before where asked): the arguments, the corpus
    folder and the build folder. Installs aspell and hunspell unless told
    not to."""
    p = argparse.ArgumentParser(description=beschreibung, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--build", default=os.path.join(HIER, "..", "build", "default"))
    if mit_vorher:
        p.add_argument("--before", default=None, help="an older build whose programs run beside, on the same lists")
    p.add_argument("--runs", type=int, default=runs)
    p.add_argument("--corpus", default=None)
    p.add_argument("--no-install", action="store_true")
    args = p.parse_args()
    korpus = os.path.abspath(args.corpus) if args.corpus else korpus_finden()
    if not os.path.isdir(korpus):
        sys.exit(f"the corpus is missing: {korpus} (give it with --corpus)")
    if not args.no_install:
        pakete_installieren()
    return args, korpus, os.path.abspath(args.build)


def main():
    args, korpus, build = befehlszeile(__doc__, 7, mit_vorher=True)
    bindir = os.path.join(build, "bin")
    messlauf = os.path.join(build, "bench", "messlauf")
    programme = {"de": os.path.join(bindir, "wortwart-de"), "en": os.path.join(bindir, "wortwart")}
    vorher = {}
    if args.before:
        vorher_bin = os.path.join(os.path.abspath(args.before), "bin")
        vorher = {"de": os.path.join(vorher_bin, "wortwart-de"), "en": os.path.join(vorher_bin, "wortwart")}
    for prog in [*programme.values(), *vorher.values(), messlauf]:
        if not os.path.exists(prog):
            sys.exit(f"{prog} is missing: build first (cmake --workflow --preset default)")
    listen = {"de": os.path.join(bindir, "wortwart.lst"), "en": os.path.join(bindir, "wortweng.lst")}
    for liste in listen.values():
        if not os.path.exists(liste):
            sys.exit(f"{liste} is missing: the standard lists are built from Debian's wngerman and wamerican")

    arbeit = tempfile.mkdtemp(prefix="wortwart-bench-")
    # The supplement list is made in the list folder when it is missing: give
    # every run a copy of the lists, so the build folder stays as it is.
    listenordner = listen_anlegen(os.path.join(arbeit, "listen"), bindir, bindir)
    env = {**os.environ, "SPELLPATH": listenordner, "LC_ALL": "C"}
    # The build before reads the same lists, with compiled forms of its own
    # making: a compiled form of another format would be ignored by it, and
    # it would read every list as text.
    vorher_env = None
    if vorher:
        vorher_env = {**env, "SPELLPATH": listen_anlegen(os.path.join(arbeit, "listen-vorher"), bindir, vorher_bin)}
    messer = Messer(messlauf, arbeit, env)
    dokumente = [
        ("de", "German LaTeX, code page 850", os.path.join(korpus, "de-l2kurz", "cp850"), "cp850", "de", "de_DE"),
        ("en", "English LaTeX", os.path.join(korpus, "en-lshort"), "utf-8", "en", "en_US"),
    ]
    zeilen = []
    ergebnis = {}
    try:
        # The large document with every checker, then the corpus document
        # once, without repetition: its words come back less often.
        laeufe = [(d, ZIELGROESSE, True) for d in dokumente] + [(d, 0, False) for d in dokumente]
        for (kurz, titel, ordner, kodierung, aspell_lang, woerterbuch), zielgroesse, gross in laeufe:
            doc = os.path.join(arbeit, f"{kurz}.tex")
            groesse = dokument_bauen(ordner, doc, zielgroesse)
            if not gross:
                titel += ", once"
            with open(doc, "rb") as f:
                original = f.read()
            # aspell and hunspell read UTF-8 best: they get the same text in UTF-8.
            utf8_doc = os.path.join(arbeit, f"{kurz}-utf8.tex")
            with open(utf8_doc, "wb") as f:
                f.write(original.decode(kodierung, "replace").encode("utf-8"))

            def zuruecksetzen(doc=doc, original=original):
                # wortwart exchanges the document with its checked copy: every run starts from the same text.
                with open(doc, "wb") as f:
                    f.write(original)

            prog = programme[kurz]
            pruefdatei = os.path.join(arbeit, "unknown.txt")

            def pruefzeilen():
                with open(pruefdatei, "rb") as f:
                    return len(f.read().splitlines())

            # /i: the repeated document names its chapters with \input; the text itself is checked.
            zaehlen = lambda out: out.count(b" is unknown") + out.count(b" ist unbekannt")
            kandidaten = [("wortwart /q", [prog, doc, "/q", "/i"], None, zaehlen)]
            if vorher:
                kandidaten.append(("before /q", [vorher[kurz], doc, "/q", "/i"], None, zaehlen))
            if gross:
                kandidaten.append(("wortwart /c", [prog, doc, "/c", pruefdatei, "/i"], None,
                                   lambda out: pruefzeilen()))
            if shutil.which("aspell"):
                kandidaten.append(("aspell list", ["aspell", "--mode=tex", f"--lang={aspell_lang}",
                                                   "--encoding=utf-8", "list"], utf8_doc,
                                   lambda out: len(out.splitlines())))
            if gross and shutil.which("hunspell"):
                kandidaten.append(("hunspell -l -t", ["hunspell", "-l", "-t", "-d", woerterbuch, "-i", "utf-8"],
                                   utf8_doc, lambda out: len(out.splitlines())))
            aufgaben = [(befehl, eingabe, zuruecksetzen if name.startswith(("wortwart", "before")) else None,
                         vorher_env if name.startswith("before") else None)
                        for name, befehl, eingabe, _ in kandidaten]
            basis = None
            for (name, _, _, zaehlen), (median, cpu, spitze, code, out) in zip(kandidaten,
                                                                              messer.reihum(aufgaben, args.runs)):
                if code != 0:
                    print(f"warning: {name} on {titel} ended with exit code {code}", file=sys.stderr)
                basis = basis or median
                ergebnis[(kurz if gross else kurz + "1", name)] = (median, spitze)
                zeilen.append((f"{titel} ({groesse / 1e6:.2f} MB)", name, median, cpu, median / basis, spitze,
                               zaehlen(out)))

        # Start-up alone: an empty document with the full lists, an empty input for the others.
        leer = os.path.join(arbeit, "leer.tex")

        def leeren():
            open(leer, "wb").close()

        for kurz, _, _, _, aspell_lang, woerterbuch in dokumente:
            titel = f"start-up ({kurz}, empty input)"
            kandidaten = [("wortwart /q", [programme[kurz], leer, "/q"], None, leeren)]
            if vorher:
                kandidaten.append(("before /q", [vorher[kurz], leer, "/q"], None, leeren))
            if shutil.which("aspell"):
                kandidaten.append(("aspell list", ["aspell", "--mode=tex", f"--lang={aspell_lang}", "list"], leer, None))
            if shutil.which("hunspell"):
                kandidaten.append(("hunspell -l -t", ["hunspell", "-l", "-t", "-d", woerterbuch], leer, None))
            leeren()
            gemessen = messer.reihum([(b, e, v, vorher_env if n.startswith("before") else None)
                                      for n, b, e, v in kandidaten], args.runs)
            basis = gemessen[0][0]
            for (name, _, _, _), (median, cpu, spitze, _, _) in zip(kandidaten, gemessen):
                ergebnis[(kurz + "0", name)] = (median, spitze)
                zeilen.append((titel, name, median, cpu, median / basis, spitze, 0))
        # What every run holds before any list: the program and its libraries.
        boeden = {kurz: messer.reihum([([prog, "--version"], None, None)], 3)[0][2] for kurz, prog in programme.items()}
    finally:
        shutil.rmtree(arbeit, ignore_errors=True)

    print(f"{'document':44} {'checker':16} {'median s':>9} {'cpu s':>7} {'ratio':>6} {'peak MiB':>9} {'unknown':>8}")
    for dok, name, median, cpu, verh, spitze, unbekannt in zeilen:
        print(f"{dok:44} {name:16} {median:9.3f} {cpu:7.3f} {verh:6.2f} {spitze / 1024:9.1f} {unbekannt:8d}")
    groessen = {k: os.path.getsize(v) for k, v in listen.items()}
    print(f"\nlist files: German {groessen['de'] / 2**20:.1f} MiB, English {groessen['en'] / 2**20:.1f} MiB;"
          f" runs per figure: {args.runs}")

    print("\ntargets:")

    def ziel(text, erfuellt, zahl):
        print(f"  {'met   ' if erfuellt else 'MISSED'} {text}: {zahl}")

    def verhaeltnis(schluessel, gegen, hoechstens, text):
        wir, andere = ergebnis.get((schluessel, "wortwart /q")), ergebnis.get((schluessel, gegen))
        if not wir or not andere:
            print(f"  -      {text}: not measured")
            return
        ziel(text, wir[0] <= hoechstens * andere[0],
             f"{wir[0] * 1000:.1f} ms against {andere[0] * 1000:.1f} ms = {wir[0] / andere[0]:.2f} x")

    for kurz, sprache in (("de", "German"), ("en", "English")):
        verhaeltnis(kurz + "0", "aspell list", 1.0, f"start-up with the {sprache} list at most aspell's")
    for kurz, sprache in (("de", "German"), ("en", "English")):
        verhaeltnis(kurz + "1", "aspell list", 0.5, f"one {sprache} corpus document at most 0.5 x aspell")
    verhaeltnis("en", "aspell list", 0.5, "the large English document at most 0.5 x aspell")
    verhaeltnis("de", "aspell list", 0.5, "the large German document at most 0.5 x aspell")
    verhaeltnis("de", "before /q", 1.0, "the large German document no slower than the build before")
    for kurz, sprache in (("de", "German"), ("en", "English")):
        spitze = max(s for (k, n), (_, s) in ergebnis.items() if k.startswith(kurz) and n.startswith("wortwart")) * 1024
        boden = boeden[kurz] * 1024
        ziel(f"peak memory of the {sprache} runs at most 3 x its list file", spitze <= 3 * groessen[kurz],
             f"{spitze / 2**20:.1f} MiB = {spitze / groessen[kurz]:.2f} x; the program without lists"
             f" (--version) {boden / 2**20:.1f} MiB, the rest {(spitze - boden) / groessen[kurz]:.2f} x")


if __name__ == "__main__":
    main()
