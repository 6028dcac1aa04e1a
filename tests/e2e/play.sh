#!/usr/bin/env bash
# Plays zuneko under Xvfb as a player would: waits for the title window and
# the game window, starts a game, moves and turns the pair, pauses and
# resumes, moves and resizes the window, leaves with F5 and checks the exit
# status and the settings file written at the end.
#
# usage: play.sh ZUNEKO_BINARY ASSETS_FOLDER OUTPUT_FOLDER
set -euo pipefail

zuneko="$1"
assets="$2"
out="$3"

fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "-- $*"; }

rm -rf "$out"
mkdir -p "$out/scratch"
scratch="$out/scratch"
cp -R "$assets/." "$scratch/"
[[ -f "$scratch/zuneko0.ini" ]] || fail "no default zuneko0.ini in $assets"

pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap cleanup EXIT

# Xvfb picks a free display itself and tells us its number.
Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp 9>"$out/display" 2>"$out/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [[ -s "$out/display" ]] && break; sleep 0.05; done
[[ -s "$out/display" ]] || fail "Xvfb did not start: $(cat "$out/xvfb.log")"
export DISPLAY=":$(tr -d '[:space:]' <"$out/display")"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
note "display $DISPLAY"

alive() { kill -0 "$game" 2>/dev/null || fail "zuneko ended early: $(cat "$out/zuneko.log")"; }
shot() { xwd -silent -id "$window" >"$out/$1.xwd"; }
same() { cmp -s "$out/$1.xwd" "$out/$2.xwd"; }
keys() { for k in "$@"; do xdotool key "$k"; sleep 0.08; done; alive; }

# Starts the game in the scratch folder and waits for the title window and,
# after its three seconds, the game window.
start_game() {
    (cd "$scratch" && exec "$zuneko") >>"$out/zuneko.log" 2>&1 &
    game=$!
    pids+=("$game")
    local started
    started=$(date +%s%N)
    splash=$(timeout 5 xdotool search --sync --onlyvisible --name '^zuneko .' | head -n1) \
        || fail "no title window"
    window=$(timeout 15 xdotool search --sync --onlyvisible --name '^zuneko$' | head -n1) \
        || fail "no game window: $(cat "$out/zuneko.log")"
    local waited_ms=$(( ($(date +%s%N) - started) / 1000000 ))
    note "title window $splash, game window $window after ${waited_ms} ms"
    (( waited_ms >= 2900 )) || fail "the game window came before the title window's three seconds"
    xdotool search --onlyvisible --name '^zuneko .' >/dev/null && fail "the title window is still shown"
    xdotool windowfocus --sync "$window"
    sleep 0.3
    alive
}

# Presses F5 and waits for the program to end with status 0.
end_game() {
    xdotool key F5
    for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$game" 2>/dev/null && fail "zuneko did not end after F5"
    local status=0
    wait "$game" || status=$?
    (( status == 0 )) || fail "zuneko ended with status $status: $(cat "$out/zuneko.log")"
}

start_game
shot idle

note "F2 starts a game; the first pair appears"
keys F2
sleep 2.2  # the first fall tick, 1000 ms at the beginner level, spawns the pair
shot running
same idle running && fail "nothing was drawn after F2"
keys Left Left Right space Up Down Down Right

note "F3 pauses: nothing moves, the keys do nothing"
keys F3
sleep 0.3
shot paused1
keys Left Down space
sleep 2.2
shot paused2
same paused1 paused2 || fail "the game moved while paused"

note "F3 resumes; F2 while running does not abort"
keys F3 F2
sleep 0.2
shot resumed1
sleep 2.2
shot resumed2
same resumed1 resumed2 && fail "the game did not go on after F3"
keys Down Left space

note "the window is moved and resized; its width follows its height alone"
# No --sync: the program answers a resize with a width of its own.
resize_to() {
    xdotool windowmove "$window" 100 50
    xdotool windowsize "$window" "$1" "$2"
    for _ in $(seq 50); do
        sleep 0.1
        eval "$(xdotool getwindowgeometry --shell "$window")"
        (( X == 100 && Y == 50 && HEIGHT == $2 && WIDTH != $1 )) && break
    done
    sleep 0.3
    alive
    eval "$(xdotool getwindowgeometry --shell "$window")"
    note "asked for $1 x $2 at 100,50: $WIDTH x $HEIGHT at $X,$Y"
    (( X == 100 && Y == 50 && HEIGHT == $2 && WIDTH != $1 )) || fail "the window did not take its own width"
}
resize_to 700 600
wide=$WIDTH
resize_to 250 600
(( WIDTH == wide )) || fail "width $WIDTH after a narrow drag, $wide after a wide one, at the same height"
resize_to 250 300
(( WIDTH < wide )) || fail "a lower window is not narrower"
# Below 3120 twips (208 pixels) the window grows back to that height.
xdotool windowsize "$window" 250 150
for _ in $(seq 50); do
    sleep 0.1
    eval "$(xdotool getwindowgeometry --shell "$window")"
    (( HEIGHT == 208 )) && break
done
(( HEIGHT == 208 )) || fail "height $HEIGHT after dragging it to 150 pixels; the least is 208"
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$window")"

xwd -silent -root >"$out/screen.xwd"

note "F5 ends the program and writes the settings"
end_game

# The level, options and interval come back as the default file had them;
# the window's height, left and top are its measures at the end.
defaults=$(sed -n 2p "$assets/zuneko0.ini" | tr -d '\r')
kept=$(echo "$defaults" | cut -d. -f3-6)
printf 'videvev.tako.toma.zuneko.[1].[t].[set].\r\nsaru.[s].%s.%d.%d.%d.5.[1].2[3].6.[ten].desu.\r\n' \
    "$kept" $((HEIGHT * 15)) $((X * 15)) $((Y * 15)) >"$out/expected.ini"
cmp "$out/expected.ini" "$scratch/zuneko0.ini" || {
    echo "expected:"; cat -A "$out/expected.ini"; echo "written:"; cat -A "$scratch/zuneko0.ini"
    fail "zuneko0.ini differs"
}
note "zuneko0.ini: $(sed -n 2p "$scratch/zuneko0.ini" | tr -d '\r')"

note "the next start brings the window back where it was left"
last="$X $Y $HEIGHT"
start_game
eval "$(xdotool getwindowgeometry --shell "$window")"
[[ "$X $Y $HEIGHT" == "$last" ]] || fail "the window came back at $X,$Y, $HEIGHT high; it was left at $last"
end_game
cmp -s "$out/expected.ini" "$scratch/zuneko0.ini" || fail "zuneko0.ini changed at a start and end without a move"
# Pictures for people to look at: PNG where ImageMagick is at hand.
if command -v convert >/dev/null; then
    for f in "$out"/*.xwd; do convert "$f" "${f%.xwd}.png" && rm "$f"; done
fi
echo "PASS"
