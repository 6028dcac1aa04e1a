#!/usr/bin/env bash
# The clap under Xvfb, with a sound server of our own and without one.
#
# With a PulseAudio server whose only sink is a null sink: while the game
# idles before its first game no Qt Multimedia library is mapped; F2 starts
# the game, the sound module is loaded, and the first burst opens a stream on
# that server. Without any server: the game plays on silently, says so in one
# line, and after F2 and 10 s of play neither the sound module, nor any Qt
# Multimedia library, nor libpulse is mapped; it ends cleanly with F5. With
# the sound cues on, the first move opens their stream, before any burst.
#
# usage: clap.sh ZUNEKO_BINARY ASSETS_FOLDER OUTPUT_FOLDER [PART...]
# PART is with_server, without_server or cues (the first two, one after the
# other, unless told).
# Exits 77 (skipped) when Xvfb, xdotool, pulseaudio or pactl is not installed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x11.sh"

zuneko="$1"
assets="$2"
out="$3"
shift 3
if (( $# )); then parts=("$@"); else parts=(with_server without_server); fi

need_tools Xvfb xdotool pulseaudio pactl timeout
new_scratch
mkdir -p "$out/home"
# The advanced level: a pair falls a row every 100 ms, so bursts come soon.
printf 'videvev.tako.toma.zuneko.[1].[t].[set].\r\nsaru.[s].1.0.0.30.7080.3180.1275.5.[1].2[3].6.[ten].desu.\r\n' \
    >"$scratch/zuneko0.ini"
# A table no game of ours can enter, so that no name is asked at a game over.
{
    printf '[s].A.B.C.D.E.F.G.H.I.J.\r\n'
    printf '%s.\r\n' 9999999 9999999 9999999 9999999 9999999 9999999 9999999 9999999 9999999 9999999
    printf '%s.\r\n' 9 9 9 9 9 9 9 9 9 9
} >"$scratch/zuneko1.ini"

trap end_started EXIT

start_display
unset PULSE_SERVER PULSE_SINK
export HOME="$out/home"
# The sound library never starts a server of its own here.
printf 'autospawn = no\n' >"$out/client.conf"
export PULSE_CLIENTCONFIG="$out/client.conf"

mapped() { grep -c -- "$1" "/proc/$game/maps" || true; }

# Starts the game in the scratch folder; returns once its game window shows.
start_game() {
    log="$out/$1.log"
    start_zuneko "$scratch" "$log"
    alive
}

# F2, with nothing of the sound loaded before it.
start_play() {
    [[ $(mapped libQt6Multimedia) == 0 ]] || fail "Qt Multimedia is mapped before the first game"
    [[ $(mapped zuneko-clap) == 0 ]] || fail "the sound module is loaded before the first game"
    xdotool key F2
}
module_loaded() { alive; [[ $(mapped zuneko-clap) != 0 ]]; }

# Drops pairs with Down until `until` succeeds or `seconds` pass. A game
# that ends without a burst is cleared and started again (F2 twice; while a
# game runs, F2 does nothing).
play_until() {
    local seconds=$1 until=$2 n=0
    local end=$((SECONDS + seconds))
    while ((SECONDS < end)); do
        eval "$until" && return 0
        xdotool key Down
        sleep 0.03
        n=$((n + 1))
        if ((n % 150 == 0)); then xdotool key F2 F2; fi
        alive
    done
    return 1
}

gone() { ! kill -0 "$game" 2>/dev/null; }
end_game() {
    xdotool key F5
    wait_for 20 gone || fail "zuneko did not end after F5"
    local status=0
    wait "$game" || status=$?
    ((status == 0)) || fail "zuneko ended with status $status: $(cat "$log")"
}

# The server and the game run as the same user: the one running the test.
# PulseAudio only warns when that is root; should it refuse, both run as
# nobody instead (CLAP_AS_NOBODY=1 asks for that at once).
as_player=()
as_nobody() { as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups --); }
start_server() {
    rm -rf "$XDG_RUNTIME_DIR"
    if ((${#as_player[@]})); then chown -R 65534:65534 "$out"; fi
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    if ((${#as_player[@]})); then chown 65534:65534 "$XDG_RUNTIME_DIR"; fi
    "${as_player[@]}" pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
        -L "module-null-sink sink_name=nul" -L module-native-protocol-unix \
        >"$out/pulseaudio.log" 2>&1 &
    server=$!
    pids+=("$server")
    local deadline=$((SECONDS + 20))
    while ((SECONDS < deadline)); do
        "${as_player[@]}" pactl info >/dev/null 2>&1 && return 0
        kill -0 "$server" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}
# A server of the test's own (as nobody when PulseAudio refuses root), its
# streams watched: each one opened shows in events.log as a new sink input.
server_watched() {
    export XDG_RUNTIME_DIR="$out/run-$1"
    if [[ -n "${CLAP_AS_NOBODY:-}" ]] || ! start_server; then
        [[ $(id -u) == 0 ]] || fail "the sound server did not start: $(cat "$out/pulseaudio.log" 2>/dev/null)"
        command -v setpriv >/dev/null || { echo "SKIP: pulseaudio refuses root and setpriv is not installed"; exit 77; }
        kill "${server:-}" 2>/dev/null || true
        as_nobody
        note "the server and the game run as nobody"
        start_server || fail "the sound server did not start as nobody: $(cat "$out/pulseaudio.log")"
    fi
    # The sink's mute switched on and off shows once the watch has begun.
    "${as_player[@]}" pactl subscribe >"$out/events.log" 2>&1 &
    pids+=($!)
    watching() { "${as_player[@]}" pactl set-sink-mute nul toggle && grep -q "on sink #" "$out/events.log"; }
    wait_for 10 watching || fail "pactl subscribe shows no event: $(cat "$out/events.log")"
}

# With a sound server: the module comes at F2, a stream at the first burst.
part_with_server() {
    note "a sound server with a null sink"
    server_watched with
    start_game with-sound
    note "idle: $(mapped libQt6Multimedia) mappings of Qt Multimedia"
    start_play
    wait_for 10 module_loaded || fail "the sound module is not loaded within 10 s of F2: $(cat "$log")"
    grep -q "sink-input" "$out/events.log" && fail "a stream was opened before any burst"
    play_until 60 'grep -q "new. on sink-input" "$out/events.log"' ||
        fail "no stream on the sound server within 60 s of play: $(cat "$log")"
    note "the first burst opened a stream: $(grep -m1 "sink-input" "$out/events.log")"
    alive
    end_game
    if grep -q . "$log"; then fail "warnings with a sound device: $(cat "$log")"; fi
}

# The sound cues on: nothing of the sound before the first game, and the
# first move of the pair opens the cues' stream, before any burst.
part_cues() {
    note "a sound server, and the sound cues on"
    server_watched cues
    printf '[options]\nsoundCues=true\n' >"$scratch/zuneko-options.ini"
    start_game with-cues
    start_play
    wait_for 10 module_loaded || fail "the sound module is not loaded within 10 s of F2: $(cat "$log")"
    moved() { xdotool key Left Right; grep -q "new. on sink-input" "$out/events.log"; }
    wait_for 20 moved || fail "no stream for the cues on the sound server: $(cat "$log")"
    (( $(grep -c "new. on sink-input" "$out/events.log") >= 1 )) || fail "no stream"
    note "the cues' stream: $(grep -m1 "sink-input" "$out/events.log")"
    alive
    end_game
    if grep -q . "$log"; then fail "warnings with a sound device: $(cat "$log")"; fi
}

# Without any sound server: one line says so, and the game plays on.
part_without_server() {
    note "no sound server at all"
    [[ -z "${CLAP_AS_NOBODY:-}" ]] || as_nobody
    export XDG_RUNTIME_DIR="$out/run-without"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    if ((${#as_player[@]})); then chown -R 65534:65534 "$out"; fi
    start_game without-sound
    start_play
    warned() { grep -q "zuneko: no sound device" "$log"; }
    wait_for 10 warned || fail "no warning about the sound device: $(cat "$log")"
    lines=$(grep -c "zuneko: no sound device" "$log" || true)
    ((lines == 1)) || fail "$lines warnings about the sound device: $(cat "$log")"
    # Play on, through bursts, for 10 s: with no server to play through,
    # nothing of Qt Multimedia is ever loaded.
    play_until 10 '[[ $(grep -c "no sound device" "$log") != 1 ]]' &&
        fail "more warnings while playing: $(cat "$log")"
    [[ $(mapped zuneko-clap) == 0 ]] || fail "the sound module was loaded without a sound server"
    [[ $(mapped libQt6Multimedia) == 0 ]] ||
        fail "Qt Multimedia is mapped without a sound server: $(grep libQt6Multimedia "/proc/$game/maps" | awk '{print $6}' | sort -u)"
    [[ $(mapped libpulse) == 0 ]] ||
        fail "libpulse is mapped without a sound server: $(grep libpulse "/proc/$game/maps" | awk '{print $6}' | sort -u)"
    note "after 10 s of play: $(awk '{print $6}' "/proc/$game/maps" | grep -c '\.so' || true) mappings of shared objects, none of Qt Multimedia"
    end_game
    [[ $(wc -l <"$log") == 1 ]] || fail "more than the one warning: $(cat "$log")"
}

for part in "${parts[@]}"; do
    declare -F "part_$part" >/dev/null || fail "no part named $part"
    "part_$part"
done
echo "PASS"
