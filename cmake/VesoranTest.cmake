# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# How the tests here are registered with CTest: vesoran_add_test, and vesoran_add_test_rows for
# one test a data row of a Qt Test function (the GoogleTest suites register each of their tests
# with gtest_discover_tests). It knows the ways a test is run (its display server, the Wine runner
# of the Windows builds, the locale), so a test's folder says only what differs. Nothing here
# reads a test's source: what a test holds, the built test says.
#
# vesoran_add_test(NAME
#     {TARGET target [GTEST] [ARGS arg...] | COMMAND command [arg...]}
#     [DISPLAY X|WM|BARE|WAYLAND|NONE] [FUNCTIONS function...]
#     [LOCALE locale|SYSTEM] [ENV VAR=value...] [TIMEOUT seconds] [LABELS label...]
#     [PROPERTIES property value...])
#
# - TARGET: the test program, a Qt Test unless GTEST says it is a GoogleTest one; ARGS go to it.
#   COMMAND: any other command, such as a script that checks something from outside.
# - DISPLAY: where the test runs: X, the tests' X server (scripts/with-x.sh), under openbox on
#   Windows and without a window manager on Linux; WM, under openbox (scripts/with-x.sh --wm),
#   which the test is told by VESORAN_TEST_WM=1; BARE, with no window manager; WAYLAND, a Wayland
#   compositor (scripts/with-wayland.sh); NONE, none. A Qt Test runs on X unless told otherwise,
#   anything else on none.
# - FUNCTIONS: the Qt Test functions to run (function or function:row), in their order; without
#   it, the program runs all. (A function that holds on one system alone is left out of the
#   other's build by the preprocessor, or skipped there with QSKIP.)
# - LOCALE: the locale a Qt Test runs in (LC_ALL), with no input method from the host session;
#   C.UTF-8 unless given; SYSTEM leaves both to the system. Other tests get neither.
# - ENV: more environment; TIMEOUT: 120 s for a Qt Test unless given, CTest's own otherwise;
#   LABELS: the part of NAME before its first dot unless given; PROPERTIES: any other of CTest's
#   test properties.
#
# Under Wine (the Windows builds) a program runs through the toolchain's emulator,
# scripts/wine-run.sh, which vesoran_wine_environment (cmake/windows.cmake) tells what the program
# needs and which runner's summary proves that it ran.
#
# vesoran_add_test_rows(PREFIX TARGET target FUNCTION function [ROW_DISPLAYS row display...]
#     [any option of vesoran_add_test but COMMAND, GTEST and FUNCTIONS])
#
# - One test PREFIX.row for each data row of the Qt Test function FUNCTION, which runs
#   FUNCTION:row, under the display ROW_DISPLAYS names for its row, or DISPLAY for the others.
# - The rows are found when CTest starts, from the built test itself (its -datatags), as
#   gtest_discover_tests finds GoogleTest's tests; a test that cannot tell them shows as one
#   failed test, PREFIX.
get_filename_component(VESORAN_WITH_X ${CMAKE_CURRENT_LIST_DIR}/../scripts/with-x.sh ABSOLUTE)
get_filename_component(VESORAN_WITH_WAYLAND ${CMAKE_CURRENT_LIST_DIR}/../scripts/with-wayland.sh ABSOLUTE)

function(vesoran_add_test name)
  vesoran_test_run(${name} ${ARGN})
  add_test(NAME ${name} COMMAND ${test_command})
  if(test_environment)
    set_property(TEST ${name} PROPERTY ENVIRONMENT ${test_environment})
  endif()
  if(test_labels)
    set_property(TEST ${name} PROPERTY LABELS ${test_labels})
  endif()
  if(test_properties)
    set_tests_properties(${name} PROPERTIES ${test_properties})
  endif()
endfunction()

# vesoran_test_run(NAME option...): how the test NAME with vesoran_add_test's options runs: its
# command, environment, labels and other properties, in the caller's test_command,
# test_environment, test_labels and test_properties (property value...).
function(vesoran_test_run name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "GTEST" "TARGET;DISPLAY;LOCALE;TIMEOUT"
    "ARGS;COMMAND;FUNCTIONS;ENV;LABELS;PROPERTIES")
  if(arg_UNPARSED_ARGUMENTS OR (DEFINED arg_TARGET AND DEFINED arg_COMMAND)
      OR NOT (DEFINED arg_TARGET OR DEFINED arg_COMMAND))
    message(FATAL_ERROR "vesoran_add_test(${name}): give TARGET or COMMAND, and only the options above")
  endif()
  # The test runner whose summary shows that a program ran, and what a Qt Test gets unless told.
  set(runner "")
  if(DEFINED arg_TARGET AND arg_GTEST)
    set(runner gtest)
  elseif(DEFINED arg_TARGET)
    set(runner qttest)
    if(NOT DEFINED arg_DISPLAY)
      set(arg_DISPLAY X)
    endif()
    if(NOT DEFINED arg_LOCALE)
      set(arg_LOCALE C.UTF-8)
    endif()
    if(NOT DEFINED arg_TIMEOUT)
      set(arg_TIMEOUT 120)
    endif()
  endif()

  # The command: the program (through Wine's runner in the Windows builds) or the given command,
  # with the functions to run.
  if(DEFINED arg_TARGET)
    set(command ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${arg_TARGET}> ${arg_ARGS})
  else()
    set(command ${arg_COMMAND})
  endif()
  list(APPEND command ${arg_FUNCTIONS})

  # The display server, and what the test is told of it. Under Wine the window tests run under
  # openbox: without a window manager Wine waits up to two seconds for the keyboard focus each time
  # a window goes away, which makes a run many times slower.
  set(env "")
  if(arg_DISPLAY STREQUAL "X" AND WIN32)
    set(arg_DISPLAY WM)
  endif()
  if(arg_DISPLAY STREQUAL "WM")
    list(PREPEND command ${VESORAN_WITH_X} --wm)
    list(APPEND env VESORAN_TEST_WM=1)
  elseif(arg_DISPLAY MATCHES "^(X|BARE)$")
    list(PREPEND command ${VESORAN_WITH_X})
  elseif(arg_DISPLAY STREQUAL "WAYLAND")
    list(PREPEND command ${VESORAN_WITH_WAYLAND})
  elseif(DEFINED arg_DISPLAY AND NOT arg_DISPLAY STREQUAL "NONE")
    message(FATAL_ERROR "vesoran_add_test(${name}): DISPLAY ${arg_DISPLAY} is none of X, WM, BARE, WAYLAND, NONE")
  endif()

  # A fixed locale, and no input method from the host session.
  if(DEFINED arg_LOCALE AND NOT arg_LOCALE STREQUAL "SYSTEM")
    list(APPEND env LC_ALL=${arg_LOCALE} QT_IM_MODULE=)
  endif()
  list(APPEND env ${arg_ENV})
  if(runner AND WIN32 AND CMAKE_CROSSCOMPILING)
    vesoran_wine_environment(wine ${runner})
    list(APPEND env ${wine})
  endif()
  if(NOT DEFINED arg_LABELS AND name MATCHES "^([^.]+)\\.")
    set(arg_LABELS ${CMAKE_MATCH_1})
  endif()
  set(properties ${arg_PROPERTIES})
  if(DEFINED arg_TIMEOUT)
    list(PREPEND properties TIMEOUT ${arg_TIMEOUT})
  endif()
  set(test_command ${command} PARENT_SCOPE)
  set(test_environment ${env} PARENT_SCOPE)
  set(test_labels ${arg_LABELS} PARENT_SCOPE)
  set(test_properties ${properties} PARENT_SCOPE)
endfunction()

function(vesoran_add_test_rows prefix)
  set(passed_on LOCALE TIMEOUT ARGS ENV LABELS PROPERTIES)  # to vesoran_test_run as they are
  cmake_parse_arguments(PARSE_ARGV 1 rows "" "TARGET;FUNCTION;DISPLAY;LOCALE;TIMEOUT"
    "ROW_DISPLAYS;ARGS;ENV;LABELS;PROPERTIES")
  if(rows_UNPARSED_ARGUMENTS OR NOT DEFINED rows_TARGET OR NOT DEFINED rows_FUNCTION)
    message(FATAL_ERROR "vesoran_add_test_rows(${prefix}): give TARGET and FUNCTION, and only the options above")
  endif()
  set(options "")
  foreach(option IN LISTS passed_on)
    if(DEFINED rows_${option})
      list(APPEND options ${option} ${rows_${option}})
    endif()
  endforeach()
  # How a row runs under each display named, and under the others' (the given or the default).
  set(displays "${rows_DISPLAY}")
  set(script "")
  set(pairs ${rows_ROW_DISPLAYS})
  while(pairs)
    list(POP_FRONT pairs row display)
    string(APPEND script "set(\"display_${row}\" ${display})\n")
    list(APPEND displays ${display})
  endwhile()
  list(REMOVE_DUPLICATES displays)
  foreach(display IN LISTS displays)
    set(display_option "")
    if(display)
      set(display_option DISPLAY ${display})
    endif()
    vesoran_test_run(${prefix} TARGET ${rows_TARGET} ${display_option} ${options})
    foreach(part command environment labels properties)
      string(APPEND script "set(${part}_${display}")
      foreach(item IN LISTS test_${part})
        string(APPEND script " [==[${item}]==]")
      endforeach()
      string(APPEND script ")\n")
    endforeach()
  endforeach()
  # Run by CTest as it starts: the rows as the built test lists them, "Class function row".
  string(APPEND script "
execute_process(COMMAND \"${CMAKE_COMMAND}\" -E env QT_QPA_PLATFORM=offscreen ${CMAKE_CROSSCOMPILING_EMULATOR}
  \"$<TARGET_FILE:${rows_TARGET}>\" -datatags OUTPUT_VARIABLE tags RESULT_VARIABLE result ERROR_VARIABLE errors)
string(REGEX MATCHALL \"[^\\n]+\" tags \"\${tags}\")
set(found FALSE)
foreach(tag IN LISTS tags)
  if(NOT tag MATCHES \"^[^ ]+ ${rows_FUNCTION} (.+)$\")
    continue()
  endif()
  set(row \"\${CMAKE_MATCH_1}\")
  set(name \"${prefix}.\${row}\")
  set(display \"${rows_DISPLAY}\")
  if(DEFINED \"display_\${row}\")
    set(display \"\${display_\${row}}\")
  endif()
  add_test(\"\${name}\" \${command_\${display}} \"${rows_FUNCTION}:\${row}\")
  set_tests_properties(\"\${name}\" PROPERTIES ENVIRONMENT \"\${environment_\${display}}\"
    LABELS \"\${labels_\${display}}\" \${properties_\${display}})
  set(found TRUE)
endforeach()
if(NOT found)
  add_test(\"${prefix}\" \"${CMAKE_COMMAND}\" -E echo
    \"$<TARGET_FILE_NAME:${rows_TARGET}> -datatags (status \${result}) listed no row of ${rows_FUNCTION}: \${errors}\")
  set_tests_properties(\"${prefix}\" PROPERTIES WILL_FAIL TRUE)
endif()
")
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${prefix}.rows.cmake)
  file(GENERATE OUTPUT ${file} CONTENT "${script}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()
