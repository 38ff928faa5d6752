#!/usr/bin/env bash
# Installs the Debian packages bullride needs to build, play and test.
set -euo pipefail
PACKAGES=(build-essential cmake pkg-config libsqlite3-dev libglm-dev libgtest-dev libgmock-dev
          libbenchmark-dev libsdl2-dev libsdl2-ttf-dev libpng-dev
          fonts-dejavu-core xvfb xauth libgl1-mesa-dri clang-format clang-tidy clang libclang-rt-dev
          desktop-file-utils appstream python3)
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
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
