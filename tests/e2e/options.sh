#!/usr/bin/env bash
# The options of zuneko-options.ini in the real program under Xvfb.
#
# - No options file: nothing of the gamepad (SDL) is loaded while the game
#   idles, and none is made; the settings and rankings stay as they were.
# - sound=false: after F2 and 20 s of play neither the sound module nor Qt
#   Multimedia is mapped.
# - landingGuide=true: the bottom row of an empty well shows the guide
#   under a newly spawned pair (black without it), and it follows a move.
# - [keys] left=A: A moves the pair left, and Left still does.
# - fullScreen=true: the window covers the screen; F11 leaves full screen and
#   comes back; the settings keep the height from before full screen.
#
# usage: options.sh ZUNEKO_BINARY ASSETS_FOLDER OUTPUT_FOLDER
# Exits 77 (skipped) when Xvfb, xdotool or xwd is not installed.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/x11.sh"

zuneko="$1"
assets="$2"
out="$3"

need_tools Xvfb xdotool xwd python3
new_scratch
# The beginner level (a row a second), a place on the screen, no options.
printf 'videvev.tako.toma.zuneko.[1].[t].[set].\r\nsaru.[s].3.0.0.30.7080.3180.1275.5.[1].2[3].6.[ten].desu.\r\n' \
    >"$scratch/zuneko0.ini"
rm -f "$scratch/zuneko-options.ini"
sums() { (cd "$scratch" && md5sum zuneko1.ini zuneko2.ini zuneko3.ini); }
rankings=$(sums)

own_runtime_dir
trap end_started EXIT
start_display

mapped() { grep -c -- "$1" "/proc/$game/maps" || true; }
shot() { xwd -silent -id "$window" >"$out/$1.xwd"; }
# The well of a shot, row by row ("#" a drawn cell): see well_grid.py.
grid() { python3 "$here/well_grid.py" "$out/$1.xwd" >"$out/$1.grid" || fail "$1: $(cat "$out/$1.grid")"; }
row() { sed -n "$(( $2 + 2 ))p" "$out/$1.grid"; }
# The columns of the highest drawn cells: where the falling pair is.
pair_columns() {
    local line
    line=$(sed -n '2,20p' "$out/$1.grid" | grep -m1 '#') || { echo none; return; }
    echo "$line"
}

start_game() {
    log="$out/$1.log"
    # Each part starts with a new game: the one the last part ended in is not brought back.
    rm -f "$scratch/zuneko-game.ini"
    start_zuneko "$scratch" "$log"
    sleep 0.3
    alive
}

end_game() {
    xdotool key F5
    for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$game" 2>/dev/null && fail "zuneko did not end after F5"
    local status=0
    wait "$game" || status=$?
    ((status == 0)) || fail "zuneko ended with status $status: $(cat "$log")"
}

# F2, then waits for the first pair, in its entry columns; leaves its shot in
# $1. The pair stands in the top row for one fall interval only, which a look
# through well_grid.py may miss on a busy machine; in its columns it stays
# until it lands, 19 intervals later.
spawn() {
    xdotool key F2
    for _ in $(seq 100); do
        shot "$1"
        grid "$1"
        [[ $(pair_columns "$1") == "....##...." ]] && return 0
        sleep 0.1
    done
    fail "no pair in the entry columns after F2: $(cat "$out/$1.grid")"
}

# Presses KEY and waits until the pair stands in COLUMNS (a row of the grid).
moved_to() {
    local key=$1 want=$2 name=$3
    xdotool key "$key"
    for _ in $(seq 30); do
        shot "$name"
        grid "$name"
        [[ $(pair_columns "$name") == "$want" ]] && return 0
        sleep 0.05
    done
    fail "after $key the pair is not in $want: $(cat "$out/$name.grid")"
}

idle_without_sdl() {
    [[ $(mapped libSDL2) == 0 ]] || fail "SDL is mapped while the game idles with no controller"
    [[ $(mapped zuneko-gamepad) == 0 ]] || fail "the gamepad module is loaded with no controller"
}

note "no options file: today's game"
start_game plain
idle_without_sdl
spawn plain-spawn
[[ $(row plain-spawn 19) == ".........." ]] || fail "something in the bottom row without the guide: $(row plain-spawn 19)"
xdotool key a
sleep 0.3
shot plain-a
grid plain-a
[[ $(pair_columns plain-a) == "....##...." ]] || fail "A moved the pair without being a key of play"
moved_to Left "...##....." plain-left
end_game
[[ -e "$scratch/zuneko-options.ini" ]] && fail "an options file was made although no option changed"
[[ $(sums) == "$rankings" ]] || fail "a ranking file changed"
[[ $(sed -n 2p "$scratch/zuneko0.ini" | tr -d '\r') == saru.\[s\].3.0.0.30.* ]] ||
    fail "zuneko0.ini is not as it was: $(cat -A "$scratch/zuneko0.ini")"

note "sound off, the landing guide on, A for left"
printf '[options]\nsound=false\nlandingGuide=true\n\n[keys]\nleft=A\n' >"$scratch/zuneko-options.ini"
start_game options
idle_without_sdl
spawn guide-spawn
[[ $(row guide-spawn 19) == "....##...." ]] ||
    fail "the guide does not show under the new pair: $(cat "$out/guide-spawn.grid")"
moved_to a "...##....." guide-a
[[ $(row guide-a 19) == "...##....." ]] || fail "the guide did not follow the move: $(cat "$out/guide-a.grid")"
moved_to Left "..##......" guide-left
note "20 s of play"
end=$((SECONDS + 20))
n=0
while ((SECONDS < end)); do
    xdotool key Down
    sleep 0.05
    n=$((n + 1))
    ((n % 100 == 0)) && xdotool key F2 F2   # a game that has ended is cleared and begun again
    alive
done
[[ $(mapped zuneko-clap) == 0 ]] || fail "the sound module is loaded with the sound off"
[[ $(mapped libQt6Multimedia) == 0 ]] || fail "Qt Multimedia is mapped with the sound off"
end_game
grep -q . "$log" && fail "warnings: $(cat "$log")"

note "full screen"
printf '[options]\nfullScreen=true\n' >"$scratch/zuneko-options.ini"
start_game full
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
covers() {
    for _ in $(seq 30); do
        eval "$(xdotool getwindowgeometry --shell "$window")"
        ((X == 0 && Y == 0 && WIDTH == screen_w && HEIGHT == screen_h)) && return 0
        sleep 0.1
    done
    return 1
}
covers || fail "the window is ${WIDTH}x$HEIGHT at $X,$Y on a ${screen_w}x$screen_h screen"
shot full
grid full
note "$(head -n1 "$out/full.grid")"
cell=$(head -n1 "$out/full.grid" | sed 's/.*cell=//')
((cell * 20 > screen_h * 8 / 10)) || fail "the well did not grow with the screen: cells of $cell pixels"
xdotool key F11
for _ in $(seq 30); do
    eval "$(xdotool getwindowgeometry --shell "$window")"
    ((HEIGHT < screen_h)) && break
    sleep 0.1
done
((HEIGHT < screen_h && WIDTH < screen_w)) || fail "F11 did not leave full screen"
grep -q 'fullScreen=false' "$scratch/zuneko-options.ini" || fail "leaving full screen was not written"
xdotool key F11
covers || fail "F11 did not come back to full screen"
end_game
height=$(sed -n 2p "$scratch/zuneko0.ini" | cut -d. -f7)
((height == 7080)) || fail "the stored height is $height, not the 7080 from before full screen"
grep -q 'fullScreen=true' "$scratch/zuneko-options.ini" || fail "full screen was not written"
[[ $(sums) == "$rankings" ]] || fail "a ranking file changed"
echo PASS
