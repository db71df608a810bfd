# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-compiling for ARM64 with Debian's g++-aarch64-linux-gnu; the tests run under qemu-user
# with the cross libraries. Use with -DVESORAN_CONVERSION_ONLY=ON (Qt is not there for ARM64).
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(VESORAN_CROSS_TRIPLET aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)

# Test programs (and GoogleTest's test discovery) run under emulation.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
