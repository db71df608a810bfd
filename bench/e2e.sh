#!/usr/bin/env bash
# End-to-end speed of the program, each figure against its floor or goal, on a private Xvfb:
#  - start-up (fork until the main window is mapped) and peak memory of the release build's
#    vesoran against bench_floor, a bare Qt window of the same size with the same controls,
#    RUNS times each, taking turns (bench_startup);
#  - in the real main window: a key press until the six results are set, for a typical number,
#    and the paste of a million digits (bench_ui, Google Benchmark, the median of 7 repetitions, interleaved).
# Builds the release preset first. RUNS=40 bench/e2e.sh for more start-up runs; arguments go to
# Google Benchmark, e.g. --benchmark_filter=keystroke.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake --preset release >/dev/null
cmake --build --preset release --target vesoran bench_floor bench_startup bench_ui -j"$(nproc)"

build=build/release
dir=$(mktemp -d)
xvfb=""
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$dir"
}
trap cleanup EXIT

# A server of our own with no window manager (bench_startup watches the root window's children).
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
xvfb=$!
if ! read -r number <"$dir/display"; then
  echo "Xvfb did not start:" >&2
  cat "$dir/xvfb.log" >&2
  exit 1
fi
mkdir -m 700 "$dir/runtime"
# Russian number formats (the comma), the xcb platform, no input method from the host session.
# The same environment for both programs.
run() {
  env DISPLAY=":$number" QT_QPA_PLATFORM=xcb QT_IM_MODULE= XDG_RUNTIME_DIR="$dir/runtime" \
    LC_ALL=ru_RU.UTF-8 VESORAN_BENCH_SUMMARY="$dir/summary" "$@"
}

echo
echo "== Start-up and peak memory, vesoran against the floor"
run "$build/bench/bench_startup" --runs "${RUNS:-20}" "$build/app/vesoran" "$build/bench/bench_floor"
echo
echo "== Key press and paste in the real main window"
run "$build/bench/bench_ui" --benchmark_repetitions=7 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true "$@"

echo
echo "== Summary"
printf '%-46s %14s %10s  %s\n' "figure" "measured" "goal" ""
printf '%-46s %14s %10s  %s\n' "------" "--------" "----" ""
while IFS=$'\t' read -r name figure goal verdict; do
  printf '%-46s %14s %10s  %s\n' "$name" "$figure" "$goal" "$verdict"
done <"$dir/summary"
