#!/usr/bin/env bash
# Runs the optimised build's game under valgrind's memcheck: a few levels autoplayed headless under failing
# services, then a screenshot drawn offscreen (the front end's drawing path). Any memory error or definite
# leak fails. Prints one line per run with its wall time; skips with one line when valgrind is missing.
# BUILD (default build) names the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
# The window executable: the same game, dynamically linked (valgrind can only watch the heap of a program
# whose allocator it can replace, which the static `stackfall` does not allow), and it plays headless too.
game=$build/src/app/stackfall-window

if ! command -v valgrind >/dev/null || [ ! -x "$game" ]; then
  echo "memcheck: skipped, it needs valgrind (scripts/setup.sh installs it) and $game"
  exit 0
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failed=0
memcheck() {
  local name=$1
  shift
  local started=$SECONDS
  if valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \
    --errors-for-leak-kinds=definite,indirect --show-leak-kinds=definite,indirect --num-callers=30 \
    "$game" "$@" >"$scratch/$name.out" 2>"$scratch/$name.log"; then
    echo "memcheck: $name: no errors, no leaks ($((SECONDS - started)) s)"
  else
    echo "memcheck: $name: FAILED (status $?); valgrind's report follows"
    tail -80 "$scratch/$name.log"
    failed=1
  fi
}

memcheck autoplay --headless --autoplay --levels 3 --claim-rewarded --seed 3 --data-dir "$scratch/data" \
  --service-setting ads.rewarded.displayFailureRate=0.3 --service-setting ads.interstitial.fillRate=0.5 \
  --service-setting network.switchMinSeconds=2 --service-setting network.switchMaxSeconds=20
memcheck screenshot --screenshot "$scratch/shot.png" --after 2 --size 640x360 \
  --level-file content/levels/level_002.csv --service-setting ads.consentDialogState=doesNotApply
exit $failed
