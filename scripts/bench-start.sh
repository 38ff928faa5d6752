#!/usr/bin/env bash
# Cold start of the window game beside a reference SDL2 + OpenGL program (bench/start/
# reference.cpp) that opens the same window, clears it, reads it back and writes a PNG. Both
# run in turns under one virtual X server; each run is timed from the shell, start to exit.
# Prints the median of each and their ratio, the first frame's ratio last.
#   scripts/bench-start.sh [PAIRS] [BUILD_DIR]
# The first frame is what a player sees first (bullride --first-frame: the loading picture);
# the game's first frame is the first scene drawn (bullride --screenshot F --at 0), the
# shaders and pipeline states built for it. Each with the shader cache as a second start finds
# it, and with an empty cache for every run, as the first start after an install finds it.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
pairs="${1:-20}"
build="${2:-$here/build}"
game="$build/bullride"
[ -x "$game" ] || { echo "no $game: build it first (cmake --build build)" >&2; exit 1; }

# shellcheck source=scripts/bench-lib.sh
. "$here/scripts/bench-lib.sh"
work="$bench_work"

reference="$work/start-reference"
# shellcheck disable=SC2046
c++ -O2 -std=c++20 "$here/bench/start/reference.cpp" -o "$reference" \
  $(pkg-config --cflags --libs sdl2 libpng) -lGL

bench_display own
unset LIBGL_ALWAYS_SOFTWARE MESA_SHADER_CACHE_DISABLE

# Milliseconds one run takes; the run must write its PNG.
time_run() {
  local png="$work/shot.png" start end
  rm -f "$png"
  start=$(date +%s%N)
  "$@" "$png" >/dev/null 2>"$work/stderr" || cat "$work/stderr" >&2
  end=$(date +%s%N)
  [ -s "$png" ] || { echo "no picture from: $*" >&2; exit 1; }
  echo $(((end - start) / 1000))
}
first_frame() { "$game" --first-frame "$1"; }
game_frame() { "$game" --screenshot "$1" --at 0; }
ms() { awk -v us="$1" 'BEGIN { printf "%.1f ms", us / 1000 }'; }

# round NAME RUN yes|no: PAIRS runs of the reference and of RUN in turns, a fresh shader cache
# before each run with "yes".
round() {
  local name="$1" r g
  run="$2" fresh_cache="$3"
  : >"$work/pairs"
  export MESA_SHADER_CACHE_DIR="$work/cache"
  bench_in_turns "$pairs" reference_run game_run "$work/pairs"
  r=$(cut -d' ' -f1 "$work/pairs" | bench_median)
  g=$(cut -d' ' -f2 "$work/pairs" | bench_median)
  printf '%-44s reference %9s   bullride %9s   ratio %s\n' "$name:" "$(ms "$r")" "$(ms "$g")" \
    "$(awk -v g="$g" -v r="$r" 'BEGIN { printf "%.2f", g / r }')"
}
run="" fresh_cache=no
fresh() { if [ "$fresh_cache" = yes ]; then rm -rf "$work/cache"; fi; }
reference_run() { fresh; time_run "$reference"; }
game_run() { fresh; time_run "$run"; }

# One of each first, so that all find their files in memory and the cache filled.
rm -rf "$work/cache"
export MESA_SHADER_CACHE_DIR="$work/cache"
time_run "$reference" >/dev/null
time_run game_frame >/dev/null
time_run first_frame >/dev/null
echo "start to exit, median of $pairs pairs run in turns:"
round "the game's first frame, no shader cache" game_frame yes
round "the game's first frame, shader cache" game_frame no
round "first frame, no shader cache (first start)" first_frame yes
round "first frame, shader cache" first_frame no
