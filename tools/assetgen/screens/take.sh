#!/usr/bin/env bash
# Takes the help page's screenshots of the real game under its own Xvfb, with
# no window manager: a game in play, the same game paused, and a game over.
# The pictures land in this folder; the asset generator copies them into
# assets/help/. Run it by hand when the game's look changes:
#
#   tools/assetgen/screens/take.sh build/run/zuneko
#   cmake --build build --target zuneko-assets
#
# The falling pairs are random, so every run gives other pictures.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
zuneko="$(realpath "$1")"
assets="$here/../../../assets"

scratch="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "take.sh: $*" >&2; exit 1; }

cp -R "$assets/." "$scratch/"
# The intermediate level; a table that no game of a few minutes reaches, so
# that no name is asked over the game-over band.
printf 'videvev.tako.toma.zuneko.[1].[t].[set].\r\nsaru.[s].2.0.0.30.7080.1500.1500.5.[1].2[3].6.[ten].desu.\r\n' \
    >"$scratch/zuneko0.ini"
{
    printf '[s].Tama.Mike.Kuro.Shiro.Tora.Hachi.Momo.Sora.Kiki.Nyan.\r\n'
    for score in 90000 80000 70000 60000 50000 40000 30000 20000 10000 9000; do printf '%d.\r\n' "$score"; done
    for erased in 900 800 700 600 500 400 300 200 100 95; do printf '%d.\r\n' "$erased"; done
} >"$scratch/zuneko2.ini"

Xvfb -displayfd 9 -screen 0 800x700x24 -nolisten tcp 9>"$scratch/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [[ -s "$scratch/display" ]] && break; sleep 0.05; done
[[ -s "$scratch/display" ]] || fail "Xvfb did not start"
export DISPLAY=":$(tr -d '[:space:]' <"$scratch/display")"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

(cd "$scratch" && exec "$zuneko") >"$scratch/zuneko.log" 2>&1 &
pids+=($!)
window=$(timeout 15 xdotool search --sync --onlyvisible --name '^zuneko$' | head -n1) || fail "no game window"
xdotool windowfocus --sync "$window"
sleep 0.5

shoot() {
    xwd -silent -id "$window" >"$scratch/$1.xwd"
    python3 - "$scratch/$1.xwd" "$here/$1.png" <<'EOF'
# xwd (24-bit TrueColor, as Xvfb gives it) to PNG with the fewest bytes that
# keep every pixel: a palette when the picture has 256 colours or fewer.
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
h = struct.unpack('>25I', data[:100])
header, width, height, bits, stride, order, colours = h[0], h[4], h[5], h[11], h[12], h[7], h[19]
step = bits // 8
at = header + colours * 12
rows = []
for y in range(height):
    line = data[at + y * stride: at + y * stride + width * step]
    if order == 0:
        rows.append([(line[step * x + 2], line[step * x + 1], line[step * x]) for x in range(width)])
    else:
        rows.append([(line[step * x + step - 3], line[step * x + step - 2], line[step * x + step - 1]) for x in range(width)])
palette = sorted({c for row in rows for c in row})
def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)
if len(palette) <= 256:
    index = {c: i for i, c in enumerate(palette)}
    raw = b''.join(b'\0' + bytes(index[c] for c in row) for row in rows)
    ihdr = struct.pack('>IIBBBBB', width, height, 8, 3, 0, 0, 0)
    extra = chunk(b'PLTE', bytes(v for c in palette for v in c))
else:
    raw = b''.join(b'\0' + bytes(v for c in row for v in c) for row in rows)
    ihdr = struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)
    extra = b''
png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', ihdr) + extra + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
open(sys.argv[2], 'wb').write(png)
EOF
}

# A game in play: the pairs are steered to spread over the well and dropped.
xdotool key F2
sleep 1.2
for pair in $(seq 14); do
    moves=$(( RANDOM % 9 - 4 ))
    key=Right; (( moves < 0 )) && key=Left && moves=$(( -moves ))
    (( RANDOM % 2 )) && xdotool key space
    for _ in $(seq "$moves"); do xdotool key "$key"; done
    for _ in $(seq 11); do xdotool key Down; done
    sleep 1.4
done
sleep 0.6
shoot play
xdotool key F3
sleep 0.5
shoot paused
xdotool key F3
# Dropped straight down, the pairs fill the middle and the game ends: the
# window stops changing.
over=
for _ in $(seq 150); do
    xwd -silent -id "$window" >"$scratch/a.xwd"
    for _ in $(seq 10); do xdotool key Down; sleep 0.15; done
    xwd -silent -id "$window" >"$scratch/b.xwd"
    xdotool search --onlyvisible --name '^Form4$' >/dev/null 2>&1 && fail "the game asked for a name"
    if cmp -s "$scratch/a.xwd" "$scratch/b.xwd"; then over=1; break; fi
done
[[ -n "$over" ]] || fail "the game did not end"
shoot over
echo "screenshots taken: $here/play.png, paused.png, over.png"
