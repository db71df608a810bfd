#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# wine-run.sh PROGRAM [ARG...]: runs a Windows program under Wine, in a Wine prefix of its own,
# and exits with its exit status. The Windows builds' tests run through this (it is their
# CMAKE_CROSSCOMPILING_EMULATOR), and so can anything else.
# wine-run.sh --steps COMMAND [ARG...]: runs a Unix COMMAND (a script of several steps: install,
# start, uninstall) in the same way, with WINEPREFIX naming the one prefix all of its `wine` runs
# share; the prefix goes when COMMAND ends.
#
# - Each run gets a fresh prefix, cloned from a template that is made once with wineboot (about
#   20 s) and kept in ${VESORAN_WINE_TEMPLATE:-$TMPDIR/vesoran-wine-UID}: the clone's files are
#   hard links to the template's, but for the registry, which is copied, as it is all that a
#   run writes in place. No run sees another's state, and nothing lands in the user's home.
# - Wine hands no QT_* variable on to a Windows program: each one set here is put into the
#   clone's registry (HKCU\Environment), from which Wine gives it to the program.
# - VESORAN_WINEPATH, Unix folders separated by ':', is where the program's DLLs are found.
# - VESORAN_WINE_LOGPIXELS, if set, is the user's screen density in pixels per inch (the
#   registry's HKCU\Control Panel\Desktop, LogPixels), as Windows' display settings set it: 96
#   is 100 %, 144 is 150 %.
# - VESORAN_WINE_FONTS, font files separated by ':', are installed in the prefix's Windows fonts
#   folder, as a user's Windows has them.
# - Wine runs in the C.UTF-8 locale, whatever the caller's, or in VESORAN_WINE_LOCALE where that
#   names another (a UTF-8 one): Wine turns Windows file names into Unix ones in the locale's
#   character set (under the C locale no Cyrillic name can be made), and makes the Windows
#   user's regional settings from it, so every run starts from the same.
# - With VESORAN_WINE_EXPECT=gtest or =qttest, the run passes only if the test runner's own
#   summary says it did ("[  PASSED  ]", "Totals: ... 0 failed"): Wine without its 32-bit half
#   runs no 32-bit program at all and still exits 0, so the exit status alone proves nothing.
#   Qt Test is made to log to standard error (on Windows it logs to the debugger otherwise).
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

steps=false
if [ "${1:-}" = --steps ]; then
  steps=true
  shift
fi
if [ $# -lt 1 ]; then
  echo "usage: wine-run.sh PROGRAM [ARG...] | wine-run.sh --steps COMMAND [ARG...]" >&2
  exit 2
fi
need wine windows

export WINEDEBUG=${WINEDEBUG:--all}
export LC_ALL=${VESORAN_WINE_LOCALE:-C.UTF-8}
# No menu entries or file associations in the user's desktop, no .NET or browser installers.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
unset WINEPREFIX WINEARCH

template=${VESORAN_WINE_TEMPLATE:-${TMPDIR:-/tmp}/vesoran-wine-$(id -u)}
if [ ! -f "$template/system.reg" ]; then
  mkdir -p "$(dirname "$template")"
  exec 9>"$template.lock"
  flock 9
  if [ ! -f "$template/system.reg" ]; then
    making=$(mktemp -d "$template.new-XXXXXX")
    at_exit rm -rf "$making"
    # Without a display Wine makes the prefix all the same; it only cannot show its progress.
    (DISPLAY='' WINEPREFIX=$making wineboot --init >/dev/null 2>&1 && WINEPREFIX=$making wineserver --wait) ||
      fail "wineboot could not make a Wine prefix"
    put_in_place "$making" "$template"
  fi
  exec 9>&-
fi

prefix=$(mktemp -d "${TMPDIR:-/tmp}/vesoran-wine-run-XXXXXX")
at_exit rm -rf "$prefix"
at_exit env WINEPREFIX="$prefix" wineserver --kill
cp -al "$template/." "$prefix/"
for registry in "$template"/*.reg; do
  cp --remove-destination "$registry" "$prefix/"
done

expect=${VESORAN_WINE_EXPECT:-}
if [ "$expect" = qttest ]; then export QT_FORCE_STDERR_LOGGING=1; fi
# Qt's xcb platform (scripts/with-x.sh picks it) is the X display's own: under Wine the display is
# Windows', and so is Qt's platform, the default there.
if [ "${QT_QPA_PLATFORM:-}" = xcb ]; then unset QT_QPA_PLATFORM; fi
# The QT_* variables, as registry values: backslashes and quotes escaped.
values=$(env | grep '^QT_' | sed -e 's/\\/\\\\/g' -e 's/"/\\"/g' -e 's/^\([^=]*\)=\(.*\)$/"\1"="\2"/' || true)
if [ -n "$values" ]; then
  awk -v values="$values" '{ print } /^\[Environment\] / { print values }' "$prefix/user.reg" >"$prefix/user.reg.new"
  mv "$prefix/user.reg.new" "$prefix/user.reg"
fi

# The user's fonts: Wine loads every font in the Windows fonts folder, bitmap faces too.
if [ -n "${VESORAN_WINE_FONTS:-}" ]; then
  IFS=: read -r -a fonts <<<"$VESORAN_WINE_FONTS"
  for font in "${fonts[@]}"; do
    if [ ! -f "$font" ]; then
      echo "wine-run.sh: there is no font file $font (VESORAN_WINE_FONTS)" >&2
      exit 2
    fi
    cp "$font" "$prefix/drive_c/windows/Fonts/"
  done
fi

# The screen density: Wine reads it from the user's desktop settings when a program starts.
if [ -n "${VESORAN_WINE_LOGPIXELS:-}" ]; then
  if ! [[ $VESORAN_WINE_LOGPIXELS =~ ^[1-9][0-9]*$ ]]; then
    echo "wine-run.sh: VESORAN_WINE_LOGPIXELS must be a number of pixels per inch" >&2
    exit 2
  fi
  logpixels=$(printf '"LogPixels"=dword:%08x' "$VESORAN_WINE_LOGPIXELS")
  awk -v value="$logpixels" '{ print } /^\[Control Panel\\\\Desktop\] / { print value }' \
    "$prefix/user.reg" >"$prefix/user.reg.new"
  mv "$prefix/user.reg.new" "$prefix/user.reg"
fi

# VESORAN_WINEPATH: Unix folders, separated by ':', where Windows looks for DLLs (drive Z: is /).
if [ -n "${VESORAN_WINEPATH:-}" ]; then
  WINEPATH=$(printf '%s' "$VESORAN_WINEPATH" | sed -e 's|:/|;Z:/|g' -e 's|^/|Z:/|' -e 's|/|\\|g')${WINEPATH:+;$WINEPATH}
  export WINEPATH
fi

export WINEPREFIX=$prefix
status=0
if $steps; then
  "$@" || status=$?
  exit "$status"
fi
if [ -z "$expect" ]; then
  wine "$@" || status=$?
  exit "$status"
fi

log=$prefix/run.log
wine "$@" >"$log.out" 2>"$log.err" || status=$?
cat "$log.out"
cat "$log.err" >&2
cat "$log.out" "$log.err" >"$log"
case $expect in
  gtest) summary='^\[  PASSED  \] [0-9]+ test' ;;
  qttest) summary='^Totals: [0-9]+ passed, 0 failed' ;;
  *)
    echo "wine-run.sh: VESORAN_WINE_EXPECT must be gtest or qttest" >&2
    exit 2
    ;;
esac
if [ "$status" -eq 0 ] && ! grep -Eq "$summary" "$log"; then
  fail "$1 exited 0 without its runner's summary line: it did not run"
fi
exit "$status"
