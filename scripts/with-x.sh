#!/usr/bin/env bash
# with-x.sh [--wm] COMMAND [ARG...]: runs COMMAND on a private Xvfb server with Qt's xcb
# platform, and with --wm under the openbox window manager as well. This is the one way every
# script and test here gets an X server.
#
# Each command gets its own server, so tests that CTest runs in parallel never take the keyboard
# focus or the pointer from one another. Xvfb picks a free display itself (-displayfd), so
# starting many at once cannot race for a display number. The screen is 1280 x 1024 pixels, or
# VESORAN_X_SCREEN (width x height) where a test needs another. -noreset: the server would otherwise
# reset when its last client goes, refusing connections for a moment, and a test that starts
# program after program would race it.
set -euo pipefail
wm=false
if [ "${1:-}" = "--wm" ]; then
  wm=true
  shift
fi
dir=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$dir"
}
trap cleanup EXIT
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 "${VESORAN_X_SCREEN:-1280x1024}x24" -nolisten tcp -noreset 3>"$dir/display" >"$dir/log" 2>&1 &
pids+=($!)
if ! read -r number <"$dir/display"; then
  echo "Xvfb did not start:" >&2
  cat "$dir/log" >&2
  exit 1
fi
export DISPLAY=":$number" QT_QPA_PLATFORM=xcb
if $wm; then
  # openbox with its defaults and no session: it announces itself on the root window
  # (_NET_SUPPORTING_WM_CHECK) once it manages the screen, and only then does the command start.
  openbox --sm-disable >"$dir/wm.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
  if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    echo "openbox did not start:" >&2
    cat "$dir/wm.log" >&2
    exit 1
  fi
fi
"$@"
