#!/usr/bin/env bash
# Full screen in a real X window with a window manager (openbox on Xvfb), as a desktop has:
# the options page switches the running game to full screen, clicks still land where the
# pointer shows, and the next start comes up in full screen before it shows anything.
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
full_size() { [ "$(geometry)" = "${screen_w}x${screen_h}" ]; }
# How far two shots are apart within GEOMETRY (0 the same, 1 as far as can be), forgiving the
# blur of a scaled frame.
distance() { compare -metric RMSE "$out/$1.png[$3]" "$out/$2.png[$3]" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p'; }
# The main menu's buttons, its badge and the water beside them: the menu's lights, which
# pulse from a random start, and the resting pointer lie elsewhere. A frame scaled or placed
# wrongly is 0.29 off there.
steady=280x500+520+100

# 1. First start, windowed: the name, then the options page's full-screen toggle and apply.
step=1
xwin_start_game
# The logo lasts 650 ticks, on black; a busy machine (or a sanitizer build) ticks slower.
wait_page name 01-name "the name page did not follow the logo"
xdotool type --window "$wid" --delay 100 "Fay"
key Return
wait_page menu 02-menu "Enter did not lead to the main menu"
click 640 213 # "b_opt"
wait_page options 03-options "the options page did not open"
click 509 234 # the full-screen toggle
park 03-toggled
click 285 433 # "b_apply"
until_true "apply did not make the window ${screen_w}x${screen_h}" full_size
shooter=full_shot
wait_page menu 04-menu-full "the main menu did not follow apply in full screen"
above 0.05 "$(distance 02-menu 04-menu-full "$steady")" ||
  fail "the main menu does not fill the screen as it showed in the window"
note "options applied: full screen"

# 2. The exit button and the question's yes, clicked where a full screen shows them.
step=2
full_click 640 385 # "b_exit": saves the choice
wait_page exit 05-exit "the exit button did not open the question"
full_click 309 386 # "b_yes"
wait_exit

# 3. The next start: its window is full screen before it shows anything. The window may be
# seen for a moment at its windowed size, blank: the game asks for full screen as it shows
# the window, and a starved game asks late. A picture in it would be a windowed start.
step=3
xwin_launch
xwin_find_window 0.02 || fail "no window titled Kelvaroon appeared"
first=$(geometry)
end=$((SECONDS + wait_limit))
until full_size; do
  import -window "$wid" "$out/06-first.png" 2>/dev/null &&
    [ "$(identify -format '%wx%h' "$out/06-first.png")" != "${screen_w}x${screen_h}" ] &&
    [ "$(colours 06-first)" -gt 1 ] && fail "the window showed a picture at $first, not full screen (06-first.png)"
  [ "$SECONDS" -lt "$end" ] || fail "the window stayed at $(geometry), not full screen (waited $wait_limit s)"
  sleep 0.02
done
[ "$first" = "${screen_w}x${screen_h}" ] || note "the window showed blank at $first before full screen"
wait_page logo 06-logo-full "the logo does not show in full screen"
wait_page menu 07-menu-again "the main menu did not follow the logo"
above 0.05 "$(distance 04-menu-full 07-menu-again "$steady")" || fail "the main menu does not show as after apply"
full_click 640 385
wait_page exit 08-exit-again "the exit button did not open the question"
full_click 309 386
wait_exit
echo "fullscreen: applied from the options, clicks in full screen, the next start full screen at once; screenshots in $out (${SECONDS} s)"
exit 0
