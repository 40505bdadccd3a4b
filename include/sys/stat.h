/* SPDX-License-Identifier: MIT */
/*
 * sys/stat.h: a file's status (stat, fstat, lstat, fstatat) in glibc's
 * x86-64 struct stat, the file type tests S_IS*, the mode bits, and the
 * calls that make folders and set modes.
 *
 * struct stat is the kernel's own record on x86-64 (144 bytes), field for
 * field as glibc lays it out, with st_atim, st_mtim and st_ctim as struct
 * timespec and st_atime, st_mtime and st_ctime as macros for their seconds.
 * stat, lstat and fstatat are newfstatat (stat follows a final symbolic
 * link, lstat does not, fstatat takes AT_SYMLINK_NOFOLLOW and AT_EMPTY_PATH);
 * fstat is the fstat call. Each fails with -1 and errno as the kernel says.
 * With _LARGEFILE64_SOURCE or _GNU_SOURCE, as in glibc, struct stat64 (struct
 * stat's layout, field for field, as in glibc on x86-64) and stat64,
 * fstat64, lstat64 and fstatat64, the same functions as stat, fstat, lstat
 * and fstatat: the one record already holds 64-bit sizes.
 * _FILE_OFFSET_BITS=64 changes nothing.
 * utimensat and futimens are not provided (UTIME_NOW and UTIME_OMIT are,
 * for code that passes them on).
 *
 * mkdir, mkdirat, chmod, fchmod and fchmodat are one system call each and
 * give POSIX's result, -1 with errno on failure; umask cannot fail and
 * returns the previous mask. fchmodat takes no flag but
 * AT_SYMLINK_NOFOLLOW, which it refuses with EOPNOTSUPP (Linux cannot change
 * a link's mode; glibc answers so for a link and changes any other file
 * through /proc); any other flag is EINVAL.
 */
#ifndef MINNOW_SYS_STAT_H
#define MINNOW_SYS_STAT_H
#pragma GCC system_header
#include "bits/minnow.h"

#ifdef MINNOW_HOSTED_CXX
#if defined(__has_include_next)
#if __has_include_next(<sys/stat.h>)
#define MINNOW_SYS_STAT_H_FROM_HOST 1
#include_next <sys/stat.h>
#endif
#endif
#endif

#ifndef MINNOW_SYS_STAT_H_FROM_HOST

#include <sys/types.h>
#include "bits/time_types.h"
#include "bits/mode_bits.h"

struct stat {
  dev_t st_dev;
  ino_t st_ino;
  nlink_t st_nlink;
  mode_t st_mode;
  uid_t st_uid;
  gid_t st_gid;
  int __pad0;
  dev_t st_rdev;
  off_t st_size;
  blksize_t st_blksize;
  blkcnt_t st_blocks;
  struct timespec st_atim;
  struct timespec st_mtim;
  struct timespec st_ctim;
  long __minnow_reserved[3];
};

#if defined(_LARGEFILE64_SOURCE) || defined(_GNU_SOURCE)
struct stat64 {
  dev_t st_dev;
  ino64_t st_ino;
  nlink_t st_nlink;
  mode_t st_mode;
  uid_t st_uid;
  gid_t st_gid;
  int __pad0;
  dev_t st_rdev;
  off64_t st_size;
  blksize_t st_blksize;
  blkcnt64_t st_blocks;
  struct timespec st_atim;
  struct timespec st_mtim;
  struct timespec st_ctim;
  long __minnow_reserved[3];
};
#endif

#define st_atime st_atim.tv_sec
#define st_mtime st_mtim.tv_sec
#define st_ctime st_ctim.tv_sec

#define S_ISDIR(mode) (((mode) & S_IFMT) == S_IFDIR)
#define S_ISCHR(mode) (((mode) & S_IFMT) == S_IFCHR)
#define S_ISBLK(mode) (((mode) & S_IFMT) == S_IFBLK)
#define S_ISREG(mode) (((mode) & S_IFMT) == S_IFREG)
#define S_ISFIFO(mode) (((mode) & S_IFMT) == S_IFIFO)
#define S_ISLNK(mode) (((mode) & S_IFMT) == S_IFLNK)
#define S_ISSOCK(mode) (((mode) & S_IFMT) == S_IFSOCK)

#define S_IREAD S_IRUSR
#define S_IWRITE S_IWUSR
#define S_IEXEC S_IXUSR
#define ACCESSPERMS (S_IRWXU | S_IRWXG | S_IRWXO)
#define ALLPERMS (S_ISUID | S_ISGID | S_ISVTX | S_IRWXU | S_IRWXG | S_IRWXO)
#define DEFFILEMODE (S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH)
#define S_BLKSIZE 512

#define UTIME_NOW ((1l << 30) - 1l)
#define UTIME_OMIT ((1l << 30) - 2l)

#ifdef __cplusplus
extern "C" {
#endif

int stat(const char *__restrict path, struct stat *__restrict buf);
int fstat(int fd, struct stat *buf);
int lstat(const char *__restrict path, struct stat *__restrict buf);
int fstatat(int fd, const char *__restrict path, struct stat *__restrict buf, int flags);
#if defined(_LARGEFILE64_SOURCE) || defined(_GNU_SOURCE)
int stat64(const char *__restrict path, struct stat64 *__restrict buf);
int fstat64(int fd, struct stat64 *buf);
int lstat64(const char *__restrict path, struct stat64 *__restrict buf);
int fstatat64(int fd, const char *__restrict path, struct stat64 *__restrict buf, int flags);
#endif

int mkdir(const char *path, mode_t mode);
int mkdirat(int fd, const char *path, mode_t mode);
int chmod(const char *path, mode_t mode);
int fchmod(int fd, mode_t mode);
int fchmodat(int fd, const char *path, mode_t mode, int flags);
mode_t umask(mode_t mask);

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_SYS_STAT_H_FROM_HOST */

#endif /* MINNOW_SYS_STAT_H */
