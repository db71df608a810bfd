#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# build-qt-windows.sh x86_64|i686 [--print-dir]: builds Qt for Windows with MinGW-w64 from
# Debian's own qt6-base source package (the same Qt as the Linux build), only what the program
# and its tests need: QtCore, QtGui, QtWidgets, QtTest, the windows platform plugin and the
# offscreen one. Prints the folder Qt is installed in as its last line; with --print-dir it
# only prints that folder, built or not.
#
# Qt is kept in a cache outside every build tree, ${VESORAN_QT_CACHE:-~/.cache/vesoran}, in a
# folder keyed by Qt's version, the processor and a digest of its options and of the toolchain
# files' settings, not their comments (all in cmake/qt-windows.cmake), so that a second run,
# another build tree and CI on the same machine take it as it is. A build goes into a temporary
# folder beside it and is renamed into place only once it is installed whole: a run that stops
# halfway leaves nothing that a later run would take for a finished Qt.
#
# The source comes through apt's source commands from the same archive as the system's binary
# packages, with a private apt configuration in the cache (the system's sources are not
# touched), and is unpacked by dpkg-source with Debian's patches applied. Host tools (moc, rcc,
# uic) are Debian's installed Qt of the same version (qt6-base-dev-tools).
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."

arch=${1:-}
case $arch in
  x86_64 | i686) ;;
  *)
    echo "usage: build-qt-windows.sh x86_64|i686 [--print-dir]" >&2
    exit 2
    ;;
esac
print_only=false
if [ "${2:-}" = "--print-dir" ]; then print_only=true; fi

# The version, the toolchain file, the cache folder and the options: cmake/qt-windows.cmake says
# them, for this script and for the project's own configuring alike.
need cmake windows
mapfile -t settings < <(cmake -DVESORAN_QT_ARCH="$arch" -P cmake/qt-windows.cmake)
version=${settings[0]}
toolchain=${settings[1]}
prefix=${settings[2]}
options=("${settings[@]:3}")

if $print_only; then
  echo "$prefix"
  exit 0
fi
if [ -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ]; then
  echo "$prefix"
  exit 0
fi

need "$arch-w64-mingw32-g++-posix" cmake ninja dpkg-source /usr/lib/qt6/libexec/moc windows

cache=$(dirname "$prefix")
mkdir -p "$cache"
work=$(mktemp -d "$cache/.build-$arch-XXXXXX")
at_exit rm -rf "$work"

# The source package, fetched once into the cache's own apt folders.
sources=$cache/source
if [ ! -f "$sources/qt6-base_$version.dsc" ]; then
  apt_dir=$cache/apt
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/sources.d" "$sources.partial"
  at_exit rm -rf "$sources.partial"
  # The system's own archives (deb822 or one-line form), as source entries.
  : >"$apt_dir/sources.d/src.list"
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^deb \(.*\)$/deb-src \1/p' "$f" >>"$apt_dir/sources.d/src.list"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types:.*\bdeb\b.*$/Types: deb-src/' "$f" >"$apt_dir/sources.d/$(basename "$f")"
  done
  apt_options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/sources.d"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir" -o APT::Sandbox::User=root)
  if ! apt-get "${apt_options[@]}" -qq update ||
    ! (cd "$sources.partial" && apt-get "${apt_options[@]}" -qq source --download-only "qt6-base=$version"); then
    fail "Debian's source package qt6-base $version could not be had from the archives in /etc/apt" \
      "(see apt's message above)"
  fi
  put_in_place "$sources.partial" "$sources"
fi

echo "Building Qt $version for $arch Windows into $prefix"
dpkg-source --no-check -x "$sources/qt6-base_$version.dsc" "$work/src" >/dev/null
cmake -S "$work/src" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_INSTALL_PREFIX="$work/install" "${options[@]}" >"$work/configure.log" 2>&1 ||
  fail_log "$work/configure.log" "configuring Qt failed (log above)"
cmake --build "$work/build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
cmake --install "$work/build" >/dev/null

# What the packages must credit, kept beside the Qt it describes (share/attribution): the files
# compiled into it; every qt_attribution.json of the source with the licence files it names
# (cmake/qt-attribution.cmake, the one reader of those files; which of them were built, the
# packaging works out from the first); Qt's own licence texts; the source package's copyright
# file; and where this Qt came from.
attribution=$work/install/share/attribution
mkdir -p "$attribution"
# Every file of the source that went into it: the inputs of every build step (sources, and the
# files that resources embed), and what the compiler read besides, as its dependency lists give
# it, since Qt compiles some libraries (the hash functions, the easing curves) by including their
# sources into its own. Relative to the source root and without "..", as the steps may name them
# through the build tree or an including file's folder.
(cd "$work/build" && {
  ninja -t compdb | sed -n 's|^ *"file": "\(.*\)",\{0,1\}$|\1|p'
  ninja -t deps | sed -n 's|^    ||p'
} | sort -u | xargs -d '\n' realpath -m -s --relative-to="$work/src" | grep -v '^\.\./' | sort -u) \
  >"$attribution/compiled-sources.txt"
cmake -DSOURCE="$work/src" -DOUTPUT="$attribution/source" -P cmake/qt-attribution.cmake
cp -r "$work/src/LICENSES" "$attribution/source/"
cp "$work/src/debian/copyright" "$attribution/debian-copyright"
printf '%s\n' "Debian source package: qt6-base $version" "Toolchain: $(basename "$toolchain")" \
  "Options:" "${options[@]}" >"$attribution/build.txt"
# Installed whole: only now does it take its place in the cache.
put_in_place "$work/install" "$prefix"
echo "$prefix"
