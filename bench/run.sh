#!/usr/bin/env bash
# Builds the release preset and runs the conversion benchmark: the library against strtold,
# strtold_l in the Russian locale, snprintf("%.15Lg") and std::to_chars on the same fixed-seed
# inputs, with the ratios at the end. Arguments go to Google Benchmark, e.g.
# --benchmark_filter=NumberToText.
# Each benchmark runs nine times, the runs of all of them interleaved in random order, and the
# ratios use the medians: a machine whose speed drifts (a shared virtual machine) then slows both
# sides of a ratio alike instead of one of them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake --preset release >/dev/null
cmake --build --preset release --target bench_conversion -j"$(nproc)"
# The Russian locale for strtold_l, compiled into the build tree when the system has not
# generated it (localedef needs only the locale sources that the locales package installs).
if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
  mkdir -p build/release/locale
  [ -d build/release/locale/ru_RU.UTF-8 ] || localedef -i ru_RU -f UTF-8 build/release/locale/ru_RU.UTF-8 || true
  export LOCPATH="$PWD/build/release/locale"
fi
exec build/release/bench/bench_conversion --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
  --benchmark_min_time=0.2 --benchmark_report_aggregates_only=true "$@"
