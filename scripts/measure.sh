#!/usr/bin/env bash
# Measures the real program on a private virtual display and prints a table:
# the time from start to the first frame, the peak memory, and the CPU time
# used while it sits idle for a while on the start screen, the quiz, the learn
# screen and the edit screen. Takes under two minutes; not part of
# the tests. Usage: bash scripts/measure.sh [IDLE_SECONDS] (default 20).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

idle_s=${1:-20}
start_runs=7
log_name=measure
program="$root/build/lernquirl"
first_frame="$root/build/tests/lernquirl_first_frame"
work="$root/build/measure"
# shellcheck source=scripts/xsession.sh
source "$root/scripts/xsession.sh"

# Client positions of the buttons that lead from screen to screen.
start_quiz=(100 297)   # start screen: "Datei abfragen"
quiz_learn=(100 297)   # quiz: "Datei lernen"
learn_edit=(100 327)   # learn screen: "Datei editieren"
edit_back=(100 372)    # edit screen: "Zurück"
start_end=(100 402)    # start screen: "Ende"

rm -rf "$work"
mkdir -p "$work"
trap stop_session EXIT
[ -x "$first_frame" ] || fail "$first_frame is not built"
start_display

ticks_per_s="$(getconf CLK_TCK)"
# utime + stime of the program, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$app_pid/stat"; }
status_kib() { awk -v key="$1:" '$1 == key { print $2 }' "/proc/$app_pid/status"; }

rows=()
row() { rows+=("$(printf '%-44s %s' "$1" "$2")"); }

# ---- Start-up: several cold starts of the program, each to its first frame.
mapfile -t starts < <("$first_frame" "$start_runs" "$program" 2>>"$work/program.log") ||
  fail "the first frame was not measured"
[ "${#starts[@]}" = "$start_runs" ] || fail "the first frame was not measured"
sorted=($(printf '%s\n' "${starts[@]}" | sort -n))
row "start to first frame, median of $start_runs" "${sorted[$((start_runs / 2))]} ms (from ${sorted[0]} to ${sorted[-1]} ms)"

# ---- Idle CPU, screen by screen, in one run of the program.
# settle NAME: waits until the window has stopped changing after a click.
settle() {
  shot "$1-a"
  local i
  for i in $(seq 1 "$((timeout_s * 2))"); do
    sleep 0.5
    shot "$1-b"
    if identical "$work/$1-a.png" "$work/$1-b.png"; then return 0; fi
    mv "$work/$1-b.png" "$work/$1-a.png"
  done
}

idle_cpu() {
  local name=$1 before after
  before="$(cpu_ticks)"
  sleep "$idle_s"
  after="$(cpu_ticks)"
  local ms=$(((after - before) * 1000 / ticks_per_s))
  row "CPU over $idle_s s idle: $name" "$ms ms ($(awk -v ms="$ms" -v s="$idle_s" 'BEGIN { printf "%.2f", ms / (10 * s) }') % of one core)"
}

start_program
# The start screen animates its emblem; it is idle only between its ticks.
sleep 1
idle_cpu "start screen"
click "${start_quiz[@]}"
settle quiz
idle_cpu "quiz"
click "${quiz_learn[@]}"
settle learn
idle_cpu "learn screen"
click "${learn_edit[@]}"
settle edit
idle_cpu "edit screen"

row "peak memory (VmHWM) after all four screens" "$(($(status_kib VmHWM) / 1024)) MiB ($(status_kib VmHWM) KiB)"
row "memory now (VmRSS)" "$(($(status_kib VmRSS) / 1024)) MiB"

cpu_model="$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n1)"
printf 'Lernquirl measurements on a virtual display (Xvfb 1024x768x24)\n'
printf 'machine: %s, %s cores, load average %s\n' "${cpu_model:-unknown}" "$(nproc)" "$(cut -d' ' -f1-3 /proc/loadavg)"
printf '%s\n' "${rows[@]}"

# The way out a user takes, which also shows the program still answers.
click "${edit_back[@]}"
settle start-again
click "${start_end[@]}"
answer_quit_yes
wait_for_exit
[ "$exit_status" = 0 ] || fail "the program ended with status $exit_status"
