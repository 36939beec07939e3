#!/usr/bin/env python3
"""Tells two builds' times on one document apart: alternated runs pinned to
one processor, and the median of the ratios of the two runs of a round.

The machine runs in phases: for a stretch of runs every program takes
about two thirds of its time, then its full time again. A median over a
series mixes the phases in whatever share the series met, which moved the
medians of two builds by several per cent from one series to the next.
The two runs of one round fall in the same phase, so the ratio of the two
does not see it; the median of those ratios over 121 to 201 rounds tells
a difference of about half a per cent.

    bench/pairs.py [--runs 151] [--cpu 3] [--build build/default] DOCUMENT BUILD1 BUILD2 [ARGS...]

BUILD1 and BUILD2 are build folders (or bin folders) holding the
programs and their lists; each runs on its own lists. The English program
runs unless the arguments hold --de. ARGS go to the program after the
document (default /q /i). Each run gets a fresh copy of the document in a
scratch folder; the order within a round turns every other round.
Prints the median times and the median, quartiles of the ratios
BUILD2 / BUILD1.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile


def bin_ordner(ordner):
    """The folder with the programs: the build's bin folder, or the folder itself."""
    innen = os.path.join(ordner, "bin")
    return os.path.abspath(innen if os.path.isdir(innen) else ordner)


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--runs", type=int, default=151)
    p.add_argument("--cpu", default="3")
    p.add_argument("--build", default="build/default", help="where bench/messlauf is built")
    p.add_argument("--de", action="store_true", help="run the German program")
    p.add_argument("dokument")
    p.add_argument("builds", nargs=2)
    p.add_argument("args", nargs="*", default=["/q", "/i"])
    args = p.parse_args()

    messlauf = os.path.abspath(os.path.join(args.build, "bench", "messlauf"))
    if not os.path.exists(messlauf):
        sys.exit(f"{messlauf} is missing: build first (cmake --workflow --preset default)")
    programm = "wortwart-de" if args.de else "wortwart"
    ordner = [bin_ordner(b) for b in args.builds]
    for o in ordner:
        if not os.path.exists(os.path.join(o, programm)):
            sys.exit(f"{os.path.join(o, programm)} is missing")
    with open(args.dokument, "rb") as f:
        text = f.read()

    arbeit = tempfile.mkdtemp(prefix="wortwart-pairs-")
    try:
        dok = os.path.join(arbeit, "d.tex")
        zeiten = ([], [])
        for runde in range(args.runs):
            folge = (0, 1) if runde % 2 == 0 else (1, 0)
            for k in folge:
                with open(dok, "wb") as f:
                    f.write(text)
                env = {**os.environ, "SPELLPATH": ordner[k], "LC_ALL": "C"}
                aus = subprocess.run(["taskset", "-c", args.cpu, messlauf, "-o", os.path.join(arbeit, "aus.txt"),
                                      os.path.join(ordner[k], programm), dok, *args.args],
                                     capture_output=True, text=True, cwd=arbeit, env=env, check=True).stdout.split()
                zeiten[k].append(float(aus[0]))
    finally:
        shutil.rmtree(arbeit)

    for k in (0, 1):
        print(f"{statistics.median(zeiten[k]) * 1000:8.2f} ms  {args.builds[k]}")
    verhaeltnisse = sorted(b / a for a, b in zip(*zeiten))
    n = len(verhaeltnisse)
    print(f"second / first, median of the rounds: {verhaeltnisse[n // 2]:.4f}"
          f"  (quartiles {verhaeltnisse[n // 4]:.4f} {verhaeltnisse[3 * n // 4]:.4f})")


if __name__ == "__main__":
    main()
