#!/usr/bin/env python3
"""Times wortwart-de on the same German text in UTF-8 and in code page 850.

Builds both documents (about 2.4 MB each) by repeating the German corpus
document in each encoding, checks each several times in batch mode (/q)
and in check mode (/c), the two in turn, and prints the fastest and the
median wall times and the ratio UTF-8 : code page 850 of the fastest
(target: at most 1.2). Then compares the unknown
words of the two check files, after turning the code page 850 one into
UTF-8: apart from the characters that the code page 850 version had to
transliterate, they should be the same.

    bench/utf8.py [--build build/default] [--runs 7] [--corpus DIR]
"""
import argparse
import collections
import os
import shutil
import statistics
import sys
import tempfile

from compare import Messer, dokument_bauen, korpus_finden

HIER = os.path.dirname(os.path.abspath(__file__))
ZIEL = 1.2


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--build", default=os.path.join(HIER, "..", "build", "default"))
    p.add_argument("--runs", type=int, default=7)
    p.add_argument("--corpus", default=None)
    args = p.parse_args()
    korpus = os.path.abspath(args.corpus) if args.corpus else korpus_finden()
    build = os.path.abspath(args.build)
    bindir = os.path.join(build, "bin")
    prog = os.path.join(bindir, "wortwart-de")
    messlauf = os.path.join(build, "bench", "messlauf")
    for datei in (prog, messlauf, os.path.join(bindir, "wortwart.lst")):
        if not os.path.exists(datei):
            sys.exit(f"{datei} is missing: build first (cmake --workflow --preset default)")

    arbeit = tempfile.mkdtemp(prefix="wortwart-utf8-")
    try:
        listenordner = os.path.join(arbeit, "listen")
        os.mkdir(listenordner)
        for name in os.listdir(bindir):
            if os.path.splitext(name)[1] in (".lst", ".end", ".vor", ".key", ".dat"):
                shutil.copy(os.path.join(bindir, name), listenordner)
        messer = Messer(messlauf, arbeit, {**os.environ, "SPELLPATH": listenordner, "LC_ALL": "C"})

        # The two documents are checked in turn, run by run, so both meet the
        # same load of the machine; the figure is the ratio of the fastest
        # runs, the medians are shown beside it.
        dokumente = {}
        for kodierung in ("cp850", "utf8"):
            doc = os.path.join(arbeit, f"{kodierung}.tex")
            groesse = dokument_bauen(os.path.join(korpus, "de-l2kurz", kodierung), doc)
            with open(doc, "rb") as f:
                dokumente[kodierung] = (doc, f.read(), groesse, os.path.join(arbeit, f"{kodierung}.unknown"))
        zeiten = collections.defaultdict(list)
        for _ in range(args.runs):
            for modus in ("/q", "/c"):
                for kodierung, (doc, original, _, pruefdatei) in dokumente.items():
                    with open(doc, "wb") as f:
                        f.write(original)
                    befehl = [prog, doc, "/q", "/i"] if modus == "/q" else [prog, doc, "/c", pruefdatei, "/i"]
                    dauer, _, code, _ = messer.einmal(befehl, None, os.path.join(arbeit, "ausgabe.txt"))
                    if code != 0:
                        sys.exit(f"wortwart-de {modus} on the {kodierung} document ended with exit code {code}")
                    zeiten[(kodierung, modus)].append(dauer)
        woerter = {}
        for kodierung, (doc, original, _, pruefdatei) in dokumente.items():
            with open(doc, "rb") as f:
                if f.read() != original:
                    print(f"warning: the {kodierung} document changed", file=sys.stderr)
            with open(pruefdatei, "rb") as f:
                text = f.read().decode("utf-8" if kodierung == "utf8" else "cp850")
            woerter[kodierung] = collections.Counter(text.splitlines())

        print(f"{'mode':5} {'code page 850 s':>16} {'UTF-8 s':>9} {'ratio':>6}   (medians: cp850, UTF-8, ratio)")
        schlechteste = 0.0
        for modus in ("/q", "/c"):
            alt, neu = min(zeiten[("cp850", modus)]), min(zeiten[("utf8", modus)])
            malt, mneu = statistics.median(zeiten[("cp850", modus)]), statistics.median(zeiten[("utf8", modus)])
            schlechteste = max(schlechteste, neu / alt)
            print(f"{modus:5} {alt:16.3f} {neu:9.3f} {neu / alt:6.2f}   ({malt:.3f}, {mneu:.3f}, {mneu / malt:.2f})")
        print(f"documents: {dokumente['cp850'][2] / 1e6:.2f} MB (code page 850),"
              f" {dokumente['utf8'][2] / 1e6:.2f} MB (UTF-8); runs per figure: {args.runs}")
        print(f"{'met   ' if schlechteste <= ZIEL else 'MISSED'} UTF-8 at most {ZIEL} x code page 850:"
              f" {schlechteste:.2f} x")

        nur_utf8 = woerter["utf8"] - woerter["cp850"]
        nur_cp850 = woerter["cp850"] - woerter["utf8"]
        print(f"\nunknown words: {sum(woerter['utf8'].values())} (UTF-8),"
              f" {sum(woerter['cp850'].values())} (code page 850)")
        for titel, unterschied in (("only in UTF-8", nur_utf8), ("only in code page 850", nur_cp850)):
            if unterschied:
                print(f"{titel}: " + ", ".join(f"{w} ({n})" for w, n in sorted(unterschied.items())))
    finally:
        shutil.rmtree(arbeit, ignore_errors=True)
    return 0 if schlechteste <= ZIEL else 1


if __name__ == "__main__":
    sys.exit(main())
