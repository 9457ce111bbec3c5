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

# 1. The logo, then the main menu after it (a profile exists).
step=1
wait_page logo logo "the logo did not show"
wait_page menu menu "the main menu did not follow the logo"
[ "$(differ logo menu)" -gt 10000 ] || fail "the main menu looks like the logo"

# 2. As a player would: help, its pages, back, then the exit question. Each step waits
# until the page it leads to shows, whatever the machine's speed.
step=2
click 640 256 # "b_help"
wait_page help1 help1 "the help button did not open the first help page"
click 549 443 # "b_next"
wait_page help2 help2 "next did not turn to the second help page"
click 549 443
wait_page help3 help3 "next did not turn to the third help page"
key Escape
wait_page menu menu-again "Esc did not leave the help pages for the main menu"
key Escape
wait_page exit exit "Esc on the main menu did not show the exit question"
for s in logo menu help1 help2 help3 exit; do
  [ "$(colours $s)" -gt 1 ] || fail "the $s screenshot is blank"
done
click 309 385 # "b_yes": the game ends
wait_exit
echo "smoke: logo, main menu, help pages and exit question shown; screenshots in $out (${SECONDS} s)"
exit 0
