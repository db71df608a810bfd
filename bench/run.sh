#!/usr/bin/env bash
# Builds the release preset and runs the conversion benchmark: the library against strtold,
# snprintf("%.15Lg") and std::to_chars on the same fixed-seed inputs, with the ratios at the end.
# Arguments go to Google Benchmark, e.g. --benchmark_filter=NumberToText.
# Each benchmark runs nine times, the runs of all of them interleaved in random order, and the
# ratios use the medians: a machine whose speed drifts (a shared virtual machine) then slows both
# sides of a ratio alike instead of one of them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake --preset release >/dev/null
cmake --build --preset release --target bench_conversion -j"$(nproc)"
exec build/release/bench/bench_conversion --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
  --benchmark_min_time=0.2 --benchmark_report_aggregates_only=true "$@"
