#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# check-convert.sh COMMAND...: runs vesoran-convert, COMMAND (in the Windows builds Wine's runner,
# scripts/wine-run.sh, and the .exe), from outside, as a script would: Cyrillic arguments, its
# output through a pipe as UTF-8 bytes, an error line on standard error, standard input, the exit
# statuses, and the regional separator as the default.
set -euo pipefail
# shellcheck source=../../scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
[ $# -ge 1 ] || fail "usage: check-convert.sh COMMAND..."
program=("$@")

work=$(mktemp -d)
at_exit rm -rf "$work"
export LC_ALL=C.UTF-8

# run INPUT ARG...: runs the program with INPUT on its standard input; $status, $work/out, $work/err.
run() {
  local input=$1
  shift
  status=0
  printf '%s' "$input" | "${program[@]}" "$@" >"$work/out" 2>"$work/err" || status=$?
}

# expect WHAT STATUS OUT ERR: the last run's status and its two outputs, byte for byte.
expect() {
  local what=$1
  [ "$status" = "$2" ] || fail "$what: exit status $status, not $2 (standard error: $(cat "$work/err"))"
  printf '%s' "$3" | cmp -s - "$work/out" || fail "$what: standard output is $(od -c "$work/out" | head -n 5)"
  printf '%s' "$4" | cmp -s - "$work/err" || fail "$what: standard error is $(od -c "$work/err" | head -n 5)"
  echo "ok: $what"
}

tab=$'\t'
pood_point="16000${tab}16${tab}0.16${tab}0.016${tab}1${tab}39.0708550199981"
pood_comma="16000${tab}16${tab}0,16${tab}0,016${tab}1${tab}39,0708550199981"
hint="Справка: vesoran-convert --help"

run "" --unit пуд 1
expect "one pood, the unit's name in Cyrillic, the C locale's point" 0 "$pood_point"$'\n' ""

run "" --unit пуд --separator , 1
expect "one pood with the comma" 0 "$pood_comma"$'\n' ""

run "" 1 Ж 2
expect "a Cyrillic letter: its error line, an empty output line" 1 \
  "1000${tab}1${tab}0.01${tab}0.001${tab}0.0625${tab}2.44192843874988"$'\n\n'"2000${tab}2${tab}0.02${tab}0.002${tab}0.125${tab}4.88385687749976"$'\n' \
  "vesoran-convert: line 2: 'Ж' is not a valid floating point value."$'\n'

run $'\xEF\xBB\xBF1\r\nпуд\r\n\r\n' --unit пуд --separator ,
expect "standard input with a byte-order mark and CRLF line ends" 1 "$pood_comma"$'\n\n'"${tab}${tab}${tab}${tab}${tab}"$'\n' \
  "vesoran-convert: line 2: 'пуд' is not a valid floating point value."$'\n'

run "1"$'\n' --unit унция
expect "an unknown unit" 2 "" \
  "vesoran-convert: неизвестная единица «унция»; допустимы: килограмм, грамм, центнер, тонна, пуд, фунт, кг, г, ц, т"$'\n'"$hint"$'\n'

run "" --separator ';' 1
expect "--separator ;" 2 "" "vesoran-convert: разделитель должен быть «,» или «.», а не «;»"$'\n'"$hint"$'\n'

run "" --frobnicate 1
expect "an unknown option" 2 "" "vesoran-convert: неизвестный параметр «--frobnicate»"$'\n'"$hint"$'\n'

# The Russian regional settings: the comma, unless told otherwise. On Linux the locale's name is
# enough, as Qt knows its decimal symbol without the system's locale data. Wine makes the Windows
# user's regional settings from the system's locale, which needs that locale generated: there
# the window's tests (tests/windows/) check the same reading of the regional settings.
if [[ ${program[0]} == */wine-run.sh ]]; then
  echo "skipped under Wine: the Russian regional settings' comma"
  exit 0
fi
status=0
printf '' | LC_ALL=ru_RU.UTF-8 "${program[@]}" --unit пуд 1 >"$work/out" 2>"$work/err" || status=$?
expect "the Russian regional settings' comma" 0 "$pood_comma"$'\n' ""
