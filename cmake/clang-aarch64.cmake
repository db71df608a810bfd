# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-compiling for ARM64 with Clang (--target=aarch64-linux-gnu): the GCC build's toolchain
# (aarch64.cmake), its GNU cross sysroot (Debian's g++-aarch64-linux-gnu and
# libc6-dev-arm64-cross: their libstdc++ and their linker) and its run under qemu-user, with Clang
# as the compiler. Use with -DVESORAN_CONVERSION_ONLY=ON.
include(${CMAKE_CURRENT_LIST_DIR}/aarch64.cmake)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET aarch64-linux-gnu)
set(CMAKE_CXX_COMPILER_TARGET aarch64-linux-gnu)
