#!/usr/bin/env bash
# Measures the window's frames on every screen against an empty frame of the same window
# (--bench-empty: cleared and shown, nothing drawn), all 540 x 960 on whatever OpenGL the
# display has (Mesa llvmpipe under Xvfb here). Each screen's run follows an empty run of its
# own, so the two see the same machine; each ratio is the median over the rounds of those pairs.
#   scripts/bench-frame.sh [-r ROUNDS] [-f FRAMES] [-c CPUS] [SCREEN...]
#     -r ROUNDS  rounds (default 5); -f FRAMES  frames a run (default 600)
#     -c CPUS    runs the game and its empty frame alike on these processors (taskset -c CPUS,
#                e.g. 0,1), with as many llvmpipe threads (LP_NUM_THREADS, unless it is set)
#     SCREEN     a --bench-screen name (level-1 ... level-9, tutorial, menu, riders, arenas,
#                bulls, bull-shop, rider-shop, those but the menu also NAME-sliding), with
#                ":unlocked" on a save where every level, rider and shop item is open; "all"
#                (the default) is levels 1, 4 and 7, the tutorial and every menu screen on both
#                saves, "levels" all nine levels.
# Levels are ridden by the autoplay bot. The menu's screens open on a save that has had its
# tutorial. Prints each screen's figures and ratios; exits 1 when a screen's mean frame costs
# more than 3 empty frames or its 99th percentile more than 4 empty frames' (pinned with -c: a
# mean over 5 empty frames or a 99th percentile over 16.7 ms).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
game="${BULLRIDE:-$here/build/bullride}"
rounds=5 frames=600 cpus=""
while getopts "r:f:c:" opt; do
  case "$opt" in
  r) rounds="$OPTARG" ;;
  f) frames="$OPTARG" ;;
  c) cpus="$OPTARG" ;;
  *) echo "usage: bench-frame.sh [-r ROUNDS] [-f FRAMES] [-c CPUS] [SCREEN...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[[ "$rounds" =~ ^[1-9][0-9]*$ && "$frames" =~ ^[1-9][0-9]*$ ]] ||
  { echo "bench-frame: ROUNDS and FRAMES are whole numbers from 1" >&2; exit 2; }
[ -x "$game" ] || { echo "bench-frame: no $game (build first: cmake -S . -B build && cmake --build build)" >&2; exit 2; }

menu_screens="menu riders riders-sliding arenas arenas-sliding bulls bulls-sliding bull-shop bull-shop-sliding rider-shop rider-shop-sliding"
screens=()
for s in "${@:-all}"; do
  case "$s" in
  all)
    screens+=(level-1 level-4 level-7 tutorial)
    for m in $menu_screens; do screens+=("$m"); done
    for m in $menu_screens; do screens+=("$m:unlocked"); done
    ;;
  levels) for l in 1 2 3 4 5 6 7 8 9; do screens+=("level-$l"); done ;;
  *) screens+=("$s") ;;
  esac
done

pin=()
if [ -n "$cpus" ]; then
  count=$(taskset -c "$cpus" nproc) || { echo "bench-frame: cannot run on processors $cpus" >&2; exit 2; }
  pin=(taskset -c "$cpus")
  export LP_NUM_THREADS="${LP_NUM_THREADS:-$count}"
fi

# shellcheck source=scripts/bench-lib.sh
. "$here/scripts/bench-lib.sh"
work="$bench_work"
bench_display shared

# The saves: one that has had its tutorial, one with everything open as well.
echo "store set TutorialShown int 1" >"$work/menu.scn"
{
  cat "$work/menu.scn"
  echo "store set Completed_Levels int 10"
  echo "store set char2Unlocked int 1"
  for l in 1 2 3 4 5 6 7 8 9 10; do echo "store set IsCompleted$l int 1"; done
  for i in 0 1 2 3 4; do
    echo "store set Bull${i}_Unlock int 1"
    echo "store set Player${i}_Unlock int 1"
  done
  echo "store set Coins int 5000"
  echo "store set TotlePoints int 5000"
  echo "store set Cash int 5000"
} >"$work/unlocked.scn"
for save in menu unlocked; do
  "$game" --headless --script "$work/$save.scn" --save "$work/$save.save" >/dev/null
done

# One run's "bench frames" line.
bench() {
  "${pin[@]}" "$game" "$@" --bench-frames "$frames" 2>"$work/stderr" | grep '^bench frames' ||
    { echo "bench-frame: no figures from: $*" >&2; cat "$work/stderr" >&2; exit 2; }
}
screen_run() { # SCREEN[:unlocked]
  local name="${1%%:*}" save=menu
  [ "$1" != "$name" ] && save=unlocked
  cp "$work/$save.save" "$work/run.save"
  case "$name" in
  level-*) bench --bench-screen "$name" --save "$work/run.save" --autoplay 180,9 ;;
  *) bench --bench-screen "$name" --save "$work/run.save" ;;
  esac
}

threads="${LP_NUM_THREADS:-chosen by Mesa}"
echo "screens measured: ${#screens[@]}; ${rounds} rounds of ${frames} frames; processors ${cpus:-any}" \
  "(llvmpipe threads: $threads); load: $(cut -d' ' -f1-3 /proc/loadavg)"
# Each a run's mean and 99th percentile.
empty_figures() { bench --scene 1 --bench-empty | awk '{print $5, $8}'; }
screen_figures() { echo "$1 $(screen_run "$1" | awk '{print $5, $8}')"; }
for ((r = 1; r <= rounds; r++)); do
  for s in "${screens[@]}"; do
    # empty mean, empty p99, screen, mean, p99
    bench_in_turns 1 empty_figures "screen_figures $s" "$work/pairs"
  done
done

status=0
printf '%-30s %17s %17s %14s %14s\n' screen "mean (empty)" "p99 (empty)" "mean ratio" "p99 ratio"
for s in "${screens[@]}"; do
  awk -v s="$s" -v pinned="${cpus:+1}" '$3 == s { n++; em[n] = $1; ep[n] = $2; m[n] = $4; p[n] = $5;
      rm[n] = $4 / $1; rp[n] = $5 / $2 }
    function median(a, n,   i, j, t) {
      for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
      return (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2 }
    END {
      M = median(m, n); P = median(p, n); EM = median(em, n); EP = median(ep, n)
      RM = median(rm, n); RP = median(rp, n)
      ok = pinned ? (RM <= 5 && P <= 16.7) : (RM <= 3 && RP <= 4)
      printf "%-30s %6.2f (%5.2f) ms %6.2f (%5.2f) ms %13.2fx %13.2fx%s\n", s, M, EM, P, EP, RM, RP, ok ? "" : "  over budget"
      exit !ok }' "$work/pairs" || status=1
done
if [ -n "$cpus" ]; then
  echo "budget on processors $cpus: a mean within 5 empty frames, no 99th percentile over 16.7 ms"
else
  echo "budget: a mean within 3 empty frames, a 99th percentile within 4 empty frames'"
fi
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
exit $status
