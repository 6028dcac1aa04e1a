#!/usr/bin/env bash
# A kept game survives the signals that end the program, however many and
# whenever they come once it has been read: a SIGTERM 0.5 s after the start
# took the file (under the title window), and bursts of 200 SIGTERMs once the
# game window shows, each leave a zuneko-game.ini that the driver's loadgame
# takes. And two copies that end at once keep both games: the second beside
# the first, each start taking one back, oldest first.
#
# usage: kept_signals.sh ZUNEKO_BINARY ASSETS_FOLDER OUTPUT_FOLDER ZUNEKO_SIM
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x11.sh"

zuneko="$1"
assets="$2"
out="$3"
sim="$(realpath "$4")"
need_tools Xvfb xdotool
new_scratch
trap end_started EXIT
start_display
own_runtime_dir

# A paused game in play, as the driver keeps it.
(cd "$scratch" && printf 'level 3\nqueue 1 2 3 4 5 6 7 8\nnext 3 4\nmenu start\ntick\ntick\nmenu stope\nsavegame kept.ini\n' |
    "$sim") || fail "the driver did not write a kept game"
kept="$scratch/kept.ini"

takes() { (cd "$scratch" && printf 'loadgame zuneko-game.ini\n' | "$sim" >/dev/null 2>"$out/loadgame.err"); }
gone() { [[ ! -e "$scratch/zuneko-game.ini" ]]; }
ended() { ! kill -0 "$game" 2>/dev/null; }
start_plain() {
    (cd "$scratch" && exec "$zuneko") >>"$out/zuneko.log" 2>&1 &
    game=$!
    pids+=("$game")
}

note "a SIGTERM 0.5 s after the start took the file"
cp "$kept" "$scratch/zuneko-game.ini"
start_plain
wait_for 30 gone || fail "the kept game was never taken: $(cat "$out/zuneko.log")"
sleep 0.5  # the moment the check is about: half a second into the title window
kill -TERM "$game"
wait_for 30 ended || fail "still running after SIGTERM"
takes || fail "no kept game that loadgame takes after a SIGTERM during the title: $(cat "$out/loadgame.err")"

for run in 1 2 3; do
    note "200 SIGTERMs once the game window shows (run $run)"
    rm -f "$scratch"/zuneko-game.ini*
    cp "$kept" "$scratch/zuneko-game.ini"
    start_zuneko "$scratch" "$out/zuneko.log"
    for _ in $(seq 200); do kill -TERM "$game" 2>/dev/null || break; done
    wait_for 30 ended || fail "still running after 200 SIGTERMs"
    takes || fail "no kept game after 200 SIGTERMs (run $run): $(cat "$out/loadgame.err")"
    leftovers=$(find "$scratch" -name 'zuneko-game.ini.*' | head -n 3)
    [[ -z "$leftovers" ]] || fail "files left beside the kept game: $leftovers"
done

note "two copies end at once: each keeps its game, the second beside the first"
rm -f "$scratch"/zuneko-game.ini*
cp "$kept" "$scratch/zuneko-game.ini"
sed 's/^next=.*/next=7,8/' "$kept" >"$scratch/zuneko-game.ini.1"
touch -d '1 minute ago' "$scratch/zuneko-game.ini"
start_zuneko "$scratch" "$out/first.log"
first=$game
grep -q 'zuneko-game.ini.1' "$out/first.log" && fail "the first start took the newer game: $(cat "$out/first.log")"
# Its window is found by name as the first one's is: the second start is
# waited for by what it says.
start_plain_to() {
    (cd "$scratch" && exec "$zuneko") >>"$1" 2>&1 &
    game=$!
    pids+=("$game")
}
start_plain_to "$out/second.log"
second=$game
said() { grep -q 'taken back now' "$out/second.log"; }
wait_for 30 said || fail "the second start did not say it took the second game: $(cat "$out/second.log")"
wait_for 30 bash -c "xdotool search --pid $second --onlyvisible --name '^zuneko\$' >/dev/null 2>&1" ||
    fail "no window of the second copy"
kill -TERM "$first" "$second"
wait_for 30 bash -c "! kill -0 $first 2>/dev/null && ! kill -0 $second 2>/dev/null" || fail "the copies did not end"
nexts=$(cat "$scratch"/zuneko-game.ini "$scratch"/zuneko-game.ini.1 2>/dev/null | grep -c '^next=' || true)
(( nexts == 2 )) || fail "not both games kept: $(ls "$scratch")"
[[ $(grep -h '^next=' "$scratch"/zuneko-game.ini "$scratch"/zuneko-game.ini.1 | tr -d '\r' | sort | tr '\n' ' ') == "$(grep "^next=" "$kept" | tr -d "\r") next=7,8 " ]] ||
    fail "the two games are not the two taken"
echo "PASS: kept through a SIGTERM in the title, through bursts of 200, and by two copies at once"
