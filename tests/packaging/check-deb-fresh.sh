#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs a Debian package on a fresh, minimal Debian 12 (a debootstrap chroot with nothing but
# the base system), as a user would with apt-get, starts the installed program there on a virtual
# X server and shows its window, then removes the package and checks that nothing of it is left.
# This is what shows that the package's dependencies are complete. Needs root and the network.
#
#   check-deb-fresh.sh <file.deb> <application id>
set -euo pipefail

deb=$(realpath "$1")
id=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/lib.sh
source "$here/../../scripts/lib.sh"
# shellcheck source=deb.sh
source "$here/deb.sh"

deb_needs_root "a chroot"

root=$(mktemp -d)
at_exit rm -rf --one-file-system "$root"
at_exit rm -f "$root.log"
run_logged "$root.log" debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
cp /etc/resolv.conf "$root/etc/resolv.conf"
if [ -f /etc/apt/sources.list.d/debian.sources ]; then
  rm -f "$root/etc/apt/sources.list"
  cp /etc/apt/sources.list.d/debian.sources "$root/etc/apt/sources.list.d/"
fi
cp "$deb" "$root/root/"

# Runs a command in the chroot, with /proc and the host's X sockets, in a mount namespace of its
# own so that nothing stays mounted afterwards.
# shellcheck disable=SC2016  # expanded by the sh in the new namespace, not here
enter='root=$1; shift
  mount -t proc proc "$root/proc"
  mkdir -p "$root/tmp/.X11-unix" && mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
  exec chroot "$root" "$@"'
in_root() { unshare --mount sh -c "$enter" sh "$root" "$@"; }

echo "== apt-get install on a fresh system"
run_logged "$root/root/apt.log" in_root env DEBIAN_FRONTEND=noninteractive sh -c \
  "apt-get update -qq && cd /root && apt-get install -y ./$(basename "$deb")"
grep -E '^[0-9]+ upgraded' "$root/root/apt.log"

# The window check starts this launcher on its own X server; it becomes the installed program
# (unshare, sh and chroot each exec), so the window's pid is the launcher's.
launcher="$root/root/launch"
printf '#!/usr/bin/env bash\nexec unshare --mount sh -c %q sh %q /usr/bin/vesoran\n' "$enter" "$root" >"$launcher"
chmod +x "$launcher"
"$here/show-window.sh" "$launcher" "$root/usr/share/applications/$id.desktop"

echo "== apt-get remove"
deb_remove "$root" "$root/root/apt.log" in_root
echo "installed on a fresh Debian 12, started, and removed cleanly"
