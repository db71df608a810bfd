#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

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
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
wm=false
if [ "${1:-}" = "--wm" ]; then
  wm=true
  shift
fi
dir=$(mktemp -d)
at_exit rm -rf "$dir"
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 "${VESORAN_X_SCREEN:-1280x1024}x24" -nolisten tcp -noreset 3>"$dir/display" >"$dir/log" 2>&1 &
at_exit stop $!
read -r number <"$dir/display" || fail_log "$dir/log" "Xvfb did not start"
export DISPLAY=":$number" QT_QPA_PLATFORM=xcb
if $wm; then
  # openbox with its defaults and no session: it announces itself on the root window
  # (_NET_SUPPORTING_WM_CHECK) once it manages the screen, and only then does the command start.
  openbox --sm-disable >"$dir/wm.log" 2>&1 &
  at_exit stop $!
  managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  wait_for 100 0.05 managed || fail_log "$dir/wm.log" "openbox did not start"
fi
"$@"
