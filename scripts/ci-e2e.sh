#!/usr/bin/env bash
# End-to-end check of the real program: starts build/lernquirl on a private
# virtual display, drives it with xdotool like a user and compares what the
# window shows with the canvas images the scripted outside world gives for
# the same screens (build/tests/lernquirl_render_screens). Screenshots and
# the program's output stay in build/e2e for a look after a failure.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

program="$root/build/lernquirl"
renderer="$root/build/tests/lernquirl_render_screens"
work="$root/build/e2e"

# Client positions of what the journey clicks, as the screens lay them out.
start_learn=(100 267)     # start screen: "Datei lernen"
start_quiz=(100 297)      # start screen: "Datei abfragen"
start_end=(100 402)       # start screen: "Ende"
quiz_load=(50 57)         # quiz: "Laden"
quiz_restart=(50 132)     # quiz: "Neustart"
quiz_row0=(300 146)       # quiz: first row of the answer table
quiz_back=(100 372)       # quiz: "Zurück"

timeout_s=10              # the longest wait for any one thing to happen

log() { printf 'e2e: %s\n' "$*"; }

fail() {
  printf 'e2e: FAILED: %s\n' "$*" >&2
  if [ -s "$work/program.log" ]; then
    printf 'e2e: program output:\n' >&2
    sed 's/^/  /' "$work/program.log" >&2
  fi
  printf 'e2e: screenshots in %s\n' "$work" >&2
  exit 1
}

for tool in Xvfb xdotool xwininfo import compare; do
  command -v "$tool" >/dev/null || fail "$tool is missing (bash scripts/setup.sh test installs it)"
done
[ -x "$program" ] || fail "$program is not built"
[ -x "$renderer" ] || fail "$renderer is not built"

rm -rf "$work"
mkdir -p "$work/runtime" "$work/home" "$work/ref"
chmod 700 "$work/runtime"

xvfb_pid=""
app_pid=""
cleanup() {
  if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT

now_ms() { date +%s%3N; }

# poll SECONDS COMMAND...: runs COMMAND until it succeeds; fails after SECONDS.
poll() {
  local seconds=$1
  shift
  local end=$(($(now_ms) + seconds * 1000))
  until "$@"; do
    [ "$(now_ms)" -lt "$end" ] || return 1
    sleep 0.05
  done
}

# ---- The reference images, drawn by the same code through the scripted world.
"$renderer" "$work/ref" "$root/examples/EUROPA.LQO" >"$work/render.log" 2>&1 ||
  { cat "$work/render.log" >&2; fail "the reference images could not be drawn"; }
one_record_file="$work/ref/EINS.LQO"

# ---- A private display on a free number; Xvfb names it once it is ready.
exec {display_fd}>"$work/display"
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec {display_fd}>&-
display_ready() { [ -s "$work/display" ] && grep -q '^[0-9]' "$work/display"; }
poll "$timeout_s" display_ready || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
export DISPLAY=":$(head -n1 "$work/display")"

# Only what a user's desktop would give the program; nothing of ours leaks in.
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING \
  QT_FONT_DPI WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work/runtime"
export HOME="$work/home"
export XDG_CONFIG_HOME="$work/home/.config"

# ---- The program and its window.
main_window=""
client_x=0
client_y=0

start_program() {
  "$program" "$@" >>"$work/program.log" 2>&1 &
  app_pid=$!
  main_window="$(timeout "$timeout_s" xdotool search --sync --all --onlyvisible --pid "$app_pid" --name '^Lernquirl$' |
    head -n1)" || true
  [ -n "$main_window" ] || fail "no window named Lernquirl appeared"
  local info
  info="$(xwininfo -id "$main_window")"
  client_x="$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")"
  client_y="$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")"
  local width height
  width="$(sed -n 's/^ *Width: *//p' <<<"$info")"
  height="$(sed -n 's/^ *Height: *//p' <<<"$info")"
  [ "$width" = 638 ] && [ "$height" = 420 ] || fail "the client area is ${width}x$height, not 638x420"
}

program_running() { kill -0 "$app_pid" 2>/dev/null; }

# Waits for the program to end; sets exit_status.
exit_status=""
wait_for_exit() {
  poll "$timeout_s" eval '! program_running' || fail "the program did not end"
  set +e
  wait "$app_pid"
  exit_status=$?
  set -e
  app_pid=""
}

# Visible windows of the program other than the main window: message boxes and dialogs.
other_windows() {
  xdotool search --all --onlyvisible --pid "$app_pid" --name '.*' 2>/dev/null | grep -vx "$main_window" || true
}
box_shown() { [ -n "$(other_windows)" ]; }
no_box_shown() { [ -z "$(other_windows)" ]; }

click() {
  xdotool mousemove --sync $((client_x + $1)) $((client_y + $2)) click 1
}

# Puts the pointer over a window: without a window manager the keyboard
# follows the pointer.
point_into() {
  local info x y w h
  info="$(xwininfo -id "$1")"
  x="$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")"
  y="$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")"
  w="$(sed -n 's/^ *Width: *//p' <<<"$info")"
  h="$(sed -n 's/^ *Height: *//p' <<<"$info")"
  xdotool mousemove --sync $((x + w / 2)) $((y + h / 2))
}

# ---- Screenshots.
shot() {
  import -window root -crop "638x420+$client_x+$client_y" +repage "$work/$1.png" 2>/dev/null
}
identical() { compare -metric AE "$1" "$2" null: >/dev/null 2>&1; }

# expect_screen REF NAME: the client area shows exactly the reference image.
# Polled, because the window catches up with the canvas only when the
# program waits, and the start screen's emblem is calm only part of the time.
expect_screen() {
  local ref="$work/ref/$1.png" name=$2
  shows_ref() { shot "$name" && identical "$ref" "$work/$name.png"; }
  if ! poll "$timeout_s" shows_ref; then
    local differing
    differing="$(compare -metric AE "$ref" "$work/$name.png" "$work/$name-diff.png" 2>&1 || true)"
    fail "$name: the window differs from $1.png in $differing pixels (see $name-diff.png)"
  fi
  log "$name: identical to the headless canvas"
}

# expect_change BEFORE NAME: the client area comes to differ from an earlier shot.
expect_change() {
  local before="$work/$1.png" name=$2
  changed() { shot "$name" && ! identical "$before" "$work/$name.png"; }
  poll "$timeout_s" changed || fail "$name: the window did not change"
}

# ---- The journey.
log "display $DISPLAY"
start_program
expect_screen start 01-start

click "${start_quiz[@]}"
expect_screen quiz 02-quiz

click "${quiz_load[@]}"
selector="$(timeout "$timeout_s" xdotool search --sync --all --onlyvisible --pid "$app_pid" --name '^Fileselect$' |
  head -n1)" || true
[ -n "$selector" ] || fail "the file selector did not open"
point_into "$selector"
xdotool type --delay 5 "$one_record_file"
xdotool key Return
poll "$timeout_s" no_box_shown || fail "the file selector did not close"
expect_screen quiz-loaded 03-quiz-loaded

click "${quiz_restart[@]}"
expect_change 03-quiz-loaded 04-question
log "04-question: a question is shown"

# One record: its text is the only row of the answer table, so the first row
# is the right answer in either direction. Right once leaves the other
# direction to do; right twice has mastered the file.
click "${quiz_row0[@]}"
expect_change 04-question 05-second-question
box_shown && fail "a message box came after the first of two answers"
log "05-second-question: the other direction is asked"

click "${quiz_row0[@]}"
poll "$timeout_s" box_shown || fail "no \"Bravo\" message after both directions were answered right"
import -window root "$work/06-bravo.png" 2>/dev/null
log "06-bravo: the message box is shown"
point_into "$(other_windows | head -n1)"
xdotool key Return
poll "$timeout_s" no_box_shown || fail "the \"Bravo\" message box did not close"

click "${quiz_back[@]}"
expect_screen start 07-start-again

click "${start_end[@]}"
poll "$timeout_s" box_shown || fail "no quit question after \"Ende\""
import -window root "$work/08-quit.png" 2>/dev/null
point_into "$(other_windows | head -n1)"
# The default button is "Nein"; one step back is "Ja".
xdotool key shift+Tab space
wait_for_exit
[ "$exit_status" = 0 ] || fail "the program ended with status $exit_status, not 0"
log "08-quit: \"Ja\" ended the program with status 0"

# ---- A learning file named on the command line opens in the learn mode.
start_program "$root/examples/EUROPA.LQO"
identical "$work/ref/learn.png" "$work/ref/start.png" && fail "the learn reference shows the start screen"
expect_screen learn 09-learn
kill "$app_pid"
wait_for_exit

log "passed"
