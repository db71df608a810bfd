#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, and only those that are
# missing. Both README commands call it. Uses sudo when not run as root.
set -euo pipefail

packages=(
  # building
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  # the windows ask the X window manager for their frames before they are shown
  libxcb1-dev
  # sans-serif fonts with Cyrillic for the window's texts: Liberation Sans has the widths the
  # layout was made with, DejaVu Sans is the fallback
  fonts-liberation2 fonts-dejavu-core fontconfig
  # tests: GoogleTest, exact arithmetic for reference values, a virtual X server and a window
  # manager on it (scripts/with-x.sh --wm)
  libgtest-dev libgmock-dev libmpfr-dev libgmp-dev
  xvfb xauth x11-utils openbox
  # installing and packaging: validators for the desktop entry and the metainfo, the window
  # checks, the Debian package (CPack's shlibdeps needs file and dpkg-shlibdeps) and lintian
  desktop-file-utils appstream xdotool file dpkg-dev lintian
  # screenshots of the windows (packaging/screenshots/take.sh)
  imagemagick
  # a headless Wayland compositor and Qt's Wayland platform, to open the window on Wayland
  weston qt6-wayland
  # the Debian package test installs it on a fresh Debian 12 as well
  debootstrap
  # the ARM64 build of the conversion library, cross-compiled and run under emulation
  g++-aarch64-linux-gnu libc6-dev-arm64-cross qemu-user
  # benchmarks and fuzzing
  libbenchmark-dev clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
