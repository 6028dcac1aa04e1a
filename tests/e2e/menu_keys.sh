#!/usr/bin/env bash
# A menu opened from the keyboard and closed again gives the keys straight
# back to the game. Under Xvfb: F2, a pair is seen falling, Alt+G opens the
# game menu, Escape closes it; two presses of Left then move the falling pair
# at least one and a half columns to the left (measured on shots of the
# well), and Down takes the pair on down without opening a menu. F10 and a
# click on a menu title open a menu as well, and after each the keys come
# back the same way. Nothing here depends on how fast the shots come.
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

start_display
# A slow xdotool on a busy machine must not hold a key long enough for the
# server's own key repeat to send it again (a second F2 would abort a game).
xset r off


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
# The pair of a running game: a single pair that has fallen between two
# shots in the same column, however long the shots take. The last round's
# pair, still shown until the first spawn of the next game redraws the well,
# lies still (that game was paused and aborted), and while the old game ran
# on, the well held more than its pair. Call it again and again; seen_col and
# seen_row are the pair of the shot before ("" to start afresh).
seen_col='' seen_row=''
falling_pair() {
    if ! pair_shows; then
        seen_col='' seen_row=''
        return 1
    fi
    if [[ -n "$seen_row" ]] && python3 -c "import sys; c0, r0, c, r = map(float, sys.argv[1:]); sys.exit(not (abs(c - c0) < 0.5 and r >= r0 + 0.5))" \
        "$seen_col" "$seen_row" "$col" "$row"; then
        return 0
    fi
    seen_col=$col seen_row=$row
    return 1
}
moved_left_from() { measure now; python3 -c "import sys; sys.exit(not (float(sys.argv[1]) <= float(sys.argv[2]) - 1.5))" "$col" "$1"; }
# Down takes the pair on down fast: a shot shows it alone in the well at
# least 1.5 rows lower, or it has reached the floor already (the next pair may
# have come in at the top since, a slow shot cannot tell the two apart).
went_down_from() {
    moved_down_from "$1" && pair_shows && return 0
    [[ "$box" != none ]] && python3 -c "import sys; sys.exit(not float(sys.argv[1]) + float(sys.argv[2]) >= 19.9)" \
        "$(cut -d' ' -f2 <<<"$box")" "$(cut -d' ' -f4 <<<"$box")"
}
moved_down_from() { measure now; python3 -c "import sys; sys.exit(not (float(sys.argv[1]) >= float(sys.argv[2]) + 1.5))" "$row" "$1"; }

start_zuneko "$scratch" "$out/zuneko.log"
alive

# new_game NAME: F3 pauses the game in play (the well is covered then, no
# single pair shows), F2 aborts it, F2 starts anew, so that the new game's
# pair comes into an empty well.
new_game() {
    xdotool key F3
    until_true 30 eval '! pair_shows 2>/dev/null' || fail "$1: F3 did not pause the last game ($box)"
    xdotool key F2 F2
}

# The pair falls a row a second, and on a busy machine a round may take long
# enough for it to come down near the floor, where Left, Left and Down cannot
# be told from a landing. Such an attempt proves nothing either way and is
# played again in a new game; what each attempt checks does not change.
room_rows=12
tries=6

# round NAME OPENER CLOSER: opens a menu with OPENER (a command), closes it
# with CLOSER, then checks that Left Left moves the pair and Down takes it
# on down with no menu opening.
round() {
    local name=$1 opener=$2 closer=$3 try
    note "$name"
    for (( try = 1; try <= tries; try++ )); do
        (( try == 1 )) || { note "$name: the pair came too low (row $row), again in a new game"; new_game "$name"; }
        attempt "$name" "$opener" "$closer" && return 0
    done
    fail "$name: in $tries games the pair never had room below it"
}

# attempt NAME OPENER CLOSER: one try of a round; false when the pair had
# come too low for its checks.
attempt() {
    local name=$1 opener=$2 closer=$3
    seen_col='' seen_row=''
    until_true 30 falling_pair || fail "$name: no pair seen falling in the well (last $box)"
    $opener
    until_true 5 menu_open || fail "$name: no menu opened"
    alive
    $closer
    until_true 5 no_menu_open || fail "$name: the menu did not close"
    measure "$name-closed"
    low_pair && return 1
    local before=$col
    xdotool key Left
    xdotool key Left
    until_true 5 moved_left_from "$before" || fail "$name: Left Left did not move the pair 1.5 columns (from $before to $col)"
    note "$name: the pair went from column $before to $col"
    measure "$name-moved"
    low_pair && return 1
    local above=$row
    xdotool key Down
    until_true 10 went_down_from "$above" || fail "$name: the pair did not go on down (row $above, now $box)"
    no_menu_open || fail "$name: Down opened a menu"
    alive
}
# Whether the pair of the last shot lies below room_rows.
low_pair() { python3 -c "import sys; sys.exit(not float(sys.argv[1]) > float(sys.argv[2]))" "$row" "$room_rows"; }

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

# Each round plays a game of its own (new_game).
xdotool key F2
round "Alt+G, Escape" alt_g escape
for way in "F10, Escape|f10|escape" "click on the title, click on the well|click_title|click_well" \
           "Alt+C, Right into a submenu, Escape twice|alt_c_into_levels|escape_twice"; do
    IFS='|' read -r name opener closer <<<"$way"
    new_game "$name"
    round "$name" "$opener" "$closer"
done
xdotool key F5
until_true 10 eval '! kill -0 "$game" 2>/dev/null' || fail "zuneko did not end after F5"
note "PASS"
