#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# with-wayland.sh COMMAND [ARG...]: runs COMMAND under a private headless Wayland compositor
# (weston) with Qt's Wayland platform. This is the one way every script and test here gets a
# Wayland display.
#
# Each command gets its own runtime directory (XDG_RUNTIME_DIR), where the compositor's socket
# lies, so commands that CTest runs in parallel never share a compositor.
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
runtime=$(mktemp -d)
at_exit rm -rf "$runtime"
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=wayland-test QT_QPA_PLATFORM=wayland
weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --width=1280 --height=1024 \
  >"$runtime/weston.log" 2>&1 &
at_exit stop $!
wait_for 100 0.05 test -S "$runtime/$WAYLAND_DISPLAY" || fail_log "$runtime/weston.log" "weston did not start"
"$@"
