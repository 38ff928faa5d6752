#!/usr/bin/env bash
# Checks every C++ file in git against the committed .clang-format (clang-format 14). Fails
# with the list of files that differ; `clang-format -i FILE` mends one.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
format="$(command -v clang-format-14 || command -v clang-format || true)"
if [ -z "$format" ]; then
    echo "check-format: clang-format 14 is missing (apt-get install clang-format)" >&2
    exit 2
fi
if ! "$format" --version | grep -q 'version 14\.'; then
    echo "check-format: $format is not clang-format 14: $("$format" --version)" >&2
    exit 2
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h')
# One run over all of them; each file that differs names itself in a finding "FILE:LINE:COL:".
mapfile -t unformatted < <("$format" --style=file --dry-run --Werror "${files[@]}" 2>&1 |
    sed -nE 's/^([^:]+):[0-9]+:[0-9]+: (error|warning):.*/\1/p' | sort -u)
if [ ${#unformatted[@]} -gt 0 ]; then
    echo "check-format: these files differ from .clang-format:" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    exit 1
fi
echo "check-format: ${#files[@]} files formatted"
