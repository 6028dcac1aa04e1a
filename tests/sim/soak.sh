#!/bin/sh
# soak.sh SIM SCRATCH GAMES LEVEL SEED: whole games of the computer player
# through the driver's autoplay; under the sanitizers any report fails the
# run. Passes when the driver ends with status 0, says nothing on standard
# error, and has played every game to its end.
set -u
sim=$1 scratch=$2 games=$3 level=$4 seed=$5
rm -rf "$scratch" && mkdir -p "$scratch" || exit 1
cd "$scratch" || exit 1
echo "autoplay $games $level $seed computer" | "$sim" >out 2>err
status=$?
fail() { echo "soak: $*" >&2; tail -n 5 out >&2; head -n 40 err >&2; exit 1; }
[ "$status" -eq 0 ] || fail "the driver ended with status $status"
[ ! -s err ] || fail "the driver wrote to standard error"
[ "$(grep -c '^game [0-9]* score=[0-9]* bursts=[0-9]* pairs=[1-9][0-9]* chain=[0-9]* depth=[0-9]*$' out)" -eq "$games" ] ||
  fail "not every game was played to its end"
tail -n 1 out | grep -q "^autoplay games=$games mean=" || fail "no summary line"
echo "soak: $(tail -n 1 out)"
