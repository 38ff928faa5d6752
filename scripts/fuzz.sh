#!/usr/bin/env bash
# Fuzzes the save store, the date texts, the packed date form and the scenario interpreter with
# clang's libFuzzer (address and undefined-behaviour sanitizers on), each target for SECONDS
# (30 by default) on top of its seed corpus in tests/fuzz/corpus/TARGET. An input that breaks a
# target is copied into that corpus folder, where every build replays it as a test from then
# on: commit it with the fix. Without clang's libFuzzer it says so and does nothing.
#   scripts/fuzz.sh [SECONDS] [TARGET...]   e.g. scripts/fuzz.sh 3600 savestore
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-30}"
[ $# -gt 0 ] && shift
case "$seconds" in '' | *[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS] [TARGET...]" >&2; exit 2 ;; esac
cxx="${BULLRIDE_FUZZ_CXX:-clang++}"
if ! command -v "$cxx" >/dev/null 2>&1; then
  echo "fuzz targets skipped: no $cxx on this machine"
  exit 0
fi
build="$here/build-fuzz"
# BULLRIDE_WERROR=ON (the test command's) fails the build on a compiler warning.
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
      -DBULLRIDE_FUZZ=ON -DBULLRIDE_WERROR="${BULLRIDE_WERROR:-OFF}" >/dev/null
if ! grep -q '^BULLRIDE_HAS_LIBFUZZER:INTERNAL=1$' "$build/CMakeCache.txt"; then
  echo "fuzz targets skipped: $cxx has no libFuzzer"
  exit 0
fi
cmake --build "$build" -j "${BULLRIDE_JOBS:-$(nproc)}" --target fuzz_targets

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in "$here"/tests/fuzz/Fuzz*.cpp; do
    name="$(basename "$source" .cpp)"
    name="${name#Fuzz}"
    targets+=("${name,,}")
  done
fi
for t in "${targets[@]}"; do
  [ -x "$build/fuzz_$t" ] || { echo "no fuzz target '$t'" >&2; exit 2; }
done

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
fuzz_one() {
  local t="$1" work="$build/run/$1"
  rm -rf "$work"
  mkdir -p "$work/found" "$work/failed"
  # New inputs go to the scratch folder first; the seeds in the tree are only read.
  "$build/fuzz_$t" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
    -artifact_prefix="$work/failed/" -print_final_stats=1 \
    "$work/found" "$here/tests/fuzz/corpus/$t" >"$work/log" 2>&1
}

# One target per core at a time.
declare -A pids
running=0
for t in "${targets[@]}"; do
  if [ "$running" -ge "$(nproc)" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  fuzz_one "$t" &
  pids[$t]=$!
  running=$((running + 1))
done

status=0
for t in "${targets[@]}"; do
  code=0
  wait "${pids[$t]}" || code=$?
  work="$build/run/$t"
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -1)"
  failed=("$work"/failed/*)
  if [ "$code" -eq 0 ] && [ ! -e "${failed[0]}" ]; then
    echo "fuzz $t: ${runs:-?} runs in ${seconds} s, no failure"
    continue
  fi
  status=1
  echo "fuzz $t: FAILED (exit $code); the end of its log ($work/log):"
  tail -n 40 "$work/log"
  for input in "${failed[@]}"; do
    [ -e "$input" ] || continue
    cp "$input" "$here/tests/fuzz/corpus/$t/"
    echo "fuzz $t: the failing input is now tests/fuzz/corpus/$t/$(basename "$input")"
  done
done
exit $status
