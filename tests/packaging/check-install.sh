#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs a build into a fresh temporary prefix and checks what landed there: every file at its
# path, the icons at the sizes their folders claim, the desktop entry and the metainfo clean under
# their validators and naming the same application id, and the installed program showing its
# window on X11 and on Wayland.
#
#   check-install.sh <build dir> <application id>
set -euo pipefail

build=$1
id=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"

prefix=$(mktemp -d)
at_exit rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
expected=(
  "bin/vesoran"
  "bin/vesoran-convert"
  "share/applications/$id.desktop"
  "share/metainfo/$id.metainfo.xml"
  "share/icons/hicolor/scalable/apps/$id.svg"
  "share/man/man1/vesoran.1.gz"
  "share/man/man1/vesoran-convert.1.gz"
  "share/doc/vesoran/copyright"
  "share/doc/vesoran/changelog.gz"
)
sizes=(16 32 48 64 128 256)
for size in "${sizes[@]}"; do expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png"); done
for file in "${expected[@]}"; do
  [ -f "$prefix/$file" ] || fail "$file was not installed"
done
for program in vesoran vesoran-convert; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
  # The programs link only the system's libraries: the installed files carry no run path.
  if readelf -d "$prefix/bin/$program" | grep -Eq '\((RPATH|RUNPATH)\)'; then
    fail "bin/$program has a run path: $(readelf -d "$prefix/bin/$program" | grep -E 'R(UN)?PATH')"
  fi
done
# The installed command converts, beside the window's program.
converted=$("$prefix/bin/vesoran-convert" --unit пуд --separator , 1)
[ "$converted" = $'16000\t16\t0,16\t0,016\t1\t39,0708550199981' ] ||
  fail "bin/vesoran-convert gave '$converted' for one pood"

# A PNG's width and height are the big-endian words at bytes 16 and 20 of its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3*256+$4, $7*256+$8 }'; }
for size in "${sizes[@]}"; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ "$(head -c8 "$png" | od -An -tx1 | tr -d ' ')" = "89504e470d0a1a0a" ] || fail "$png is not a PNG"
  [ "$(png_size "$png")" = "${size}x${size}" ] || fail "$png is $(png_size "$png"), not ${size}x${size}"
done
gzip -t "$prefix/share/man/man1/vesoran.1.gz" "$prefix/share/man/man1/vesoran-convert.1.gz" \
  "$prefix/share/doc/vesoran/changelog.gz"

# desktop-file-validate exits 0 on mere warnings: any output at all is a finding.
findings=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $findings"
[ -z "$findings" ] || fail "desktop-file-validate: $findings"

# --strict fails on warnings and notes as well as errors; only pedantic hints pass.
findings=$(appstreamcli validate --no-net --strict "$metainfo" 2>&1) || fail "appstreamcli: $findings"

# One id everywhere: the entry's file name, its icon, the metainfo's id and launchable.
entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Icon)" = "$id" ] || fail "Icon=$(entry Icon), not $id"
[ "$(entry Exec)" = "vesoran" ] || fail "Exec=$(entry Exec), not a plain vesoran"
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $id.desktop"
grep -q "<binary>$(entry Exec)</binary>" "$metainfo" || fail "the metainfo does not provide the binary"

# The installed program, not the one in the build tree, must start and show its window, on X11
# and on Wayland.
"$here/show-window.sh" "$prefix/bin/vesoran" "$desktop"
"$here/show-window-wayland.sh" "$prefix/bin/vesoran" "$id"
echo "installed and checked in $prefix"
