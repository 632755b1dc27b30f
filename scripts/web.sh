#!/usr/bin/env bash
# Builds the browser version into build-web/ with Debian's emscripten (installed when missing) and prints
# the address to open.
#   --serve  then serves build-web/ on 127.0.0.1 (PORT, default 8080) until interrupted;
#   --test   then plays level 1 in Debian's headless Chromium (tests/web); where emscripten, Chromium or the
#            npm driver cannot be installed, prints one "web: skipped" line and exits 0.
# BUILD_TYPE=Debug gives a debug build (the stand-ins' records go to the browser console).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=build
for arg in "$@"; do
  case "$arg" in
    --serve) mode=serve ;;
    --test) mode=test ;;
    *) echo "web.sh: unknown argument $arg (use --serve or --test)" >&2; exit 2 ;;
  esac
done

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

# Installs the Debian packages given that are missing; false when apt cannot.
install_missing() {
  local missing=()
  for p in "$@"; do installed "$p" || missing+=("$p"); done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "web.sh: installing ${missing[*]}"
  local sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q >/dev/null && \
    "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
}

skip() {
  echo "web: skipped: $1"
  exit 0
}

build_packages=(emscripten nodejs libglm-dev nlohmann-json3-dev libfmt-dev)
if [ "$mode" = test ]; then
  install_missing "${build_packages[@]}" || skip "emscripten cannot be installed here"
  install_missing chromium || skip "chromium cannot be installed here"
else
  install_missing "${build_packages[@]}"
fi

# emcc's JavaScript tools need Debian's own node modules (acorn) whichever node runs them.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
jobs=${JOBS:-$(nproc)}
emcmake cmake -S src/app/web -B build-web -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" >/dev/null
cmake --build build-web -j"$jobs"

port=${PORT:-8080}
case "$mode" in
  build)
    echo "web.sh: built build-web/index.html; serve it (scripts/web.sh --serve) and open http://127.0.0.1:$port/" ;;
  serve)
    exec node tests/web/server.mjs build-web "$port" ;;
  test)
    if [ ! -d tests/web/node_modules/playwright-core ]; then
      (cd tests/web && npm ci --no-audit --no-fund >/dev/null 2>&1) ||
        skip "playwright-core cannot be installed from the npm registry"
    fi
    CHROMIUM=$(command -v chromium) node tests/web/browser-test.mjs ;;
esac
