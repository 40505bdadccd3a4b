/* SPDX-License-Identifier: MIT */
#ifndef CIRCLE_TABLE_H
#define CIRCLE_TABLE_H
#include <stddef.h>

/* Writes the table of circles of radius 1 .. rows to path; the number of
   lines written, or -1 when the file cannot be written. */
int table_write(const char *path, unsigned rows);
/* Reads the table back: the sum of its areas, and the lines read in *lines. */
double table_sum(const char *path, size_t *lines);
#endif
