# Test registration. Every test name reads COMPILER.LAYER.Group.behaviour and
# every test carries its layer as a label, so one ctest run can cover a g++
# and a clang++ build side by side, and `ctest -L unit` (or -R) picks a layer:
#   unit       hosted GoogleTest programs against the renamed library object
#   process    freestanding programs run through the real kernel, traced
#   artifact   the shipped object, the demo file, the size-optimised build
#   packaging  the installed tree, consumer projects, examples, the README
#   fuzz       the fuzz targets against the reference model

set(MINNOW_TEST_PREFIX "${CMAKE_CXX_COMPILER_ID}.")
# The sanitizers of the instrumented unit tests and the fuzz replays.
set(MINNOW_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all)

# minnow_script_test(LAYER GROUP SCRIPT ARGS... CHECKS check:behaviour...):
# one test per check of a checker script, named after the behaviour it pins
# down. The script runs with python3 when it ends in .py, else directly.
function(minnow_script_test layer group script)
  cmake_parse_arguments(SC "" "" "ARGS;CHECKS" ${ARGN})
  set(runner "")
  if(script MATCHES "\\.py$")
    set(runner ${Python3_EXECUTABLE})
  endif()
  foreach(pair ${SC_CHECKS})
    string(REPLACE ":" ";" pair ${pair})
    list(GET pair 0 check)
    list(GET pair 1 behaviour)
    set(name ${MINNOW_TEST_PREFIX}${layer}.${group}.${behaviour})
    add_test(NAME ${name} COMMAND ${runner} ${CMAKE_CURRENT_SOURCE_DIR}/${script} ${SC_ARGS} ${check})
    set_tests_properties(${name} PROPERTIES LABELS ${layer})
  endforeach()
endfunction()

# minnow_gtest(LAYER NAME [OBJECT renamed-target] SOURCES...): a hosted
# GoogleTest program linked with the renamed library object, one test per case.
function(minnow_gtest layer name)
  cmake_parse_arguments(GT "" "OBJECT" "" ${ARGN})
  add_executable(${name} ${GT_UNPARSED_ARGUMENTS})
  minnow_link_renamed(${name} OBJECT ${GT_OBJECT})
  target_link_libraries(${name} PRIVATE minnow_test_support)
  # The tests hand formatters odd formats on purpose.
  target_compile_options(${name} PRIVATE -Wno-format -Wno-format-extra-args)
  string(REGEX REPLACE "\\..*" "" label ${layer})  # unit.Sanitized is labelled unit
  gtest_discover_tests(${name} TEST_PREFIX ${MINNOW_TEST_PREFIX}${layer}.
    PROPERTIES LABELS ${label} DISCOVERY_TIMEOUT 30)
endfunction()
