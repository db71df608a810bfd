#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The program's version is the CMake project's (project(... VERSION ...)), its one source: the
# metainfo, the manual page, the About box and the Windows version resource are given it when
# they are built. The Debian changelog is history written by hand, so its newest entry is checked
# against it here.
#
#   check-version.sh <source dir> <project version>
set -euo pipefail

source=$1
version=$2
# shellcheck source=../../scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"

changelog=$(sed -n '1s/^vesoran (\([^)]*\)).*/\1/p' "$source/packaging/changelog")
[ "$changelog" = "$version" ] ||
  fail "packaging/changelog's newest entry is '$changelog', the project's version '$version'"
echo "the changelog's newest entry is version $version, the project's"
