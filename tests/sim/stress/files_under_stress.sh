#!/usr/bin/env bash
# The ranking and settings files through zuneko-sim as many players' machines
# meet them, in cases that each use a folder of their own:
#   crowd    sixteen copies entering at once
#   stale    a lock left by a killed copy
#   overlong a ranking longer than 1 MiB
#   player   an unreadable ranking and a read-only folder, as an ordinary player
#   kills    writers killed at random points (three killers at a time)
#
# usage: files_under_stress.sh ZUNEKO_SIM SCRATCH_FOLDER [CASE...]
# (every case, one after the other, unless told)
# The kill times are drawn from a seed that the run prints;
# ZUNEKO_STRESS_SEED=N repeats them.
set -euo pipefail
shopt -s nullglob

sim="$(realpath "$1")"
scratch="$(realpath -m "$2")"
shift 2
if (( $# )); then cases=("$@"); else cases=(crowd stale overlong player kills); fi
seed="${ZUNEKO_STRESS_SEED:-$(date +%s)}"

fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "-- [${SECONDS} s] $*"; }

rm -rf "$scratch"
mkdir -p "$scratch"

source "$(dirname "${BASH_SOURCE[0]}")/../tables.sh"
base_table >"$scratch/base.ini"

# A fresh run folder holding the base table of the advanced level.
fresh() {
    rm -rf "$scratch/$1"
    mkdir -p "$scratch/$1"
    cp "$scratch/base.ini" "$scratch/$1/zuneko1.ini"
    echo "$scratch/$1"
}

# The temporary files a writer leaves in folder $1, in the array `left`
# (without a process of its own: the kill loop looks after every kill).
leftovers() {
    left=("$1"/zuneko?.ini.zuneko-new.*)
}

case_crowd() {
    note "sixteen copies enter ten scores each at once"
    local run pids=() copy i j score expected
    run=$(fresh crowd)
    for copy in $(seq 0 15); do
        {
            echo "level 1"
            for i in $(seq 0 9); do echo "set score $((1000 + 16 * i + copy))"; echo "set erased $i"; echo "enter c$copy"; done
        } >"$run/copy$copy.sim"
        (cd "$run" && exec "$sim" "copy$copy.sim" >"copy$copy.out" 2>"copy$copy.err") &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do wait "$pid" || fail "a copy ended with an error: $(cat "$run"/copy*.err)"; done
    if grep -L . "$run"/copy*.out | grep -q .; then fail "a copy wrote nothing"; fi
    grep -hv '^entered place \|^refused この得点ではもう順位に入れません$' "$run"/copy*.out && fail "an entry neither entered nor refused"
    (cd "$run" && printf 'level 1\nranking\n' | "$sim") >"$run/ranking.out"
    expected=""
    for j in $(seq 10); do
        score=$((1160 - j))
        expected+="rank $j	 c$(( (score - 1000) % 16 ))	$score	$(( (score - 1000) / 16 ))"$'\n'
    done
    [[ "$(cat "$run/ranking.out")" == "${expected%$'\n'}" ]] \
        || fail "the table is not the top ten of all: $(cat "$run/ranking.out")"
    leftovers "$run"
    [[ ${#left[@]} == 0 && ! -e "$run/zuneko1.ini.lock" ]] || fail "litter after the crowd: $(ls "$run")"
}

case_stale() {
    note "a lock file left empty by a killed copy does not hold the entry"
    local run
    run=$(fresh stale)
    : >"$run/zuneko1.ini.lock"
    (cd "$run" && printf 'level 1\nset score 55\nenter late\n' | timeout 5 "$sim") >"$run/out" 2>"$run/err" \
        || fail "the entry did not end: $(cat "$run/err")"
    [[ "$(cat "$run/out")" == "entered place 6" ]] || fail "stale lock: $(cat "$run/out") $(cat "$run/err")"
}

case_overlong() {
    note "a ranking with junk beyond its first MiB keeps every row"
    local run
    run=$(fresh overlong)
    head -c 1100000 /dev/zero | tr '\0' z >>"$run/zuneko1.ini"
    (cd "$run" && printf 'level 1\nset score 55\nenter mid\nranking\n' | "$sim") >"$run/out" 2>"$run/err"
    [[ "$(sed -n 1p "$run/out")" == "entered place 6" ]] || fail "overlong: $(cat "$run/out")"
    [[ "$(sed -n 2,11p "$run/out" | cut -f2 | tr -d ' ' | tr '\n' ,)" == "n1,n2,n3,n4,n5,mid,n6,n7,n8,n9," ]] \
        || fail "overlong: rows lost: $(cat "$run/out")"
    grep -q 'longer than 1 MiB' "$run/err" || fail "overlong: not told: $(cat "$run/err")"
}

# ---- what an ordinary player may not do ----
# CI runs as root, whom no permission stops: these run as nobody, from a
# folder that nobody may reach (the build folder may lie in root's home).
case_player() {
    player=$(mktemp -d /tmp/zuneko-player.XXXXXX)
    trap 'rm -rf "$player"' EXIT
    chmod 0755 "$player"
    cp "$sim" "$player/zuneko-sim"
    as_player() {
        if (( EUID == 0 )); then
            setpriv --reuid=nobody --regid=nogroup --clear-groups "$player/zuneko-sim"
        else
            "$player/zuneko-sim"
        fi
    }
    in_player_folder() {
        rm -rf "${player:?}/$1"
        mkdir -p "$player/$1"
        cp "$scratch/base.ini" "$player/$1/zuneko1.ini"
        echo "$player/$1"
    }
    local run

    note "a ranking the player may not read refuses the entry and stays"
    run=$(in_player_folder unreadable)
    chmod 0777 "$run"
    chmod 0000 "$run/zuneko1.ini"
    (cd "$run" && printf 'level 1\nset score 500\nrankplace\nenter x\n' | as_player) >"$run/out" 2>"$run/err"
    [[ "$(cat "$run/out")" == $'place 1\nrefused ランキングを読めないので記録できません（zuneko1.ini: Permission denied）' ]] \
        || fail "unreadable: $(cat "$run/out") $(cat "$run/err")"
    chmod 0644 "$run/zuneko1.ini"
    cmp -s "$run/zuneko1.ini" "$scratch/base.ini" || fail "unreadable: the file was touched"

    note "a read-only folder is told as such, not as a lock held by another copy"
    run=$(in_player_folder readonly)
    chmod 0555 "$run"
    (cd "$run" && printf 'level 1\nset score 500\nenter x\nkiroku\n' | as_player) >"$run/out" 2>"$run/err"
    [[ "$(cat "$run/out")" == 'failed ランキングを保存できませんでした（zuneko1.ini: Permission denied）' ]] \
        || fail "read-only: $(cat "$run/out")"
    grep -q 'another copy' "$run/err" && fail "read-only folder told as a held lock: $(cat "$run/err")"
    [[ "$(grep -c 'Permission denied' "$run/err")" == 2 ]] || fail "read-only: $(cat "$run/err")"
    chmod 0755 "$run"
}

# ---- writers killed at random points ----
# Settings an older copy wrote, with other values than the killed writer's.
old_settings=$'videvev.tako.toma.zuneko.[1].[t].[set].\r\nsaru.[s].2.1.1.99.6000.0.0.5.[1].2[3].6.[ten].desu.\r\n'
killers=3 kills_each=50
case_kills() {
    note "writers killed at random points leave each file old or new, and the next entry clears up"
    printf 'level 1\nanim 77\nset score 55\nkiroku\nenter killed\n' >"$scratch/killed.sim"
    printf 'level 1\nset score 25\nenter next\nkiroku\n' >"$scratch/next.sim"
    local ref
    ref=$(fresh reference)
    cp "$scratch/base.ini" "$ref/zuneko0.ini.old"   # any old settings content: ours is missing
    (cd "$ref" && exec "$sim" "$scratch/killed.sim") >/dev/null 2>&1
    note "$killers killers of $kills_each writers each at a time"
    # A pipe that never brings anything: reading it with a time limit is a
    # sleep without a process of its own.
    mkfifo "$scratch/never"
    exec {never}<>"$scratch/never"

    local pids=() k status=0
    for k in $(seq "$killers"); do
        kill_writers "$k" >"$scratch/killer$k.log" 2>&1 &
        pids+=($!)
    done
    for k in "${!pids[@]}"; do wait "${pids[$k]}" || status=1; done
    cat "$scratch"/killer*.log
    (( status == 0 )) || fail "a killer found a fault (above)"
}

# kill_writers K: kills_each writers in a folder of its own, each at a time
# drawn from seed + K. The kill times gather round the moment the files are
# replaced: later after a kill that found the old file, earlier after one
# that found the new.
kill_writers() {
    local killer=$1 run="$scratch/kills$1" ref="$scratch/reference"
    local base k victim delay_us line entered old=0 new=0 littered=0
    RANDOM=$((seed + killer))
    mkdir -p "$run"
    # How long a whole run takes here, beside the other killers.
    cp "$scratch/base.ini" "$run/zuneko1.ini"
    local started=${EPOCHREALTIME/./} took_us
    (cd "$run" && exec "$sim" "$scratch/killed.sim") >/dev/null 2>&1
    took_us=$(( ${EPOCHREALTIME/./} - started ))
    local centre=$((took_us / 2)) spread=$((took_us / 6 + 1)) nudge=$((took_us / 25 + 1))
    note "killer $killer: a whole run takes ${took_us} µs"
    IFS= read -r -d '' base <"$scratch/base.ini" || true
    for k in $(seq "$kills_each"); do
        printf '%s' "$base" >"$run/zuneko1.ini"
        printf '%s' "$old_settings" >"$run/zuneko0.ini"
        # The driver itself is the background job, so that the kill reaches it
        # (in a pipeline it would be a child of the job and outlive the kill).
        (cd "$run" && exec "$sim" "$scratch/killed.sim" >/dev/null 2>&1) &
        victim=$!
        delay_us=$(( centre - spread + (RANDOM * 32768 + RANDOM) % (2 * spread + 1) ))
        (( delay_us >= 0 )) || delay_us=0
        read -r -t "$(printf '0.%06d' "$delay_us")" -u "$never" || true
        kill -9 "$victim" 2>/dev/null || true
        wait "$victim" 2>/dev/null || true
        if cmp -s "$run/zuneko1.ini" "$scratch/base.ini"; then
            old=$((old + 1)) centre=$((centre + nudge))
        elif cmp -s "$run/zuneko1.ini" "$ref/zuneko1.ini"; then
            new=$((new + 1)) centre=$((centre > nudge ? centre - nudge : 0))
        else
            fail "killer $killer, kill $k after ${delay_us} µs: the ranking is neither old nor new"
        fi
        leftovers "$run"
        (( ${#left[@]} == 0 )) || littered=$((littered + 1))
        IFS= read -r -d '' line <"$run/zuneko0.ini" || true
        [[ "$line" == "$old_settings" ]] || cmp -s "$run/zuneko0.ini" "$ref/zuneko0.ini" \
            || fail "killer $killer, kill $k after ${delay_us} µs: the settings are neither old nor new"
        # The next copy is not held up and clears away what the killed one left.
        (cd "$run" && exec timeout 5 "$sim" "$scratch/next.sim") >"$run/next.out" 2>&1 \
            || fail "killer $killer, kill $k: the next entry did not end: $(cat "$run/next.out")"
        entered=0
        while IFS= read -r line; do [[ "$line" == "entered place "* ]] && entered=1; done <"$run/next.out"
        (( entered )) || fail "killer $killer, kill $k: the next entry: $(cat "$run/next.out")"
        leftovers "$run"
        (( ${#left[@]} == 0 )) || fail "killer $killer, kill $k: litter after the next entry: ${left[*]}"
    done
    note "killer $killer: $kills_each kills: ranking old $old times, new $new times;" \
         "$littered left temporary files, all cleared"
}

note "seed $seed (ZUNEKO_STRESS_SEED=$seed repeats the kill times)"
for c in "${cases[@]}"; do
    declare -F "case_$c" >/dev/null || fail "no case named $c"
    "case_$c"
done
note "all passed"
