/* SPDX-License-Identifier: MIT */
/*
 * bits/fcntl_posix.h: fcntl and openat, declared by fcntl.h (the standard
 * layer), with the commands and the record lock of Linux x86-64.
 *
 * Both give POSIX's result: -1 with errno on failure. fcntl passes its third
 * argument to the kernel as one machine word, whether an int or a pointer
 * (struct flock for the F_*LK commands), as glibc does; F_GETOWN returns the
 * kernel's answer as it stands. openat, like open, always hands the kernel
 * its mode.
 *
 * F_GETLK64, F_SETLK64 and F_SETLKW64 are F_GETLK, F_SETLK and F_SETLKW, as
 * in glibc on x86-64. With _LARGEFILE64_SOURCE or _GNU_SOURCE, struct
 * flock64 (struct flock's fields, offsets already of 64 bits), and fcntl64
 * and openat64, the same functions as fcntl and openat.
 */
#ifndef MINNOW_BITS_FCNTL_POSIX_H
#define MINNOW_BITS_FCNTL_POSIX_H
#pragma GCC system_header

#include <sys/types.h>

#define F_GETLK 5
#define F_SETLK 6
#define F_SETLKW 7
#define F_GETLK64 F_GETLK
#define F_SETLK64 F_SETLK
#define F_SETLKW64 F_SETLKW
#define F_SETOWN 8
#define F_GETOWN 9
#define F_SETSIG 10
#define F_GETSIG 11
#define F_OFD_GETLK 36
#define F_OFD_SETLK 37
#define F_OFD_SETLKW 38
#define F_SETLEASE 1024
#define F_GETLEASE 1025
#define F_NOTIFY 1026
#define F_SETPIPE_SZ 1031
#define F_GETPIPE_SZ 1032
#define F_ADD_SEALS 1033
#define F_GET_SEALS 1034
#define F_RDLCK 0
#define F_WRLCK 1
#define F_UNLCK 2
#define F_SEAL_SEAL 0x0001
#define F_SEAL_SHRINK 0x0002
#define F_SEAL_GROW 0x0004
#define F_SEAL_WRITE 0x0008
#define AT_EMPTY_PATH 0x1000

struct flock {
  short l_type;
  short l_whence;
  off_t l_start;
  off_t l_len;
  pid_t l_pid;
};

#if defined(_LARGEFILE64_SOURCE) || defined(_GNU_SOURCE)
struct flock64 {
  short l_type;
  short l_whence;
  off64_t l_start;
  off64_t l_len;
  pid_t l_pid;
};
#endif

#ifdef __cplusplus
extern "C" {
#endif

int fcntl(int fd, int command, ...);
int openat(int dirfd, const char *path, int flags, ...);
#if defined(_LARGEFILE64_SOURCE) || defined(_GNU_SOURCE)
int fcntl64(int fd, int command, ...);
int openat64(int dirfd, const char *path, int flags, ...);
#endif

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_BITS_FCNTL_POSIX_H */
