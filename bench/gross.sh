#!/usr/bin/env bash
# Large inputs: each case runs at a quarter of its size and at full size, and
# prints seconds and peak memory of both. A run that grows linearly takes
# about four times as long at full size (the ratio is shown where the
# quarter run takes a tenth of a second or more); memory stays flat, except
# for the list case, where the list is held in memory by design.
#
#   bench/gross.sh [PROGRAM]
#
# PROGRAM defaults to build/default/bin/wortwart (the default preset is
# built first, with the measuring helper bench/messlauf). Batch mode
# (/q) throughout, so no dialogue waits; its report goes to /dev/null. The
# cases: a 100 MB source, a list of 1,000,000 entries, a line of 1 MB, a
# document of one 10,000-character word, 10,000 \input lines of a small file.
set -eu  # no pipefail: "yes | head" ends yes by a broken pipe
cd "$(dirname "$0")/.."

cmake --preset default >/dev/null
cmake --build --preset default >/dev/null
messlauf=$PWD/build/default/bench/messlauf
programm=$(realpath "${1:-build/default/bin/wortwart}")

platz=$(mktemp -d "${TMPDIR:-/tmp}/wortwart-gross-XXXXXX")
trap 'rm -rf "$platz"' EXIT
mkdir -p "$platz/listen"
for datei in wortweng.end wortweng.vor wortwart.key wortwart.dat; do cp "data/$datei" "$platz/listen/"; done
printf 'The\nand\nchecked\nis\ntext\nwith\nwords\n' | LC_ALL=C sort >"$platz/listen/wortweng.lst"
standardliste=$(cat "$platz/listen/wortweng.lst")

# Seconds and peak memory (KiB) of one run, measured by the benchmark helper.
# Every case is a complete batch run that must end with code 0.
messen() {
    local sekunden kib code
    read -r sekunden kib code < <(cd "$platz" && SPELLPATH=listen "$messlauf" "$programm" "$@")
    if [ "$code" != 0 ]; then
        echo "the run ended with code $code" >&2
        exit 1
    fi
    echo "$sekunden $kib"
}

# A sorted list of n entries made of letters only: a0 .. in base 26.
liste_von() {
    awk -v n="$1" 'BEGIN { for (i = 0; i < n; i++) { s = ""; k = i; do { s = sprintf("%c", 97 + k % 26) s; k = int(k / 26) } while (k > 0); print "w" s } }' |
        LC_ALL=C sort
}

# Writes the document of a case at a size into doc.tex (and kap.tex).
anlegen() {
    local fall=$1 groesse=$2
    printf '%s\n' "$standardliste" >"$platz/listen/wortweng.lst"
    case "$fall" in
        quelle)
            yes 'The text is \emph{checked} with $x+y$ and words % and a comment' | head -c "$groesse" >"$platz/doc.tex" ;;
        liste)
            liste_von "$groesse" >"$platz/listen/wortweng.lst"
            yes 'wbaaa wzzzz The text wqwer' | head -n 1000 >"$platz/doc.tex" ;;
        zeile)
            { yes 'The text is checked with words' | tr '\n' ' ' | head -c "$groesse"; echo; } >"$platz/doc.tex" ;;
        wort)
            { head -c "$groesse" /dev/zero | tr '\0' 'x'; echo; } >"$platz/doc.tex" ;;
        input)
            yes '\input kap' | head -n "$groesse" >"$platz/doc.tex"
            echo 'The text is checked.' >"$platz/kap.tex" ;;
    esac
}

printf '%-8s %12s %9s %10s %12s %9s %10s %7s\n' case "quarter" seconds "KB" "full" seconds "KB" ratio
for fall in quelle liste zeile wort input; do
    case "$fall" in
        quelle) voll=$((100 * 1024 * 1024)) ;;
        liste) voll=1000000 ;;
        zeile) voll=$((1024 * 1024)) ;;
        wort) voll=10000 ;;
        input) voll=10000 ;;
    esac
    viertel=$((voll / 4))
    anlegen "$fall" "$viertel"
    read -r t1 m1 < <(messen doc /q)
    anlegen "$fall" "$voll"
    read -r t2 m2 < <(messen doc /q)
    # Below a tenth of a second the clock's steps swamp the ratio.
    verhaeltnis=$(awk -v a="$t1" -v b="$t2" 'BEGIN { if (a >= 0.1) printf "%.1f", b / a; else print "-" }')
    printf '%-8s %12s %9s %10s %12s %9s %10s %7s\n' "$fall" "$viertel" "$t1" "$m1" "$voll" "$t2" "$m2" "$verhaeltnis"
done
