#!/usr/bin/env bash
# What a player who does not use the default set-up meets, in the real
# program under Xvfb; one part a run, each in a fresh scratch folder:
#   words   with QT_ACCESSIBILITY=1 on an AT-SPI bus of the test's own (a
#           private D-Bus session): the object that holds the score's number
#           also names 得点; the well's name differs between the start band,
#           a running game and a paused one; the pause reaches a listener as
#           a description change of the game window;
#   scale   at QT_SCALE_FACTOR=2 on a 1280x1024 screen, with the window's
#           default place and height, the window's bottom edge is on the
#           screen, and F5 ends the program (also when pressed while the
#           title window still shows).
#
# usage: access.sh ZUNEKO_BINARY ASSETS_FOLDER OUTPUT_FOLDER PART
# Exits 77 (skipped) when Xvfb, xdotool, dbus-daemon or pyatspi is missing.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/x11.sh"

zuneko="$(realpath "$1")"
assets="$2"
out="$3"
part="$4"

need_tools Xvfb xdotool dbus-daemon dbus-send
# pyatspi is a Debian package of the system's python.
atspi_python=/usr/bin/python3
"$atspi_python" -c 'import pyatspi' 2>/dev/null || { echo "SKIP: no pyatspi for $atspi_python"; exit 77; }

new_scratch
trap end_started EXIT
start_display
own_runtime_dir

# A D-Bus session of the test's own, so that the AT-SPI bus and registry it
# starts are the test's and no desktop's. Its output goes to a file: the
# services it starts would otherwise hold the test's output open.
own_session_bus() {
    dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 \
        3>"$out/bus.address" 4>"$out/bus.pid" >>"$out/bus.log" 2>&1 </dev/null
    pids+=("$(cat "$out/bus.pid")")
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$out/bus.address")
    export DBUS_SESSION_BUS_ADDRESS
}

probe() { "$atspi_python" "$here/atspi_probe.py" "$@"; }
tree() { probe tree >"$out/tree.txt" 2>>"$out/probe.log"; }
# The role, name and description of the first object that matches.
object() { tree && grep -m1 -P "$1" "$out/tree.txt"; }
well_name() { tree && grep -m1 -P '^\S+\t(井戸|Well)' "$out/tree.txt" | cut -f2; }

part_words() {
    own_session_bus
    # The accessibility bus, up before the game asks for it.
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
    export QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    "$atspi_python" "$here/atspi_probe.py" listen "$out/heard.txt" >/dev/null 2>>"$out/probe.log" &
    pids+=($!)
    wait_for 20 grep -q '^listening' "$out/heard.txt" 2>/dev/null || fail "the listener did not start"
    start_zuneko "$scratch" "$out/zuneko.log"

    wait_for 30 object $'\t(得点|Score)\\D*0' >/dev/null || fail "no object names 得点 with the score: $(cat "$out/tree.txt")"
    note "score: $(object $'\t(得点|Score)\\D*\\d')"
    local start running paused
    wait_for 20 well_name >/dev/null || fail "no well in the tree: $(cat "$out/tree.txt")"
    start=$(well_name)
    note "start band: $start"

    xdotool key F2
    changed_from() { local now; now=$(well_name) && [[ -n $now && $now != "$1" ]]; }
    wait_for 20 changed_from "$start" || fail "the well's name stays \"$start\" after F2"
    running=$(well_name)
    note "running: $running ($(object $'^\\S+\t(井戸|Well)' | cut -f3))"

    xdotool key F3
    wait_for 20 changed_from "$running" || fail "the well's name stays \"$running\" after F3"
    paused=$(well_name)
    note "paused: $paused"
    [[ $paused != "$start" ]] || fail "the paused well is named as the start band: $paused"
    wait_for 20 grep -qP $'accessible-description\tframe\t.*(一時停止中|Paused)' "$out/heard.txt" ||
        fail "no description change of the window for the pause: $(cat "$out/heard.txt")"
    note "heard: $(grep -P $'\tframe\t' "$out/heard.txt" | cut -f3 | tr '\n' '|')"
    alive
    xdotool key F5
    wait_for 20 eval '! kill -0 "$game" 2>/dev/null' || fail "zuneko did not end after F5"
}

bottom_on_screen() {
    local X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$window")"
    note "window at $X,$Y ${WIDTH}x$HEIGHT"
    (( Y >= 0 && Y + HEIGHT <= 1024 ))
}

part_scale() {
    export QT_SCALE_FACTOR=2
    start_zuneko "$scratch" "$out/zuneko.log"
    wait_for 20 bottom_on_screen || fail "the window's bottom edge is off the screen"
    xdotool key F5
    wait_for 20 eval '! kill -0 "$game" 2>/dev/null' || fail "zuneko did not end after F5"

    note "F5 while the title window shows"
    (cd "$scratch" && exec "$zuneko") >>"$out/zuneko.log" 2>&1 &
    game=$!
    pids+=("$game")
    local title
    title=$(find_window ' ' 30) || fail "no title window"
    xdotool windowfocus --sync "$title" key F5
    wait_for 20 eval '! kill -0 "$game" 2>/dev/null' || fail "zuneko did not end after F5 on its title window"
}

"part_$part"
note "PASS"
