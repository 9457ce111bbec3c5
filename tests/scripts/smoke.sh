#!/usr/bin/env bash
# Starts the real game in a real X window (Xvfb), with one player profile, and checks that
# the logo and then the main menu reach the screen; then walks the help pages and the exit
# question with the mouse and keys. Screenshots stay in BUILD_DIR/smoke/.
# Usage: smoke.sh GAME_DIR BUILD_DIR
set -u
game_dir=$(cd "$1" && pwd)
build_dir=$(cd "$2" && pwd)

if ! command -v Xvfb >/dev/null 2>&1; then
  echo "smoke: Xvfb is not installed; skipped"
  exit 0
fi
for tool in xdotool import compare convert; do
  command -v "$tool" >/dev/null 2>&1 || { echo "smoke: $tool is missing"; exit 1; }
done

out=$build_dir/smoke
rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "smoke: FAILED: $*"
  [ -f "$work/game.log" ] && sed 's/^/smoke: game: /' "$work/game.log"
  exit 1
}

# A copy of the game folder, so the run writes nothing into the build.
cp -r "$game_dir"/kelvaroon "$game_dir"/Data "$game_dir"/Sounds "$work"/ || fail "cannot copy the game folder"
KV_SMOKE_CONFIG_DIR=$work "$build_dir/tests/shell_tests" --gtest_filter=SmokeHelper.WriteConfigWithOneProfile \
  >"$work/helper.log" 2>&1 || { cat "$work/helper.log"; fail "cannot write Config.cfg"; }
[ -s "$work/Config.cfg" ] || fail "no Config.cfg was written"

# A display of our own; Xvfb names a free one.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"

(cd "$work" && exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ./kelvaroon >"$work/game.log" 2>&1) &
game_pid=$!

wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Kelvaroon$' 2>/dev/null | head -n1)
[ -n "$wid" ] || fail "no window titled Kelvaroon appeared"
SECONDS=0

shot() { import -window root "$out/$1.png" 2>/dev/null || fail "cannot take the screenshot $1"; }
colours() { identify -format '%k' "$out/$1.png"; }
differ() { # number of pixels that differ between two shots
  compare -metric AE "$out/$1.png" "$out/$2.png" null: 2>&1 | cut -d' ' -f1
}

sleep 2.5
shot logo
# The logo lasts 650 ticks (about 5.4 s at full speed); a busy machine may tick slower.
sleep 5
shot menu
for _ in $(seq 10); do
  [ "$(differ logo menu)" -gt 10000 ] && break
  sleep 2
  shot menu
done
kill -0 "$game_pid" 2>/dev/null || fail "the game ended by itself"

[ "$(colours logo)" -gt 1 ] || fail "the logo screenshot is blank"
[ "$(colours menu)" -gt 1 ] || fail "the main-menu screenshot is blank"
[ "$(differ logo menu)" -gt 10000 ] || fail "the main menu looks like the logo"

# As a player would: help, its pages, back, then the exit question. Window-relative
# positions are frame positions. Each step waits (a busy machine draws late) until the
# screen has changed from the step before.
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }
key() { xdotool key --window "$wid" "$1"; sleep 0.3; }
changed() { # changed NEW OLD: screenshots NEW until it differs from OLD
  for _ in $(seq 20); do
    sleep 0.5
    shot "$1"
    [ "$(differ "$2" "$1")" -gt 1000 ] && return 0
  done
  fail "the screen did not change from $2 to $1"
}
click 640 256; changed help1 menu   # "b_help"
click 549 443; changed help2 help1  # "b_next"
click 549 443; changed help3 help2
key Escape; key Escape; changed exit help3  # back to the menu, then the exit question
for s in help1 help2 help3 exit; do
  [ "$(colours $s)" -gt 1 ] || fail "the $s screenshot is blank"
done
click 309 385  # "b_yes": the game ends
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game_pid" 2>/dev/null; then fail "the exit question's yes did not end the game"; fi
wait "$game_pid"; rc=$?; game_pid=""
[ "$rc" -eq 0 ] || fail "the game ended with status $rc"
echo "smoke: logo, main menu, help pages and exit question shown; screenshots in $out (${SECONDS} s)"
exit 0
