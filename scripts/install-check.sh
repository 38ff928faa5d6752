#!/usr/bin/env bash
# Builds the Debian package of bullride, checks it with lintian (any error or warning fails),
# checks its menu entry and AppStream data, installs it as a player would (apt, which also
# pulls in the libraries it depends on) and runs the installed game once headless and once in
# a window on a virtual display. CI runs this after the tests. Installing needs root; as
# another user the package is unpacked into a scratch folder and run from there instead.
#   scripts/install-check.sh [BUILD_DIR]      (BULLRIDE_JOBS=N: build with N jobs, else nproc)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
jobs="${BULLRIDE_JOBS:-$(nproc)}"
"$here/scripts/deps.sh"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs" --target bullride bullride_manual
rm -f "$build"/bullride_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/bullride_*.deb)"
echo "== $(basename "$deb"): $(dpkg-deb -f "$deb" Depends)"

# Every tag is shown, down to the pedantic ones; only errors and warnings fail the check.
lintian --fail-on error,warning --display-info --pedantic --tag-display-limit 0 "$deb"
echo "== lintian: no error, no warning"

desktop-file-validate "$here/packaging/org.bullride.Bullride.desktop"
appstreamcli validate --no-net "$build/packaging/org.bullride.Bullride.metainfo.xml"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y -qq -o DPkg::Lock::Timeout=600 --reinstall "$deb" >/dev/null
  root=""
else
  echo "not root: running the package unpacked in $work instead of installed"
  dpkg-deb -x "$deb" "$work/root"
  root="$work/root"
fi
game="$root/usr/games/bullride"

# Headless, as the README shows: the demo ride must ride level 1 to its end.
"$game" --headless --script "$root/usr/share/games/bullride/demo.scn" --save "$work/save.db" \
  >"$work/demo.out"
grep -q "loaded 2" "$work/demo.out" || { cat "$work/demo.out"; echo "the demo ride did not run" >&2; exit 1; }
echo "== headless demo ride: $(wc -l <"$work/demo.out") lines"

# The window, through the installed menu entry's command.
exec_line="$(sed -n 's/^Exec=//p' "$root/usr/share/applications/org.bullride.Bullride.desktop")"
[ "$exec_line" = bullride ] || { echo "unexpected Exec=$exec_line" >&2; exit 1; }
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$game" --screenshot "$work/shot.png" --at 1 >/dev/null 2>&1
[ -s "$work/shot.png" ] || { echo "the installed window game wrote no picture" >&2; exit 1; }
echo "== installed window game drew its first second"
