#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Windows packages of a build and tries them as a user would, under Wine on a private
# X server (scripts/with-x.sh) and in one fresh Wine prefix (scripts/wine-run.sh --steps):
# - the installer, run silently (/S), puts the program into its folder under Program Files with
#   everything it needs beside it, the licences and notices among them (the GPL, Qt's LGPL, the
#   notices naming each library that Qt compiled in), and a Start-menu entry "Весоран" with an
#   uninstaller;
# - the program, started from there, shows its window titled "Весоран", and ends when it is closed;
#   vesoran-convert.exe beside it gives the six texts of one pood through a pipe;
# - the uninstaller, run silently, removes every file, the folder, the Start-menu entries and the
#   uninstall entry in the registry;
# - the ZIP holds the same files and notices, and the programs unpacked from it work too.
#
#   check-installer.sh <cpack> <build dir> <program files>
#
# <program files> is the folder under C: the installer installs into on 64-bit Windows:
# "Program Files", or "Program Files (x86)" for a 32-bit program.
set -euo pipefail

cpack=$1
build=$2
program_files=$3
here=$(cd "$(dirname "$0")" && pwd)
scripts=$here/../../../scripts
title="Весоран"
# shellcheck source=../../../scripts/lib.sh
source "$scripts/lib.sh"

# Once on an X server of our own and in a Wine prefix of our own, this script runs again.
if [ -z "${VESORAN_INSTALLER_PREFIX:-}" ]; then
  exec env VESORAN_INSTALLER_PREFIX=1 "$scripts/with-x.sh" --wm "$scripts/wine-run.sh" --steps "$0" "$@"
fi

work=$(mktemp -d)
at_exit rm -rf "$work"

run_logged "$work/cpack.log" "$cpack" -G "ZIP;NSIS" --config "$build/CPackConfig.cmake" -B "$work/packages"
installer=$(find "$work/packages" -maxdepth 1 -name 'vesoran-*-win*.exe')
zip=$(find "$work/packages" -maxdepth 1 -name 'vesoran-*-win*.zip')
if [ ! -f "$installer" ] || [ ! -f "$zip" ]; then fail "cpack made no installer and ZIP: $(ls "$work/packages")"; fi

# The files under a folder, one relative path a line, sorted.
files_under() { (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }

# start_and_close PROGRAM: starts a Windows program, waits for its visible window titled
# "Весоран", closes the window as a user would (Alt+F4 through the window manager), and waits
# for the program to end.
start_and_close() {
  local program=$1 pid window=""
  wine "$program" >"$work/program.log" 2>&1 &
  pid=$!
  at_exit stop "$pid"
  shown() {
    alive "$pid" || fail_log "$work/program.log" "$program ended before it showed a window"
    window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1 || true)
    [ -n "$window" ]
  }
  ended() { ! alive "$pid"; }
  wait_for 300 0.2 shown || fail_log "$work/program.log" "$program showed no window titled $title"
  xwininfo -id "$window" | grep -q "Map State: IsViewable" || fail "the window of $program is not viewable"
  xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
  wait_for 300 0.2 ended || fail "$program went on running when its window was closed"
  wait "$pid" || fail "$program did not end cleanly when its window was closed"
}

# convert_one_pood PROGRAM: the command-line program, run where it was put, gives the six texts
# of one pood through a pipe, as UTF-8.
convert_one_pood() {
  local converted
  converted=$(wine "$1" --unit пуд --separator , 1 2>"$work/convert.log") ||
    fail_log "$work/convert.log" "$1 failed"
  [ "$converted" = $'16000\t16\t0,16\t0,016\t1\t39,0708550199981' ] || fail "$1 gave '$converted' for one pood"
}

# The installer, silently, into its default folder.
wine "$installer" /S || fail "the installer failed"
wineserver --wait   # Wine writes the registry to its files once its last process is done
folder="$WINEPREFIX/drive_c/$program_files/Весоран"
windows_folder="C:\\$program_files\\Весоран"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Весоран"
[ -d "$folder" ] || fail "nothing was installed into $windows_folder"
installed=$(files_under "$folder")
for file in vesoran.exe vesoran-convert.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll \
  styles/qwindowsvistastyle.dll translations/qtbase_ru.qm qt.conf Uninstall.exe; do
  grep -qxF "$file" <<<"$installed" || fail "$file was not installed; the folder holds: $installed"
done
! grep -qxF Qt6Test.dll <<<"$installed" || fail "Qt's test library was installed"

# The licences and notices beside the program: the GPL (the program's), the LGPL (Qt's), and the
# notices naming each library that this Qt compiled in from src/3rdparty (each folder there with
# a file among the compiled sources of Qt's attribution data: at least its first entry), and none
# that it did not.
check_notices() {
  local dir=$1 attribution source third_party name
  attribution=$(sed -n 's/^VESORAN_QT_DIR:PATH=//p' "$build/CMakeCache.txt")/share/attribution
  cmp -s <(tr -d '\r' <"$dir/LICENSE.txt") "$here/../../../LICENSE" || fail "$dir/LICENSE.txt is not the GPL of LICENSE"
  cmp -s <(tr -d '\r' <"$dir/LGPL-3.0.txt") <(tr -d '\r' <"$attribution/source/LICENSES/LGPL-3.0-only.txt") ||
    fail "$dir/LGPL-3.0.txt is not Qt's LGPL"
  source=$(sed -n 's/^Debian source package: \(.*\) \(.*\)$/\1=\2/p' "$attribution/build.txt")
  grep -qF "apt-get source $source" "$dir/NOTICES.txt" || fail "$dir/NOTICES.txt does not say where Qt's source is"
  for third_party in "$attribution"/source/src/3rdparty/*/; do
    third_party=src/3rdparty/$(basename "$third_party")
    name=$(grep -m1 -o '"Name": *"[^"]*"' "$attribution/source/$third_party/qt_attribution.json" | sed 's/.*: *"//; s/"$//')
    if grep -q "^$third_party/" "$attribution/compiled-sources.txt"; then
      grep -qxF "Library: $name" <(sed 's/\r$//; s/, version .*//' "$dir/NOTICES.txt") ||
        fail "$dir/NOTICES.txt does not name $name ($third_party), which Qt compiled"
    else
      ! grep -qxF "Library: $name" <(sed 's/\r$//; s/, version .*//' "$dir/NOTICES.txt") ||
        fail "$dir/NOTICES.txt names $name ($third_party), which Qt did not compile"
    fi
  done
}
for file in LICENSE.txt LGPL-3.0.txt NOTICES.txt; do
  grep -qxF "$file" <<<"$installed" || fail "$file was not installed; the folder holds: $installed"
done
check_notices "$folder"
grep -qF '"Publisher"="The Vesoran developers"' "$WINEPREFIX/system.reg" ||
  fail "the program is not among the installed programs"
[ -f "$menu/Весоран.lnk" ] || fail "there is no Start-menu entry Весоран"
[ -f "$menu/Удалить Весоран.lnk" ] || fail "there is no Start-menu entry for the uninstaller"
# The entry starts the installed program: a shortcut names its target's path in UTF-16 (compared
# here as bytes in hexadecimal, as the shell's strings hold no zero bytes).
hex() { od -An -tx1 -v | tr -s ' \n' '  '; }
shortcut=$(hex <"$menu/Весоран.lnk")
for part in Весоран vesoran.exe; do
  [[ $shortcut == *"$(printf '%s' "$part" | iconv -f UTF-8 -t UTF-16LE | hex)"* ]] ||
    fail "the Start-menu entry does not lead to $part"
done

# The programs, from where they were installed.
start_and_close "$windows_folder\\vesoran.exe"
convert_one_pood "$windows_folder\\vesoran-convert.exe"

# The uninstaller copies itself elsewhere, starts the copy and returns at once; the copy is done
# when Wine's last process of this prefix is.
wine "$windows_folder\\Uninstall.exe" /S || fail "the uninstaller failed"
wineserver --wait
[ ! -e "$folder" ] || fail "the uninstaller left in $windows_folder: $(files_under "$folder")"
[ ! -e "$menu" ] || fail "the uninstaller left the Start-menu folder: $(ls "$menu")"
# The entry among the installed programs names its publisher (Wine keeps HKLM in system.reg).
! grep -qF '"Publisher"="The Vesoran developers"' "$WINEPREFIX/system.reg" ||
  fail "the uninstaller left the program's entry among the installed programs"

# The ZIP: the same files as the installer's, the uninstaller aside; unpacked, the program runs.
unzip -q "$zip" -d "$work/zip"
unpacked=$(find "$work/zip" -mindepth 1 -maxdepth 1 -type d)
diff <(grep -vxF Uninstall.exe <<<"$installed") <(files_under "$unpacked") >&2 ||
  fail "the ZIP and the installer hold different files (< installed, > in the ZIP)"
check_notices "$unpacked"
start_and_close "$unpacked/vesoran.exe"
convert_one_pood "$unpacked/vesoran-convert.exe"

echo "installer $(basename "$installer") and ZIP $(basename "$zip"): installed, started, uninstalled"
