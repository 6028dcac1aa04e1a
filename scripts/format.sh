#!/usr/bin/env bash
# Formats the C++ sources with the project's .clang-format: the tracked .cpp
# and .h files (git ls-files), or with no git checkout every .cpp and .h
# outside the build folders.
#
# usage: scripts/format.sh [--check]
#   --check  change nothing; list each line that is not formatted and exit
#            non-zero when there is one (the format stage of scripts/test.sh)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
mode=(-i)
case "${1:-}" in
  "") ;;
  --check) mode=(--dry-run --Werror) ;;
  *) echo "usage: scripts/format.sh [--check]" >&2; exit 2 ;;
esac
if ! command -v clang-format >/dev/null; then
  echo "clang-format is missing: scripts/deps.sh installs it" >&2
  exit 1
fi

files=()
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # Tracked files that are still there (a deletion not yet committed is not).
  while IFS= read -r -d '' f; do [[ -f $f ]] && files+=("$f"); done < <(git ls-files -z -- '*.cpp' '*.h')
else
  while IFS= read -r -d '' f; do files+=("$f"); done < <(find . -path './build*' -prune -o \
    \( -name '*.cpp' -o -name '*.h' \) -type f -print0)
fi
((${#files[@]})) || { echo "no C++ files found" >&2; exit 1; }
clang-format "${mode[@]}" -- "${files[@]}"
[[ ${mode[0]} == -i ]] || echo "${#files[@]} C++ files, all formatted as .clang-format says"
