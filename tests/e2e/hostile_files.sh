#!/usr/bin/env bash
# Starts zuneko under Xvfb with a hostile file where the options file, its
# lock or a module should be: a link loop, a pipe, a folder, a module cut
# short or built for another machine. The game must say so in one line, go
# on, and end on F5 at once, its files as they were. Each case runs on a
# display of its own, all at once; each prints how long F5 took.
#
# usage: hostile_files.sh ZUNEKO_BINARY ASSETS_FOLDER OUTPUT_FOLDER
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x11.sh"

zuneko="$1"
assets="$2"
out="$3"
need_tools Xvfb xdotool xwd python3
rm -rf "$out"
mkdir -p "$out"
program_dir=$(cd "$(dirname "$zuneko")" && pwd)

# name, the keys that reach the file, and a pattern of the one warning.
cases=(
    "options_link_loop|F11|zuneko-options.ini: cannot be read"
    "options_pipe|F11|zuneko-options.ini: cannot be read"
    "options_huge|F11|zuneko-options.ini: is larger than 64 KiB"
    "lock_folder|F11|zuneko-options.ini.lock: is not a plain file"
    "lock_pipe|F11|zuneko-options.ini.lock: is not a plain file"
    "clap_cut|F2|zuneko-clap.so cannot be loaded \\(cut short\\)"
    "clap_pipe|F2|zuneko-clap.so cannot be loaded \\(not a plain file\\)"
    "clap_other_machine|F2|zuneko-clap.so cannot be loaded \\(not a module for this machine\\)"
)

# The hostile thing of each case, in the run folder or the program's.
prepare() {
    local name=$1 run=$2 prog=$3
    case $name in
        options_link_loop) ln -s loop "$run/zuneko-options.ini" && ln -s zuneko-options.ini "$run/loop" ;;
        options_pipe) mkfifo "$run/zuneko-options.ini" ;;
        options_huge) printf '[options]\nsound=false\n' >"$run/zuneko-options.ini" && truncate -s 100M "$run/zuneko-options.ini" ;;
        lock_folder) mkdir "$run/zuneko-options.ini.lock" ;;
        lock_pipe) mkfifo "$run/zuneko-options.ini.lock" ;;
        # Within its loadable segments (past them lies only what the debugger reads).
        clap_cut) head -c 10000 "$program_dir/zuneko-clap.so" >"$prog/zuneko-clap.so" ;;
        clap_pipe) mkfifo "$prog/zuneko-clap.so" ;;
        clap_other_machine)
            # e_machine (two bytes at 18) of another machine: AArch64 here,
            # x86-64 on an AArch64 machine.
            cp "$program_dir/zuneko-clap.so" "$prog/zuneko-clap.so"
            local machine
            machine=$(od -An -tu2 -j18 -N2 "$prog/zuneko-clap.so" | tr -d ' ')
            if [[ $machine == 183 ]]; then printf '\076\000'; else printf '\267\000'; fi |
                dd of="$prog/zuneko-clap.so" bs=1 seek=18 count=2 conv=notrunc status=none ;;
    esac
}

# A sound server of the case's own with a null sink, for the clap cases;
# fails when none can be started (no pulseaudio, or one that refuses root).
start_sound_server() {
    local dir=$1 server
    command -v pulseaudio >/dev/null && command -v pactl >/dev/null || { echo "pulseaudio is not installed" >"$dir/pulseaudio.log"; return 1; }
    export XDG_RUNTIME_DIR="$dir/xdg" HOME="$dir/home" PULSE_CLIENTCONFIG="$dir/client.conf"
    unset PULSE_SERVER PULSE_SINK
    mkdir -p -m 700 "$XDG_RUNTIME_DIR" "$HOME"
    printf 'autospawn = no\n' >"$PULSE_CLIENTCONFIG"
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
        -L "module-null-sink sink_name=nul" -L module-native-protocol-unix >"$dir/pulseaudio.log" 2>&1 &
    server=$!
    pids+=("$server")
    printf '%s\n' "${pids[@]}" >"$dir/started"
    answers() { pactl info >/dev/null 2>&1 || { kill -0 "$server" 2>/dev/null || return 2; return 1; }; }
    local deadline=$((SECONDS + 20))
    while ((SECONDS < deadline)); do
        answers && return 0
        kill -0 "$server" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

run_case() {
    local name=$1 keys=$2 warning=$3 dir="$out/$1"
    local game window
    mkdir -p "$dir/run" "$dir/prog"
    pids=() case_dir=$dir
    trap 'end_case "$case_dir"' EXIT
    cp -R "$assets/." "$dir/run/"
    # A copy of the program with its modules, so that a module can be spoilt.
    cp "$zuneko" "$dir/prog/zuneko"
    cp "$program_dir"/zuneko-*.so "$dir/prog/"
    rm -f "$dir/prog/zuneko-clap.so"
    [[ $name == clap_* ]] || cp "$program_dir/zuneko-clap.so" "$dir/prog/"
    prepare "$name" "$dir/run" "$dir/prog"
    fail() { echo "FAIL $name: $*"; return 1; }

    start_xvfb "$dir" || { fail "Xvfb did not start"; return 1; }
    if [[ $name == clap_* ]]; then
        # The sound module is loaded only where a sound server answers.
        start_sound_server "$dir" || {
            echo "PASS $name: skipped, no sound server could be started here: $(cat "$dir/pulseaudio.log")"
            return 0
        }
    fi
    (cd "$dir/run" && exec "$dir/prog/zuneko") >"$dir/zuneko.log" 2>&1 &
    game=$!
    pids+=("$game")
    # What this case started, for the script's end to stop whatever is left.
    printf '%s\n' "${pids[@]}" >"$dir/started"
    shown_or_ended() {
        window=$(xdotool search --onlyvisible --name '^zuneko$' 2>/dev/null | head -n1) || true
        [[ -n $window ]] || ! kill -0 "$game" 2>/dev/null
    }
    wait_for 30 shown_or_ended && [[ -n $window ]] || { fail "no game window: $(cat "$dir/zuneko.log")"; return 1; }
    drawn() {
        kill -0 "$game" 2>/dev/null || return 1
        xwd -silent -id "$window" >"$dir/shot.xwd" 2>/dev/null && [[ $(pixels "$dir/shot.xwd" "column 1 146478") != "-1 -1" ]]
    }
    wait_for 30 drawn || { fail "no start band drawn: $(cat "$dir/zuneko.log")"; return 1; }

    xdotool windowfocus --sync "$window"
    xdotool key "$keys"
    said() { grep -Eq -- "$warning" "$dir/zuneko.log"; }
    wait_for 20 said || { fail "no warning /$warning/ within 20 s: $(cat "$dir/zuneko.log")"; return 1; }
    kill -0 "$game" 2>/dev/null || { fail "ended: $(cat "$dir/zuneko.log")"; return 1; }

    # The window answers: F5 ends the game.
    local start=${EPOCHREALTIME/./}
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key F5
    gone() { ! kill -0 "$game" 2>/dev/null; }
    wait_for 30 gone || { fail "still running 30 s after F5"; return 1; }
    local took_ms=$(( (${EPOCHREALTIME/./} - start) / 1000 ))
    local status=0
    wait "$game" || status=$?
    (( status == 0 )) || { fail "ended with status $status: $(cat "$dir/zuneko.log")"; return 1; }

    # One warning about the file, and the file left as it was.
    local file=${warning%%[: ]*}
    local lines
    lines=$(grep -c -- "$file" "$dir/zuneko.log" || true)
    (( lines == 1 )) || { fail "$lines lines name $file: $(cat "$dir/zuneko.log")"; return 1; }
    case $name in
        options_link_loop) [[ $(readlink "$dir/run/zuneko-options.ini") == loop ]] || { fail "the link was replaced"; return 1; } ;;
        options_pipe) [[ -p $dir/run/zuneko-options.ini ]] || { fail "the pipe was replaced"; return 1; } ;;
        options_huge) [[ $(stat -c %s "$dir/run/zuneko-options.ini") == 104857600 ]] || { fail "the large file was rewritten"; return 1; } ;;
        lock_folder) [[ -d $dir/run/zuneko-options.ini.lock ]] || { fail "the folder was removed"; return 1; } ;;
        lock_pipe) [[ -p $dir/run/zuneko-options.ini.lock ]] || { fail "the pipe was removed"; return 1; } ;;
    esac
    echo "PASS $name: one warning, ended $took_ms ms after F5"
}

trap end_cases EXIT

results=()
for c in "${cases[@]}"; do
    IFS='|' read -r name keys warning <<<"$c"
    run_case "$name" "$keys" "$warning" >"$out/$name.result" 2>&1 &
    results+=($!)
done
wait_cases "${results[@]}"
