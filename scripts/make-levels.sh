#!/usr/bin/env bash
# Regenerates the levels made by the level tool (content/levels/level_005 ... level_112), both level lists,
# and the difficulty report (docs/levels.md, docs/difficulty.png), byte for byte: every level is one
# `stackfall-author create` command whose seed is its number n, or n + 1000, n + 2000, ... when the bot
# cannot win the level made with the seed before. level_001 to level_004 are written by hand
# (content/levels/README.md) and kept.
#
# The curve, by level number n:
#   - enemy columns: 2 up to level 12, 3 up to level 40, then 4;
#   - fights: from 4 at level 5 to 14 at level 112, shared out over the columns (at least 2 each);
#   - every column but the last brings one upgrade when it is taken over (two on every other column from
#     level 31), the kind turning Add, Multiple, Percent; the hero's own column holds a pick-up on every
#     fourth level; from level 6 every third level locks the first column's upgrade until one or two
#     floors of the next column are won;
#   - the level map marks the fifth level of every ten as a chest level and the tenth as a boss level: the
#     strongest enemy of the first column carries a chest on the first, the last column's strongest enemy
#     is the boss on the second, and every other level has no boss;
#   - the table writer draws the look of each enemy and makes one in five a floor of two enemies.
# Operations: balance (80 to 90 per cent of the hero's health at each enemy, in the order the hero meets
# them), shuffle (the puzzle: the enemies of a column in random order, the boss last), base=2 (two empty
# floors under every column, so that the last enemy of a column falls in the fight that takes it over).
set -euo pipefail
cd "$(dirname "$0")/.."

tool=build/src/app/stackfall-author
if [[ ! -x $tool ]]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build --target stackfall-author -j8 >/dev/null

first=5
last=112
levels=content/levels

# Rounds $1 up to a multiple of $2, at least $2.
round_up() { echo $(( ($1 + $2 - 1) / $2 * $2 )); }

make_level() {
  local n=$1
  local columns=2
  (( n > 12 )) && columns=3
  (( n > 40 )) && columns=4
  local fights=$(( 4 + (n - first) * 10 / (last - first) ))
  (( fights < 2 * columns )) && fights=$(( 2 * columns ))
  local hero=$(( 80 + 20 * (n % 4) ))
  # The hero's health as it goes, to size the Add upgrades: each fight adds 85 per cent on average.
  local healt=$hero
  local heroTower="Start=$hero"
  if (( n % 4 == 2 )); then
    local pick; pick=$(round_up $(( hero / 5 )) 10)
    heroTower+=",Add=$pick"
    healt=$(( healt + pick ))
  fi
  local args=(create --tower "$heroTower")
  local multiplies=0
  local c e entries kind k u
  for (( c = 1; c <= columns; ++c )); do
    e=$(( fights / columns + (c <= fights % columns ? 1 : 0) ))
    entries=""
    for (( k = 0; k < e; ++k )); do
      entries+="${entries:+,}Null"
      healt=$(( healt * 185 / 100 ))
    done
    if (( c < columns )); then
      local upgrades=1
      (( n > 30 && (n + c) % 2 == 0 )) && upgrades=2
      for (( u = 0; u < upgrades; ++u )); do
        kind=$(( (n + c + u) % 3 ))
        # At most two multipliers a level keep the health of the largest levels within seven digits.
        (( kind == 1 && multiplies == 2 )) && kind=2
        case $kind in
          0) local add; add=$(round_up $(( healt * 3 / 10 )) 10)
             entries+=",Add=$add"; healt=$(( healt + add )) ;;
          1) entries+=",Multiple=2"; healt=$(( healt * 2 )); multiplies=$(( multiplies + 1 )) ;;
          2) local percent=$(( 25 * (1 + (n + c) % 4) ))
             entries+=",Percent=$percent"; healt=$(( healt + healt * percent / 100 )) ;;
        esac
      done
    fi
    args+=(--tower "$entries")
  done
  if (( n >= 6 && n % 3 == 0 )); then
    local second=$(( fights / columns + (2 <= fights % columns ? 1 : 0) ))
    args+=(--lock "1:$(( second >= 3 ? 2 : 1 ))")
  fi
  (( n % 10 == 5 )) && args+=(--chest "1:$(( 50 + 10 * (n / 10 % 6) ))")
  (( n % 10 != 0 )) && args+=(--no-boss)
  local file; file="$levels/$(printf 'level_%03d' "$n").csv"
  args+=(--op balance --op shuffle --op base=2 --out "$file")
  # A floor of two enemies shows round figures and so holds a little less than balance gave it; where that
  # leaves the hero short later on, the next seed is taken.
  local attempt
  for (( attempt = 0; attempt < 20; ++attempt )); do
    "$tool" "${args[@]}" --seed $(( n + 1000 * attempt )) >/dev/null
    if "$tool" validate --quiet "$file" >/dev/null; then return; fi
  done
  echo "make-levels: no seed of level $n lets the bot win it" >&2
  exit 1
}

for (( n = first; n <= last; ++n )); do make_level "$n"; done

# The control list plays the levels in number order. The A variant plays the first three stretches of ten
# in another order: within each stretch the ordinary levels are reversed, while the first four levels (the
# tutorial and the written examples), the chest level (fifth) and the boss level (tenth) keep their places. 112 names: the loop from
# index 72 is 40 levels long, so the level map's marks stay on the chest and boss levels when it repeats.
control=()
for (( n = 1; n <= last; ++n )); do control+=("$(printf 'level_%03d' "$n")"); done
variant=("${control[@]}")
for (( s = 0; s < 3; ++s )); do
  ordinary=()
  for (( i = 0; i < 10; ++i )); do
    (( i == 4 || i == 9 || (s == 0 && i < 4) )) || ordinary+=($(( 10 * s + i )))
  done
  count=${#ordinary[@]}
  for (( j = 0; j < count; ++j )); do variant[${ordinary[j]}]=${control[${ordinary[count - 1 - j]}]}; done
done

write_list() {
  local name=$1; shift
  printf '  "%s": [\n' "$name"
  local i=0
  for level in "$@"; do
    i=$(( i + 1 ))
    printf '    "%s"%s\n' "$level" "$([[ $i -lt $# ]] && echo ,)"
  done
  printf '  ]'
}
{
  echo '{'
  write_list controlVarientLevels "${control[@]}"
  echo ','
  write_list aVarientLevels "${variant[@]}"
  echo
  echo '}'
} >"$levels/lists.json"

"$tool" validate --quiet "$levels"/level_*.csv >/dev/null
"$tool" report --markdown docs/levels.md --chart docs/difficulty.png
