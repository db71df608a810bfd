#!/usr/bin/env bash
# Runs one GUI test on a private Xvfb server with Qt's xcb platform. Each test gets its own
# server, so tests that CTest runs in parallel never take the keyboard focus or the pointer
# from one another. Xvfb picks a free display itself (-displayfd), so starting many at once
# cannot race for a display number. -noreset: the server would otherwise reset when its last client
# goes, refusing connections for a moment, and a test that starts program after program would race it.
set -euo pipefail
dir=$(mktemp -d)
xvfb=""
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$dir"
}
trap cleanup EXIT
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/display" >"$dir/log" 2>&1 &
xvfb=$!
if ! read -r number <"$dir/display"; then
  echo "Xvfb did not start:" >&2
  cat "$dir/log" >&2
  exit 1
fi
export DISPLAY=":$number" QT_QPA_PLATFORM=xcb
"$@"
