# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# Sourced by the two checks of the Debian package, check-deb.sh (on this system) and
# check-deb-fresh.sh (on a fresh Debian 12), after scripts/lib.sh: what both do alike.

# deb_needs_root WHAT: the check is skipped (exit 77, which CTest counts as a skip) unless it
# runs as root, as WHAT needs.
deb_needs_root() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: $1 needs root"
    exit 77
  fi
}

# deb_purge: removes the package from this system, if it is there, and says nothing: what is left
# to do at exit when a check failed.
deb_purge() { DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq vesoran >/dev/null 2>&1; }

# deb_remove ROOT LOG [COMMAND...]: removes the package with apt-get, its output in LOG, and fails
# if any of its files is left. ROOT is the system's folder ("" for this system), and COMMAND, if
# given, runs the package tools there (a chroot).
deb_remove() {
  local root=$1 log=$2 files path
  shift 2
  files=$("$@" dpkg-query -L vesoran)
  run_logged "$log" "$@" env DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq vesoran
  while read -r path; do
    if [ -f "$root$path" ] || [ -L "$root$path" ]; then fail "$path is left after removing the package"; fi
  done <<<"$files"
}
