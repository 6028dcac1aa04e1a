#!/usr/bin/env bash
# What the game leaves alone. No sound server is running.
#
# settings (the default): the settings file is written only when what it
# says changes. A start with a file that needs a change (level code 0, which
# reads as beginner and is written back as 3) rewrites it; the next start with
# the file as that run left it, a game started with F2 and F5 to leave change
# nothing and leave the file as it is: the same inode, bytes and modification
# time.
#
# threads SCALE: with the landing guide on, at QT_SCALE_FACTOR=SCALE, 40 s of
# play (pairs dropped, bursts, games over and new games) start no thread
# beyond those of the idle program, and none of the painter's pooled threads.
# (The clap's question to the sound server, a thread of a few milliseconds
# after the first frame, goes by its own name and is not counted.)
#
# usage: lean.sh ZUNEKO_BINARY ASSETS_FOLDER OUTPUT_FOLDER [settings | threads SCALE]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x11.sh"

zuneko="$1"
assets="$2"
out="$3"
part="${4:-settings}"
scale="${5:-1}"

new_scratch
ini="$scratch/zuneko0.ini"
[[ -f "$ini" ]] || fail "no default zuneko0.ini in $assets"

trap end_started EXIT
unset PULSE_SERVER
export PULSE_RUNTIME_PATH="$out/no-pulse" XDG_RUNTIME_DIR="$out/no-runtime"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

start_display

# Starts the game and waits for its window, past the title window.
start_game() {
    start_zuneko "$scratch" "$out/zuneko.log"
}

shot() { xwd -silent -id "$window" | md5sum; }

# Presses F2 until the picture changes: the start band over the well goes as
# the game starts. A key that comes before the window has taken the keyboard
# is lost, so it is pressed again; F2 in a running game does nothing.
start_play() {
    local idle
    idle=$(shot)
    for i in $(seq 150); do
        (( i % 20 == 1 )) && xdotool key F2
        [[ $(shot) != "$idle" ]] && return 0
        sleep 0.1
    done
    fail "F2 did not start a game"
}

# Presses F5 (again now and then, as above) and waits for the program to end
# with status 0.
end_game() {
    for i in $(seq 150); do
        (( i % 20 == 1 )) && xdotool key F5
        kill -0 "$game" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$game" 2>/dev/null && fail "zuneko did not end after F5"
    local status=0
    wait "$game" || status=$?
    (( status == 0 )) || fail "zuneko ended with status $status: $(cat "$out/zuneko.log")"
}

stamp() { stat -c '%i %s %.9Y' "$ini"; }

# The game's threads, but the clap's short question to the sound server.
threads() { cat /proc/"$game"/task/*/comm 2>/dev/null | grep -vx 'zuneko-sound?' || true; }

if [[ "$part" == threads ]]; then
    need_tools xdotool
    # The advanced level (a row every 100 ms), so that pairs land and burst
    # often; a table no game of ours enters, so that no name is asked.
    printf 'videvev.tako.toma.zuneko.[1].[t].[set].\r\nsaru.[s].1.0.0.30.7080.3180.1275.5.[1].2[3].6.[ten].desu.\r\n' >"$ini"
    {
        printf '[s].A.B.C.D.E.F.G.H.I.J.\r\n'
        printf '%s.\r\n' 9999999 9999999 9999999 9999999 9999999 9999999 9999999 9999999 9999999 9999999
        printf '%s.\r\n' 9 9 9 9 9 9 9 9 9 9
    } >"$scratch/zuneko1.ini"
    printf '[options]\nlandingGuide=true\n' >"$scratch/zuneko-options.ini"
    export QT_SCALE_FACTOR="$scale"
    note "the landing guide on, QT_SCALE_FACTOR=$scale"
    start_game
    # The idle program: its threads over two seconds at the title.
    idle=0
    end=$((SECONDS + 2))
    while ((SECONDS < end)); do
        n=$(threads | wc -l)
        ((n > idle)) && idle=$n
        sleep 0.1
    done
    note "idle: $idle threads: $(threads | sort | uniq -c | tr -s ' \n' ' ')"
    start_play
    most=0 presses=0
    end=$((SECONDS + 40))
    while ((SECONDS < end)); do
        xdotool key Down
        presses=$((presses + 1))
        # A game that ended is cleared and another started (F2 does nothing
        # while one runs).
        ((presses % 150 == 0)) && xdotool key F2 F2
        kill -0 "$game" 2>/dev/null || fail "zuneko ended: $(cat "$out/zuneko.log")"
        now=$(threads)
        n=$(wc -l <<<"$now")
        if ((n > most)); then
            most=$n
            note "${SECONDS}s: $n threads: $(sort <<<"$now" | uniq -c | tr -s ' \n' ' ')"
        fi
        grep -q 'Thread (pooled)' <<<"$now" && fail "the painter's pooled threads started: $(sort <<<"$now" | uniq -c)"
        ((n <= idle)) || fail "$n threads while playing, $idle idle: $(sort <<<"$now" | uniq -c)"
        sleep 0.05
    done
    note "40 s of play, $presses drops: at most $most threads, $idle idle"
    end_game
    echo "PASS"
    exit 0
fi

note "a file that needs a change is rewritten"
sed -i 's/saru\.\[s\]\.3\./saru.[s].0./' "$ini"
grep -q 'saru\.\[s\]\.0\.' "$ini" || fail "the test could not set level code 0"
before=$(stamp)
start_game
end_game
grep -q 'saru\.\[s\]\.3\.' "$ini" || fail "level code 0 was not written back as 3: $(cat "$ini")"
[[ $(stamp) != "$before" ]] || fail "the file was not rewritten"
[[ $(tail -c 2 "$ini" | od -An -c | tr -d ' ') == '\r\n' ]] || fail "the file's lines do not end in CR LF"

note "a start, F2 and F5 that change nothing leave the file untouched"
cp "$ini" "$out/kept.ini"
before=$(stamp)
start_game
start_play
end_game
cmp -s "$ini" "$out/kept.ini" || fail "the bytes changed: $(cat "$ini")"
after=$(stamp)
[[ "$after" == "$before" ]] || fail "the file was touched: inode, size, time $before before, $after after"
echo "PASS"
