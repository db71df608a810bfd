#!/usr/bin/env bash
# Builds everything and runs every test: the debug suite under a virtual X server, the conversion
# suite with the software 80-bit type, the whole suite under the sanitizers, the ARM64 build under
# emulation, and a bounded fuzzing run of the conversion library.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)

# A private X server for the GUI tests, with the real xcb platform.
display=":$((90 + RANDOM % 400))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
export DISPLAY="$display"
export QT_QPA_PLATFORM=xcb
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

echo "== debug build and tests"
cmake --preset default >/dev/null
cmake --build --preset default -j"$jobs"
ctest --preset default -j"$jobs"

echo "== conversion suite with the software 80-bit type"
cmake --preset soft >/dev/null
cmake --build --preset soft -j"$jobs"
ctest --preset soft -j"$jobs"

echo "== everything again under address, leak and undefined-behaviour sanitizers"
scripts/test-asan.sh

if command -v aarch64-linux-gnu-g++ >/dev/null && command -v qemu-aarch64 >/dev/null; then
  echo "== ARM64 build under emulation"
  scripts/test-arm64.sh
fi

echo "== fuzzing"
scripts/fuzz.sh 60
