#!/usr/bin/env bash
# Builds Release and prints every figure of bench/README.md: the peer workload side by side with the peer
# engine (Godot 3 server build, headless; installed with apt-get where missing), run interleaved over several
# rounds, then the game binary's own figures, each against its target.
# Usage: bench/run.sh [build-dir]     (default: build-bench at the repository root)
#   ROUNDS=5 FRAMES=10000 bench/run.sh
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build-bench}"
rounds="${ROUNDS:-5}"
frames="${FRAMES:-10000}"
jobs="${JOBS:-4}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if ! command -v godot3-server >/dev/null 2>&1 || [[ ! -x /usr/bin/time ]]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq godot3-server time >/dev/null
fi

if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSTACKFALL_BENCH=ON &&
  cmake --build "$build" -j"$jobs" --target stackfall stackfall-window PeerWorkload EngineBench LevelBench \
    RenderBench SaveBench; } >"$work/build.log" 2>&1; then
  cat "$work/build.log" >&2
  echo "run.sh: the Release build in $build failed (log above)" >&2
  exit 1
fi
ours="$build/bench/PeerWorkload"
game="$build/src/app/stackfall"
content="$root/content"

# The peer runs from a writable copy of its project, with its home folders inside the work folder; LANG=C
# makes Godot 3.2 print a locale error on every start.
cp -r "$root/bench/peer" "$work/project"
export XDG_DATA_HOME="$work/godot/data" XDG_CONFIG_HOME="$work/godot/config" XDG_CACHE_HOME="$work/godot/cache"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
peer() {  # peer MODE FRAMES: the peer's log on standard output, its peak RSS (KiB) in $work/rss
  LANG=en_US.UTF-8 BENCH_MODE=$1 BENCH_FRAMES=$2 /usr/bin/time -f %M -o "$work/rss" \
    godot3-server --path "$work/project" --fixed-fps 60 2>&1
}
peer_plain() {  # the same run without the memory report, for wall times
  LANG=en_US.UTF-8 BENCH_MODE=$1 BENCH_FRAMES=$2 godot3-server --path "$work/project" --fixed-fps 60
}
ours_rss() {  # ours_rss COMMAND...: runs it, its peak RSS (KiB) in $work/rss
  /usr/bin/time -f %M -o "$work/rss" "$@"
}
kib_to_mib() { awk -v k="$(cat "$work/rss")" 'BEGIN { printf "%.2f", k / 1024 }'; }

# Wall milliseconds of one run of a command, by bash's own clock (a `date` process would add its own start).
wall_ms() {
  local begin end
  begin=${EPOCHREALTIME/[.,]/}
  "$@" >/dev/null 2>&1
  end=${EPOCHREALTIME/[.,]/}
  awk -v us=$((end - begin)) 'BEGIN { printf "%.2f", us / 1e3 }'
}

median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "n/a"; else if (NR % 2) print v[(NR + 1) / 2];
                                      else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
field() { sed -n "s/^$1: //p"; }          # "key: value" lines of our programs
peer_field() { grep -oP "$1" | head -1; }  # the peer's "BENCH ..." lines
record() { echo "$2" >>"$work/$1"; }      # record NAME VALUE: one figure of one round
figure() { median <"$work/$1"; }

cpu="$(lscpu | sed -n 's/^Model name: *//p')"
echo "machine: $(nproc) cores, $cpu; load average at start $(cut -d' ' -f1-3 /proc/loadavg)"
echo "peer: godot3-server $(godot3-server --version 2>/dev/null | tail -1) (Debian's build: a debug/tools build)"
echo "ours: Release (-O3) in $build; $rounds rounds, $frames frames per frame-cost run, interleaved"

data="$work/data"
mkdir -p "$data"
"$game" --headless --seconds 0.01 --data-dir "$data" >/dev/null  # the store exists, as for a returning player
level1="$content/levels/level_001.csv"
for ((r = 1; r <= rounds; r++)); do
  out="$(peer tower "$frames")"
  record peer_frame "$(peer_field 'mean_usec_per_frame=\K[0-9.]+' <<<"$out")"
  record peer_rss "$(kib_to_mib)"
  [[ $r == 1 ]] && grep '^BENCH checks' <<<"$out" >"$work/peer_checks"
  out="$(ours_rss "$ours" --frames "$frames")"
  record our_frame "$(field 'per frame us' <<<"$out")"
  record our_rss "$(kib_to_mib)"
  [[ $r == 1 ]] && echo "$out" >"$work/our_checks"

  record peer_empty "$(peer empty "$frames" | peer_field 'mean_usec_per_frame=\K[0-9.]+')"
  record our_empty "$("$ours" --empty --frames "$frames" | field 'per frame us')"

  record peer_start "$(wall_ms peer_plain tower 0)"
  peer tower 0 >/dev/null
  record peer_start_rss "$(kib_to_mib)"
  record our_start "$(wall_ms "$ours" --frames 1)"
  record game_start "$(wall_ms "$game" --headless --seconds 0.01 --data-dir "$data")"
  ours_rss "$game" --headless --seconds 0.01 --data-dir "$data" >/dev/null
  record game_start_rss "$(kib_to_mib)"
  ours_rss "$game" --headless --seconds 10 --level-file "$level1" --data-dir "$data" >/dev/null
  record game_rss "$(kib_to_mib)"
  record level1_headless "$(wall_ms "$game" --headless --seconds 0.1 --level-file "$level1" --data-dir "$data")"
  record level1_drawn "$(wall_ms env SDL_VIDEODRIVER=dummy "$game" --screenshot "$work/shot.png" --after 0.1 \
    --size 1280x720 --level-file "$level1" --data-dir "$data")"
  ours_rss env SDL_VIDEODRIVER=dummy "$game" --screenshot "$work/shot.png" --after 10 --size 1280x720 \
    --level-file "$level1" --data-dir "$data" >/dev/null
  record drawn_rss "$(kib_to_mib)"
  rm -rf "$work/bot"
  record autoplay "$(wall_ms "$game" --headless --autoplay --levels 100 --data-dir "$work/bot")"
  echo "round $r of $rounds done (load average $(cut -d' ' -f1 /proc/loadavg))" >&2
done

echo
echo "work counters, first round:"
echo "  peer: $(cat "$work/peer_checks")"
grep -E '^(label writes|tween restarts|tweens alive at end|handler calls|low health frames):' "$work/our_checks" |
  sed 's/^/  ours: /'

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.0f×", a / b; else print "n/a" }'; }
row() {  # row NAME PEER OURS UNIT GOAL
  printf '| %s | %s %s | %s %s | %s | %s |\n' "$1" "$2" "$4" "$3" "$4" "$(ratio "$2" "$3")" "$5"
}
echo
echo "Side by side, medians of $rounds interleaved rounds:"
echo
echo '| figure | peer | ours | peer / ours | goal |'
echo '|---|---|---|---|---|'
row "per frame, the workload's scene (PeerWorkload)" "$(figure peer_frame)" "$(figure our_frame)" µs "≥ 50×"
row "per frame, empty scene (PeerWorkload --empty)" "$(figure peer_empty)" "$(figure our_empty)" µs "≥ 50×"
row "start-up to first frame, PeerWorkload --frames 1" "$(figure peer_start)" "$(figure our_start)" ms "≥ 25×"
row "start-up to first frame, stackfall --headless" "$(figure peer_start)" "$(figure game_start)" ms "≥ 25×"
row "peak memory, PeerWorkload 10,000 frames" "$(figure peer_rss)" "$(figure our_rss)" MiB "≥ 10×"
row "peak memory, stackfall --headless (one frame)" "$(figure peer_start_rss)" "$(figure game_start_rss)" MiB "≥ 10×"
row "peak memory, stackfall --headless (level 1, 10 s)" "$(figure peer_rss)" "$(figure game_rss)" MiB "≥ 10×"

echo
echo "The game's own figures (medians of the same rounds):"
echo
echo '| figure | ours | target |'
echo '|---|---|---|'
echo "| start-up to level 1 playing, headless (0.1 game s) | $(figure level1_headless) ms | < 300 ms |"
echo "| start-up to level 1 drawn through the front end (screenshot after 0.1 s) | $(figure level1_drawn) ms | < 300 ms |"
echo "| peak memory with the front end drawing level 1 | $(figure drawn_rss) MiB | < 150 MB |"
echo "| 100 levels autoplayed, headless | $(figure autoplay) ms | < 1000 ms |"

echo
echo "== level set-up and frames (LevelBench, median of $rounds repetitions)"
"$build/bench/LevelBench" --benchmark_repetitions="$rounds" --benchmark_report_aggregates_only=true 2>&1 |
  grep -E '_median'
echo "== drawing and screenshots at 1280x720 (RenderBench)"
"$build/bench/RenderBench" --benchmark_repetitions="$rounds" --benchmark_report_aggregates_only=true 2>&1 |
  grep -E '_median'
echo "== saving the record on disk (SaveBench)"
"$build/bench/SaveBench" --benchmark_repetitions="$rounds" --benchmark_report_aggregates_only=true 2>&1 |
  grep -E '_median'
echo "== engine scaling and transform reads (EngineBench)"
"$build/bench/EngineBench" --benchmark_repetitions="$rounds" --benchmark_report_aggregates_only=true 2>&1 |
  grep -E '_median'
echo
echo "load average at the end $(cut -d' ' -f1-3 /proc/loadavg)"
