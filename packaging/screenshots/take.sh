#!/usr/bin/env bash
# Takes the screenshot that the metainfo and the README show: the main window on a private
# virtual X server, in a Russian locale (decimal comma), converting 1 kilogram.
#
#   take.sh <executable> [output.png]      e.g. take.sh build/release/app/vesoran
#
# QT_SCALE_FACTOR and the like pass through, for pictures at other densities.
set -euo pipefail

executable=$1
output=${2:-$(dirname "$0")/main-window.png}

displayfile=$(mktemp)
program_pid=""
cleanup() {
  if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; wait "$program_pid" 2>/dev/null || true; fi
  if [ -n "${xvfb_pid:-}" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -f "$displayfile"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.05; done
DISPLAY=":$(head -n1 "$displayfile")"
export DISPLAY QT_QPA_PLATFORM=xcb

# shellcheck source=../../scripts/find-window.sh
source "$(dirname "$0")/../../scripts/find-window.sh"

LC_ALL=ru_RU.UTF-8 "$executable" >/dev/null 2>&1 &
program_pid=$!
window=""
for _ in $(seq 200); do
  window=$(find_window "$program_pid" "Весоран")
  [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || { echo "no window titled Весоран" >&2; exit 1; }

# The input field has the focus when the window opens; the window needs the keyboard.
xdotool windowfocus --sync "$window"
sleep 0.3
xdotool type --delay 80 "1"
sleep 0.5
import -window "$window" "$output"
echo "$output: $(xwininfo -id "$window" | sed -n 's/^  Width: //p') x $(xwininfo -id "$window" | sed -n 's/^  Height: //p')"
