/* SPDX-License-Identifier: MIT */
/* bits/file.h: the stream types, shared by stdio.h and the scanf
 * declarations. FILE is opaque: programs hold FILE pointers only. fpos_t
 * has glibc's size (16 bytes), so C++ code compiled against the host's
 * declarations passes the same objects. fpos64_t, with _LARGEFILE64_SOURCE
 * or _GNU_SOURCE, is fpos_t, whose position already has 64 bits. */
#ifndef MINNOW_BITS_FILE_H
#define MINNOW_BITS_FILE_H
#pragma GCC system_header

typedef struct __minnow_file FILE;

typedef struct {
  long long __position;
  int __state[2];
} fpos_t;

#if defined(_LARGEFILE64_SOURCE) || defined(_GNU_SOURCE)
typedef fpos_t fpos64_t;
#endif

#endif /* MINNOW_BITS_FILE_H */
