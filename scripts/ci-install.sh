#!/usr/bin/env bash
# Install check: `cmake --install` into a temporary prefix must give the
# program, its desktop entry, the icons, the MIME type, the manual page and
# the example files, and the installed program must start far enough to say
# plainly that it has no display.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

problems=0
problem() {
  printf 'install: FAILED: %s\n' "$*" >&2
  problems=$((problems + 1))
}
expect_file() { [ -s "$prefix/$1" ] || problem "$1 is missing"; }

cmake --install build --prefix "$prefix" >/dev/null

[ -x "$prefix/bin/lernquirl" ] || problem "bin/lernquirl is missing or not executable"

app_id=de.lernquirl.lernquirl
entry=share/applications/$app_id.desktop
metainfo=share/metainfo/$app_id.metainfo.xml
expect_file "$metainfo"
expect_file "$entry"
mime=share/mime/packages/$app_id.xml
expect_file "$mime"
expect_file share/man/man1/lernquirl.1.gz
for example in GRUNDWORTSCHATZ.LQO EUROPA.LQO RUSSISCH.LQO README.md; do
  expect_file "share/lernquirl/beispiele/$example"
done

for size in 16 24 32 48 64 128 256; do
  icon="share/icons/hicolor/${size}x$size/apps/$app_id.png"
  if [ ! -s "$prefix/$icon" ]; then
    problem "$icon is missing"
    continue
  fi
  actual="$(identify -format '%wx%h' "$prefix/$icon" 2>/dev/null || echo unreadable)"
  [ "$actual" = "${size}x$size" ] || problem "$icon is $actual"
done

if [ -s "$prefix/$entry" ]; then
  grep -qx 'Exec=lernquirl.*' "$prefix/$entry" || problem "the desktop entry does not start lernquirl"
  grep -qx "Icon=$app_id" "$prefix/$entry" || problem "the desktop entry does not name the icon $app_id"
  grep -q '^Categories=.*Education;' "$prefix/$entry" || problem "the desktop entry is not in the category Education"
  type="$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$prefix/$mime" 2>/dev/null | head -n1)"
  [ -n "$type" ] && grep -q "^MimeType=.*$type;" "$prefix/$entry" ||
    problem "the desktop entry does not open the MIME type '$type' of the learning files"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/$entry" || problem "desktop-file-validate rejects the desktop entry"
  fi
fi

# Where shared-mime-info is at hand, the type must compile and claim the extensions.
# The software-centre listing: valid, naming the program's own version as its
# newest release.
if [ -s "$prefix/$metainfo" ]; then
  if command -v appstreamcli >/dev/null; then
    appstreamcli validate --pedantic --no-net "$prefix/$metainfo" >"$prefix/appstream.log" 2>&1 ||
      { cat "$prefix/appstream.log" >&2; problem "appstreamcli rejects the listing"; }
    grep -qE '^(E|W|I|P):' "$prefix/appstream.log" && { cat "$prefix/appstream.log" >&2; problem "appstreamcli has remarks on the listing"; }
  elif [ "${CI:-}" = "true" ]; then
    problem "appstreamcli is not installed"
  fi
  version="$("$prefix/bin/lernquirl" --version | sed 's/^Lernquirl //')"
  newest="$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$prefix/$metainfo" | head -n1)"
  [ "$newest" = "$version" ] || problem "the listing's newest release is $newest, the program is $version"
fi

if command -v update-mime-database >/dev/null && [ -s "$prefix/$mime" ]; then
  if update-mime-database "$prefix/share/mime" >/dev/null 2>&1; then
    for glob in '*.lqo' '*.lqc' '*.lqm'; do
      grep -qiF ":$glob" "$prefix/share/mime/globs2" || problem "the MIME type does not claim $glob"
    done
  else
    problem "update-mime-database rejects the MIME type"
  fi
fi

if [ -x "$prefix/bin/lernquirl" ]; then
  set +e
  message="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/lernquirl" 2>&1 </dev/null)"
  status=$?
  set -e
  [ "$status" = 1 ] && grep -q DISPLAY <<<"$message" ||
    problem "without a display the installed program said '$message' (status $status)"
fi

# Printing is a module the program loads when it first prints, from the
# folder it names relative to its own; the program itself starts without
# Qt's printing support.
if [ -x "$prefix/bin/lernquirl" ]; then
  module="$(find "$prefix" -name lernquirl-printing.so | head -n1)"
  if [ -z "$module" ]; then
    problem "the printing module is not installed"
  else
    module_folder="$(realpath --relative-to="$prefix/bin" "$(dirname "$module")")"
    grep -qaF "$module_folder" "$prefix/bin/lernquirl" ||
      problem "the program does not look for its printing module in $module_folder"
    readelf -d "$module" | grep -q 'NEEDED.*libQt6PrintSupport' || problem "the printing module does not use Qt's printing support"
  fi
  readelf -d "$prefix/bin/lernquirl" | grep -q 'NEEDED.*libQt6PrintSupport' &&
    problem "the program loads Qt's printing support at every start"
fi

[ "$problems" = 0 ] || exit 1
echo "install: program, printing module, desktop entry, icons 16..256, MIME type, manual page and examples in place"
