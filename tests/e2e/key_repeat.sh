#!/usr/bin/env bash
# The game's own key repeat in the real program under Xvfb, with the
# desktop's key repeat switched off (xset r off), so that only the game
# repeats:
# - own:     [keys] repeat=150,40: Left held for 600 ms moves the pair three
#            columns or more; the drop key (Return) held over two spawns
#            drops one pair only.
# - default: no options file: the game's quick repeat (170,50); the same
#            hold moves it three columns or more.
# - system:  repeat=system, the desktop's repeat (off): the hold moves it one
#            column.
#
# usage: key_repeat.sh ZUNEKO_BINARY ASSETS_FOLDER OUTPUT_FOLDER own|default|system
# Exits 77 (skipped) when Xvfb, xdotool, xset or xwd is not installed.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/x11.sh"

zuneko="$1"
assets="$2"
out="$3"
part="$4"

need_tools Xvfb xdotool xset xwd python3
new_scratch
# The beginner level (a row a second).
printf 'videvev.tako.toma.zuneko.[1].[t].[set].\r\nsaru.[s].3.0.0.30.7080.3180.1275.5.[1].2[3].6.[ten].desu.\r\n' \
    >"$scratch/zuneko0.ini"
case "$part" in
own) printf '[keys]\nrepeat=150,40\n' >"$scratch/zuneko-options.ini" ;;
default) rm -f "$scratch/zuneko-options.ini" ;;
system) printf '[keys]\nrepeat=system\n' >"$scratch/zuneko-options.ini" ;;
*) fail "no part $part" ;;
esac

own_runtime_dir
trap 'xdotool keyup Left Return 2>/dev/null || true; end_started' EXIT
start_display
xset r off
xset q | grep -q 'auto repeat:  off' || fail "the desktop's key repeat is still on: $(xset q)"
note "the desktop's key repeat off"

start_zuneko "$scratch" "$out/zuneko.log"

shot() { xwd -silent -id "$window" >"$out/$1.xwd"; }
# The well of a shot, placed as in the spawn's shot (the pair may stand in
# the first column, where the well's edge is looked for).
grid() { python3 "$here/well_grid.py" "$out/$1.xwd" "$out/spawn.xwd" >"$out/$1.grid" || fail "$1: $(cat "$out/$1.grid")"; }
row() { sed -n "$(($2 + 2))p" "$out/$1.grid"; }
drawn_cells() { sed -n '2,21p' "$out/$1.grid" | tr -cd '#' | wc -c; }
# The first column of the highest drawn cells, and that row: where the falling pair is.
pair_place() {
    sed -n '2,21p' "$out/$1.grid" | awk '/#/ { print index($0, "#") - 1, NR - 1; exit }'
}

xdotool key F2
# The new pair in the entry columns (on a loaded machine it may have fallen a
# few rows before the shot).
spawned() { shot spawn && grid spawn && [[ $(pair_place spawn) == "4 "* ]]; }
wait_for 15 spawned || fail "no pair in the entry cells after F2: $(cat "$out/spawn.grid")"
alive

note "Left held for 600 ms"
xdotool keydown Left
sleep 0.6   # the hold itself
xdotool keyup Left
# The moves of the hold have all been made once the pair's column stays the
# same from one shot to the next (it goes on falling a row a second).
settled() {
    shot held && grid held
    local now
    now=$(pair_place held | cut -d' ' -f1)
    [[ "$now" == "${last_column:-}" ]] && return 0
    last_column=$now
    return 1
}
last_column=
wait_for 20 settled || fail "the pair's column does not stay after the hold: $(cat "$out/held.grid")"
read -r column pair_row <<<"$(pair_place held)"
moved=$((4 - column))
note "the pair moved $moved columns (now in column $column, row $pair_row)"
case "$part" in
own) ((moved >= 3)) || fail "Left held 600 ms with repeat=150,40 moved the pair $moved columns: $(cat "$out/held.grid")" ;;
default) ((moved >= 3)) || fail "Left held 600 ms with no repeat option moved the pair $moved columns: $(cat "$out/held.grid")" ;;
system) ((moved == 1)) || fail "Left held 600 ms with the desktop's repeat off moved the pair $moved columns: $(cat "$out/held.grid")" ;;
esac
alive
[[ $part == own ]] || exit 0

note "Return held over two spawns"
xdotool keydown Return
# The first pair drops and lands at the bottom; the next one enters.
landed_and_spawned() {
    shot drop && grid drop && (($(drawn_cells drop) >= 4)) && [[ $(pair_place drop) == "4 "* ]]
}
wait_for 20 landed_and_spawned || fail "after the drop no new pair came: $(cat "$out/drop.grid")"
read -r _ entered_row <<<"$(pair_place drop)"
# Still held while the new pair falls a row (the beginner level: a row a second).
fallen() {
    shot drop2 && grid drop2
    local place
    place=$(pair_place drop2)
    ((${place#* } > entered_row))
}
wait_for 20 fallen || fail "the second pair did not fall a row: $(cat "$out/drop2.grid")"
xdotool keyup Return
shot after-drop
grid after-drop
cells=$(drawn_cells after-drop)
((cells == 4)) || fail "$cells cells drawn after the held drop (one pair landed, one falling): $(cat "$out/after-drop.grid")"
read -r _ falling_row <<<"$(pair_place after-drop)"
((falling_row < 17)) || fail "the second pair was dropped too: $(cat "$out/after-drop.grid")"
alive
note "pass"
