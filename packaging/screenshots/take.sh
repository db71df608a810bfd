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

# A display of our own: this script runs again on a private X server (scripts/with-x.sh).
if [ -z "${VESORAN_PRIVATE_X:-}" ]; then
  exec env VESORAN_PRIVATE_X=1 "$(dirname "$0")/../../scripts/with-x.sh" "$0" "$@"
fi
program_pid=""
cleanup() {
  if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; wait "$program_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT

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
