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
