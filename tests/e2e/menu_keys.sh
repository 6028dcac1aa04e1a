#!/usr/bin/env bash
# A menu opened from the keyboard and closed again gives the keys straight
# back to the game. Under Xvfb: F2, a pair falls, Alt+G opens the game menu,
# Escape closes it; two presses of Left then move the falling pair at least
# one and a half columns to the left (measured on shots of the well), and
# Down drops the pair without opening a menu. F10 and a click on a menu title
# open a menu as well, and after each the keys come back the same way.
#
# usage: menu_keys.sh ZUNEKO_BINARY ASSETS_FOLDER OUTPUT_FOLDER
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/x11.sh"

zuneko="$(realpath "$1")"
assets="$2"
out="$3"

new_scratch
trap end_started EXIT

start_xvfb "$out" || fail "Xvfb did not start: $(cat "$out/xvfb.log")"
note "display $DISPLAY"

alive() { kill -0 "$game" 2>/dev/null || fail "zuneko ended early: $(cat "$out/zuneko.log")"; }

# The menus that show: the program's mapped override-redirect windows (its
# popups), which a shot of the game window does not hold.
open_menus() {
    local id
    for id in $(xwininfo -root -children | awk '/"zuneko"/ {print $1}'); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
        xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && echo "$id"
    done
    return 0
}

# Where the blocks in the well are: sets col, row (top-left of their box, in
# cells) and box (the whole "left top width height" line) from a fresh shot.
measure() {
    xwd -silent -id "$window" >"$out/$1.xwd"
    box=$(python3 "$here/well_shot.py" blocks "$out/$1.xwd")
    read -r col row _ <<<"$box"
}

# until_true SECONDS COMMAND...: runs COMMAND every 0.05 s until it succeeds;
# fails when SECONDS pass first.
until_true() {
    local seconds=$1
    shift
    local deadline=$(( $(date +%s%N) + seconds * 1000000000 ))
    until "$@"; do
        (( $(date +%s%N) < deadline )) || return 1
        sleep 0.05
    done
}

menus_open() { (( $(open_menus | wc -l) == $1 )); }
menu_open() { [[ -n "$(open_menus)" ]]; }
no_menu_open() { [[ -z "$(open_menus)" ]]; }
# A single pair in the well: a box no larger than two cells each way.
pair_shows() {
    measure now
    [[ "$box" != none ]] && python3 -c "import sys; w, h = map(float, sys.argv[1:]); sys.exit(not (w <= 2.1 and h <= 2.1))" \
        "$(cut -d' ' -f3 <<<"$box")" "$(cut -d' ' -f4 <<<"$box")"
}
# The first pair of a game, come in at the top a moment ago (the last
# round's pair, still shown until the first spawn redraws the well, lies
# lower down).
new_pair() { pair_shows && python3 -c "import sys; sys.exit(not float(sys.argv[1]) < 2.5)" "$row"; }
moved_left_from() { measure now; python3 -c "import sys; sys.exit(not (float(sys.argv[1]) <= float(sys.argv[2]) - 1.5))" "$col" "$1"; }
moved_down_from() { measure now; python3 -c "import sys; sys.exit(not (float(sys.argv[1]) >= float(sys.argv[2]) + 1.5))" "$row" "$1"; }

(cd "$scratch" && exec "$zuneko") >>"$out/zuneko.log" 2>&1 &
game=$!
pids+=("$game")
window=$(find_window '^zuneko$' 20) || fail "no game window: $(cat "$out/zuneko.log")"
xdotool windowfocus --sync "$window"
alive

# Opens a menu with OPENER (a command), closes it with CLOSER, then checks
# that Left Left moves the pair and Down drops it with no menu opening.
round() {
    local name=$1 opener=$2 closer=$3
    note "$name"
    until_true 10 new_pair || fail "$name: no new pair at the top of the well ($box)"
    $opener
    until_true 5 menu_open || fail "$name: no menu opened"
    alive
    $closer
    until_true 5 no_menu_open || fail "$name: the menu did not close"
    measure "$name-closed"
    local before=$col
    xdotool key Left
    xdotool key Left
    until_true 5 moved_left_from "$before" || fail "$name: Left Left did not move the pair 1.5 columns (from $before to $col)"
    note "$name: the pair went from column $before to $col"
    measure "$name-moved"
    local above=$row
    xdotool key Down
    until_true 10 moved_down_from "$above" || fail "$name: the pair did not go on down (row $above to $row)"
    no_menu_open || fail "$name: Down opened a menu"
    pair_shows || fail "$name: more than the pair in the well after Down ($box)"
    alive
}

alt_g() { xdotool key alt+g; }
f10() { xdotool key F10; }
escape() { xdotool key Escape; }
# A click on the title of the game menu, and one on the well to close it.
click_title() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $(( X + 20 )) $(( Y + 8 )) click 1
}
click_well() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $(( X + 20 )) $(( Y + HEIGHT - 20 )) click 1
}
# Escape from a submenu closes it alone; a second Escape closes the menu.
alt_c_into_levels() {
    xdotool key alt+c
    until_true 5 menus_open 1 || fail "Alt+C opened no menu"
    xdotool key Right
    until_true 5 menus_open 2 || fail "Right did not open the level submenu"
}
escape_twice() {
    xdotool key Escape
    until_true 5 menus_open 1 || fail "Escape from the submenu did not leave the settings menu open"
    xdotool key Escape
}

# Each round plays a game of its own, so that its pair comes in at the top
# of an empty well: Down drops the last pair well below the top, where the
# next round cannot take it for its own, F3 pauses that game, F2 aborts it,
# F2 starts anew.
xdotool key F2
round "Alt+G, Escape" alt_g escape
for way in "F10, Escape|f10|escape" "click on the title, click on the well|click_title|click_well" \
           "Alt+C, Right into a submenu, Escape twice|alt_c_into_levels|escape_twice"; do
    IFS='|' read -r name opener closer <<<"$way"
    xdotool key Down Down Down F3 F2 F2
    round "$name" "$opener" "$closer"
done
xdotool key F5
until_true 10 eval '! kill -0 "$game" 2>/dev/null' || fail "zuneko did not end after F5"
note "PASS"
