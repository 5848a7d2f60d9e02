# Shared by scripts/ci-e2e.sh and scripts/measure.sh (sourced, not run):
# a private virtual display, the real program on it, and the means to click,
# type and look. The caller sets `work` (a folder for logs and screenshots)
# and `program`, and calls start_display before anything else.

timeout_s=${timeout_s:-10}   # the longest wait for any one thing to happen
hold_s=${hold_s:-0.15}       # how long a click holds the button down, as a person does
double_click_ms=600          # beyond Qt's double-click interval (400 ms) with room to spare

wm_pid=""

xvfb_pid=""
app_pid=""
main_window=""
client_x=0
client_y=0

log() { printf '%s: %s\n' "$log_name" "$*"; }

fail() {
  printf '%s: FAILED: %s\n' "$log_name" "$*" >&2
  if [ -s "$work/program.log" ]; then
    printf '%s: program output:\n' "$log_name" >&2
    sed 's/^/  /' "$work/program.log" >&2
  fi
  printf '%s: screenshots and logs in %s\n' "$log_name" "$work" >&2
  exit 1
}

stop_session() {
  if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid" 2>/dev/null || true; fi
  stop_window_manager
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
}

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

# A display on a free number (Xvfb names it once it accepts clients), and an
# environment with nothing of the caller's desktop in it.
start_display() {
  for tool in Xvfb xdotool xwininfo import compare; do
    command -v "$tool" >/dev/null || fail "$tool is missing (bash scripts/setup.sh test installs it)"
  done
  [ -x "$program" ] || fail "$program is not built"
  mkdir -p "$work/runtime" "$work/home"
  chmod 700 "$work/runtime"
  : >"$work/display"
  local display_fd
  exec {display_fd}>"$work/display"
  # display_number picks the display; without it Xvfb takes a free one.
  Xvfb ${display_number:+":$display_number"} -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp \
    >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec {display_fd}>&-
  display_ready() { grep -q '^[0-9]' "$work/display"; }
  poll "$timeout_s" display_ready || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
  export DISPLAY=":$(head -n1 "$work/display")"

  unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING \
    QT_FONT_DPI WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb
  export XDG_RUNTIME_DIR="$work/runtime"
  export HOME="$work/home"
  export XDG_CONFIG_HOME="$work/home/.config"
}

# A window manager on the display, as on a desktop: it frames, places,
# focuses and stacks the windows. Waits until it has taken over the display.
start_window_manager() {
  command -v openbox >/dev/null || fail "openbox is missing (bash scripts/setup.sh test installs it)"
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  poll "$timeout_s" wm_running || { cat "$work/openbox.log" >&2; fail "openbox did not start"; }
}

stop_window_manager() {
  if [ -n "$wm_pid" ]; then
    kill "$wm_pid" 2>/dev/null || true
    wait "$wm_pid" 2>/dev/null || true
    wm_pid=""
    # Openbox leaves its check window's property behind.
    xprop -root -remove _NET_SUPPORTING_WM_CHECK 2>/dev/null || true
  fi
}

# Starts the program with the given arguments (and start_ms set just before),
# without waiting for anything.
launch_program() {
  start_ms=$(now_ms)
  "$program" "$@" >>"$work/program.log" 2>&1 &
  app_pid=$!
}

main_window_shown() {
  main_window="$(xdotool search --all --onlyvisible --pid "$app_pid" --name '^Lernquirl$' 2>/dev/null | head -n1)"
  [ -n "$main_window" ]
}

window_geometry() {
  local info
  info="$(xwininfo -id "$1")"
  win_x="$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")"
  win_y="$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")"
  win_w="$(sed -n 's/^ *Width: *//p' <<<"$info")"
  win_h="$(sed -n 's/^ *Height: *//p' <<<"$info")"
}

# Under a window manager the window is usable once it has been framed and
# placed: the frame extents are set and the position no longer changes.
window_settled() {
  [ -z "$wm_pid" ] && return 0
  xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' || return 1
  window_geometry "$1"
  local before="$win_x,$win_y,$win_w,$win_h"
  sleep 0.1
  window_geometry "$1"
  [ "$before" = "$win_x,$win_y,$win_w,$win_h" ]
}

# Starts the program and waits for its window; sets main_window and the
# client area's screen position.
start_program() {
  launch_program "$@"
  poll "$timeout_s" main_window_shown || fail "no window named Lernquirl appeared"
  poll "$timeout_s" window_settled "$main_window" || fail "the window manager did not place the window"
  window_geometry "$main_window"
  client_x=$win_x
  client_y=$win_y
  [ "$win_w" = 638 ] && [ "$win_h" = 420 ] || fail "the client area is ${win_w}x$win_h, not 638x420"
}

program_running() { [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; }
program_gone() { ! program_running; }

# Waits for the program to end; sets exit_status.
wait_for_exit() {
  poll "$timeout_s" program_gone || fail "the program did not end"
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

# move_pointer SCREEN_X SCREEN_Y: moves the pointer and waits until it is
# there. "mousemove --sync" waits for a motion that never comes when the
# pointer is already in place, so that case is left out.
move_pointer() {
  [ "$(xdotool getmouselocation --shell | sed -n 's/^[XY]=//p' | paste -sd' ')" = "$1 $2" ] && return 0
  xdotool mousemove --sync "$1" "$2"
}

# press_at SCREEN_X SCREEN_Y: a left click held as long as a person holds it.
# A person who means two separate clicks on the same spot leaves more than the
# desktop's double-click interval between them; closer together, the desktop
# reports a double click, which the program rightly takes as one click.
last_press_at=""
last_press_ns=0
press_at() {
  move_pointer "$1" "$2"
  if [ "$last_press_at" = "$1 $2" ]; then
    local since_ms=$((($(date +%s%N) - last_press_ns) / 1000000))
    [ "$since_ms" -lt "$double_click_ms" ] &&
      sleep "$(printf '0.%03d' $((double_click_ms - since_ms)))"
  fi
  last_press_at="$1 $2"
  last_press_ns=$(date +%s%N)
  xdotool mousedown 1
  sleep "$hold_s"
  xdotool mouseup 1
}

# click X Y: a left click at a client position of the main window.
click() {
  press_at $((client_x + $1)) $((client_y + $2))
}

# wheel NOTCHES: turns the wheel over the pointer, towards the user for a
# positive count.
wheel() {
  local button=5 notches=$1
  [ "$notches" -lt 0 ] && { button=4; notches=$((-notches)); }
  xdotool click --repeat "$notches" --delay 80 "$button"
}

active_window() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# Gives a window the keyboard: without a window manager the keyboard follows
# the pointer; with one, the window is activated as a click on its title
# would.
point_into() {
  window_geometry "$1"
  move_pointer $((win_x + win_w / 2)) $((win_y + win_h / 2))
  if [ -n "$wm_pid" ]; then
    active_window "$1" || xdotool windowactivate "$1" 2>/dev/null || true
    poll "$timeout_s" active_window "$1" || fail "window $1 did not take the keyboard"
  fi
}

# Windows from the bottom of the stack to its top, as the window manager
# keeps them, in decimal.
stacking_order() {
  xprop -root _NET_CLIENT_LIST_STACKING | sed 's/^[^#]*# //' | tr ',' '\n' | while read -r id; do
    [ -n "$id" ] && printf '%d\n' "$id"
  done
}
# above_main WINDOW: WINDOW is stacked above the main window.
above_main() {
  local order window_at main_at
  order="$(stacking_order)"
  window_at="$(grep -nx "$1" <<<"$order" | cut -d: -f1)"
  main_at="$(grep -nx "$main_window" <<<"$order" | cut -d: -f1)"
  [ -n "$window_at" ] && [ -n "$main_at" ] && [ "$window_at" -gt "$main_at" ]
}

# Answers the quit question with "Ja": the default button is "Nein", one
# step back is "Ja".
answer_quit_yes() {
  poll "$timeout_s" box_shown || fail "no quit question"
  point_into "$(other_windows | head -n1)"
  xdotool key shift+Tab space
}

# shot NAME: the client area as $work/NAME.png.
shot() {
  import -window root -crop "638x420+$client_x+$client_y" +repage "$work/$1.png" 2>/dev/null
}
identical() { compare -metric AE "$1" "$2" null: >/dev/null 2>&1; }
