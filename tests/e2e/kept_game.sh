#!/usr/bin/env bash
# A game under way is kept when the program ends and comes back at the next
# start: under Xvfb, a game played for a while on the beginner level, its
# pairs dropped into different columns, is ended by F5 (and another by
# SIGTERM, and a third by the display going away). zuneko-game.ini is then
# there; at the next start the game window
# shows the pause cover and the file is gone, and after F3 the bottom half of
# the well shows the same landed blocks as before the end.
#
# usage: kept_game.sh ZUNEKO_BINARY ASSETS_FOLDER OUTPUT_FOLDER
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x11.sh"

zuneko="$1"
assets="$2"
out="$3"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
rm -rf "$out"
mkdir -p "$out"
need_tools Xvfb xdotool xwd

pause_colour=34486e

# One case in its own folder, display and run folder; prints PASS or FAIL.
kept_by() {
    local how=$1
    # A job of its own: its end, however it comes, stops what it started.
    pids=()
    trap end_started EXIT
    local dir="$out/$how" run="$out/$how/run" game window
    mkdir -p "$run"
    cp -R "$assets/." "$run/"
    # The beginner level (a row a second), no options.
    printf 'videvev.tako.toma.zuneko.[1].[t].[set].\r\nsaru.[s].3.0.0.30.7080.3180.1275.5.[1].2[3].6.[ten].desu.\r\n' \
        >"$run/zuneko0.ini"
    rm -f "$run/zuneko-options.ini" "$run/zuneko-game.ini"
    start_xvfb "$dir" || { echo "FAIL $how: Xvfb did not start: $(cat "$dir/xvfb.log")"; return 1; }

    start() {
        (cd "$run" && exec "$zuneko") >"$dir/zuneko-$1.log" 2>&1 &
        game=$!
        pids+=("$game")
        window=$(find_window '^zuneko$' 15) || { echo "FAIL $how: no game window: $(cat "$dir/zuneko-$1.log")"; return 1; }
        xdotool windowfocus --sync "$window"
    }
    shot() { xwd -silent -id "$window" >"$dir/$1.xwd"; }
    grid() { python3 "$here/well_grid.py" "$dir/$1.xwd" >"$dir/$1.grid"; }
    top_half() { sed -n '2,11p' "$dir/$1.grid"; }
    bottom_half() { sed -n '12,21p' "$dir/$1.grid"; }
    # A fresh look at the well, for wait_for: a new pair in its entry columns.
    # It stands in the top row for one fall interval only, which a look
    # through well_grid.py may miss on a busy machine; it is in the top half,
    # above all that has landed, for ten.
    entered() {
        shot look && grid look && [[ $(top_half look | grep -m1 '#') == "....##...." ]]
    }
    covered() {
        shot look && [[ $(pixels "$dir/look.xwd" "column 1 $pause_colour") != "-1 -1" ]]
    }
    uncovered() { shot look && [[ $(pixels "$dir/look.xwd" "column 1 $pause_colour") == "-1 -1" ]]; }
    # The bottom half the same in two shots in a row: no settle under way.
    settled() {
        shot still1 && grid still1 && shot still2 && grid still2 && [[ $(bottom_half still1) == $(bottom_half still2) ]]
    }
    ends_within() { wait_for "$2" bash -c "! kill -0 $1 2>/dev/null"; }

    start first || return 1
    xdotool key F2
    wait_for 30 entered || { echo "FAIL $how: no pair after F2"; return 1; }
    # Eight pairs, each moved out of the entry columns and dropped at once.
    local moves
    for moves in "Left" "Right" "Left Left" "Right Right" "Left Left Left" "Right Right Right" \
        "Left Left Left Left" "Right Right Right Right"; do
        # shellcheck disable=SC2086
        xdotool key --delay 60 $moves Return
        wait_for 40 entered || { echo "FAIL $how: no next pair after $moves: $(cat "$dir/look.grid")"; return 1; }
    done
    wait_for 30 settled || { echo "FAIL $how: the well never came to rest"; return 1; }
    cp "$dir/still2.grid" "$dir/before.grid"
    grep -q '#' <(bottom_half before) || { echo "FAIL $how: nothing landed in the bottom half"; return 1; }

    local status=0
    case $how in
    F5) xdotool key F5 ;;
    TERM) kill -TERM "$game" ;;
    display) kill -9 "${pids[0]}" ;;
    esac
    ends_within "$game" 15 || { echo "FAIL $how: still running 15 s after the end"; return 1; }
    wait "$game" || status=$?
    if [[ $how == display ]]; then
        # Qt ends the process itself when its display goes; a new one for the next start.
        mkdir -p "$dir/second"
        start_xvfb "$dir/second" || { echo "FAIL $how: the second Xvfb did not start"; return 1; }
    else
        (( status == 0 )) || { echo "FAIL $how: status $status: $(cat "$dir/zuneko-first.log")"; return 1; }
    fi
    [[ $(head -n1 "$run/zuneko-game.ini" | tr -d '\r') == "zuneko-game 1" ]] \
        || { echo "FAIL $how: no kept game after the end"; return 1; }

    start again || return 1
    wait_for 30 covered || { echo "FAIL $how: the kept game is not under the pause cover"; return 1; }
    [[ ! -e "$run/zuneko-game.ini" ]] || { echo "FAIL $how: the kept game's file is still there"; return 1; }
    xdotool key F3
    wait_for 30 uncovered || { echo "FAIL $how: F3 did not lift the pause cover"; return 1; }
    shot after
    grid after
    [[ $(bottom_half after) == $(bottom_half before) ]] || {
        echo "FAIL $how: the bottom half differs after F3:"
        paste "$dir/before.grid" "$dir/after.grid"
        return 1
    }
    echo "PASS $how: kept, back under the pause cover, the same landed blocks after F3"
}

kept_by F5 >"$out/F5.result" 2>&1 &
first=$!
kept_by TERM >"$out/TERM.result" 2>&1 &
second=$!
kept_by display >"$out/display.result" 2>&1 &
third=$!
failed=0
wait "$first" || failed=1
wait "$second" || failed=1
wait "$third" || failed=1
cat "$out"/*.result
grep -q '^FAIL' "$out"/*.result && failed=1
(( failed == 0 ))
