# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Building for 32-bit x86 Linux with Clang (--target=i686-linux-gnu): the GCC build's toolchain
# (i686-linux.cmake), its GNU cross sysroot (Debian's g++-i686-linux-gnu: its libstdc++ and its
# linker), linked statically and run natively, with Clang as the compiler. Use with
# -DVESORAN_CONVERSION_ONLY=ON.
include(${CMAKE_CURRENT_LIST_DIR}/i686-linux.cmake)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET i686-linux-gnu)
set(CMAKE_CXX_COMPILER_TARGET i686-linux-gnu)
