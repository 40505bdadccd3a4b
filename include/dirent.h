/* SPDX-License-Identifier: MIT */
/*
 * dirent.h: reading folders (opendir, fdopendir, readdir, rewinddir,
 * closedir, dirfd) with glibc's x86-64 struct dirent and DT_* types.
 *
 * DIR is opaque. opendir opens the folder with O_RDONLY | O_DIRECTORY |
 * O_CLOEXEC; fdopendir takes over an open descriptor after checking that it
 * is a folder (ENOTDIR otherwise) open for reading (EINVAL for O_WRONLY).
 * readdir reads entries in batches with getdents64 into the DIR's buffer and
 * hands back pointers into it, in the order the kernel gives them (the order
 * of `ls -f`), "." and ".." included; each is valid until the next readdir,
 * rewinddir or closedir on the same DIR. At the end of the folder readdir
 * returns a null pointer and leaves errno alone; on an error it sets errno.
 * closedir closes the descriptor; the DIR and its buffer are kept for the
 * next opendir or fdopendir, so opening and closing folders in a loop uses
 * no more memory than one DIR, in the exact core too, whose heap takes
 * nothing back.
 *
 * With _LARGEFILE64_SOURCE or _GNU_SOURCE, as in glibc, struct dirent64
 * (struct dirent's layout) and readdir64, the same function as readdir.
 *
 * Where minnow differs from glibc: no readdir_r, telldir, seekdir,
 * scandir or alphasort; not thread-safe.
 */
#ifndef MINNOW_DIRENT_H
#define MINNOW_DIRENT_H
#pragma GCC system_header
#include "bits/minnow.h"

#ifdef MINNOW_HOSTED_CXX
#if defined(__has_include_next)
#if __has_include_next(<dirent.h>)
#define MINNOW_DIRENT_H_FROM_HOST 1
#include_next <dirent.h>
#endif
#endif
#endif

#ifndef MINNOW_DIRENT_H_FROM_HOST

#include <sys/types.h>

/* One entry as getdents64 writes it: d_name ends with a zero byte, and
 * d_reclen counts the whole record (records are shorter than this struct). */
struct dirent {
  ino_t d_ino;
  off_t d_off;
  unsigned short d_reclen;
  unsigned char d_type;
  char d_name[256];
};

#if defined(_LARGEFILE64_SOURCE) || defined(_GNU_SOURCE)
struct dirent64 {
  ino64_t d_ino;
  off64_t d_off;
  unsigned short d_reclen;
  unsigned char d_type;
  char d_name[256];
};
#endif

#define DT_UNKNOWN 0
#define DT_FIFO 1
#define DT_CHR 2
#define DT_DIR 4
#define DT_BLK 6
#define DT_REG 8
#define DT_LNK 10
#define DT_SOCK 12
#define DT_WHT 14
/* Between st_mode's file type and d_type. */
#define IFTODT(mode) (((mode) & 0170000) >> 12)
#define DTTOIF(type) ((type) << 12)

typedef struct __minnow_dir DIR;

#ifdef __cplusplus
extern "C" {
#endif

DIR *opendir(const char *path);
DIR *fdopendir(int fd);
struct dirent *readdir(DIR *dir);
#if defined(_LARGEFILE64_SOURCE) || defined(_GNU_SOURCE)
struct dirent64 *readdir64(DIR *dir);
#endif
void rewinddir(DIR *dir);
int closedir(DIR *dir);
int dirfd(DIR *dir);

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_DIRENT_H_FROM_HOST */

#endif /* MINNOW_DIRENT_H */
