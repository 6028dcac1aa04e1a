#!/usr/bin/env bash
# Peak memory of the real program started with settings files that hold the
# extremes of 32 bits (the cases of tests/e2e/hostile_settings.sh), against
# the target of 150 MB each. Not part of the tests: run
#   bench/app/hostile_memory.sh build/run/zuneko
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
zuneko="$(realpath "$1")"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
"$root/tests/e2e/hostile_settings.sh" "$zuneko" "$root/assets" "$out/run" >"$out/log" 2>&1 || {
    cat "$out/log"
    exit 1
}
status=0
while read -r _ name rest; do
    peak_kb=$(sed -n 's/.*peak \([0-9]*\) kB.*/\1/p' <<<"$rest")
    verdict="within"
    (( peak_kb < 150 * 1024 )) || { verdict="OVER"; status=1; }
    printf '%-14s peak %6d kB  (%s the 150 MB target)\n' "$name" "$peak_kb" "$verdict"
done < <(grep '^PASS' "$out/log")
exit "$status"
