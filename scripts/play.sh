#!/usr/bin/env bash
# Builds bullride and plays it in a window; extra arguments go to the game (see --help).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build" -j "$(nproc)" --target bullride
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ $# -eq 0 ]; then
  echo "No display found: playing the headless demo ride instead (docs/demo.scn)."
  exec "$here/build/bullride" --headless --script "$here/docs/demo.scn"
fi
exec "$here/build/bullride" "$@"
