#!/usr/bin/env bash
# Checks the formatting against .clang-format, then builds everything twice (plain, and with
# AddressSanitizer + UndefinedBehaviorSanitizer) and runs every test of both builds; window
# tests run on a virtual X display. A compiler warning fails every build here. clang-tidy
# (.clang-tidy) runs over src/ and app/ on the plain build's compile commands. Before the
# tests, the fuzz targets run for 30 s each (scripts/fuzz.sh; skipped with a message where
# clang's libFuzzer is missing). A third, small build runs the tests of the advertising
# service's thread under ThreadSanitizer. Last, the web version is built and its tests run: the
# scenario scripts under node and the browser tests in headless Chromium (scripts/web.sh test).
# BULLRIDE_JOBS=N builds and tests with N jobs (every processor unless told).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh"
jobs="${BULLRIDE_JOBS:-$(nproc)}"
export BULLRIDE_JOBS="$jobs"
status=0
echo "== formatting"
"$here/scripts/check-format.sh" || status=1
run_build() {
  local dir="$1"; shift
  cmake -S "$here" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBULLRIDE_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}
run_build "$here/build" -DBULLRIDE_BENCH=ON
run_build "$here/build-asan" -DBULLRIDE_SANITIZE=ON -DBULLRIDE_BENCH=OFF
run_build "$here/build-tsan" -DBULLRIDE_THREAD_SANITIZE=ON
echo "== clang-tidy over src/ and app/"
"$here/scripts/check-tidy.sh" "$here/build" || status=1
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
# Software OpenGL for the window tests, with no threads of its own: no rasteriser workers and no
# shader-cache writer. A thread still exiting when LeakSanitizer stops the world at exit crashes
# its tracer, which fails a test that passed.
export LIBGL_ALWAYS_SOFTWARE=1
export LP_NUM_THREADS=0
export MESA_SHADER_CACHE_DISABLE=true
echo "== fuzzing, 30 s a target"
BULLRIDE_WERROR=ON "$here/scripts/fuzz.sh" 30 || status=1
for dir in "$here/build" "$here/build-asan"; do
  echo "== tests in $dir"
  (cd "$dir" && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$jobs") || status=1
done
echo "== thread tests in $here/build-tsan"
(cd "$here/build-tsan" && ctest --output-on-failure -j "$jobs") || status=1
echo "== the web version"
"$here/scripts/web.sh" test || status=1
exit $status
