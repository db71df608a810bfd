#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts a program under a private headless Wayland compositor (weston) with Qt's Wayland
# platform and checks, from the client's own protocol log, that it opens a top-level window
# titled "Весоран", names itself by the application id (so a compositor finds its desktop entry
# and icon) and puts a picture in it.
#
#   show-window-wayland.sh <executable> <application id>
set -euo pipefail

executable=$1
id=$2
title="Весоран"
# shellcheck source=../../scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"

# A compositor of our own: this script runs again under a private weston (scripts/with-wayland.sh).
if [ -z "${VESORAN_PRIVATE_WAYLAND:-}" ]; then
  exec env VESORAN_PRIVATE_WAYLAND=1 "$(dirname "$0")/../../scripts/with-wayland.sh" "$0" "$@"
fi
workdir=$(mktemp -d)
at_exit rm -rf "$workdir"

WAYLAND_DEBUG=client "$executable" >"$workdir/program.log" 2>&1 &
program_pid=$!
at_exit stop "$program_pid"

seen() { grep -qF -- "$1" "$workdir/program.log"; }
shown() {
  alive "$program_pid" || fail_log "$workdir/program.log" "$executable ended early"
  seen "set_title(\"$title\")" && seen "set_app_id(\"$id\")" && seen ".attach(wl_buffer@"
}
if ! wait_for 200 0.05 shown; then
  grep -E 'set_title|set_app_id' "$workdir/program.log" >&2 || true
  fail "no Wayland window titled $title with app id $id and a picture in it"
fi
echo "a Wayland window titled $title with app id $id"
