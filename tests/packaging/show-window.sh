#!/usr/bin/env bash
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

fail() { echo "FAIL: $*" >&2; exit 1; }

# A display of our own: Xvfb picks a free number and writes it to fd 3. -noreset: the server
# would otherwise reset each time its last client goes, and the window search's short-lived
# clients leave it so while the program is still connecting, which the reset then drops.
displayfile=$(mktemp)
workdir=$(mktemp -d)
program_pid=""
cleanup() {
  if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; wait "$program_pid" 2>/dev/null || true; fi
  if [ -n "${xvfb_pid:-}" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$displayfile" "$workdir"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$displayfile" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.05; done
[ -s "$displayfile" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$displayfile")"
export QT_QPA_PLATFORM=xcb

# shellcheck source=../../scripts/find-window.sh
source "$(dirname "$0")/../../scripts/find-window.sh"

"$executable" >"$workdir/out" 2>&1 &
program_pid=$!

window=""
for _ in $(seq 200); do
  kill -0 "$program_pid" 2>/dev/null || { cat "$workdir/out" >&2; fail "$executable ended before it showed a window"; }
  window=$(find_window "$program_pid" "$title")
  [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || { cat "$workdir/out" >&2; fail "no visible window titled $title"; }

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
