#!/usr/bin/env bash
# Runs each libFuzzer target of fuzz/ for a bounded time over its committed corpus. The targets are part of
# the sanitizer build when clang builds it (build-sanitize, as scripts/test.sh configures it; configured
# here when missing). Inputs found on the way go to a scratch folder, never into the corpus. Skips with one
# line when clang or its fuzzer runtime is missing.
# FUZZ_SECONDS (default 5) and FUZZ_RUNS (default 500000) bound each target's run; JOBS targets run at once.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-5}
runs=${FUZZ_RUNS:-500000}
jobs=${JOBS:-$(nproc)}
build=build-sanitize

clang=$(command -v clang++-14 || command -v clang++ || true)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if [ -z "$clang" ] ||
  ! echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
  "$clang" -fsanitize=fuzzer -x c++ - -o "$scratch/probe" 2>/dev/null; then
  echo "fuzz: skipped, no clang with the libFuzzer runtime (install clang-14 and libclang-rt-14-dev)"
  exit 0
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=${clang/clang++/clang} CXX=$clang cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug \
    -DSTACKFALL_SANITIZE=ON -DSTACKFALL_BENCH=OFF >/dev/null
fi
if [ ! -d "$build/fuzz" ]; then
  echo "fuzz: skipped, $build was configured with another compiler than clang (remove it to rebuild)"
  exit 0
fi

names=()
for corpus in fuzz/corpus/*/; do names+=("$(basename "$corpus")"); done
cmake --build "$build" -j"$jobs" --target "${names[@]/#/fuzz_}" >/dev/null

run_one() {
  local name=$1 found="$scratch/$1"
  mkdir -p "$found"
  # The unoptimised build has so many coverage features that the entropic schedule's bookkeeping took
  # nine tenths of the time; the plain schedule runs 25-40 times more inputs in the same seconds.
  (cd "$scratch" && ASAN_OPTIONS=detect_leaks=1 "$OLDPWD/$build/fuzz/fuzz_$name" -max_total_time="$seconds" \
    -runs="$runs" -entropic=0 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$found" \
    "$OLDPWD/fuzz/corpus/$name") \
    >"$scratch/$name.log" 2>&1
  echo $? >"$scratch/$name.status"
}

for name in "${names[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_one "$name" &
done
wait

failed=0
for name in "${names[@]}"; do
  log="$scratch/$name.log"
  if [ "$(cat "$scratch/$name.status")" = 0 ]; then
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
