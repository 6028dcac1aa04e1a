#!/usr/bin/env bash
# Builds zuneko and runs every test: the format of the C++ sources
# (scripts/format.sh --check), the rules, the files, the driver's golden
# scripts, the window on Qt's offscreen platform, the assets, the end-to-end
# and install tests under Xvfb; then the rules, files, play control, options,
# driver and window again under AddressSanitizer and UndefinedBehaviorSanitizer,
# and a 90-second fuzz run of the file readers, the replay file, the kept game and a history row. Each stage uses the CMake preset of its name
# (CMakePresets.json: release, asan, fuzz).
#
# Every stage runs even when one before it failed (a stage that needs a failed
# build is marked as not run); at the end one line a stage tells how it went
# and how long it took, and the status is non-zero when any stage failed.
#
# usage: scripts/test.sh [--quick]
#   --quick  the packages, the format check, the build and the CTest suite
#            only (no sanitizer or fuzz stages): the lane for trying a change.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
jobs="$(nproc)"
quick=0
case "${1:-}" in
  "") ;;
  --quick) quick=1 ;;
  *) echo "usage: scripts/test.sh [--quick]" >&2; exit 2 ;;
esac

summary=() failed=0
declare -A outcome
# stage NAME COMMAND...: runs COMMAND as the stage NAME and notes how it went.
stage() {
  local name=$1 started=$SECONDS status
  shift
  printf '\n=== %s ===\n' "$name"
  "$@"
  status=$?
  local took=$((SECONDS - started))
  if ((status == 0)); then
    outcome[$name]=passed
    summary+=("$(printf 'passed   %-16s %4d s' "$name" "$took")")
  else
    outcome[$name]=failed
    failed=$((failed + 1))
    summary+=("$(printf 'FAILED   %-16s %4d s  (status %d)' "$name" "$took" "$status")")
  fi
}
# after NEEDED NAME COMMAND...: the stage NAME, run only when NEEDED passed.
after() {
  local needed=$1 name=$2
  shift 2
  if [[ ${outcome[$needed]:-} == passed ]]; then
    stage "$name" "$@"
  else
    outcome[$name]=failed
    failed=$((failed + 1))
    summary+=("$(printf 'not run  %-16s         (%s failed)' "$name" "$needed")")
  fi
}

build() { cmake --preset "$1" && cmake --build --preset "$1" -j "$jobs"; }
# The stage's 90 seconds shared among the targets, each from the real files
# of its corpus folder.
fuzz_target() {
  local target=$1 seconds=$2 corpus=$3
  mkdir -p "build-fuzz/corpus-$corpus"
  "build-fuzz/fuzz/$target" -max_total_time="$seconds" -close_fd_mask=2 -artifact_prefix="$root/build-fuzz/" \
    "build-fuzz/corpus-$corpus" "fuzz/corpus/$corpus"
}
fuzz() {
  fuzz_target fuzz_files 30 files &&
    fuzz_target fuzz_replay 20 replay &&
    fuzz_target fuzz_kept_game 20 kept-game &&
    fuzz_target fuzz_history_row 20 history-row
}
# Both sanitizer runs, even when the first fails.
sanitizer_tests() {
  local status=0
  ctest --preset asan -j "$jobs" || status=1
  ctest --preset asan-ui -j "$jobs" || status=1
  return "$status"
}

stage packages scripts/deps.sh
stage format scripts/format.sh --check
stage build build release
after build tests ctest --preset release -j "$jobs"
if ((!quick)); then
  stage "sanitizer build" build asan
  after "sanitizer build" "sanitizer tests" sanitizer_tests
  stage "fuzz build" build fuzz
  after "fuzz build" "fuzz 90 s" fuzz
fi

printf '\n=== summary ===\n'
printf '%s\n' "${summary[@]}"
if ((failed)); then
  echo "$failed stage(s) failed or not run"
  exit 1
fi
echo "all stages passed"
