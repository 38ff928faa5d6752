# Sourced by the bench scripts: a scratch folder, one virtual display for every run, and runs
# in turns, so that a run and its yardstick see the same machine.
# shellcheck shell=bash

bench_work="$(mktemp -d)"
bench_xvfb_pid=""
bench_cleanup() {
  [ -n "$bench_xvfb_pid" ] && kill "$bench_xvfb_pid" 2>/dev/null || true
  rm -rf "$bench_work"
}
trap bench_cleanup EXIT

# One virtual X server for every run, so that no run pays for starting one. "own": always a
# server of its own; "shared": the display already set, when there is one.
bench_display() {
  if [ "$1" = shared ] && [ -n "${DISPLAY:-}" ]; then return; fi
  local display=":$((500 + RANDOM % 400))"
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  bench_xvfb_pid=$!
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
  done
  export DISPLAY="$display"
}

# bench_in_turns ROUNDS FIRST SECOND OUT: ROUNDS times FIRST then SECOND (each a command whose
# output is one line), a line "FIRST's SECOND's" appended to OUT for each round.
bench_in_turns() {
  local rounds="$1" first="$2" second="$3" out="$4" a b i
  for ((i = 1; i <= rounds; i++)); do
    a=$($first)
    b=$($second)
    echo "$a $b" >>"$out"
  done
}

# The median of the numbers on standard input, one a line.
bench_median() {
  sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
