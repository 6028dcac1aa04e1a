#!/usr/bin/env bash
# The language in the real program under Xvfb: started with [options]
# language=en, the menu bar and the start band are drawn otherwise than with
# the Japanese of the default (compared pixel by pixel); the English stays
# for the next start, and nothing complains on standard error.
#
# usage: language.sh ZUNEKO_BINARY ASSETS_FOLDER OUTPUT_FOLDER
# Exits 77 (skipped) when Xvfb, xdotool or xwd is not installed.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/x11.sh"

zuneko="$1"
assets="$2"
out="$3"

need_tools Xvfb xdotool xwd python3
new_scratch
own_runtime_dir
trap end_started EXIT
start_display

# shoot NAME: the program started in the scratch folder, its window shot once
# drawn (the well's black is there), and ended with F5.
shoot() {
    local name=$1 log="$out/$1.log" said
    start_zuneko "$scratch" "$log"
    drawn() { xwd -silent -id "$window" >"$out/$name.xwd" && python3 "$here/well_grid.py" "$out/$name.xwd" >/dev/null 2>&1; }
    wait_for 15 drawn || fail "$1: no well drawn"
    xdotool key F5
    wait_for 15 eval '! kill -0 '"$game"' 2>/dev/null' || fail "$1: zuneko did not end after F5"
    wait "$game" || fail "$1: zuneko ended with an error: $(cat "$log")"
    said=$(grep -v 'QStandardPaths' "$log" || true)
    [[ -z "$said" ]] || fail "$1: said on standard error: $said"
}

note "Japanese, the default"
rm -f "$scratch/zuneko-options.ini"
shoot ja
note "English"
printf '[options]\nlanguage=en\n' >"$scratch/zuneko-options.ini"
shoot en
python3 "$here/language_compare.py" "$out/ja.xwd" "$out/en.xwd" || {
    pixels_to_png "$out"
    fail "the English window looks like the Japanese one"
}
grep -q '^language=en' "$scratch/zuneko-options.ini" || fail "the language did not stay: $(cat "$scratch/zuneko-options.ini")"
note "pass"
