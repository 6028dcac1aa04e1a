# Helpers of the tests that run the game under an X server of their own.
# Source this file from bash.

# What the test started (servers, the game, other clients): ended by
# end_started when the test ends.
pids=()
end_started() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}

# end_keeping_shots, an EXIT trap: end_started, then the test's shots (.xwd
# under $out) left as PNG pictures for people to look at when the test
# failed, and removed when it passed.
end_keeping_shots() {
    local status=$?
    end_started
    if (( status )); then pixels_to_png "$out" || true; else find "$out" -name '*.xwd' -delete; fi
}

# Cases at once, each a job of its own (run_case ... &) with a display and a
# folder under $out. end_case FOLDER is a case's EXIT trap, which runs however
# the job ends (a step that fails under set -e ends it at once, past any
# RETURN trap): it stops what the case started (`pids`, of the job), waits
# for it and leaves their numbers in FOLDER/started. wait_cases JOB... waits
# for the jobs, prints what each wrote to $out/NAME.result and fails when one
# failed or left anything running (left_running prints those); end_cases, the
# script's EXIT trap, stops what is left.
end_case() {
    printf '%s\n' "${pids[@]}" >"$1/started"
    local pid
    for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
still_runs() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    [[ ${stat##*) } != Z* ]]   # a zombie has ended
}
left_running() {
    local started pid
    for started in "$out"/*/started; do
        [[ -e $started ]] || continue
        while read -r pid; do still_runs "$pid" && echo "$pid"; done <"$started"
    done
    return 0
}
end_cases() {
    local pid
    for pid in $(left_running); do kill -9 "$pid" 2>/dev/null || true; done
}
wait_cases() {
    local job failed=0 left
    for job in "$@"; do wait "$job" || failed=1; done
    cat "$out"/*.result
    left=$(left_running)
    [[ -z $left ]] || { echo "FAIL: still running after their cases: $left"; failed=1; }
    return "$failed"
}

# What every X test starts with: fail and note print its verdict and its
# steps; need_tools TOOL... skips the test (status 77) when a tool is
# missing; new_scratch empties the output folder $out, makes it absolute and
# puts in it scratch/, a fresh copy of the assets folder $assets, as $scratch.
fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "-- $*"; }
need_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
    done
}
new_scratch() {
    rm -rf "$out"
    mkdir -p "$out/scratch"
    out=$(cd "$out" && pwd -P)
    scratch="$out/scratch"
    cp -R "$assets/." "$scratch/"
}

# start_xvfb DIR [WIDTHxHEIGHT]: starts Xvfb (1280x1024 unless told) on a
# free display (it picks one itself and tells us its number), adds its
# process to the array `pids` and exports DISPLAY. It returns once a client
# has been let in: where many servers start at once, one now and then tells a
# display it does not serve, and is then replaced by another (three tries).
# -noreset: a client that leaves (a look with xdotool) does not make the
# server start over while the next one connects.
# Returns 1 when no server came up (their log is DIR/xvfb.log).
start_xvfb() {
    local dir=$1 size=${2:-1280x1024} try server
    : >"$dir/xvfb.log"
    for try in 1 2 3; do
        Xvfb -displayfd 9 -noreset -screen 0 "${size}x24" -nolisten tcp 9>"$dir/display" 2>>"$dir/xvfb.log" &
        server=$!
        if wait_for 30 test -s "$dir/display"; then
            export DISPLAY=":$(tr -d '[:space:]' <"$dir/display")" QT_QPA_PLATFORM=xcb
            unset WAYLAND_DISPLAY
            if wait_for 10 x11_lets_in; then
                pids+=("$server")
                return 0
            fi
            echo "x11.sh: no client let in on display $DISPLAY (try $try)" >>"$dir/xvfb.log"
        fi
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    done
    return 1
}
x11_lets_in() { xdotool getdisplaygeometry >/dev/null 2>&1; }

# start_display: start_xvfb in the output folder $out, 1280x1024; the test
# fails with the servers' log when none comes up.
start_display() {
    start_xvfb "$out" || fail "Xvfb did not start: $(cat "$out/xvfb.log")"
    note "display $DISPLAY"
}

# own_runtime_dir: a runtime folder of the test's own, $out/runtime, as
# XDG_RUNTIME_DIR (Qt says on standard error when there is none).
own_runtime_dir() {
    export XDG_RUNTIME_DIR="$out/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# start_zuneko FOLDER LOG [ARG...]: starts the game $zuneko in FOLDER (after the
# command in the array `as_player`, when a test sets one), its standard output
# and error added to the file LOG, and adds it to `pids`. Returns once its
# game window shows, past the title window, and has the keyboard: sets `game`
# (its process), `window` and `game_log`. The keys sent after this reach the
# game after its focus: the X server keeps the order. Fails the test when no
# game window comes (a test whose fail only returns gets 1).
start_zuneko() {
    local folder=$1
    game_log=$2
    shift 2
    (cd "$folder" && exec ${as_player[@]+"${as_player[@]}"} "$zuneko" "$@") >>"$game_log" 2>&1 &
    game=$!
    pids+=("$game")
    window=$(find_window '^zuneko$' 30) || { fail "no game window: $(cat "$game_log")"; return 1; }
    xdotool windowfocus --sync "$window"
}

# alive: fails the test when the game started last has ended.
alive() { kill -0 "$game" 2>/dev/null || fail "zuneko ended early: $(cat "$game_log")"; }

# find_window NAME SECONDS: prints the first visible window whose name
# matches NAME, looked for every 0.1 s for up to SECONDS; fails if none came.
# xdotool's own --sync wait dies of an X error when a window (the title
# window) goes away while it walks the tree, so each look is a fresh search
# whose failure only means "not yet".
find_window() {
    local name=$1 seconds=$2 found
    local deadline=$(( ${EPOCHREALTIME/./} + seconds * 1000000 ))
    while (( ${EPOCHREALTIME/./} < deadline )); do
        found=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n1) || true
        [[ -n "$found" ]] && { echo "$found"; return 0; }
        sleep 0.1
    done
    return 1
}

# wait_for SECONDS COMMAND [ARG...]: runs COMMAND every 0.05 s until it
# succeeds; fails when SECONDS (a whole number) pass first. A test waits for
# the thing itself this way; the deadline only stops a hang, so make it
# generous.
wait_for() {
    local seconds=$1
    shift
    local deadline=$(( ${EPOCHREALTIME/./} + seconds * 1000000 ))
    until "$@"; do
        (( ${EPOCHREALTIME/./} < deadline )) || return 1
        sleep 0.05
    done
}

# pixels SHOT.xwd QUESTION...: the colours of one screenshot, all questions
# answered by one process (see pixels.py: "px X Y", "column X rrggbb", "row Y
# rrggbb", "size"). pixels_to_png FOLDER turns the folder's shots into PNG
# pictures, for a test that failed.
x11_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The interpreter itself, not a wrapper script that finds it on each call;
# and without the site packages (-S), whose start-up costs several times the
# probe's own work on a loaded machine. The probe needs the standard library
# alone.
x11_python=$(python3 -S -c 'import sys; print(sys.executable)' 2>/dev/null) || x11_python=python3
pixels() { command "$x11_python" -S "$x11_dir/pixels.py" "$@"; }
# A test's own python3 runs the same way: its probes need the standard
# library alone. (One that needs more calls `command python3`.)
python3() { command "$x11_python" -S "$@"; }
pixels_to_png() {
    local shots=("$1"/*.xwd)
    [[ -e "${shots[0]}" ]] || return 0
    pixels --png "${shots[@]}"
}
