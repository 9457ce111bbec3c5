#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test;
# then the release checks of scripts/ci-extra.sh: the suite again under ASan and UBSan, each
# fuzz target for a minute, cppcheck over src/. Fails at the first failing step.
# KV_QUICK=1 stops after the main test run.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
scripts/deps.sh test
export CCACHE_DISABLE=1
# Ninja builds; a folder made earlier by another generator is configured afresh.
if [ -f build-test/CMakeCache.txt ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' build-test/CMakeCache.txt; then
  rm -rf build-test/CMakeCache.txt build-test/CMakeFiles
fi
# The tests are switched on here, whatever an older configure left in the cache; and a run
# that finds no tests fails.
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_WERROR=ON -DKV_BUILD_TESTS=ON >/dev/null
cmake --build build-test -j"$(nproc)"
(cd build-test && ctest --output-on-failure --no-tests=error -j"$(nproc)" --timeout 600)
echo "test: main suite passed after $((SECONDS - start)) s"
if [ "${KV_QUICK:-0}" != 1 ]; then
  scripts/ci-extra.sh
fi
echo "test: everything passed in $((SECONDS - start)) s"
