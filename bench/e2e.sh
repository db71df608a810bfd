#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# End-to-end speed of the program, each figure against its floor or goal, on a private Xvfb:
#  - start-up (fork until the main window is mapped) and peak memory of the release build's
#    vesoran against bench_floor, a bare Qt window of the same size with the same controls,
#    RUNS times each, taking turns (bench_startup);
#  - in the real main window: a key press until the six results are set, for a typical number,
#    and the paste of a million digits (bench_ui, Google Benchmark, the median of 7 repetitions, interleaved).
# Builds the release preset first. RUNS=40 bench/e2e.sh for more start-up runs; arguments go to
# Google Benchmark, e.g. --benchmark_filter=keystroke.
set -euo pipefail
# shellcheck source=../scripts/lib.sh
source "$(dirname "$0")/../scripts/lib.sh"
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake --preset release >/dev/null
cmake --build --preset release --target vesoran bench_floor bench_startup bench_ui -j"$(nproc)"

build=build/release
dir=$(mktemp -d)
at_exit rm -rf "$dir"
mkdir -m 700 "$dir/runtime"
# Each measurement on a private Xvfb with no window manager (scripts/with-x.sh; bench_startup
# watches the root window's children), with Russian number formats (the comma), the xcb platform
# and no input method from the host session: the same environment for both programs.
run() {
  scripts/with-x.sh env QT_IM_MODULE= XDG_RUNTIME_DIR="$dir/runtime" LC_ALL=ru_RU.UTF-8 \
    VESORAN_BENCH_SUMMARY="$dir/summary" "$@"
}

echo
echo "== Start-up and peak memory, vesoran against the floor"
run "$build/bench/bench_startup" --runs "${RUNS:-20}" "$build/app/vesoran" "$build/bench/bench_floor"
echo
echo "== Key press and paste in the real main window"
run "$build/bench/bench_ui" --benchmark_repetitions=7 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true "$@"

echo
print_summary "$dir/summary"
