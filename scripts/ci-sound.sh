#!/usr/bin/env bash
# Tones through real sound servers. Starts a private PulseAudio, and then a
# private PipeWire with its PulseAudio service, each with a null sink; plays
# the quiz's tones, 200 tones in a row and two beeps through the program's own
# sound code, records the sink's monitor and checks every tone by its
# spectrum. Also checks that without a server the tones stay silent, take
# their time and print nothing. A server that is not installed is skipped
# (set-up installs both in CI).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
check="$root/build/tests/lernquirl_tone_check"
work="$root/build/sound"
timeout_s=10

[ -x "$check" ] || {
  echo "sound: $check is not built" >&2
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

# play_and_record NAME: every scenario must be heard whole and in order. On
# a shared build machine without real-time scheduling, a server now and then
# misses a period inside a tone long queued, or the whole machine stalls past
# the moment a joined tone must reach the server (about one 200-tone run in
# eight under PipeWire here); such a run is shown and played once more, up to
# three times in all. A fault of the program's own shows in every run.
play_and_record() {
  local name=$1 rate scenario attempt out
  rate="$(pactl info | sed -n 's/^Default Sample Specification: .* \([0-9]*\)Hz$/\1/p')"
  [ -n "$rate" ] || fail "$name: no sample rate"
  for scenario in quiz long beep; do
    for attempt in 1 2 3; do
      echo "sound: $name, $scenario (run $attempt)"
      out="$work/$name-$scenario-$attempt"
      if "$check" "$scenario" lq.monitor "$rate" "$out.raw" >"$out.txt" 2>&1; then
        if [ "$scenario" = long ]; then tail -n 4 "$out.txt"; else cat "$out.txt"; fi
        break
      fi
      cat "$out.txt"
      [ "$attempt" -lt 3 ] || fail "$name: the $scenario tones were not heard whole and in order in three runs"
    done
  done
}

# ---- No server: silent, on time, quiet.
new_runtime none
echo "sound: no server"
PULSE_SERVER="unix:$XDG_RUNTIME_DIR/nothing-here" "$check" silent >"$work/silent.txt" 2>"$work/silent.err" ||
  { cat "$work/silent.txt"; fail "without a server the tones did not take their time"; }
[ ! -s "$work/silent.err" ] || { cat "$work/silent.err"; fail "without a server something was printed"; }

# ---- PulseAudio.
if command -v pulseaudio >/dev/null && command -v pactl >/dev/null; then
  new_runtime pulseaudio
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    --load="module-native-protocol-unix auth-anonymous=1 socket=$XDG_RUNTIME_DIR/native" \
    --load="module-null-sink sink_name=lq" >"$work/pulseaudio.log" 2>&1 &
  pids+=($!)
  export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/native"
  wait_for_server PulseAudio
  pactl set-default-sink lq
  play_and_record pulseaudio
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
  play_and_record pipewire
  stop_all
else
  echo "sound: PipeWire is not installed; skipped"
fi
echo "sound: all tones heard"
