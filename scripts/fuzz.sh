#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each for the given number of seconds (default 60 in all).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"
mkdir -p build/fuzz/corpus
exec build/fuzz/fuzz/fuzz_conversion -max_total_time="$seconds" -timeout=5 -print_final_stats=1 \
  build/fuzz/corpus fuzz/seeds
