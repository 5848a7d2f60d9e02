#!/usr/bin/env bash
# In CI only: the Debian package is built from the Release build, checked
# for its contents, metadata and lintian's verdict, installed with apt as a
# user would, started on a virtual display, and removed again without a trace.
set -euo pipefail
[ "${CI:-}" = "true" ] || exit 0
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root/build"

problems=0
problem() {
  printf 'package: FAILED: %s\n' "$*" >&2
  problems=$((problems + 1))
}

rm -f lernquirl_*.deb
cpack -G DEB >cpack.log 2>&1 || { cat cpack.log >&2; exit 1; }
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' CMakeCache.txt)"
deb="lernquirl_${version}_$(dpkg --print-architecture).deb"
[ -s "$deb" ] || { ls lernquirl_*.deb >&2 || true; echo "package: FAILED: $deb was not built" >&2; exit 1; }

contents="$(dpkg-deb -c "$deb" | awk '{print $6}')"
for file in ./usr/bin/lernquirl ./usr/share/applications/de.lernquirl.lernquirl.desktop \
  ./usr/share/metainfo/de.lernquirl.lernquirl.metainfo.xml \
  ./usr/share/mime/packages/de.lernquirl.lernquirl.xml ./usr/share/man/man1/lernquirl.1.gz \
  ./usr/share/doc/lernquirl/copyright ./usr/share/doc/lernquirl/changelog.gz \
  ./usr/share/icons/hicolor/48x48/apps/de.lernquirl.lernquirl.png \
  ./usr/share/lernquirl/beispiele/GRUNDWORTSCHATZ.LQO ./usr/share/lernquirl/beispiele/EUROPA.LQO \
  ./usr/lib/lernquirl/lernquirl-printing.so; do
  grep -qxF "$file" <<<"$contents" || problem "$file is not in the package"
done

depends="$(dpkg-deb -f "$deb" Depends)"
for dep in libqt6widgets6 libqt6printsupport6 libc6 qt6-qpa-plugins fonts-dejavu-core libsqlite3-0; do
  grep -q "\b$dep\b" <<<"$depends" || problem "Depends lacks $dep: $depends"
done
# What apt installs for it on an empty system, with the sound library it
# recommends: at most 150 packages.
recommends="$(dpkg-deb -f "$deb" Recommends)"
grep -q '\bqt6-wayland\b' <<<"$recommends" || problem "Recommends lacks qt6-wayland: $recommends"
closure="$(apt-get -s -o Dir::State::status=/dev/null install --no-install-recommends "./$deb" libpulse0 2>&1 |
  grep -c '^Inst ' || true)"
echo "package: $closure packages needed at run time (with the sound library)"
[ "$closure" -gt 0 ] && [ "$closure" -le 150 ] || problem "$closure packages needed at run time, more than 150"
[ "$(dpkg-deb -f "$deb" Package)" = lernquirl ] || problem "the package is not called lernquirl"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || problem "the package version is not $version"
[ "$(dpkg-deb -f "$deb" Section)" = education ] || problem "the package is not in section education"

if ! lintian --fail-on error --allow-root "$deb" >lintian.log 2>&1; then
  cat lintian.log >&2
  problem "lintian reports errors"
fi

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$deb" >apt-install.log 2>&1 ||
  { cat apt-install.log >&2; problem "apt cannot install $deb"; }
if [ -x /usr/bin/lernquirl ]; then
  [ "$(/usr/bin/lernquirl --version)" = "Lernquirl $version" ] || problem "the installed program names another version"
  if command -v man >/dev/null; then
    man -w 1 lernquirl >/dev/null 2>&1 || problem "man 1 lernquirl finds no page"
  fi
  # The installed program opens its window on a virtual display.
  if ! xvfb-run -a -s '-screen 0 1024x768x24' bash -c '
      env -u QT_QPA_PLATFORM /usr/bin/lernquirl & pid=$!
      for _ in $(seq 100); do
        if xdotool search --onlyvisible --name "^Lernquirl" >/dev/null 2>&1; then kill $pid; exit 0; fi
        sleep 0.1
      done
      kill $pid; exit 1' >start.log 2>&1; then
    cat start.log >&2
    problem "the installed program shows no window"
  fi
fi

installed="$(dpkg -L lernquirl 2>/dev/null | grep -v '^/\.$' || true)"
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq lernquirl >apt-remove.log 2>&1 ||
  { cat apt-remove.log >&2; problem "apt cannot remove lernquirl"; }
while IFS= read -r path; do
  [ -n "$path" ] && [ -f "$path" ] && problem "$path is left after removal"
done <<<"$installed"

[ "$problems" = 0 ] || exit 1
echo "package: $deb builds, passes lintian, installs, starts and removes cleanly"
