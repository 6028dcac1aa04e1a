#!/bin/sh
# Builds the Debian package from the build folder into a scratch folder and
# checks what it carries: the launcher, the program with its sound module
# beside it, the game's files, the copyright, the man page compressed as
# Debian's policy wants (gzip -9n) and naming /usr/share/zuneko/, and the Qt
# libraries among its dependencies (Qt Multimedia through the module, since
# the program no longer links it); the command in /usr/games, a changelog,
# the replay file's type, and no error or warning from lintian.
# Usage: package_test.sh BUILD_DIR
# Exits 77 (skipped) when cpack, dpkg-deb or dpkg-shlibdeps is not installed.
set -u
build=$1
for tool in cpack dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
die() { printf 'FAIL: %s\n' "$*"; exit 1; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zuneko package.XXXXXX") || exit 1
# cpack rewrites the build folder's list of installed files; the player's own
# list (for uninstalling) must survive this test.
manifest="$build/install_manifest.txt"
[ ! -e "$manifest" ] || cp -p "$manifest" "$scratch/manifest"
cleanup() {
    if [ -e "$scratch/manifest" ]; then cp -p "$scratch/manifest" "$manifest"; else rm -f "$manifest"; fi
    rm -rf -- "$scratch"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# The test's package is left uncompressed: what it holds, its control fields
# and its dependencies are those of the real one, and a loaded machine is
# spared compressing it (the man page inside is compressed all the same).
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" -D CPACK_DEBIAN_COMPRESSION_TYPE=none \
    >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; die "cpack failed"; }
set -- "$scratch"/zuneko_*.deb
[ -f "$1" ] || { cat "$scratch/cpack.log"; die "no zuneko_*.deb written"; }
deb=$1

dpkg-deb -c "$deb" | awk '{ print $6 }' >"$scratch/contents"
for f in ./usr/games/zuneko ./usr/libexec/zuneko/zuneko ./usr/libexec/zuneko/zuneko-clap.so ./usr/libexec/zuneko/zuneko-gamepad.so \
         ./usr/share/zuneko/clap.wav ./usr/share/zuneko/title.bmp ./usr/share/zuneko/zuneko0.ini \
         ./usr/share/doc/zuneko/copyright ./usr/share/doc/zuneko/changelog.Debian.gz ./usr/share/man/man6/zuneko.6.gz \
         ./usr/share/mime/packages/io.github.zuneko.Zuneko.xml ./usr/share/applications/io.github.zuneko.Zuneko.desktop; do
    grep -qxF "$f" "$scratch/contents" || die "the package lacks $f"
done
! grep -q '^\./usr/bin/' "$scratch/contents" || die "the package has a command in /usr/bin: a game's is in /usr/games"
! grep -q '^\./usr/share/man/.*\.6$' "$scratch/contents" || die "the package holds a man page not compressed"
dpkg-deb -x "$deb" "$scratch/tree" || die "dpkg-deb -x failed"
man_page="$scratch/tree/usr/share/man/man6/zuneko.6.gz"
# gzip -n: no file name (flag byte 0) and no time stamp (four zero bytes).
header=$(od -An -tx1 -j3 -N5 "$man_page" | tr -d ' \n')
[ "$header" = 0000000000 ] || die "the man page is not compressed with gzip -n (header bytes $header)"
gzip -dc "$man_page" | grep -qF '.I /usr/share/zuneko/' || die "the man page does not name /usr/share/zuneko/"
depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6widgets6 libqt6multimedia6 libsdl2-2.0-0 fonts-ipafont-gothic; do
    case ", $depends," in
        *", $p "* | *", $p,"*) ;;
        *) die "the package does not depend on $p: $depends" ;;
    esac
done
# The changelog's newest entry is this package's version.
version=$(dpkg-deb -f "$deb" Version)
gzip -dc "$scratch/tree/usr/share/doc/zuneko/changelog.Debian.gz" | head -n 1 | grep -qF "zuneko ($version) " ||
    die "the changelog's newest entry is not version $version"
# The started command finds the program and the data from /usr/games.
sh -n "$scratch/tree/usr/games/zuneko" || die "the launcher in /usr/games is no shell script"
grep -qF 'game=$bindir/../libexec/zuneko/zuneko' "$scratch/tree/usr/games/zuneko" ||
    die "the launcher in /usr/games does not lead to /usr/libexec/zuneko/zuneko"
# As Debian expects a game: no error or warning from lintian (its overrides,
# shipped in the package, say why each one does not apply).
if command -v lintian >/dev/null 2>&1; then
    # But for its data left uncompressed, which is this test's own doing.
    lintian --suppress-tags uses-no-compression-for-data-tarball "$deb" >"$scratch/lintian.log" 2>&1
    if grep -q '^[EW]: ' "$scratch/lintian.log"; then
        cat "$scratch/lintian.log"
        die "lintian reports errors or warnings"
    fi
else
    echo "lintian is not installed: the package's lintian check is skipped (scripts/packages.txt names it)"
fi
echo "package: all checks passed"
