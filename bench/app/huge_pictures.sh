#!/usr/bin/env bash
# Memory of the real program with its 36 block pictures replaced by valid
# 5500 x 5500 bitmaps (run-length coded, about 16 MB on disk in all), against
# the same program with the normal pictures: each is played for 60 s (drops
# and new games) under an X server of its own, and its resident memory then
# and its peak are printed. The target: the huge pictures' within 1.2 times
# the normal ones'. Not part of the tests: run
#   bench/app/huge_pictures.sh build/run/zuneko [SECONDS]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$root/tests/e2e/x11.sh"
zuneko="$(realpath "$1")"
seconds=${2:-60}
assets="$root/assets"
out="$(mktemp -d)"
trap 'end_started; rm -rf "$out"' EXIT
need_tools Xvfb xdotool

# A 5500 x 5500 bitmap of 8 bits, run-length coded: stripes of the kind's
# colour, every row written out, so that a reader that decodes it has the
# whole picture to fill.
make_huge() {
    command python3 - "$1" "$2" <<'PY'
import struct, sys
path, colour = sys.argv[1], int(sys.argv[2], 16)
side = 5500
rows = bytearray()
row = bytearray()
left = side
index = 0
while left:
    run = min(125, left)
    row += bytes([run, index])
    index ^= 1
    left -= run
row += b"\0\0"  # end of row
rows = row * (side - 1) + row[:-2] + b"\0\1"  # end of picture
palette = struct.pack("<I", colour) + struct.pack("<I", 0) + b"\0" * (254 * 4)
offset = 14 + 40 + len(palette)
header = b"BM" + struct.pack("<IHHI", offset + len(rows), 0, 0, offset)
info = struct.pack("<IiiHHIIiiII", 40, side, side, 1, 8, 1, len(rows), 2835, 2835, 256, 0)
open(path, "wb").write(header + info + palette + bytes(rows))
PY
}

run_case() {  # NAME: prints "NAME rss_kb peak_kb"
    local name=$1 dir="$out/$1" game window
    mkdir -p "$dir/run"
    cp -R "$assets/." "$dir/run/"
    if [[ $name == huge ]]; then
        local kind pic colours=(0 e62828 285ae6 28b43c ebcd1e e62828 285ae6 28b43c ebcd1e)
        for kind in 1 2 3 4; do make_huge "$dir/run/p${kind}1.bmp" "${colours[$kind]}"; done
        for kind in 5 6 7 8; do
            for pic in 1 2 3 4 5 6 7 8; do make_huge "$dir/run/p${kind}${pic}.bmp" "${colours[$kind]}"; done
        done
        echo "huge pictures: $(du -cb "$dir"/run/p[1-8][1-8].bmp | tail -n1 | cut -f1) bytes in 36 files" >&2
    fi
    start_xvfb "$dir" || { echo "Xvfb did not start" >&2; return 1; }
    (cd "$dir/run" && exec "$zuneko") >"$dir/zuneko.log" 2>&1 &
    game=$!
    pids+=("$game")
    window=$(find_window '^zuneko$' 30) || { echo "no window: $(cat "$dir/zuneko.log")" >&2; return 1; }
    xdotool windowfocus --sync "$window"
    xdotool key F2
    local end=$((SECONDS + seconds)) n=0
    while ((SECONDS < end)); do
        xdotool key Down
        sleep 0.05
        n=$((n + 1))
        if ((n % 150 == 0)); then xdotool key F2 F2; fi
        kill -0 "$game" 2>/dev/null || { echo "ended early: $(cat "$dir/zuneko.log")" >&2; return 1; }
    done
    local rss peak
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$game/status")
    peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$game/status")
    xdotool key F5
    echo "$name $rss $peak"
}

# Into files: what a case starts keeps its output open.
run_case normal >"$out/normal.result"
run_case huge >"$out/huge.result"
read -r _ normal_rss normal_peak <"$out/normal.result"
read -r _ huge_rss huge_peak <"$out/huge.result"
printf 'normal pictures: %6d kB resident after %d s, peak %6d kB\n' "$normal_rss" "$seconds" "$normal_peak"
printf 'huge pictures:   %6d kB resident after %d s, peak %6d kB\n' "$huge_rss" "$seconds" "$huge_peak"
ratio=$(awk -v a="$huge_rss" -v b="$normal_rss" 'BEGIN { printf "%.2f", a / b }')
peak_ratio=$(awk -v a="$huge_peak" -v b="$normal_peak" 'BEGIN { printf "%.2f", a / b }')
echo "ratio: resident $ratio, peak $peak_ratio (target: at most 1.20)"
awk -v a="$huge_rss" -v b="$normal_rss" -v p="$huge_peak" -v q="$normal_peak" 'BEGIN { exit !(a <= 1.2 * b && p <= 1.2 * q) }'
