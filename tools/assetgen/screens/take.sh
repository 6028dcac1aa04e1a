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
source "$here/../../../tests/e2e/x11.sh"
cleanup() {
    end_started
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

start_xvfb "$scratch" 800x700 || fail "Xvfb did not start"

(cd "$scratch" && exec "$zuneko") >"$scratch/zuneko.log" 2>&1 &
pids+=($!)
window=$(find_window '^zuneko$' 15) || fail "no game window"
xdotool windowfocus --sync "$window"
sleep 0.5

shoot() {
    xwd -silent -id "$window" >"$scratch/$1.xwd"
    python3 "$here/xwd.py" png "$scratch/$1.xwd" "$here/$1.png"
}

# A game in play: the pairs are laid side by side across the well, row on
# row, until a burst's "+d²" shows beside the score (or the rows grow high).
xdotool key F2
sleep 1.2
for pair in $(seq 45); do
    moves=$(( (pair % 5) * 2 - 4 ))
    key=Right; (( moves < 0 )) && key=Left && moves=$(( -moves ))
    for _ in $(seq "$moves"); do xdotool key "$key"; done
    for _ in $(seq 11); do xdotool key Down; done
    gain=
    for _ in $(seq 6); do
        sleep 0.2
        xwd -silent -id "$window" >"$scratch/now.xwd"
        if python3 "$here/xwd.py" gain "$scratch/now.xwd"; then gain=1; break; fi
    done
    (( pair >= 18 )) && [[ -n "$gain" ]] && break
done
if [[ -n "$gain" ]]; then
    python3 "$here/xwd.py" png "$scratch/now.xwd" "$here/play.png"  # the frame that shows it
else
    echo "take.sh: no chain ended in view; play.png shows no +d²" >&2
    shoot play
fi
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
