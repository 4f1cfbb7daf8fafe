#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, only when one is missing.
set -euo pipefail
packages=(
  cmake g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  fontconfig libfontconfig-dev fonts-nanum fonts-league-spartan
  clang libclang-rt-14-dev clang-format-14
  xvfb xdotool time libgl1-mesa-dri
  emscripten chromium desktop-file-utils
  python3-fonttools python3-brotli librsvg2-bin
)
# The browser tests run on node (and npm); any node from version 18 serves, Debian's or another.
command -v node >/dev/null && command -v npm >/dev/null || packages+=(nodejs npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
fi
