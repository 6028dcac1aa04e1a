#!/bin/sh
# autoplay_figures.sh SIM [GAMES1 [GAMES3]]: the computer player's figures
# by the driver's autoplay, seed 1: at level 1 the mean score and the median
# game's biggest landing (chain=, in balloons), at level 3 the mean score.
# Fails when a figure falls below its floor: level 1 mean 271.2 and median
# chain 8, level 3 mean 912.76. 200 games each by default (a few minutes on
# one core; ZUNEKO_AUTOPLAY_JOBS=N plays N at a time, with the same lines).
set -u
sim=$1 games1=${2:-200} games3=${3:-200}
run() { echo "autoplay $1 $2 1 computer" | "$sim"; }
# The mean from the summary line; the median of chain= from the game lines.
mean() { sed -n 's/^autoplay games=[0-9]* mean=\([0-9.]*\) .*/\1/p'; }
median_chain() {
  sed -n 's/^game [0-9]* .* chain=\([0-9]*\) .*/\1/p' | sort -n |
    awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
out1=$(run "$games1" 1) || { echo "autoplay_figures: the driver failed at level 1" >&2; exit 1; }
out3=$(run "$games3" 3) || { echo "autoplay_figures: the driver failed at level 3" >&2; exit 1; }
mean1=$(printf '%s\n' "$out1" | mean)
chain1=$(printf '%s\n' "$out1" | median_chain)
mean3=$(printf '%s\n' "$out3" | mean)
echo "level 1, $games1 games: mean $mean1 (floor 271.2), median chain $chain1 (floor 8)"
echo "level 3, $games3 games: mean $mean3 (floor 912.76)"
awk -v m1="$mean1" -v c1="$chain1" -v m3="$mean3" \
  'BEGIN { exit !(m1 != "" && c1 != "" && m3 != "" && m1 >= 271.2 && c1 >= 8 && m3 >= 912.76) }' ||
  { echo "autoplay_figures: a figure is below its floor" >&2; exit 1; }
