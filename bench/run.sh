#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# bench/run.sh [-O2] [Google Benchmark flags]: builds the release preset and runs the conversion
# benchmark: the library against strtold, strtold_l in the Russian locale, snprintf("%.15Lg") and
# std::to_chars on the same fixed-seed inputs, with the ratios at the end. Flags go to Google
# Benchmark, e.g. --benchmark_filter=NumberToText.
# The release preset compiles with -O3; -O2 builds the same preset with -O2 instead, in
# build/release-O2, as a distribution packages the program.
# Each benchmark runs nine times, the runs of all of them interleaved in random order, and the
# ratios use the medians: a machine whose speed drifts (a shared virtual machine) then slows both
# sides of a ratio alike instead of one of them.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
configure=()
if [ "${1:-}" = -O2 ]; then
  shift
  build=build/release-O2
  configure=(-B "$build" "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG")
fi
scripts/install-deps.sh test
cmake --preset release "${configure[@]}" >/dev/null
cmake --build "$build" --target bench_conversion -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
# The Russian locale for strtold_l, compiled into the build tree when the system has not
# generated it (localedef needs only the locale sources that the locales package installs).
if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
  mkdir -p "$build/locale"
  [ -d "$build/locale/ru_RU.UTF-8" ] || localedef -i ru_RU -f UTF-8 "$build/locale/ru_RU.UTF-8" || true
  export LOCPATH="$PWD/$build/locale"
fi
exec "$build/bench/bench_conversion" --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
  --benchmark_min_time=0.2 --benchmark_report_aggregates_only=true "$@"
