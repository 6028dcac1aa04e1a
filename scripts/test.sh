#!/usr/bin/env bash
# Builds zuneko and runs every test: the rules, the files, the driver's golden
# scripts, the window on Qt's offscreen platform, the assets, the end-to-end
# and install tests under Xvfb; then the rules and files again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a 60-second fuzz run of
# the file readers. Any failure stops the script with a non-zero status.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

step() { printf '\n=== %s ===\n' "$*"; }

step "packages"
"$root/scripts/deps.sh"

step "build"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" -j "$jobs"

step "tests"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

step "sanitizer build"
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DZUNEKO_SANITIZE=ON -DZUNEKO_BENCH=OFF
cmake --build "$root/build-asan" -j "$jobs"

step "tests under AddressSanitizer and UndefinedBehaviorSanitizer"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs" -L 'core|storage|sim'
# Qt's platform plugins keep some allocations for the life of the process.
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs" -L 'ui|dialogs'

step "fuzzing the settings and ranking readers for 60 s"
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZUNEKO_FUZZ=ON -DZUNEKO_UI=OFF -DZUNEKO_BENCH=OFF -DBUILD_TESTING=OFF
cmake --build "$root/build-fuzz" -j "$jobs" --target fuzz_files
mkdir -p "$root/build-fuzz/corpus"
"$root/build-fuzz/fuzz/fuzz_files" -max_total_time=60 -close_fd_mask=2 -artifact_prefix="$root/build-fuzz/" \
  "$root/build-fuzz/corpus" "$root/fuzz/corpus/files"

step "all tests passed"
