/*
 * fcntl.h: open and its flags, with their Linux x86-64 values.
 *
 * Unlike POSIX, the function open always has three parameters (no variable
 * argument list); the mode word goes to the kernel unchanged and only matters
 * when the flags create a file. A call with two arguments, as POSIX code
 * writes it (open(path, O_RDONLY)), passes a mode of 0: through a default
 * argument in C++, through a macro named open in C.
 */
#ifndef MINNOW_FCNTL_H
#define MINNOW_FCNTL_H

#include "sys/types.h"

#define O_ACCMODE 0003
#define O_RDONLY 00
#define O_WRONLY 01
#define O_RDWR 02
#define O_CREAT 0100
#define O_EXCL 0200
#define O_NOCTTY 0400
#define O_TRUNC 01000
#define O_APPEND 02000
#define O_NONBLOCK 04000
#define O_NDELAY O_NONBLOCK
#define O_DSYNC 010000
#define O_ASYNC 020000
#define O_DIRECT 040000
#define O_DIRECTORY 0200000
#define O_NOFOLLOW 0400000
#define O_NOATIME 01000000
#define O_CLOEXEC 02000000
#define O_SYNC 04010000
#define O_RSYNC O_SYNC
#define O_PATH 010000000
#define O_TMPFILE 020200000

#include "bits/seek.h"

#ifdef __cplusplus
extern "C" int open(const char *path, int flags, unsigned long mode = 0);
#else
int open(const char *path, int flags, unsigned long mode);
/* open(path, flags) becomes open(path, flags, 0); three arguments pass as they are. */
#define MINNOW_OPEN_3(path, flags, mode, ...) open(path, flags, mode)
#define open(...) MINNOW_OPEN_3(__VA_ARGS__, 0UL, 0)
#endif

#endif /* MINNOW_FCNTL_H */
