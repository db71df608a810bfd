# What both MinGW-w64 toolchains share: Debian's cross compilers of the posix thread model (the
# one Qt needs), each with its own root. Included by mingw-x86_64.cmake and mingw-i686.cmake,
# which name the processor in VESORAN_MINGW_TRIPLET first.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${VESORAN_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VESORAN_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VESORAN_MINGW_TRIPLET}-windres)

# Libraries, headers and packages for the target only (the cross root, and Qt for Windows where
# CMAKE_PREFIX_PATH names it); programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${VESORAN_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config looks for the target's packages alone, never for the host's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/${VESORAN_MINGW_TRIPLET}/lib/pkgconfig)
