#!/bin/sh
# Installs zuneko into a scratch prefix and plays the player's first start under
# Xvfb: from an unrelated folder, with a scratch HOME and no XDG_DATA_HOME. The
# data folder must appear, the window "zuneko" must show and a game must play
# with the installed sound module (on a sound server of the test's own, a null
# sink; where pulseaudio is not installed, the game must play silently and say
# so, without loading the module); a ranking written into the data folder must
# survive a reinstall and a second start byte for byte, and a picture changed
# in the install must show through its link. Last, README's uninstall commands
# must take away every file and folder of the install and nothing else.
# Usage: install_test.sh BUILD_DIR PROGRAM [README]
# Exits 77 (skipped) when Xvfb, xdotool or xwd is not installed.
set -u
build=$1
program=$2
readme=${3:-}

for tool in Xvfb xdotool xwd timeout; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
if [ ! -x "$program" ]; then
    echo "FAIL: $program is not built; run cmake --build first"
    exit 1
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zuneko install.XXXXXX") || exit 1
scratch=$(cd "$scratch" && pwd -P)
xvfb_pid= game_pid= server_pid=
# cmake --install writes the list of what it installed into the build folder;
# the player's own list (for uninstalling) must not end up naming our scratch.
manifest="$build/install_manifest.txt"
[ ! -e "$manifest" ] || cp -p "$manifest" "$scratch/manifest"
cleanup() {
    [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null
    [ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null
    wait 2>/dev/null
    if [ -e "$scratch/manifest" ]; then cp -p "$scratch/manifest" "$manifest"; else rm -f "$manifest"; fi
    rm -rf -- "$scratch"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
die() { printf 'FAIL: %s\n' "$*"; exit 1; }
# poll SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds; fails
# when SECONDS pass first.
poll() {
    poll_end=$(( $(date +%s) + $1 ))
    shift
    until "$@"; do
        [ "$(date +%s)" -lt "$poll_end" ] || return 1
        sleep 0.1
    done
}

prefix="$scratch/pre fix"
share="$prefix/share/zuneko"
home="$scratch/ho me"
elsewhere="$scratch/some where"
data="$home/.local/share/zuneko"
mkdir -p "$home" "$elsewhere"

install_into_prefix() {
    cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
        { cat "$scratch/install.log"; die "cmake --install failed"; }
}

# 1. The install: launcher, program, data, desktop files.
install_into_prefix
[ -x "$prefix/bin/zuneko" ] || die "bin/zuneko missing"
[ -x "$prefix/libexec/zuneko/zuneko" ] || die "libexec/zuneko/zuneko missing"
[ -f "$prefix/libexec/zuneko/zuneko-clap.so" ] || die "libexec/zuneko/zuneko-clap.so (the sound module) missing"
[ -f "$prefix/libexec/zuneko/zuneko-gamepad.so" ] || die "libexec/zuneko/zuneko-gamepad.so (the gamepad module) missing"
for f in zuneko0.ini zuneko1.ini zuneko2.ini zuneko3.ini title.bmp icon.bmp burst.bmp clap.wav ReadMe.html ReadMe.en.html \
         p11.bmp p21.bmp p31.bmp p41.bmp p51.bmp p58.bmp p88.bmp; do
    [ -f "$share/$f" ] || die "share/zuneko/$f missing"
done
[ "$(ls "$share"/p??.bmp | wc -l)" -eq 36 ] || die "share/zuneko does not hold the 36 block pictures"
[ -f "$prefix/share/applications/io.github.zuneko.Zuneko.desktop" ] || die "desktop entry missing"
[ -f "$prefix/share/metainfo/io.github.zuneko.Zuneko.metainfo.xml" ] || die "metainfo missing"
[ -f "$prefix/share/doc/zuneko/copyright" ] || die "share/doc/zuneko/copyright missing"
# The replay file's type, and the desktop entry that opens it.
mime_xml="$prefix/share/mime/packages/io.github.zuneko.Zuneko.xml"
grep -qF 'type="application/x-zuneko-replay"' "$mime_xml" 2>/dev/null ||
    die "share/mime/packages/io.github.zuneko.Zuneko.xml missing or not naming application/x-zuneko-replay"
grep -qx 'MimeType=application/x-zuneko-replay;' "$prefix/share/applications/io.github.zuneko.Zuneko.desktop" ||
    die "the desktop entry's MimeType= does not name application/x-zuneko-replay"
grep -qx 'Exec=zuneko %f' "$prefix/share/applications/io.github.zuneko.Zuneko.desktop" ||
    die "the desktop entry does not hand the game its file (Exec=zuneko %f)"
if command -v update-mime-database >/dev/null 2>&1; then
    # The type as the desktop's database makes it, in a copy: by name and by the first line.
    mkdir -p "$scratch/mime/packages" && cp "$mime_xml" "$scratch/mime/packages/"
    update-mime-database "$scratch/mime" >"$scratch/mime.log" 2>&1 ||
        { cat "$scratch/mime.log"; die "update-mime-database refused the replay file's type"; }
    grep -qF 'application/x-zuneko-replay:*.zuneko-replay' "$scratch/mime/globs2" ||
        die "the database has no glob *.zuneko-replay"
    grep -qF 'zuneko-replay ' "$scratch/mime/magic" || die "the database has no magic for replay files"
fi
# The man page, compressed, names the data folder of this prefix.
man_page="$prefix/share/man/man6/zuneko.6.gz"
[ -f "$man_page" ] || die "share/man/man6/zuneko.6.gz missing"
gzip -dc "$man_page" | grep -qF ".I $share/" || die "the man page does not name $share/"
for size in 16 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/io.github.zuneko.Zuneko.png"
    [ -f "$icon" ] || die "icon ${size}x${size} missing"
done
if command -v appstreamcli >/dev/null 2>&1; then
    # The metainfo, the desktop entry it launches and the icon, as installed together.
    appstreamcli validate-tree --pedantic --no-net "$prefix" >"$scratch/tree.log" 2>&1 ||
        { cat "$scratch/tree.log"; die "appstreamcli validate-tree failed on the install"; }
fi

# 2. A display of our own.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb_pid=$!
display_told() { [ -s "$scratch/display" ]; }
poll 30 display_told || { cat "$scratch/xvfb.log"; die "Xvfb did not start"; }
DISPLAY=:$(head -n 1 "$scratch/display")
export DISPLAY

# A sound server of our own with a null sink, found by the game through
# XDG_RUNTIME_DIR; the sound library starts none by itself.
runtime="$scratch/runtime"
mkdir -m 700 "$runtime"
printf 'autospawn = no\n' >"$scratch/client.conf"
sound_env() { env -u PULSE_SERVER -u PULSE_SINK XDG_RUNTIME_DIR="$runtime" PULSE_CLIENTCONFIG="$scratch/client.conf" \
    HOME="$home" "$@"; }
server_ready() {
    kill -0 "$server_pid" 2>/dev/null || return 1
    sound_env pactl info >/dev/null 2>&1
}
sound=0
if command -v pulseaudio >/dev/null 2>&1 && command -v pactl >/dev/null 2>&1; then
    sound_env pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
        -L "module-null-sink sink_name=nul" -L module-native-protocol-unix >"$scratch/pulseaudio.log" 2>&1 &
    server_pid=$!
    poll 20 server_ready || { cat "$scratch/pulseaudio.log"; die "the sound server did not start"; }
    sound=1
fi

# start_game: the installed command, as a player runs it from a terminal.
start_game() {
    (cd "$elsewhere" && exec env -u PULSE_SERVER -u PULSE_SINK -u XDG_DATA_HOME -u QT_QPA_PLATFORM \
        XDG_RUNTIME_DIR="$runtime" PULSE_CLIENTCONFIG="$scratch/client.conf" HOME="$home" "$prefix/bin/zuneko") \
        >"$scratch/game.log" 2>&1 &
    game_pid=$!
}
# wait_for_window: the main window, named zuneko, after the title window.
wait_for_window() {
    # A fresh search each 0.1 s: xdotool's --sync wait dies of an X error when
    # the title window goes away while it walks the tree.
    window=""
    tries=0
    while [ -z "$window" ] && [ "$tries" -lt 300 ]; do
        window=$(xdotool search --onlyvisible --name '^zuneko$' 2>/dev/null | head -n 1) || window=""
        [ -n "$window" ] || sleep 0.1
        tries=$((tries + 1))
    done
    [ -n "$window" ] || { cat "$scratch/game.log"; die "no window named zuneko within 30 s"; }
}
# play_a_while: F2 starts a game, which loads the installed sound module when
# there is a sound server; the game goes on.
play_a_while() {
    module="$prefix/libexec/zuneko/zuneko-clap.so"
    grep -qF "$module" "/proc/$game_pid/maps" && die "the sound module is loaded before the first game"
    xdotool windowfocus --sync "$window" key F2
    if [ "$sound" = 1 ]; then
        poll 20 module_loaded ||
            { cat "$scratch/game.log"; die "the installed sound module is not loaded within 20 s of F2"; }
    else
        poll 20 said_silent || { cat "$scratch/game.log"; die "no word of the missing sound server within 20 s of F2"; }
        grep -qF "$module" "/proc/$game_pid/maps" && die "the sound module is loaded without a sound server"
    fi
    xdotool key --delay 100 Left Down Down space Down Down
    # The game goes on after the keys: its picture changes.
    xwd -silent -id "$window" >"$scratch/before.xwd"
    poll 20 picture_changed || { cat "$scratch/game.log"; die "the game did not go on after the keys"; }
    kill -0 "$game_pid" 2>/dev/null || { cat "$scratch/game.log"; die "the game ended during play"; }
    if grep -q "sound module" "$scratch/game.log"; then cat "$scratch/game.log"; die "the sound module failed"; fi
}
said_silent() { grep -q "no sound device" "$scratch/game.log"; }
module_loaded() {
    kill -0 "$game_pid" 2>/dev/null || { cat "$scratch/game.log"; die "the game ended during play"; }
    grep -qF "$module" "/proc/$game_pid/maps"
}
picture_changed() {
    xwd -silent -id "$window" >"$scratch/after.xwd" && ! cmp -s "$scratch/before.xwd" "$scratch/after.xwd"
}
stop_game() {
    kill -0 "$game_pid" 2>/dev/null || { cat "$scratch/game.log"; die "the game ended by itself"; }
    kill "$game_pid"
    wait "$game_pid" 2>/dev/null
    game_pid=
}

# 3. First start: the data folder is made and filled; a game is played.
start_game
wait_for_window
play_a_while
stop_game
[ -d "$data" ] || die "the data folder $data was not created"
for f in zuneko0.ini zuneko1.ini zuneko2.ini zuneko3.ini; do
    [ -f "$data/$f" ] && [ ! -L "$data/$f" ] || die "$f in the data folder is not a file of its own"
done
for f in p11.bmp title.bmp clap.wav ReadMe.html; do
    [ "$(readlink "$data/$f")" = "$share/$f" ] || die "$f in the data folder is not linked to the install"
done

# 4. A ranking of the player's (a Shift-JIS name, CR LF), a reinstall, an
# upgraded picture, a second start.
{
    printf '[s].\203\\\201[\203\223.taro.........\r\n'
    printf '%s.\r\n' 120 80 0 0 0 0 0 0 0 0 15 9 0 0 0 0 0 0 0 0
} > "$data/zuneko1.ini"
cp "$data/zuneko1.ini" "$scratch/ranking"
install_into_prefix
cp "$share/p53.bmp" "$share/p11.bmp"
start_game
wait_for_window
stop_game
cmp "$data/zuneko1.ini" "$scratch/ranking" || die "the written ranking changed across the reinstall"
[ -L "$data/p11.bmp" ] && cmp -s "$data/p11.bmp" "$share/p53.bmp" ||
    die "the changed picture does not show through the link"

# 5. The uninstall, by README's commands, from the list of the last install.
# A file of someone else's in a folder of the install, and one beside it,
# stay with their folders; nothing else may.
if [ -n "$readme" ]; then
    cp "$manifest" "$scratch/zuneko-installed-files.txt"
    mkdir -p "$prefix/share/applications" "$prefix/opt"
    echo mine >"$prefix/share/applications/other.desktop"
    echo mine >"$prefix/opt/keep"
    # The fenced block of README that holds the uninstall's rmdir.
    awk '/^```sh$/ { block = ""; inside = 1; next }
         /^```$/ { if (inside && block ~ /rmdir/) { printf "%s", block; exit } inside = 0; next }
         inside { block = block $0 "\n" }' "$readme" >"$scratch/uninstall.sh"
    grep -q 'rm -f' "$scratch/uninstall.sh" || die "no uninstall commands found in $readme"
    (cd "$scratch" && prefix="$prefix" sh -e ./uninstall.sh) >"$scratch/uninstall.log" 2>&1 ||
        { cat "$scratch/uninstall.log"; die "README's uninstall commands failed"; }
    left=$(cd "$prefix" && find . -mindepth 1 | LC_ALL=C sort | tr '\n' ' ')
    [ "$left" = "./opt ./opt/keep ./share ./share/applications ./share/applications/other.desktop " ] ||
        die "the uninstall left or took: $left"
fi

echo "install: all checks passed"
