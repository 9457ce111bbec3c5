#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it from its folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKV_BUILD_TESTS=OFF -DKV_BUILD_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)"
cd build/game
exec ./kelvaroon
