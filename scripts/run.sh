#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the program (optimised, preset program) and starts it.
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
parallel_levels
cmake --workflow --preset program >/dev/null
# The program takes no arguments, so none are passed on.
exec build/program/app/vesoran
