# SPDX-License-Identifier: MIT
# Test registration: minnow_add_test registers every test of the suite.
#
# Every test name reads BUILD.LAYER.Group.Behaviour, where BUILD names the
# compiler and the build type (GNU-Release, Clang-Release, GNU-MinSizeRel),
# so one ctest run covers several build trees side by side; every test
# carries its layer as a label, so `ctest -L unit` (or -R) picks a layer:
#   unit       hosted GoogleTest programs against the renamed library object,
#              and the fuzz targets' deterministic replays of their corpora
#   process    freestanding programs run through the real kernel, traced
#   artifact   the shipped object, the demo file, the headers
#   packaging  the installed tree, consumer projects, examples, the README
#   fuzz-long  the fuzz targets under libFuzzer for a while (clang), against
#              the reference model and glibc

set(MINNOW_TEST_BUILD "${CMAKE_CXX_COMPILER_ID}-${CMAKE_BUILD_TYPE}")
# The sanitizers of the instrumented unit tests and the fuzz replays.
set(MINNOW_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all)
# Every Python checker runs through this one dispatcher.
set(MINNOW_CHECKER ${PROJECT_SOURCE_DIR}/tests/support/check.py)

# minnow_add_test(LAYER Group <one of the three forms> [ENVIRONMENT VAR=value...]
#                 [FIXTURES_SETUP fixture] [FIXTURES_REQUIRED fixture] [COST seconds])
#   GTEST target
#       one test per GoogleTest case of target, named LAYER.Group.Suite.Case
#       (Group may be "-" for none)
#   CHECKER script.py [ARGS args...] CHECKS check:Behaviour...
#       one test per check of a Python checker, run through the dispatcher
#       as `check.py script.py check args...`
#   NAME Behaviour COMMAND command args...
#       one test running a command
# FIXTURES_SETUP makes the tests what sets up a fixture of this build tree
# (ctest's fixtures: their names are the tree's own, so trees side by side
# in one run keep theirs apart), FIXTURES_REQUIRED makes them need one:
# ctest runs the setup first, and adds it to a run that picks only tests
# needing it. COST is about how many seconds a test takes: ctest starts the
# costliest first, which keeps a long test from starting last when a run
# has no recorded times yet (a fresh clone).
function(minnow_add_test layer group)
  cmake_parse_arguments(T "" "GTEST;CHECKER;NAME;FIXTURES_SETUP;FIXTURES_REQUIRED;COST"
                        "ARGS;CHECKS;COMMAND;ENVIRONMENT" ${ARGN})
  set(prefix ${MINNOW_TEST_BUILD}.${layer})
  if(NOT group STREQUAL "-")
    string(APPEND prefix .${group})
  endif()
  set(properties LABELS ${layer})
  if(T_ENVIRONMENT)
    list(APPEND properties ENVIRONMENT "${T_ENVIRONMENT}")
  endif()
  if(T_FIXTURES_SETUP)
    list(APPEND properties FIXTURES_SETUP ${MINNOW_TEST_BUILD}.${T_FIXTURES_SETUP})
  endif()
  if(T_FIXTURES_REQUIRED)
    list(APPEND properties FIXTURES_REQUIRED ${MINNOW_TEST_BUILD}.${T_FIXTURES_REQUIRED})
  endif()
  if(T_COST)
    list(APPEND properties COST ${T_COST})
  endif()

  if(T_GTEST)
    gtest_discover_tests(${T_GTEST} TEST_PREFIX ${prefix}. NO_PRETTY_VALUES
      PROPERTIES ${properties} DISCOVERY_TIMEOUT 30)
  elseif(T_CHECKER)
    foreach(pair ${T_CHECKS})
      string(REPLACE ":" ";" pair ${pair})
      list(GET pair 0 check)
      list(GET pair 1 behaviour)
      add_test(NAME ${prefix}.${behaviour}
        COMMAND ${Python3_EXECUTABLE} ${MINNOW_CHECKER}
                ${CMAKE_CURRENT_SOURCE_DIR}/${T_CHECKER} ${check} ${T_ARGS})
      set_tests_properties(${prefix}.${behaviour} PROPERTIES ${properties})
    endforeach()
  elseif(T_NAME AND T_COMMAND)
    add_test(NAME ${prefix}.${T_NAME} COMMAND ${T_COMMAND})
    set_tests_properties(${prefix}.${T_NAME} PROPERTIES ${properties})
  else()
    message(FATAL_ERROR "minnow_add_test: give GTEST, CHECKER or NAME with COMMAND")
  endif()
endfunction()

# minnow_add_gtest_program(TARGET [OBJECT renamed-target] SOURCES...): a
# hosted GoogleTest program linked with the renamed library object and the
# test support library. Register its cases with minnow_add_test(... GTEST).
function(minnow_add_gtest_program target)
  cmake_parse_arguments(GT "" "OBJECT" "" ${ARGN})
  add_executable(${target} ${GT_UNPARSED_ARGUMENTS})
  minnow_link_renamed(${target} OBJECT ${GT_OBJECT})
  target_link_libraries(${target} PRIVATE minnow_test_support minnow_hosted_warnings)
endfunction()

# minnow_add_compared_program(NAME [CORE | STANDARD] SOURCES...): the C or
# C++ program NAME on minnow, built as users build theirs (in standard mode,
# the default, or in the exact core with CORE; STANDARD names the default),
# and NAME_glibc from the same sources on glibc, for a process test to
# compare.
function(minnow_add_compared_program name)
  cmake_parse_arguments(CP "CORE;STANDARD" "" "" ${ARGN})
  if(CP_CORE)
    minnow_add_user_program(${name} CORE ${CP_UNPARSED_ARGUMENTS})
  else()
    minnow_add_user_program(${name} ${CP_UNPARSED_ARGUMENTS})
  endif()
  add_executable(${name}_glibc ${CP_UNPARSED_ARGUMENTS})
  target_link_libraries(${name}_glibc PRIVATE minnow_hosted_warnings)
endfunction()

# minnow_add_process_test(TARGET SOURCE PROGRAMS...): the GoogleTest program
# TARGET, which runs PROGRAMS under the tracer, registered in the process
# layer.
function(minnow_add_process_test target source)
  minnow_add_gtest_program(${target} ${source})
  add_dependencies(${target} ${ARGN})
  minnow_add_test(process - GTEST ${target})
endfunction()
