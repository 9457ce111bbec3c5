#!/usr/bin/env bash
# Checks each music module in GAME_DIR/Sounds with two XM players that are not ours:
# openmpt123 and xmp must both load it without complaint, and a render of it through openmpt123
# must neither clip nor be silent, so it sits under the sound effects.
# Usage: xm_check.sh GAME_DIR [BUILD_DIR]
set -uo pipefail

game_dir=${1:?usage: xm_check.sh GAME_DIR [BUILD_DIR]}
for tool in openmpt123 xmp python3; do
  command -v "$tool" >/dev/null || { echo "xm_check: $tool is not installed (scripts/deps.sh test)"; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $1: $2"; failures=$((failures + 1)); }

for name in 1.xm 2.xm 3.xm; do
  file="$game_dir/Sounds/$name"
  [ -s "$file" ] || { fail "$name" "missing"; continue; }
  before=$failures

  if ! info=$(openmpt123 --info "$file" 2>&1); then
    fail "$name" "openmpt123 cannot load it"; echo "$info"; continue
  fi
  grep -q 'Type\.*: xm' <<<"$info" || { fail "$name" "openmpt123 does not see an XM"; echo "$info"; }
  if grep -qiE 'warning|error|unknown|truncat|invalid' <<<"$info"; then
    fail "$name" "openmpt123 complains"; echo "$info"
  fi

  if ! loaded=$(xmp --load-only "$file" 2>&1); then
    fail "$name" "xmp cannot load it"; echo "$loaded"; continue
  fi
  grep -q 'Module type *: .*XM' <<<"$loaded" || { fail "$name" "xmp does not see an XM"; echo "$loaded"; }
  if grep -qiE 'warning|error|unrecognized|truncat|invalid|corrupt' <<<"$loaded"; then
    fail "$name" "xmp complains"; echo "$loaded"
  fi

  [ "$failures" -eq "$before" ] || continue

  # Render the first 40 seconds to 16-bit WAV and measure it.
  cp "$file" "$work/$name"
  if ! openmpt123 --quiet --render --no-float --output-type wav --end-time 40 "$work/$name" >/dev/null 2>&1 ||
     [ ! -s "$work/$name.wav" ]; then
    fail "$name" "openmpt123 cannot render it"; continue
  fi
  if ! levels=$(python3 - "$work/$name.wav" <<'EOF'
import math, struct, sys, wave
with wave.open(sys.argv[1]) as w:
    assert w.getsampwidth() == 2
    data = w.readframes(w.getnframes())
samples = struct.unpack('<%dh' % (len(data) // 2), data)
if not samples:
    print('no audio')
    sys.exit(1)
peak = max(abs(s) for s in samples) / 32768
rms = math.sqrt(sum(s * s for s in samples) / len(samples)) / 32768
peak_db = 20 * math.log10(max(peak, 1e-9))
rms_db = 20 * math.log10(max(rms, 1e-9))
print('peak %.1f dBFS, rms %.1f dBFS' % (peak_db, rms_db))
# Under the effects (they peak near -1 dBFS) but clearly audible.
sys.exit(0 if peak_db < -3 and -36 < rms_db < -14 else 1)
EOF
  ); then
    fail "$name" "levels out of range: $levels"
  else
    echo "ok   $name: $(grep -m1 'Duration' <<<"$info" | tr -s ' .'), $levels"
  fi
done

exit $((failures > 0))
