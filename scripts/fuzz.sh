#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/*.cpp) with clang and runs them all at once.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
#   SECONDS  how long each target runs (default 600)
#   TARGET   fuzz target names (default: every fuzz/*.cpp)
# Settings from the environment:
#   KV_FUZZ_BUILD  build folder (default build-fuzz)
#   KV_FUZZ_WORK   where the corpora grow and crashes land (default KV_FUZZ_BUILD/work; the
#                  corpora are kept there between runs and seeded from fuzz/corpus/<name>/)
#   KV_FUZZ_JOBS   compile jobs (default: the number of cores)
# Fails when a target crashes, leaks, hangs or trips a sanitizer; the input that did it is
# kept as KV_FUZZ_WORK/<name>/crash-* (run `build-fuzz/fuzz/<name> that-file` to replay it).
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
root=$PWD
seconds=${1:-600}
shift || true
build=${KV_FUZZ_BUILD:-build-fuzz}
work=${KV_FUZZ_WORK:-$build/work}
jobs=${KV_FUZZ_JOBS:-$(nproc)}

export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for f in fuzz/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
[ ${#targets[@]} -gt 0 ] || { echo "fuzz: no targets in fuzz/"; exit 1; }

echo "fuzz: building ${targets[*]} in $build"
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKV_FUZZ=ON -DKV_BUILD_TESTS=OFF -DKV_BUILD_BENCH=OFF >"$build.configure.log" 2>&1 \
  || { cat "$build.configure.log"; echo "fuzz: configure failed"; exit 1; }
rm -f "$build.configure.log"
cmake --build "$build" -j"$jobs" --target "${targets[@]}" || { echo "fuzz: build failed"; exit 1; }

# A settings file or an image list is read whole: let their inputs grow to a real file's
# size and more (libFuzzer's default stops at 4 KiB, or at the largest seed).
target_options() {
  case $1 in
    config_fuzz) echo "-max_len=65536 -len_control=0" ;;
    imagelist_fuzz) echo "-max_len=65536" ;;
  esac
}

mkdir -p "$work"
work=$(cd "$work" && pwd)
pids=()
for t in "${targets[@]}"; do
  dir=$work/$t
  mkdir -p "$dir/corpus"
  rm -f "$dir"/crash-* "$dir"/leak-* "$dir"/timeout-* "$dir"/oom-*
  [ -d "fuzz/corpus/$t" ] && cp -r "fuzz/corpus/$t/." "$dir/corpus/"
  # The built levels are the best seeds for the level reader.
  if [ "$t" = level_fuzz ]; then
    for lv in build*/game/Data/data*.vdata; do [ -f "$lv" ] && cp "$lv" "$dir/corpus/"; done
  fi
  read -ra options <<<"$(target_options "$t")"
  (cd "$dir" && exec "$root/$build/fuzz/$t" -max_total_time="$seconds" -timeout=30 "${options[@]}" \
     -print_final_stats=1 -artifact_prefix="$dir/" "$dir/corpus" >"$dir/log" 2>&1) &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  wait "${pids[$i]}"
  rc=$?
  dir=$work/$t
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -n1)
  if [ -z "$runs" ]; then
    runs=$(grep -oE '^#[0-9]+' "$dir/log" | tail -n1 | tr -d '#')
  fi
  cov=$(grep -oE 'cov: [0-9]+' "$dir/log" | tail -n1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$dir/log" | tail -n1)
  units=$(find "$dir/corpus" -type f | wc -l)
  largest=$(find "$dir/corpus" -type f -printf '%s\n' | sort -n | tail -n1)
  if [ "$rc" -eq 0 ]; then
    echo "fuzz: $t: ok, ${runs:-?} executions in ${seconds} s (${rate:-?} a second), ${cov:-cov: ?}," \
      "corpus $units inputs, the largest ${largest:-0} bytes"
  else
    status=1
    echo "fuzz: $t: FAILED (status $rc) after ${runs:-?} executions; its log:"
    grep -vE '^#[0-9]+' "$dir/log" | tail -n 60 | sed "s/^/fuzz: $t: /"
    ls "$dir"/crash-* "$dir"/leak-* "$dir"/timeout-* "$dir"/oom-* 2>/dev/null | sed "s/^/fuzz: $t: input kept: /"
  fi
done
exit $status
