#!/usr/bin/env bash
# Builds the Debian package of a (Release) build with CPack, checks it with lintian, installs it
# with apt-get as a user would, starts the installed program, removes the package again and checks
# that nothing of it is left behind; then does the same on a fresh minimal Debian 12 chroot.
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
lintian --fail-on error --display-info "$deb" || fail "lintian found errors"

echo "== apt-get install"
# Whatever happens from here on, the package does not stay installed.
at_exit deb_purge
run_logged "$out/apt.log" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb"
files=$(dpkg-query -L vesoran)
for path in /usr/bin/vesoran "/usr/share/applications/$id.desktop" "/usr/share/metainfo/$id.metainfo.xml" \
            "/usr/share/icons/hicolor/48x48/apps/$id.png" "/usr/share/icons/hicolor/scalable/apps/$id.svg"; do
  grep -qx "$path" <<<"$files" || fail "the package does not hold $path"
  [ -f "$path" ] || fail "$path is not on the system after installing"
done
"$here/show-window.sh" /usr/bin/vesoran "/usr/share/applications/$id.desktop"
"$here/show-window-wayland.sh" /usr/bin/vesoran "$id"

echo "== apt-get remove"
deb_remove "" "$out/apt.log"
if dpkg-query -W -f='${Status}' vesoran 2>/dev/null | grep -q "installed"; then fail "vesoran is still installed"; fi

echo "== on a fresh Debian 12"
"$here/check-deb-fresh.sh" "$deb" "$id"
echo "the package built, passed lintian, installed, started and was removed cleanly, here and on a fresh system"
