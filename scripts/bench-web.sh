#!/usr/bin/env bash
# The web version's budgets (bench/web_bench.py): download size, start-up against the empty
# WebGL2 page in bench/web-empty, and frames of a ride and the menu, with the native build's
# frame work beside them. Builds what it measures first. ROUNDS (default 3) start-ups each.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
rounds="${1:-3}"
"$here/scripts/web.sh" build >/dev/null
empty="$here/build-web/bench-empty"
mkdir -p "$empty"
em++ -O2 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=web \
  "$here/bench/web-empty/EmptyPage.cpp" -o "$empty/empty.js"
cp "$here/bench/web-empty/index.html" "$here/bench/web-empty/empty-setup.js" "$empty/"
status=0
/usr/bin/python3 "$here/bench/web_bench.py" "$here/build-web/dist" "$empty" "$rounds" || status=1
# The native build's frame work for the same two scenes (software OpenGL, a 540 x 960 window).
if [ -x "$here/build/bullride" ]; then
  for scene in 0 1; do
    echo "native scene $scene:"
    LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=0 MESA_SHADER_CACHE_DISABLE=true \
      xvfb-run -a -s "-screen 0 1280x1024x24" "$here/build/bullride" --scene "$scene" \
      --bench-frames 300 --autoplay 250,6 2>/dev/null | grep "^bench frame" || true
  done
fi
exit $status
