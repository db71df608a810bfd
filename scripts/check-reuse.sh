#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks that every file of the tree names its copyright and licence as REUSE (reuse.software)
# says, with reuse lint: a header in the file (scripts/add-licence-headers.sh writes it), or an
# entry in .reuse/dep5 for a file that can carry none, and the licence's text in LICENSES/. On a
# finding it prints reuse's whole report, which lists the files at fault, and fails.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! reuse lint --quiet; then
  reuse lint >&2 || true
  echo "check-reuse.sh: reuse lint found files without their copyright and licence (above)" >&2
  exit 1
fi
echo "reuse lint: $(git ls-files | wc -l) tracked files, every one with its copyright and licence"
