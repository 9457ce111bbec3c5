#!/usr/bin/env bash
# The packed image lists agree with their manifests, and the build graph renders each
# picture from its own SVG alone, so one changed source costs one render and the pack.
# Usage: art_pipeline.sh GAME_DIR BUILD_DIR
set -euo pipefail
game_dir=$1
build_dir=$2
src_dir=$(cd "$(dirname "$0")/../.." && pwd)
oilpack=$build_dir/tools/oilpack/oilpack
fail=0
# The build graph is read with ninja: without it the script is skipped, or fails under CI.
if [ -f "$build_dir/build.ninja" ] && ! command -v ninja >/dev/null 2>&1; then
  case ${CI:-} in
    "" | false | 0) echo "art_pipeline: ninja is not installed (scripts/deps.sh test); skipped"; exit 77 ;;
    *) echo "art_pipeline: FAILED: ninja is not installed, and CI runs every test (scripts/deps.sh test)"; exit 1 ;;
  esac
fi

for pair in menu:data1.oil game:data2.oil; do
  folder=${pair%%:*}
  oil=$game_dir/Data/${pair#*:}
  manifest=$src_dir/assets/art/$folder/manifest.txt
  [ -f "$manifest" ] || continue
  # key tile_width tile_height tile_count, in manifest order
  want=$(grep -v '^[[:space:]]*#' "$manifest" | awk 'NF { print $1, $2, $3, $4 }')
  got=$("$oilpack" --list "$oil")
  if [ "$want" != "$got" ]; then
    echo "FAIL: $oil does not match $manifest:"
    diff <(echo "$want") <(echo "$got") || true
    fail=1
  fi

  if [ -f "$build_dir/build.ninja" ]; then
    # Every rendered sheet feeds the pack ...
    # ninja names outputs inside the build folder relative to it
    rel=$(realpath --relative-to="$build_dir" "$oil")
    inputs=$(ninja -C "$build_dir" -t query "$rel" | sed -n '/input:/,/outputs:/p')
    for key in $(echo "$want" | awk '{ print $1 }'); do
      png=assets/art/$folder/$key.png
      if ! grep -q "$png\$" <<<"$inputs"; then
        echo "FAIL: $png is not an input of $oil"
        fail=1
        continue
      fi
      # ... and each sheet is rendered from its own SVG only.
      svg=$(awk -v k="$key" '$1 == k { print $5 }' "$manifest")
      # (order-only "||" inputs are the tools, built first; they do not trigger a render)
      own=$(ninja -C "$build_dir" -t query "$png" | sed -n '/input:/,/outputs:/p' |
        grep -v 'input:\|outputs:\|||' | sed 's/^[[:space:]|]*//')
      if [ "$(echo "$own" | grep -c .)" != 1 ] || ! grep -q "assets/art/$folder/$svg\$" <<<"$own"; then
        echo "FAIL: $png should depend on $svg alone, depends on: $own"
        fail=1
      fi
    done
  fi
done

[ $fail = 0 ] && echo "image lists match their manifests"
exit $fail
