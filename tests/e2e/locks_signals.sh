#!/usr/bin/env bash
# The real program under Xvfb where other programs get in its way:
#   - all four lock files held by another process: the game window still
#     comes and F5 ends it, with the settings written;
#   - moved with xdotool, then SIGTERM (and SIGHUP, SIGINT): it ends with
#     status 0, and zuneko0.ini holds the place it was moved to;
#   - moved, then the display goes away: the place is written while the game
#     runs, without waiting for its end, and stays when the display goes;
#   - SIGTERM while the title window shows: ends before the game window,
#     status 0, the settings untouched.
# The times each case took are printed; the limits below only stop a hang
# (the machine may be busy), the times themselves are no pass mark.
#
# usage: locks_signals.sh ZUNEKO_BINARY ASSETS_FOLDER OUTPUT_FOLDER
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x11.sh"

zuneko="$1"
assets="$2"
out="$3"
rm -rf "$out"
mkdir -p "$out"

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# At 96 dpi a pixel is 15 twips; a place is right within 10 pixels.
place_of() {  # FILE: prints "left top" in pixels as the settings hold them
    local fields
    fields=$(sed -n 2p "$1" | tr -d '\r' | cut -d. -f8-9)
    echo "$(( ${fields%.*} / 15 )) $(( ${fields#*.} / 15 ))"
}
near() { (( $1 - $2 <= 10 && $2 - $1 <= 10 )); }

# A hang: how long a case waits for a window or for the program's end.
hang_s=20

# waits PID SECONDS: true when the process has ended within SECONDS.
ends_within() {
    local pid=$1 deadline=$(( $(now_ms) + $2 * 1000 ))
    while kill -0 "$pid" 2>/dev/null; do
        (( $(now_ms) < deadline )) || return 1
        sleep 0.05
    done
}

# older_settings FOLDER: puts settings there with a tail of another copy's,
# which any write replaces, and prints them.
older_settings() {
    printf 'videvev.tako.toma.zuneko.[1].[t].[set].\r\nsaru.[s].3.0.0.30.7080.3180.1275.older.\r\n' >"$1/zuneko0.ini"
    cat "$1/zuneko0.ini"
}

# A case of its own, run as a job of its own (its EXIT trap, end_started,
# stops what it started however the job ends): folder, display, the game
# started in it.
start_case() {
    dir="$out/$1"
    mkdir -p "$dir/run"
    cp -R "$assets/." "$dir/run/"
    start_xvfb "$dir" || { echo "FAIL $1: Xvfb did not start: $(cat "$dir/xvfb.log")"; return 1; }
}
alive_game() { kill -0 "$game" 2>/dev/null; }
start_game() {
    started=$(now_ms)
    (cd "$dir/run" && exec "$zuneko") >"$dir/zuneko.log" 2>&1 &
    game=$!
    pids+=("$game")
}

# ---- all four locks held by another program ----
held_locks() {
    local name=held_locks
    pids=()
    trap end_started EXIT
    start_case "$name" || return 1
    local run="$dir/run"
    # One process holds the four locks on its own descriptors and then becomes
    # the sleep, so that ending it (end_started) lets every lock go; a chain
    # of flock(1) commands would leave its children holding them.
    (cd "$run" && exec 3>zuneko0.ini.lock 4>zuneko1.ini.lock 5>zuneko2.ini.lock 6>zuneko3.ini.lock &&
        flock 3 && flock 4 && flock 5 && flock 6 && exec sleep 600) &
    pids+=($!)
    local deadline=$(( $(now_ms) + hang_s * 1000 ))
    while flock -n "$run/zuneko3.ini.lock" true 2>/dev/null && (( $(now_ms) < deadline )); do
        sleep 0.05
    done
    flock -n "$run/zuneko3.ini.lock" true 2>/dev/null && { echo "FAIL $name: the locks were not taken"; return 1; }
    local before
    before=$(older_settings "$run")

    start_game
    local window
    window=$(find_window '^zuneko$' "$hang_s") || { echo "FAIL $name: no game window within $hang_s s: $(cat "$dir/zuneko.log")"; return 1; }
    local shown_ms=$(( $(now_ms) - started ))
    xdotool windowfocus --sync "$window"
    local pressed
    pressed=$(now_ms)
    xdotool key F5
    ends_within "$game" "$hang_s" || { echo "FAIL $name: still running $hang_s s after F5"; return 1; }
    local ended_ms=$(( $(now_ms) - pressed )) status=0
    wait "$game" || status=$?
    (( status == 0 )) || { echo "FAIL $name: status $status: $(cat "$dir/zuneko.log")"; return 1; }
    grep -q '^saru.\[s\]' "$run/zuneko0.ini" || { echo "FAIL $name: settings lost"; return 1; }
    [[ "$(cat "$run/zuneko0.ini")" != "$before" ]] || { echo "FAIL $name: the settings were not written"; return 1; }
    echo "PASS $name: window after ${shown_ms} ms, ended ${ended_ms} ms after F5, settings written"
}

# ---- moved, then a signal ----
moved_then_signal() {
    local signal=$1 x=$2 y=$3 name="moved_then_$1"
    pids=()
    trap end_started EXIT
    start_case "$name" || return 1
    start_game
    local window
    window=$(find_window '^zuneko$' "$hang_s") || { echo "FAIL $name: no game window: $(cat "$dir/zuneko.log")"; return 1; }
    xdotool windowmove --sync "$window" "$x" "$y"
    local X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$window")"
    near "$X" "$x" && near "$Y" "$y" || { echo "FAIL $name: the window did not move ($X, $Y)"; return 1; }
    local sent
    sent=$(now_ms)
    kill "-$signal" "$game"
    ends_within "$game" "$hang_s" || { echo "FAIL $name: still running $hang_s s after SIG$signal"; return 1; }
    local ended_ms=$(( $(now_ms) - sent )) status=0
    wait "$game" || status=$?
    (( status == 0 )) || { echo "FAIL $name: status $status: $(cat "$dir/zuneko.log")"; return 1; }
    local left top
    read -r left top < <(place_of "$dir/run/zuneko0.ini")
    near "$left" "$x" && near "$top" "$y" \
        || { echo "FAIL $name: zuneko0.ini holds ($left, $top), not ($x, $y)"; return 1; }
    echo "PASS $name: ended ${ended_ms} ms after SIG$signal, place ($left, $top) kept"
}

# ---- a signal while the title window shows ----
# The title shows for three seconds; on a busy machine the signal may be
# handled only once the game window has come, which this case is not about.
# The program's start-up trace tells: such a try is made again.
signal_at_title() {
    local name=signal_at_title try
    pids=()
    trap end_started EXIT
    start_case "$name" || return 1
    export ZUNEKO_TRACE_STARTUP=1
    for (( try = 1; try <= 5; try++ )); do
        local before
        before=$(older_settings "$dir/run")
        start_game
        find_window '^zuneko .' "$hang_s" >/dev/null || { echo "FAIL $name: no title window: $(cat "$dir/zuneko.log")"; return 1; }
        local sent
        sent=$(now_ms)
        kill -TERM "$game"
        ends_within "$game" "$hang_s" || { echo "FAIL $name: still running $hang_s s after SIGTERM"; return 1; }
        local ended_ms=$(( $(now_ms) - sent )) status=0
        wait "$game" || status=$?
        (( status == 0 )) || { echo "FAIL $name: status $status: $(cat "$dir/zuneko.log")"; return 1; }
        if grep -q '^zuneko-trace main-shown' "$dir/zuneko.log"; then
            echo "note $name: the game window came before SIGTERM was handled, again"
            continue
        fi
        [[ "$(cat "$dir/run/zuneko0.ini")" == "$before" ]] \
            || { echo "FAIL $name: the settings were written before they were read"; return 1; }
        echo "PASS $name: ended ${ended_ms} ms after SIGTERM, before the game window, settings untouched"
        return 0
    done
    echo "FAIL $name: in 5 tries SIGTERM never came while the title showed"
    return 1
}

# ---- moved, then the display goes away ----
moved_then_display_lost() {
    local name=display_lost x=500 y=200
    pids=()
    trap end_started EXIT
    start_case "$name" || return 1
    local xvfb=${pids[0]}
    start_game
    local window
    window=$(find_window '^zuneko$' "$hang_s") || { echo "FAIL $name: no game window: $(cat "$dir/zuneko.log")"; return 1; }
    local moved
    moved=$(now_ms)
    xdotool windowmove --sync "$window" "$x" "$y"
    # The game still runs: the place in the file now was written after the
    # move, not at the end.
    local left=0 top=0 written=
    while (( $(now_ms) - moved < hang_s * 1000 )); do
        read -r left top < <(place_of "$dir/run/zuneko0.ini" 2>/dev/null) || true
        near "$left" "$x" && near "$top" "$y" && { written=yes; break; }
        sleep 0.05
    done
    local written_ms=$(( $(now_ms) - moved ))
    [[ -n "$written" ]] || { echo "FAIL $name: zuneko0.ini still holds ($left, $top) $hang_s s after the move"; return 1; }
    alive_game || { echo "FAIL $name: the game ended after the move: $(cat "$dir/zuneko.log")"; return 1; }
    kill -9 "$xvfb"
    ends_within "$game" "$hang_s" || { echo "FAIL $name: still running $hang_s s after the display went"; return 1; }
    read -r left top < <(place_of "$dir/run/zuneko0.ini")
    near "$left" "$x" && near "$top" "$y" || { echo "FAIL $name: the place was lost"; return 1; }
    echo "PASS $name: place written ${written_ms} ms after the move, kept when the display went"
}

results=()
held_locks >"$out/held_locks.result" 2>&1 &
results+=($!)
cases=("TERM 400 300" "HUP 120 80" "INT 300 400")
for c in "${cases[@]}"; do
    read -r signal x y <<<"$c"
    moved_then_signal "$signal" "$x" "$y" >"$out/moved_then_$signal.result" 2>&1 &
    results+=($!)
done
moved_then_display_lost >"$out/display_lost.result" 2>&1 &
results+=($!)
signal_at_title >"$out/signal_at_title.result" 2>&1 &
results+=($!)
failed=0
for pid in "${results[@]}"; do wait "$pid" || failed=1; done
cat "$out"/*.result
grep -q '^FAIL' "$out"/*.result && failed=1
(( failed == 0 ))
