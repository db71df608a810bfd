# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Qt for Windows as scripts/build-qt-windows.sh builds it: Debian's qt6-base source of this
# version, with these options, into a cache folder keyed by them. The one place that says so:
# cmake/windows.cmake includes it to find Qt, the script runs it (cmake -P) to learn what to build
# and where.
#
# In: VESORAN_QT_ARCH (x86_64 or i686). Out: VESORAN_QT_VERSION, VESORAN_QT_OPTIONS (a list),
# VESORAN_QT_TOOLCHAIN and VESORAN_QT_PREFIX. Run as a script, it prints them one a line: the
# version, the toolchain file, the prefix, then the options.
#
# The cache is ${VESORAN_QT_CACHE}, else $XDG_CACHE_HOME/vesoran, else ~/.cache/vesoran. Its
# folder's name has a digest of the version, the options and the toolchain files' settings, so a
# change to any of them builds a new Qt rather than taking one built otherwise.
set(VESORAN_QT_VERSION 6.4.2+dfsg-10)

# What is built: nothing the program does not use. The Debian repack has no src/3rdparty/wintab,
# so tablet events are off; Direct2D stays on, as qwindows.dll does not link without it; with
# OpenGL off, its run-time choice of OpenGL library (dynamicgl) must be off too. The host Qt
# (QT_HOST_PATH) comes from the toolchain file.
set(VESORAN_QT_OPTIONS
  -G Ninja
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF
  -DQT_QMAKE_TARGET_MKSPEC=win32-g++
  -DFEATURE_sql=OFF
  -DFEATURE_network=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF
  -DFEATURE_opengl=OFF
  -DFEATURE_dynamicgl=OFF
  -DFEATURE_vulkan=OFF
  -DFEATURE_zstd=OFF
  -DFEATURE_jpeg=OFF
  -DFEATURE_tabletevent=OFF
  -DFEATURE_testlib_selfcover=OFF
  -DINPUT_openssl=no
)

if(NOT VESORAN_QT_ARCH MATCHES "^(x86_64|i686)$")
  message(FATAL_ERROR "VESORAN_QT_ARCH must be x86_64 or i686, not '${VESORAN_QT_ARCH}'")
endif()
set(VESORAN_QT_TOOLCHAIN ${CMAKE_CURRENT_LIST_DIR}/mingw-${VESORAN_QT_ARCH}.cmake)

if(DEFINED ENV{VESORAN_QT_CACHE} AND NOT "$ENV{VESORAN_QT_CACHE}" STREQUAL "")
  set(cache "$ENV{VESORAN_QT_CACHE}")
elseif(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(cache "$ENV{XDG_CACHE_HOME}/vesoran")
else()
  set(cache "$ENV{HOME}/.cache/vesoran")
endif()
# The toolchain's settings are its files' lines without the comments and blank lines, so that
# editing a comment keeps the Qt already built.
set(toolchain "")
foreach(file ${VESORAN_QT_TOOLCHAIN} ${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
  file(STRINGS ${file} lines REGEX "^[ \t]*[^# \t]")
  list(JOIN lines "\n" lines)
  string(APPEND toolchain "${lines}\n")
endforeach()
list(JOIN VESORAN_QT_OPTIONS "\n" options)
string(SHA256 key "${VESORAN_QT_VERSION}\n${options}\n${toolchain}")
string(SUBSTRING ${key} 0 12 key)
set(VESORAN_QT_PREFIX "${cache}/qt-${VESORAN_QT_VERSION}-${VESORAN_QT_ARCH}-${key}")

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  # message() writes to standard error; the script's caller reads standard output.
  list(JOIN VESORAN_QT_OPTIONS "\n" lines)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo
    "${VESORAN_QT_VERSION}\n${VESORAN_QT_TOOLCHAIN}\n${VESORAN_QT_PREFIX}\n${lines}")
endif()
