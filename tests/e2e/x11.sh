# Helpers of the tests that run the game under an X server of their own.
# Source this file from bash.

# What the test started (servers, the game, other clients): ended by
# end_started when the test ends.
pids=()
end_started() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}

# start_xvfb DIR [WIDTHxHEIGHT]: starts Xvfb (1280x1024 unless told) on a
# free display (it picks one itself and tells us its number), adds its
# process to the array `pids` and exports DISPLAY.
# Returns 1 when the server did not come up (its log is DIR/xvfb.log).
start_xvfb() {
    local dir=$1 size=${2:-1280x1024}
    Xvfb -displayfd 9 -screen 0 "${size}x24" -nolisten tcp 9>"$dir/display" 2>"$dir/xvfb.log" &
    pids+=($!)
    for _ in $(seq 100); do [[ -s "$dir/display" ]] && break; sleep 0.05; done
    [[ -s "$dir/display" ]] || return 1
    export DISPLAY=":$(tr -d '[:space:]' <"$dir/display")" QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY
}

# find_window NAME SECONDS: prints the first visible window whose name
# matches NAME, looked for every 0.1 s for up to SECONDS; fails if none came.
# xdotool's own --sync wait dies of an X error when a window (the title
# window) goes away while it walks the tree, so each look is a fresh search
# whose failure only means "not yet".
find_window() {
    local name=$1 seconds=$2 found
    for _ in $(seq $(( seconds * 10 ))); do
        found=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n1) || true
        [[ -n "$found" ]] && { echo "$found"; return 0; }
        sleep 0.1
    done
    return 1
}
