#!/usr/bin/env bash
# Installs the Debian packages the project needs that are not installed yet:
# what building and playing need, and with --tests what the tests, benchmarks
# and content scripts need as well.
set -euo pipefail

packages=(
  build-essential cmake ninja-build lld pkg-config git
  libtinyxml-dev libsdl2-dev libsdl2-mixer-dev libepoxy-dev
  libgl1-mesa-dri libegl1 libegl-mesa0
  libassimp-dev libimgui-dev libstb-dev glslang-tools fonts-dejavu-core
  # The error box SDL draws on X11 needs the X server's core fonts; a server
  # without them (a bare Xvfb) shows no box.
  xfonts-base
)
if [ "${1:-}" = "--tests" ]; then
  packages+=(
    libgtest-dev libgmock-dev libbenchmark-dev libbullet-dev
    xvfb xauth x11-utils mesa-utils xdotool imagemagick
    lame
  )
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO=sudo
  else
    echo "These packages are missing and installing them needs root. Run as root:" >&2
    echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
else
  SUDO=
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
