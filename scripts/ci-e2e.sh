#!/usr/bin/env bash
# End-to-end check of the real program: starts build/lernquirl on a private
# virtual display, drives it with xdotool like a user (clicks held 150 ms,
# keys, the wheel) and compares what the window shows with the canvas images
# the scripted outside world gives for the same screens
# (build/tests/lernquirl_render_screens). The journeys run twice: on the bare
# display, and under a window manager (openbox), where dialogs must also stay
# above the main window and the client area keep its size; and once natively
# on Wayland, in a nested weston. Screenshots and
# the program's output stay in build/e2e for a look after a failure.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

log_name=e2e
program="$root/build/lernquirl"
renderer="$root/build/tests/lernquirl_render_screens"
work="$root/build/e2e"
# shellcheck source=scripts/xsession.sh
source "$root/scripts/xsession.sh"

# Client positions of what the journey clicks, as the screens lay them out.
start_learn=(100 267)     # start screen: "Datei lernen"
start_quiz=(100 297)      # start screen: "Datei abfragen"
start_edit=(100 327)      # start screen: "Datei editieren"
start_end=(100 402)       # start screen: "Ende"
quiz_load=(50 57)         # quiz: "Laden"
quiz_restart=(50 132)     # quiz: "Neustart"
quiz_row0=(300 146)       # quiz: first row of the answer table
upper_mode=(100 297)      # mode screens: "Datei lernen" or "Datei abfragen"
lower_mode=(100 327)      # mode screens: "Datei editieren" or "Datei lernen"
mode_back=(100 372)       # mode screens: "Zurück"
edit_split=(75 167)       # edit screen: "Die aktuelle Datei zweiteilen ?"
learn_print=(49 30)       # learn screen: "Drucken"
idle_spot=(600 400)       # a place of the main window where nothing reacts

rm -rf "$work"
mkdir -p "$work/ref"
weston_pid=""
stop_weston() { if [ -n "$weston_pid" ]; then kill "$weston_pid" 2>/dev/null || true; fi; }
trap 'stop_weston; stop_session' EXIT

# ---- The reference images, drawn by the same code through the scripted world.
[ -x "$renderer" ] || fail "$renderer is not built"
"$renderer" "$work/ref" "$root/examples/EUROPA.LQO" >"$work/render.log" 2>&1 ||
  { cat "$work/render.log" >&2; fail "the reference images could not be drawn"; }
one_record_file="$work/ref/EINS.LQO"

# Every screenshot of a pass is named after the pass.
pass_name=bare

# expect_screen REF NAME: the client area shows exactly the reference image.
# Polled, because the window catches up with the canvas only when the
# program waits, and the start screen's emblem is calm only part of the time.
expect_screen() {
  local ref="$work/ref/$1.png" name="$pass_name-$2"
  shows_ref() { shot "$name" && identical "$ref" "$work/$name.png"; }
  if ! poll "$timeout_s" shows_ref; then
    local differing
    differing="$(compare -metric AE "$ref" "$work/$name.png" "$work/$name-diff.png" 2>&1 || true)"
    fail "$name: the window differs from $1.png in $differing pixels (see $name-diff.png)"
  fi
  log "$name: identical to the headless canvas"
}

# expect_screen_outside REF NAME X Y W H: as expect_screen, with one rectangle
# of the client area left out: a button drawn raised again after its action
# covers a pixel row of its neighbour's frame that the first drawing of the
# screen left to the neighbour.
expect_screen_outside() {
  local ref="$work/ref/$1.png" name="$pass_name-$2" box="rectangle $3,$4 $(($3 + $5 - 1)),$(($4 + $6 - 1))"
  convert "$ref" -fill black -draw "$box" "$work/$name-ref.png"
  shows_outside() {
    shot "$name" && convert "$work/$name.png" -fill black -draw "$box" "$work/$name-masked.png" &&
      identical "$work/$name-ref.png" "$work/$name-masked.png"
  }
  poll "$timeout_s" shows_outside || fail "$name: the window differs from $1.png outside $box"
  log "$name: identical to the headless canvas outside $box"
}

# expect_either REF1 REF2 NAME: the client area shows exactly one of two
# reference images (where the program draws at random); sets shown_ref.
expect_either() {
  local first=$1 second=$2 name="$pass_name-$3"
  shows_either() {
    shot "$name" || return 1
    for shown_ref in "$first" "$second"; do
      identical "$work/ref/$shown_ref.png" "$work/$name.png" && return 0
    done
    return 1
  }
  poll "$timeout_s" shows_either || fail "$name: the window shows neither $first.png nor $second.png"
  log "$name: identical to the headless canvas $shown_ref.png"
}


# shot_all NAME: the whole display, for a look at windows beside the main one.
shot_all() { import -window root "$work/$pass_name-$1.png" 2>/dev/null; }

# no_box_for SECONDS: no message box or dialog of the program comes up for
# that long (a question must not come back after it was answered).
no_box_for() { ! poll "$1" box_shown; }

selector_shown() {
  selector="$(xdotool search --all --onlyvisible --pid "$app_pid" --name '^Fileselect$' 2>/dev/null | head -n1)"
  [ -n "$selector" ]
}

# Keys go to the main window.
keys() {
  point_into "$main_window"
  xdotool key --delay 80 "$@"
}

# expect_above_main WINDOW WHAT: under the window manager, WINDOW is stacked
# above the main window (after whatever was just done to the main window).
expect_above_main() {
  [ -n "$wm_pid" ] || return 0
  poll "$timeout_s" above_main "$1" || fail "$2 is not above the main window: $(stacking_order | paste -sd' ')"
  log "$pass_name: $2 stays above the main window"
}

# Every journey begins with no review history, as its reference images do.
fresh_history() {
  export XDG_DATA_HOME="$work/data-$pass_name-$1"
  rm -rf "$XDG_DATA_HOME"
}

# ---- The journey of a user's session.
load_one_record_file() {
  click "${quiz_load[@]}"
  poll "$timeout_s" selector_shown || fail "the file selector did not open"
  point_into "$selector"
  xdotool type --delay 5 "$one_record_file"
  xdotool key Return
  poll "$timeout_s" no_box_shown || fail "the file selector did not close"
}

quiz_journey() {
  fresh_history quiz
  start_program
  expect_screen start 01-start

  click "${start_quiz[@]}"
  expect_screen quiz 02-quiz

  # "Laden", then the selector cancelled: the quiz waits, no second selector.
  click "${quiz_load[@]}"
  poll "$timeout_s" selector_shown || fail "the file selector did not open"
  point_into "$selector"
  xdotool key Escape
  poll "$timeout_s" no_box_shown || fail "the file selector did not close on Escape"
  no_box_for 2 || fail "a second file selector opened after the first was cancelled"
  expect_screen quiz-load-cancelled 02-quiz-after-cancel

  load_one_record_file
  expect_screen quiz-loaded 03-quiz-loaded

  # The direction of the first question is drawn at random.
  click "${quiz_restart[@]}"
  expect_either question-shows1 question-shows2 04-question

  # One record: its text is the only row of the answer table, so the first row
  # is the right answer in either direction. Right once leaves the other
  # direction to do; right twice has mastered the file. The second answer is
  # given with the key 1.
  click "${quiz_row0[@]}"
  if [ "$shown_ref" = question-shows1 ]; then
    expect_screen answered-shows2 05-other-direction
  else
    expect_screen answered-shows1 05-other-direction
  fi
  box_shown && fail "a message box came after the first of two answers"

  keys 1
  poll "$timeout_s" box_shown || fail "no \"Bravo\" message after both directions were answered right"
  shot_all 06-bravo
  log "$pass_name-06-bravo: a message box is shown"
  point_into "$(other_windows | head -n1)"
  xdotool key Return
  poll "$timeout_s" no_box_shown || fail "the \"Bravo\" message box did not close"
  # The quiz goes on; which direction it asks is drawn at random.
  expect_either mastered-shows1 mastered-shows2 07-mastered

  click "${mode_back[@]}"
  expect_screen start 08-start-again

  # "Ende", and "Nein": the start screen waits, the question does not come
  # back. A click on the main window meanwhile leaves the question on top and
  # is not acted on later.
  click "${start_end[@]}"
  poll "$timeout_s" box_shown || fail "no quit question"
  local question
  question="$(other_windows | head -n1)"
  click "${idle_spot[@]}"
  expect_above_main "$question" "the quit question"
  shot_all 09-quit-question
  point_into "$question"
  xdotool key Return
  poll "$timeout_s" no_box_shown || fail "the quit question did not close on \"Nein\""
  no_box_for 2 || fail "the quit question came back after \"Nein\""
  program_running || fail "the program ended on \"Nein\""
  expect_screen start-after-no 09-start-after-no

  click "${start_end[@]}"
  answer_quit_yes
  wait_for_exit
  [ "$exit_status" = 0 ] || fail "the program ended with status $exit_status, not 0"
  log "$pass_name-10-quit: \"Ja\" ended the program with status 0"
}

# ---- Every mode button, on the start screen and on each mode screen, enters
# its own mode; Escape on a mode screen is "Zurück".
mode_journey() {
  fresh_history modes
  start_program
  expect_screen start 20-start
  click "${start_learn[@]}"
  expect_screen learn-empty 21-learn
  click "${upper_mode[@]}"
  expect_screen quiz 22-learn-to-quiz
  click "${lower_mode[@]}"
  expect_screen edit-empty 23-quiz-to-edit
  click "${lower_mode[@]}"
  expect_screen learn-empty 24-edit-to-learn
  click "${lower_mode[@]}"
  expect_screen edit-empty 25-learn-to-edit
  click "${upper_mode[@]}"
  expect_screen quiz 26-edit-to-quiz
  click "${upper_mode[@]}"
  expect_screen learn-empty 27-quiz-to-learn
  click "${mode_back[@]}"
  expect_screen start 28-learn-back
  click "${start_quiz[@]}"
  expect_screen quiz 29-start-to-quiz
  keys Escape
  expect_screen start 30-quiz-escape
  click "${start_edit[@]}"
  expect_screen edit-empty 31-start-to-edit
  click "${mode_back[@]}"
  expect_screen start 32-edit-back
  keys Escape
  poll "$timeout_s" box_shown || fail "Escape on the start screen did not ask whether to quit"
  answer_quit_yes
  wait_for_exit
  [ "$exit_status" = 0 ] || fail "the program ended with status $exit_status, not 0"
  log "$pass_name-33-quit: Escape and \"Ja\" ended the program"
}

# ---- A learning file named on the command line opens in the learn mode;
# the keys and the wheel step its cards; the split dialog of the edit screen
# stays above the main window when the main window is clicked.
# window_named NAME: a visible window of the program has this title; sets named_window.
window_named() {
  named_window="$(xdotool search --all --onlyvisible --pid "$app_pid" --name "^$1\$" 2>/dev/null | head -n1)"
  [ -n "$named_window" ]
}

# print_to_pdf: "Drucken" on the learn screen loads the printing module. The
# order box's first button, then Qt's print dialog, preset to a PDF file, and
# its font dialog, each taken with Return, print the file's records into a
# PDF in the home folder.
print_to_pdf() {
  local pdf="$HOME/EUROPA.LQO.pdf" text
  rm -f "$pdf"
  click "${learn_print[@]}"
  poll "$timeout_s" box_shown || fail "\"Drucken\" brought up no order box"
  point_into "$(other_windows | head -n1)"
  xdotool key Return
  poll "$timeout_s" window_named Drucken || fail "the print dialog did not open (was the printing module loaded?)"
  shot_all 44-print-dialog
  point_into "$named_window"
  xdotool key Return
  poll "$timeout_s" window_named 'Schriftart auswählen' || fail "the font dialog did not open after the print dialog"
  point_into "$named_window"
  xdotool key Return
  pdf_written() { [ -s "$pdf" ] && no_box_shown; }
  poll "$timeout_s" pdf_written || fail "no PDF was printed into $pdf"
  text="$(pdftotext "$pdf" - 2>/dev/null)" || fail "the printed PDF cannot be read"
  grep -q '^Albanien$' <<<"$text" && grep -q '^Tirana$' <<<"$text" ||
    fail "the printed PDF lacks the file's records: $(head -c 300 <<<"$text")"
  log "$pass_name: printed the learning file into a PDF through the printing module"
}

file_journey() {
  fresh_history files
  identical "$work/ref/learn.png" "$work/ref/start.png" && fail "the learn reference shows the start screen"
  identical "$work/ref/learn.png" "$work/ref/learn-next.png" && fail "the learn references show the same card"
  start_program "$root/examples/EUROPA.LQO"
  expect_screen learn 40-learn
  keys Right
  expect_screen learn-next 41-key-next
  keys Left
  expect_screen learn-back 42-key-previous
  move_pointer $((client_x + 300)) $((client_y + 120))
  wheel 1
  expect_screen learn-wheel-next 43-wheel-next
  wheel -1
  expect_screen learn-wheel-back 44-wheel-previous
  print_to_pdf
  # Back on the learn screen, "Drucken" drawn raised again.
  expect_screen_outside learn-wheel-back 44-after-print 14 18 74 30

  click "${lower_mode[@]}"
  main_window_shown || fail "the main window is gone"
  click "${edit_split[@]}"
  poll "$timeout_s" box_shown || fail "the split dialog did not open"
  local dialog
  dialog="$(other_windows | head -n1)"
  click "${idle_spot[@]}"
  expect_above_main "$dialog" "the split dialog"
  shot_all 45-split-dialog
  # The dialog's "Abbruch" button.
  window_geometry "$dialog"
  press_at $((win_x + 112)) $((win_y + 122))
  poll "$timeout_s" no_box_shown || fail "\"Abbruch\" did not close the split dialog"
  no_box_for 1 || fail "a window came up after the split dialog was cancelled"
  shot_all 46-after-split
  window_geometry "$main_window"
  [ "$win_w" = 638 ] && [ "$win_h" = 420 ] || fail "after the dialog the client area is ${win_w}x$win_h, not 638x420"
  kill "$app_pid"
  wait_for_exit
}

# ---- People's habits: double clicks everywhere and held keys. A double click
# acts once and never on the screen or question its first click brought up;
# a held key stops acting within 300 ms of its release.

# double_click X Y: two clicks as xdotool gives them, 150 ms apart.
double_click() {
  move_pointer $((client_x + $1)) $((client_y + $2))
  xdotool click --repeat 2 --delay 150 1
}

# hold_key KEY: the key held down for 1.5 s over the main window, then let
# go; the window shows the same picture 300 ms after the release as 1.5 s
# later, so nothing acted after that.
hold_key() {
  point_into "$main_window"
  xdotool keydown "$1"
  sleep 1.5
  xdotool keyup "$1"
  sleep 0.3
  shot "$pass_name-$2-released"
  sleep 1.5
  shot "$pass_name-$2-later"
  identical "$work/$pass_name-$2-released.png" "$work/$pass_name-$2-later.png" ||
    fail "$2: the screen changed later than 300 ms after $1 was let go"
  log "$pass_name-$2: nothing acted later than 300 ms after $1 was let go"
}

habits_journey() {
  fresh_history habits
  start_program
  expect_screen start 50-start
  double_click "${start_quiz[@]}"
  expect_screen quiz 51-double-quiz
  keys Escape
  expect_screen start 52-start
  double_click "${start_edit[@]}"
  expect_screen edit-empty 53-double-edit
  double_click "${lower_mode[@]}"
  expect_screen learn-empty 54-double-learn
  double_click "${upper_mode[@]}"
  expect_screen quiz 55-double-quiz-again

  # One record: row 0 is right in either direction. A double click answers
  # the question shown, not the next one, which a second answer would master.
  load_one_record_file
  click "${quiz_restart[@]}"
  expect_either question-shows1 question-shows2 56-question
  double_click "${quiz_row0[@]}"
  if [ "$shown_ref" = question-shows1 ]; then
    expect_screen answered-shows2 57-double-answer
  else
    expect_screen answered-shows1 57-double-answer
  fi
  no_box_for 1 || fail "the second click of a double click answered the next question"

  kill "$app_pid"
  wait_for_exit

  # Held keys, with a file of many records: an answer key held in the quiz
  # answers once; Right and Left held in the learn mode step the cards and stop.
  start_program "$root/examples/EUROPA.LQO"
  expect_screen learn 58-learn
  click "${upper_mode[@]}"
  click "${quiz_restart[@]}"
  hold_key 2 59-answer-key-held
  keys Escape
  expect_screen start 60-start
  # The answer went into the review history, which the learn screen's count
  # shows; its steps start again without one, as their references do.
  kill "$app_pid"
  wait_for_exit
  fresh_history habits-learn
  start_program "$root/examples/EUROPA.LQO"
  expect_screen learn 61-learn
  hold_key Right 62-right-held
  identical "$work/ref/learn.png" "$work/$pass_name-62-right-held-later.png" &&
    fail "holding Right did not step the cards"
  hold_key Left 63-left-held
  kill "$app_pid"
  wait_for_exit
}

# ---- The review history: an answer is kept when the program ends, and the
# next start shows the number due changed.
progress_journey() {
  fresh_history progress
  start_program
  click "${start_quiz[@]}"
  load_one_record_file
  expect_screen quiz-loaded 70-nothing-answered
  click "${quiz_restart[@]}"
  expect_either question-shows1 question-shows2 71-question
  click "${quiz_row0[@]}"
  if [ "$shown_ref" = question-shows1 ]; then
    expect_screen answered-shows2 72-answered
  else
    expect_screen answered-shows1 72-answered
  fi
  click "${mode_back[@]}"
  expect_screen start 73-start
  click "${start_end[@]}"
  answer_quit_yes
  wait_for_exit
  [ -s "$XDG_DATA_HOME/lernquirl/lernverlauf.sqlite" ] || fail "no review history was kept"

  start_program
  click "${start_quiz[@]}"
  load_one_record_file
  expect_screen quiz-loaded-due 74-due-after-restart
  kill "$app_pid"
  wait_for_exit
}

# The client area keeps its 638 x 420 under the window manager too: checked
# on every start (start_program) and after the split dialog.
# The heaviest learning file the format allows, named on the command line:
# from the moment the window appears until well after, its client area always
# shows a drawn screen (the learn screen's background while the file is read,
# then the learn screen), never a blank of one colour.
heavy_file_journey() {
  "$root/build/tests/lernquirl_heavy_file" "$work" || fail "the heaviest file could not be written"
  launch_program "$work/Schwer.LQO"
  poll "$timeout_s" main_window_shown || fail "no window appeared for the heaviest file"
  window_geometry "$main_window"
  client_x=$win_x
  client_y=$win_y
  local i colours
  for i in $(seq 1 15); do
    shot "$pass_name-heavy-$i"
    colours="$(convert "$work/$pass_name-heavy-$i.png" -format %k info:)"
    [ "$colours" -gt 1 ] || fail "$pass_name-heavy-$i: the window stood empty while the heaviest file was read"
    sleep 0.1
  done
  program_running || fail "the program ended while reading the heaviest file"
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  log "$pass_name: the heaviest file shows a drawn window from the start"
}

# ---- Natively on Wayland: a nested weston on the virtual display, the program
# its client (WAYLAND_DISPLAY only, so the program chooses Wayland itself).
# The start screen shows, a maximise request from the title bar Qt draws
# itself leaves the window as it was and the program alive, the main window
# is there again after the record editor (left with Escape, its "Abbruch"),
# and "Ja" to the quit question ends the program with status 0 and nothing
# on stderr.

# locate_client REF: finds the reference image in the whole display, exactly;
# sets client_x and client_y.
locate_client() {
  local ref="$work/ref/$1.png" found
  import -window root "$work/wayland-root.png" 2>/dev/null || return 1
  convert "$work/wayland-root.png" -depth 8 "rgb:$work/wayland-root.rgb" || return 1
  convert "$ref" -depth 8 "rgb:$work/wayland-ref.rgb" || return 1
  found="$(python3 - "$work/wayland-ref.rgb" "$work/wayland-root.rgb" \
    "$(identify -format '%w' "$work/wayland-root.png")" <<'PY'
import sys
ref = open(sys.argv[1], 'rb').read()
shot = open(sys.argv[2], 'rb').read()
width, rw, rh = int(sys.argv[3]), 638, 420
rows = [ref[r * rw * 3:(r + 1) * rw * 3] for r in range(rh)]
# Rows with many changes of colour are the least likely found elsewhere; the
# pointer, which weston draws into its picture, may cover a few rows.
changes = lambda r: sum(rows[r][i:i + 3] != rows[r][i + 3:i + 6] for i in range(0, rw * 3 - 3, 3))
for key in sorted(range(rh), key=changes, reverse=True)[:40:8]:
    start = 0
    while (i := shot.find(rows[key], start)) >= 0:
        start = i + 1
        if i % 3:
            continue
        y, x = divmod(i // 3, width)
        y -= key
        if y < 0 or x + rw > width or (y + rh) * width * 3 > len(shot):
            continue
        same = sum(shot[((y + r) * width + x) * 3:((y + r) * width + x + rw) * 3] == rows[r] for r in range(rh))
        if same >= rh - 40:
            print(x, y)
            sys.exit(0)
sys.exit(1)
PY
)" || return 1
  read -r client_x client_y <<<"$found"
}

# The pointer away from the window: weston draws it into the picture.
park_pointer() {
  local y=$((client_y + 420 + 20))
  [ "$y" -lt 760 ] || y=$((client_y - 45))
  move_pointer $((client_x + 10)) "$y"
}

# wclick X Y: a click in the main window, the pointer parked after it.
wclick() {
  click "$@"
  park_pointer
}

wayland_journey() {
  pass_name=wayland
  local plugin
  plugin="$(find /usr/lib/*/qt6/plugins/platforms -name 'libqwayland-generic.so' 2>/dev/null | head -n1)"
  if ! command -v weston >/dev/null || [ -z "$plugin" ]; then
    [ "${CI:-}" = "true" ] && fail "weston or Qt's Wayland plugin is missing (scripts/setup.sh installs them in CI)"
    log "wayland: skipped, weston or qt6-wayland is not installed"
    return 0
  fi
  local socket="lernquirl-e2e-$$"
  weston --backend=x11-backend.so --use-pixman --socket="$socket" --width=1024 --height=768 --idle-time=0 \
    >"$work/weston.log" 2>&1 &
  weston_pid=$!
  socket_there() { [ -S "$XDG_RUNTIME_DIR/$socket" ]; }
  poll "$timeout_s" socket_there || fail "weston did not start (see weston.log)"
  output=""
  weston_shown() {
    output="$(xdotool search --class '^Weston Compositor$' 2>/dev/null | head -n1)" || true
    [ -n "$output" ]
  }
  poll "$timeout_s" weston_shown || fail "weston's window is not on the display"
  # Keys go to weston, which hands them to the window it has activated.
  xdotool windowfocus "$output"

  fresh_history wayland
  start_ms=$(now_ms)
  env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY="$socket" "$program" "$root/examples/EUROPA.LQO" \
    >"$work/wayland-stdout.log" 2>"$work/wayland-stderr.log" &
  app_pid=$!
  poll "$timeout_s" locate_client learn || fail "the learn screen did not show on Wayland"
  park_pointer
  log "wayland-01-learn: the window shows the learn screen, its client area at $client_x,$client_y"

  # The maximise button of Qt's own title bar: 18 pixels wide, two buttons and
  # 13 pixels in from the right edge of the frame, which is 3 pixels beyond
  # the client area; the title bar is 30 pixels tall.
  press_at $((client_x + 638 + 3 - 8 - 18 - 5 - 9)) $((client_y - 15))
  park_pointer
  sleep 1
  program_running || fail "the program ended on a maximise request: $(cat "$work/wayland-stderr.log")"
  expect_screen learn 02-maximise-refused

  wclick "${lower_mode[@]}"
  sleep 1
  shot "$pass_name-03-edit"
  cp "$work/$pass_name-03-edit.png" "$work/ref/wayland-edit.png"
  wclick 75 103
  # The editor is a window of its own; while it is open the main window shows
  # the row's button pressed.
  sleep 2
  shot_all 04-record-editor
  xdotool key Escape
  # The row's button is drawn again released; its highlight's corner pixel
  # differs from the first drawing, so a few pixels may differ.
  edit_screen_back() {
    shot "$pass_name-05-after-record-editor" || return 1
    local differing
    differing="$(compare -metric AE "$work/ref/wayland-edit.png" "$work/$pass_name-05-after-record-editor.png" \
      null: 2>&1)" || true
    [ "${differing%%.*}" -le 4 ] 2>/dev/null
  }
  poll "$timeout_s" edit_screen_back || fail "the main window does not show the edit screen after the record editor"
  log "wayland-05: the main window is there again after the record editor"

  wclick "${mode_back[@]}"
  expect_screen start 06-start
  # A click where nothing reacts gives the main window the keyboard again:
  # weston activates no window of its own accord when a dialog closes.
  wclick "${idle_spot[@]}"
  xdotool key Escape
  sleep 1
  shot_all 07-quit-question
  xdotool key --delay 150 shift+Tab space
  # The records went through the editor: the program asks whether to save
  # them ("Ja", "Nein", "Abbruch"), and "Nein" ends it.
  sleep 1
  shot_all 08-save-question
  xdotool key --delay 150 shift+Tab space
  wait_for_exit
  [ "$exit_status" = 0 ] || fail "the program ended with status $exit_status on Wayland, not 0"
  if [ -s "$work/wayland-stderr.log" ]; then
    fail "the program wrote to stderr on Wayland: $(cat "$work/wayland-stderr.log")"
  fi
  log "wayland-07-quit: \"Ja\" ended the program with status 0, nothing on stderr"
  kill "$weston_pid" 2>/dev/null || true
  wait "$weston_pid" 2>/dev/null || true
  weston_pid=""
}

run_pass() {
  pass_name=$1
  log "pass $pass_name"
  quiz_journey
  mode_journey
  file_journey
  habits_journey
  progress_journey
}

start_display
log "display $DISPLAY, clicks held ${hold_s} s"
# "wayland" as the argument runs the Wayland journey alone.
if [ "${1:-}" != wayland ]; then
  run_pass bare
  heavy_file_journey
  start_window_manager
  run_pass openbox
  stop_window_manager
fi
wayland_journey

log "passed"
