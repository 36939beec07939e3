#!/usr/bin/env python3
"""Latin-1, Latin-9 and Windows-1252 documents against the same documents in UTF-8.

For each document set (a main document and the files it includes), makes
one copy in its single-byte encoding and one converted to UTF-8, checks
both in batch mode (/q) with wortwart-de, and prints the number of unknown
words each reports; the two lists of report lines must agree once both are
read as text. With --before (the bin folder of an older build) the counts
of that build on both copies stand before them. Every file must come back
byte for byte. Then the time of batch mode on a large code page 850
document, this build against the older one, shows what looking at a file's
encoding costs.

The sets: the German corpus document (de-l2kurz/utf8) turned into Latin-1,
and any folder given with --set NAME=FOLDER:ENCODING (for example the
Latin-1 documents of bgteubner in the real-document corpus; .tex.gz files
are unpacked). hunspell's count on both copies stands beside them
when it is installed.

    bench/kodierung.py [--build build/default] [--before DIR] [--runs 5]
                       [--set NAME=FOLDER:ENCODING ...]
"""
import argparse
import gzip
import os
import re
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile

from compare import dokument_bauen, korpus_finden

HIER = os.path.dirname(os.path.abspath(__file__))


def ordner_kopieren(quelle, ziel, von, nach, umwandeln):
    """Copies the .tex (and unpacked .tex.gz) files of a folder; with umwandeln
    from the encoding von to nach, where von lacks a character by the nearest
    spelling (as iconv //TRANSLIT does)."""
    os.makedirs(ziel, exist_ok=True)
    for name in sorted(os.listdir(quelle)):
        pfad = os.path.join(quelle, name)
        if name.endswith(".tex.gz"):
            with gzip.open(pfad) as f:
                daten = f.read()
            name = name[:-3]
        elif name.endswith(".tex"):
            with open(pfad, "rb") as f:
                daten = f.read()
        else:
            continue
        if umwandeln:
            daten = subprocess.run(["iconv", "-f", von, "-t", nach + "//TRANSLIT"], input=daten,
                                   capture_output=True, check=True).stdout
        with open(os.path.join(ziel, name), "wb") as f:
            f.write(daten)


def inhalte(ordner):
    ergebnis = {}
    for name in sorted(os.listdir(ordner)):
        with open(os.path.join(ordner, name), "rb") as f:
            ergebnis[name] = f.read()
    return ergebnis


def hauptdokument(ordner):
    """The file that includes the most others."""
    beste, anzahl = None, -1
    for name, daten in inhalte(ordner).items():
        n = len(re.findall(rb"\\(?:input|include)\{", daten))
        if n > anzahl:
            beste, anzahl = name, n
    return beste


def pruefen(programm, ordner, haupt, listen):
    """Batch mode on the main document; the report lines."""
    vorher = inhalte(ordner)
    aus = subprocess.run([programm, haupt, "/q"], cwd=ordner, capture_output=True,
                         env={**os.environ, "SPELLPATH": listen, "LC_ALL": "C"})
    if aus.returncode != 0:
        sys.exit(f"{programm} ended with code {aus.returncode} in {ordner}")
    nachher = inhalte(ordner)
    for name, daten in vorher.items():
        if nachher.get(name) != daten:
            sys.exit(f"{name} in {ordner} changed")
    for name in set(nachher) - set(vorher):
        os.remove(os.path.join(ordner, name))  # the .old files
    return [z for z in aus.stdout.split(b"\n") if z.endswith(b" ist unbekannt")]


def hunspell_zaehlen(ordner, kodierung):
    if not shutil.which("hunspell"):
        return None
    zusammen = 0
    for name in inhalte(ordner):
        aus = subprocess.run(["hunspell", "-d", "de_DE", "-i", kodierung, "-t", "-l", name], cwd=ordner,
                             capture_output=True)
        zusammen += len([z for z in aus.stdout.split(b"\n") if z])
    return zusammen


def prozessorzeit(befehl, cwd, env):
    vorher = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(befehl, cwd=cwd, env=env, stdout=subprocess.DEVNULL, check=True)
    nachher = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (nachher.ru_utime - vorher.ru_utime) + (nachher.ru_stime - vorher.ru_stime)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--build", default=os.path.join(HIER, "..", "build", "default"))
    p.add_argument("--before", default=None, help="the bin folder of an older build")
    p.add_argument("--runs", type=int, default=5)
    p.add_argument("--corpus", default=None)
    p.add_argument("--set", action="append", default=[], help="NAME=FOLDER:ENCODING")
    args = p.parse_args()
    bindir = os.path.abspath(os.path.join(args.build, "bin"))
    prog = os.path.join(bindir, "wortwart-de")
    alt = os.path.join(os.path.abspath(args.before), "wortwart-de") if args.before else None
    korpus = os.path.abspath(args.corpus) if args.corpus else korpus_finden()

    saetze = [("de-l2kurz in Latin-1", os.path.join(korpus, "de-l2kurz", "utf8"), "utf-8", "latin1")]
    for s in args.set:
        name, rest = s.split("=", 1)
        ordner, kodierung = rest.rsplit(":", 1)
        saetze.append((name, ordner, kodierung, kodierung))

    arbeit = tempfile.mkdtemp(prefix="wortwart-kodierung-")
    try:
        print(f"{'document set':28} {'before':>7} {'UTF-8':>7} {'after':>7} {'UTF-8':>7} {'agree':>6} {'hunspell':>15}")
        for name, quelle, von, einbyte in saetze:
            ordner_e = os.path.join(arbeit, name.replace(" ", "_") + "-einbyte")
            ordner_u = os.path.join(arbeit, name.replace(" ", "_") + "-utf8")
            ordner_kopieren(quelle, ordner_e, von, einbyte, von.lower() != einbyte.lower())
            ordner_kopieren(ordner_e, ordner_u, einbyte, "utf-8", True)
            haupt = hauptdokument(ordner_e)
            nachher = pruefen(prog, ordner_e, haupt, bindir)
            utf8 = pruefen(prog, ordner_u, haupt, bindir)
            vorher = pruefen(alt, ordner_e, haupt, bindir) if alt else None
            vorher_utf8 = pruefen(alt, ordner_u, haupt, bindir) if alt else None
            gleich = [z.decode(einbyte) for z in nachher] == [z.decode("utf-8") for z in utf8]
            hs = hunspell_zaehlen(ordner_e, "ISO8859-1"), hunspell_zaehlen(ordner_u, "UTF-8")
            hs_text = f"{hs[0]} / {hs[1]}" if hs[0] is not None else "-"
            print(f"{name:28} {len(vorher) if vorher is not None else '-':>7} "
                  f"{len(vorher_utf8) if vorher_utf8 is not None else '-':>7} {len(nachher):>7} {len(utf8):>7} "
                  f"{'yes' if gleich else 'NO':>6} {hs_text:>15}")
            if not gleich:
                for a, b in zip(nachher, utf8):
                    if a.decode(einbyte) != b.decode("utf-8"):
                        print("  first difference:", a.decode(einbyte), "|", b.decode("utf-8"))
                        break

        if alt:
            doc = os.path.join(arbeit, "gross.tex")
            dokument_bauen(os.path.join(korpus, "de-l2kurz", "cp850"), doc)
            env = {**os.environ, "SPELLPATH": bindir, "LC_ALL": "C"}
            zeiten = {alt: [], prog: []}
            for _ in range(args.runs):
                for programm in (alt, prog):
                    zeiten[programm].append(prozessorzeit([programm, doc, "/q", "/i"], arbeit, env))
            a, n = statistics.median(zeiten[alt]), statistics.median(zeiten[prog])
            print(f"\nbatch mode on {os.path.getsize(doc)} bytes of code page 850, processor seconds "
                  f"(median of {args.runs}): before {a:.3f}, after {n:.3f}, ratio {n / a:.3f}")
    finally:
        shutil.rmtree(arbeit, ignore_errors=True)


if __name__ == "__main__":
    main()
