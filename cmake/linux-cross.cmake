# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What the Linux cross toolchains share: Debian's GNU cross compilers, each with its own root
# under /usr. Included by aarch64.cmake, i686-linux.cmake, s390x.cmake and ppc.cmake, which name
# the processor in CMAKE_SYSTEM_PROCESSOR and the compilers' prefix in VESORAN_CROSS_TRIPLET first.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${VESORAN_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${VESORAN_CROSS_TRIPLET}-g++)

# Libraries, headers and packages for the target only; programs (pkg-config) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${VESORAN_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${VESORAN_CROSS_TRIPLET}/pkgconfig:/usr/${VESORAN_CROSS_TRIPLET}/lib/pkgconfig)
