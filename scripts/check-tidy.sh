#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# check-tidy.sh [BUILD DIR]: runs clang-tidy (.clang-tidy: the bugprone, performance and
# clang-analyzer checks) on the product code, conversion/, ui/ and app/, with the compile commands
# of a configured and built Clang build (default build/clang, the clang preset's, whose generated
# headers the sources include). Any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/clang}

if [ ! -f "$build/compile_commands.json" ]; then
  echo "check-tidy.sh: no $build/compile_commands.json; build the clang preset first" >&2
  exit 1
fi
# The sources directly in the three folders, by their absolute paths as the compile commands name
# them (the folders' generated files lie under the build directory and are left out).
root=$(pwd | sed 's/[][\.*^$+?(){}|]/\\&/g')
run-clang-tidy -p "$build" -quiet -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" \
  "^$root/(conversion|ui|app)/[^/]*\\.cpp\$"
echo "clang-tidy: no findings in conversion/, ui/, app/"
