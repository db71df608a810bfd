#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Windows packages of a build and tries them as a user would, under Wine on a private
# X server (scripts/with-x.sh) and in one fresh Wine prefix (scripts/wine-run.sh --steps):
# - the installer's first page shows the picture the build drew from the program icon;
# - the installer, run silently (/S), puts the program into its folder under Program Files with
#   everything it needs beside it, the licences and notices among them (the GPL, Qt's LGPL, the
#   notices naming each library that Qt compiled in), and a Start-menu entry "Весоран" with an
#   uninstaller;
# - the program, started from there, shows its window titled "Весоран", and ends when it is closed;
#   vesoran-convert.exe beside it gives the six texts of one pood through a pipe;
# - its entry among the installed programs, read back with Wine's reg, names the program, its
#   version, publisher, icon, size, folder and uninstaller, and offers no "modify" or "repair";
# - while the installed program runs, the installer and the uninstaller change nothing and fail;
# - over a damaged installation (a file and the uninstaller gone) the installer makes it whole;
# - a newer build (another version, a folder dropped, a file added), installed into another
#   folder, replaces the installed one: one entry, one folder, one Start-menu folder, the newer
#   build's files only;
# - the uninstaller, run silently, removes every file, the folder, the Start-menu entries and the
#   uninstall entry in the registry;
# - the ZIP holds the same files and notices, and the programs unpacked from it work too.
#
#   check-installer.sh <cpack> <build dir> <program files> <registry view>
#
# <program files> is the folder under C: the installer installs into on 64-bit Windows:
# "Program Files", or "Program Files (x86)" for a 32-bit program; <registry view> is the
# registry a program of that kind sees, 64 or 32 (the 32-bit one is WOW6432Node).
set -euo pipefail

cpack=$1
build=$2
program_files=$3
view=$4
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
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[ -n "$version" ] || fail "$build/CPackConfig.cmake names no version"

# A newer build of the same program: another version, without the folder translations/ and with
# a file NEWS.txt of its own (a script that CPack runs on the files it installed, before it packs
# them).
newer_version=99.0
cat >"$work/newer.cmake" <<'END'
file(REMOVE_RECURSE "${CPACK_TEMPORARY_DIRECTORY}/translations")
file(WRITE "${CPACK_TEMPORARY_DIRECTORY}/NEWS.txt" "A newer build\n")
END
run_logged "$work/cpack-newer.log" "$cpack" -G "ZIP;NSIS" --config "$build/CPackConfig.cmake" -B "$work/newer" \
  -D CPACK_PACKAGE_VERSION=$newer_version -D CPACK_PRE_BUILD_SCRIPTS="$work/newer.cmake"
newer_installer=$(find "$work/newer" -maxdepth 1 -name 'vesoran-*-win*.exe')
newer_zip=$(find "$work/newer" -maxdepth 1 -name 'vesoran-*-win*.zip')
if [ ! -f "$newer_installer" ] || [ ! -f "$newer_zip" ]; then fail "cpack made no newer installer and ZIP"; fi

# The files under a folder, one relative path a line, sorted.
files_under() { (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }

# The entries among the installed programs, as Wine's reg exports them (UTF-16) from the
# registry view of the program: one line "<key>|<name>=<value>" for each value, the key the
# last part of its path, strings without their quotes.
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
entries() {
  rm -f "$WINEPREFIX/drive_c/entries.reg"
  wine reg export "$uninstall_key" 'C:\entries.reg' "/reg:$view" /y >/dev/null || fail "reg could not export $uninstall_key"
  iconv -f UTF-16 -t UTF-8 "$WINEPREFIX/drive_c/entries.reg" | tr -d '\r' | awk '
    /^\[/ { key = $0; sub(/^.*\\/, "", key); sub(/\]$/, "", key); next }
    /^"/ { line = $0; sub(/^"/, "", line); name = line; sub(/"=.*/, "", name); value = line; sub(/^[^"]*"=/, "", value)
           if (value ~ /^".*"$/) { value = substr(value, 2, length(value) - 2); gsub(/\\"/, "\"", value); gsub(/\\\\/, "\\", value) }
           print key "|" name "=" value }'
}
# The keys of the entries named Весоран.
program_entries() { entries | sed -n "s/|DisplayName=$title\$//p"; }
# check_entry FOLDER WINDOWS_FOLDER VERSION: the program has one entry, in the program's view, with
# these values; its size is that of the files in FOLDER, in KiB.
check_entry() {
  local folder=$1 windows_folder=$2 version=$3 keys entry kib name
  keys=$(program_entries)
  [ "$keys" = "$title" ] || fail "the installed programs list not one entry $title but: ${keys:-none}"
  entry=$(entries | sed -n "s/^$title|//p")
  kib=$(find "$folder" -type f -printf '%s\n' | awk '{ bytes += $1 } END { print int(bytes / 1024) }')
  for name in "DisplayName=$title" "DisplayVersion=$version" "Publisher=The Vesoran developers" \
    "DisplayIcon=$windows_folder\\vesoran.exe" "InstallLocation=$windows_folder" \
    "UninstallString=\"$windows_folder\\Uninstall.exe\"" "QuietUninstallString=\"$windows_folder\\Uninstall.exe\" /S" \
    "NoModify=dword:00000001" "NoRepair=dword:00000001" "EstimatedSize=dword:$(printf %08x "$kib")"; do
    grep -qxF "$name" <<<"$entry" || fail "the entry $title has no $name; it holds: $entry"
  done
}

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

# The installer's first page shows the program's picture, the one the build drew from its icon
# (installer-welcome.bmp), at the left of the page; cancelled, it ends.
picture="$build/packaging/windows/installer-welcome.bmp"
[ -f "$picture" ] || fail "the build drew no picture for the installer's pages ($picture)"
wine "$installer" >"$work/installer.log" 2>&1 &
shown_installer=$!
at_exit stop "$shown_installer"
installer_shown() {
  alive "$shown_installer" || fail_log "$work/installer.log" "the installer ended before it showed its window"
  window=$(xdotool search --onlyvisible --name "^Установка $title\$" 2>/dev/null | head -n1 || true)
  [ -n "$window" ]
}
wait_for 300 0.2 installer_shown || fail "the installer showed no window titled «Установка $title»"
sleep 1 # the page is drawn once the window shows
import -window "$window" "$work/welcome.png"
# The page stretches the picture to its control, 164 pixels wide and as high as the page, down to
# the grey line above the buttons (the first grey pixel at the left edge). The root-mean-square
# difference of the two, 0 to 1, is 0.006 here; NSIS's own picture, in the same place, differs by
# 0.37.
height=$(convert "$work/welcome.png" -crop 1x10000+2+0 +repage -depth 8 txt:- |
  awk -F'[(,)]' 'NR > 1 && $3 == $4 && $4 == $5 && height == "" { height = $2 + 0 } END { print height }')
if [ -z "$height" ] || [ "$height" -le 100 ]; then fail "the installer's first page has no picture at its left"; fi
convert "$work/welcome.png" -crop "164x$height+0+0" +repage "$work/welcome-picture.png"
convert "$picture" -resize "164x$height!" "$work/picture.png"
difference=$(compare -metric RMSE "$work/welcome-picture.png" "$work/picture.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/' || true)
awk -v d="$difference" 'BEGIN { exit !(d != "" && d < 0.1) }' ||
  fail "the installer's first page does not show the program's picture (difference ${difference:-unknown})"
echo "the installer's first page: the program's picture, 164 x $height, difference $difference"
xdotool windowactivate --sync "$window" key --clearmodifiers Escape
sleep 0.5
xdotool key --clearmodifiers Return # "yes" to the question whether to cancel
installer_ended() { ! alive "$shown_installer"; }
wait_for 300 0.2 installer_ended || fail "the installer went on running when it was cancelled"
wineserver --wait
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
check_entry "$folder" "$windows_folder" "$version"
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

# Over a damaged installation, a file and the uninstaller gone, the installer makes it whole.
rm "$folder/Qt6Gui.dll" "$folder/Uninstall.exe"
wine "$installer" /S || fail "the installer failed over a damaged installation"
[ "$(files_under "$folder")" = "$installed" ] ||
  fail "the installer did not make a damaged installation whole: $(files_under "$folder")"
check_entry "$folder" "$windows_folder" "$version"

# A newer build, into another folder, replaces the installed one: the old folder goes, the new
# one holds the newer build's files (its ZIP's) and nothing else, and there is one entry and one
# Start-menu folder with the same two shortcuts.
unzip -q "$newer_zip" -d "$work/newer-zip"
newer_files=$( (files_under "$work"/newer-zip/*/ && echo Uninstall.exe) | LC_ALL=C sort)
if ! grep -qxF NEWS.txt <<<"$newer_files" || grep -q '^translations/' <<<"$newer_files"; then
  fail "the newer build's files are not as made: $newer_files"
fi
newer_folder="$WINEPREFIX/drive_c/Программы/Весоран"
newer_windows_folder='C:\Программы\Весоран'
wine "$newer_installer" /S "/D=$newer_windows_folder" || fail "the newer installer failed"
[ ! -e "$folder" ] || fail "the older version's folder $windows_folder is left: $(files_under "$folder")"
[ "$(files_under "$newer_folder")" = "$newer_files" ] ||
  fail "the newer version's folder holds other files than its build (< installed, > built): $(diff <(files_under "$newer_folder") <(echo "$newer_files"))"
check_entry "$newer_folder" "$newer_windows_folder" "$newer_version"
[ "$(ls "$menu")" = "$(printf '%s\n' Весоран.lnk "Удалить Весоран.lnk")" ] ||
  fail "the Start-menu folder holds other entries than the newer version's two: $(ls "$menu")"
[ "$(find "$(dirname "$menu")" -name '*Весоран*' | wc -l)" -eq 3 ] ||
  fail "the Start menu holds more than one set of entries: $(find "$(dirname "$menu")" -name '*Весоран*')"
folder=$newer_folder
windows_folder=$newer_windows_folder

# While the program runs (its files are open), the installer and the uninstaller, silently, fail
# at once (they would ask to close it), and the installation stays as it was. The uninstaller is
# run in place (_?=), as the installer runs an installed one, so that it returns when done; NSIS
# reads that option only unquoted, which Wine leaves a folder without blanks.
wine "$windows_folder\\vesoran.exe" >"$work/running.log" 2>&1 &
running=$!
at_exit stop "$running"
running_shown() {
  alive "$running" || fail_log "$work/running.log" "the installed program ended before it showed a window"
  xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1
}
wait_for 300 0.2 running_shown || fail_log "$work/running.log" "the installed program showed no window"
status=0
wine "$newer_installer" /S || status=$?
[ "$status" -ne 0 ] || fail "the installer installed over the running program and said it succeeded"
status=0
wine "$windows_folder\\Uninstall.exe" /S "_?=$windows_folder" || status=$?
[ "$status" -ne 0 ] || fail "the uninstaller said it succeeded while the program ran"
[ "$(files_under "$folder")" = "$newer_files" ] ||
  fail "the installer or the uninstaller, run while the program ran, changed the folder: $(files_under "$folder")"
check_entry "$folder" "$windows_folder" "$newer_version"
alive "$running" || fail "the program ended when the installer ran"
window=$(xdotool search --onlyvisible --name "^$title\$" | head -n1)
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
running_ended() { ! alive "$running"; }
wait_for 300 0.2 running_ended || fail "the program went on running when its window was closed"

# The uninstaller copies itself elsewhere, starts the copy and returns at once; the copy is done
# when Wine's last process of this prefix is.
wine "$windows_folder\\Uninstall.exe" /S || fail "the uninstaller failed"
wineserver --wait
[ ! -e "$folder" ] || fail "the uninstaller left in $windows_folder: $(files_under "$folder")"
[ ! -e "$menu" ] || fail "the uninstaller left the Start-menu folder: $(ls "$menu")"
[ -z "$(program_entries)" ] || fail "the uninstaller left the program's entry among the installed programs"
! grep -qF '"Publisher"="The Vesoran developers"' "$WINEPREFIX/system.reg" ||
  fail "the uninstaller left the program's entry in the registry"

# The ZIP: the same files as the installer's, the uninstaller aside; unpacked, the program runs.
unzip -q "$zip" -d "$work/zip"
unpacked=$(find "$work/zip" -mindepth 1 -maxdepth 1 -type d)
diff <(grep -vxF Uninstall.exe <<<"$installed") <(files_under "$unpacked") >&2 ||
  fail "the ZIP and the installer hold different files (< installed, > in the ZIP)"
check_notices "$unpacked"
start_and_close "$unpacked/vesoran.exe"
convert_one_pood "$unpacked/vesoran-convert.exe"

echo "installer $(basename "$installer") and ZIP $(basename "$zip"): installed, started, refused while" \
  "the program ran, repaired, replaced by $newer_version, uninstalled"
