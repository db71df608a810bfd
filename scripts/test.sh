#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The test command: installs what it needs, then runs every check and every suite, each stage to
# its end whatever the others gave, and fails if any stage failed. The stages, in turn:
#
#   scripts        every shell script, with shellcheck (scripts/check-shell.sh)
#   commits        the subjects of new commits (scripts/check-commits.sh)
#   format         the C++ files against .clang-format (scripts/check-format.sh)
#   reuse          every file's copyright and licence, with reuse lint (scripts/check-reuse.sh)
#   debug          the whole suite, GCC, Debug (workflow preset default)
#   clang          the whole suite, Clang, Debug (clang)
#   clang-tidy     the product code, with the clang build's compile commands and, for the
#                  Windows files, the windows-x64 build's, configured there (check-tidy.sh)
#   release        the whole suite, GCC, Release: the build that ships (release)
#   soft           the conversion suite with the software 80-bit type and the two-word 128-bit
#                  integer forced (soft)
#   asan           the whole suite under the sanitizers (scripts/test-asan.sh)
#   arm64          the conversion suite cross-built for ARM64, under qemu (scripts/test-arm64.sh)
#   i686           the conversion suite built for 32-bit x86 Linux, run natively (i686)
#   s390x          the conversion suite cross-built for 64-bit IBM Z, big-endian, under qemu
#                  (scripts/test-cross.sh s390x)
#   ppc            the same for 32-bit PowerPC, big-endian and with no 128-bit integer type (ppc)
#   clang-cross    the conversion suite built with Clang for ARM64 (under qemu), 32-bit x86 Linux
#                  and 64-bit Windows (under Wine) (arm64-clang, i686-clang, windows-x64-clang)
#   windows-x64    the whole suite cross-built for 64-bit Windows, under Wine (test-windows.sh)
#   windows-x86    the same for 32-bit Windows (skipped on two cores while its Qt is not built)
#   fuzz           a minute of fuzzing the conversion library (scripts/fuzz.sh)
#
# Every build treats warnings as errors. Each GUI test gets its own X server from
# scripts/with-x.sh, as CTest starts it; the command itself needs none, and hides any display it
# was started from, so that no test can open a window on it.
set -uo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.." || exit 1
scripts/install-deps.sh test || exit 1
scripts/install-deps.sh windows || exit 1

parallel_levels
unset DISPLAY WAYLAND_DISPLAY

failed=()
summary=()
# stage NAME COMMAND [ARG...]: runs one stage and notes its result and time.
stage() {
  local name=$1 start=$SECONDS result=passed
  shift
  echo "== $name: $*"
  if ! "$@"; then
    result=FAILED
    failed+=("$name")
  fi
  summary+=("$(printf '%-12s %-7s %4d s' "$name" "$result" $((SECONDS - start)))")
}

stage scripts scripts/check-shell.sh
stage commits scripts/check-commits.sh
stage format scripts/check-format.sh
stage reuse scripts/check-reuse.sh
stage debug cmake --workflow --preset default
stage clang cmake --workflow --preset clang
stage clang-tidy scripts/check-tidy.sh build/clang
stage release cmake --workflow --preset release
stage soft cmake --workflow --preset soft
stage asan scripts/test-asan.sh
stage arm64 scripts/test-arm64.sh
stage i686 cmake --workflow --preset i686
stage s390x scripts/test-cross.sh s390x
stage ppc scripts/test-cross.sh ppc
stage clang-cross scripts/test-cross.sh arm64-clang i686-clang windows-x64-clang
stage windows-x64 scripts/test-windows.sh x86_64
stage windows-x86 scripts/test-windows.sh i686
stage fuzz scripts/fuzz.sh 60

echo "== summary"
printf '%s\n' "${summary[@]}"
echo "total $SECONDS s"
if [ ${#failed[@]} -ne 0 ]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
