# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What both MinGW-w64 toolchains share: Debian's cross compilers of the posix thread model (the
# one Qt needs), each with its own root. Included by mingw-x86_64.cmake and mingw-i686.cmake,
# which name the processor in VESORAN_MINGW_TRIPLET first.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${VESORAN_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VESORAN_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VESORAN_MINGW_TRIPLET}-windres)

# Libraries, headers and packages for the target only (the cross root, and Qt for Windows where
# CMAKE_PREFIX_PATH names it); programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${VESORAN_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config looks for the target's packages alone, never for the host's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/${VESORAN_MINGW_TRIPLET}/lib/pkgconfig)

# Qt for Windows is built, and used, with the host's own Qt of the same version as its tools
# (moc, rcc, uic): where that Qt lives, its qtpaths says.
execute_process(COMMAND qtpaths6 --query QT_HOST_PREFIX OUTPUT_VARIABLE QT_HOST_PATH
  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
execute_process(COMMAND qtpaths6 --query QT_HOST_LIBS OUTPUT_VARIABLE host_libs
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0 OR NOT EXISTS "${host_libs}/cmake/Qt6/Qt6Config.cmake")
  message(FATAL_ERROR "The host's Qt 6 is missing (qtpaths6 and ${host_libs}/cmake/Qt6): "
    "scripts/install-deps.sh windows installs it")
endif()
set(QT_HOST_PATH_CMAKE_DIR ${host_libs}/cmake)

# Programs built for Windows (the tests, and GoogleTest's test discovery) run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
