/* SPDX-License-Identifier: MIT */
#ifndef UNITS_CONVERT_H
#define UNITS_CONVERT_H

/* The value in unit `to` of value in unit `from`, or 0 with *known = 0 when
   either unit is not known. Lengths: m, km, mi, ft, in; temperatures: C, F, K. */
double convert(double value, const char *from, const char *to, int *known);
#endif
