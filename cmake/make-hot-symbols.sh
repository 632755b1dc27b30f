#!/usr/bin/env bash
# Writes cmake/hot-symbols.txt: the functions the game binary runs in a typical launch (a first launch, a
# returning player's launch, a level played twice for ten seconds, a few levels won by the bot), as the
# linker names them. The Release link lays these out first and together, so a run maps a small part of the
# executable instead of touching nearly every 64 KiB of it (the kernel maps the pages around each one it
# faults in).
# Usage: cmake/make-hot-symbols.sh [release-build-dir]   (default: build-rel; needs valgrind)
# Rerun it after large changes to the code a launch runs; a stale list still links, only less compactly.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build-rel}"
game="$build/src/app/stackfall"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

[[ -x "$game" ]] || { echo "make-hot-symbols: no game binary at $game (build Release first)" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "make-hot-symbols: valgrind is not installed" >&2; exit 1; }

profile() {  # profile NAME ARGS...: one run under callgrind with the address of every instruction it ran
  local name=$1
  shift
  valgrind --tool=callgrind --dump-instr=yes --callgrind-out-file="$work/$name.out" "$game" "$@" \
    >/dev/null 2>"$work/$name.log" || { cat "$work/$name.log" >&2; exit 1; }
}

# The level played on the player's folder stores a record, which later launches read; a level played again
# runs what a first play does not (the ad service starting for a player who has played before).
level1="$root/content/levels/level_001.csv"
profile first --headless --seconds 0.01 --data-dir "$work/player"
profile firstlevel --headless --seconds 10 --level-file "$level1" --data-dir "$work/player"
profile level --headless --seconds 10 --level-file "$level1" --data-dir "$work/player"
profile returning --headless --seconds 0.01 --data-dir "$work/player"
profile bot --headless --autoplay --levels 3 --data-dir "$work/bot"

# The functions holding those addresses, by the binary's symbol table, under every name at their address:
# the linker orders sections by any of their names, but not by an indirect function's name (strlen), only by
# its resolver's (strlen_ifunc), which runs once at start-up. A returning player's launch comes first, then
# a level in play, then what only a first launch and the bot's levels run, so a short run maps only the
# front of the list; within each run's part the functions keep their order in the profiled binary, so the
# list changes little from one profile to the next.
nm -n -S --defined-only "$game" | awk '$3 ~ /^[tTwW]$/' >"$work/symbols"
awk '
  function number(text,    value, i, digit) {  # decimal, or hexadecimal with or without "0x"
    if (text !~ /^0x/ && !hexadecimal) return text + 0
    sub(/^0x/, "", text)
    value = 0
    for (i = 1; i <= length(text); i++) value = value * 16 + index("0123456789abcdef", substr(text, i, 1)) - 1
    return value
  }
  FNR == NR {
    hexadecimal = 1
    address = number($1)
    if (n == 0 || address != start[n]) { n++; start[n] = address; size[n] = 0; names[n] = "" }
    if (number($2) > size[n]) size[n] = number($2)
    names[n] = names[n] " " $4
    next
  }
  FNR == 1 { position = 0; hexadecimal = 0; run++ }
  /^[0-9+*-]/ {
    if ($1 ~ /^\+/) position += number(substr($1, 2))
    else if ($1 ~ /^-/) position -= number(substr($1, 2))
    else if ($1 != "*") position = number($1)
    if (position in looked) next
    looked[position] = 1
    low = 1; high = n
    while (low < high) {
      middle = int((low + high + 1) / 2)
      if (start[middle] <= position) low = middle; else high = middle - 1
    }
    if (start[low] <= position && position < start[low] + size[low] && !(low in written)) {
      written[low] = 1
      print run "\t" low "\t" names[low]
    }
  }
' "$work/symbols" "$work/returning.out" "$work/level.out" "$work/firstlevel.out" "$work/first.out" \
  "$work/bot.out" |
  sort -k1,1n -k2,2n | cut -f3 | tr ' ' '\n' | grep . >"$work/hot"
# C++ functions (names from "_Z") come first: each has a section of its own. The C libraries' objects (SQLite,
# the C library) hold many functions in one section, of which a run touches a few, so they follow together
# rather than spread their untouched code between the C++ functions.
# Last come the other versions of each indirect function the runs resolved (strlen_ifunc: __strlen_avx2,
# __strlen_sse2, ...; __powf_ifunc: __powf_fma, ...): the one a machine picks depends on its processor, and
# under valgrind it may not be the one picked natively.
sed -n 's/^\(.*\)_ifunc$/\1/p' "$work/hot" | sed 's/^_*//' | sort -u >"$work/indirect"
awk 'NR == FNR { family[$1] = 1; next }
     { name = $4; sub(/^_*/, "", name); for (cut = length(name); cut > 1; cut--)
         if (substr(name, cut, 1) == "_" && (substr(name, 1, cut - 1) in family)) { print $4; break } }' \
  "$work/indirect" "$work/symbols" | grep -v '_ifunc$' >"$work/versions"
{ grep '^_Z' "$work/hot"; grep -v '^_Z' "$work/hot"; grep -vxF -f "$work/hot" "$work/versions"; } \
  >"$root/cmake/hot-symbols.txt"
echo "make-hot-symbols: $(wc -l <"$root/cmake/hot-symbols.txt") names in cmake/hot-symbols.txt"
