#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Where start-up's time goes: the instructions that vesoran and bench_floor execute from the start
# of the process until each asks the X server to map its main window (its first xcb_map_window),
# counted by callgrind, which counts the same on a loaded machine as on an idle one. Builds the
# release preset first; runs on a private Xvfb with the environment of bench/e2e.sh; prints both
# totals, their ratio, and the program's own steps with what each costs, its callees included.
# The profiles stay in build/release/profile/ for callgrind_annotate or kcachegrind.
set -euo pipefail
# shellcheck source=../scripts/lib.sh
source "$(dirname "$0")/../scripts/lib.sh"
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake --preset release >/dev/null
cmake --build --preset release --target vesoran bench_floor -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
need valgrind test

build=build/release
out=$build/profile
mkdir -p "$out"
runtime=$(mktemp -d)
at_exit rm -rf "$runtime"
chmod 700 "$runtime"

# One program under callgrind until its first map: the counts so far are written then, and the
# program is told to end (SIGTERM ends vesoran as a session's end does, and the floor outright).
profile() {
  local name=$1 program=$2
  rm -f "$out/$name".*
  env QT_IM_MODULE= XDG_RUNTIME_DIR="$runtime" LC_ALL=ru_RU.UTF-8 valgrind --tool=callgrind \
    --dump-before=xcb_map_window --callgrind-out-file="$out/$name.%p" "$program" >/dev/null 2>"$out/$name.log" &
  local pid=$! part=""
  for _ in $(seq 600); do
    part=$(find "$out" -name "$name.*.1" | head -n 1)
    [ -n "$part" ] && break
    sleep 0.1
  done
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" || true
  [ -n "$part" ] || { echo "profile.sh: $program showed no window; see $out/$name.log" >&2; exit 1; }
  mv "$part" "$out/$name.callgrind"
  rm -f "$out/$name".[0-9]*
}
export -f profile
export out runtime
scripts/with-x.sh bash -c "profile vesoran $build/app/vesoran && profile floor $build/bench/bench_floor"

total() { callgrind_annotate "$1" 2>/dev/null | awk '/PROGRAM TOTALS/ && !done { gsub(",", "", $1); print $1; done = 1 }'; }
real=$(total "$out/vesoran.callgrind")
floor=$(total "$out/floor.callgrind")
echo
echo "== Instructions until the main window is mapped"
awk -v r="$real" -v f="$floor" 'BEGIN { printf "vesoran %.1f M, floor %.1f M, ratio %.3f\n", r / 1e6, f / 1e6, r / f }'
echo
echo "== vesoran's own steps (millions of instructions, callees included)"
echo "   (the first step that asks for a font carries the reading of the system's fonts, which the"
echo "   floor does in its first line edit)"
callgrind_annotate --inclusive=yes --threshold=100 "$out/vesoran.callgrind" 2>/dev/null |
  grep -E '(StartProgram|TApplication::TApplication|CreateMainWindow|TForm1::TForm1|setupUi|ApplyStored|TEdit::TEdit|TComboBox::TComboBox|QWidget::show\(\)|FrameExtents|PlaceCentred|ReadDecimalSeparator|InstallHintTimings|QTranslator::load|QPixmap::QPixmap\(char const\* const\*\))' |
  grep -v -e "_M_manager" -e "'[0-9]" |
  awk '{ n = $1; gsub(",", "", n); sub(/^[^)]*\) +(\?\?\?:)?/, ""); sub(/ \[.*$/, ""); printf "%8.2f  %s\n", n / 1e6, $0 }'
