#!/usr/bin/env bash
# Builds zuneko and starts it in the run folder build/run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target zuneko
cd "$root/build/run"
exec ./zuneko "$@"
