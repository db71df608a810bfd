# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-compiling for 64-bit Windows with Clang (--target=x86_64-w64-mingw32): the GCC build's
# toolchain (mingw-x86_64.cmake), Debian's MinGW-w64 headers and run-time and the libstdc++ of its
# g++-mingw-w64-x86-64-posix, with Clang as the compiler; the tests run under Wine
# (scripts/wine-run.sh) with that compiler's DLLs, as those of the GCC build do.
# Use with -DVESORAN_CONVERSION_ONLY=ON: Qt for Windows is built with GCC.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-x86_64.cmake)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${VESORAN_MINGW_TRIPLET})
set(CMAKE_CXX_COMPILER_TARGET ${VESORAN_MINGW_TRIPLET})

# Clang 14 looks for libstdc++ under /usr/x86_64-w64-mingw32/include/c++, where Debian has none:
# its headers and libraries are GCC's own, in the folder that GCC names.
execute_process(COMMAND ${VESORAN_MINGW_TRIPLET}-g++-posix -print-file-name=libstdc++-6.dll
  OUTPUT_VARIABLE libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(VESORAN_MINGW_DLL_DIR "${libstdcxx}" DIRECTORY)
if(NOT IS_DIRECTORY "${VESORAN_MINGW_DLL_DIR}/include/c++")
  message(FATAL_ERROR "No libstdc++ of ${VESORAN_MINGW_TRIPLET}-g++-posix: scripts/install-deps.sh windows installs it")
endif()
set(gcc ${VESORAN_MINGW_DLL_DIR})
set(CMAKE_CXX_FLAGS_INIT
  "-isystem ${gcc}/include/c++ -isystem ${gcc}/include/c++/${VESORAN_MINGW_TRIPLET} -isystem ${gcc}/include/c++/backward")
# That libstdc++ is of the posix thread model, on winpthreads, which GCC's driver links itself
# and Clang's links when told -pthread.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-L${gcc} -pthread")
