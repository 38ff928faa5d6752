#!/usr/bin/env bash
# Measures the window's frame against an empty frame of the same window, side by side: a live
# level-1 ride (the autoplay bot riding) and the built-in empty mode (cleared and swapped, no
# drawing), both 540 x 960 on whatever OpenGL the display has (Mesa llvmpipe under Xvfb here).
# Runs alternate so both see the same machine, and each figure is the median of the rounds.
#   scripts/bench-frame.sh [ROUNDS] [FRAMES]    (defaults: 5 rounds of 600 frames)
# Prints both figures and their ratios; exits 1 when a frame costs more than 3 empty frames
# or its 99th percentile more than 4 empty frames' 99th percentile.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
game="${BULLRIDE:-$here/build/bullride}"
rounds="${1:-5}"
frames="${2:-600}"
[ -x "$game" ] || { echo "bench-frame: no $game (build first: cmake -S . -B build && cmake --build build)" >&2; exit 2; }
run() {
  if [ -n "${DISPLAY:-}" ]; then "$game" "$@"; else xvfb-run -a -s "-screen 0 1280x1024x24" "$game" "$@"; fi
}
ride=() empty=()
for ((i = 1; i <= rounds; i++)); do
  empty+=("$(run --scene 1 --bench-frames "$frames" --bench-empty 2>/dev/null | grep '^bench frames')")
  ride+=("$(run --scene 1 --autoplay 180,9 --bench-frames "$frames" 2>/dev/null | grep '^bench frames')")
done
median() { # field number (5: mean, 8: p99) of the lines given on standard input
  awk -v f="$1" '{print $f}' | sort -g | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'
}
em=$(printf '%s\n' "${empty[@]}" | median 5); ep=$(printf '%s\n' "${empty[@]}" | median 8)
rm_=$(printf '%s\n' "${ride[@]}" | median 5); rp=$(printf '%s\n' "${ride[@]}" | median 8)
awk -v em="$em" -v ep="$ep" -v rm="$rm_" -v rp="$rp" -v n="$rounds" -v f="$frames" 'BEGIN {
  printf "empty frame: mean %.3f ms, p99 %.3f ms (median of %d runs of %d frames)\n", em, ep, n, f
  printf "level-1 ride frame: mean %.3f ms, p99 %.3f ms\n", rm, rp
  printf "ratio: mean %.2fx (at most 3x), p99 %.2fx (at most 4x)\n", rm / em, rp / ep
  exit !(rm <= 3 * em && rp <= 4 * ep)
}'
