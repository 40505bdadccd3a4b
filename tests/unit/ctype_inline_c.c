/* SPDX-License-Identifier: MIT */
/* The inline forms of ctype.h as a C program sees them. */
#define INLINE_TABLE ctype_inline_c
#include "ctype_inline.inc"
