/* SPDX-License-Identifier: MIT */
// Included where a test hands a formatter formats outside its directive set,
// or arguments that do not match them, on purpose (what minnow does with
// them is the point): silences the compiler's format check until
// odd_formats_end.h. Plain preprocessor lines, so freestanding test programs
// can include it too.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
#pragma GCC diagnostic ignored "-Wformat-extra-args"
#pragma GCC diagnostic ignored "-Wformat-zero-length"
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wformat-overflow"
#endif
