/* SPDX-License-Identifier: MIT */
/* stdbool.h for C programs on minnow. */
#ifndef MINNOW_STDBOOL_H
#define MINNOW_STDBOOL_H
#pragma GCC system_header

#if !defined(__STDC_VERSION__) || __STDC_VERSION__ < 202311L
#define bool _Bool
#define true 1
#define false 0
#endif
#define __bool_true_false_are_defined 1

#endif /* MINNOW_STDBOOL_H */
