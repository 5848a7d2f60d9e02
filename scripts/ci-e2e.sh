#!/usr/bin/env bash
# End-to-end check of the real program: starts build/lernquirl on a private
# virtual display, drives it with xdotool like a user and compares what the
# window shows with the canvas images the scripted outside world gives for
# the same screens (build/tests/lernquirl_render_screens). Screenshots and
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
start_quiz=(100 297)      # start screen: "Datei abfragen"
start_end=(100 402)       # start screen: "Ende"
quiz_load=(50 57)         # quiz: "Laden"
quiz_restart=(50 132)     # quiz: "Neustart"
quiz_row0=(300 146)       # quiz: first row of the answer table
quiz_back=(100 372)       # quiz: "Zurück"

rm -rf "$work"
mkdir -p "$work/ref"
trap stop_session EXIT

# ---- The reference images, drawn by the same code through the scripted world.
[ -x "$renderer" ] || fail "$renderer is not built"
"$renderer" "$work/ref" "$root/examples/EUROPA.LQO" >"$work/render.log" 2>&1 ||
  { cat "$work/render.log" >&2; fail "the reference images could not be drawn"; }
one_record_file="$work/ref/EINS.LQO"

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

# expect_either REF1 REF2 NAME: the client area shows exactly one of two
# reference images (where the program draws at random); sets shown_ref.
expect_either() {
  local first=$1 second=$2 name=$3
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

start_display
log "display $DISPLAY"

# ---- The journey of a user's session.
start_program
expect_screen start 01-start

click "${start_quiz[@]}"
expect_screen quiz 02-quiz

click "${quiz_load[@]}"
selector_shown() {
  selector="$(xdotool search --all --onlyvisible --pid "$app_pid" --name '^Fileselect$' 2>/dev/null | head -n1)"
  [ -n "$selector" ]
}
poll "$timeout_s" selector_shown || fail "the file selector did not open"
point_into "$selector"
xdotool type --delay 5 "$one_record_file"
xdotool key Return
poll "$timeout_s" no_box_shown || fail "the file selector did not close"
expect_screen quiz-loaded 03-quiz-loaded

# The direction of the first question is drawn at random.
click "${quiz_restart[@]}"
expect_either question-shows1 question-shows2 04-question

# One record: its text is the only row of the answer table, so the first row
# is the right answer in either direction. Right once leaves the other
# direction to do; right twice has mastered the file.
click "${quiz_row0[@]}"
if [ "$shown_ref" = question-shows1 ]; then
  expect_screen answered-shows2 05-other-direction
else
  expect_screen answered-shows1 05-other-direction
fi
box_shown && fail "a message box came after the first of two answers"

click "${quiz_row0[@]}"
poll "$timeout_s" box_shown || fail "no \"Bravo\" message after both directions were answered right"
import -window root "$work/06-bravo.png" 2>/dev/null
log "06-bravo: a message box is shown"
point_into "$(other_windows | head -n1)"
xdotool key Return
poll "$timeout_s" no_box_shown || fail "the \"Bravo\" message box did not close"
# The quiz goes on; which direction it asks is drawn at random.
expect_either mastered-shows1 mastered-shows2 07-mastered

click "${quiz_back[@]}"
expect_screen start 08-start-again

click "${start_end[@]}"
answer_quit_yes
wait_for_exit
[ "$exit_status" = 0 ] || fail "the program ended with status $exit_status, not 0"
log "09-quit: \"Ja\" ended the program with status 0"

# ---- A learning file named on the command line opens in the learn mode.
identical "$work/ref/learn.png" "$work/ref/start.png" && fail "the learn reference shows the start screen"
start_program "$root/examples/EUROPA.LQO"
expect_screen learn 10-learn
kill "$app_pid"
wait_for_exit

log "passed"
