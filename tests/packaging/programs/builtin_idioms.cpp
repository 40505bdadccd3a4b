// SPDX-License-Identifier: MIT
// builtin_idioms.c compiled as C++: minnow-c++, minnow-core-c++ and the
// CMake package's C++ flags.
#include "builtin_idioms.c"
