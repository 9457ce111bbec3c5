#!/usr/bin/env bash
# Installs the Debian packages a task needs, only those that are missing.
# Usage: scripts/deps.sh build|test
set -euo pipefail

build_pkgs=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libcurl4-openssl-dev libfontconfig-dev
  librsvg2-bin                       # renders the SVG pictures at build time
  fonts-comfortaa fonts-dejavu-core  # the game's two faces, also used inside pictures
  python3
  xdg-utils                          # opens the score page and the link file
)
test_pkgs=(
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-apps imagemagick  # the smoke test in a real window
  openbox                                  # a window manager there, for full screen
  x11-utils                                # xprop and xwininfo: the manager's and windows' state
  xmp openmpt123                           # independent checks of the music modules
  ninja-build cppcheck                     # the builds of scripts/test.sh; the source check
  clang libclang-rt-14-dev                 # the fuzz targets (libFuzzer, sanitizer run time)
)

want=("${build_pkgs[@]}")
if [ "${1:-build}" = test ]; then want+=("${test_pkgs[@]}"); fi

missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
