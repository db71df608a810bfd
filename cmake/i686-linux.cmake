# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Building for 32-bit x86 Linux (i686) with Debian's cross compiler g++-i686-linux-gnu; the tests
# are linked statically, so that they run natively on an x86-64 machine without the 32-bit
# dynamic loader and libraries. (Debian's g++-multilib, the other way to -m32, cannot be
# installed beside the other cross compilers.) Use with -DVESORAN_CONVERSION_ONLY=ON (Qt is not
# there for i686). There the compiler has no 128-bit integer, and long double is the x87's
# 80-bit format in 12 bytes.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(VESORAN_CROSS_TRIPLET i686-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
