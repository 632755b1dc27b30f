#!/usr/bin/env bash
# Installs the Debian packages the project builds with; does nothing when all of them are present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libglm-dev nlohmann-json3-dev libsqlite3-dev libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev libimgui-dev
  fonts-dejavu-core
  clang-14 libclang-rt-14-dev lld
  valgrind xvfb
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
