#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks the subject line of every commit made since the rule was set (commit 12b6238): at most
# 72 characters, the detail in the body. Older commits are history and stay as they are. Where
# that commit is not there (a shallow clone), there is nothing to compare with and the check is
# skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
since=12b6238
limit=72

if ! git rev-parse --verify --quiet "$since^{commit}" >/dev/null; then
  echo "check-commits.sh: commit $since is not in this clone; subjects not checked"
  exit 0
fi
export LC_ALL=C.UTF-8  # lengths in characters, not bytes
long=()
count=0
while read -r hash subject; do
  count=$((count + 1))
  if [ ${#subject} -gt $limit ]; then
    long+=("${hash:0:7} (${#subject}) $subject")
  fi
done < <(git log --format='%H %s' "$since..HEAD")
if [ ${#long[@]} -ne 0 ]; then
  echo "check-commits.sh: subjects longer than $limit characters (put the detail in the body):" >&2
  printf '  %s\n' "${long[@]}" >&2
  exit 1
fi
echo "commit subjects: $count since $since, none over $limit characters"
