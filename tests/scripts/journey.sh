#!/usr/bin/env bash
# A player's first evening, in a real X window (Xvfb) driven by xdotool: a fresh game folder
# without Config.cfg; the logo; a name typed (with one Backspace) and confirmed with Enter;
# the main menu's Play and the first level group; the diver steered right until it takes a
# crystal (the score on the status panel changes); pause and resume; Esc and the quit-level
# question's yes; the high-score table; Esc to the exit question and its yes.
# Every step waits for the page it leads to (lib/xwindow.sh: wait_page), keeps a screenshot
# in BUILD_DIR/journey/ and checks that the screen changed where it should (ImageMagick
# `compare -metric AE`), and that the pause froze the level.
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
field=800x520+0+0       # the water above it
edit=300x60+260+285     # the name's edit

# 1. The logo: it fades in on black and cannot be skipped.
step=1
wait_page logo 01-logo "the logo did not show"
above 0.01 "$(brightness 01-logo 60x60+730+530)" || fail "the logo's corner is not black"
note "logo shown"

# 2. The name-entry page (no Config.cfg, so no profile).
step=2
wait_page name 02-name "the name-entry page did not follow the logo"
note "name-entry page"

# 3. A name: three letters, Backspace takes the last one, Enter confirms it. Each check
# looks at a frame drawn after the keys were handled (see park).
step=3
xdotool type --window "$wid" --delay 120 "Rqx"
park 03-typed
changed 02-name 03-typed "$edit" 50 || fail "the typed name does not show in the edit"
key BackSpace
park 03-backspace
changed 03-typed 03-backspace "$edit" 20 || fail "Backspace removed nothing"
key Return
wait_page menu 04-menu "Enter did not lead to the main menu"
[ -s "$work/Config.cfg" ] || fail "confirming the first name did not write Config.cfg"
note "name confirmed; main menu"

# 4. Play, then the first level group: a new game at level 1 (loading, intro, play). Play
# has begun when the status panel shows at the bottom.
step=4
click 640 170  # "b_stgame"
wait_page groups 05-groups "Play did not open the level-group page"
click 169 166  # "b1"
wait_page play 07-play "the first group did not start a game (no status panel at the bottom)"
note "level 1 is playing"

# 5. Swim right until a crystal is taken: the score on the panel changes. Level 1 has
# crystals straight to the right of the start; should it change, the diver sweeps back and
# forth, sinking a little on each sweep, until it meets one.
step=5
ok=0
for dir in Right Left Right Left; do
  xdotool keydown --window "$wid" "$dir"
  held=$dir
  end=$((SECONDS + wait_limit / 2))
  while [ "$SECONDS" -lt "$end" ]; do
    sleep 0.2
    shot 08-crystal
    changed 07-play 08-crystal "$hud" 30 && { ok=1; break; }
  done
  xdotool keyup --window "$wid" "$dir"
  held=""
  [ "$ok" = 1 ] && break
done
[ "$ok" = 1 ] || fail "no crystal was taken while swimming (the score did not change)"
changed 07-play 08-crystal "$field" 500 || fail "the diver did not move"
note "a crystal was taken"

# 6. Pause: the panel shows and the level stands still; P again resumes and it moves on.
step=6
key p
wait_page pause 09-pause "P did not show the pause"
sleep 1
park 09-pause-later  # a frame the game drew after that second
[ "$(differ 09-pause 09-pause-later 500x260+300+260)" -lt 50 ] || fail "the level moved during the pause"
key p
wait_shot 10-resumed "P did not resume play" off_page pause 10-resumed
changed 09-pause-later 10-resumed "$field" 3000 || fail "P did not resume play"
wait_shot 10-resumed-later "the level did not move on after the pause" changed 10-resumed 10-resumed-later "$field" 50
note "paused and resumed"

# 7. Esc: the quit-level question; its yes ends the game and shows the main menu.
step=7
key Escape
wait_page quit 11-quit "Esc did not show the quit-level question"
click 326 355  # "b_yes1"
wait_page menu 12-menu "yes on the quit-level question did not end the game"
[ "$(differ 04-menu 12-menu 260x250+530+151)" -lt 2000 ] || fail "the quit-level yes did not lead to the main menu"
note "game quit; main menu"

# 8. The high-score table, then Esc back to the main menu.
step=8
click 640 299  # "b_hiscr"
wait_page scores 13-scores "the high-score button did not open the table"
key Escape
wait_page menu 14-menu "Esc did not leave the high-score table"
note "high scores shown"

# 9. Esc on the main menu: the exit question; its yes closes the game.
step=9
key Escape
wait_page exit 15-exit "Esc on the main menu did not show the exit question"
click 309 386  # "b_yes"
wait_exit
[ -s "$work/Config.cfg" ] || fail "Config.cfg is gone"
note "the journey ended; screenshots in $out"
exit 0
