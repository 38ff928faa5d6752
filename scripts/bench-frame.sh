#!/usr/bin/env bash
# Measures the window's frames against an empty frame of the same window, side by side: a live
# level-1 ride (the autoplay bot riding), the main menu (its turning bull and rider, backdrop,
# buttons and bars, on a save that has had its tutorial) and the built-in empty mode (cleared
# and swapped, no drawing), all 540 x 960 on whatever OpenGL the display has (Mesa llvmpipe
# under Xvfb here). Runs alternate so all see the same machine, and each figure is the median
# of the rounds.
#   scripts/bench-frame.sh [ROUNDS] [FRAMES] [ride|menu|all]   (defaults: 7 rounds of 600 frames, all)
# Prints each figure and its ratios; exits 1 when a frame costs more than 3 empty frames or
# its 99th percentile more than 4 empty frames' 99th percentile.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
game="${BULLRIDE:-$here/build/bullride}"
rounds="${1:-7}"
frames="${2:-600}"
what="${3:-all}"
case "$what" in ride | menu | all) ;; *) echo "bench-frame: measure ride, menu or all, not '$what'" >&2; exit 2 ;; esac
[ -x "$game" ] || { echo "bench-frame: no $game (build first: cmake -S . -B build && cmake --build build)" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
run() {
  if [ -n "${DISPLAY:-}" ]; then "$game" "$@"; else xvfb-run -a -s "-screen 0 1280x1024x24" "$game" "$@"; fi
}
# The menu opens on a save whose first start has already gone to the tutorial.
if [ "$what" != ride ]; then
  echo "store set TutorialShown int 1" | "$game" --headless --script - --save "$work/menu.save" >/dev/null
fi
empty=() ride=() menu=()
for ((i = 1; i <= rounds; i++)); do
  empty+=("$(run --scene 1 --bench-frames "$frames" --bench-empty 2>/dev/null | grep '^bench frames')")
  if [ "$what" != menu ]; then
    ride+=("$(run --scene 1 --autoplay 180,9 --bench-frames "$frames" 2>/dev/null | grep '^bench frames')")
  fi
  if [ "$what" != ride ]; then
    cp "$work/menu.save" "$work/run.save"
    menu+=("$(run --scene 0 --save "$work/run.save" --bench-frames "$frames" 2>/dev/null | grep '^bench frames')")
  fi
done
median() { # field number (5: mean, 8: p99) of the lines given on standard input
  awk -v f="$1" '{print $f}' | sort -g | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'
}
em=$(printf '%s\n' "${empty[@]}" | median 5); ep=$(printf '%s\n' "${empty[@]}" | median 8)
awk -v em="$em" -v ep="$ep" -v n="$rounds" -v f="$frames" 'BEGIN {
  printf "empty frame: mean %.3f ms, p99 %.3f ms (median of %d runs of %d frames)\n", em, ep, n, f }'
status=0
report() { # name, then the lines of its runs
  local name="$1"; shift
  local m p
  m=$(printf '%s\n' "$@" | median 5); p=$(printf '%s\n' "$@" | median 8)
  awk -v em="$em" -v ep="$ep" -v m="$m" -v p="$p" -v name="$name" 'BEGIN {
    printf "%s frame: mean %.3f ms, p99 %.3f ms; ratio mean %.2fx (at most 3x), p99 %.2fx (at most 4x)\n", name, m, p, m / em, p / ep
    exit !(m <= 3 * em && p <= 4 * ep)
  }' || status=1
}
[ "$what" = menu ] || report "level-1 ride" "${ride[@]}"
[ "$what" = ride ] || report "main menu" "${menu[@]}"
exit $status
