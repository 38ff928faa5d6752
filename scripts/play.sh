#!/usr/bin/env bash
# Builds bullride and plays it in a window; extra arguments go to the game (see --help).
# --web [PORT]: builds the web version instead and serves it on 127.0.0.1, with its address.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
if [ "${1:-}" = "--web" ]; then
  shift
  "$here/scripts/web.sh" build
  port="${1:-8080}"
  echo "== open http://127.0.0.1:$port/ in a browser (Ctrl-C stops the server)"
  exec "$here/scripts/web.sh" serve "$port"
fi
"$here/scripts/deps.sh"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build" -j "$(nproc)" --target bullride
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ $# -eq 0 ]; then
  echo "No display found: playing the headless demo ride instead (docs/demo.scn)."
  exec "$here/build/bullride" --headless --script "$here/docs/demo.scn"
fi
exec "$here/build/bullride" "$@"
