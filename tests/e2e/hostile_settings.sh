#!/usr/bin/env bash
# Starts zuneko under Xvfb with settings files whose numbers are the extremes
# of 32 bits: each window must lie wholly on the 1280 x 1024 screen, the
# program must end on F5, and the settings written back must keep the stored
# height and place, as the player moved nothing. Each case's peak memory is printed; bench/app/hostile_memory.sh
# holds it against its target.
#
# usage: hostile_settings.sh ZUNEKO_BINARY ASSETS_FOLDER OUTPUT_FOLDER
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x11.sh"

zuneko="$1"
assets="$2"
out="$3"
rm -rf "$out"
mkdir -p "$out"

# name, then level.tsume.fuuse.interval.height.left.top as stored
cases=(
    "tallest 3.0.0.30.2147483647.3180.1275"
    "largest 2.1.1.2147483647.2147483647.2147483647.2147483647"
    "smallest 1.0.0.-2147483648.-2147483648.-2147483648.-2147483648"
    "tall_at_edge 3.0.0.0.300000.-1.0"
)

# One case on a display of its own; prints one line, FAIL or PASS.
run_case() {
    local name="$1" stored="$2" dir="$out/$1"
    local game window
    mkdir -p "$dir/run"
    pids=() case_dir=$dir
    trap 'end_case "$case_dir"' EXIT
    cp -R "$assets/." "$dir/run/"
    printf 'videvev.tako.toma.zuneko.[1].[t].[set].\r\nsaru.[s].%s.5.[1].2[3].6.[ten].desu.\r\n' "$stored" \
        >"$dir/run/zuneko0.ini"
    fail() { echo "FAIL $name ($stored): $*"; return 1; }

    start_xvfb "$dir" || { fail "Xvfb did not start"; return 1; }

    (cd "$dir/run" && exec "$zuneko") >"$dir/zuneko.log" 2>&1 &
    game=$!
    pids+=("$game")
    # The window, or the end of the program, whichever comes first.
    shown_or_ended() {
        window=$(xdotool search --onlyvisible --name '^zuneko$' 2>/dev/null | head -n1) || true
        [[ -n $window ]] || ! kill -0 "$game" 2>/dev/null
    }
    wait_for 20 shown_or_ended && [[ -n $window ]] \
        || { fail "no game window: $(cat "$dir/zuneko.log")"; return 1; }
    # Drawn: the start band lies over the well's left edge.
    drawn() {
        kill -0 "$game" 2>/dev/null || return 1
        xwd -silent -id "$window" >"$dir/shot.xwd" 2>/dev/null && [[ $(pixels "$dir/shot.xwd" "column 1 146478") != "-1 -1" ]]
    }
    wait_for 20 drawn || {
        kill -0 "$game" 2>/dev/null || { fail "ended early: $(cat "$dir/zuneko.log")"; return 1; }
        fail "no start band drawn over the well within 20 s"; return 1
    }
    local X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$window")"
    (( WIDTH <= 1280 && HEIGHT <= 1024 )) || { fail "window ${WIDTH}x${HEIGHT} is larger than the screen"; return 1; }
    (( X >= 0 && Y >= 0 && X + WIDTH <= 1280 && Y + HEIGHT <= 1024 )) \
        || { fail "window ${WIDTH}x${HEIGHT} at $X,$Y does not lie on the screen"; return 1; }
    local peak_kb
    peak_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$game/status")

    xdotool windowfocus --sync "$window"
    xdotool key F5
    gone() { ! kill -0 "$game" 2>/dev/null; }
    wait_for 20 gone || { fail "still running 20 s after F5"; return 1; }
    local status=0
    wait "$game" || status=$?
    (( status == 0 )) || { fail "ended with status $status: $(cat "$dir/zuneko.log")"; return 1; }

    # The player moved nothing: the file keeps the height and place it held.
    local written kept
    written=$(sed -n 2p "$dir/run/zuneko0.ini" | tr -d '\r' | cut -d. -f7-9)
    kept=$(cut -d. -f5-7 <<<"$stored")
    [[ "$written" == "$kept" ]] || { fail "wrote height.left.top $written instead of keeping $kept"; return 1; }
    echo "PASS $name ($stored): window ${WIDTH}x${HEIGHT} at $X,$Y, peak ${peak_kb} kB, written $written"
}

trap end_cases EXIT
results=()
for c in "${cases[@]}"; do
    read -r name stored <<<"$c"
    run_case "$name" "$stored" >"$out/$name.result" 2>&1 &
    results+=($!)
done
wait_cases "${results[@]}"
