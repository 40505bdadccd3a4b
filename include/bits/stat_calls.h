/*
 * bits/stat_calls.h: the calls of sys/stat.h that set a file's mode or make
 * a folder (the standard layer), declared by sys/stat.h.
 *
 * Each is one system call and gives POSIX's result, -1 with errno on
 * failure; umask cannot fail and returns the previous mask. fchmodat takes
 * no flag but AT_SYMLINK_NOFOLLOW, which it refuses with EOPNOTSUPP (Linux
 * cannot change a link's mode; glibc answers so for a link and changes any
 * other file through /proc); any other flag is EINVAL.
 */
#ifndef MINNOW_BITS_STAT_CALLS_H
#define MINNOW_BITS_STAT_CALLS_H
#pragma GCC system_header

#include <sys/types.h>

#ifdef __cplusplus
extern "C" {
#endif

int mkdir(const char *path, mode_t mode);
int mkdirat(int dirfd, const char *path, mode_t mode);
int chmod(const char *path, mode_t mode);
int fchmod(int fd, mode_t mode);
int fchmodat(int dirfd, const char *path, mode_t mode, int flags);
mode_t umask(mode_t mask);

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_BITS_STAT_CALLS_H */
