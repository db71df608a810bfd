# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# cmake -DCOMPILER=... "-DFLAGS=..." -DSOURCE=... -DEXPECT=compiles|fails [-DMESSAGE=...] -P
# compiles.cmake: checks SOURCE with the compiler and FLAGS (separated by blanks) for syntax and
# templates, making no code, and passes when it compiles as EXPECT says; a failure must say
# MESSAGE.
separate_arguments(flags UNIX_COMMAND "${FLAGS}")
execute_process(COMMAND ${COMPILER} ${flags} -fsyntax-only ${SOURCE}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(EXPECT STREQUAL "compiles" AND NOT status EQUAL 0)
  message(FATAL_ERROR "${SOURCE} does not compile:\n${output}")
elseif(EXPECT STREQUAL "fails")
  if(status EQUAL 0)
    message(FATAL_ERROR "${SOURCE} compiles, but should not")
  endif()
  string(FIND "${output}" "${MESSAGE}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${SOURCE} fails to compile, but without saying \"${MESSAGE}\":\n${output}")
  endif()
endif()
message(STATUS "${SOURCE}: ${EXPECT} as expected")
