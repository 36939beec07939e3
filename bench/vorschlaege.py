#!/usr/bin/env python3
"""How often the correction proposals hold the intended word.

Takes the words of the real documents of the shared corpus (German and
English) that Debian's word list (wngerman, wamerican) holds as written,
makes one typo in each of a seeded sample of them (a letter dropped,
inserted, swapped with its neighbour or replaced, the new letter drawn
from the language's alphabet; the typo itself is no word of the Debian
list) and asks each checker for proposals:

- wortwart and wortwart-de in the dialogue: a document with one typo a
  line, every question answered with "i", once as the dialogue offers the
  proposals by default (the neighbourhood's first) and once with /r (best
  first, one line);
- wortwart -a and wortwart-de -a, the pipe mode editors use;
- aspell -a and hunspell -a with the German and English dictionaries of
  Debian (installed when missing, as root; --no-install skips that).

For each it prints how often the intended word is the first proposal,
how often it is among the proposals, how often there is no proposal at
all (a typo the checker takes for a word counts there too), how often the
checker takes the typo for a word (a compound, say), and whether
the targets are met: among the proposals at least 99 %, first at least as
often as aspell.

    bench/vorschlaege.py [--build build/default] [--lists DIR] [--count 300] [--seed 14]
                         [--corpus DIR] [--show N]

--lists runs the programs of one build with the lists of another, so that
an older build can be measured on the same lists.
"""
import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compare import datendateien, korpus_finden, pakete_installieren  # noqa: E402

HIER = os.path.dirname(os.path.abspath(__file__))

SPRACHEN = {
    "de": {
        "programm": "wortwart-de",
        "ordner": os.path.join("de-l2kurz", "utf8"),
        "paket": "wngerman",
        "alphabet": "abcdefghijklmnopqrstuvwxyzäöüß",
        "aspell": ["aspell", "-a", "--lang=de_DE", "--encoding=utf-8"],
        "hunspell": ["hunspell", "-a", "-d", "de_DE", "-i", "utf-8"],
    },
    "en": {
        "programm": "wortwart",
        "ordner": "en-lshort",
        "paket": "wamerican",
        "alphabet": "abcdefghijklmnopqrstuvwxyz",
        "aspell": ["aspell", "-a", "--lang=en_US", "--encoding=utf-8"],
        "hunspell": ["hunspell", "-a", "-d", "en_US", "-i", "utf-8"],
    },
}

# The capital accented letters the dialogue writes in TeX notation.
TEX_BUCHSTABEN = {"\\'E": "É", "\\'A": "Á", "\\^A": "Â", "\\`A": "À", "\\^E": "Ê", '\\"E': "Ë", "\\`E": "È",
                  "\\'O": "Ó", "\\^O": "Ô", "\\`O": "Ò", "\\'U": "Ú", "\\^U": "Û", "\\`U": "Ù"}


def debian_woerter(paket):
    """The words of the word-list file a Debian package puts under /usr/share/dict."""
    dateien = subprocess.run(["dpkg", "-L", paket], capture_output=True, text=True).stdout.split()
    for datei in dateien:
        if re.fullmatch(r"/usr/share/dict/[^/]+", datei) and "README" not in datei and os.path.isfile(datei) \
                and not os.path.islink(datei):
            with open(datei, encoding="utf-8", errors="replace") as f:
                return {z.strip() for z in f if z.strip()}
    sys.exit(f"the word list of {paket} was not found (install it: scripts/install-deps)")


def korpus_woerter(ordner):
    """The words of the running text of the .tex files in a folder, without TeX commands."""
    woerter = set()
    for name in sorted(os.listdir(ordner)):
        if not name.endswith(".tex"):
            continue
        with open(os.path.join(ordner, name), encoding="utf-8", errors="replace") as f:
            for zeile in f:
                zeile = re.sub(r"(?<!\\)%.*", "", zeile)
                zeile = re.sub(r"\\[A-Za-z]+", " ", zeile)
                woerter.update(re.findall(r"[^\W\d_]+", zeile))
    return woerter


def tippfehler(wort, alphabet, zufall):
    """One edit of the word: a letter dropped, inserted, swapped with its neighbour or replaced."""
    art = zufall.choice(["weg", "dazu", "tausch", "ersatz"])
    i = zufall.randrange(len(wort))
    if art == "weg":
        return wort[:i] + wort[i + 1:]
    if art == "dazu":
        i = zufall.randrange(len(wort) + 1)
        return wort[:i] + zufall.choice(alphabet) + wort[i:]
    if art == "tausch":
        i = zufall.randrange(len(wort) - 1)
        return wort[:i] + wort[i + 1] + wort[i] + wort[i + 2:]
    return wort[:i] + zufall.choice([b for b in alphabet if b != wort[i].lower()]) + wort[i + 1:]


def paare_bilden(sprache, korpus, anzahl, zufall):
    """(typo, intended word) for a seeded sample of the corpus words the Debian list holds."""
    s = SPRACHEN[sprache]
    liste = debian_woerter(s["paket"])
    kandidaten = sorted(w for w in korpus_woerter(os.path.join(korpus, s["ordner"]))
                        if len(w) >= 3 and w in liste and all(ord(c) < 256 for c in w))
    zufall.shuffle(kandidaten)
    paare = []
    for wort in kandidaten:
        if len(paare) >= anzahl:
            break
        for _ in range(20):
            t = tippfehler(wort, s["alphabet"], zufall)
            # The typo is no word of the list, neither as written nor in lower case.
            if t != wort and len(t) >= 2 and not {t, t.lower(), t[0].lower() + t[1:]} & liste:
                paare.append((t, wort))
                break
    return paare


def wortwart_fragen(build, listenordner, sprache, typos, optionen=()):
    """The proposals of the dialogue for each typo: a list of the lines of proposals (the standard
    list's, then the search's if it found any; with /r the one line, best first), or None where
    the typo was not reported."""
    s = SPRACHEN[sprache]
    binaer = os.path.join(build, "bin")
    with tempfile.TemporaryDirectory() as arbeit:
        listen = os.path.join(arbeit, "listen")
        os.mkdir(listen)
        for name in datendateien(listenordner):
            if not name.endswith(".erg"):
                os.symlink(os.path.join(listenordner, name), os.path.join(listen, name))
        with open(os.path.join(arbeit, "probe.tex"), "wb") as f:
            f.write("".join(t + "\n" for t in typos).encode("cp850"))
        aus = subprocess.run([os.path.join(binaer, s["programm"]), "probe.tex", *optionen], cwd=arbeit,
                             input=b"i\n" * (4 * len(typos) + 10), stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, env={**os.environ, "SPELLPATH": listen},
                             start_new_session=True).stdout.decode("cp850")
    vorschlaege = {}
    kopf = re.compile(r"^(?:Unknown word|Word with unknown symbol|Unknown word composition"
                      r"|Unbekanntes Wort|Unbekannte Wortzusammensetzung"
                      r"|Wort mit unbekanntem diakritischem Zeichen) in (?:line|Zeile) (\d+):", re.M)
    treffer = list(kopf.finditer(aus))
    for k, m in enumerate(treffer):
        block = aus[m.end():treffer[k + 1].start() if k + 1 < len(treffer) else len(aus)]
        block = re.split(r"\(T\)ake up|\(A\)ufnehmen", block)[0]
        teile = re.split(r"Proposals for correction:|Korrekturvorschläge:", block)
        zeilen = []
        if len(teile) > 1:
            # The first line after the heading is the standard list's; a
            # second one holds the proposals of the search over every list.
            for zeile in teile[1].removeprefix("\n").split("\n")[:2]:
                woerter = []
                for w in re.split(r"(?:^|, )[a-t]\) ", zeile)[1:]:
                    for tex, buchstabe in TEX_BUCHSTABEN.items():
                        w = w.replace(tex, buchstabe)
                    woerter.append(w)
                zeilen.append(woerter)
        vorschlaege[int(m.group(1))] = zeilen
    return [vorschlaege.get(i + 1) for i in range(len(typos))]


def ispell_fragen(befehl, typos, umgebung=None):
    """The proposals of a checker in ispell's pipe mode for each typo (None where it takes the typo for a word)."""
    if not shutil.which(befehl[0]):
        return None
    eingabe = "".join("^" + t + "\n" for t in typos)
    aus = subprocess.run(befehl, input=eingabe, capture_output=True, text=True, encoding="utf-8",
                         env={**os.environ, **(umgebung or {})})
    if aus.returncode != 0:
        print(f"{' '.join(befehl)} failed: {aus.stderr.strip()}", file=sys.stderr)
        return None
    antworten = []
    aktuell = None
    for zeile in aus.stdout.splitlines()[1:]:
        if zeile == "":
            antworten.append(aktuell)
            aktuell = None
        elif zeile.startswith("&"):
            aktuell = [w.strip() for w in zeile.split(":", 1)[1].split(",")]
        elif zeile.startswith("#"):
            aktuell = []
    return antworten if len(antworten) == len(typos) else None


def auswerten(paare, antworten):
    """Percentages: first, among, no proposal (accepted typos included), accepted as a word."""
    erste = unter = keine = angenommen = 0
    for (_, wort), vorschlaege in zip(paare, antworten):
        if vorschlaege is None:
            angenommen += 1
        if not vorschlaege:
            keine += 1
        if vorschlaege and vorschlaege[0] == wort:
            erste += 1
        if vorschlaege and wort in vorschlaege:
            unter += 1
    n = len(paare)
    return 100 * erste / n, 100 * unter / n, 100 * keine / n, 100 * angenommen / n


def englisch_ohne_zusammensetzungen(build, listenordner, sprache, typos):
    """English only: the dialogue with /e as well (no compounds analysed, as the usage text advises
    for English documents), in the default order and best first."""
    if sprache != "en":
        return {}
    programm = SPRACHEN[sprache]["programm"]
    flach = lambda antworten: [None if z is None else [w for zeile in z for w in zeile] for z in antworten]
    return {programm + " /e": flach(wortwart_fragen(build, listenordner, sprache, typos, ["/e"])),
            programm + " /e /r": flach(wortwart_fragen(build, listenordner, sprache, typos, ["/e", "/r"]))}


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--build", default=os.path.join(HIER, "..", "build", "default"))
    p.add_argument("--lists", default=None, help="the lists to use (default: those of the build)")
    p.add_argument("--count", type=int, default=300)
    p.add_argument("--seed", type=int, default=14)
    p.add_argument("--corpus", default=None)
    p.add_argument("--no-install", action="store_true")
    p.add_argument("--show", type=int, default=0,
                   help="show the first N typos whose first proposal with /r is not the intended word")
    a = p.parse_args()
    if not a.no_install:
        pakete_installieren()
    korpus = a.corpus or korpus_finden()
    alle_ziele = True
    print(f"{'':10} {'checker':14} {'first':>7} {'among':>7} {'none':>7} {'accepted':>9}")
    for sprache in ("de", "en"):
        paare = paare_bilden(sprache, korpus, a.count, random.Random(f"{a.seed}-{sprache}"))
        typos = [t for t, _ in paare]
        s = SPRACHEN[sprache]
        listenordner = os.path.abspath(a.lists or os.path.join(a.build, "bin"))
        zeilen = wortwart_fragen(a.build, listenordner, sprache, typos)
        beste = wortwart_fragen(a.build, listenordner, sprache, typos, ["/r"])
        programm = os.path.join(os.path.abspath(a.build), "bin", s["programm"])
        ergebnisse = {s["programm"]: [None if z is None else [w for zeile in z for w in zeile] for z in zeilen],
                      s["programm"] + " /r": [None if z is None else [w for zeile in z for w in zeile] for z in beste],
                      s["programm"] + " -a": ispell_fragen([programm, "-a", "--encoding=utf-8"], typos,
                                                           {"SPELLPATH": listenordner}),
                      **englisch_ohne_zusammensetzungen(a.build, listenordner, sprache, typos),
                      "aspell": ispell_fragen(s["aspell"], typos),
                      "hunspell": ispell_fragen(s["hunspell"], typos)}
        werte = {}
        for name, antworten in ergebnisse.items():
            if antworten is None:
                print(f"{sprache} ({len(paare)})  {name:14} not available")
                continue
            werte[name] = auswerten(paare, antworten)
            erste, unter, keine, angenommen = werte[name]
            print(f"{sprache} ({len(paare)})  {name:14} {erste:6.1f}% {unter:6.1f}% {keine:6.1f}% {angenommen:8.1f}%")
        # The search's line comes after the standard list's, whose proposals
        # stay first: how often it starts with the intended word, and how
        # often the standard list's line already held it.
        such_erste = sum(1 for (_, w), z in zip(paare, zeilen) if z and len(z) > 1 and z[1] and z[1][0] == w)
        vorher = sum(1 for (_, w), z in zip(paare, zeilen) if z and w in z[0])
        print(f"{sprache} ({len(paare)})  {s['programm']}: the search's line starts with the intended word "
              f"{100 * such_erste / len(paare):.1f}%, the standard list's line holds it {100 * vorher / len(paare):.1f}%")
        eigene = werte[s["programm"]]
        bestes = werte[s["programm"] + " /r"]
        for name, (erste, unter, _, angenommen) in werte.items():
            if angenommen < 100:
                print(f"{sprache} ({len(paare)})  {name}: of the typos it reports, the intended word is first for "
                      f"{100 * erste / (100 - angenommen):.1f}% and among the proposals for "
                      f"{100 * unter / (100 - angenommen):.1f}%")
        ziel_unter = eigene[1] >= 99
        # The default order keeps the neighbourhood's proposals first; the
        # first proposal is measured with /r, which offers the likeliest first.
        ziel_erste = "aspell" not in werte or bestes[0] >= werte["aspell"][0]
        alle_ziele = alle_ziele and ziel_unter and ziel_erste
        print(f"{sprache}: among >= 99 %: {'met' if ziel_unter else 'MISSED'}; "
              f"first (with /r) at least as often as aspell: {'met' if ziel_erste else 'MISSED'}")
        gezeigt = 0
        for (t, w), z in zip(paare, beste):
            if gezeigt >= a.show:
                break
            if z is None:
                print(f"   {t} -> {w}: not reported")
                gezeigt += 1
            elif not z or not z[0] or z[0][0] != w:
                print(f"   {t} -> {w}: {', '.join(z[0] if z else [])}")
                gezeigt += 1
    return 0 if alle_ziele else 1


if __name__ == "__main__":
    sys.exit(main())
