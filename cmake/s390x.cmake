# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-compiling for 64-bit IBM Z (s390x, big-endian) with Debian's g++-s390x-linux-gnu; the
# tests are linked statically and run under qemu-user. Use with -DVESORAN_CONVERSION_ONLY=ON (Qt
# is not there for s390x). There long double is the 128-bit quadruple format, its words in the
# big-endian order, and the compiler has unsigned __int128.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CMAKE_C_COMPILER s390x-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER s390x-linux-gnu-g++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Libraries, headers and packages for the target only; programs (pkg-config) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/s390x-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} /usr/s390x-linux-gnu/lib/pkgconfig)

# Test programs (and GoogleTest's test discovery) run under emulation.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x)
