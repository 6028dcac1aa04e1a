#!/usr/bin/env bash
# The settings and ranking files through zuneko-sim as odd folders hold them:
# tables with something before their marker, the player's own copies, files
# of another user rewritten by root, a pipe and a folder where files should
# be, locks that are pipes or dangling links, a folder whose name is not
# UTF-8, a table behind a link. Each case runs in a fresh scratch folder.
# At the end: the cases tried and the bytes of the player's files lost.
#
# usage: odd_files.sh ZUNEKO_SIM SCRATCH_FOLDER
set -euo pipefail

sim_built="$(realpath "$1")"
scratch="$(realpath -m "$2")"
rm -rf "$scratch"
mkdir -p "$scratch"

failures=0 cases=0 lost=0
fail() { echo "FAIL $case: $*"; failures=$((failures + 1)); }
note() { echo "-- $*"; }

# Cases that run as nobody need a folder nobody may reach (the build folder
# may lie in root's home) and their own copy of the driver.
player=$(mktemp -d /tmp/zuneko-odd.XXXXXX)
trap 'rm -rf "$player"' EXIT
chmod 0755 "$player"
cp "$sim_built" "$player/zuneko-sim"
sim="$player/zuneko-sim"
as_nobody() {
    if (( EUID == 0 )); then setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; else "$@"; fi
}

source "$(dirname "${BASH_SOURCE[0]}")/tables.sh"
settings_file() {
    printf 'videvev.tako.toma.zuneko.[1].[t].[set].\r\nsaru.[s].1.0.0.30.7080.%s.1275.5.[1].2[3].6.[ten].desu.\r\n' "${1:-3180}"
}

# begin NAME: a fresh folder for the case, in the player's area.
begin() {
    case=$1
    cases=$((cases + 1))
    run="$player/$case"
    rm -rf "$run"
    mkdir -p "$run"
    chmod 0777 "$run"
}

# kept FILE COPY: the player's file must still be byte for byte its copy;
# what differs counts as lost.
kept() {
    if ! cmp -s "$1" "$2"; then
        local size
        size=$(stat -c %s "$2")
        lost=$((lost + size))
        fail "$(basename "$1") changed"
    fi
}

# drive SCRIPT-TEXT [as_nobody]: runs the driver in $run; its output goes to
# $out and $err, outside the folder.
drive() {
    out="$scratch/$case.out" err="$scratch/$case.err"
    (cd "$run" && printf '%s' "$1" | ${2:-} timeout 10 "$sim") >"$out" 2>"$err" \
        || fail "the driver ended with status $?: $(cat "$err")"
}

note "tables with a byte-order mark, a blank line or a space before the marker"
for lead in bom blank space; do
    begin "marker_after_$lead"
    case $lead in
        bom) printf '\xEF\xBB\xBF' ;;
        blank) printf '\r\n' ;;
        space) printf ' ' ;;
    esac >"$run/zuneko1.ini"
    base_table >>"$run/zuneko1.ini"
    cp "$run/zuneko1.ini" "$scratch/$case.copy"
    drive $'level 1\nset score 500\nenter Taro\n'
    grep -q '^entered' "$out" && fail "reported as entered: $(cat "$out")"
    grep -q '^refused ランキングを読めないので記録できません（zuneko1.ini: ' "$out" \
        || fail "no refusal naming the file: $(cat "$out")"
    kept "$run/zuneko1.ini" "$scratch/$case.copy"
done

note "seven copies of the player's survive the start, an entry and a settings write"
begin player_copies
base_table >"$run/zuneko1.ini"
settings_file >"$run/zuneko0.ini"
for f in zuneko0.ini zuneko1.ini; do
    for tag in 202412 BACKUP Backup old001 save01 bak001 v2copy; do
        printf 'my own %s\r\n' "$tag" >"$run/$f.$tag"
        cp "$run/$f.$tag" "$scratch/$f.$tag.copy"
    done
done
drive $'loadsettings\nlevel 1\nset score 95\nenter Hanako\nkiroku\n'
grep -q '^entered place 2' "$out" || fail "not entered: $(cat "$out")"
for f in zuneko0.ini zuneko1.ini; do
    for tag in 202412 BACKUP Backup old001 save01 bak001 v2copy; do
        [[ -e "$run/$f.$tag" ]] || { lost=$((lost + $(stat -c %s "$scratch/$f.$tag.copy"))); fail "$f.$tag deleted"; continue; }
        kept "$run/$f.$tag" "$scratch/$f.$tag.copy"
    done
done

if (( EUID == 0 )); then
    note "files of nobody (mode 0640) written by root keep owner, group and mode"
    begin owner_kept
    base_table >"$run/zuneko1.ini"
    settings_file >"$run/zuneko0.ini"
    chown nobody:nogroup "$run" "$run/zuneko1.ini" "$run/zuneko0.ini"
    chmod 0640 "$run/zuneko1.ini" "$run/zuneko0.ini"
    chmod 0755 "$run"
    drive $'loadsettings\nlevel 1\nset score 95\nenter root\nkiroku\n'
    for f in zuneko0.ini zuneko1.ini; do
        [[ "$(stat -c '%U:%G %a' "$run/$f")" == "nobody:nogroup 640" ]] \
            || fail "$f is now $(stat -c '%U:%G %a' "$run/$f")"
    done
    drive $'loadsettings\nlevel 1\nset score 96\nenter player\nkiroku\n' as_nobody
    grep -q '^entered place 2' "$out" || fail "nobody's next entry: $(cat "$out") $(cat "$err")"
    [[ -z "$(find "$run" -user root)" ]] || fail "root left files: $(find "$run" -user root)"
else
    note "not root: the case of files written by root is left out"
fi

note "a pipe in place of the settings, beside a folder already named zuneko0.ini.unreadable"
begin pipe_settings
mkdir -p "$run/zuneko0.ini.unreadable/photos"
printf 'a cat' >"$run/zuneko0.ini.unreadable/photos/cat.jpg"
mkfifo "$run/zuneko0.ini"
drive $'loadsettings\nkiroku\n'
[[ "$(cat "$run/zuneko0.ini.unreadable/photos/cat.jpg" 2>/dev/null)" == "a cat" ]] \
    || { lost=$((lost + 5)); fail "the photo is gone"; }
[[ -p "$run/zuneko0.ini.unreadable.1" ]] || fail "the pipe was not kept aside: $(ls "$run")"
grep -q '^videvev' "$run/zuneko0.ini" || fail "no new settings written"

note "a settings file without marker is kept as zuneko0.ini.unreadable"
begin settings_no_marker
printf 'my notes\r\n' >"$run/zuneko0.ini"
cp "$run/zuneko0.ini" "$scratch/notes.copy"
drive $'loadsettings\n'
[[ -e "$run/zuneko0.ini.unreadable" ]] && kept "$run/zuneko0.ini.unreadable" "$scratch/notes.copy" \
    || { lost=$((lost + 10)); fail "not kept: $(ls "$run")"; }

note "a lock that is a read-only pipe ends the entry at once (as nobody)"
begin pipe_lock
base_table >"$run/zuneko1.ini"
cp "$run/zuneko1.ini" "$scratch/pipe_lock.copy"
mkfifo -m 0444 "$run/zuneko1.ini.lock" "$run/zuneko0.ini.lock"
started=$(date +%s%N)
drive $'level 1\nset score 500\nenter x\nkiroku\n' as_nobody
took_ms=$(( ($(date +%s%N) - started) / 1000000 ))
(( took_ms < 5000 )) || fail "took $took_ms ms"
grep -q '^failed ランキングを保存できませんでした（zuneko1.ini.lock: 普通のファイルではありません）' "$out" \
    || fail "$(cat "$out")"
kept "$run/zuneko1.ini" "$scratch/pipe_lock.copy"
note "   ended after $took_ms ms"

note "a lock that is a dangling link creates nothing"
begin dangling_lock
base_table >"$run/zuneko1.ini"
ln -s "$run/made-by-the-game" "$run/zuneko1.ini.lock"
ln -s "$run/made-by-the-game-too" "$run/zuneko0.ini.lock"
drive $'level 1\nset score 500\nenter x\nkiroku\n'
[[ ! -e "$run/made-by-the-game" && ! -e "$run/made-by-the-game-too" ]] || fail "a link's target was created"
[[ -L "$run/zuneko1.ini.lock" ]] || fail "the link is gone"

note "an entry in a folder named with the byte 0xE9"
begin odd_name
run="$run/caf"$'\xE9'
mkdir -p "$run"
drive $'loadsettings\nlevel 1\nset score 5\nenter x\nwindow 6000 1500 900\nkiroku\nranking\n'
grep -q '^entered place 1' "$out" || fail "not entered: $(cat "$out") $(cat "$err")"
grep -q '6000.1500.900' "$run/zuneko0.ini" || fail "settings not written: $(cat "$err")"
[[ "$(ls "$run" | sort | tr '\n' ' ')" == "zuneko0.ini zuneko1.ini " ]] || fail "litter: $(ls "$run")"

note "a table behind a link is rewritten where it lies; the link stays"
begin linked_table
mkdir -p "$run/kept"
base_table >"$run/kept/advanced.ini"
ln -s kept/advanced.ini "$run/zuneko1.ini"
drive $'level 1\nset score 55\nenter linked\n'
[[ -L "$run/zuneko1.ini" && "$(readlink "$run/zuneko1.ini")" == kept/advanced.ini ]] || fail "the link was replaced"
grep -q 'linked' "$run/kept/advanced.ini" || fail "the table was not written"

note "$cases cases tried, $lost bytes of the player's files lost"
(( failures == 0 )) || { echo "$failures failed"; exit 1; }
echo "all passed"
