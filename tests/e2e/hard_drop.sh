#!/usr/bin/env bash
# The drop key ends the turn, in the real program under Xvfb at the beginner
# level (a row a second) with the default options but for keepGame=false:
# after F2 and the first pair in view, Return pressed 8 times 250 ms apart,
# then F3 and F2 (the game cleared); the history records that game with 5
# pairs or more, and the driver's replaycheck plays its replays the same.
# Were the next pair to wait for the fall tick, a press 250 ms after a
# landing would find no pair and drop nothing.
#
# usage: hard_drop.sh ZUNEKO_BINARY ZUNEKO_SIM ASSETS_FOLDER OUTPUT_FOLDER
# Exits 77 (skipped) when Xvfb, xdotool or xwd is not installed.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/x11.sh"

zuneko="$1"
sim="$2"
assets="$3"
out="$4"

need_tools Xvfb xdotool xwd python3
new_scratch
printf '[options]\nkeepGame=false\n' >"$scratch/zuneko-options.ini"
history=zuneko-history.sqlite
# Python with its sqlite3 module (x11.sh's python3 runs without site packages).
sql() { command python3 - "$@"; }

own_runtime_dir
trap end_keeping_shots EXIT
start_display
start_zuneko "$scratch" "$out/zuneko.log"

shot() { xwd -silent -id "$window" >"$out/$1.xwd"; }
grid() { python3 "$here/well_grid.py" "$out/$1.xwd" "$out/spawn.xwd" >"$out/$1.grid" || fail "$1: $(cat "$out/$1.grid")"; }
pair_place() {
    sed -n '2,21p' "$out/$1.grid" | awk '/#/ { print index($0, "#") - 1, NR - 1; exit }'
}

spawned() { shot spawn && grid spawn && [[ $(pair_place spawn) == "4 "* ]]; }
rows() {
    sql "$scratch/$history" <<<'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute("SELECT count(*) FROM games").fetchone()[0])'
}
recorded() { [[ -f "$scratch/$history" && "$(rows 2>/dev/null)" == "$1" ]]; }
# The pairs and the balloons burst of game N (by id) in the history.
game_counts() {
    sql "$scratch/$history" "$1" <<<'import sqlite3, sys; print(*sqlite3.connect(sys.argv[1]).execute("SELECT pairs, bursts FROM games ORDER BY id LIMIT 1 OFFSET ?", (int(sys.argv[2]) - 1,)).fetchone())'
}

# The kinds come from the clock: a game whose landings burst balloons spends
# presses in the settles of those bursts (a dart flying to the top takes up
# to 18 steps of 30 ms), which is not what is measured here. Such a game is
# played again, up to three games; the third is judged whatever it burst,
# with two presses allowed for each balloon burst.
for game in 1 2 3; do
    xdotool key F2
    wait_for 15 spawned || fail "no pair in the entry cells after F2: $(cat "$out/spawn.grid")"
    alive
    note "game $game: Return 8 times, 250 ms apart"
    for press in 1 2 3 4 5 6 7 8; do
        xdotool key Return
        sleep 0.25   # the pace of the presses, not a wait for the game
    done
    alive
    xdotool key F3
    xdotool key F2
    wait_for 20 recorded "$game" || fail "the cleared game $game was not recorded"
    read -r pairs bursts <<<"$(game_counts "$game")"
    note "the history records $pairs pairs, $bursts balloons burst"
    (( bursts <= 1 || game == 3 )) && break
done
need=5
(( bursts > 1 && 8 - 2 * bursts < need )) && need=$(( 8 - 2 * bursts > 1 ? 8 - 2 * bursts : 1 ))
((pairs >= need)) || fail "8 hard drops 250 ms apart landed $pairs pairs ($bursts balloons burst; $need needed)"
checked=$(cd "$scratch" && printf 'replaycheck %s\n' "$history" | "$sim")
note "replaycheck: $(echo $checked)"
[[ -n "$checked" ]] && ! grep -qv ' same$' <<<"$checked" || fail "replaycheck printed: $checked"
alive
note "pass"
