#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Takes the screenshots that the metainfo and the README show: the main window on a private
# virtual X server, in a Russian locale (decimal comma), converting a mass in kilograms.
#
#   take.sh <executable> [output.png]      e.g. take.sh build/release/app/vesoran
#   take.sh <program.exe> [output.png]     e.g. take.sh build/windows-x64/vesoran.exe
#
# The Linux program converts 1 kilogram, into main-window.png. A Windows program (.exe) runs
# under Wine (scripts/wine-run.sh, with Qt's and MinGW's DLLs from VESORAN_WINEPATH, or else from
# the Qt that scripts/build-qt-windows.sh names for x86-64), under openbox, which gives Wine's
# window the keyboard focus; it converts 40,5 kilograms (40.5 where Wine's regional settings
# have the decimal point), into main-window-windows.png. Both pictures are the window's client
# area.
#
# QT_SCALE_FACTOR and the like pass through, for pictures at other densities.
set -euo pipefail

executable=$1
here=$(dirname "$0")
scripts=$here/../../scripts
windows=false
case $executable in
  *.exe) windows=true ;;
esac
if $windows; then default=main-window-windows.png; else default=main-window.png; fi
output=${2:-$here/$default}

# A display of our own: this script runs again on a private X server (scripts/with-x.sh).
if [ -z "${VESORAN_PRIVATE_X:-}" ]; then
  if $windows; then wm=(--wm); else wm=(); fi
  exec env VESORAN_PRIVATE_X=1 "$scripts/with-x.sh" "${wm[@]}" "$0" "$@"
fi
# shellcheck source=../../scripts/lib.sh
source "$scripts/lib.sh"
# shellcheck source=../../scripts/find-window.sh
source "$scripts/find-window.sh"

if $windows; then
  if [ -z "${VESORAN_WINEPATH:-}" ]; then
    qt=$("$scripts/build-qt-windows.sh" x86_64 --print-dir)
    mingw=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
    export VESORAN_WINEPATH=$qt/bin:$mingw:/usr/x86_64-w64-mingw32/lib
  fi
  # Wine takes its regional settings from the C library's locale, and falls back to English
  # (United States), with the decimal point, where that locale is not installed.
  if [ "$(LC_ALL=ru_RU.UTF-8 locale decimal_point 2>/dev/null)" = "," ]; then
    locale=ru_RU.UTF-8 typed="40,5"
  else
    locale=C.UTF-8 typed="40.5"
  fi
  VESORAN_WINE_LOCALE=$locale "$scripts/wine-run.sh" "$executable" >/dev/null 2>&1 &
else
  LC_ALL=ru_RU.UTF-8 "$executable" >/dev/null 2>&1 &
  typed="1"
fi
program_pid=$!
at_exit stop "$program_pid"
shown() {
  if $windows; then
    # Wine's windows carry the process id of Wine's own loader: the title alone finds it, on
    # this display of its own.
    window=$(xdotool search --onlyvisible --name '^Весоран$' 2>/dev/null | head -n 1 || true)
  else
    window=$(find_window "$program_pid" "Весоран")
  fi
  [ -n "$window" ]
}
wait_for 400 0.05 shown || fail "no window titled Весоран"

# The input field has the focus when the window opens; the window needs the keyboard.
xdotool windowfocus --sync "$window"
sleep 0.3
xdotool type --delay 80 "$typed"
sleep 0.5
import -window "$window" "$output"
echo "$output: $(xwininfo -id "$window" | sed -n 's/^  Width: //p') x $(xwininfo -id "$window" | sed -n 's/^  Height: //p')"
