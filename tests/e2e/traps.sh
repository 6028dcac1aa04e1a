#!/usr/bin/env bash
# Traps a player could fall into, in the real program under Xvfb; one part a
# run, each in a fresh scratch folder:
#   help        with an xdg-open on PATH that exits 3 ("no method available"),
#               ヘルプ → 目次 brings the message that no program opens the page
#               (the time it took is printed);
#   scale       a window placed at 9375/8985/2700 twips (height/left/top) on a
#               1280x1024 screen, started with QT_SCALE_FACTOR=2 and ended by
#               F5 as soon as it has settled, leaves those three numbers as
#               they were;
#   practice    with practiceFloor=80, a game at the advanced level played
#               with a soft drop every 200 ms, each new pair moved to the lowest
#               of five places across the well, has lasted 60 s with a pair
#               still falling, and "練習" shows beside the counters.
#
# usage: traps.sh ZUNEKO_BINARY ASSETS_FOLDER OUTPUT_FOLDER PART
# Exits 77 (skipped) when Xvfb, xdotool or xwd is not installed.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/x11.sh"

zuneko="$1"
assets="$2"
out="$3"
part="$4"

need_tools Xvfb xdotool xwd python3
new_scratch
own_runtime_dir
trap end_keeping_shots EXIT
start_display

shot() { xwd -silent -id "$window" >"$out/$1.xwd"; }
# settings LEVEL HEIGHT LEFT TOP: zuneko0.ini with that level and window.
settings() {
    printf 'videvev.tako.toma.zuneko.[1].[t].[set].\r\nsaru.[s].%s.0.0.30.%s.%s.%s.5.[1].2[3].6.[ten].desu.\r\n' \
        "$@" >"$scratch/zuneko0.ini"
}
stored_window() { sed -n 2p "$scratch/zuneko0.ini" | tr -d '\r' | cut -d. -f7-9; }

start_game() {
    start_zuneko "$scratch" "$out/zuneko.log"
    alive
}
gone() { ! kill -0 "$game" 2>/dev/null; }
end_game() {
    xdotool windowfocus --sync "$window"
    xdotool key F5
    wait_for 20 gone || fail "zuneko did not end after F5"
    local status=0
    wait "$game" || status=$?
    ((status == 0)) || fail "zuneko ended with status $status: $(cat "$game_log")"
}

# The start band lies over the well's left edge once the window is drawn.
start_colour=146478
over_colour=a01e28
drawn() { shot drawn && [[ $(pixels "$out/drawn.xwd" "column 1 $start_colour") != "-1 -1" ]]; }
# The window has kept its place and size for 1.5 s (its first second keeps
# the stored height; the window system may move it in that time).
last_geometry="" changed_at=0
settled() {
    local X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$window")"
    local now="$X $Y $WIDTH $HEIGHT"
    if [[ "$now" != "$last_geometry" ]]; then last_geometry=$now changed_at=${EPOCHREALTIME/./}; fi
    (( ${EPOCHREALTIME/./} - changed_at >= 1500000 ))
}

part_help() {
    mkdir -p "$out/bin"
    printf '#!/bin/sh\necho "$@" >"%s/opener-called"\nexit 3\n' "$out" >"$out/bin/xdg-open"
    chmod +x "$out/bin/xdg-open"
    export PATH="$out/bin:$PATH"
    start_game
    wait_for 20 drawn || fail "the window was not drawn"
    note "ヘルプ → 目次 with an opener that exits 3"
    local asked=${EPOCHREALTIME/./}
    xdotool key alt+h
    xdotool key m
    two_windows() { (( $(xdotool search --onlyvisible --name '^zuneko$' 2>/dev/null | wc -l) >= 2 )); }
    wait_for 20 two_windows || fail "no message window after ヘルプ → 目次"
    local took=$(( (${EPOCHREALTIME/./} - asked) / 1000 ))
    [[ -s "$out/opener-called" ]] || fail "the opener was not run"
    grep -q 'ReadMe.html' "$out/opener-called" || fail "the opener was given $(cat "$out/opener-called")"
    note "the message window came ${took} ms after the keys"
    alive
    xdotool key Return
    one_window() { (( $(xdotool search --onlyvisible --name '^zuneko$' 2>/dev/null | wc -l) == 1 )); }
    wait_for 20 one_window || fail "the message window did not close"
    end_game
}

part_scale() {
    settings 3 9375 8985 2700
    export QT_SCALE_FACTOR=2
    start_game
    wait_for 20 drawn || fail "the window was not drawn"
    wait_for 20 settled || fail "the window kept moving"
    note "window at $last_geometry (device pixels) at scale 2"
    end_game
    [[ $(stored_window) == "9375.8985.2700" ]] || fail "height.left.top became $(stored_window)"
    note "zuneko0.ini keeps 9375.8985.2700"
}

part_practice() {
    settings 1 9375 1500 300
    # The player taps its keys; the desktop's key repeat, as when the test was
    # written, so that a tap that a busy machine holds long does not repeat.
    printf '[options]\npracticeFloor=80\n[keys]\nrepeat=system\n' >"$scratch/zuneko-options.ini"
    start_game
    wait_for 20 drawn || fail "the window was not drawn"
    xdotool key F2
    gone_band() { shot play && [[ $(pixels "$out/play.xwd" "column 1 $start_colour") == "-1 -1" ]]; }
    wait_for 20 gone_band || fail "the start band stays after F2"
    local played
    played=$(python3 "$here/practice_player.py" "$window" 60) || fail "the game did not last 60 s"
    alive
    note "60 s of play: $played"
    # Still in play: the well changes (a pair falls) and shows no game-over band.
    shot still
    changed() { shot later && ! cmp -s "$out/still.xwd" "$out/later.xwd"; }
    wait_for 10 changed || fail "nothing moves in the well after 60 s"
    [[ $(pixels "$out/later.xwd" "column 1 $over_colour") == "-1 -1" ]] || fail "game over just after 60 s"
    # "練習" in white on navy beside the counters, right of the well.
    local width questions=() x
    read -r width _ <<<"$(pixels "$out/later.xwd" size)"
    for (( x = width / 2; x < width; x += 4 )); do questions+=("column $x 000080"); done
    local runs
    runs=$(pixels "$out/later.xwd" "${questions[@]}")
    grep -vq '^-1 -1$' <<<"$runs" || fail "no 練習 label beside the counters"
    end_game
}

declare -F "part_$part" >/dev/null || fail "no part named $part"
note "part $part"
"part_$part"
echo "PASS"
