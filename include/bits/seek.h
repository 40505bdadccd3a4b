/* SPDX-License-Identifier: MIT */
/* The origins of lseek, shared by stdio.h, unistd.h and fcntl.h. */
#pragma GCC system_header
#ifndef SEEK_SET
#define SEEK_SET 0
#define SEEK_CUR 1
#define SEEK_END 2
#endif
