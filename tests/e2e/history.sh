#!/usr/bin/env bash
# The history under Xvfb, as the player meets it, in cases that each start
# the program anew in a run folder of their own:
#   two_games  two games on the advanced level played to their end: the
#              history holds two rows of today that pass SQLite's check, and
#              the driver's `replaycheck` finds both replays the same;
#   garbage    a history file of garbage is kept aside (.unreadable) and the
#              next game still recorded;
#   damaged_replay  `zuneko FILE` with a replay file whose replay has one
#              byte changed: the program says "not a replay" on standard
#              error and in a message, and plays on; F5 ends it with status 0;
#   held       another program holds the history in an exclusive
#              transaction: the game-over band still shows, and F5 ends the
#              program within 2 s, saying the game was not written.
#
# usage: history.sh ZUNEKO_BINARY ZUNEKO_SIM ASSETS_FOLDER OUTPUT_FOLDER [CASE...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/x11.sh"

zuneko="$1"
sim="$2"
assets="$3"
out="$4"
shift 4
if (( $# )); then cases=("$@"); else cases=(two_games garbage damaged_replay held); fi
need_tools Xvfb xdotool xwd
rm -rf "$out"
mkdir -p "$out"

note() { echo "-- [${SECONDS} s] $*"; }
over_colour=a01e28
history=zuneko-history.sqlite
# Python with its sqlite3 module (x11.sh's python3 runs without site packages).
sql() { command python3 - "$@"; }

trap end_keeping_shots EXIT
start_display

# A run folder for the case: the assets, the advanced level, and tables no
# score of these games can enter (no name is asked).
new_case() {
    run="$out/$1"
    mkdir -p "$run"
    cp -R "$assets/." "$run/"
    awk -F. 'BEGIN { OFS = "." } NR == 2 { $3 = 1 } { print }' "$assets/zuneko0.ini" >"$run/zuneko0.ini"
    printf '[s].A.B.C.D.E.F.G.H.I.J.\r\n' >"$run/zuneko1.ini"
    for _ in $(seq 10); do printf '99999999.\r\n' >>"$run/zuneko1.ini"; done
    for _ in $(seq 10); do printf '1.\r\n' >>"$run/zuneko1.ini"; done
}

start_game() {
    start_zuneko "$run" "$run/zuneko.log"
    alive
}
shot() { xwd -silent -id "$window" >"$out/$1.xwd"; }
over_band() {
    shot over
    local answer
    answer=$(pixels "$out/over.xwd" "column 1 $over_colour")
    [[ $answer != "-1 -1" ]]
}
# F2, then the pairs dropped at once until the game-over band shows.
play_to_the_end() {
    xdotool key F2
    local i
    for i in $(seq 400); do
        xdotool key --delay 40 Return Return Return Return Return
        alive
        over_band && { note "game over after $i rounds of keys"; return 0; }
    done
    fail "no game-over band after the well filled up"
}
rows() { sql "$run/$history" <<<'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute("SELECT count(*) FROM games").fetchone()[0])'; }
has_rows() { [[ -f "$run/$history" && "$(rows 2>/dev/null)" == "$1" ]]; }
# F5, and the program gone within SECONDS with status 0.
gone() { ! kill -0 "$game" 2>/dev/null; }
end_within() {
    local started=${EPOCHREALTIME/./}
    xdotool key F5
    wait_for "$1" gone || fail "zuneko did not end within $1 s of F5"
    note "ended $(( (${EPOCHREALTIME/./} - started) / 1000 )) ms after F5"
    local status=0
    wait "$game" || status=$?
    (( status == 0 )) || fail "zuneko ended with status $status: $(cat "$run/zuneko.log")"
}

case_two_games() {
    new_case two_games
    start_game
    play_to_the_end
    wait_for 20 has_rows 1 || fail "the first game was not recorded"
    xdotool key F2  # the board cleared
    play_to_the_end
    wait_for 20 has_rows 2 || fail "the second game was not recorded"
    end_within 10
    local today
    today=$(date +%F)
    sql "$run/$history" "$today" <<'PY' || fail "the history is not as it should be"
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
assert db.execute("PRAGMA integrity_check").fetchone()[0] == "ok", "integrity"
rows = db.execute("SELECT started_at, ended_at, level, ending, pairs FROM games").fetchall()
assert len(rows) == 2, rows
import time
for started, ended, level, ending, pairs in rows:
    assert time.strftime("%F", time.localtime(started)) == sys.argv[2], (started, sys.argv[2])
    assert 0 <= ended - started < 600, (started, ended)
    assert (level, ending) == (1, 0) and pairs > 5, (level, ending, pairs)
PY
    local checked
    checked=$(cd "$run" && printf 'replaycheck %s\n' "$history" | "$sim")
    note "replaycheck: $(echo $checked)"
    [[ "$checked" == $'replay 1 same\nreplay 2 same' ]] || fail "replaycheck printed: $checked"
}

case_garbage() {
    new_case garbage
    printf 'this is no database, only garbage\n' >"$run/$history"
    start_game
    play_to_the_end
    wait_for 20 has_rows 1 || fail "the game was not recorded after the garbage"
    cmp -s <(printf 'this is no database, only garbage\n') "$run/$history.unreadable" \
        || fail "the garbage was not kept as $history.unreadable"
    end_within 10
    grep -q 'kept as' "$run/zuneko.log" || fail "nothing said about the garbage: $(cat "$run/zuneko.log")"
}

case_damaged_replay() {
    new_case damaged_replay
    (cd "$run" && "$sim" >/dev/null) <<'SIM' || fail "the driver could not export a game"
history games.sqlite
level 1
menu start
play 100000
exportreplay 1 shared game.zuneko-replay
SIM
    sql "$run/shared game.zuneko-replay" "$run/damaged game.zuneko-replay" <<'PY'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
data[-10] ^= 0x40  # a byte of the replay's part
open(sys.argv[2], "wb").write(data)
PY
    start_zuneko "$run" "$run/zuneko.log" "damaged game.zuneko-replay"
    alive
    wait_for 20 grep -q 'not a replay' "$run/zuneko.log" || fail "no refusal said: $(cat "$run/zuneko.log")"
    alive
    # The message: a second window of the name, closed with its button.
    message_window() {
        box=$(xdotool search --onlyvisible --name '^zuneko$' 2>/dev/null | grep -vx "$window" | head -n1) &&
            [[ -n $box ]]
    }
    local box=
    wait_for 20 message_window || fail "no message window"
    xdotool windowfocus --sync "$box" key Return
    no_message_window() { ! message_window; }
    wait_for 20 no_message_window || fail "the message did not close"
    xdotool windowfocus --sync "$window"
    end_within 10
}

case_held() {
    new_case held
    sql "$run/$history" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.executescript("CREATE TABLE t (x); PRAGMA user_version = 0;")
PY
    # Another program: the history held in an exclusive transaction until killed.
    (cd "$run" && exec "$(command -v python3)" -c '
import sqlite3, sys, time
db = sqlite3.connect("zuneko-history.sqlite", isolation_level=None)
db.execute("BEGIN EXCLUSIVE")
print("held", flush=True)
time.sleep(600)') >"$run/holder.log" 2>&1 &
    pids+=($!)
    wait_for 20 grep -q held "$run/holder.log" || fail "the other program did not take the history"
    start_game
    play_to_the_end
    shot held_over
    end_within 2
    grep -q 'not written' "$run/zuneko.log" || fail "the lost game was not told: $(cat "$run/zuneko.log")"
}

for c in "${cases[@]}"; do
    note "case $c"
    "case_$c"
done
note "all cases passed"
