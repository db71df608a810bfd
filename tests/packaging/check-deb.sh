#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package of a (Release) build with CPack, checks it with lintian, checks its
# licence (GPL-3+ in the copyright file, the metainfo's project_license) and its metainfo
# (appstreamcli validate --pedantic), installs it with apt-get as a user would, starts the
# installed program, removes the package again and checks that nothing of it is left behind; then
# does the same on a fresh minimal Debian 12 chroot.
# Installs into the running system and fetches a base system, so it needs root and the network
# and runs only on request (ctest -L deb).
#
#   check-deb.sh <build dir> <application id>
set -euo pipefail

build=$(cd "$1" && pwd)
id=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/lib.sh
source "$here/../../scripts/lib.sh"
# shellcheck source=deb.sh
source "$here/deb.sh"

deb_needs_root "installing a package"
if dpkg-query -W -f='${Status}' vesoran 2>/dev/null | grep -q "install ok installed"; then
  fail "vesoran is already installed here; remove it first (apt-get remove vesoran)"
fi

out=$(mktemp -d)
at_exit rm -rf "$out"

run_logged "$out/cpack.log" cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out"
deb=$(ls "$out"/*.deb)
echo "built $(basename "$deb")"

# The libraries come from the executable's shared libraries, not from a list; the font is named.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
depended=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 fonts-liberation2 qt6-translations-l10n; do
  grep -qxF "$package" <<<"$depended" || fail "Depends lacks $package"
done

echo "== lintian"
lintian --fail-on error,warning --display-info "$deb" || fail "lintian found errors or warnings"

echo "== the licence and the metainfo"
dpkg-deb -x "$deb" "$out/root"
copyright=$out/root/usr/share/doc/vesoran/copyright
sed -n '/^Files: \*$/,/^$/p' "$copyright" | grep -qx 'License: GPL-3+' ||
  fail "the copyright file does not license the program (Files: *) GPL-3+"
grep -qF /usr/share/common-licenses/GPL-3 "$copyright" || fail "the copyright file does not point at the GPL's text"
metainfo=$out/root/usr/share/metainfo/$id.metainfo.xml
grep -qF '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
  fail "the metainfo's project_license is not GPL-3.0-or-later"
findings=$(appstreamcli validate --pedantic --no-net --no-color "$metainfo" 2>&1) || fail "appstreamcli: $findings"
# The one pedantic hint taken: the capital letter of the application id, io.github.vesoran.Vesoran,
# which names the desktop entry, the icon and the metainfo alike.
findings=$(grep -E '^[EWIP]: ' <<<"$findings" | grep -v ' cid-contains-uppercase-letter ' || true)
[ -z "$findings" ] || fail "appstreamcli validate --pedantic: $findings"

echo "== apt-get install"
# Whatever happens from here on, the package does not stay installed.
at_exit deb_purge
run_logged "$out/apt.log" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb"
files=$(dpkg-query -L vesoran)
for path in /usr/bin/vesoran /usr/bin/vesoran-convert /usr/share/man/man1/vesoran-convert.1.gz \
            "/usr/share/applications/$id.desktop" "/usr/share/metainfo/$id.metainfo.xml" \
            "/usr/share/icons/hicolor/48x48/apps/$id.png" "/usr/share/icons/hicolor/scalable/apps/$id.svg"; do
  grep -qx "$path" <<<"$files" || fail "the package does not hold $path"
  [ -f "$path" ] || fail "$path is not on the system after installing"
done
"$here/show-window.sh" /usr/bin/vesoran "/usr/share/applications/$id.desktop"
"$here/show-window-wayland.sh" /usr/bin/vesoran "$id"
converted=$(/usr/bin/vesoran-convert --unit пуд --separator , 1)
[ "$converted" = $'16000\t16\t0,16\t0,016\t1\t39,0708550199981' ] ||
  fail "/usr/bin/vesoran-convert gave '$converted' for one pood"

echo "== apt-get remove"
deb_remove "" "$out/apt.log"
if dpkg-query -W -f='${Status}' vesoran 2>/dev/null | grep -q "installed"; then fail "vesoran is still installed"; fi

echo "== on a fresh Debian 12"
"$here/check-deb-fresh.sh" "$deb" "$id"
echo "the package built, passed lintian, installed, started and was removed cleanly, here and on a fresh system"
