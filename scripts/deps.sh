#!/usr/bin/env bash
# Installs the Debian packages bullride needs to build, play and test.
set -euo pipefail
PACKAGES=(build-essential cmake pkg-config libsqlite3-dev libglm-dev libgtest-dev libgmock-dev
          libbenchmark-dev libsdl2-dev libsdl2-ttf-dev libpng-dev
          fonts-dejavu-core xvfb xauth libgl1-mesa-dri clang-format clang-tidy clang libclang-rt-dev
          desktop-file-utils appstream lintian python3
          emscripten nodejs libstb-dev librsvg2-bin chromium python3-websocket libgl-dev)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "bullride needs these Debian packages: ${missing[*]}" >&2
  echo "install them as root:  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# Another apt-get (an unattended upgrade, a second terminal) may hold the package lock: wait for
# it, up to ten minutes, as the install check does, instead of failing at once.
wait_opts=(-o DPkg::Lock::Timeout=600)
# The package lists' lock is waited for here too, in case this apt does not wait for it itself.
for ((tries = 0; ; tries++)); do
  if out=$(apt-get "${wait_opts[@]}" update -qq 2>&1); then
    break
  fi
  if ! grep -q "Could not get lock" <<<"$out" || [ "$tries" -ge 120 ]; then
    echo "$out" >&2
    exit 1
  fi
  [ "$tries" -eq 0 ] && echo "waiting for another apt-get to let go of the package lists..." >&2
  sleep 5
done
apt-get "${wait_opts[@]}" install -y -qq --no-install-recommends "${missing[@]}"
