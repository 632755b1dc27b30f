#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang (libFuzzer, ASan, UBSan) in build-fuzz and runs each for a
# bounded time over its committed corpus. Inputs found on the way go to a scratch folder, never into the
# corpus. Skips with one line when clang or its fuzzer runtime is missing.
# FUZZ_SECONDS (default 5) and FUZZ_RUNS (default 500000) bound each target's run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-5}
runs=${FUZZ_RUNS:-500000}
jobs=${JOBS:-$(nproc)}

clang=$(command -v clang++-14 || command -v clang++ || true)
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
if [ -z "$clang" ] ||
  ! echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
  "$clang" -fsanitize=fuzzer -x c++ - -o "$probe/probe" 2>/dev/null; then
  echo "fuzz: skipped, no clang with the libFuzzer runtime (install clang-14 and libclang-rt-14-dev)"
  exit 0
fi

CC=${clang/clang++/clang} CXX=$clang cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSTACKFALL_FUZZ=ON -DSTACKFALL_FRONTEND=OFF -DSTACKFALL_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" >/dev/null

failed=0
for corpus in fuzz/corpus/*/; do
  name=$(basename "$corpus")
  target=build-fuzz/fuzz/fuzz_$name
  found="$probe/$name"
  mkdir -p "$found"
  log="$probe/$name.log"
  if (cd "$probe" && ASAN_OPTIONS=detect_leaks=1 "$OLDPWD/$target" -max_total_time="$seconds" -runs="$runs" \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$found" "$OLDPWD/$corpus") >"$log" 2>&1; then
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
    echo "fuzz: $name: ${execs:-?} runs, $cov, no crash or hang"
  else
    echo "fuzz: $name: FAILED; the log follows"
    grep -v '^#[0-9]' "$log" | tail -60
    failed=1
  fi
done
exit $failed
