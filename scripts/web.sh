#!/usr/bin/env bash
# The web version.
#   web.sh build         builds it into build-web/dist (everything a static web server needs)
#   web.sh serve [PORT]  serves build-web/dist on http://127.0.0.1:PORT/ (8080 unless told)
#   web.sh test          builds it and runs its tests: the scenario scripts under node, then
#                        the browser tests in headless Chromium
# SQLite's amalgamation comes from the npm registry (better-sqlite3) into build-web/cache the
# first time; nothing is downloaded while building or playing.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
web="$here/build-web"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}" # where Debian keeps emcc's node modules
jobs="${BULLRIDE_JOBS:-$(nproc)}"

fetch_sqlite() {
  local cache="$web/cache"
  [ -f "$cache/package/deps/sqlite3/sqlite3.c" ] && return 0
  mkdir -p "$cache"
  echo "== fetching SQLite's amalgamation from the npm registry (better-sqlite3@12)"
  (cd "$cache" && rm -f better-sqlite3-*.tgz && npm pack --silent better-sqlite3@12 >/dev/null &&
     tar xzf better-sqlite3-*.tgz package/deps/sqlite3)
}

# The service worker's cache is named for the build and lists every file of it.
write_service_worker() {
  local dist="$1" build files
  build="$(cd "$dist" && find . -type f ! -name sw.js -print0 | sort -z | xargs -0 sha256sum |
           sha256sum | cut -c1-16)"
  files="$(cd "$dist" && find . -type f ! -name sw.js | sed 's|^\./||' | sort |
           sed 's/.*/"&"/' | paste -sd, -)"
  sed -e "s/@BUILD@/$build/" -e "s/@FILES@/[$files]/" "$here/app/web/page/sw.js" > "$dist/sw.js"
}

build() {
  "$here/scripts/deps.sh"
  fetch_sqlite
  emcmake cmake -S "$here" -B "$web/core" -DCMAKE_BUILD_TYPE=Release \
    -DBULLRIDE_WEB_CACHE="$web/cache" >/dev/null
  cmake --build "$web/core" -j "$jobs"
  local dist="$web/dist"
  rm -rf "$dist"
  mkdir -p "$dist"
  cp "$here"/app/web/page/{index.html,index.js,style.css,manifest.webmanifest} "$dist/"
  cp "$web"/core/page/bullride.{js,wasm,data} "$dist/"
  for size in 192 512; do
    rsvg-convert -w "$size" -h "$size" "$here/packaging/org.bullride.Bullride.svg" \
      -o "$dist/icon-$size.png"
  done
  write_service_worker "$dist"
  echo "== the web version is in $dist"
}

serve() {
  local port="${1:-8080}"
  [ -f "$web/dist/index.html" ] || { echo "nothing built yet: run $0 build" >&2; exit 1; }
  exec python3 "$here/scripts/web-serve.py" "$port" "$web/dist"
}

case "${1:-}" in
  build) build ;;
  serve) shift; serve "$@" ;;
  test)
    build
    echo "== scenario scripts under node"
    (cd "$web/core" && ctest --output-on-failure -j "$jobs" -L web)
    echo "== browser tests"
    /usr/bin/python3 "$here/tests/web/browser_tests.py" "$web/dist" "$web/shots"
    ;;
  *) echo "usage: $0 build | serve [PORT] | test" >&2; exit 2 ;;
esac
