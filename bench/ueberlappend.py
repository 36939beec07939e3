#!/usr/bin/env python3
"""Overlapping runs under random signals: counts what gets lost.

    bench/ueberlappend.py [--programm PROGRAM] [--laeufe 1000] [--gleichzeitig 32]
                          [--sekunden 0] [--signale 0.5] [--kill 0.05] [--seed 1]

Starts --laeufe runs of the checker (English build), at most --gleichzeitig
at a time (or as many as fit into --sekunden seconds, when that is given).
Every run checks a document of its own in one of eight shared folders, with
/u, so that the checked text differs from the previous one, and takes up a
word of its own into the one supplement list of the shared list directory.
The answer that takes the word up comes at a random moment of the first
--fenster seconds, as a user's would. A run gets, at a random moment of its
first 2 x --fenster seconds, with the probability
--signale one of SIGINT, SIGTERM and SIGHUP (a quarter of them twice in a
row), and with the probability --kill a SIGKILL.

Afterwards every document is checked once more without signals (which
finishes an exchange that a SIGKILL cut short), and the script counts:
  lost words       words of runs that ended with code 0 missing from the list
  list broken      the list is not sorted, holds a word twice, or lost an old entry
  lost documents   a document missing, or holding neither its old nor its checked text
  wrong .old       a run that ended with code 0 or 1 whose ".old" file is not
                   its document's previous text
  leftovers        temporary files left in the folders or the list directory
Exit code 0 when every count is 0.
"""
import argparse
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HIER = os.path.dirname(os.path.abspath(__file__))
WURZEL = os.path.dirname(HIER)

# Old entries of the supplement list, in list order; "Müller" makes the
# umlaut word of the documents known.
ALT_ENTRIES = ["M\x81ller", "aaa", "mmm", "zzz"]
ZEILEN = 20000


def wort(i):
    s = "qx"
    for _ in range(4):
        s += chr(ord("a") + i % 26)
        i //= 26
    return s


# A document of 20000 lines with its run's word in the middle: a signal may
# come while the run checks, while it waits at the question, or while it
# copies, writes back and exchanges.
def text(i, umlaut):
    zeile = (umlaut + " list\n").encode("latin-1")
    mitte = ("%s %s\n" % (umlaut, wort(i))).encode("latin-1")
    return zeile * (ZEILEN // 2) + mitte + zeile * (ZEILEN // 2)


def quelle(i):
    return text(i, "M\x81ller")


def geprueft(i):
    return text(i, "M\"uller")


def lies(pfad):
    try:
        with open(pfad, "rb") as f:
            return f.read()
    except OSError:
        return None


def main():
    a = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    a.add_argument("--programm", default=os.path.join(WURZEL, "build/default/bin/wortwart"))
    a.add_argument("--laeufe", type=int, default=1000)
    a.add_argument("--gleichzeitig", type=int, default=32)
    a.add_argument("--sekunden", type=float, default=0)
    a.add_argument("--signale", type=float, default=0.5)
    a.add_argument("--kill", type=float, default=0.05)
    a.add_argument("--seed", type=int, default=1)
    a.add_argument("--fenster", type=float, default=0.05, help="seconds after the start within which signals come")
    a.add_argument("--liste", default=os.path.join(WURZEL, "build/default/bin/wortweng.lst"),
                   help="the standard list (a one-word list when empty)")
    o = a.parse_args()
    zufall = random.Random(o.seed)
    programm = os.path.realpath(o.programm)

    platz = tempfile.mkdtemp(prefix="wortwart-ueberlappend-")
    try:
        listen = os.path.join(platz, "listen")
        os.makedirs(listen)
        for datei in ("wortweng.end", "wortweng.vor", "wortwart.key", "wortwart.dat"):
            shutil.copy(os.path.join(WURZEL, "data", datei), listen)
        with open(os.path.join(listen, "wortweng.lst"), "wb") as f:
            f.write(b"list\n")
        if o.liste:
            shutil.copy(o.liste, os.path.join(listen, "wortweng.lst"))
        with open(os.path.join(listen, "wortweng.erg"), "wb") as f:
            f.write("".join(e + "\n" for e in ALT_ENTRIES).encode("latin-1"))
        ordner = [os.path.join(platz, "o%d" % k) for k in range(8)]
        for d in ordner:
            os.makedirs(d)
        umgebung = dict(os.environ, SPELLPATH=listen, XDG_DATA_HOME=os.path.join(platz, "daten"))
        for v in ("LANG", "LC_ALL", "LC_CTYPE"):
            umgebung.pop(v, None)

        laufend = []   # (Popen, i, signals still to send: [(time, signal)])
        ergebnis = {}  # i -> exit code (negative: killed by that signal)
        signale = {}
        start = time.monotonic()
        i = 0

        def weiter():
            if o.sekunden > 0:
                return time.monotonic() - start < o.sekunden
            return i < o.laeufe

        while weiter() or laufend:
            while weiter() and len(laufend) < o.gleichzeitig:
                d = ordner[i % len(ordner)]
                with open(os.path.join(d, "d%d.tex" % i), "wb") as f:
                    f.write(quelle(i))
                # Take the word up; the list question takes its default.
                p = subprocess.Popen([programm, "d%d" % i, "/u", "/v"], cwd=d, env=umgebung,
                                     stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
                plan = []
                jetzt = time.monotonic()
                # The answer comes like a user's, a little later; the run
                # waits at the question meanwhile.
                plan.append((jetzt + zufall.random() * o.fenster, "antwort"))
                if zufall.random() < o.kill:
                    plan.append((jetzt + zufall.random() * 2 * o.fenster, signal.SIGKILL))
                elif zufall.random() < o.signale:
                    s = zufall.choice([signal.SIGINT, signal.SIGTERM, signal.SIGHUP])
                    t = jetzt + zufall.random() * 2 * o.fenster
                    plan.append((t, s))
                    if zufall.random() < 0.25:
                        plan.append((t + 0.001, s))
                plan.sort(key=lambda x: x[0])
                signale[i] = [s for _, s in plan if s != "antwort"]
                laufend.append((p, i, plan))
                i += 1
            time.sleep(0.001)
            noch = []
            for p, k, plan in laufend:
                jetzt = time.monotonic()
                while plan and plan[0][0] <= jetzt:
                    was = plan.pop(0)[1]
                    try:
                        if was == "antwort":
                            p.stdin.write(b"a\n")
                            p.stdin.close()
                        else:
                            p.send_signal(was)
                    except (BrokenPipeError, ProcessLookupError):
                        pass
                if p.poll() is not None and not p.stdin.closed:
                    p.stdin.close()
                code = p.poll()
                if code is None:
                    noch.append((p, k, plan))
                else:
                    ergebnis[k] = code
            laufend = noch
        dauer = time.monotonic() - start
        n = i

        # What each run left, before anything repairs it.
        alt_falsch = 0
        for k in range(n):
            d = ordner[k % len(ordner)]
            if ergebnis[k] in (0, 1) and lies(os.path.join(d, "d%d.old" % k)) != quelle(k):
                alt_falsch += 1
        # One more run each, without signals, finishes cut exchanges.
        for k in range(n):
            d = ordner[k % len(ordner)]
            subprocess.run([programm, "d%d" % k, "/u", "/q"], cwd=d, env=umgebung,
                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        verloren = 0
        for k in range(n):
            text = lies(os.path.join(ordner[k % len(ordner)], "d%d.tex" % k))
            if text not in (quelle(k), geprueft(k)):
                verloren += 1
        liste = lies(os.path.join(listen, "wortweng.erg")).decode("latin-1").split()
        liste_bytes = [w.encode("latin-1") for w in liste]
        woerter_verloren = sum(1 for k in range(n) if ergebnis[k] == 0 and wort(k) not in liste)
        kaputt = liste_bytes != sorted(set(liste_bytes)) or any(e not in liste for e in ALT_ENTRIES)
        reste = 0
        for d in ordner + [listen]:
            for name in os.listdir(d):
                if ".wortwart-" in name or name.startswith("wortwart.tmp"):
                    reste += 1

        codes = {}
        for k in range(n):
            codes[ergebnis[k]] = codes.get(ergebnis[k], 0) + 1
        mit_signal = sum(1 for k in range(n) if signale[k])
        print("runs %d, %d at once, %.1f s, %d with a signal (%d SIGKILL)" %
              (n, o.gleichzeitig, dauer, mit_signal,
               sum(1 for k in range(n) if signal.SIGKILL in signale[k])))
        print("exit codes: " + ", ".join("%s: %d" % (c, codes[c]) for c in sorted(codes)))
        print("words taken up by runs that ended with 0: %d, in the list: %d" %
              (codes.get(0, 0), sum(1 for k in range(n) if wort(k) in liste)))
        print("lost words %d, list broken %s, lost documents %d, wrong .old %d, leftovers %d" %
              (woerter_verloren, "yes" if kaputt else "no", verloren, alt_falsch, reste))
        return 0 if not (woerter_verloren or kaputt or verloren or alt_falsch or reste) else 1
    finally:
        shutil.rmtree(platz, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
