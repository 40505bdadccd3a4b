/* SPDX-License-Identifier: MIT */
// Ends what odd_formats_begin.h began: the format check is back.
#pragma GCC diagnostic pop
