#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# add-licence-headers.sh [FILE...]: gives each file that reuse lint finds without its copyright
# and licence (or each FILE named) the project's header, two SPDX lines in the comment syntax of
# its kind, at its top, after the lines that must stay first: a #! line, an XML declaration, a
# byte-order mark. A file that already names its licence is left alone, so the script can run at
# any time. A file of a kind it does not know stops it: write that one's header by hand, or, if
# it can carry none, name it in .reuse/dep5.
set -euo pipefail
cd "$(dirname "$0")/.."

# The tag's name in two parts, so that reuse does not take these lines for this file's own.
spdx=SPDX
copyright="$spdx-FileCopyrightText: 2026 The Vesoran developers"
licence="$spdx-License-Identifier: GPL-3.0-or-later"

if [ $# -gt 0 ]; then
  files=("$@")
else
  # reuse lint lists them under "The following files have no ...", one "* path" a line.
  mapfile -t files < <(reuse lint | awk '/^The following files have no /{list=1; next}
    list && /^\* /{print substr($0, 3); next} {list=0}' | sort -u)
fi

unknown=()
for file in "${files[@]}"; do
  if grep -q "$spdx-License-Identifier:" "$file"; then continue; fi
  # The comment's opening and closing, and whether a blank line parts it from what follows.
  close="" blank=true
  case $file in
    *.cpp | *.h | *.rc.in) open="// " ;;
    *.sh | *.cmake | */CMakeLists.txt | CMakeLists.txt | .clang-format | .clang-tidy | .gitignore | \
      *.dict | *.supp | *.desktop) open="# " ;;
    *.conf | *.nsi | NSIS.template.in | */NSIS.template.in) open="; " ;;
    *.xml | *.xml.in | *.ui | *.qrc | *.svg | *.md) open="<!-- " close=" -->" blank=false ;;
    *.[1-9] | *.[1-9].in) open='.\" ' blank=false ;;
    *)
      if head -n1 "$file" | grep -q '^#!'; then open="# "; else unknown+=("$file"); continue; fi
      ;;
  esac
  first=$(head -n1 "$file")
  bom=$'\xef\xbb\xbf'
  {
    kept=0
    if [[ $first == "$bom"* ]]; then printf '%s' "$bom"; fi
    if [[ $first == '#!'* || $first == '<?xml'* ]]; then
      printf '%s\n' "$first"
      kept=1
    fi
    printf '%s%s%s\n' "$open" "$copyright" "$close" "$open" "$licence" "$close"
    if $blank; then echo; fi
    tail -n +$((kept + 1)) "$file" | LC_ALL=C sed "1s/^$bom//"
  } >"$file.licence-header"
  # Renamed into place with the file's mode: bash, reading this very script as it runs, goes on
  # reading the old file.
  chmod --reference="$file" "$file.licence-header"
  mv "$file.licence-header" "$file"
  echo "header: $file"
done

if [ ${#unknown[@]} -ne 0 ]; then
  echo "add-licence-headers.sh: no comment syntax known for these; give each its header by hand," \
    "or name it in .reuse/dep5 if it can carry none:" >&2
  printf '  %s\n' "${unknown[@]}" >&2
  exit 1
fi
