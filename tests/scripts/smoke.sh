#!/usr/bin/env bash
# Starts the real game in a real X window (Xvfb), with one player profile, and checks that
# the logo and then the main menu reach the screen; then walks the help pages and the exit
# question with the mouse and keys. Screenshots stay in BUILD_DIR/smoke/.
# Usage: smoke.sh GAME_DIR BUILD_DIR
set -u
game_dir=$(cd "$1" && pwd)
build_dir=$(cd "$2" && pwd)
me=smoke
. "$(dirname "$0")/lib/xwindow.sh"
xwin_setup smoke

# A copy of the game folder, so the run writes nothing into the build, with one profile.
xwin_copy_game
write_config=$build_dir/tests/write_config
[ -x "$write_config" ] || fail "$write_config is missing (build the write_config target)"
"$write_config" "$work" Smoke >"$work/helper.log" 2>&1 || { cat "$work/helper.log"; fail "cannot write Config.cfg"; }
[ -s "$work/Config.cfg" ] || fail "no Config.cfg was written"

xwin_start_xvfb
xwin_start_game

colours() { identify -format '%k' "$out/$1.png"; }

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
alive

[ "$(colours logo)" -gt 1 ] || fail "the logo screenshot is blank"
[ "$(colours menu)" -gt 1 ] || fail "the main-menu screenshot is blank"
[ "$(differ logo menu)" -gt 10000 ] || fail "the main menu looks like the logo"

# As a player would: help, its pages, back, then the exit question. Window-relative
# positions are frame positions. Each step waits (a busy machine draws late) until the
# screen has changed from the step before.
key() { xdotool key --window "$wid" "$1"; sleep 0.3; }
# changed NEW OLD: screenshots NEW until it differs from OLD
changed() { wait_change "$2" "$1" 1000 || fail "the screen did not change from $2 to $1"; }
click 640 256; changed help1 menu   # "b_help"
click 549 443; changed help2 help1  # "b_next"
click 549 443; changed help3 help2
key Escape; key Escape; changed exit help3  # back to the menu, then the exit question
for s in help1 help2 help3 exit; do
  [ "$(colours $s)" -gt 1 ] || fail "the $s screenshot is blank"
done
click 309 385  # "b_yes": the game ends
wait_exit
echo "smoke: logo, main menu, help pages and exit question shown; screenshots in $out (${SECONDS} s)"
exit 0
