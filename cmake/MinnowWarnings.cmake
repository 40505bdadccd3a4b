# SPDX-License-Identifier: MIT
# The warning contract. minnow's own code (the library, the start-up code, the
# C++ runtime, the demo, the examples and the freestanding test programs)
# builds without a single warning under both compilers: minnow_warnings makes
# every warning an error. Hosted test code gets the usual set
# (minnow_hosted_warnings). A deliberate exception is silenced where it
# stands, with a comment that says why.
# -Werror holds in minnow's own build only: a project that takes minnow
# in-tree with a newer compiler gets its warnings, not a failed build.
set(MINNOW_WARNING_FLAGS -Wall -Wextra -Wconversion -Wshadow)
if(MINNOW_IS_TOP_LEVEL)
  list(APPEND MINNOW_WARNING_FLAGS -Werror)
endif()
# Hosted tests set options with designated initializers and leave the other
# fields at their defaults, which -Wextra would flag.
set(MINNOW_HOSTED_WARNING_FLAGS -Wall -Wextra -Wno-missing-field-initializers)

add_library(minnow_warnings INTERFACE)
target_compile_options(minnow_warnings INTERFACE
  $<$<COMPILE_LANGUAGE:C,CXX>:${MINNOW_WARNING_FLAGS}>)

add_library(minnow_hosted_warnings INTERFACE)
target_compile_options(minnow_hosted_warnings INTERFACE
  $<$<COMPILE_LANGUAGE:C,CXX>:${MINNOW_HOSTED_WARNING_FLAGS}>)
