#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# test-windows.sh x86_64|i686: builds the whole program and its tests for Windows with MinGW-w64
# (preset windows-x64 or windows-x86) and runs them under Wine. Qt for Windows comes from
# scripts/build-qt-windows.sh, which builds it once into its cache (about 2,500 processor-seconds
# for each processor) and takes it from there afterwards. The Windows tool chain is the windows
# profile of scripts/install-deps.sh.
#
# VESORAN_WINDOWS_I686=auto (the default) builds Qt for i686 only where the machine has more
# than two cores or the cache already has it: on two cores the second Qt build would not fit in
# CI's time together with everything else. The stage then says so and passes; =1 builds it
# whatever the cores, =0 skips the i686 build.
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."

arch=${1:-}
case $arch in
  x86_64) preset=windows-x64 ;;
  i686) preset=windows-x86 ;;
  *)
    echo "usage: test-windows.sh x86_64|i686" >&2
    exit 2
    ;;
esac

scripts/install-deps.sh windows
parallel_levels

if [ "$arch" = i686 ]; then
  qt=$(scripts/build-qt-windows.sh i686 --print-dir)
  case ${VESORAN_WINDOWS_I686:-auto} in
    0)
      echo "test-windows.sh: the i686 Windows build is skipped (VESORAN_WINDOWS_I686=0)"
      exit 0
      ;;
    1) ;;
    *)
      if [ ! -d "$qt" ] && [ "$(nproc)" -le 2 ]; then
        echo "test-windows.sh: no Qt for i686 Windows in the cache and only $(nproc) cores: the i686" \
          "Windows build is skipped (VESORAN_WINDOWS_I686=1 builds its Qt anyway)"
        exit 0
      fi
      ;;
  esac
fi

scripts/build-qt-windows.sh "$arch"
cmake --workflow --preset "$preset"
