#!/usr/bin/env bash
# The ranking and settings files through zuneko-sim as many players' machines
# meet them: sixteen copies entering at once, a lock left by a killed copy,
# an overlong and an unreadable ranking, a read-only folder, and writers
# killed at random points.
#
# usage: files_under_stress.sh ZUNEKO_SIM SCRATCH_FOLDER
# ZUNEKO_STRESS_SEED repeats a run's random kill times.
set -euo pipefail

sim="$(realpath "$1")"
scratch="$(realpath -m "$2")"
seed="${ZUNEKO_STRESS_SEED:-$(date +%s)}"
RANDOM=$seed

fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "-- $*"; }
note "seed $seed"

rm -rf "$scratch"
mkdir -p "$scratch"

# A table as the game writes it: names n1..n10, scores 100..10, counts 1..10.
base_table() {
    local line="[s]." j
    for j in $(seq 10); do line+="n$j."; done
    printf '%s\r\n' "$line"
    for j in $(seq 10); do printf '%d.\r\n' $((110 - 10 * j)); done
    for j in $(seq 10); do printf '%d.\r\n' "$j"; done
}

# A fresh run folder holding the base table of the advanced level.
fresh() {
    rm -rf "$scratch/$1"
    mkdir -p "$scratch/$1"
    base_table >"$scratch/$1/zuneko1.ini"
    echo "$scratch/$1"
}

leftovers() { find "$1" -maxdepth 1 -name 'zuneko?.ini.zuneko-new.*' | sort; }

# ---- sixteen copies entering at once ----
note "sixteen copies enter ten scores each at once"
run=$(fresh crowd)
pids=()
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
[[ -z "$(leftovers "$run")" && ! -e "$run/zuneko1.ini.lock" ]] || fail "litter after the crowd: $(ls "$run")"

# ---- a lock left by a killed copy ----
note "a lock file left empty by a killed copy does not hold the entry"
run=$(fresh stale)
: >"$run/zuneko1.ini.lock"
(cd "$run" && printf 'level 1\nset score 55\nenter late\n' | timeout 5 "$sim") >"$run/out" 2>"$run/err" \
    || fail "the entry did not end: $(cat "$run/err")"
[[ "$(cat "$run/out")" == "entered place 6" ]] || fail "stale lock: $(cat "$run/out") $(cat "$run/err")"

# ---- a ranking longer than 1 MiB ----
note "a ranking with junk beyond its first MiB keeps every row"
run=$(fresh overlong)
head -c 1100000 /dev/zero | tr '\0' z >>"$run/zuneko1.ini"
(cd "$run" && printf 'level 1\nset score 55\nenter mid\nranking\n' | "$sim") >"$run/out" 2>"$run/err"
[[ "$(sed -n 1p "$run/out")" == "entered place 6" ]] || fail "overlong: $(cat "$run/out")"
[[ "$(sed -n 2,11p "$run/out" | cut -f2 | tr -d ' ' | tr '\n' ,)" == "n1,n2,n3,n4,n5,mid,n6,n7,n8,n9," ]] \
    || fail "overlong: rows lost: $(cat "$run/out")"
grep -q 'longer than 1 MiB' "$run/err" || fail "overlong: not told: $(cat "$run/err")"

# ---- what an ordinary player may not do ----
# CI runs as root, whom no permission stops: these run as nobody, from a
# folder that nobody may reach (the build folder may lie in root's home).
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
    base_table >"$player/$1/zuneko1.ini"
    echo "$player/$1"
}

note "a ranking the player may not read refuses the entry and stays"
run=$(in_player_folder unreadable)
chmod 0777 "$run"
chmod 0000 "$run/zuneko1.ini"
base_table >"$scratch/base.ini"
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

# ---- writers killed at random points ----
note "writers killed at random points leave each file old or new, and the next entry clears up"
killed='level 1
anim 77
set score 55
kiroku
enter killed
'
printf '%s' "$killed" >"$scratch/killed.sim"
ref=$(fresh reference)
base_table >"$ref/zuneko0.ini.old"   # any old settings content: ours is missing
started=$(date +%s%N)
(cd "$ref" && printf '%s' "$killed" | "$sim") >/dev/null 2>&1
took_us=$(( ($(date +%s%N) - started) / 1000 ))
note "one run takes ${took_us} µs"
# Settings an older copy wrote, with other values than the killed writer's.
old_settings=$'videvev.tako.toma.zuneko.[1].[t].[set].\r\nsaru.[s].2.1.1.99.6000.0.0.5.[1].2[3].6.[ten].desu.\r\n'
run="$scratch/kills"
mkdir -p "$run"
kills=150
old=0 new=0 littered=0
# The kill times gather round the moment the files are replaced: later after
# a kill that found the old file, earlier after one that found the new.
centre=$((took_us / 2)) spread=$((took_us / 6 + 1)) nudge=$((took_us / 40 + 1))
for k in $(seq "$kills"); do
    base_table >"$run/zuneko1.ini"
    printf '%s' "$old_settings" >"$run/zuneko0.ini"
    # The driver itself is the background job, so that the kill reaches it (in
    # a pipeline it would be a child of the job and outlive the kill).
    (cd "$run" && exec "$sim" "$scratch/killed.sim" >/dev/null 2>&1) &
    victim=$!
    delay_us=$(( centre - spread + (RANDOM * 32768 + RANDOM) % (2 * spread + 1) ))
    (( delay_us >= 0 )) || delay_us=0
    sleep "$(printf '0.%06d' "$delay_us")"
    kill -9 "$victim" 2>/dev/null || true
    wait "$victim" 2>/dev/null || true
    if cmp -s "$run/zuneko1.ini" "$scratch/base.ini"; then
        old=$((old + 1)) centre=$((centre + nudge))
    elif cmp -s "$run/zuneko1.ini" "$ref/zuneko1.ini"; then
        new=$((new + 1)) centre=$((centre > nudge ? centre - nudge : 0))
    else
        fail "kill $k after ${delay_us} µs: the ranking is neither old nor new"
    fi
    [[ -z "$(leftovers "$run")" ]] || littered=$((littered + 1))
    [[ "$(cat "$run/zuneko0.ini")" == "${old_settings%$'\n'}" ]] || cmp -s "$run/zuneko0.ini" "$ref/zuneko0.ini" \
        || fail "kill $k after ${delay_us} µs: the settings are neither old nor new"
    # The next copy is not held up and clears away what the killed one left.
    (cd "$run" && printf 'level 1\nset score 25\nenter next\nkiroku\n' | timeout 5 "$sim") >"$run/next.out" 2>&1 \
        || fail "kill $k: the next entry did not end: $(cat "$run/next.out")"
    grep -q '^entered place ' "$run/next.out" || fail "kill $k: the next entry: $(cat "$run/next.out")"
    [[ -z "$(leftovers "$run")" ]] || fail "kill $k: litter after the next entry: $(leftovers "$run")"
done
note "$kills kills: ranking old $old times, new $new times; $littered left temporary files, all cleared"
note "all passed"
