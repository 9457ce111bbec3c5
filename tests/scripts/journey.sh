#!/usr/bin/env bash
# A player's first evening, in a real X window (Xvfb) driven by xdotool: a fresh game folder
# without Config.cfg; the logo; a name typed (with one Backspace) and confirmed with Enter;
# the main menu's Play and the first level group; the diver steered right until it takes a
# crystal (the score on the status panel changes); pause and resume; Esc and the quit-level
# question's yes; the high-score table; Esc to the exit question and its yes.
# Every step keeps a screenshot in BUILD_DIR/journey/ and checks that the screen changed
# where it should (ImageMagick `compare -metric AE`), and that the pause froze the level.
# Usage: journey.sh GAME_DIR BUILD_DIR
set -u
game_dir=$(cd "$1" && pwd)
build_dir=$(cd "$2" && pwd)
me=journey
. "$(dirname "$0")/lib/xwindow.sh"
xwin_setup journey
held=""
xwin_before_cleanup() { [ -n "$held" ] && xdotool keyup "$held" 2>/dev/null; }

xwin_copy_game  # a first start: no Config.cfg
xwin_start_xvfb
xwin_start_game

hud=100x40+316+540      # the score, centred on x 366 of the status panel
strip=800x75+0+525      # the status panel
field=800x520+0+0       # the water above it
panel_png=$build_dir/assets/art/game/panel.png
# Normalised root-mean-square distance between a region of a shot and a picture file.
distance() {
  convert "$out/$1.png" -crop "$2" +repage "$work/r.png" &&
    compare -metric RMSE "$work/r.png" "$3" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p'
}

# 1. The logo: it fades in on black and cannot be skipped.
step=1
wait_not_blank 01-logo || fail "the logo screenshot is blank"
above 0.01 "$(brightness 01-logo 60x60+730+530)" || fail "the logo's corner is not black"
note "logo shown"

# 2. The name-entry page (no Config.cfg, so no profile): its background fills the frame.
step=2
ok=0
for _ in $(seq 60); do
  sleep 0.5
  shot 02-name
  if above "$(brightness 02-name 60x60+730+530)" 0.02 && [ "$(differ 01-logo 02-name)" -gt 20000 ]; then
    ok=1; break
  fi
done
[ "$ok" = 1 ] || fail "the name-entry page did not follow the logo"
sleep 0.5
shot 02-name
note "name-entry page"

# 3. A name: three letters, Backspace takes the last one, Enter confirms it.
step=3
xdotool type --window "$wid" --delay 120 "Rqx"
sleep 0.5
shot 03-typed
[ "$(differ 02-name 03-typed 300x60+260+285)" -gt 50 ] || fail "the typed name does not show in the edit"
key BackSpace
sleep 0.5
shot 03-backspace
[ "$(differ 03-typed 03-backspace 300x60+260+285)" -gt 20 ] || fail "Backspace removed nothing"
key Return
wait_change 03-backspace 04-menu 20000 || fail "Enter did not lead to the main menu"
sleep 0.5
shot 04-menu
[ -s "$work/Config.cfg" ] || fail "confirming the first name did not write Config.cfg"
note "name confirmed; main menu"

# 4. Play, then the first level group: a new game at level 1 (loading, intro, play).
step=4
click 640 170  # "b_stgame"
wait_change 04-menu 05-groups 20000 || fail "Play did not open the level-group page"
sleep 0.5
shot 05-groups
click 169 166  # "b1"
wait_change 05-groups 06-start 20000 || fail "the first group did not start a game"
# Play has begun when the status panel shows at the bottom; without its picture at hand,
# the level intro's 400 ticks are waited out instead.
ok=0
for _ in $(seq 100); do
  sleep 0.3
  shot 07-play
  if [ -f "$panel_png" ]; then
    d=$(distance 07-play "$strip" "$panel_png")
    [ -n "$d" ] && ! above "$d" 0.12 && { ok=1; break; }
  else
    sleep 8; shot 07-play; ok=1; break
  fi
done
[ "$ok" = 1 ] || fail "play did not begin (no status panel at the bottom)"
note "level 1 is playing"

# 5. Swim right until a crystal is taken: the score on the panel changes. Level 1 has
# crystals straight to the right of the start; should it change, the diver sweeps back and
# forth, sinking a little on each sweep, until it meets one.
step=5
ok=0
for dir in Right Left Right Left; do
  xdotool keydown --window "$wid" "$dir"
  held=$dir
  for _ in $(seq 30); do
    sleep 0.2
    shot 08-crystal
    [ "$(differ 07-play 08-crystal "$hud")" -gt 30 ] && { ok=1; break; }
  done
  xdotool keyup --window "$wid" "$dir"
  held=""
  [ "$ok" = 1 ] && break
done
[ "$ok" = 1 ] || fail "no crystal was taken while swimming (the score did not change)"
[ "$(differ 07-play 08-crystal "$field")" -gt 500 ] || fail "the diver did not move"
note "a crystal was taken"

# 6. Pause: the panel shows and the level stands still; P again resumes and it moves on.
step=6
key p
wait_change 08-crystal 09-pause 3000 "$field" || fail "P did not show the pause"
sleep 1
shot 09-pause-later
[ "$(differ 09-pause 09-pause-later 500x260+300+260)" -lt 50 ] || fail "the level moved during the pause"
key p
sleep 0.5
shot 10-resumed
[ "$(differ 09-pause-later 10-resumed "$field")" -gt 3000 ] || fail "P did not resume play"
sleep 1
shot 10-resumed-later
[ "$(differ 10-resumed 10-resumed-later "$field")" -gt 50 ] || fail "the level did not move on after the pause"
note "paused and resumed"

# 7. Esc: the quit-level question; its yes ends the game and shows the main menu.
step=7
key Escape
wait_change 10-resumed-later 11-quit 3000 "$field" || fail "Esc did not show the quit-level question"
sleep 0.5
shot 11-quit
click 326 355  # "b_yes1"
wait_change 11-quit 12-menu 20000 || fail "yes on the quit-level question did not end the game"
sleep 0.5
shot 12-menu
[ "$(differ 04-menu 12-menu 260x250+530+151)" -lt 2000 ] || fail "the quit-level yes did not lead to the main menu"
note "game quit; main menu"

# 8. The high-score table, then Esc back to the main menu.
step=8
click 640 299  # "b_hiscr"
wait_change 12-menu 13-scores 20000 || fail "the high-score button did not open the table"
sleep 0.5
shot 13-scores
key Escape
wait_change 13-scores 14-menu 20000 || fail "Esc did not leave the high-score table"
note "high scores shown"

# 9. Esc on the main menu: the exit question; its yes closes the game.
step=9
sleep 0.5
shot 14-menu
key Escape
wait_change 14-menu 15-exit 5000 || fail "Esc on the main menu did not show the exit question"
sleep 0.5
shot 15-exit
click 309 386  # "b_yes"
wait_exit
[ -s "$work/Config.cfg" ] || fail "Config.cfg is gone"
note "the journey ended; screenshots in $out"
exit 0
