/* SPDX-License-Identifier: MIT */
/*
 * bits/unistd_posix.h: the rest of unistd.h, declared by unistd.h (the
 * standard layer): processes, descriptors, paths and the host name.
 *
 * Each returns POSIX's result: on failure -1 (a null pointer for getcwd)
 * with errno set, and errno left alone on success. Most are one system
 * call, the one glibc makes on x86-64 Linux; nothing is retried.
 *
 *   fork       the fork system call; no atfork handlers (minnow has none) and
 *              stdio buffers are not flushed, as in glibc. vfork is fork.
 *   _exit      the exit_group system call, the same function as _Exit.
 *   exec*      execv and execl use environ; execvp, execvpe and execlp search
 *              PATH ("/bin:/usr/bin" when unset) as glibc does: a name with a
 *              slash is run as given; EACCES on one entry is remembered and
 *              reported if nothing is found; ENOENT, ENOTDIR, ESTALE, ENODEV
 *              and ETIMEDOUT go on to the next entry; any other error ends
 *              the search. A file the kernel cannot run (ENOEXEC) is handed
 *              to /bin/sh. The execl forms collect their arguments on the
 *              stack (from the heap past 64), with no limit of their own.
 *   getcwd     with a null buffer, the GNU form: the result comes from
 *              malloc, of size bytes, or of PATH_MAX when size is 0.
 *   isatty     asks the terminal for its settings (TCGETS): 1, or 0 with
 *              errno (ENOTTY, EBADF).
 *   gethostname  the node name from uname; when it does not fit in len
 *              bytes, the first len bytes are copied, unterminated, and the
 *              result is -1 with ENAMETOOLONG, as glibc does.
 *   faccessat  flags of 0 are the faccessat system call, other flags
 *              faccessat2 (Linux 5.8), which glibc tries first.
 *
 * execvpe, dup3 and pipe2 are declared without _GNU_SOURCE. pread64,
 * pwrite64, truncate64 and ftruncate64 come with _LARGEFILE64_SOURCE or
 * _GNU_SOURCE, as in glibc: the same functions as pread, pwrite, truncate
 * and ftruncate.
 */
#ifndef MINNOW_BITS_UNISTD_POSIX_H
#define MINNOW_BITS_UNISTD_POSIX_H
#pragma GCC system_header

#include <stddef.h>
#include <sys/types.h>

#ifdef __cplusplus
extern "C" {
#define MINNOW_NORETURN [[noreturn]]
#else
#define MINNOW_NORETURN _Noreturn
#endif

pid_t fork(void);
pid_t vfork(void);
int execve(const char *path, char *const argv[], char *const envp[]);
int execv(const char *path, char *const argv[]);
int execvp(const char *file, char *const argv[]);
int execvpe(const char *file, char *const argv[], char *const envp[]);
int execl(const char *path, const char *arg, ...);
int execlp(const char *file, const char *arg, ...);
int execle(const char *path, const char *arg, ...);
MINNOW_NORETURN void _exit(int status);
#undef MINNOW_NORETURN

pid_t getppid(void);
uid_t getuid(void);
uid_t geteuid(void);
gid_t getgid(void);
gid_t getegid(void);
pid_t setsid(void);
int setpgid(pid_t pid, pid_t pgid);
pid_t getpgrp(void);

int dup(int fd);
int dup2(int fd, int target);
int dup3(int fd, int target, int flags);
int pipe(int fds[2]);
int pipe2(int fds[2], int flags);
int isatty(int fd);
ssize_t pread(int fd, void *buf, size_t count, off_t offset);
ssize_t pwrite(int fd, const void *buf, size_t count, off_t offset);
int fsync(int fd);
int fdatasync(int fd);
int truncate(const char *path, off_t length);
int ftruncate(int fd, off_t length);
#if defined(_LARGEFILE64_SOURCE) || defined(_GNU_SOURCE)
ssize_t pread64(int fd, void *buf, size_t count, off64_t offset);
ssize_t pwrite64(int fd, const void *buf, size_t count, off64_t offset);
int truncate64(const char *path, off64_t length);
int ftruncate64(int fd, off64_t length);
#endif

int access(const char *path, int mode);
int faccessat(int dirfd, const char *path, int mode, int flags);
int unlink(const char *path);
int unlinkat(int dirfd, const char *path, int flags);
int rmdir(const char *path);
int chdir(const char *path);
int fchdir(int fd);
char *getcwd(char *buf, size_t size);
int link(const char *from, const char *to);
int linkat(int fromfd, const char *from, int tofd, const char *to, int flags);
int symlink(const char *target, const char *path);
int symlinkat(const char *target, int dirfd, const char *path);
ssize_t readlink(const char *__restrict path, char *__restrict buf, size_t size);
ssize_t readlinkat(int dirfd, const char *__restrict path, char *__restrict buf, size_t size);
int chown(const char *path, uid_t owner, gid_t group);
int fchown(int fd, uid_t owner, gid_t group);
int lchown(const char *path, uid_t owner, gid_t group);
int fchownat(int dirfd, const char *path, uid_t owner, gid_t group, int flags);

int gethostname(char *name, size_t len);

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_BITS_UNISTD_POSIX_H */
