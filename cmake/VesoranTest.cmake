# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# How every test here is registered with CTest: vesoran_add_test. It knows the ways a test is run
# (its display server, the Wine runner of the Windows builds, the locale), so a test's folder says
# only what differs.
#
# vesoran_add_test(NAME
#     {TARGET target [GTEST] [ARGS arg...] | COMMAND command [arg...]}
#     [DISPLAY X|WM|BARE|WAYLAND|NONE] [FUNCTIONS function...] [EXCEPT function...]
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
# - FUNCTIONS: the Qt Test functions to run (function or function:row), in their order; EXCEPT:
#   every test function of the target's source but these. Without either, the program runs all.
# - LOCALE: the locale a Qt Test runs in (LC_ALL), with no input method from the host session;
#   C.UTF-8 unless given; SYSTEM leaves both to the system. Other tests get neither.
# - ENV: more environment; TIMEOUT: 120 s for a Qt Test unless given, CTest's own otherwise;
#   LABELS: the part of NAME before its first dot unless given; PROPERTIES: any other of CTest's
#   test properties.
#
# Under Wine (the Windows builds) a program runs through the toolchain's emulator,
# scripts/wine-run.sh, which vesoran_wine_test (cmake/windows.cmake) tells what the program needs
# and which runner's summary proves that it ran.
get_filename_component(VESORAN_WITH_X ${CMAKE_CURRENT_LIST_DIR}/../scripts/with-x.sh ABSOLUTE)
get_filename_component(VESORAN_WITH_WAYLAND ${CMAKE_CURRENT_LIST_DIR}/../scripts/with-wayland.sh ABSOLUTE)

function(vesoran_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "GTEST" "TARGET;DISPLAY;LOCALE;TIMEOUT"
    "ARGS;COMMAND;FUNCTIONS;EXCEPT;ENV;LABELS;PROPERTIES")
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
  if(arg_EXCEPT)
    get_target_property(sources ${arg_TARGET} SOURCES)
    get_target_property(folder ${arg_TARGET} SOURCE_DIR)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    vesoran_qt_test_functions(functions ${folder}/${sources})
    list(REMOVE_ITEM functions ${arg_EXCEPT})
    list(APPEND arg_FUNCTIONS ${functions})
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
  add_test(NAME ${name} COMMAND ${command})

  # A fixed locale, and no input method from the host session.
  if(DEFINED arg_LOCALE AND NOT arg_LOCALE STREQUAL "SYSTEM")
    list(APPEND env LC_ALL=${arg_LOCALE} QT_IM_MODULE=)
  endif()
  list(APPEND env ${arg_ENV})
  if(env)
    set_property(TEST ${name} PROPERTY ENVIRONMENT ${env})
  endif()
  if(DEFINED arg_TIMEOUT)
    set_property(TEST ${name} PROPERTY TIMEOUT ${arg_TIMEOUT})
  endif()
  if(NOT DEFINED arg_LABELS AND name MATCHES "^([^.]+)\\.")
    set(arg_LABELS ${CMAKE_MATCH_1})
  endif()
  if(arg_LABELS)
    set_property(TEST ${name} PROPERTY LABELS ${arg_LABELS})
  endif()
  if(arg_PROPERTIES)
    set_tests_properties(${name} PROPERTIES ${arg_PROPERTIES})
  endif()
  if(runner AND WIN32 AND CMAKE_CROSSCOMPILING)
    vesoran_wine_test(${name} ${runner})
  endif()
endfunction()

# vesoran_qt_test_functions(VAR SOURCE): the test functions of the Qt Test in SOURCE, in their
# order: the private slots of its test class, but for the _data functions and Qt Test's own
# init, cleanup, initTestCase and cleanupTestCase. CMake configures again when SOURCE changes.
function(vesoran_qt_test_functions var source)
  vesoran_read_test_slots(slots ${source})
  string(REGEX MATCHALL "\n    void [A-Za-z0-9_]+\\(" found "${slots}")
  list(TRANSFORM found REPLACE "^\n    void ([A-Za-z0-9_]+)\\($" "\\1")
  list(FILTER found EXCLUDE REGEX "_data$|^(init|cleanup|initTestCase|cleanupTestCase)$")
  if(NOT found)
    message(FATAL_ERROR "No test functions under \"private slots:\" in ${source}")
  endif()
  set(${var} ${found} PARENT_SCOPE)
endfunction()

# vesoran_qt_test_rows(VAR SOURCE FUNCTION): the names of the data rows that FUNCTION_data gives
# in SOURCE (QTest::newRow("name")), in their order.
function(vesoran_qt_test_rows var source function)
  vesoran_read_test_slots(slots ${source})
  if(NOT slots MATCHES "\n    void ${function}_data\\(\\)[^\n]*(.*)$")
    message(FATAL_ERROR "No ${function}_data() in ${source}")
  endif()
  # Its body: up to the next function.
  string(REGEX REPLACE "\n    void .*" "" body "${CMAKE_MATCH_1}")
  string(REGEX MATCHALL "QTest::newRow\\(\"[^\"]*\"\\)" rows "${body}")
  list(TRANSFORM rows REPLACE "^QTest::newRow\\(\"([^\"]*)\"\\)$" "\\1")
  set(${var} ${rows} PARENT_SCOPE)
endfunction()

# The part of a Qt Test's source after "private slots:", to the next access specifier or the end
# of its class, as .clang-format lays it out (members indented by four).
function(vesoran_read_test_slots var source)
  get_filename_component(source ${source} ABSOLUTE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  file(READ ${source} text)
  if(NOT text MATCHES "\nprivate slots:(.*)$")
    message(FATAL_ERROR "No \"private slots:\" in ${source}")
  endif()
  string(REGEX REPLACE "\n(};|private:|public:|protected:).*" "" text "${CMAKE_MATCH_1}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()
