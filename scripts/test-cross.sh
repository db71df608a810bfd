#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# test-cross.sh PRESET...: builds the conversion library and its whole suite for another
# processor or with another compiler (each a workflow preset), runs it under qemu-user, natively
# or under Wine as the preset says, and prints the digest of the texts that every build shares
# (tests/softext/digest_test.cpp, which fails unless it is the same). The presets:
#
#   s390x              64-bit IBM Z, big-endian, GCC, under qemu-s390x
#   ppc                32-bit PowerPC, big-endian, no 128-bit integer type, GCC, under qemu-ppc
#   arm64-clang        ARM64 with Clang and the GNU cross sysroot, under qemu-aarch64
#   i686-clang         32-bit x86 Linux with Clang, linked statically, run natively
#   windows-x64-clang  64-bit Windows with Clang and MinGW-w64, under Wine
#
# scripts/install-deps.sh test installs the cross compilers and qemu, and windows Wine.
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."

if [ $# -eq 0 ]; then
  echo "usage: test-cross.sh PRESET..." >&2
  exit 2
fi
parallel_levels
for preset in "$@"; do
  case $preset in
    s390x) need s390x-linux-gnu-g++ qemu-s390x test ;;
    ppc) need powerpc-linux-gnu-g++ qemu-ppc test ;;
    arm64-clang) need clang++ aarch64-linux-gnu-g++ qemu-aarch64 test ;;
    i686-clang) need clang++ i686-linux-gnu-g++ test ;;
    windows-x64-clang) need clang++ x86_64-w64-mingw32-g++-posix wine windows ;;
    *) fail "no such cross build: $preset" ;;
  esac
  cmake --workflow --preset "$preset"
  echo "$preset: $(grep -h -m1 'digest [0-9A-F]' "build/$preset/Testing/Temporary/LastTest.log")"
done
