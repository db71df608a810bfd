#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The notices of the Windows packages (cmake/windows-notices.cmake), made from a small attribution
# folder of Qt's kind: they name the libraries compiled (by a source, a header read, a file of
# theirs) and not those that were not or that belong to a module not shipped; and attribution
# data with a part missing stops them with a message naming it, and leaves no notices behind.
#
#   check-notices.sh <source dir>
set -euo pipefail

source=$(cd "$1" && pwd)
# shellcheck source=../../scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
work=$(mktemp -d)
at_exit rm -rf "$work"

# The fixture: a library compiled from its sources, with a part of its own compiled and one not
# (whose licence file is missing, which does not matter), a library compiled into Qt's own source
# by #include (its header read) and in the public domain, a library under two licences (an array
# written over several lines), a library not compiled at all, and one compiled into a module that
# is not shipped.
make_fixture() {
  local a=$1
  mkdir -p "$a/source/LICENSES" "$a/source/src/3rdparty/built" "$a/source/src/3rdparty/unbuilt" \
    "$a/source/src/corelib/tools" "$a/source/src/testlib/3rdparty" "$a/source/src/3rdparty/twice"
  printf '%s\n' src/3rdparty/built/built.c src/3rdparty/built/src/extra/extra.c src/corelib/tools/qtools.cpp \
    src/corelib/tools/included.h src/testlib/3rdparty/testonly.h src/3rdparty/twice/twice.c >"$a/compiled-sources.txt"
  printf '%s\n' "Debian source package: qt6-base 6.4.2+dfsg-10" "Toolchain: mingw-x86_64.cmake" "Options:" \
    -DFEATURE_sql=OFF >"$a/build.txt"
  printf '%s\n' "Files: *" "Copyright: 2016-2022 The Qt Company Ltd." "License: LGPL-3 or GPL-2" >"$a/debian-copyright"
  echo "GNU LESSER GENERAL PUBLIC LICENSE (the fixture's)" >"$a/source/LICENSES/LGPL-3.0-only.txt"
  cat >"$a/source/src/3rdparty/built/qt_attribution.json" <<'EOF'
[
    {
        "Id": "built", "Name": "Built Library", "QDocModule": "qtcore", "Version": "1.0",
        "License": "MIT License", "LicenseId": "MIT", "LicenseFile": "LICENSE",
        "Copyright": "Copyright (c) 2020 Someone
Copyright (c) 2021 Someone Else"
    },
    {
        "Id": "built-extra", "Name": "Built Library - extra part", "QDocModule": "qtcore",
        "Path": "src/extra", "License": "zlib License", "LicenseFile": "EXTRA-LICENSE",
        "Copyright": "Copyright (c) 2019 Another"
    },
    {
        "Id": "built-unused", "Name": "Built Library - unused part", "QDocModule": "qtcore",
        "Path": "src/unused", "License": "MIT License", "LicenseFile": "UNUSED-LICENSE",
        "Copyright": "Copyright (c) 2019 Another"
    }
]
EOF
  echo "The built library's licence text." >"$a/source/src/3rdparty/built/LICENSE"
  echo "The extra part's licence text." >"$a/source/src/3rdparty/built/EXTRA-LICENSE"
  cat >"$a/source/src/3rdparty/unbuilt/qt_attribution.json" <<'EOF'
{
    "Id": "unbuilt", "Name": "Unbuilt Library", "QDocModule": "qtgui",
    "License": "MIT License", "LicenseFile": "LICENSE", "Copyright": "Copyright (c) 2018 Nobody"
}
EOF
  echo "The unbuilt library's licence text." >"$a/source/src/3rdparty/unbuilt/LICENSE"
  cat >"$a/source/src/corelib/tools/qt_attribution.json" <<'EOF'
{
    "Id": "included", "Name": "Included Code", "QDocModule": "qtcore",
    "Files": "For an update, see the README",
    "Files": "included.h included.cpp",
    "License": "Public Domain", "Copyright": "Written by Someone, and placed in the public domain."
}
EOF
  cat >"$a/source/src/testlib/3rdparty/qt_attribution.json" <<'EOF'
{
    "Id": "testonly", "Name": "Test Library", "QDocModule": "qttestlib", "Files": "testonly.h",
    "License": "MIT License", "LicenseFile": "LICENSE", "Copyright": "Copyright (c) 2017 Tester"
}
EOF
  echo "The test library's licence text." >"$a/source/src/testlib/3rdparty/LICENSE"
  cat >"$a/source/src/3rdparty/twice/qt_attribution.json" <<'EOF'
{
    "Id": "twice", "Name": "Twice Licensed", "QDocModule": "qtgui",
    "License": "MIT License or BSD 3-clause License",
    "LicenseFiles": [
        "LICENSE.MIT",
        "LICENSE.BSD"
    ],
    "Copyright": "Copyright (c) 2015 Both"
}
EOF
  echo "The MIT licence text of the twice licensed library." >"$a/source/src/3rdparty/twice/LICENSE.MIT"
  echo "The BSD licence text of the twice licensed library." >"$a/source/src/3rdparty/twice/LICENSE.BSD"
}

# notices <attribution> <output>: makes the notices, as packaging/windows/CMakeLists.txt does,
# with a file of the base-files package standing for the files taken from Debian.
notices() {
  cmake -DATTRIBUTION="$1" "-DMODULES=qtcore;qtgui;qtwidgets" -DPROGRAM=Весоран \
    -DPROGRAM_SOURCE=https://github.com/vesoran/vesoran -DPROGRAM_LICENSE="$source/LICENSE" \
    "-DDEBIAN_FILES=${debian_files:-/usr/share/common-licenses/GPL-3}" -DOUTPUT="$2" \
    -P "$source/cmake/windows-notices.cmake"
}

make_fixture "$work/good"
notices "$work/good" "$work/out" >"$work/log" 2>&1 || { cat "$work/log" >&2; fail "the notices failed on whole data"; }
text=$(tr -d '\r' <"$work/out/NOTICES.txt")
for name in "Built Library, version 1.0" "Built Library - extra part" "Included Code" "Twice Licensed"; do
  grep -qxF "Library: $name" <<<"$text" || fail "the notices do not name $name, which was compiled"
done
for name in "Unbuilt Library" "Built Library - unused part" "Test Library"; do
  ! grep -qF "Library: $name" <<<"$text" || fail "the notices name $name, which the packages do not hold"
done
for part in "The built library's licence text." "The extra part's licence text." \
  "The MIT licence text of the twice licensed library." "The BSD licence text of the twice licensed library." \
  "Copyright (c) 2021 Someone Else" "Written by Someone, and placed in the public domain." \
  "apt-get source qt6-base=6.4.2+dfsg-10" "-DFEATURE_sql=OFF" "Copyright: 2016-2022 The Qt Company Ltd." \
  "GPL-3: the Debian package base-files"; do
  grep -qF -- "$part" <<<"$text" || fail "the notices lack \"$part\""
done
cmp -s <(tr -d '\r' <"$work/out/LICENSE.txt") "$source/LICENSE" || fail "LICENSE.txt is not the program's licence"
grep -qF "(the fixture's)" "$work/out/LGPL-3.0.txt" || fail "LGPL-3.0.txt is not Qt's licence text"
[ "$(head -c 200 "$work/out/LICENSE.txt" | tr -cd '\r' | wc -c)" -gt 0 ] || fail "LICENSE.txt has no Windows line ends"

# What scripts/build-qt-windows.sh keeps of Qt's source (cmake/qt-attribution.cmake): with the
# fixture's folder standing for the source, a copy of its JSON files and the licence files they
# name makes the same notices.
make_fixture "$work/kept"
rm -rf "$work/kept/source"
cmake -DSOURCE="$work/good/source" -DOUTPUT="$work/kept/source" -P "$source/cmake/qt-attribution.cmake" ||
  fail "the attribution data could not be copied"
cp -r "$work/good/source/LICENSES" "$work/kept/source/"
notices "$work/kept" "$work/kept-out" >"$work/log" 2>&1 || { cat "$work/log" >&2; fail "the notices failed on the copy"; }
cmp -s "$work/out/NOTICES.txt" "$work/kept-out/NOTICES.txt" || fail "the copied attribution data makes other notices"
[ ! -e "$work/kept/source/src/3rdparty/built/UNUSED-LICENSE" ] || fail "a licence file missing from the source was made up"

# Each case: what is broken in a copy of the fixture, and what the message must name. The notices
# already made in the output folder must not survive a failed run.
cases=(
  "a built library's licence file missing|rm src/3rdparty/built/LICENSE|Built Library (built) is compiled into Qt, but its licence file src/3rdparty/built/LICENSE is missing"
  "a built part's licence file missing|rm src/3rdparty/built/EXTRA-LICENSE|Built Library - extra part (built-extra)"
  "no list of the compiled sources|rm ../compiled-sources.txt|has no compiled-sources.txt"
  "no build record|rm ../build.txt|has no build.txt"
  "no copyright file of Qt's source package|rm ../debian-copyright|has no debian-copyright"
  "no LGPL text|rm LICENSES/LGPL-3.0-only.txt|has no source/LICENSES/LGPL-3.0-only.txt"
  "no qt_attribution.json at all|find . -name qt_attribution.json -delete|has no qt_attribution.json"
  "a built library naming no licence file|sed -i /LicenseFile/d src/testlib/3rdparty/qt_attribution.json && sed -i s/qttestlib/qtcore/ src/testlib/3rdparty/qt_attribution.json|Test Library (testonly) is compiled into Qt, but its attribution src/testlib/3rdparty/qt_attribution.json names no licence file"
  "a file from no Debian package|debian_files=\$PWD/LICENSES/LGPL-3.0-only.txt|comes from no installed Debian package"
)
for case in "${cases[@]}"; do
  IFS='|' read -r what breakage message <<<"$case"
  rm -rf "$work/bad"
  make_fixture "$work/bad"
  cp -r "$work/out" "$work/bad-out"
  (
    cd "$work/bad/source"
    debian_files=""
    eval "$breakage"
    if notices "$work/bad" "$work/bad-out" >"$work/log" 2>&1; then fail "with $what, the notices were made"; fi
    grep -qF "$message" <(tr -s ' \n' ' ' <"$work/log") || { cat "$work/log" >&2; fail "with $what, the message does not say: $message"; }
    for file in LICENSE.txt LGPL-3.0.txt NOTICES.txt; do
      [ ! -e "$work/bad-out/$file" ] || fail "with $what, $file was left from before"
    done
  )
  rm -rf "$work/bad-out"
  echo "ok: $what stops the notices: $message"
done
echo "the notices name what was compiled and stop at every part missing"
