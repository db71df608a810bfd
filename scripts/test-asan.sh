#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the whole program and every test with the address, leak and undefined-behaviour
# sanitizers (preset asan) and runs the suite under them, the GUI tests included: each starts its
# own Xvfb (scripts/with-x.sh), so no display is needed here. The sanitizer options and the
# suppressions file are set in the asan test preset; any report ends its process with a failure.
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."

parallel_levels
cmake --workflow --preset asan

# A second net: a report from a process whose exit status no test looks at would not fail a test.
# CTest keeps every test's whole output, passed ones included, in LastTest.log.
log=build/asan/Testing/Temporary/LastTest.log
if grep -E -q 'ERROR: (Address|Leak)Sanitizer|runtime error: ' "$log"; then
  grep -E -B2 -A30 'ERROR: (Address|Leak)Sanitizer|runtime error: ' "$log" >&2
  fail "sanitizer reports in tests that passed (above)"
fi
