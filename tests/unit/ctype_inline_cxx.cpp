// SPDX-License-Identifier: MIT
// The inline forms of ctype.h as a freestanding C++ program sees them.
#define INLINE_TABLE ctype_inline_cxx
#include "ctype_inline.inc"
