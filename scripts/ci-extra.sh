#!/usr/bin/env bash
# The release checks that follow the main test run (scripts/test.sh runs them):
#   1. the whole test suite built again with AddressSanitizer and UndefinedBehaviorSanitizer
#      and run with ctest;
#   2. every libFuzzer target (fuzz/*.cpp) built with clang and run for a minute, all at once,
#      from its seeds in fuzz/corpus/<name>/ (copied, so the repository stays as it is);
#   3. cppcheck over src/: bugs and portability, no style.
# Any finding fails the run. Usage: scripts/ci-extra.sh [sanitize|fuzz|lint]... (default: all)
# KV_FUZZ_SECONDS changes the fuzzing time (default 60).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)
san=$root/tests/sanitizers
stages=("$@")
[ ${#stages[@]} -gt 0 ] || stages=(lint sanitize fuzz)

# Stop at the first report; leaks count as failures except the system libraries' own.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:strict_string_checks=1:check_initialization_order=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$san/ubsan.supp"
export LSAN_OPTIONS="suppressions=$san/lsan.supp:print_suppressions=0"
# No compiler cache: every build here compiles what it runs.
export CCACHE_DISABLE=1
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER

ninja_build() { # configure with Ninja, starting afresh when the folder used another generator
  local dir=$1; shift
  if [ -f "$dir/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$dir/CMakeCache.txt"; then
    rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
  fi
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

lint() {
  echo "ci-extra: cppcheck over src/"
  local out
  out=$(mktemp)
  # error, warning and portability findings; style and performance advice is left out.
  cppcheck --std=c++20 --language=c++ -I src --enable=warning,portability \
    --inline-suppr --suppressions-list="$san/cppcheck.supp" --error-exitcode=1 -j"$jobs" -q \
    --template='{file}:{line}: {severity}({id}): {message}' src 2>"$out" || {
    cat "$out"; rm -f "$out"; echo "ci-extra: cppcheck FAILED"; return 1; }
  if [ -s "$out" ]; then cat "$out"; rm -f "$out"; echo "ci-extra: cppcheck FAILED"; return 1; fi
  rm -f "$out"
  echo "ci-extra: cppcheck clean"
}

sanitize_build() {
  echo "ci-extra: building the test suite with ASan and UBSan (build-test-asan)"
  # -O1 and line tables only: a quicker build whose reports still name file and line.
  # Warnings are the main build's business (scripts/test.sh builds with -Werror).
  ninja_build build-test-asan -DKV_BUILD_TESTS=ON -DKV_SANITIZE=ON -DKV_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
  cmake --build build-test-asan -j"$jobs"
}

sanitize_test() {
  echo "ci-extra: running the test suite with ASan and UBSan"
  (cd build-test-asan && ctest --output-on-failure --no-tests=error -j"$jobs" --timeout 900)
}

sanitize() { sanitize_build && sanitize_test; }

fuzz() {
  local work
  work=$(mktemp -d)
  echo "ci-extra: fuzzing ${KV_FUZZ_SECONDS:-60} s per target (build-test-fuzz)"
  KV_FUZZ_BUILD=build-test-fuzz KV_FUZZ_WORK=$work scripts/fuzz.sh "${KV_FUZZ_SECONDS:-60}" \
    || { echo "ci-extra: fuzzing FAILED; inputs kept in $work"; return 1; }
  rm -rf "$work"
}

timed() {
  local start=$SECONDS
  "$@"
  local rc=$?
  echo "ci-extra: $1 done in $((SECONDS - start)) s (status $rc)"
  return $rc
}

if [ ${#stages[@]} -eq 3 ] && [ "${stages[*]}" = "lint sanitize fuzz" ]; then
  # All three: the sanitizer build first, then its tests while the fuzzers (built with
  # clang) and cppcheck run beside them; their reports follow the tests' output.
  logs=$(mktemp -d)
  timed sanitize_build
  (timed fuzz >"$logs/fuzz.log" 2>&1) &
  fuzz_pid=$!
  (timed lint >"$logs/lint.log" 2>&1) &
  lint_pid=$!
  status=0
  timed sanitize_test || status=1
  wait "$lint_pid" || status=1
  cat "$logs/lint.log"
  wait "$fuzz_pid" || status=1
  cat "$logs/fuzz.log"
  rm -rf "$logs"
  [ "$status" -eq 0 ] || { echo "ci-extra: FAILED"; exit 1; }
  echo "ci-extra: sanitizers, fuzzers and cppcheck passed"
  exit 0
fi

for s in "${stages[@]}"; do
  case $s in
    lint|sanitize|fuzz) timed "$s" ;;
    *) echo "ci-extra: unknown stage $s (lint, sanitize, fuzz)"; exit 2 ;;
  esac
done
