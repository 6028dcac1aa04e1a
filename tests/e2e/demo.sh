#!/usr/bin/env bash
# The demo under Xvfb. From the start band, Ctrl+D brings the demo's band over
# the top of the well and the computer's pairs into the well below it, and
# changes the well at once; Escape ends it, and the start band is back over
# an empty well. The four .ini files are byte for byte as before, both at the
# demo's end and after the program's exit, and the demo has made no file.
# The times from each key to the change it brought are printed.
#
# usage: demo.sh ZUNEKO_BINARY ASSETS_FOLDER OUTPUT_FOLDER
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/x11.sh"

zuneko="$(realpath "$1")"
assets="$2"
out="$3"

need_tools Xvfb xdotool xwd md5sum
new_scratch
trap 'pixels_to_png "$out"; end_started' EXIT

start_display

start_colour=146478
demo_colour=5a3278
inis=(zuneko0.ini zuneko1.ini zuneko2.ini zuneko3.ini)
sums() { (cd "$scratch" && md5sum "${inis[@]}" && ls -A); }
ms() { echo $(( ${EPOCHREALTIME/./} / 1000 )); }

shoot() { xwd -silent -id "$window" >"$out/$1.xwd"; }
# Whether the colour runs down column 1 of the window (the well's left edge).
colour_shows() { [[ $(pixels "$out/$1.xwd" "column 1 $2") != "-1 -1" ]]; }
start_band() { shoot now && colour_shows now $start_colour && ! colour_shows now $demo_colour; }
# The demo's band stands in the column beside the well, which it leaves
# whole in view: its colour across the window's lower part, none in the well.
demo_beside() {
    local size
    size=$(pixels "$out/now.xwd" size)
    [[ $(pixels "$out/now.xwd" "row $(( ${size#* } * 3 / 5 )) $demo_colour") != "-1 -1" ]]
}
demo_band() { shoot now && demo_beside && ! colour_shows now $demo_colour && ! colour_shows now $start_colour; }
# The well of shot NAME: "changed" when it differs from the idle shot;
# "blocks" when something is drawn in it below the entry rows (rows 3-19).
well() {
    python3 - "$here" "$out/$1.xwd" "$out/idle.xwd" "$2" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from well_shot import read_rows, well_rows
rows = read_rows(sys.argv[2])
top, bottom = well_rows(read_rows(sys.argv[3]))
cell = (bottom - top + 1) / 20.0
width = int(round(cell * 10))
if sys.argv[4] == "changed":
    idle = read_rows(sys.argv[3])
    sys.exit(0 if any(rows[y][:width] != idle[y][:width] for y in range(top, bottom + 1)) else 1)
first = top + int(3 * cell)
sys.exit(0 if any(rows[y][x] != (0, 0, 0) for y in range(first, bottom + 1) for x in range(2, width - 2)) else 1)
PY
}
well_changed() { shoot now && well now changed; }
blocks_below_band() { shoot now && well now blocks; }

start_zuneko "$scratch" "$out/zuneko.log"
wait_for 20 start_band || fail "no start band at start-up"
shoot idle
before=$(sums)
alive

note "Ctrl+D"
t0=$(ms)
xdotool key ctrl+d
wait_for 10 well_changed || fail "Ctrl+D did not change the well"
note "the well changed $(( $(ms) - t0 )) ms after Ctrl+D"
wait_for 10 demo_band || fail "no demo band after Ctrl+D"
wait_for 30 blocks_below_band || fail "no pair of the demo came down into the well"
note "the demo's pairs come down, $(( $(ms) - t0 )) ms after Ctrl+D"
alive

note "Escape"
t0=$(ms)
xdotool key Escape
wait_for 10 start_band || fail "the start band did not come back after Escape"
note "the start band was back $(( $(ms) - t0 )) ms after Escape"
! blocks_below_band || fail "the demo's blocks stayed in the well"
[[ "$(sums)" == "$before" ]] || fail "the demo changed the files: $(diff <(echo "$before") <(sums))"
alive

# Nothing came of the demo: no game under way (F3 pauses nothing), and the
# exit writes the settings as they were.
xdotool key F5
wait_for 20 eval '! kill -0 "$game" 2>/dev/null' || fail "zuneko did not end after F5"
[[ "$(sums)" == "$before" ]] || fail "the files changed by the exit: $(diff <(echo "$before") <(sums))"
note "PASS"
