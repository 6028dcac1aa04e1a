#!/usr/bin/env bash
# Builds zuneko (the CMake preset release, in build/) and starts it in the run
# folder build/run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release --target zuneko
cd "$root/build/run"
exec ./zuneko "$@"
