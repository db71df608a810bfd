# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-compiling for 32-bit Windows on x86 with Debian's MinGW-w64.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(VESORAN_MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
