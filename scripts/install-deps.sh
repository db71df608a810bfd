#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# install-deps.sh run|test|windows: installs the Debian packages of a profile, and only those
# that are missing. Uses sudo when not run as root.
#
#   run      building and running the program: scripts/run.sh
#   test     all that and everything the test command and the benchmarks need: scripts/test.sh
#   windows  the Windows builds: the MinGW-w64 cross compilers, what builds Qt for Windows from
#            Debian's source (scripts/build-qt-windows.sh), Wine with its 32-bit half to run
#            the tests (which adds the i386 architecture to dpkg), the installer's tools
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
  # every file's copyright and licence checked as REUSE (reuse.software) asks
  reuse
  # installing and packaging: validators for the desktop entry and the metainfo, the Debian
  # package (CPack's shlibdeps needs file and dpkg-shlibdeps) and lintian
  desktop-file-utils appstream file dpkg-dev lintian
  # screenshots of the windows (packaging/screenshots/take.sh)
  imagemagick
  # a headless Wayland compositor and Qt's Wayland platform, to open the window on Wayland
  weston qt6-wayland
  # Qt's VNC platform among the others the program is started on
  qt6-qpa-plugins
  # the Debian package test installs it on a fresh Debian 12 as well
  debootstrap
  # the ARM64 build of the conversion library, cross-compiled and run under emulation
  g++-aarch64-linux-gnu libc6-dev-arm64-cross qemu-user
  # the i686 build of the conversion library, cross-compiled and run natively (linked statically)
  g++-i686-linux-gnu
  # the big-endian builds of the conversion library, 64-bit IBM Z and 32-bit PowerPC,
  # cross-compiled, linked statically and run under emulation (qemu-user, above)
  g++-s390x-linux-gnu libc6-dev-s390x-cross g++-powerpc-linux-gnu libc6-dev-powerpc-cross
  # the command-line benchmark (bench/convert.sh): GNU units to measure against, GNU time for
  # the peak memory
  units time
  # benchmarks (the release build compiles them; the start-up measurer watches the X server's
  # DAMAGE extension; bench/profile.sh counts instructions with callgrind) and fuzzing
  libbenchmark-dev libxcb-damage0-dev valgrind libclang-rt-14-dev
)

windows=(
  # the cross compilers of the posix thread model, which Qt needs, and CMake with Ninja
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix cmake ninja-build
  # Qt for Windows from Debian's qt6-base source: dpkg-source unpacks it, and the host tools
  # (moc, rcc, uic) are the installed Qt's of the same version
  dpkg-dev qt6-base-dev qt6-base-dev-tools
  # Qt's Russian texts, shipped with the Windows program
  qt6-translations-l10n
  # icotool makes the program icon's .ico from the PNG icons
  icoutils
  # Wine, 64-bit and 32-bit, with an X server and a window manager for the window tests
  wine wine64 wine32:i386 xvfb xauth x11-utils openbox
  # Wine's own fonts, among them the bitmap "MS Sans Serif" that a test installs as a Western
  # Windows has it
  fonts-wine
  # the installer, and ImageMagick, which draws its pages' pictures from the program icon
  nsis imagemagick
)

case $profile in
  run) packages=("${run[@]}") ;;
  test) packages=("${test[@]}") ;;
  windows) packages=("${windows[@]}") ;;
  *)
    echo "usage: install-deps.sh run|test|windows" >&2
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

# apt_get ARG...: apt-get, waiting while another process (a second install, a fresh machine's
# updates at boot) holds the package manager's locks, for at most VESORAN_APT_LOCK_WAIT seconds
# (600 unless set) in all. dpkg's lock apt-get waits for itself (DPkg::Lock::Timeout); the
# package lists' lock, which `apt-get update` takes and does not wait for, by trying again.
lock_wait=${VESORAN_APT_LOCK_WAIT:-600}
lock_deadline=$((SECONDS + lock_wait))
apt_get() {
  local log status said=false
  log=$(mktemp)
  while true; do
    status=0
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=$((lock_deadline > SECONDS ? lock_deadline - SECONDS : 0)) \
      "$@" 2>"$log" || status=$?
    if [ $status -eq 0 ] || ! grep -q "Could not get lock" "$log"; then
      break
    fi
    if [ $SECONDS -ge $lock_deadline ]; then
      cat "$log" >&2
      rm -f "$log"
      echo "install-deps.sh: another process still held the package manager's lock after ${lock_wait} s" \
        "(VESORAN_APT_LOCK_WAIT); run this again when it has finished" >&2
      return $status
    fi
    if ! $said; then
      echo "install-deps.sh: waiting up to ${lock_wait} s for another process to release the package manager's lock:" \
        "$(grep -m1 "Could not get lock" "$log")" >&2
      said=true
    fi
    sleep 5
  done
  cat "$log" >&2
  rm -f "$log"
  return $status
}

echo "Installing: ${missing[*]}"
# Wine's 32-bit half is a package of the i386 architecture.
if [[ " ${missing[*]} " == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo dpkg --add-architecture i386
fi
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
