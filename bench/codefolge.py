#!/usr/bin/env python3
"""Writes the order of the static programs' code: the sections a run
executes first, together, then the rest.

A run's resident memory holds every page of the program's code the
kernel maps for it, and it maps a block of pages (64 KiB here) around
each page a run first touches. The code a batch run executes is some
300 KiB of the 1 MB linked (the checker's own functions and the parts of
the C library it calls, scattered between the parts it never calls), so
nearly every block was mapped. With the executed sections in a row, the
blocks around them hold little else.

    bench/codefolge.py [--build build/default] [--corpus DIR]

Runs both programs under valgrind's callgrind on a corpus document of
their language (batch mode and check-file mode), takes the address of
every instruction executed, finds the input section holding it in the
link map the build writes beside the programs (wortwart.map,
wortwart-de.map), and writes link/codefolge.ld: an output section of
those input sections placed before the rest of the code. Every variant
of a C library string function one of which ran is taken too, as the
variant is chosen by the processor a run starts on. A section the
script names that a later build no longer has is simply not found by
the linker: the order only costs memory where it is out of date, it
never breaks the build. Run it again after larger changes of the code.
"""
import argparse
import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile

HIER = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HIER)
from compare import datendateien, dokument_bauen, korpus_finden  # noqa: E402

AUSGABE = os.path.join(HIER, "..", "link", "codefolge.ld")
# Run at start on a real processor but not under valgrind, which gives a
# program no vDSO: the C library's look at the vDSO's symbols.
AM_START = ("dl-object.o", "dl-lookup.o", "dl-setup_hash.o", "pthread_mutex_lock.o", "pthread_mutex_unlock.o")
# The kinds of the string functions' variants, in the order they are placed.
VARIANTEN = ("evex", "avx2", "avx512", "avx", "sse4", "ssse3", "sse2", "erms")


def ausgefuehrte_adressen(programm, dokument, listen, arbeit, modi):
    """The addresses of the instructions a run of each mode executes."""
    adressen = set()
    with open(dokument, "rb") as f:
        original = f.read()
    for k, modus in enumerate(modi):
        ziel = os.path.join(arbeit, os.path.basename(dokument))
        with open(ziel, "wb") as f:
            f.write(original)
        profil = os.path.join(arbeit, f"callgrind-{k}.out")
        umgebung = {**os.environ, "SPELLPATH": listen, "LC_ALL": "C"}
        subprocess.run(["valgrind", "--tool=callgrind", "--dump-instr=yes", "--compress-pos=no",
                        "--compress-strings=no", f"--callgrind-out-file={profil}", programm, ziel, *modus],
                       cwd=arbeit, env=umgebung, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        with open(profil) as f:
            for zeile in f:
                if zeile.startswith("0x"):
                    adressen.add(int(zeile.split(None, 1)[0], 16))
    return adressen


def eingabeabschnitte(karte):
    """The code input sections of a link map: (name, address, size, file)."""
    abschnitte = []
    offen = None
    speicherkarte = False
    with open(karte) as f:
        for zeile in f:
            zeile = zeile.rstrip("\n")
            if zeile.startswith("Linker script and memory map"):
                speicherkarte = True
            if not speicherkarte:
                continue
            m = re.match(r"^ (\.text\S*)\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$", zeile)
            if m:
                abschnitte.append((m.group(1), int(m.group(2), 16), int(m.group(3), 16), m.group(4)))
                offen = None
                continue
            m = re.match(r"^ (\.text\S*)$", zeile)
            if m:
                offen = m.group(1)
                continue
            m = re.match(r"^\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$", zeile)
            if m and offen:
                abschnitte.append((offen, int(m.group(1), 16), int(m.group(2), 16), m.group(3)))
            offen = None
    return [a for a in abschnitte if a[2] > 0]


def muster(datei, name):
    """The linker script's pattern of one input section."""
    m = re.search(r"([^/]+)\.a\(([^)]+)\)$", datei)
    if m:
        archiv = m.group(1)
        # The texts of the two builds are two archives of the same files.
        if archiv.startswith("libwortwart_texte_"):
            archiv = "libwortwart_texte_*"
        return f"*{archiv}.a:{m.group(2)}({name})"
    return f"*{os.path.basename(datei)}({name})"


def ausgefuehrte_abschnitte(abschnitte, adressen):
    import bisect
    abschnitte = sorted(abschnitte, key=lambda a: a[1])
    anfaenge = [a[1] for a in abschnitte]
    gefunden = {}
    for adresse in adressen:
        k = bisect.bisect_right(anfaenge, adresse) - 1
        if k >= 0 and adresse < abschnitte[k][1] + abschnitte[k][2]:
            gefunden[abschnitte[k]] = True
    return list(gefunden)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--build", default=os.path.join(HIER, "..", "build", "default"))
    p.add_argument("--corpus", default=None)
    args = p.parse_args()
    if not shutil.which("valgrind"):
        sys.exit("valgrind is missing")
    korpus = os.path.abspath(args.corpus) if args.corpus else korpus_finden()
    build = os.path.abspath(args.build)
    bindir = os.path.join(build, "bin")
    laeufe = [("wortwart", os.path.join(korpus, "en-lshort")), ("wortwart-de", os.path.join(korpus, "de-l2kurz", "cp850"))]

    ausgewaehlt = collections.OrderedDict()
    alle = []
    arbeit = tempfile.mkdtemp(prefix="wortwart-codefolge-")
    try:
        listen = os.path.join(arbeit, "listen")
        os.mkdir(listen)
        for name in datendateien(bindir):
            shutil.copy2(os.path.join(bindir, name), listen)
        for programm, ordner in laeufe:
            karte = os.path.join(build, programm + ".map")
            if not os.path.exists(karte):
                sys.exit(f"{karte} is missing: build the static programs first")
            dokument = os.path.join(arbeit, programm + ".tex")
            dokument_bauen(ordner, dokument, 0)
            modi = [["/q", "/i"], ["/c", os.path.join(arbeit, "unknown.txt"), "/i"]]
            adressen = ausgefuehrte_adressen(os.path.join(bindir, programm), dokument, listen, arbeit, modi)
            abschnitte = eingabeabschnitte(karte)
            alle += abschnitte
            for name, _, groesse, datei in ausgefuehrte_abschnitte(abschnitte, adressen):
                ausgewaehlt.setdefault(muster(datei, name), groesse)
    finally:
        shutil.rmtree(arbeit, ignore_errors=True)

    for name, _, groesse, datei in alle:
        if any(datei.endswith(f"libc.a({d})") for d in AM_START):
            ausgewaehlt.setdefault(muster(datei, name), groesse)

    # Every variant of a string function family one member of which ran.
    familie = re.compile(r"libc\.a\(([a-z_]+)-(" + "|".join(VARIANTEN) + r")[^)]*\.o\)$")
    familien = {m.group(1) for m in (re.search(r"libc\.a:([a-z_]+)[-.]", f) for f in ausgewaehlt) if m}
    varianten = {}
    for name, _, groesse, datei in alle:
        m = familie.search(datei)
        if m and m.group(1) in familien:
            varianten.setdefault(muster(datei, name), (VARIANTEN.index(m.group(2)), groesse))
    for k in [k for k in varianten if k in ausgewaehlt]:
        del varianten[k]

    zeilen = ["/* Written by bench/codefolge.py: the code sections the batch runs of",
              "   both programs execute, placed together before the rest of the code. */",
              "SECTIONS", "{", "  .text.ausgefuehrt :", "  {"]
    zeilen += [f"    {m}" for m in sorted(ausgewaehlt)]
    zeilen += [f"    {m}" for m, _ in sorted(varianten.items(), key=lambda kv: (kv[1][0], kv[0]))]
    zeilen += ["  }", "}", "INSERT BEFORE .text;", ""]
    os.makedirs(os.path.dirname(AUSGABE), exist_ok=True)
    with open(AUSGABE, "w") as f:
        f.write("\n".join(zeilen))
    groesse = sum(ausgewaehlt.values())
    print(f"{len(ausgewaehlt)} sections executed ({groesse / 1024:.0f} KiB), "
          f"{len(varianten)} variants beside them: {os.path.relpath(AUSGABE)}")


if __name__ == "__main__":
    main()
