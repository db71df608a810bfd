# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What the MinGW-w64 builds need beyond the compiler: Qt for Windows, the run-time DLLs, and Wine
# to run the tests.
#
# Qt is the one that scripts/build-qt-windows.sh builds from Debian's qt6-base source into its
# cache (cmake/qt-windows.cmake names the folder, keyed by Qt's version and its options), with the
# host's Qt of the same version as the host tools (the toolchain file finds it). The tests run
# under Wine (the toolchain's emulator, scripts/wine-run.sh), which finds Qt's and MinGW's DLLs
# through WINEPATH.
if(NOT VESORAN_CONVERSION_ONLY)
  set(VESORAN_QT_ARCH ${CMAKE_SYSTEM_PROCESSOR})
  include(${CMAKE_CURRENT_LIST_DIR}/qt-windows.cmake)
  set(VESORAN_QT_DIR "${VESORAN_QT_PREFIX}" CACHE PATH "Qt for Windows (made by scripts/build-qt-windows.sh)")
  if(NOT EXISTS "${VESORAN_QT_DIR}/lib/cmake/Qt6/Qt6Config.cmake")
    message(FATAL_ERROR "There is no Qt for ${CMAKE_SYSTEM_PROCESSOR} Windows in ${VESORAN_QT_DIR}: "
      "scripts/build-qt-windows.sh ${CMAKE_SYSTEM_PROCESSOR} builds it (about 2,500 processor-seconds)")
  endif()
  list(APPEND CMAKE_PREFIX_PATH "${VESORAN_QT_DIR}")
  list(APPEND CMAKE_FIND_ROOT_PATH "${VESORAN_QT_DIR}")
endif()

# The MinGW run-time DLLs the program and Qt link: the C++ library and GCC's support library
# from the compiler, the threads library from the cross root.
if(NOT VESORAN_MINGW_DLL_DIR)  # Clang's toolchain (clang-mingw-x86_64.cmake) has found it already
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
    OUTPUT_VARIABLE libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(VESORAN_MINGW_DLL_DIR "${libstdcxx}" DIRECTORY)
endif()
file(GLOB VESORAN_MINGW_DLLS "${VESORAN_MINGW_DLL_DIR}/libstdc++-6.dll" "${VESORAN_MINGW_DLL_DIR}/libgcc_s_*.dll"
  "/usr/${VESORAN_MINGW_TRIPLET}/lib/libwinpthread-1.dll")

# Where the tests' DLLs are, for scripts/wine-run.sh: Qt's, then MinGW's, separated by colons.
set(VESORAN_WINEPATH "${VESORAN_MINGW_DLL_DIR}:/usr/${VESORAN_MINGW_TRIPLET}/lib")
if(NOT VESORAN_CONVERSION_ONLY)
  set(VESORAN_WINEPATH "${VESORAN_QT_DIR}/bin:${VESORAN_WINEPATH}")
endif()

# vesoran_wine_environment(VAR gtest|qttest): the environment that scripts/wine-run.sh needs to
# run a test under Wine, in VAR: the DLLs' folders, and the runner whose summary line proves that
# the test ran.
function(vesoran_wine_environment var runner)
  set(${var} "VESORAN_WINE_EXPECT=${runner}" "VESORAN_WINEPATH=${VESORAN_WINEPATH}" PARENT_SCOPE)
endfunction()
