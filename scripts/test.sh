#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors, in RelWithDebInfo and
# in Release (what scripts/play.sh builds), and runs every test in the first; then the release
# checks of scripts/ci-extra.sh: the suite again under ASan and UBSan, each fuzz target for a
# minute, cppcheck over src/. Fails at the first failing step.
# KV_QUICK=1 stops after the main test run.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
scripts/deps.sh test
export CCACHE_DISABLE=1
# Ninja builds with warnings as errors; a folder made earlier by another generator is
# configured afresh.
configure() {
  local dir=$1; shift
  if [ -f "$dir/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$dir/CMakeCache.txt"; then
    rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
  fi
  cmake -S . -B "$dir" -G Ninja -DKV_WERROR=ON "$@" >/dev/null
}
# The tests are switched on here, whatever an older configure left in the cache; and a run
# that finds no tests fails.
configure build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_BUILD_TESTS=ON
cmake --build build-test -j"$(nproc)"
# GCC warns at -O3 where it is silent at -O2: the Release build is only built, tests and
# benchmarks too, so that no warning waits there for the first player.
configure build-test-release -DCMAKE_BUILD_TYPE=Release -DKV_BUILD_TESTS=ON -DKV_BUILD_BENCH=ON
cmake --build build-test-release -j"$(nproc)"
(cd build-test && ctest --output-on-failure --no-tests=error -j"$(nproc)" --timeout 600)
echo "test: main suite passed after $((SECONDS - start)) s"
if [ "${KV_QUICK:-0}" != 1 ]; then
  scripts/ci-extra.sh
fi
echo "test: everything passed in $((SECONDS - start)) s"
