#!/usr/bin/env bash
# Plays one level with the bot in a real window on a virtual X display (Xvfb), built with AddressSanitizer
# and UndefinedBehaviorSanitizer (build-sanitize), and requires a clean exit: no sanitizer report, and no
# leak but the one inside the system's D-Bus library that tests/robustness/lsan.supp names.
# SDL draws with its software renderer: with its OpenGL one, Mesa's software driver is unloaded at exit and
# LeakSanitizer counts what that driver still held as leaks of an unknown module (see docs/robustness.md).
# Skips with one line when Xvfb or the sanitizer build is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build-sanitize}
game=$build/src/app/stackfall

if ! command -v Xvfb >/dev/null || [ ! -x "$build/src/app/stackfall-window" ]; then
  echo "window check: skipped, it needs Xvfb (scripts/setup.sh installs it) and the sanitizer build's window"
  exit 0
fi

scratch=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it to the file.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$scratch/display" ] && break
  sleep 0.1
done
if [ ! -s "$scratch/display" ]; then
  echo "window check: FAILED, Xvfb did not start"
  cat "$scratch/xvfb.log"
  exit 1
fi

started=$SECONDS
status=0
DISPLAY=":$(cat "$scratch/display")" SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  LSAN_OPTIONS="suppressions=$PWD/tests/robustness/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$game" --autoplay --levels 1 --seed 1 >"$scratch/out" 2>"$scratch/err" || status=$?
if [ "$status" -eq 0 ] && grep -q "^total 1 levels 1 won" "$scratch/out" && ! grep -q "no window" "$scratch/out"; then
  echo "window check: one level played in a window under the sanitizers, clean exit ($((SECONDS - started)) s)"
  exit 0
fi
echo "window check: FAILED (status $status); the output follows"
cat "$scratch/out"
grep -v '^ALSA lib' "$scratch/err" | tail -80
exit 1
