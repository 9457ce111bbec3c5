# Shared by the scripts that play the game in a real X window: Xvfb for the display, xdotool
# for the keys and the mouse, ImageMagick for the screenshots. Source it after setting `me`
# (the script's name in messages), then:
#   xwin_setup OUT_NAME     OUT=BUILD_DIR/OUT_NAME, a work dir; without Xvfb or xdotool the
#                           script ends: skipped (status 77, which ctest shows as skipped),
#                           or failed under CI, where a missing tool is a missing install step
#   xwin_need TOOL...       the same for the tools of the script's own (openbox, xprop)
#   xwin_copy_game          the game folder copied into the work dir, without Config.cfg
#   xwin_start_xvfb         a display of our own (Xvfb names a free one)
#   xwin_start_wm           a window manager on it, as a desktop has (openbox; the script
#                           names openbox and xprop in its xwin_need); sets wm_pid
#   xwin_launch             the game started from the work dir, once the one before it has
#                           ended; sets game_pid
#   xwin_start_game         the same, then finds its window; sets wid, wx, wy (the 800x600 frame)
# and shot/differ/brightness/click/key below. A script may define xwin_before_cleanup to
# undo its own state (a held key) before the processes are ended.
# Expects game_dir and build_dir to be set.
#
# A slow or busy machine draws late, so nothing is acted on before it shows:
#   wait_page PAGE NAME WHAT    screenshots NAME until it shows PAGE: a region that page
#                               alone shows, as the build's pictures draw it (page_spec)
#   wait_shot NAME WHAT TEST... screenshots NAME until the command TEST... succeeds
#   wait_exit                   until the game has ended by itself, status 0
#   park [NAME]                 the pointer to the top right corner, until it shows there
# Each wait lasts up to $wait_limit s and fails with WHAT, keeping the screenshots, when
# that runs out: a slow machine only makes the run slower. Screenshots are taken by
# $shooter (shot, the window's frame; a script may name its own).
# KV_SCRIPT_SLOW=PERCENT starts the game so that it runs only PERCENT % of the time, as a
# starved game does: the scripts' waits can be tried out on a fast machine.

lib_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
art_src=$lib_dir/../../../assets/art  # the manifests: each picture's tile size
wait_limit=120
shooter=shot
park_x=770  # where the pointer rests: see park

# Ends the script when a TOOL is missing: skipped, or failed under CI.
xwin_need() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 && continue
    case ${CI:-} in
      "" | false | 0) echo "$me: $tool is not installed (scripts/deps.sh test); skipped"; exit 77 ;;
      *) echo "$me: FAILED: $tool is not installed, and CI runs every test (scripts/deps.sh test)"; exit 1 ;;
    esac
  done
}

xwin_setup() {
  local tool
  xwin_need Xvfb xdotool
  for tool in import compare convert identify; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$me: $tool is missing"; exit 1; }
  done
  case ${KV_SCRIPT_SLOW:-} in
    "" | [1-9] | [1-9][0-9]) ;;
    *) echo "$me: KV_SCRIPT_SLOW=$KV_SCRIPT_SLOW is not a share of 1 to 99 (%)"; exit 1 ;;
  esac
  out=$build_dir/$1
  rm -rf "$out"
  mkdir -p "$out"
  work=$(mktemp -d)
  xvfb_pid=""
  game_pid=""
  slow_pid=""
  wm_pid=""
  step=0
  run=0
  wid=""
  wx=0
  wy=0
  trap xwin_cleanup EXIT
}

xwin_cleanup() {
  declare -F xwin_before_cleanup >/dev/null && xwin_before_cleanup
  xwin_unthrottle
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}

fail() {
  echo "$me: FAILED at step $step: $*"
  echo "$me: screenshots so far in $out: $(cd "$out" && ls | tr '\n' ' ')"
  local log
  for log in "$work"/game*.log; do
    [ -f "$log" ] && sed "s/^/$me: $(basename "$log" .log): /" "$log"
  done
  exit 1
}
note() { echo "$me: [$SECONDS s] $*"; }

xwin_copy_game() {
  cp -r "$game_dir"/kelvaroon "$game_dir"/Data "$game_dir"/Sounds "$work"/ || fail "cannot copy the game folder"
  rm -f "$work/Config.cfg"
}

xwin_start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  until_true "Xvfb did not start" test -s "$work/display"
  DISPLAY=":$(head -n1 "$work/display")"
  export DISPLAY
}

xwin_start_wm() {
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  until_true "openbox did not start" xwin_wm_ready
}
xwin_wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# The game stopped and continued (SIGSTOP, SIGCONT) in a 100 ms cycle, running PERCENT %.
xwin_throttle() {
  local pid=$1 on off
  on=$(awk -v p="$2" 'BEGIN { printf "%.3f", p / 1000 }')
  off=$(awk -v p="$2" 'BEGIN { printf "%.3f", (100 - p) / 1000 }')
  while kill -STOP "$pid" 2>/dev/null; do
    sleep "$off"
    kill -CONT "$pid" 2>/dev/null || break
    sleep "$on"
  done
}
# Ends the throttle and leaves the game running, so that it can end or be ended.
xwin_unthrottle() {
  [ -n "$slow_pid" ] || return 0
  kill "$slow_pid" 2>/dev/null
  wait "$slow_pid" 2>/dev/null
  slow_pid=""
  [ -n "$game_pid" ] && kill -CONT "$game_pid" 2>/dev/null
  return 0
}

# Starts the game from the work dir (log: game<N>.log for the N-th start), sets game_pid.
# It runs as a test run, also when the script is run by hand: no browser tab ever opens.
# The game holds its folder while it runs, so a start waits for the game before it to end.
xwin_launch() {
  if [ -n "$game_pid" ]; then
    until_true "the game of start $run did not end" xwin_gone
    xwin_unthrottle
    wait "$game_pid" 2>/dev/null
    game_pid=""
  fi
  run=$((run + 1))
  (cd "$work" && exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy KV_TEST_RUN=1 ./kelvaroon >"$work/game$run.log" 2>&1) &
  game_pid=$!
  if [ -n "${KV_SCRIPT_SLOW:-}" ]; then
    xwin_throttle "$game_pid" "$KV_SCRIPT_SLOW" &
    slow_pid=$!
  fi
}
xwin_gone() { ! kill -0 "$game_pid" 2>/dev/null; }

# Starts the game and finds its window.
xwin_start_game() {
  xwin_launch
  xwin_find_window || fail "no window titled Kelvaroon appeared within $wait_limit s (start $run)"
  eval "$(xdotool getwindowgeometry --shell "$wid")"  # X, Y, WIDTH, HEIGHT
  [ "$WIDTH" = 800 ] && [ "$HEIGHT" = 600 ] || fail "the window is ${WIDTH}x${HEIGHT}, not 800x600"
  wx=$X
  wy=$Y
  xdotool mousemove --window "$wid" "$park_x" 20
  SECONDS=0
}

# Waits until the game has ended by itself (after the exit question's yes), status 0; the
# next start may follow at once.
wait_exit() {
  until_true "the exit question's yes did not end the game" xwin_gone
  xwin_unthrottle
  wait "$game_pid"
  local rc=$?
  game_pid=""
  [ "$rc" -eq 0 ] || fail "the game ended with status $rc"
}

alive() { kill -0 "$game_pid" 2>/dev/null || fail "the game ended by itself"; }
# Sets wid to the game's visible window, looking every DELAY s (default 0.25); false (wid
# empty) when none showed within the wait limit.
xwin_find_window() {
  local end=$((SECONDS + wait_limit))
  wid=""
  while :; do
    alive
    wid=$(xdotool search --onlyvisible --name '^Kelvaroon$' 2>/dev/null | head -n1)
    [ -n "$wid" ] && return 0
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep "${1:-0.25}"
  done
}
# Under a window manager: where the inside of window ID (default: the game's) lies now; sets
# wx, wy. The manager frames and moves a window once it is mapped.
xwin_placed() {
  local info
  info=$(xwininfo -id "${1:-$wid}") || fail "cannot read the window's place"
  wx=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  wy=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
}
# A screenshot of the window's 800 x 600 frame (PNG at the fastest compression); under a
# window manager, wherever the window lies now.
shot() {
  alive
  [ -n "$wm_pid" ] && xwin_placed
  import -window root -crop "800x600+$wx+$wy" +repage -quality 10 "$out/$1.png" 2>/dev/null \
    || fail "cannot take the screenshot $1"
}
# Pixels that differ between two shots, within GEOMETRY (default: the whole frame).
differ() {
  local g=${3:-800x600+0+0}
  compare -metric AE -fuzz 4% "$out/$1.png[$g]" "$out/$2.png[$g]" null: 2>&1 | cut -d' ' -f1
}
# True when more than MIN pixels within GEOMETRY differ between shots A and B.
changed() { [ "$(differ "$1" "$2" "$3")" -gt "$4" ]; }
# Mean brightness (0..1) of GEOMETRY in a shot.
brightness() { convert "$out/$1.png" -crop "$2" +repage -colorspace Gray -format '%[fx:mean]' info:; }
colours() { identify -format '%k' "$out/$1.png"; }
# Window-relative positions are frame positions. The pointer goes back to its corner (park)
# at once, without the pause xdotool makes after a click by default: no button stays lit
# under it, and the trail of bubbles it leaves where it rests (one every 5 ticks, each for
# 100) stays off the page, where it would outlive the page's next shots on a slow machine.
click() { xdotool mousemove --window "$wid" "$1" "$2" click --delay 0 1 mousemove --window "$wid" "$park_x" 20; }
key() { xdotool key --window "$wid" "$1"; }
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

# Runs TEST... every 0.2 s until it succeeds; fails with WHAT when the wait limit runs out.
until_true() {
  local what=$1 end=$((SECONDS + wait_limit))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || fail "$what (waited $wait_limit s)"
    sleep 0.2
  done
}
# Takes screenshot NAME until TEST... succeeds; fails with WHAT when the wait limit runs out.
# A test may say in wait_note how far the last try was.
wait_shot() {
  local name=$1 what=$2 end=$((SECONDS + wait_limit))
  shift 2
  wait_note=""
  while :; do
    "$shooter" "$name"
    "$@" && return 0
    [ "$SECONDS" -lt "$end" ] || fail "$what (waited $wait_limit s; the last try is $name.png${wait_note:+, $wait_note})"
    sleep 0.3
  done
}

# The pages the scripts wait for: each one's region that no other page shows, and the
# pictures (KEY TILE LEFT TOP, drawn over black in this order) that draw it there.
page_spec() {
  local title=400x40+200+140  # the title of the 514 x 340 pages at 143, 130
  local back="mainback 0 0 0"
  case $1 in
    logo) echo "360x260+220+170 logo 0 220 170" ;;
    menu) echo "220x253+530+151 mainback 1 0 0 b_stgame 0 530 151 b_opt 0 530 194 b_help 0 530 237" \
      "b_hiscr 0 530 280 b_visit 0 530 323 b_exit 0 530 366" ;;
    name) echo "$title $back scr_entername 0 143 130" ;;
    help1) echo "$title $back scr_help 0 143 130" ;;
    help2) echo "$title $back scr_help2 0 143 130" ;;
    help3) echo "$title $back scr_help3 0 143 130" ;;
    exit) echo "$title $back scr_ExitTheGame 0 143 130" ;;
    options) echo "$title $back scr_opt 0 143 130" ;;
    scores) echo "$title $back scr_hiscr 0 143 130" ;;
    players) echo "$title $back scr_change 0 143 130" ;;
    add) echo "$title $back scr_add 0 143 130" ;;
    delete) echo "$title $back scr_delete 0 143 130" ;;
    groups) echo "440x70+180+20 scr_select 0 0 0" ;;
    play) echo "800x75+0+525 panel 0 0 525" ;;             # the status panel
    pause) echo "318x61+251+278 scr_pause 0 226 256" ;;
    quit) echo "330x60+235+207 scr_exitgame 0 225 180" ;;  # the quit-level question
    # Game over once its lead-in has run: the score panel and its buttons.
    gameover) echo "241x40+278+360 scr_youlose 0 225 180 b_yes1 0 278 360 b_no1 0 419 360" ;;
    *) fail "no page $1 in page_spec" ;;
  esac
}
# How far (0..1, root-mean-square) a region may be from its page's pictures: a light over
# the page, the numbers on the status panel or a scaled full screen stay within 0.07, any
# other screen lies beyond 0.12.
page_limit=0.1

# The tile N of picture KEY as the build renders it, as $work/tile-KEY-N.png.
art_tile() {
  local key=$1 n=$2 folder w h count cols
  for folder in menu game; do
    read -r w h count cols < <(awk -v k="$key" '$1 == k { print $2, $3, $4, (NF > 5 ? $6 : $4) }' \
      "$art_src/$folder/manifest.txt")
    [ -n "${w:-}" ] && break
  done
  [ -n "${w:-}" ] || fail "no picture $key in $art_src/*/manifest.txt"
  [ -f "$build_dir/assets/art/$folder/$key.png" ] || fail "$build_dir/assets/art/$folder/$key.png is missing (build the game)"
  convert "$build_dir/assets/art/$folder/$key.png" -crop "${w}x${h}+$((n % cols * w))+$((n / cols * h))" +repage \
    "$work/tile-$key-$n.png" || fail "cannot cut tile $n of $key"
}
# Sets page_geom and page_ref (the 800 x 600 frame that PAGE's pictures draw), made once.
page_reference() {
  local spec
  read -r -a spec <<<"$(page_spec "$1")"
  page_geom=${spec[0]}
  page_ref=$work/ref-$1.png
  [ -f "$page_ref" ] && return 0
  local args=(-size 800x600 xc:black) i
  for ((i = 1; i < ${#spec[@]}; i += 4)); do
    art_tile "${spec[i]}" "${spec[i + 1]}"
    args+=("$work/tile-${spec[i]}-${spec[i + 1]}.png" -geometry "+${spec[i + 2]}+${spec[i + 3]}" -composite)
  done
  convert "${args[@]}" -alpha off "$page_ref" || fail "cannot draw the reference of page $1"
}
# How far shot NAME is from PAGE within the page's region (0 the same, 1 as far as can be).
page_distance() {
  page_reference "$1"
  compare -metric RMSE "$out/$2.png[$page_geom]" "$page_ref[$page_geom]" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p'
}
# True when shot NAME shows PAGE.
on_page() {
  local d
  d=$(page_distance "$1" "$2")
  wait_note="${d:-not comparable} off the $1 page's pictures within $page_geom (the page is up to $page_limit)"
  [ -n "$d" ] && ! above "$d" "$page_limit"
}
off_page() { ! on_page "$@"; }
wait_page() { page_reference "$1" && wait_shot "$2" "$3" on_page "$1" "$2"; }

# The pointer to the top right corner, where no page shows anything yellow; screenshot NAME
# (default: park) once the pointer, a yellow arrow, shows there. It goes to the other of two
# places each time, so the shot is a frame with the pointer moved: a frame the game drew
# after it had handled every key and click sent before.
park() {
  park_x=$((park_x == 730 ? 770 : 730))
  xdotool mousemove --window "$wid" "$park_x" 20
  wait_shot "${1:-park}" "the pointer did not reach the top right corner" pointer_in "${1:-park}" "32x32+$park_x+20"
}
# True when the pointer shows within GEOMETRY of shot NAME.
pointer_in() {
  above "$(convert "$out/$1.png[$2]" -fx '(r>0.75 && g>0.55 && b<0.45) ? 1 : 0' -format '%[fx:mean]' info:)" 0.02
}
