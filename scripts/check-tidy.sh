#!/usr/bin/env bash
# Runs clang-tidy (the committed .clang-tidy) over the game's own sources in src/ and app/, not
# tests/, from a build's compile_commands.json, several files at a time. Fails on any finding.
# Usage: check-tidy.sh [BUILD_DIR] (default: build); BULLRIDE_JOBS sets how many run at once.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
jobs="${BULLRIDE_JOBS:-$(nproc)}"
if [ ! -f "$build/compile_commands.json" ]; then
    echo "check-tidy: no $build/compile_commands.json (configure the build first)" >&2
    exit 2
fi
cd "$here"
# Only the files this build compiles: a shell left out of it (no SDL2) is not checked.
mapfile -t files < <(git ls-files 'src/*.cpp' 'app/*.cpp' |
    while read -r f; do grep -q "\"file\": \"$here/$f\"" "$build/compile_commands.json" && echo "$f"; done)
if [ ${#files[@]} -eq 0 ]; then
    echo "check-tidy: $build compiles none of src/ and app/" >&2
    exit 2
fi
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
status=0
printf '%s\n' "${files[@]}" |
    xargs -P "$jobs" -n 2 clang-tidy -p "$build" --quiet >"$log" 2>&1 || status=1
if [ $status -ne 0 ]; then
    grep -E '(warning|error):' "$log" | sed "s#^$here/##" | sort -u >&2
    echo "check-tidy: clang-tidy found the above in src/ and app/" >&2
    exit 1
fi
echo "check-tidy: ${#files[@]} files clean"
