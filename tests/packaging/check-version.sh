#!/usr/bin/env bash
# The program's version is the CMake project's (project(... VERSION ...)). The texts that name it
# must name that one: the newest entry of the Debian changelog, the newest release of the
# metainfo and the manual page's header. (The About box shows it too; app.about_box_test checks
# the box.)
#
#   check-version.sh <source dir> <project version>
set -euo pipefail

source=$1
version=$2

fail() { echo "FAIL: $*" >&2; exit 1; }

changelog=$(sed -n '1s/^vesoran (\([^)]*\)).*/\1/p' "$source/packaging/changelog")
[ "$changelog" = "$version" ] || fail "packaging/changelog's newest entry is '$changelog', the project's version '$version'"

metainfo=$(grep -o -m1 '<release version="[^"]*"' "$source/packaging/io.github.vesoran.Vesoran.metainfo.xml" |
  sed 's/.*"\(.*\)"/\1/')
[ "$metainfo" = "$version" ] || fail "the metainfo's newest release is '$metainfo', the project's version '$version'"

manual=$(sed -n 's/^\.TH .*"vesoran \([^"]*\)".*/\1/p' "$source/packaging/vesoran.1")
[ "$manual" = "$version" ] || fail "the manual page names version '$manual', the project's version '$version'"

echo "version $version everywhere"
