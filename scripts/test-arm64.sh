#!/usr/bin/env bash
# Cross-compiles the conversion library and its tests for ARM64 and runs them under qemu-user.
# There long double is the 128-bit quadruple format, so mass values are the software 80-bit
# type: the tests check that it gives the same bits and texts as the x87. Needs
# g++-aarch64-linux-gnu, libc6-dev-arm64-cross and qemu-user (scripts/install-deps.sh installs
# them). MPFR is not there for ARM64, so the one test that needs it is left out.
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in aarch64-linux-gnu-g++ qemu-aarch64; do
  if ! command -v "$tool" >/dev/null; then
    echo "test-arm64.sh: $tool is missing; scripts/install-deps.sh installs it" >&2
    exit 1
  fi
done

jobs=$(nproc)
cmake -S . -B build/arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVESORAN_CONVERSION_ONLY=ON -DVESORAN_BUILD_TESTS=ON >/dev/null
cmake --build build/arm64 -j"$jobs"
ctest --test-dir build/arm64 -j"$jobs" --output-on-failure --label-exclude long
