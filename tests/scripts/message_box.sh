#!/usr/bin/env bash
# The one error box of a start with a damaged Config.cfg, in a real X window with a window
# manager (openbox on Xvfb's 1024 x 768 screen), as a player sees it: the box must be no
# wider than the game's 800 px window and lie wholly on the screen, frame included; Enter
# closes it, and the game goes on to its logo with no second box. A screenshot of the box
# and of the logo stays in BUILD_DIR/message-box/.
# Usage: message_box.sh GAME_DIR BUILD_DIR
set -u
game_dir=$(cd "$1" && pwd)
build_dir=$(cd "$2" && pwd)
me=message-box
. "$(dirname "$0")/lib/xwindow.sh"
xwin_need openbox xprop xwininfo # the window manager; the box's frame and its place
xwin_setup message-box
write_config=$build_dir/tests/write_config
[ -x "$write_config" ] || fail "$write_config is missing (build the write_config target)"
screen_w=1024 # Xvfb's screen (lib/xwindow.sh)
screen_h=768

# A settings file cut short after its third line (full screen off, music, volume): line 26,
# the number of players, is missing, so the file is damaged and reported once.
xwin_copy_game
"$write_config" "$work" Mira >"$work/helper.log" 2>&1 || { cat "$work/helper.log"; fail "cannot write Config.cfg"; }
head -n 3 "$work/Config.cfg" >"$work/short.cfg" && mv "$work/short.cfg" "$work/Config.cfg" ||
  fail "cannot cut Config.cfg short"
[ "$(wc -l <"$work/Config.cfg")" = 3 ] || fail "Config.cfg does not hold 3 lines"

xwin_start_xvfb
xwin_start_wm

# The shown windows titled as the game other than its 800 x 600 one. SDL names its box in
# UTF-8 only, which xdotool's search does not read: xwininfo lists it.
boxes() {
  local id info
  for id in $(xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "Kelvaroon": .*/\1/p'); do
    info=$(xwininfo -id "$id" 2>/dev/null) || continue
    grep -q 'Map State: IsViewable' <<<"$info" || continue
    [ "$(sed -n 's/^ *Width: //p' <<<"$info")x$(sed -n 's/^ *Height: //p' <<<"$info")" = 800x600 ] && continue
    echo "$id"
  done
}
# Whole-screen screenshot NAME.
screen_shot() { import -window root -quality 10 "$out/$1.png" 2>/dev/null || fail "cannot take the screenshot $1"; }

# 1. The box, before the game's window shows: its size and place, its frame included, once
# the window manager has framed it.
step=1
xwin_launch
box_framed() {
  alive
  box=$(boxes | head -n1)
  [ -n "$box" ] && xprop -id "$box" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='
}
until_true "no message box titled Kelvaroon appeared" box_framed
info=$(xwininfo -id "$box") || fail "cannot read the box's place"
xwin_placed "$box"
bx=$wx
by=$wy
bw=$(sed -n 's/^ *Width: //p' <<<"$info")
bh=$(sed -n 's/^ *Height: //p' <<<"$info")
# left, right, top, bottom
read -r fl fr ft fb < <(xprop -id "$box" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ,)
fl=${fl:-0} fr=${fr:-0} ft=${ft:-0} fb=${fb:-0}
screen_shot 01-box
note "the box is ${bw}x${bh} at +$bx+$by, frame $fl $fr $ft $fb (left right top bottom)"
faults=()
[ "$bw" -le 800 ] || faults+=("the box is $bw px wide, wider than the game's 800 px window")
[ $((bx - fl)) -ge 0 ] && [ $((by - ft)) -ge 0 ] &&
  [ $((bx + bw + fr)) -le $screen_w ] && [ $((by + bh + fb)) -le $screen_h ] ||
  faults+=("the box with its frame, $((bw + fl + fr))x$((bh + ft + fb)) at +$((bx - fl))+$((by - ft)), does not lie on the ${screen_w}x${screen_h} screen")

# 2. Enter closes it; the game's window shows its logo, and no other box follows.
step=2
xdotool key --window "$box" Return
box_closed() { ! xwininfo -id "$box" 2>/dev/null | grep -q 'Map State: IsViewable'; }
until_true "Enter did not close the box" box_closed
xwin_find_window || fail "no game window titled Kelvaroon appeared after the box"
wait_page logo 02-logo "the logo did not follow the box"
above 0.01 "$(brightness 02-logo 60x60+730+530)" || fail "the logo's corner is not black"
[ -z "$(boxes)" ] || { screen_shot 03-second-box; fail "a second box showed after the first"; }
note "the game went on to its logo"

if [ ${#faults[@]} -gt 0 ]; then
  step=1
  fail "$(printf '%s; ' "${faults[@]}")see $out/01-box.png"
fi
echo "message-box: the box (${bw}x${bh}) fits the window and the screen, Enter closed it, the logo followed; screenshots in $out (${SECONDS} s)"
exit 0
