#!/usr/bin/env bash
# Full screen in a real X window with a window manager (openbox on Xvfb), as a desktop has:
# the options page switches the running game to full screen, clicks still land where the
# pointer shows, and the next start comes up in full screen from its first visible moment.
# Screenshots stay in BUILD_DIR/fullscreen/.
# Usage: fullscreen.sh GAME_DIR BUILD_DIR
set -u
game_dir=$(cd "$1" && pwd)
build_dir=$(cd "$2" && pwd)
me=fullscreen
. "$(dirname "$0")/lib/xwindow.sh"
xwin_need openbox xprop xwininfo # the window manager; its readiness and the window's place
xwin_setup fullscreen

xwin_copy_game
xwin_start_xvfb
screen_w=1024 # Xvfb's screen (lib/xwindow.sh)
screen_h=768
xwin_start_wm

# Full screen shows the 800 x 600 frame scaled to the whole screen (4:3, no bars here).
full_shot() {
  alive
  import -window root -quality 10 "$work/full.png" 2>/dev/null || fail "cannot take the screenshot $1"
  convert "$work/full.png" -resize 800x600! "$out/$1.png" || fail "cannot scale the screenshot $1"
}
full_click() { xdotool mousemove --window "$wid" $(($1 * screen_w / 800)) $(($2 * screen_h / 600)) click 1; }
geometry() { xdotool getwindowgeometry --shell "$wid" | sed -n 's/^\(WIDTH\|HEIGHT\)=//p' | paste -sd x; }
# The window manager frames the window once it is mapped: where its inside now lies.
placed() {
  local info
  info=$(xwininfo -id "$wid") || fail "cannot read the window's place"
  wx=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  wy=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
}
# How far two shots are apart within GEOMETRY (0 the same, 1 as far as can be), forgiving the
# blur of a scaled frame.
distance() { compare -metric RMSE "$out/$1.png[$3]" "$out/$2.png[$3]" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p'; }

# 1. First start, windowed: the name, then the options page's full-screen toggle and apply.
step=1
xwin_start_game
sleep 1
placed
# The logo lasts 650 ticks, on black; a busy machine (or a sanitizer build) ticks slower.
# The page after it shows the badge in the bottom right corner.
for _ in $(seq 80); do
  sleep 0.3
  shot 01-name
  above "$(brightness 01-name 60x60+730+530)" 0.02 && break
done
above "$(brightness 01-name 60x60+730+530)" 0.02 || fail "the name page did not follow the logo"
sleep 0.5
shot 01-name
xdotool type --window "$wid" --delay 100 "Fay"
key Return
wait_change 01-name 02-menu 20000 || fail "Enter did not lead to the main menu"
click 640 213 # "b_opt"
wait_change 02-menu 03-options 5000 || fail "the options page did not open"
click 509 234 # the full-screen toggle
sleep 0.5
click 285 433 # "b_apply"
for _ in $(seq 40); do
  [ "$(geometry)" = "${screen_w}x${screen_h}" ] && break
  sleep 0.1
done
[ "$(geometry)" = "${screen_w}x${screen_h}" ] || fail "apply left the window at $(geometry)"
sleep 0.5
full_shot 04-menu-full
above 0.05 "$(distance 02-menu 04-menu-full 800x600+0+0)" ||
  fail "the main menu does not fill the screen as it showed in the window"
note "options applied: full screen"

# 2. The exit button and the question's yes, clicked where a full screen shows them.
step=2
full_click 640 385 # "b_exit": saves the choice
sleep 1
full_shot 05-exit
[ "$(differ 04-menu-full 05-exit)" -gt 5000 ] || fail "the exit button did not open the question"
full_click 309 386 # "b_yes"
wait_exit

# 3. The next start: its window is full screen the first time it can be seen.
step=3
xwin_launch
xwin_find_window 300 0.02 || fail "no window titled Kelvaroon appeared"
first=$(geometry)
[ "$first" = "${screen_w}x${screen_h}" ] || fail "the window first showed at $first, not full screen"
sleep 2
full_shot 06-logo-full
[ "$(identify -format '%k' "$out/06-logo-full.png")" -gt 1 ] || fail "the logo does not show in full screen"
for _ in $(seq 80); do
  sleep 0.3
  full_shot 07-menu-again
  above 0.05 "$(distance 04-menu-full 07-menu-again 800x600+0+0)" && break
done
above 0.05 "$(distance 04-menu-full 07-menu-again 800x600+0+0)" || fail "the main menu did not follow the logo"
sleep 0.5
full_click 640 385
sleep 1
full_click 309 386
wait_exit
echo "fullscreen: applied from the options, clicks in full screen, the next start full screen at once; screenshots in $out (${SECONDS} s)"
exit 0
