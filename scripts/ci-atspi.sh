#!/usr/bin/env bash
# The real program as a screen reader reads it: starts build/lernquirl on a
# private virtual display with a private session bus, turns on Qt's AT-SPI
# bridge, and reads the accessibility tree with pyatspi (scripts/atspi-read.py):
# the start screen lists its buttons by name; pressing "Datei lernen" through
# its action opens the learn mode; in the quiz the answer list's items are the
# table's rows and the question reads as a text; after an answer through a
# row's action the judgement reads. Needs at-spi2-core, python3-pyatspi and
# dbus-daemon, which the test set-up installs; logs stay in build/atspi.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

for p in at-spi2-core python3-pyatspi dbus-daemon; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
    { echo "atspi: $p is missing (bash scripts/setup.sh test installs it)" >&2; exit 1; }
done

# Everything below runs on a session bus of its own, which starts the
# accessibility bus when the program asks for it and ends with this script.
if [ -z "${LERNQUIRL_ATSPI_BUS:-}" ]; then
  export LERNQUIRL_ATSPI_BUS=1
  exec dbus-run-session -- bash "${BASH_SOURCE[0]}" "$@"
fi

log_name=atspi
program="$root/build/lernquirl"
work="$root/build/atspi"
# shellcheck source=scripts/xsession.sh
source "$root/scripts/xsession.sh"

rm -rf "$work"
mkdir -p "$work"
trap stop_session EXIT
start_display
# Qt's bridge serves the tree without waiting for a screen reader to ask.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The system's Python, where Debian puts pyatspi.
reader=(/usr/bin/python3 "$root/scripts/atspi-read.py")
learn_file="$root/tests/data/Haushalt.LQO"

read_step() { "${reader[@]}" "$@" || fail "the tree does not read as it should ($*)"; }

# The start screen, and "Datei lernen" pressed through its action.
start_program
read_step start
read_step press "Datei lernen"
read_step learn
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""

# A file named at start opens the learn mode; on to the quiz, a question and an answer.
start_program "$learn_file"
read_step learn
read_step press "Datei abfragen"
read_step press "Neustart"
read_step quiz "$learn_file"
read_step answer
log "a screen reader reads every step"
