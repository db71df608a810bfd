#!/usr/bin/env bash
# install-deps.sh run|test: installs the Debian packages of a profile, and only those that are
# missing. Uses sudo when not run as root.
#
#   run   building and running the program: scripts/run.sh
#   test  all that and everything the test command and the benchmarks need: scripts/test.sh
set -euo pipefail

profile=${1:-}

run=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  # the windows ask the X window manager for their frames before they are shown
  libxcb1-dev
  # Qt's own texts (the buttons of its boxes) in Russian
  qt6-translations-l10n
  # sans-serif fonts with Cyrillic for the window's texts: Liberation Sans has the widths the
  # layout was made with, DejaVu Sans is the fallback
  fonts-liberation2 fonts-dejavu-core fontconfig
)

test=(
  "${run[@]}"
  git
  # GoogleTest, exact arithmetic for reference values
  libgtest-dev libgmock-dev libmpfr-dev libgmp-dev
  # a virtual X server with a window manager for the GUI tests, and the X clients they use
  xvfb xauth x11-utils openbox xdotool
  # the second compiler, the linter and the formatter, the shell scripts' checker
  clang clang-tidy clang-format shellcheck
  # installing and packaging: validators for the desktop entry and the metainfo, the Debian
  # package (CPack's shlibdeps needs file and dpkg-shlibdeps) and lintian
  desktop-file-utils appstream file dpkg-dev lintian
  # screenshots of the windows (packaging/screenshots/take.sh)
  imagemagick
  # a headless Wayland compositor and Qt's Wayland platform, to open the window on Wayland
  weston qt6-wayland
  # the Debian package test installs it on a fresh Debian 12 as well
  debootstrap
  # the ARM64 build of the conversion library, cross-compiled and run under emulation
  g++-aarch64-linux-gnu libc6-dev-arm64-cross qemu-user
  # the i686 build of the conversion library, with -m32, run natively
  g++-multilib
  # benchmarks (the release build compiles them) and fuzzing
  libbenchmark-dev libclang-rt-14-dev
)

case $profile in
  run) packages=("${run[@]}") ;;
  test) packages=("${test[@]}") ;;
  *)
    echo "usage: install-deps.sh run|test" >&2
    exit 2
    ;;
esac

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
