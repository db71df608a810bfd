#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-compiles the conversion library and its tests for ARM64 (preset arm64) and runs them
# under qemu-user. There long double is the 128-bit quadruple format, so mass values are the
# software 80-bit type: the tests check that it gives the same bits and texts as the x87. Needs
# g++-aarch64-linux-gnu, libc6-dev-arm64-cross and qemu-user (scripts/install-deps.sh test
# installs them). MPFR is not there for ARM64, so the one test that needs it is left out.
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in aarch64-linux-gnu-g++ qemu-aarch64; do
  if ! command -v "$tool" >/dev/null; then
    echo "test-arm64.sh: $tool is missing; scripts/install-deps.sh test installs it" >&2
    exit 1
  fi
done

export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
cmake --workflow --preset arm64
