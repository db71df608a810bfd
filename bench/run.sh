#!/usr/bin/env bash
# Builds the release preset and runs the conversion benchmark: the library against strtold,
# snprintf("%.15Lg") and std::to_chars on the same fixed-seed inputs, with the ratios at the end.
# Arguments go to Google Benchmark, e.g. --benchmark_filter=NumberToText.
# Each benchmark runs five times and the ratios use the median, so a busy machine moves them less.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target bench_conversion -j"$(nproc)"
exec build/release/bench/bench_conversion --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
