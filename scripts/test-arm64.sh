#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-compiles the conversion library and its tests for ARM64 (preset arm64) and runs them
# under qemu-user. There long double is the 128-bit quadruple format, so mass values are the
# software 80-bit type: the tests check that it gives the same bits and texts as the x87. Needs
# g++-aarch64-linux-gnu, libc6-dev-arm64-cross and qemu-user (scripts/install-deps.sh test
# installs them). MPFR is not there for ARM64, so the one test that needs it is left out.
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."

need aarch64-linux-gnu-g++ qemu-aarch64 test
parallel_levels
cmake --workflow --preset arm64
