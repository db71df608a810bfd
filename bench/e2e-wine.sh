#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Start-up of the Windows build under Wine, against the floor built for Windows: the release
# preset's bench_startup measures windows-x64's vesoran.exe and bench_floor.exe, each run by
# Wine's 64-bit loader, RUNS times each (20 unless told), taking turns, from the start of the
# process until the X server maps its main window. One Wine prefix of its own for the whole
# measurement (scripts/wine-run.sh --steps), its server and desktop started once beforehand, so
# that every run finds them running as a user's program does; a private Xvfb. Builds what it
# measures first; Qt for Windows must have been built (scripts/build-qt-windows.sh).
set -euo pipefail
# shellcheck source=../scripts/lib.sh
source "$(dirname "$0")/../scripts/lib.sh"
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
scripts/install-deps.sh windows
cmake --preset release >/dev/null
cmake --build --preset release --target bench_startup -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
cmake --preset windows-x64 -DVESORAN_BUILD_BENCH=ON >/dev/null
cmake --build --preset windows-x64 --target vesoran bench_floor -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

windows=$PWD/build/windows-x64
VESORAN_WINEPATH=$(cat "$windows/bench/winepath")
export VESORAN_WINEPATH
# Debian's wine starts a 64-bit program from its 32-bit loader, in another process; its 64-bit
# loader runs it in its own.
loader=$(command -v wine64 || echo /usr/lib/wine/wine64)
summary=$(mktemp)
at_exit rm -f "$summary"

echo
echo "== Start-up under Wine, vesoran.exe against the floor built for Windows"
# shellcheck disable=SC2016 # expanded by the inner shell
scripts/with-x.sh env VESORAN_BENCH_SUMMARY="$summary" scripts/wine-run.sh --steps bash -c '
  wineserver -p
  "$1" cmd /c exit >/dev/null 2>&1
  exec "$2" --runs "$3" --wine "$1" "$4" "$5"' - "$loader" "$PWD/build/release/bench/bench_startup" "${RUNS:-20}" \
  "$windows/vesoran.exe" "$windows/bench_floor.exe"

echo
print_summary "$summary"
