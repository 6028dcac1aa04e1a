#!/usr/bin/env bash
# Long random games through zuneko-sim with the score and the counts started
# at and near the driver's largest values (score 2^62, erased 2^31 - 1): no
# score may come out negative, and under UndefinedBehaviorSanitizer no sum
# may overflow on the way.
#
# usage: counts_at_limits.sh ZUNEKO_SIM SCRATCH_FOLDER [GAMES]
# ZUNEKO_STRESS_SEED repeats a run.
set -euo pipefail

sim="$(realpath "$1")"
scratch="$(realpath -m "$2")"
games="${3:-300}"
seed="${ZUNEKO_STRESS_SEED:-$(date +%s)}"
copies=4

fail() { echo "FAIL: $*" >&2; exit 1; }
echo "-- seed $seed, $games games in $copies copies"

rm -rf "$scratch"
mkdir -p "$scratch"

# Each game: a level, a long queue of kinds, counts near their limits set
# once the first pair has come (so that the next spawn squares a burst count
# from 0 when prevErased is 0), then random keys between runs of timer firings until the
# game is over or the moves run out.
for copy in $(seq "$copies"); do
    awk -v seed=$((seed + copy)) -v games=$((games / copies)) 'BEGIN {
        srand(seed)
        scoreMax = 4611686018427387904; countMax = 2147483647
        split("37 38 39 40 32", keys, " ")
        for (g = 1; g <= games; g++) {
            printf "level %d\n", 1 + int(rand() * 3)
            printf "anim %d\n", int(rand() * 50)
            printf "queue"
            for (q = 0; q < 400; q++) printf " %d", 1 + int(rand() * 8)
            printf "\n"
            print "clear"
            # Balloons under their darts burst at the first settle, so the
            # next spawn squares a count past 2^31 - 1.
            for (c = 0; c < 10; c++)
                if (rand() < 0.3) { k = 1 + int(rand() * 4); printf "put %d %d\nput %d %d\n", 190 + c, k, 180 + c, k + 4 }
            print "begin"
            print "tick"
            r = rand()
            printf "set score %.0f\n", r < 0.3 ? scoreMax : scoreMax - int(rand() * 1000000)
            printf "set erased %d\n", countMax - int(rand() * (r < 0.6 ? 3 : 5000))
            printf "set prevErased %d\n", rand() < 0.5 ? 0 : int(rand() * countMax)
            for (m = 0; m < 120; m++) {
                if (rand() < 0.7) printf "key %s\n", keys[1 + int(rand() * 5)]
                printf "play %d\n", 1 + int(rand() * 60)
            }
            print "print"
        }
    }' >"$scratch/games$copy.sim"
done

pids=()
for copy in $(seq "$copies"); do
    "$sim" "$scratch/games$copy.sim" >"$scratch/games$copy.out" 2>"$scratch/games$copy.err" &
    pids+=($!)
done
for i in "${!pids[@]}"; do
    wait "${pids[$i]}" || fail "copy $((i + 1)) ended with an error: $(head -c 2000 "$scratch/games$((i + 1)).err")"
done
[[ -z "$(cat "$scratch"/games*.err)" ]] || fail "$(head -c 2000 "$scratch"/games*.err)"
negative=$(grep -h -o 'score=-[0-9]*' "$scratch"/games*.out | head -n 3 || true)
[[ -z "$negative" ]] || fail "a negative score: $negative"
shown=$(cat "$scratch"/games*.out | grep -c 'score=')
largest=$(cat "$scratch"/games*.out | grep -c 'score=9223372036854775807' || true)
(( shown == games / copies * copies )) || fail "$shown of $games games printed their state"
echo "-- $shown games, $largest ended at the largest score; none negative"
