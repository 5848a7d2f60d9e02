#!/usr/bin/env bash
# Tones through real sound servers. Starts a private PulseAudio, and then a
# private PipeWire with its PulseAudio service, each with a null sink, and
# gives each server five runs in a row. A run plays, through the program's
# own sound code, the quiz's tones, 200 tones in a row, two beeps and the
# real quiz screen answered wrongly and then to the end; the first run also
# a tone after a silence past the servers' idle time. The sink's monitor is
# recorded and every tone checked by its spectrum, its length, the gaps
# between tones and its delay from the call to the sound (at most 25 ms,
# the first tone after start included). Also checks that without a server
# the tones stay silent, take their time and print nothing. A server that is
# not installed is skipped (set-up installs both in CI).
#
# Nothing is played twice. Before and after the program's tones, the server
# plays a file of the same tones with its own player (paplay), recorded and
# checked the same way. On a busy 2-core machine without real-time
# scheduling a server now and then drops even that file:
#   - a run whose reference files were both heard whole is conclusive; a
#     program tone not heard whole in it FAILS the check;
#   - a run whose reference was not whole is INCONCLUSIVE: it is reported
#     and counted, with what the program's tones did in it, and not repeated;
#   - a server with fewer than 3 conclusive runs of 5 FAILS too: a machine
#     that busy cannot tell the program's faults from its own, and a pass
#     would say nothing.
# Each server ends with a line of its counts and its longest delays.
#
# A silence of minutes is stood for by 8.8 s: PulseAudio's suspend-on-idle
# module and PipeWire's session manager (session.suspend-timeout-seconds)
# both suspend a sink after 5 s with nothing to play, and nothing else in
# the sound path changes with a longer silence. During it only the
# program's own stream is on the server; the sink's state at its end is
# printed.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
check="$root/build/tests/lernquirl_tone_check"
work="$root/build/sound"
timeout_s=10
runs=5
min_conclusive=3

[ -x "$check" ] || {
  echo "sound: $check is not built" >&2
  exit 1
}
command -v paplay >/dev/null || {
  echo "sound: paplay is not installed" >&2
  exit 1
}
rm -rf "$work"
mkdir -p "$work/home"
export HOME="$work/home" QT_QPA_PLATFORM=offscreen
unset PULSE_SERVER DBUS_SESSION_BUS_ADDRESS

pids=()
stop_all() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  pids=()
}
trap stop_all EXIT

fail() {
  echo "sound: FAILED: $*" >&2
  echo "sound: logs and recordings (raw 16-bit mono) in $work" >&2
  exit 1
}

server_ready() { pactl info >/dev/null 2>&1; }
wait_for_server() {
  local end=$((SECONDS + timeout_s))
  until server_ready; do
    [ "$SECONDS" -lt "$end" ] || fail "the $1 server did not start"
    sleep 0.1
  done
}

# A fresh private runtime folder, so nothing reaches the caller's desktop.
new_runtime() {
  export XDG_RUNTIME_DIR="$work/$1"
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
}

# The largest of the numbers given (decimals), or "-" for none.
largest() {
  printf '%s\n' "$@" | awk 'NF { if (!seen || $1 > m) m = $1; seen = 1 } END { print seen ? m : "-" }'
}

failures=()

# five_runs NAME: the runs described above, on the running server.
five_runs() {
  local name=$1 rate run scenario out verdict ref_whole program_failed scenarios
  local conclusive=0 inconclusive=0 failed=0
  local firsts=() worsts=() silence="-"
  rate="$(pactl list short sinks | awk '$2 == "lq" { for (i = 3; i <= NF; i++) if ($i ~ /^[0-9]+Hz$/) print substr($i, 1, length($i) - 2) }')"
  [ -n "$rate" ] || fail "$name: the sink tells no sample rate"
  echo "sound: $name: the sink runs at $rate Hz"
  for run in $(seq 1 "$runs"); do
    ref_whole=yes
    program_failed=()
    scenarios=(quiz long beep screen)
    [ "$run" -gt 1 ] || scenarios+=(idle)
    for scenario in reference-before "${scenarios[@]}" reference-after; do
      out="$work/$name-$run-$scenario"
      if [[ $scenario == reference-* ]]; then
        if "$check" reference lq.monitor "$rate" "$out.wav" "$out.raw" >"$out.txt" 2>&1; then
          continue
        fi
        ref_whole=no
        echo "sound: $name run $run: the server's own $scenario was not whole:"
        cat "$out.txt"
        continue
      fi
      if "$check" "$scenario" lq.monitor "$rate" "$out.raw" >"$out.txt" 2>&1; then
        :
      else
        program_failed+=("$scenario")
        echo "sound: $name run $run, $scenario:"
        cat "$out.txt"
      fi
      local result
      result="$(sed -n 's/^result: //p' "$out.txt")"
      [ -z "$result" ] || echo "sound: $name run $run, $scenario: $result"
      firsts+=("$(sed -n 's/^result: call-to-sound first \([0-9.]*\) ms.*/\1/p' "$out.txt")")
      worsts+=("$(sed -n 's/^result: .* worst \([0-9.]*\) ms.*/\1/p' "$out.txt")")
      if [ "$scenario" = idle ]; then
        silence="$(sed -n 's/^result: .* after silence \([0-9.]*\) ms.*/\1/p' "$out.txt")"
        sed -n 's/^sinks after/sound: '"$name"': sinks after/p' "$out.txt"
      fi
    done
    if [ "$ref_whole" = no ]; then
      inconclusive=$((inconclusive + 1))
      verdict="INCONCLUSIVE (the reference was not whole)"
      [ "${#program_failed[@]}" -eq 0 ] || verdict+="; program tones not whole in: ${program_failed[*]}"
    elif [ "${#program_failed[@]}" -gt 0 ]; then
      failed=$((failed + 1))
      conclusive=$((conclusive + 1))
      verdict="FAILED: the reference was whole, the program's tones were not in: ${program_failed[*]}"
    else
      conclusive=$((conclusive + 1))
      verdict="conclusive, every tone whole"
    fi
    echo "sound: $name run $run of $runs: $verdict"
  done
  echo "sound: $name: $conclusive conclusive ($failed failed), $inconclusive inconclusive of $runs runs;" \
    "call-to-sound: first tones at most $(largest "${firsts[@]}") ms, every tone at most" \
    "$(largest "${worsts[@]}") ms, after silence $silence ms"
  [ "$failed" -eq 0 ] || failures+=("$name: $failed of $conclusive conclusive runs failed")
  [ "$conclusive" -ge "$min_conclusive" ] ||
    failures+=("$name: only $conclusive conclusive runs of $runs (at least $min_conclusive needed)")
}

# ---- No server: silent, on time, quiet.
new_runtime none
echo "sound: no server"
PULSE_SERVER="unix:$XDG_RUNTIME_DIR/nothing-here" "$check" silent >"$work/silent.txt" 2>"$work/silent.err" ||
  { cat "$work/silent.txt"; fail "without a server the tones did not take their time"; }
[ ! -s "$work/silent.err" ] || { cat "$work/silent.err"; fail "without a server something was printed"; }

# ---- PulseAudio, suspending idle sinks as a desktop's does. Its default
# rate stays 44.1 kHz while the sink runs at 48 kHz, as many sound cards do:
# tones made at the server's default rate would be resampled there.
if command -v pulseaudio >/dev/null && command -v pactl >/dev/null; then
  new_runtime pulseaudio
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    --load="module-native-protocol-unix auth-anonymous=1 socket=$XDG_RUNTIME_DIR/native" \
    --load="module-null-sink sink_name=lq rate=48000" --load="module-suspend-on-idle" >"$work/pulseaudio.log" 2>&1 &
  pids+=($!)
  export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/native"
  wait_for_server PulseAudio
  pactl set-default-sink lq
  five_runs pulseaudio
  stop_all
  unset PULSE_SERVER
else
  echo "sound: PulseAudio is not installed; skipped"
fi

# ---- PipeWire with its PulseAudio service; its session manager needs a bus.
if command -v pipewire >/dev/null && command -v pipewire-pulse >/dev/null && command -v wireplumber >/dev/null &&
  command -v dbus-daemon >/dev/null && command -v pactl >/dev/null; then
  new_runtime pipewire
  dbus-daemon --session --nofork --nopidfile --address="unix:path=$XDG_RUNTIME_DIR/bus" >"$work/dbus.log" 2>&1 &
  pids+=($!)
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/bus"
  pipewire >"$work/pipewire.log" 2>&1 &
  pids+=($!)
  wireplumber >"$work/wireplumber.log" 2>&1 &
  pids+=($!)
  pipewire-pulse >"$work/pipewire-pulse.log" 2>&1 &
  pids+=($!)
  wait_for_server PipeWire
  pactl load-module module-null-sink sink_name=lq >/dev/null
  sleep 0.5
  pactl set-default-sink lq
  five_runs pipewire
  stop_all
else
  echo "sound: PipeWire is not installed; skipped"
fi

if [ "${#failures[@]}" -gt 0 ]; then
  for f in "${failures[@]}"; do echo "sound: FAILED: $f" >&2; done
  echo "sound: logs and recordings (raw 16-bit mono) in $work" >&2
  exit 1
fi
echo "sound: all tones heard"
