// SPDX-License-Identifier: MIT
// builtin_rewrites.c compiled as C++, on the host's C headers as minnow's
// hosted C++ path passes them through (bits/standard_hosted.h).
#include "builtin_rewrites.c"
