#!/usr/bin/env bash
# Sets up, builds and runs every test: once in an optimised build, once under ASan + UBSan, then the
# fuzz targets for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
# A few levels and a screenshot under valgrind's memcheck.
./scripts/memcheck.sh

# clang builds the sanitizer tree where it is installed, which adds the fuzz targets to it; a tree that an
# older g++ configuration left is rebuilt.
compilers=()
if command -v clang++-14 >/dev/null; then
  compilers=(CC=clang-14 CXX=clang++-14)
  if [ -f build-sanitize/CMakeCache.txt ] &&
    ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang' build-sanitize/CMakeCache.txt; then
    rm -rf build-sanitize
  fi
fi
env "${compilers[@]}" cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DSTACKFALL_SANITIZE=ON \
  -DSTACKFALL_BENCH=OFF >/dev/null
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
# One level in a window on a virtual display under the sanitizers.
./scripts/window-check.sh

# The browser build played in headless Chromium; skipped with one line where it cannot be installed.
JOBS="$jobs" ./scripts/web.sh --test

# Bounded fuzz runs of the outside inputs; skipped with one line without clang's fuzzer runtime.
JOBS="$jobs" ./scripts/fuzz.sh
