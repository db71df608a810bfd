# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-compiling for 32-bit PowerPC (big-endian) with Debian's g++-powerpc-linux-gnu; the tests
# are linked statically and run under qemu-user. Use with -DVESORAN_CONVERSION_ONLY=ON (Qt is
# not there for PowerPC). There the compiler has no 128-bit integer, so the 128-bit integer steps
# are computed in two words, and long double is the double-double (two doubles, 106 significand
# bits), which cannot hold every 80-bit value: mass values are SoftExtended, and no conversion
# to or from long double exists.
set(CMAKE_SYSTEM_PROCESSOR powerpc)
set(VESORAN_CROSS_TRIPLET powerpc-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Test programs (and GoogleTest's test discovery) run under emulation.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-ppc)
