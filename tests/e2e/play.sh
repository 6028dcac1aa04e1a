#!/usr/bin/env bash
# Plays zuneko under Xvfb as a player would: waits for the title window and
# the game window, starts a game, moves and turns the pair, pauses and
# resumes, moves and resizes the window, leaves with F5 and checks the exit
# status and the settings file written at the end. Then plays a game on the
# advanced level to its end and looks for the game-over band. What lies over
# the well (start band, pause cover, game-over band) is checked by its pixels.
#
# usage: play.sh ZUNEKO_BINARY ASSETS_FOLDER OUTPUT_FOLDER
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x11.sh"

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

trap end_started EXIT

start_xvfb "$out" || fail "Xvfb did not start: $(cat "$out/xvfb.log")"
note "display $DISPLAY"

alive() { kill -0 "$game" 2>/dev/null || fail "zuneko ended early: $(cat "$out/zuneko.log")"; }
shot() { xwd -silent -id "$window" >"$out/$1.xwd"; }
same() { cmp -s "$out/$1.xwd" "$out/$2.xwd"; }
keys() { for k in "$@"; do xdotool key "$k"; sleep 0.08; done; alive; }

# Waits for the next fall tick (the picture changes) and leaves the name of
# the shot taken just after it in $ticked; the tick after it is a whole fall
# interval away.
after_tick() {
    shot tick0
    for i in $(seq 60); do
        shot "tick$i"
        if ! same tick0 "tick$i"; then ticked="tick$i"; return; fi
        sleep 0.03
    done
    fail "no fall tick within 3 s"
}

# Pixels of a shot: load_shot NAME reads it, px X Y prints the colour at X, Y
# of the window as rrggbb.
load_shot() {
    local f="$out/$1.xwd" h
    read -r -a h < <(od -An -v -tu4 --endian=big -w100 -N100 "$f")
    shot_msb=${h[7]} shot_bytes=$(( h[11] / 8 )) shot_width=${h[4]} shot_height=${h[5]}
    mapfile -t shot_rows < <(od -An -v -tx1 -w"${h[12]}" -j $(( h[0] + h[19] * 12 )) "$f")
}
px() {
    local line="${shot_rows[$2]}" i=$(( $1 * shot_bytes * 3 ))
    if (( shot_msb )); then
        local skip=$(( (shot_bytes - 3) * 3 ))
        echo "${line:i+skip+1:2}${line:i+skip+4:2}${line:i+skip+7:2}"
    else
        echo "${line:i+7:2}${line:i+4:2}${line:i+1:2}"
    fi
}
# The fills of what lies over the well: none of them black.
pause_colour=34486e
over_colour=a01e28
start_colour=146478

# First and last row of a run of COLOUR in column X, from row FROM down.
run_in_column() {
    local x=$1 colour=$2 y=${3:-0} first=-1
    for (( ; y < shot_height; y++ )); do
        if [[ $(px "$x" "$y") == "$colour" ]]; then
            (( first < 0 )) && first=$y
        elif (( first >= 0 )); then
            break
        fi
    done
    echo "$first $(( y - 1 ))"
}

# Finds the well on a shot of the paused game: the pause cover fills it
# whole, so its rows and columns are the well's.
find_well_under_cover() {
    load_shot "$1"
    read -r well_top well_bottom < <(run_in_column 1 "$pause_colour")
    (( well_top >= 0 )) || fail "$1: no pause cover at the well's left edge"
    well_width=0
    while (( well_width < shot_width )) && [[ $(px "$well_width" $(( well_top + 1 ))) == "$pause_colour" ]]; do
        well_width=$(( well_width + 1 ))
    done
    note "well at rows $well_top-$well_bottom, $well_width wide"
}

# The whole well covered: its four corners and its middle edge in the pause
# colour.
expect_pause_cover() {
    load_shot "$1"
    local x y
    for x in 1 $(( well_width - 2 )); do
        for y in $(( well_top + 1 )) $(( (well_top + well_bottom) / 2 )) $(( well_bottom - 1 )); do
            [[ $(px "$x" "$y") == "$pause_colour" ]] || fail "$1: no pause cover at $x,$y ($(px "$x" "$y"))"
        done
    done
}

# Starts the game in the scratch folder and waits for the title window and,
# after its three seconds, the game window.
start_game() {
    (cd "$scratch" && exec "$zuneko") >>"$out/zuneko.log" 2>&1 &
    game=$!
    pids+=("$game")
    local started
    started=$(date +%s%N)
    splash=$(find_window '^zuneko .' 5) || fail "no title window"
    window=$(find_window '^zuneko$' 15) || fail "no game window: $(cat "$out/zuneko.log")"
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
load_shot idle
read -r band_top _ < <(run_in_column 1 "$start_colour")
(( band_top >= 0 )) || fail "no start band over the well before the first game"

note "F2 starts a game; the first pair appears"
keys F2
sleep 2.2  # the first fall tick, 1000 ms at the beginner level, spawns the pair
shot running
same idle running && fail "nothing was drawn after F2"
load_shot running
read -r band_top _ < <(run_in_column 1 "$start_colour")
(( band_top < 0 )) || fail "the start band still shows in a running game"
keys Left Left Right space Up Down Down Right

note "F3 pauses: the well is covered, nothing moves, the keys do nothing"
after_tick
xdotool key F3
sleep 0.3
shot paused1
find_well_under_cover paused1
expect_pause_cover paused1
keys Left Down space
sleep 2.2
shot paused2
same paused1 paused2 || fail "the cover changed while paused"

note "F3 resumes: the board as it was at the pause; F2 while running does not abort"
xdotool key F3
shot resumed1
same "$ticked" resumed1 || fail "the board after the resume is not the board of the pause"
keys F2
sleep 2.2
shot resumed2
same resumed1 resumed2 && fail "the game did not go on after F3"
keys Down Left space

note "another program's window takes the keyboard: the game pauses until F3"
xclock -geometry 120x120+1100+20 >>"$out/xclock.log" 2>&1 &
pids+=($!)
clock=$(timeout 5 xdotool search --sync --onlyvisible --class xclock | head -n1) || fail "no xclock window"
after_tick
xdotool windowfocus "$clock"
sleep 0.8  # Qt waits a moment for the keyboard to come to another of its windows
shot away1
expect_pause_cover away1
sleep 2.2
shot away2
same away1 away2 || fail "the game changed while away"
xdotool windowfocus --sync "$window"
sleep 0.8
shot back1
same away1 back1 || fail "coming back resumed or changed the game"
sleep 1.2
shot back2
same back1 back2 || fail "the game changed after coming back, before F3"
xdotool key F3
shot back3
same "$ticked" back3 || fail "the board after F3 is not the board of the moment the keyboard left"
sleep 2.2
shot back4
same back3 back4 && fail "the game did not go on after F3"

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

note "a game on the advanced level ends without a place: the game-over band shows"
# A table no score of this game can enter, and the advanced level.
printf '[s].A.B.C.D.E.F.G.H.I.J.\r\n' >"$scratch/zuneko1.ini"
for _ in $(seq 10); do printf '99999999.\r\n' >>"$scratch/zuneko1.ini"; done
for _ in $(seq 10); do printf '1.\r\n' >>"$scratch/zuneko1.ini"; done
awk -F. 'BEGIN { OFS = "." } NR == 2 { $3 = 1; $7 = 7080 } { print }' "$scratch/zuneko0.ini" >"$out/advanced.ini"
mv "$out/advanced.ini" "$scratch/zuneko0.ini"
start_game
keys F2 F3
shot measure
find_well_under_cover measure
keys F3
# The pairs are dropped straight down until the well is full.
for i in $(seq 240); do
    xdotool key --delay 15 Down Down Down Down Down Down Down Down Down Down
    alive
    shot over
    load_shot over
    read -r band_top band_bottom < <(run_in_column 1 "$over_colour")
    (( band_top >= 0 )) && break
done
(( band_top >= 0 )) || fail "no game-over band after the well filled up"
xdotool search --onlyvisible --name '^Form4$' >/dev/null && fail "the name was asked for a score without a place"
# The "+d²" beside the score fades 1.5 s after the last settle: wait it out,
# then the whole window must stand still.
sleep 2
shot over1
sleep 1.5
shot over2
same over1 over2 || fail "the window changed after the game was over"
# The same rows of the band on the well's right edge, and none beyond it; at
# least two cells (a tenth of the well's height) tall, at its vertical centre.
read -r right_top right_bottom < <(run_in_column $(( well_width - 2 )) "$over_colour")
[[ "$right_top $right_bottom" == "$band_top $band_bottom" ]] \
    || fail "the band takes rows $band_top-$band_bottom on the left, $right_top-$right_bottom on the right"
[[ $(px "$well_width" $(( (band_top + band_bottom) / 2 ))) != "$over_colour" ]] || fail "the band runs past the well"
well_height=$(( well_bottom - well_top + 1 ))
(( band_bottom - band_top + 1 >= well_height / 10 )) || fail "the band is $(( band_bottom - band_top + 1 )) rows tall"
centre_off=$(( (band_top + band_bottom) / 2 - (well_top + well_bottom) / 2 ))
(( centre_off * centre_off <= 4 )) || fail "the band's centre is $centre_off rows off the well's"
note "band at rows $band_top-$band_bottom of the well's $well_top-$well_bottom"
keys F2
sleep 0.3
shot cleared
load_shot cleared
read -r band_top _ < <(run_in_column 1 "$over_colour")
(( band_top < 0 )) || fail "the game-over band stays after F2"
read -r band_top _ < <(run_in_column 1 "$start_colour")
(( band_top >= 0 )) || fail "no start band after F2 cleared the game"
end_game
# Pictures for people to look at: PNG where ImageMagick is at hand.
if command -v convert >/dev/null; then
    for f in "$out"/*.xwd; do convert "$f" "${f%.xwd}.png" && rm "$f"; done
fi
echo "PASS"
