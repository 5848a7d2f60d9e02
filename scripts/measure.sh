#!/usr/bin/env bash
# Measures the real program on a private virtual display and prints a table:
# the time from start to the first frame beside that of a bare Qt window (the
# floor no Qt program gets under) and their ratio, the time to the complete
# learn screen of the heaviest learning file beside a small file's, the peak
# memory beside the floor's, the CPU time used while it sits idle for a while on the start
# screen, the quiz, the learn screen and the edit screen, and the number of
# packages the program needs at run time. Takes under two minutes; not part of
# the tests. Usage: bash scripts/measure.sh [IDLE_SECONDS] (default 20).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

idle_s=${1:-20}
# Starts differ by a few milliseconds from run to run, as much as the
# program and the floor differ: enough of them that the medians hold still.
start_runs=31
log_name=measure
program="$root/build/lernquirl"
first_frame="$root/build/tests/lernquirl_first_frame"
floor="$root/build/tests/lernquirl_floor"
heavy_file="$root/build/tests/lernquirl_heavy_file"
printing_module="$root/build/lernquirl-printing.so"
learn_runs=5
floor_font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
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
cmake --build "$root/build" --target lernquirl lernquirl_first_frame lernquirl_floor lernquirl_heavy_file >/dev/null ||
  fail "the program, the floor or the measuring tools did not build"
start_display

ticks_per_s="$(getconf CLK_TCK)"
# utime + stime of the program, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$app_pid/stat"; }
status_kib() { awk -v key="$1:" '$1 == key { print $2 }' "/proc/$app_pid/status"; }

rows=()
row() { rows+=("$(printf '%-50s %s' "$1" "$2")"); }

# ---- Start-up: cold starts of the program and of the floor, taken in turns
# so that both see the same machine.
starts=()
floor_starts=()
for _ in $(seq 1 "$start_runs"); do
  starts+=("$("$first_frame" 1 "$program" 2>>"$work/program.log")") || fail "the first frame was not measured"
  floor_starts+=("$("$first_frame" 1 "$floor" "$floor_font" 2>>"$work/program.log")") ||
    fail "the floor's first frame was not measured"
done
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
range() { printf '%s\n' "$@" | sort -n | sed -n '1p;$p' | paste -sd' ' | awk '{ printf "from %s to %s ms", $1, $2 }'; }
start_ms_median="$(median "${starts[@]}")"
floor_ms_median="$(median "${floor_starts[@]}")"
row "start to first frame, median of $start_runs" "$start_ms_median ms ($(range "${starts[@]}"))"
row "floor (bare Qt window) to its frame" "$floor_ms_median ms ($(range "${floor_starts[@]}"))"
row "start ratio to the floor (target <= 1.05)" "$(awk -v a="$start_ms_median" -v b="$floor_ms_median" 'BEGIN { printf "%.2f", a / b }')"

# ---- The heaviest learning file the format allows (500 records of 65,000
# bytes, plain and with a shared prefix) beside a 4-record file: the time to
# the complete learn screen, taken in turns. The load writes several hundred
# megabytes of memory for the first time, so beside it stands what that
# costs on this machine: one 256 MiB block copied once (all of it fresh)
# against 256 blocks of 1 MiB (one block reused).
"$heavy_file" "$work" >/dev/null || fail "the heaviest file could not be written"
learn_times() { printf '%s\n' "${learn_ms[@]}" | awk -v name="$1" '$1 == name { print $2 }'; }
learn_ms=()
for _ in $(seq 1 "$learn_runs"); do
  for name in Klein Schwer Praefix; do
    learn_ms+=("$name $("$first_frame" 1 --learn-screen "$program" "$work/$name.LQO" 2>>"$work/program.log")") ||
      fail "the learn screen of $name.LQO was not measured"
  done
done
small_ms="$(median $(learn_times Klein))"
row "learn screen of a 4-record file, median of $learn_runs" "$small_ms ms"
for name in Schwer Praefix; do
  ms="$(median $(learn_times "$name"))"
  label="learn screen of the heaviest file"
  [ "$name" = Praefix ] && label="$label, shared prefix"
  row "$label" "$ms ms (+$((ms - small_ms)) ms; limit +100 ms)"
done
dd_seconds() { dd if=/dev/zero of=/dev/null "$@" 2>&1 | sed -n 's/.* copied, \([0-9.]*\) s.*/\1/p'; }
row "256 MiB written fresh / through a reused 1 MiB" \
  "$(awk -v a="$(dd_seconds bs=256M count=1)" -v b="$(dd_seconds bs=1M count=256)" \
    'BEGIN { printf "%.0f ms / %.0f ms", a * 1000, b * 1000 }')"

# ---- Memory on the first frame: the program's start screen and the floor.
hwm_after_start() {
  launch_program "$@"
  sleep 1.5
  status_kib VmHWM
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}
program_hwm="$(hwm_after_start)"
saved_program="$program"
program="$floor"
floor_hwm="$(hwm_after_start "$floor_font")"
program="$saved_program"
row "peak memory on the start screen" "$((program_hwm / 1024)) MiB ($program_hwm KiB)"
row "peak memory of the floor" "$((floor_hwm / 1024)) MiB ($floor_hwm KiB)"

# ---- Packages needed at run time: what apt would install on an empty
# system for the packages owning the libraries the program links, the Qt
# plugins and the font it loads, and the sound server's client library opened
# at the first tone (Depends and Pre-Depends, one choice per alternative, as
# apt makes it; recommendations left out).
count_packages() {
  local libs owners
  # The printing module's libraries are needed too, if only once the user prints.
  libs="$(ldd "$program" "$printing_module" | awk '/=>/ { print $3 }' | xargs -r readlink -f)"
  owners="$(for lib in $libs; do dpkg -S "$lib" 2>/dev/null | head -n1 | cut -d: -f1; done | sort -u)"
  # shellcheck disable=SC2086 # one package a word
  apt-get -s -o Dir::State::status=/dev/null install --no-install-recommends \
    $owners qt6-qpa-plugins fonts-dejavu-core libpulse0 2>/dev/null | grep -c '^Inst '
}
if command -v apt-get >/dev/null && command -v dpkg >/dev/null; then
  row "packages needed at run time (target <= 150)" "$(count_packages)"
fi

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
