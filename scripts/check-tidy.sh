#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# check-tidy.sh [BUILD DIR]: runs clang-tidy (.clang-tidy: the bugprone, performance and
# clang-analyzer checks) on the product code, conversion/, ui/, app/ and cli/, for both systems.
# The Linux files come with the compile commands of a configured and built Clang build (default
# build/clang, the clang preset's, whose generated headers the sources include); the Windows
# files (*_windows.cpp, which include no generated header) with those of the 64-bit Windows build,
# build/windows-x64, which this script configures (Qt for Windows from
# scripts/build-qt-windows.sh, taken from its cache once built). Any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/clang}
windows=build/windows-x64

if [ ! -f "$build/compile_commands.json" ]; then
  echo "check-tidy.sh: no $build/compile_commands.json; build the clang preset first" >&2
  exit 1
fi
# The sources directly in the three folders, by their absolute paths as the compile commands name
# them (the folders' generated files lie under the build directory and are left out).
root=$(pwd | sed 's/[][\.*^$+?(){}|]/\\&/g')
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
run-clang-tidy -p "$build" -quiet -j "$jobs" "^$root/(conversion|ui|app|cli)/[^/]*\\.cpp\$"
echo "clang-tidy: no findings in conversion/, ui/, app/, cli/ (Linux)"

# Clang reads MinGW's compile commands as they stand (it takes the target, x86_64-w64-mingw32,
# from the compiler's name, and the include folders from the response files), but does not find
# the C++ library of Debian's MinGW GCC, which lies under a version folder named for its threads
# model (12-posix): its folders are taken from the compiler itself, in its order.
scripts/build-qt-windows.sh x86_64 >/dev/null
cmake --preset windows-x64 >/dev/null
compiler=$(sed -n 's/^set(CMAKE_CXX_COMPILER "\(.*\)")$/\1/p' "$windows"/CMakeFiles/*/CMakeCXXCompiler.cmake | head -n 1)
library=(-extra-arg=-nostdinc++)
while read -r folder; do
  library+=("-extra-arg=-isystem$folder")
done < <("$compiler" -std=c++20 -E -x c++ -v - </dev/null 2>&1 |
  sed -n '/^#include <...> search starts here:/,/^End of search list/p' | sed -n 's|^ \(.*/c++.*\)$|\1|p')
run-clang-tidy -p "$windows" -quiet -j "$jobs" "${library[@]}" "^$root/(conversion|ui|app|cli)/[^/]*_windows\\.cpp\$"
echo "clang-tidy: no findings in conversion/, ui/, app/, cli/ (Windows)"
