#!/usr/bin/env bash
# Plays zuneko under Xvfb as a player would, in three parts that each start
# the program anew:
#   pause      waits for the title window and the game window, starts a game,
#              moves and turns the pair, pauses and resumes by F3 and by
#              another program's window taking the keyboard;
#   window     moves and resizes the window in a running game, leaves with F5
#              and checks the exit status, the settings file written at the
#              end and the window's place at the next start;
#   game_over  plays a game on the advanced level to its end and looks for
#              the game-over band.
# What lies over the well (start band, pause cover, game-over band) is
# checked by its pixels. When the test fails, its shots are left in
# OUTPUT_FOLDER as PNG pictures.
#
# usage: play.sh ZUNEKO_BINARY ASSETS_FOLDER OUTPUT_FOLDER [PART...]
# (all three parts, one after the other, unless told)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x11.sh"

zuneko="$1"
assets="$2"
out="$3"
shift 3
if (( $# )); then parts=("$@"); else parts=(pause window game_over); fi

fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "-- [${SECONDS} s] $*"; }

rm -rf "$out"
mkdir -p "$out"
scratch="$out/scratch"
# Each part plays in a fresh run folder holding the game's files.
fresh_scratch() {
    rm -rf "$scratch"
    mkdir -p "$scratch"
    cp -R "$assets/." "$scratch/"
    [[ -f "$scratch/zuneko0.ini" ]] || fail "no default zuneko0.ini in $assets"
}

trap end_keeping_shots EXIT

start_display

alive() { kill -0 "$game" 2>/dev/null || fail "zuneko ended early: $(cat "$out/zuneko.log")"; }
shot() { xwd -silent -id "$window" >"$out/$1.xwd"; }
same() { cmp -s "$out/$1.xwd" "$out/$2.xwd"; }
# Each key acts on its own: 80 ms between them.
keys() { xdotool key --delay 80 "$@"; alive; }

# ask NAME QUESTION...: the answers of pixels.py about shot NAME, one a
# question, in the array `answers`.
ask() {
    local name=$1 text
    shift
    if ! text=$(pixels "$out/$name.xwd" "$@" 2>"$out/pixels.err"); then
        # A shot taken just as the window changes its size can come out
        # short: it is told, and taken once more.
        note "$name: $(cat "$out/pixels.err"); the shot is taken again"
        shot "$name"
        text=$(pixels "$out/$name.xwd" "$@") || fail "$name: the shot could not be read"
    fi
    mapfile -t answers <<<"$text"
    (( ${#answers[@]} == $# )) || fail "$name: ${#answers[@]} answers to $# questions"
}
# The fills of what lies over the well: none of them black.
pause_colour=34486e
over_colour=a01e28
start_colour=146478

# First and last row of the first run of COLOUR in column X of shot NAME, in
# `run_top` and `run_bottom` (-1 when there is none).
run_in_column() {
    ask "$1" "column $2 $3"
    read -r run_top run_bottom <<<"${answers[0]}"
}

# Looks of a fresh shot NAME, for wait_for: the shot differs from shot REF;
# the pause cover shows (or not) at the well's left edge.
differs_from() { shot "$2"; ! same "$1" "$2"; }
covered() { shot "$1"; run_in_column "$1" 1 "$pause_colour"; (( run_top >= 0 )); }
uncovered() { shot "$1"; run_in_column "$1" 1 "$pause_colour"; (( run_top < 0 )); }
# Shot NAME of the first look after the pause ends, the paused look being
# shot PAUSED. The fall clock starts a whole interval anew at the resume, so
# the first changed look must come well within it: each look is only a shot
# and a byte compare, without asking pixels.py, which may take most of an
# interval on a busy machine.
first_look_after() {
    local paused=$1 name=$2
    wait_for 10 differs_from "$paused" "$name" || return 1
    run_in_column "$name" 1 "$pause_colour"
    (( run_top < 0 ))
}

# Waits for the next fall tick (the picture changes) and leaves the name of
# the shot taken just after it in $ticked; the tick after it is a whole fall
# interval away.
after_tick() {
    shot tick0
    wait_for 10 differs_from tick0 tick || fail "no fall tick within 10 s"
    ticked=tick
}

# Waits for the pause cover after whatever pauses the game, and takes shot
# NAME of it. Until the cover comes, each shot without it is the board at the
# moment of the pause: the last one is left in $ticked (a tick may come
# between the shot in $ticked before and the pause itself). A look that has
# not changed is only compared byte for byte, so that the looks follow each
# other closely even on a busy machine; pixels.py is asked only of a new one.
wait_for_cover() {
    local name=$1 deadline=$(( SECONDS + 10 )) last=${ticked:-none}
    while :; do
        shot look
        if ! same "$last" look; then
            run_in_column look 1 "$pause_colour"
            (( run_top >= 0 )) && break
            cp "$out/look.xwd" "$out/board_at_pause.xwd"
            ticked=board_at_pause last=board_at_pause
        fi
        (( SECONDS < deadline )) || fail "no pause cover within 10 s"
        sleep 0.03
    done
    mv "$out/look.xwd" "$out/$name.xwd"
}

# The board after a resume (shot NAME) against the board at the pause: the
# pause follows a seen fall tick at once, yet on a busy machine the next tick
# may still come first, unseen under the cover. A differing board is told and
# the pause is tried again, up to three times: a resume that changes the
# board fails every try.
tries_left() {
    local name=$1 try=$2 what=$3
    same "$ticked" "$name" && return 1
    (( try < 3 )) || fail "$what (in three tries)"
    note "$what: once more, as a fall tick may have come just before the pause"
    cp "$out/$ticked.xwd" "$out/at_pause_try$try.xwd"
    cp "$out/$name.xwd" "$out/${name}_try$try.xwd"
    return 0
}

# Finds the well on a shot of the paused game: the pause cover fills it
# whole, so its rows and columns are the well's.
find_well_under_cover() {
    run_in_column "$1" 1 "$pause_colour"
    well_top=$run_top well_bottom=$run_bottom
    (( well_top >= 0 )) || fail "$1: no pause cover at the well's left edge"
    ask "$1" "row $(( well_top + 1 )) $pause_colour"
    local first last
    read -r first last <<<"${answers[0]}"
    (( first == 0 )) || fail "$1: the pause cover does not start at the window's left edge"
    well_width=$(( last + 1 ))
    note "well at rows $well_top-$well_bottom, $well_width wide"
}

# The whole well covered: its four corners and its middle edge in the pause
# colour.
expect_pause_cover() {
    local x y places=() i=0
    for x in 1 $(( well_width - 2 )); do
        for y in $(( well_top + 1 )) $(( (well_top + well_bottom) / 2 )) $(( well_bottom - 1 )); do
            places+=("$x $y")
        done
    done
    ask "$1" "${places[@]/#/px }"
    for i in "${!places[@]}"; do
        [[ ${answers[$i]} == "$pause_colour" ]] || fail "$1: no pause cover at ${places[$i]/ /,} (${answers[$i]})"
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
    splash=$(find_window '^zuneko .' 20) || fail "no title window"
    window=$(find_window '^zuneko$' 30) || fail "no game window: $(cat "$out/zuneko.log")"
    local waited_ms=$(( ($(date +%s%N) - started) / 1000000 ))
    note "title window $splash, game window $window after ${waited_ms} ms"
    (( waited_ms >= 2900 )) || fail "the game window came before the title window's three seconds"
    xdotool search --onlyvisible --name '^zuneko .' >/dev/null && fail "the title window is still shown"
    # The keys sent after this reach the game after its focus: the X server
    # keeps the order.
    xdotool windowfocus --sync "$window"
    alive
}

# Presses F5 and waits for the program to end with status 0.
gone() { ! kill -0 "$game" 2>/dev/null; }
end_game() {
    xdotool key F5
    wait_for 20 gone || fail "zuneko did not end after F5"
    local status=0
    wait "$game" || status=$?
    (( status == 0 )) || fail "zuneko ended with status $status: $(cat "$out/zuneko.log")"
}

# Presses F2 in a game window that shows the start band (shot idle), and
# waits for the first pair: F2 takes the start band away; the first fall tick,
# 1000 ms later at the beginner level, brings the pair. By then the window's
# first second, in which it keeps its stored height, is over too.
started_running() { differs_from idle running && run_in_column running 1 "$start_colour" && (( run_top < 0 )); }
start_running_game() {
    keys F2
    if ! wait_for 10 started_running; then
        same idle running && fail "nothing was drawn after F2"
        fail "the start band still shows in a running game"
    fi
    wait_for 10 differs_from running spawned || fail "no pair came within 10 s of F2"
}

# Helpers of the window part.
# geometry: X, Y, WIDTH and HEIGHT of the window as the X server has it now.
geometry() { eval "$(xdotool getwindowgeometry --shell "$window")"; }
# settled CONDITION: the window meets the arithmetic CONDITION and has not
# changed for 0.3 s (the program answers a resize with a width of its own, a
# moment later). Set last_geometry="" before the first look.
last_geometry="" changed_at=0
settled() {
    geometry
    local now="$X $Y $WIDTH $HEIGHT"
    if [[ "$now" != "$last_geometry" ]]; then last_geometry=$now changed_at=${EPOCHREALTIME/./}; fi
    (( $1 )) && (( ${EPOCHREALTIME/./} - changed_at >= 300000 ))
}
# No --sync: the program answers a resize with a width of its own.
resize_to() {
    xdotool windowmove "$window" 100 50
    xdotool windowsize "$window" "$1" "$2"
    last_geometry=""
    wait_for 10 settled "X == 100 && Y == 50 && HEIGHT == $2 && WIDTH != $1" || true
    alive
    geometry
    note "asked for $1 x $2 at 100,50: $WIDTH x $HEIGHT at $X,$Y"
    (( X == 100 && Y == 50 && HEIGHT == $2 && WIDTH != $1 )) || fail "the window did not take its own width"
}

# Helpers of the game-over part.
over_band() { run_in_column over 1 "$over_colour"; (( run_top >= 0 )); }
still_since=0
stands_still() {
    if differs_from over1 look; then mv "$out/look.xwd" "$out/over1.xwd"; still_since=${EPOCHREALTIME/./}; fi
    (( ${EPOCHREALTIME/./} - still_since >= 1500000 ))
}
cleared() {
    shot cleared
    ask cleared "column 1 $over_colour" "column 1 $start_colour"
    [[ ${answers[0]} == "-1 -1" && ${answers[1]} != "-1 -1" ]]
}

# The first game: the start band, F2, the pause by F3 and by leaving the
# window, the resume.
part_pause() {
    start_game
    shot idle
    run_in_column idle 1 "$start_colour"
    (( run_top >= 0 )) || fail "no start band over the well before the first game"

    note "F2 starts a game; the first pair appears"
    start_running_game
    keys Left Left Right space Up Down Down Right

    local try
    for try in 1 2 3; do
        note "F3 pauses: the well is covered, nothing moves, the keys do nothing"
        after_tick
        xdotool key F3
        wait_for_cover paused1
        find_well_under_cover paused1
        expect_pause_cover paused1
        keys Left Down space
        # Nothing may change for two fall intervals: the time is the check itself.
        sleep 2.2
        shot paused2
        same paused1 paused2 || fail "the cover changed while paused"

        note "F3 resumes: the board as it was at the pause; F2 while running does not abort"
        xdotool key F3
        first_look_after paused2 resumed1 || fail "the pause cover stays after F3"
        tries_left resumed1 $try "the board after the resume is not the board of the pause" || break
    done
    keys F2
    wait_for 10 differs_from resumed1 resumed2 || fail "the game did not go on after F3"
    run_in_column resumed2 1 "$start_colour"
    (( run_top < 0 )) || fail "F2 in a running game brought the start band back"
    keys Down Left space

    note "another program's window takes the keyboard: the game pauses until F3"
    xclock -geometry 120x120+1100+20 >>"$out/xclock.log" 2>&1 &
    pids+=($!)
    clock=$(find_window '^xclock$' 20) || fail "no xclock window"
    for try in 1 2 3; do
        after_tick
        xdotool windowfocus "$clock"
        # Qt waits a moment for the keyboard to come to another of its windows.
        wait_for_cover away1
        expect_pause_cover away1
        # Nothing may change while away, nor after coming back until F3: the
        # time is the check itself.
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
        first_look_after back2 back3 || fail "the pause cover stays after F3"
        tries_left back3 $try "the board after F3 is not the board of the moment the keyboard left" || break
    done
    wait_for 10 differs_from back3 back4 || fail "the game did not go on after F3"
    end_game
}

# The window moved and resized in a running game, the settings written at F5
# and the window where it was left at the next start.
part_window() {
    start_game
    shot idle
    start_running_game
    note "the window is moved and resized; its width follows its height alone"
    resize_to 700 600
    wide=$WIDTH
    resize_to 250 600
    (( WIDTH == wide )) || fail "width $WIDTH after a narrow drag, $wide after a wide one, at the same height"
    resize_to 250 300
    (( WIDTH < wide )) || fail "a lower window is not narrower"
    # Below 3120 twips (208 pixels) the window grows back to that height.
    xdotool windowsize "$window" 250 150
    last_geometry=""
    wait_for 10 settled "HEIGHT == 208" || fail "height $HEIGHT after dragging it to 150 pixels; the least is 208"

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
}

# A game on the advanced level played to its end.
part_game_over() {
    note "a game on the advanced level ends without a place: the game-over band shows"
    # A table no score of this game can enter, and the advanced level.
    printf '[s].A.B.C.D.E.F.G.H.I.J.\r\n' >"$scratch/zuneko1.ini"
    for _ in $(seq 10); do printf '99999999.\r\n' >>"$scratch/zuneko1.ini"; done
    for _ in $(seq 10); do printf '1.\r\n' >>"$scratch/zuneko1.ini"; done
    awk -F. 'BEGIN { OFS = "." } NR == 2 { $3 = 1; $7 = 7080 } { print }' "$scratch/zuneko0.ini" >"$out/advanced.ini"
    mv "$out/advanced.ini" "$scratch/zuneko0.ini"
    start_game
    keys F2 F3
    wait_for_cover measure
    find_well_under_cover measure
    keys F3
    # The pairs are dropped straight down until the well is full.
    for i in $(seq 240); do
        xdotool key --delay 15 Down Down Down Down Down Down Down Down Down Down
        alive
        shot over
        over_band && break
    done
    over_band || fail "no game-over band after the well filled up"
    band_top=$run_top band_bottom=$run_bottom
    note "game over after $i rounds of keys"
    xdotool search --onlyvisible --name '^Form4$' >/dev/null && fail "the name was asked for a score without a place"
    # The "+d²" beside the score fades 1.5 s after the last settle; then the whole
    # window must stand still for 1.5 s.
    shot over1
    still_since=${EPOCHREALTIME/./}
    wait_for 10 stands_still || fail "the window changed after the game was over"
    # The same rows of the band on the well's right edge, and none beyond it; at
    # least two cells (a tenth of the well's height) tall, at its vertical centre.
    ask over1 "column $(( well_width - 2 )) $over_colour" "px $well_width $(( (band_top + band_bottom) / 2 ))" \
        "column 1 $over_colour"
    [[ "${answers[2]}" == "$band_top $band_bottom" ]] || fail "the band moved after the game was over"
    [[ "${answers[0]}" == "$band_top $band_bottom" ]] \
        || fail "the band takes rows $band_top-$band_bottom on the left, ${answers[0]/ /-} on the right"
    [[ ${answers[1]} != "$over_colour" ]] || fail "the band runs past the well"
    well_height=$(( well_bottom - well_top + 1 ))
    (( band_bottom - band_top + 1 >= well_height / 10 )) || fail "the band is $(( band_bottom - band_top + 1 )) rows tall"
    centre_off=$(( (band_top + band_bottom) / 2 - (well_top + well_bottom) / 2 ))
    (( centre_off * centre_off <= 4 )) || fail "the band's centre is $centre_off rows off the well's"
    note "band at rows $band_top-$band_bottom of the well's $well_top-$well_bottom"
    keys F2
    if ! wait_for 10 cleared; then
        [[ ${answers[0]} == "-1 -1" ]] || fail "the game-over band stays after F2"
        fail "no start band after F2 cleared the game"
    fi
    end_game
}

for part in "${parts[@]}"; do
    declare -F "part_$part" >/dev/null || fail "no part named $part"
    note "part $part"
    fresh_scratch
    "part_$part"
done
echo "PASS"
