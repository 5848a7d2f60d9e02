#!/usr/bin/env bash
# Installs what is missing, builds, and then starts the program ("run") or
# runs every test ("test"). Safe to repeat: quick when nothing changed.
set -euo pipefail

mode="${1:-run}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

packages=(
  cmake make g++ pkg-config
  qt6-base-dev libpulse-dev qt6-translations-l10n qt6-qpa-plugins libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # The review history.
  libsqlite3-dev
  # A fast hash of long texts (its header alone: nothing at run time).
  libxxhash-dev
  # Other programs' word lists: ZIP packages, gzip and zstd streams; the
  # tests write their packages with another ZIP library.
  libminizip-dev libzstd-dev zlib1g-dev libzip-dev
  fonts-dejavu-core
  # Glyphs the DejaVu fonts lack (Chinese, Japanese, Korean), found through
  # fontconfig: under 2 MB, where the full Noto CJK set is over 50 MB.
  fonts-droid-fallback
  xvfb xauth xdotool x11-utils imagemagick poppler-utils desktop-file-utils openbox
)
if [ "$mode" = "test" ]; then
  # The screen-reader check reads the program's accessibility tree over AT-SPI.
  packages+=(at-spi2-core python3-pyatspi dbus-daemon)
fi
if [ "${CI:-}" = "true" ]; then
  packages+=(clang libclang-rt-14-dev locales)
  # Real sound servers for the tone check.
  packages+=(pulseaudio pulseaudio-utils pipewire pipewire-pulse wireplumber dbus-daemon)
  # The Debian package: its dependencies computed from the binary, and its check.
  packages+=(dpkg-dev lintian)
  # The software-centre listing's check.
  packages+=(appstream)
  # The end-to-end journey natively on Wayland: a nested weston, Qt's Wayland
  # plugin, and a finder of the window in the screenshot.
  packages+=(weston qt6-wayland python3)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests read numbers under a German locale too, where the decimal sign is
# a comma; CI compiles that locale (elsewhere those tests skip without it).
if [ "${CI:-}" = "true" ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "German locale not available; its tests skip"
fi

jobs="$(nproc 2>/dev/null || echo 2)"
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
fi
cmake --build build -j"$jobs"

case "$mode" in
  run)
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "Kein Bildschirm gefunden (DISPLAY ist nicht gesetzt)."
      echo "Ohne Bildschirm startet Lernquirl auf einem virtuellen: xvfb-run -s '-screen 0 1024x768x24' build/lernquirl"
      exit 1
    fi
    exec build/lernquirl
    ;;
  test)
    export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
    chmod 700 "$XDG_RUNTIME_DIR"
    (cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure)
    for extra in scripts/ci-*.sh; do
      [ -e "$extra" ] || continue
      bash "$extra"
    done
    ;;
  *)
    echo "usage: scripts/setup.sh run|test" >&2
    exit 2
    ;;
esac
