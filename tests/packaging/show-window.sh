#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts a program on a private virtual X server and checks that it shows its main window as a
# desktop expects: mapped, with the title "Весоран", the window class that the desktop entry's
# StartupWMClass names, and an icon of its own (_NET_WM_ICON).
#
#   show-window.sh <executable> <desktop entry>
#
# SCREENSHOT=<file.png> saves a picture of the window; any other environment (QT_SCALE_FACTOR,
# LC_ALL, ...) passes through to the program.
set -euo pipefail

executable=$1
desktop_entry=$2
title="Весоран"
# shellcheck source=../../scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
# shellcheck source=../../scripts/find-window.sh
source "$(dirname "$0")/../../scripts/find-window.sh"

# A display of our own: this script runs again on a private X server (scripts/with-x.sh).
if [ -z "${VESORAN_PRIVATE_X:-}" ]; then
  exec env VESORAN_PRIVATE_X=1 "$(dirname "$0")/../../scripts/with-x.sh" "$0" "$@"
fi
workdir=$(mktemp -d)
at_exit rm -rf "$workdir"

"$executable" >"$workdir/out" 2>&1 &
program_pid=$!
at_exit stop "$program_pid"

shown() {
  alive "$program_pid" || fail_log "$workdir/out" "$executable ended before it showed a window"
  window=$(find_window "$program_pid" "$title")
  [ -n "$window" ]
}
wait_for 200 0.05 shown || fail_log "$workdir/out" "no visible window titled $title"

xwininfo -id "$window" | grep -q "Map State: IsViewable" || fail "the window is not viewable"

# WM_CLASS is "instance", "class"; the desktop entry's StartupWMClass must name the class.
wm_class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "\(.*\)", "\(.*\)"$/\2/p')
startup_wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")
[ -n "$wm_class" ] || fail "the window has no WM_CLASS"
[ "$wm_class" = "$startup_wm_class" ] ||
  fail "the window's class is '$wm_class' but the desktop entry's StartupWMClass is '$startup_wm_class'"

xprop -id "$window" _NET_WM_ICON | grep -q "_NET_WM_ICON(CARDINAL) = " ||
  fail "the window sets no icon (_NET_WM_ICON)"

if [ -n "${SCREENSHOT:-}" ]; then
  sleep 0.5   # let the first paint settle
  import -window "$window" "$SCREENSHOT"
  echo "saved $SCREENSHOT ($(xwininfo -id "$window" | sed -n 's/^  Width: //p') x $(xwininfo -id "$window" | sed -n 's/^  Height: //p'))"
fi
echo "window $window titled $title, class $wm_class"
