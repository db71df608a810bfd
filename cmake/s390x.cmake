# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-compiling for 64-bit IBM Z (s390x, big-endian) with Debian's g++-s390x-linux-gnu; the
# tests are linked statically and run under qemu-user. Use with -DVESORAN_CONVERSION_ONLY=ON (Qt
# is not there for s390x). There long double is the 128-bit quadruple format, its words in the
# big-endian order, and the compiler has unsigned __int128.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(VESORAN_CROSS_TRIPLET s390x-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Test programs (and GoogleTest's test discovery) run under emulation.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x)
