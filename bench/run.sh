#!/usr/bin/env bash
# Builds the benchmarks in Release and prints the figures bench/README.md reports:
# the peer workload (median of 5 runs per frame, start-up wall time, peak memory) and the engine scaling bench.
# Usage: bench/run.sh [build-dir]   (default: build-bench at the repository root)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build-bench}"
runs=5
frames=10000

log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSTACKFALL_FRONTEND=OFF -DSTACKFALL_BENCH=ON &&
  cmake --build "$build" -j"$(nproc)" --target PeerWorkload EngineBench; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "run.sh: the Release build in $build failed (log above)" >&2
  exit 1
fi
peer="$build/bench/PeerWorkload"

# Median of the numbers on standard input, one a line.
median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The value of a "key: value" line of the workload's output.
field() {
  sed -n "s/^$1: //p"
}

# Wall milliseconds of one run of a command. Bash's own clock, where it has one: `date` would add its own
# process start (a millisecond or two) to every reading.
wall_ms() {
  local begin end
  if [[ -n "${EPOCHREALTIME:-}" ]]; then
    begin=${EPOCHREALTIME/[.,]/}
    "$@" >/dev/null
    end=${EPOCHREALTIME/[.,]/}
    awk -v us=$((end - begin)) 'BEGIN { printf "%.2f", us / 1e3 }'
  else
    begin=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    awk -v ns=$((end - begin)) 'BEGIN { printf "%.2f", ns / 1e6 }'
  fi
}

cpu="$(lscpu | sed -n 's/^Model name: *//p')"
echo "machine: $(nproc) cores, $cpu, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== peer workload, $frames frames, $runs runs"
per_frame=()
peaks=()
for ((i = 0; i < runs; i++)); do
  out="$("$peer" --frames "$frames")"
  per_frame+=("$(field 'per frame us' <<<"$out")")
  peaks+=("$(field 'peak resident MiB' <<<"$out")")
done
grep -E '^(label writes|tween restarts|tweens alive at end|handler calls):' <<<"$out"
echo "per frame us, runs: ${per_frame[*]}"
echo "per frame us, median: $(printf '%s\n' "${per_frame[@]}" | median)"
echo "peak resident MiB, median: $(printf '%s\n' "${peaks[@]}" | median)"

echo "== empty scene, $frames frames, $runs runs"
empty=()
for ((i = 0; i < runs; i++)); do
  empty+=("$("$peer" --empty --frames "$frames" | field 'per frame us')")
done
echo "per frame us, median: $(printf '%s\n' "${empty[@]}" | median)"

echo "== start-up: whole process, scene built and one frame run"
if command -v hyperfine >/dev/null; then
  hyperfine -N --warmup 1 --runs "$runs" "$peer --frames 1"
else
  "$peer" --frames 1 >/dev/null  # warm the file cache
  startup=()
  floor=()
  for ((i = 0; i < runs; i++)); do
    startup+=("$(wall_ms "$peer" --frames 1)")
    floor+=("$(wall_ms /bin/true)")
  done
  echo "start-up ms, runs: ${startup[*]}"
  echo "start-up ms, median: $(printf '%s\n' "${startup[@]}" | median)"
  echo "spawning /bin/true the same way, ms median: $(printf '%s\n' "${floor[@]}" | median)"
fi

echo "== one frame as the scene grows (Google Benchmark, median of $runs repetitions)"
"$build/bench/EngineBench" --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true \
  2>&1 | grep -vE '_(mean|stddev|cv) '
