#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the libFuzzer target of the conversion library and runs it for the given number of
# seconds (default 60). Further arguments go to libFuzzer, e.g. -jobs=8 -workers=8 to fuzz on
# eight cores. The corpus grows in build/fuzz/corpus; a finding is saved as
# build/fuzz/crash-* (replay it: build/fuzz/fuzz/fuzz_conversion build/fuzz/crash-...).
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
parallel_levels
cmake --workflow --preset fuzz
mkdir -p build/fuzz/corpus
# 12000 bytes reach the long texts that matter: 5120 fraction digits, 4933 digits to overflow.
exec build/fuzz/fuzz/fuzz_conversion -max_total_time="$seconds" -timeout=5 -max_len=12000 \
  -dict=fuzz/conversion.dict -artifact_prefix=build/fuzz/ -print_final_stats=1 "$@" \
  build/fuzz/corpus fuzz/seeds
