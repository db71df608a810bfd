#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# bench/convert.sh: the command-line program against GNU units, and its memory.
#  - speed: the same 100,000 values, kilograms to grams, through vesoran-convert (which writes
#    all six units a line) and through `units -t -q` (fed the pairs it reads: "VALUE kg", "g"),
#    RUNS times each (5 unless told), taking turns; each run timed from start to end, the
#    program's start included, and the median of each side compared, in lines a second;
#  - memory: the peak resident memory (GNU time's %M) of vesoran-convert for 10^3 lines and for
#    10^7 lines of the same values.
# Builds the release preset's vesoran-convert first.
set -euo pipefail
# shellcheck source=../scripts/lib.sh
source "$(dirname "$0")/../scripts/lib.sh"
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake --preset release >/dev/null
cmake --build --preset release --target vesoran-convert -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >/dev/null
need units /usr/bin/time test
program=build/release/cli/vesoran-convert

dir=$(mktemp -d)
at_exit rm -rf "$dir"
# Typed numbers, from a fixed seed: one to five integer digits, half of them with one to three
# fraction digits.
lines=100000
awk -v n=$lines 'BEGIN {
  srand(1)
  for (i = 0; i < n; i++) {
    digits = 1 + int(rand() * 5); whole = int(rand() * 10 ^ digits)
    if (rand() < 0.5) { f = 1 + int(rand() * 3); printf "%d.%0*d\n", whole, f, int(rand() * 10 ^ f) }
    else print whole
  }
}' >"$dir/values"
awk '{ print $0 " kg"; print "g" }' "$dir/values" >"$dir/pairs"

# Both give one line a value, and the same grams (units writes at most eight digits).
"$program" --unit кг --separator . <"$dir/values" >"$dir/vesoran.out"
units -t -q <"$dir/pairs" >"$dir/units.out"
[ "$(wc -l <"$dir/vesoran.out")" -eq $lines ] || fail "vesoran-convert wrote $(wc -l <"$dir/vesoran.out") lines"
[ "$(wc -l <"$dir/units.out")" -eq $lines ] || fail "units wrote $(wc -l <"$dir/units.out") lines"
paste "$dir/vesoran.out" "$dir/units.out" | awk -F '\t' '
  { d = $1 - $7; if (d < 0) d = -d; if (d > 1e-7 * ($1 < 0 ? -$1 : $1) + 1e-9) bad++ }
  END { if (bad) { print bad " grams differ" > "/dev/stderr"; exit 1 } }' ||
  fail "vesoran-convert and units disagree"

# seconds COMMAND...: the wall time of one run, its output to /dev/null.
seconds() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.6f\n", b - a }'
}
median() { LC_ALL=C sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
runs=${RUNS:-5}
: >"$dir/vesoran.times"
: >"$dir/units.times"
for ((run = 0; run < runs; run++)); do
  seconds "$program" --unit кг --separator . <"$dir/values" >>"$dir/vesoran.times"
  seconds units -t -q <"$dir/pairs" >>"$dir/units.times"
done
vesoran=$(median <"$dir/vesoran.times")
units=$(median <"$dir/units.times")
echo "== $lines values, kilograms to grams, median of $runs runs each"
awk -v n=$lines -v v="$vesoran" -v u="$units" 'BEGIN {
  printf "vesoran-convert (six units a line): %8.1f ms  %10.0f lines/s\n", v * 1000, n / v
  printf "units -t -q (one unit a pair):      %8.1f ms  %10.0f lines/s\n", u * 1000, n / u
  printf "vesoran-convert / units: %.1f x the lines a second (goal >= 10)\n", u / v
}'

# peak COUNT: vesoran-convert's peak resident memory in KiB for COUNT lines of the values, read
# from a pipe.
peak() {
  local count=$1
  # The values over and over, until head has its lines and the pipe closes.
  { while cat "$dir/values"; do :; done; } | head -n "$count" |
    /usr/bin/time -f %M -o "$dir/peak" "$program" --unit кг --separator . >/dev/null ||
    [ "${PIPESTATUS[2]}" -eq 0 ] || fail "vesoran-convert failed on $count lines"
  cat "$dir/peak"
}
small=$(peak 1000)
start=$EPOCHREALTIME
large=$(peak 10000000)
elapsed=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }')
echo "== peak resident memory of vesoran-convert"
awk -v s="$small" -v l="$large" -v t="$elapsed" 'BEGIN {
  printf "10^3 lines: %d KiB   10^7 lines: %d KiB (%.1f s)   difference: %d KiB (goal <= 1024)\n", s, l, t, l - s
}'
