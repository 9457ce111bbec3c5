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
#   xwin_launch             the game started from the work dir; sets game_pid
#   xwin_start_game         the same, then finds its window; sets wid, wx, wy (the 800x600 frame)
# and shot/differ/brightness/alive/click/key/wait_exit below. A script may define
# xwin_before_cleanup to undo its own state (a held key) before the processes are ended.
# Expects game_dir and build_dir to be set.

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
  out=$build_dir/$1
  rm -rf "$out"
  mkdir -p "$out"
  work=$(mktemp -d)
  xvfb_pid=""
  game_pid=""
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
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  DISPLAY=":$(head -n1 "$work/display")"
  export DISPLAY
}

xwin_start_wm() {
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  fail "openbox did not start"
}

# Starts the game from the work dir (log: game<N>.log for the N-th start), sets game_pid.
# It runs as a test run, also when the script is run by hand: no browser tab ever opens.
xwin_launch() {
  run=$((run + 1))
  (cd "$work" && exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy KV_TEST_RUN=1 ./kelvaroon >"$work/game$run.log" 2>&1) &
  game_pid=$!
}

# Starts the game and finds its window.
xwin_start_game() {
  xwin_launch
  wid=""
  for _ in $(seq 60); do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended at once (start $run)"
    wid=$(xdotool search --onlyvisible --name '^Kelvaroon$' 2>/dev/null | head -n1)
    [ -n "$wid" ] && break
    sleep 0.5
  done
  [ -n "$wid" ] || fail "no window titled Kelvaroon appeared (start $run)"
  eval "$(xdotool getwindowgeometry --shell "$wid")"  # X, Y, WIDTH, HEIGHT
  [ "$WIDTH" = 800 ] && [ "$HEIGHT" = 600 ] || fail "the window is ${WIDTH}x${HEIGHT}, not 800x600"
  wx=$X
  wy=$Y
  SECONDS=0
}

# Waits until the game has ended by itself (after the exit question's yes), status 0.
wait_exit() {
  for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && fail "the exit question's yes did not end the game"
  wait "$game_pid"
  local rc=$?
  game_pid=""
  [ "$rc" -eq 0 ] || fail "the game ended with status $rc"
}

alive() { kill -0 "$game_pid" 2>/dev/null || fail "the game ended by itself"; }
# Sets wid to the game's visible window, looking TRIES times DELAY s apart; false (wid empty)
# when none showed.
xwin_find_window() {
  wid=""
  for _ in $(seq "$1"); do
    alive
    wid=$(xdotool search --onlyvisible --name '^Kelvaroon$' 2>/dev/null | head -n1)
    [ -n "$wid" ] && return 0
    sleep "$2"
  done
  return 1
}
# Takes shot NAME until it shows more than one colour; false when it stays blank. The logo
# is invisible for its first 30 ticks: a slow machine may need a few tries.
wait_not_blank() {
  for _ in $(seq 20); do
    sleep 0.5
    shot "$1"
    [ "$(identify -format '%k' "$out/$1.png")" -gt 1 ] && return 0
  done
  return 1
}
# A screenshot of the window's 800 x 600 frame (PNG at the fastest compression).
shot() {
  alive
  import -window root -crop "800x600+$wx+$wy" +repage -quality 10 "$out/$1.png" 2>/dev/null \
    || fail "cannot take the screenshot $1"
}
# Pixels that differ between two shots, within GEOMETRY (default: the whole frame).
differ() {
  local g=${3:-800x600+0+0}
  compare -metric AE -fuzz 4% "$out/$1.png[$g]" "$out/$2.png[$g]" null: 2>&1 | cut -d' ' -f1
}
# Mean brightness (0..1) of GEOMETRY in a shot.
brightness() { convert "$out/$1.png" -crop "$2" +repage -colorspace Gray -format '%[fx:mean]' info:; }
# Window-relative positions are frame positions.
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }
key() { xdotool key --window "$wid" "$1"; }
# Takes shot NAME every 0.3 s until `differ REF NAME GEOMETRY` exceeds MIN, at most TRIES times.
wait_change() {
  local ref=$1 name=$2 min=$3 geom=${4:-800x600+0+0} tries=${5:-60}
  for _ in $(seq "$tries"); do
    sleep 0.3
    shot "$name"
    [ "$(differ "$ref" "$name" "$geom")" -gt "$min" ] && return 0
  done
  return 1
}
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }
