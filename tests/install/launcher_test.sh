#!/bin/sh
# The launcher on its own: a prefix with the real launcher and the game's data
# files, and a stand-in program that reports where it was started and with what.
# Usage: launcher_test.sh LAUNCHER ASSETS_DIR
set -u
launcher=$1
assets=$2

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zuneko launcher.XXXXXX") || exit 1
trap 'rm -rf -- "$scratch"' EXIT
failures=0
fail() { printf 'FAIL: %s\n' "$*"; failures=$((failures + 1)); }

# A prefix whose path holds spaces, laid out as an install lays it out.
prefix="$scratch/pre fix"
mkdir -p "$prefix/bin" "$prefix/libexec/zuneko" "$prefix/share/zuneko"
cp "$launcher" "$prefix/bin/zuneko"
chmod +x "$prefix/bin/zuneko"
cp -R "$assets"/. "$prefix/share/zuneko/"
rm -rf "$prefix/share/zuneko/icons"
share="$prefix/share/zuneko"
cat > "$prefix/libexec/zuneko/zuneko" <<'EOF'
#!/bin/sh
pwd > "$ZUNEKO_TEST_REPORT"
printf '%s\n' "$@" >> "$ZUNEKO_TEST_REPORT"
EOF
chmod +x "$prefix/libexec/zuneko/zuneko"
report="$scratch/report"
export ZUNEKO_TEST_REPORT="$report"

# run NAME [VAR=VALUE...] -- ARGS: starts the launcher from an unrelated folder
# with a scratch HOME and without XDG_DATA_HOME unless one is given.
home="$scratch/ho me"
elsewhere="$scratch/else where"
mkdir -p "$home" "$elsewhere"
run() {
    rm -f "$report"
    (cd "$elsewhere" && env -u XDG_DATA_HOME HOME="$home" "$@" "$prefix/bin/zuneko" -x "a b" \
        >"$scratch/out" 2>"$scratch/err")
}

data="$home/.local/share/zuneko"

# First start: the data folder is made and filled, the program runs in it.
run
if [ ! -e "$report" ]; then
    printf 'FAIL: the first start did not reach the program: %s\n' "$(cat "$scratch/err")"
    exit 1
fi
[ "$(sed -n 1p "$report")" = "$data" ] || fail "first start: not run in $data"
# A file named from where the command was given (a replay to open) is named
# so for the program, which runs in the data folder; options stay as they are.
[ "$(sed -n 2,3p "$report" 2>/dev/null)" = "$(printf -- '-x\n%s/a b' "$(cd "$elsewhere" && pwd -P)")" ] ||
    fail "arguments not passed on: $(sed -n 2,3p "$report")"
for f in zuneko0.ini zuneko1.ini zuneko2.ini zuneko3.ini; do
    [ -f "$data/$f" ] && [ ! -L "$data/$f" ] || fail "$f is not a file of its own"
    cmp -s "$data/$f" "$share/$f" || fail "$f is not the installed default"
    [ -w "$data/$f" ] || fail "$f is not writable"
done
for f in p11.bmp p53.bmp p88.bmp burst.bmp title.bmp icon.bmp clap.wav ReadMe.html; do
    [ "$(readlink "$data/$f")" = "$share/$f" ] || fail "$f is not a link to the installed copy"
done
for d in "$share"/*/; do
    [ -d "$d" ] || continue
    name=$(basename "$d")
    [ "$(readlink "$data/$name")" = "$share/$name" ] || fail "folder $name is not linked"
done
[ ! -e "$data/icons" ] || fail "icons/ was linked into the data folder"

# The player's own files and scores stay; links are renewed; links to files no
# longer installed go; a real picture the player put in place is kept.
printf '[s].\202\240\202\242..........\r\n1234.\r\n' > "$data/zuneko1.ini"
cp "$data/zuneko1.ini" "$scratch/ranking"
printf 'x' > "$data/zuneko0.ini"
printf '[options]\nsound=false\n' > "$data/zuneko-options.ini"
rm "$data/zuneko3.ini" "$data/p53.bmp"
ln -sf "$share/gone.bmp" "$data/gone.bmp"
ln -sf "$scratch/elsewhere.bmp" "$data/other.bmp"
rm "$data/p11.bmp" && printf 'mine' > "$data/p11.bmp"
printf 'new' > "$share/p99.bmp"
# Links of the player's own in place of the installed ones stay, even one
# that leads nowhere; a link into an installation that was elsewhere is renewed.
printf 'my picture' > "$scratch/mine.bmp"
mkdir -p "$scratch/my help"
ln -sfn "$scratch/mine.bmp" "$data/p21.bmp"
rm -rf "$data/help" && ln -s "$scratch/my help" "$data/help"
ln -sfn "$scratch/gone/picture.bmp" "$data/p31.bmp"
ln -sfn "/old/prefix/share/zuneko/p41.bmp" "$data/p41.bmp"
run
cmp -s "$data/zuneko1.ini" "$scratch/ranking" || fail "a written ranking was changed"
[ "$(cat "$data/zuneko0.ini")" = x ] || fail "the player's settings were changed"
[ "$(cat "$data/zuneko-options.ini")" = "$(printf '[options]\nsound=false')" ] ||
    fail "the player's options were changed"
cmp -s "$data/zuneko3.ini" "$share/zuneko3.ini" || fail "a missing ranking was not restored"
[ "$(readlink "$data/p53.bmp")" = "$share/p53.bmp" ] || fail "a missing link was not renewed"
[ "$(cat "$data/p99.bmp" 2>/dev/null)" = new ] || fail "a newly installed picture is not linked"
[ ! -L "$data/gone.bmp" ] || fail "a link to a file no longer installed was kept"
[ -L "$data/other.bmp" ] || fail "a link of the player's own was removed"
[ "$(cat "$data/p11.bmp")" = mine ] || fail "a real file of the player's was replaced"
[ "$(readlink "$data/p21.bmp")" = "$scratch/mine.bmp" ] || fail "a picture link of the player's was replaced"
[ "$(readlink "$data/help")" = "$scratch/my help" ] || fail "the player's help link was replaced"
[ "$(readlink "$data/p31.bmp")" = "$scratch/gone/picture.bmp" ] || fail "a player's link leading nowhere was replaced"
[ "$(readlink "$data/p41.bmp")" = "$share/p41.bmp" ] || fail "a link into an older install was not renewed"
rm "$data/p21.bmp" "$data/help" "$data/p31.bmp"

# A moved install: every link follows the launcher to its new place.
mv "$prefix" "$scratch/moved"
prefix="$scratch/moved" share="$scratch/moved/share/zuneko"
run
[ "$(readlink "$data/p21.bmp")" = "$share/p21.bmp" ] || fail "links do not follow a moved install"
mv "$prefix" "$scratch/pre fix"
prefix="$scratch/pre fix" share="$prefix/share/zuneko"

# Started through a link to the launcher (as from a folder on PATH).
ln -s "$prefix/bin/zuneko" "$scratch/zuneko-link"
rm -f "$report"
(cd "$elsewhere" && env -u XDG_DATA_HOME HOME="$home" "$scratch/zuneko-link" >/dev/null 2>&1)
[ "$(sed -n 1p "$report" 2>/dev/null)" = "$data" ] || fail "a link to the launcher does not find the install"

# Where the data folder goes, by XDG_DATA_HOME and HOME.
run XDG_DATA_HOME="$scratch/x d g"
[ "$(sed -n 1p "$report" 2>/dev/null)" = "$scratch/x d g/zuneko" ] || fail "XDG_DATA_HOME not used"
run XDG_DATA_HOME="relative/path"
[ "$(sed -n 1p "$report" 2>/dev/null)" = "$data" ] || fail "a relative XDG_DATA_HOME was not ignored"
run XDG_DATA_HOME=""
[ "$(sed -n 1p "$report" 2>/dev/null)" = "$data" ] || fail "an empty XDG_DATA_HOME was not ignored"

# Failures: clear message, status 1, the program not started.
expect_failure() {  # WHAT MESSAGE-FRAGMENT
    what=$1 fragment=$2
    if [ -e "$report" ]; then fail "$what: the program was started"; fi
    grep -q -- "$fragment" "$scratch/err" || fail "$what: message lacks '$fragment': $(cat "$scratch/err")"
}
printf 'a file' > "$scratch/plainfile"
run XDG_DATA_HOME="$scratch/plainfile"; status=$?
[ $status -eq 1 ] || fail "unmakeable data folder: status $status"
expect_failure "unmakeable data folder" "cannot create the data folder $scratch/plainfile/zuneko"

# Permissions, as an ordinary player: root passes every permission test, so
# under root these cases run as nobody.
as_player=
if [ "$(id -u)" -ne 0 ]; then
    as_player=env
elif command -v setpriv >/dev/null 2>&1 && id nobody >/dev/null 2>&1; then
    as_player="setpriv --reuid=$(id -u nobody) --regid=$(id -g nobody) --clear-groups"
fi
if [ -n "$as_player" ]; then
    chmod 755 "$scratch" && chmod -R a+rX "$prefix"
    player="$scratch/play er"
    mkdir -p "$player/ro/zuneko" "$player/rw/zuneko"
    cp "$share/zuneko2.ini" "$player/rw/zuneko/zuneko2.ini"
    [ "$(id -u)" -ne 0 ] || chown -R nobody "$player"
    chmod 555 "$player/ro/zuneko"
    chmod 444 "$player/rw/zuneko/zuneko2.ini"
    run_as_player() {  # XDG_DATA_HOME
        rm -f "$player/report" "$report"
        (cd "$elsewhere" && env -u HOME XDG_DATA_HOME="$1" ZUNEKO_TEST_REPORT="$player/report" \
            $as_player "$prefix/bin/zuneko" >"$scratch/out" 2>"$scratch/err")
    }

    run_as_player "$player/ro"; status=$?
    [ $status -eq 1 ] || fail "read-only data folder: status $status"
    [ ! -e "$player/report" ] || fail "read-only data folder: the program was started"
    expect_failure "read-only data folder" "the data folder $player/ro/zuneko is not writable"

    # A ranking brought in read-only is made writable, its content kept.
    run_as_player "$player/rw"
    [ -e "$player/report" ] || fail "read-only ranking: the program was not started: $(cat "$scratch/err")"
    [ -n "$(find "$player/rw/zuneko/zuneko2.ini" -perm -u+w)" ] || fail "a read-only ranking was not made writable"
    cmp -s "$player/rw/zuneko/zuneko2.ini" "$share/zuneko2.ini" || fail "a read-only ranking was changed"

    # A ranking that is a link to a read-only file of the player's: the
    # launcher never changes a mode through a link.
    printf 'mine\r\n' > "$player/read-only copy"
    chmod 444 "$player/read-only copy"
    [ "$(id -u)" -ne 0 ] || chown nobody "$player/read-only copy"
    rm -f "$player/rw/zuneko/zuneko1.ini"
    ln -s "$player/read-only copy" "$player/rw/zuneko/zuneko1.ini"
    run_as_player "$player/rw"
    [ -e "$player/report" ] || fail "linked ranking: the program was not started: $(cat "$scratch/err")"
    [ -L "$player/rw/zuneko/zuneko1.ini" ] || fail "a linked ranking was replaced"
    [ "$(stat -c %a "$player/read-only copy")" = 444 ] || fail "the launcher made a linked file writable"

    if [ "$(id -u)" -eq 0 ]; then
        # One the player does not own and cannot write: refused at the start,
        # not when a record is entered.
        cp "$share/zuneko3.ini" "$player/rw/zuneko/zuneko3.ini"
        chown root "$player/rw/zuneko/zuneko3.ini" && chmod 444 "$player/rw/zuneko/zuneko3.ini"
        run_as_player "$player/rw"; status=$?
        [ $status -eq 1 ] || fail "foreign ranking: status $status"
        [ ! -e "$player/report" ] || fail "foreign ranking: the program was started"
        expect_failure "foreign ranking" "zuneko3.ini cannot be read and written"
    fi
else
    echo "note: no unprivileged user to run as; the permission cases are left out"
fi

# A HOME that is unset, empty or relative is ignored: the home folder is the
# one the password database gives (for nobody, /nonexistent, which cannot be
# made, so nothing is written anywhere). Never under the folder started from.
if [ "$(id -u)" -eq 0 ] && [ -n "$as_player" ]; then
    chmod 777 "$elsewhere"
    for how in "-u HOME" "HOME=" "HOME=relative/home"; do
        rm -f "$report"
        (cd "$elsewhere" && env -u XDG_DATA_HOME $how $as_player "$prefix/bin/zuneko" >/dev/null 2>"$scratch/err"); status=$?
        [ $status -eq 1 ] || fail "HOME ($how): status $status"
        home_of_nobody=$(getent passwd nobody | cut -d: -f6)
        expect_failure "HOME ($how)" "cannot create the data folder $home_of_nobody/.local/share/zuneko"
        [ ! -e "$elsewhere/relative" ] || fail "HOME ($how): a data folder was made where the game was started"
    done
    chmod 755 "$elsewhere"
else
    echo "note: not root; the cases of a HOME that is not absolute are left out"
fi

mv "$share/zuneko0.ini" "$scratch/zuneko0.ini"
run XDG_DATA_HOME="$scratch/fresh"; status=$?
[ $status -eq 1 ] || fail "incomplete install: status $status"
expect_failure "incomplete install" "zuneko0.ini is missing"
mv "$scratch/zuneko0.ini" "$share/zuneko0.ini"

chmod -x "$prefix/libexec/zuneko/zuneko"
run; status=$?
[ $status -eq 1 ] || fail "program not executable: status $status"
expect_failure "program not executable" "the game program is missing or not executable"

[ $failures -eq 0 ] && echo "launcher: all checks passed"
[ $failures -eq 0 ]
