# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# Sourced by the scripts that look for the program's windows (the window checks, the screenshot).
#
# find_window PID TITLE: the visible window of process PID with the given title, as taskbars read
# it (_NET_WM_NAME, UTF-8; WM_NAME is in the locale's encoding, which the C library may not have).
# xprop prints it as text only under a UTF-8 locale, and a fresh system has none set: C.UTF-8 is
# always there.
find_window() {
  local window
  for window in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    if [ "$(LC_ALL=C.UTF-8 xprop -id "$window" _NET_WM_NAME 2>/dev/null)" = "_NET_WM_NAME(UTF8_STRING) = \"$2\"" ]; then
      echo "$window"
      return
    fi
  done
}
