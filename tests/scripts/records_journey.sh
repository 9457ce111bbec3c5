#!/usr/bin/env bash
# The player's records across two starts, in a real X window (Xvfb) driven by xdotool:
# a fresh game folder without Config.cfg; the logo; a first name and Enter; the options
# page changed (music off, volume two steps down, a few characters in its text field) and
# applied; the main menu's exit button and the exit question's yes. A second start from the
# same folder: the options page must show the changed options again; the high-score table
# as it starts; the player list ("Not you? Press here"): a second player added, players
# selected, one deleted; then a short game that ends in game over, and its "no" button,
# which enters the score and shows the table, which must now look different.
# For a short game, level 1 of the copied folder is replaced by a small level compiled with
# the build's levelc: eight crystals under the diver's start point (taken at once, 240
# points) and a fish that swims to the start point after a few seconds and stays there
# until the diver's three lives are gone. One more crystal lies far away, so the level
# cannot be completed while the diver stands still.
# Every step waits for the page it leads to (lib/xwindow.sh: wait_page), keeps a screenshot
# in BUILD_DIR/records-journey/ and checks that the screen changed where it should
# (ImageMagick `compare -metric AE`).
# Usage: records_journey.sh GAME_DIR BUILD_DIR
set -u
game_dir=$(cd "$1" && pwd)
build_dir=$(cd "$2" && pwd)
me=records-journey
. "$(dirname "$0")/lib/xwindow.sh"
xwin_setup records-journey
levelc=$build_dir/tools/levelc/levelc
[ -x "$levelc" ] || { echo "$me: $levelc is missing (build the levelc target)"; exit 1; }

xwin_copy_game  # a first start: no Config.cfg

# The short level 1: a floor under the start point, eight crystals where the diver stands,
# one crystal far to the right, and a fish that keeps clear of the start for the level's
# first seconds (as the level checker demands) and then swims back and forth across it.
{
  echo "# a short level: the game is lost within half a minute"
  echo "name Short Dive"
  echo "start 150 140"
  echo "ground"
  for r in $(seq 0 20); do
    if [ "$r" = 7 ]; then printf '1%.0s' $(seq 32); echo; else printf '.%.0s' $(seq 32); echo; fi
  done
  echo "paint"
  for _ in $(seq 0 20); do printf '.%.0s' $(seq 32); echo; done
  echo "bonus"
  for r in $(seq 0 20); do
    case $r in
      5) echo "....wwww....................x..." ;;
      6) echo "....wwww........................" ;;
      *) printf '.%.0s' $(seq 32); echo ;;
    esac
  done
  echo "fish 1 1.5 at 780,580 route 150,150 190,150"
} >"$work/short.txt"
"$levelc" compile "$work/short.txt" "$work/Data/data1.vdata" >"$work/levelc.log" 2>&1 \
  || { cat "$work/levelc.log"; fail "levelc refused the short level"; }

xwin_start_xvfb

typed() { xdotool type --window "$wid" --delay 120 "$1"; }
# Share (0..1) of the pixels within GEOMETRY of a shot in the red of the current player's name.
redness() {
  convert "$out/$1.png[$2]" -fx '(r>0.75 && g<0.5 && b<0.5) ? 1 : 0' -format '%[fx:mean]' info:
}
# Waits for the logo (start N), shot LOGO, and for PAGE after it, shot NEXT.
logo_then() {
  wait_page logo "$1" "the logo did not show"
  above 0.01 "$(brightness "$1" 60x60+730+530)" || fail "the logo's corner is not black"
  wait_page "$2" "$3" "no $2 page followed the logo"
  note "the logo ended (start $run)"
}

menu=260x250+530+151      # the main menu's column of buttons
greeting=368x30+0+505     # "Hello, NAME!" centred on x 184
toggle_music=70x30+474+257
volume_bar=140x30+438+300
edit_field=150x28+427+338
player_list=290x190+230+195  # the names and the highlight bar of the choose-player page
list_rest=290x160+230+222    # the list below its first row
row0=290x17+230+201          # the first name of the list
row1=290x17+230+219          # the second name
score_rows=420x165+140+212   # the ten rows of the high-score table

# Each page is waited for, then shot again once the pointer has moved (lib/xwindow.sh: park):
# a frame the game drew after it had handled every click and key before.

# 1. First start: the logo, then the name-entry page; a name and Enter: the main menu.
step=1
xwin_start_game
logo_then 01-logo name 02-name
typed "Kora"
park 03-typed
[ "$(differ 02-name 03-typed 300x60+260+285)" -gt 50 ] || fail "the typed name does not show in the edit"
key Return
wait_page menu 04-menu "Enter did not lead to the main menu"
park 04-menu
[ -s "$work/Config.cfg" ] || fail "confirming the first name did not write Config.cfg"
note "name confirmed; main menu"

# 2. The options page as it opens on a first start, then changed: music off, volume down
# two steps, a few characters typed into the text field after a click on it.
step=2
click 640 213  # "b_opt"
wait_page options 05-options "the options button did not open the options page"
park 05-options
click 509 272  # the music toggle
park 06-music-off
[ "$(differ 05-options 06-music-off "$toggle_music")" -gt 100 ] || fail "the music toggle did not change its look"
click 424 315  # "b_menuleft"
click 424 315
park 07-volume
[ "$(differ 06-music-off 07-volume "$volume_bar")" -gt 100 ] || fail "two volume-down clicks did not move the volume bar"
click 502 352  # the text field
typed "Rx7"
park 08-changed
[ "$(differ 07-volume 08-changed "$edit_field")" -gt 40 ] || fail "the typed characters do not show in the text field"
note "options changed"

# 3. Apply: the main menu; its exit button and the exit question's yes end the game.
step=3
click 285 433  # "b_apply"
wait_page menu 09-menu "apply did not lead back to the main menu"
park 09-menu
[ "$(differ 04-menu 09-menu "$menu")" -lt 2000 ] || fail "apply did not lead to the main menu"
click 640 385  # "b_exit"
wait_page exit 10-exit "the exit button did not show the exit question"
click 309 386  # "b_yes"
wait_exit
[ -s "$work/Config.cfg" ] || fail "Config.cfg is gone after the exit"
note "first start ended through the exit button"

# 4. Second start from the same folder: the logo, then the main menu (a profile exists),
# and the options page shows what was applied.
step=4
xwin_start_game
logo_then 11-logo menu 12-menu
park 12-menu
[ "$(differ 04-menu 12-menu "$menu")" -lt 2000 ] || fail "the second start did not lead to the main menu"
[ "$(differ 04-menu 12-menu "$greeting")" -lt 150 ] || fail "the main menu greets another name after the restart"
click 640 213  # "b_opt"
wait_page options 13-options-kept "the options button did not open the options page"
park 13-options-kept
d_music=$(differ 08-changed 13-options-kept "$toggle_music")
d_music_default=$(differ 05-options 13-options-kept "$toggle_music")
d_bar=$(differ 08-changed 13-options-kept "$volume_bar")
d_bar_default=$(differ 05-options 13-options-kept "$volume_bar")
d_edit=$(differ 08-changed 13-options-kept "$edit_field")
d_edit_default=$(differ 05-options 13-options-kept "$edit_field")
note "options after restart, pixels off the changed page / the default page: music $d_music / $d_music_default, volume $d_bar / $d_bar_default, text $d_edit / $d_edit_default"
# A bubble of the pointer's trail may lie over the toggle or the bar (up to 50 pixels); the
# other look of the toggle is 1390 pixels off, one step of the bar about 400.
[ "$d_music" -lt 100 ] && [ "$d_music_default" -gt 100 ] || fail "the music toggle does not show off after the restart"
[ "$d_bar" -lt 100 ] && [ "$d_bar_default" -gt 100 ] || fail "the volume bar lost its setting after the restart"
# The caret may blink differently; the typed characters must be there.
[ "$d_edit" -lt "$d_edit_default" ] && [ "$d_edit_default" -gt 40 ] || fail "the text field lost its characters after the restart"
key Escape
wait_page menu 14-menu "Esc did not leave the options page"
park 14-menu
note "the options were kept"

# 5. The high-score table as it is before any game: the default rows.
step=5
click 640 299  # "b_hiscr"
wait_page scores 15-scores-default "the high-score button did not open the table"
park 15-scores-default
key Escape
wait_page menu 16-menu "Esc did not leave the high-score table"
park 16-menu
note "default high-score table"

# 6. The player list: a second player added, the first one selected, the second deleted.
step=6
click 184 575  # "b_presshere"
wait_page players 17-players "\"Not you? Press here\" did not open the player list"
park 17-players
click 337 440  # "b_add"
wait_page add 18-add "the add button did not open the add-player page"
typed "Milo"
park 19-add-typed
[ "$(differ 18-add 19-add-typed 300x60+260+285)" -gt 50 ] || fail "the typed name does not show on the add-player page"
key Return
wait_page players 20-two-players "Enter on the add-player page did not lead back to the list"
park 20-two-players
[ "$(differ 17-players 20-two-players "$row1")" -gt 100 ] || fail "the list shows no second row after adding a player"
above "$(redness 20-two-players "$row1")" 0.01 || fail "the added player is not drawn in red as the current player"
above 0.002 "$(redness 20-two-players "$row0")" || fail "the first player is still drawn in red after adding a player"
click 551 259  # "b_up": the highlight to the first row
park 21-up
[ "$(differ 20-two-players 21-up "$player_list")" -gt 100 ] || fail "the up button did not move the highlight"
click 573 440  # "b_select": the first player becomes current again
park 22-selected
above "$(redness 22-selected "$row0")" 0.01 || fail "select did not draw the first player in red"
above 0.002 "$(redness 22-selected "$row1")" || fail "the second player is still drawn in red after the select"
click 551 348  # "b_down": the highlight to the second row
park 23-down
[ "$(differ 22-selected 23-down "$player_list")" -gt 100 ] || fail "the down button did not move the highlight"
click 455 440  # "b_delete"
wait_page delete 24-delete "the delete button did not open the delete question"
park 24-delete
click 309 386  # "b_yes"
wait_page players 25-one-player "yes on the delete question did not lead back to the list"
park 25-one-player
[ "$(differ 23-down 25-one-player "$row1")" -gt 100 ] || fail "the second row is still there after the deletion"
[ "$(differ 17-players 25-one-player "$list_rest")" -lt 100 ] || fail "after the deletion the list differs from the one-player list"
above "$(redness 25-one-player "$row0")" 0.01 || fail "after the deletion the first player is not the current one"
click 219 440  # "b_back2"
wait_page menu 26-menu "the back button did not leave the player list"
park 26-menu
[ "$(differ 04-menu 26-menu "$menu")" -lt 2000 ] || fail "the back button did not lead to the main menu"
[ "$(differ 04-menu 26-menu "$greeting")" -lt 150 ] || fail "the main menu does not greet the first player after the deletion"
note "player added, selected and deleted"

# 7. A game on the short level 1, lost: the game-over screen and its buttons.
step=7
click 640 170  # "b_stgame"
wait_page groups 27-groups "Play did not open the level-group page"
click 169 166  # "b1"
wait_page play 29-play "the first group did not start a game (no status panel at the bottom)"
note "level 1 is playing"
# The buttons show once the lead-in of the game-over screen has run. The level is lost
# within half a minute of play, which a starved game stretches: a longer wait.
wait_limit=$((wait_limit * 5)) wait_page gameover 30-game-over "the game did not end on the game-over screen with its buttons"
[ "$(differ 29-play 30-game-over 350x240+225+180)" -gt 20000 ] || fail "the game-over panel does not show"
note "game over"

# 8. "No" on the game-over screen: the score enters the table, which is shown.
step=8
click 469 380  # "b_no1"
wait_page scores 31-scores "the game-over button did not leave the game-over screen"
park 31-scores
[ "$(differ 15-scores-default 31-scores 514x340+143+130)" -gt 100 ] || fail "the game did not lead to the high-score table"
[ "$(differ 15-scores-default 31-scores "$score_rows")" -gt 300 ] || fail "the high-score table looks like the default table"
note "the score entered the table"

# 9. Esc to the main menu, Esc to the exit question, and its yes.
step=9
key Escape
wait_page menu 32-menu "Esc did not leave the high-score table"
key Escape
wait_page exit 33-exit "Esc on the main menu did not show the exit question"
click 309 386  # "b_yes"
wait_exit
note "the journey ended; screenshots in $out"
exit 0
