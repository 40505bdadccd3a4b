/* SPDX-License-Identifier: MIT */
/* unistd.h, fcntl.h, sys/stat.h, sys/wait.h, sys/uio.h, sys/ioctl.h and
 * sys/utsname.h: one line per call that is one system call. Available to the
 * calls, besides those of files_cases.h (dir, at(n), fd on "f" holding
 * "minnow"):
 *   buffer  a static buffer of 4096 bytes
 *   pair    a static int[2] for pipe and pipe2
 * The lines run in order and build on each other: descriptor 10 is fd's
 * duplicate, the scratch folder gains and loses files and folders, and the
 * process ends as the leader of a process group of its own. */
#pragma once

/* clang-format off */
#define unistd_CASES(CASE)                                                                                                                      \
  /*   call                                                         result               errno         system call      rdi         rsi           rdx       r10 */ \
  /* Duplicates and descriptor flags. */                                                                                                        \
  CASE(dup(-1),                                                     -1,                  EBADF,        __NR_dup,        -1,         ANY,          ANY,      ANY)   \
  CASE(dup2(fd, 10),                                                10,                  0,            __NR_dup2,       fd,         10,           ANY,      ANY)   \
  CASE(dup2(fd, fd),                                                fd,                  0,            __NR_dup2,       fd,         fd,           ANY,      ANY)   \
  CASE(dup2(-1, 10),                                                -1,                  EBADF,        __NR_dup2,       -1,         10,           ANY,      ANY)   \
  CASE(dup3(fd, 10, O_CLOEXEC),                                     10,                  0,            __NR_dup3,       fd,         10,           O_CLOEXEC, ANY)  \
  CASE(dup3(fd, fd, 0),                                             -1,                  EINVAL,       __NR_dup3,       fd,         fd,           0,        ANY)   \
  CASE(fcntl(10, F_GETFD),                                          FD_CLOEXEC,          0,            __NR_fcntl,      10,         F_GETFD,      ANY,      ANY)   \
  CASE(fcntl(10, F_SETFD, 0),                                       0,                   0,            __NR_fcntl,      10,         F_SETFD,      0,        ANY)   \
  CASE(fcntl(10, F_GETFD),                                          0,                   0,            __NR_fcntl,      10,         F_GETFD,      ANY,      ANY)   \
  /* The kernel reports O_LARGEFILE (0100000) on every file of a 64-bit process. */                                                            \
  CASE(fcntl(fd, F_GETFL),                                          O_RDWR | 0100000,    0,            __NR_fcntl,      fd,         F_GETFL,      ANY,      ANY)   \
  CASE(fcntl(fd, F_SETFL, O_APPEND),                                0,                   0,            __NR_fcntl,      fd,         F_SETFL,      O_APPEND, ANY)   \
  CASE(fcntl(fd, F_GETFL),                                          O_RDWR | O_APPEND | 0100000, 0,    __NR_fcntl,      fd,         F_GETFL,      ANY,      ANY)   \
  CASE(fcntl(fd, F_SETFL, 0),                                       0,                   0,            __NR_fcntl,      fd,         F_SETFL,      0,        ANY)   \
  CASE(fcntl(fd, F_DUPFD, 20),                                      20,                  0,            __NR_fcntl,      fd,         F_DUPFD,      20,       ANY)   \
  CASE(fcntl(-1, F_GETFD),                                          -1,                  EBADF,        __NR_fcntl,      -1,         F_GETFD,      ANY,      ANY)   \
  CASE(fcntl(fd, 12345),                                            -1,                  EINVAL,       __NR_fcntl,      fd,         12345,        ANY,      ANY)   \
  /* Pipes. */                                                                                                                                  \
  CASE(pipe(pair),                                                  0,                   0,            __NR_pipe,       ANY,        ANY,          ANY,      ANY)   \
  CASE(pipe2(pair, O_CLOEXEC | O_NONBLOCK),                         0,                   0,            __NR_pipe2,      ANY,        O_CLOEXEC | O_NONBLOCK, ANY, ANY) \
  CASE(pipe2(pair, O_APPEND),                                       -1,                  EINVAL,       __NR_pipe2,      ANY,        O_APPEND,     ANY,      ANY)   \
  /* Positioned and scattered transfers, syncing and truncating. */                                                                            \
  CASE(pread(fd, buffer, 3, 2),                                     3,                   0,            __NR_pread64,    fd,         ANY,          3,        2)     \
  CASE(pwrite(fd, "XY", 2, 6),                                      2,                   0,            __NR_pwrite64,   fd,         ANY,          2,        6)     \
  CASE(pread(fd, buffer, 10, 100),                                  0,                   0,            __NR_pread64,    fd,         ANY,          10,       100)   \
  CASE(pread(-1, buffer, 1, 0),                                     -1,                  EBADF,        __NR_pread64,    -1,         ANY,          1,        0)     \
  CASE(pwrite(fd, buffer, 1, -1),                                   -1,                  EINVAL,       __NR_pwrite64,   fd,         ANY,          1,        -1)    \
  CASE(readv(fd, (struct iovec[]){{NULL, 1}}, 1),                  -1,                  EFAULT,       __NR_readv,      fd,         ANY,          1,        ANY)   \
  CASE(readv(fd, (struct iovec[]){{buffer, 4}, {buffer + 4, 4}}, 2), 8,                  0,            __NR_readv,      fd,         ANY,          2,        ANY)   \
  CASE(writev(fd, (struct iovec[]){{buffer, 2}, {buffer, 1}}, 2),   3,                   0,            __NR_writev,     fd,         ANY,          2,        ANY)   \
  CASE(writev(-1, (struct iovec[]){{buffer, 1}}, 1),                -1,                  EBADF,        __NR_writev,     -1,         ANY,          1,        ANY)   \
  CASE(fsync(fd),                                                   0,                   0,            __NR_fsync,      fd,         ANY,          ANY,      ANY)   \
  CASE(fdatasync(fd),                                               0,                   0,            __NR_fdatasync,  fd,         ANY,          ANY,      ANY)   \
  CASE(fsync(-1),                                                   -1,                  EBADF,        __NR_fsync,      -1,         ANY,          ANY,      ANY)   \
  CASE(ftruncate(fd, 3),                                            0,                   0,            __NR_ftruncate,  fd,         3,            ANY,      ANY)   \
  CASE(ftruncate(fd, -1),                                           -1,                  EINVAL,       __NR_ftruncate,  fd,         -1,           ANY,      ANY)   \
  CASE(pread(fd, buffer, 10, 0),                                    3,                   0,            __NR_pread64,    fd,         ANY,          10,       0)     \
  CASE(truncate(at("f"), 6),                                        0,                   0,            __NR_truncate,   ANY,        6,            ANY,      ANY)   \
  CASE(truncate(at("missing"), 0),                                  -1,                  ENOENT,       __NR_truncate,   ANY,        0,            ANY,      ANY)   \
  /* Access, folders, links and names. */                                                                                                       \
  CASE(access(at("f"), R_OK | W_OK),                                0,                   0,            __NR_access,     ANY,        R_OK | W_OK,  ANY,      ANY)   \
  CASE(access(at("missing"), F_OK),                                 -1,                  ENOENT,       __NR_access,     ANY,        F_OK,         ANY,      ANY)   \
  CASE(faccessat(AT_FDCWD, at("f"), R_OK, 0),                       0,                   0,            __NR_faccessat,  AT_FDCWD,   ANY,          R_OK,     ANY)   \
  CASE(faccessat(AT_FDCWD, at("f"), R_OK, AT_EACCESS),              0,                   0,            __NR_faccessat2, AT_FDCWD,   ANY,          R_OK,     AT_EACCESS) \
  CASE(faccessat(AT_FDCWD, at("missing"), R_OK, AT_SYMLINK_NOFOLLOW), -1,                ENOENT,       __NR_faccessat2, AT_FDCWD,   ANY,          R_OK,     AT_SYMLINK_NOFOLLOW) \
  CASE(faccessat(AT_FDCWD, at("f"), R_OK, 1),                       -1,                  EINVAL,       __NR_faccessat2, AT_FDCWD,   ANY,          R_OK,     1)     \
  CASE(umask(077),                                                  ANY,                 0,            __NR_umask,      077,        ANY,          ANY,      ANY)   \
  CASE(umask(022),                                                  077,                 0,            __NR_umask,      022,        ANY,          ANY,      ANY)   \
  CASE(mkdir(at("d"), 0755),                                        0,                   0,            __NR_mkdir,      ANY,        0755,         ANY,      ANY)   \
  CASE(mkdir(at("d"), 0755),                                        -1,                  EEXIST,       __NR_mkdir,      ANY,        0755,         ANY,      ANY)   \
  CASE(rmdir(at("d")),                                              0,                   0,            __NR_rmdir,      ANY,        ANY,          ANY,      ANY)   \
  CASE(rmdir(at("d")),                                              -1,                  ENOENT,       __NR_rmdir,      ANY,        ANY,          ANY,      ANY)   \
  CASE(rmdir(at("f")),                                              -1,                  ENOTDIR,      __NR_rmdir,      ANY,        ANY,          ANY,      ANY)   \
  CASE(mkdirat(AT_FDCWD, at("d"), 0700),                            0,                   0,            __NR_mkdirat,    AT_FDCWD,   ANY,          0700,     ANY)   \
  CASE(mkdirat(-1, "d", 0700),                                      -1,                  EBADF,        __NR_mkdirat,    -1,         ANY,          0700,     ANY)   \
  CASE(unlinkat(AT_FDCWD, at("d"), 0),                              -1,                  EISDIR,       __NR_unlinkat,   AT_FDCWD,   ANY,          0,        ANY)   \
  CASE(unlinkat(AT_FDCWD, at("d"), AT_REMOVEDIR),                   0,                   0,            __NR_unlinkat,   AT_FDCWD,   ANY,          AT_REMOVEDIR, ANY) \
  CASE(unlinkat(AT_FDCWD, at("d"), 1),                              -1,                  EINVAL,       __NR_unlinkat,   AT_FDCWD,   ANY,          1,        ANY)   \
  CASE(link(at("f"), at("h")),                                      0,                   0,            __NR_link,       ANY,        ANY,          ANY,      ANY)   \
  CASE(link(at("f"), at("h")),                                      -1,                  EEXIST,       __NR_link,       ANY,        ANY,          ANY,      ANY)   \
  CASE(unlink(at("h")),                                             0,                   0,            __NR_unlink,     ANY,        ANY,          ANY,      ANY)   \
  CASE(unlink(at("h")),                                             -1,                  ENOENT,       __NR_unlink,     ANY,        ANY,          ANY,      ANY)   \
  CASE(linkat(AT_FDCWD, at("f"), AT_FDCWD, at("h"), 0),             0,                   0,            __NR_linkat,     AT_FDCWD,   ANY,          AT_FDCWD, ANY)   \
  CASE(linkat(AT_FDCWD, at("f"), AT_FDCWD, at("h"), 1),             -1,                  EINVAL,       __NR_linkat,     AT_FDCWD,   ANY,          AT_FDCWD, ANY)   \
  CASE(unlinkat(AT_FDCWD, at("h"), 0),                              0,                   0,            __NR_unlinkat,   AT_FDCWD,   ANY,          0,        ANY)   \
  CASE(symlink("f", at("s")),                                       0,                   0,            __NR_symlink,    ANY,        ANY,          ANY,      ANY)   \
  CASE(symlink("f", at("s")),                                       -1,                  EEXIST,       __NR_symlink,    ANY,        ANY,          ANY,      ANY)   \
  CASE(readlink(at("s"), buffer, sizeof buffer),                    1,                   0,            __NR_readlink,   ANY,        ANY,          4096,     ANY)   \
  CASE(readlink(at("f"), buffer, sizeof buffer),                    -1,                  EINVAL,       __NR_readlink,   ANY,        ANY,          4096,     ANY)   \
  CASE(symlinkat("missing", AT_FDCWD, at("t")),                     0,                   0,            __NR_symlinkat,  ANY,        AT_FDCWD,     ANY,      ANY)   \
  CASE(readlinkat(AT_FDCWD, at("t"), buffer, 3),                    3,                   0,            __NR_readlinkat, AT_FDCWD,   ANY,          ANY,      3)     \
  CASE(readlinkat(AT_FDCWD, at("missing"), buffer, 3),              -1,                  ENOENT,       __NR_readlinkat, AT_FDCWD,   ANY,          ANY,      3)     \
  CASE(renameat(AT_FDCWD, at("t"), AT_FDCWD, at("u")),              0,                   0,            __NR_renameat,   AT_FDCWD,   ANY,          AT_FDCWD, ANY)   \
  CASE(renameat(AT_FDCWD, at("t"), AT_FDCWD, at("u")),              -1,                  ENOENT,       __NR_renameat,   AT_FDCWD,   ANY,          AT_FDCWD, ANY)   \
  CASE(openat(AT_FDCWD, at("u"), O_RDONLY),                         -1,                  ENOENT,       __NR_openat,     AT_FDCWD,   ANY,          O_RDONLY, 0)     \
  CASE(openat(AT_FDCWD, at("n"), O_WRONLY | O_CREAT | O_EXCL, 0604), ANY,                0,            __NR_openat,     AT_FDCWD,   ANY,          O_WRONLY | O_CREAT | O_EXCL, 0604) \
  CASE(openat(AT_FDCWD, at("n"), O_WRONLY | O_CREAT | O_EXCL, 0604), -1,                 EEXIST,       __NR_openat,     AT_FDCWD,   ANY,          O_WRONLY | O_CREAT | O_EXCL, 0604) \
  /* Owners and modes: -1 leaves an id as it is, which any user may ask. */                                                                    \
  CASE(chown(at("f"), (uid_t)-1, (gid_t)-1),                        0,                   0,            __NR_chown,      ANY,        0xffffffff,   0xffffffff, ANY) \
  CASE(chown(at("missing"), (uid_t)-1, (gid_t)-1),                  -1,                  ENOENT,       __NR_chown,      ANY,        0xffffffff,   0xffffffff, ANY) \
  CASE(fchown(fd, (uid_t)-1, (gid_t)-1),                            0,                   0,            __NR_fchown,     fd,         0xffffffff,   0xffffffff, ANY) \
  CASE(fchown(-1, (uid_t)-1, (gid_t)-1),                            -1,                  EBADF,        __NR_fchown,     -1,         0xffffffff,   0xffffffff, ANY) \
  CASE(lchown(at("s"), (uid_t)-1, (gid_t)-1),                       0,                   0,            __NR_lchown,     ANY,        0xffffffff,   0xffffffff, ANY) \
  CASE(fchownat(AT_FDCWD, at("u"), (uid_t)-1, (gid_t)-1, AT_SYMLINK_NOFOLLOW), 0,        0,            __NR_fchownat,   AT_FDCWD,   ANY,          0xffffffff, 0xffffffff) \
  CASE(fchownat(AT_FDCWD, at("u"), (uid_t)-1, (gid_t)-1, 0),        -1,                  ENOENT,       __NR_fchownat,   AT_FDCWD,   ANY,          0xffffffff, 0xffffffff) \
  CASE(chmod(at("f"), 0600),                                        0,                   0,            __NR_chmod,      ANY,        0600,         ANY,      ANY)   \
  CASE(chmod(at("missing"), 0600),                                  -1,                  ENOENT,       __NR_chmod,      ANY,        0600,         ANY,      ANY)   \
  CASE(fchmod(fd, 0644),                                            0,                   0,            __NR_fchmod,     fd,         0644,         ANY,      ANY)   \
  CASE(fchmod(-1, 0644),                                            -1,                  EBADF,        __NR_fchmod,     -1,         0644,         ANY,      ANY)   \
  CASE(fchmodat(AT_FDCWD, at("f"), 0640, 0),                        0,                   0,            __NR_fchmodat,   AT_FDCWD,   ANY,          0640,     ANY)   \
  CASE(fchmodat(AT_FDCWD, at("missing"), 0640, 0),                  -1,                  ENOENT,       __NR_fchmodat,   AT_FDCWD,   ANY,          0640,     ANY)   \
  /* The working folder. */                                                                                                                     \
  CASE(chdir(dir),                                                  0,                   0,            __NR_chdir,      ANY,        ANY,          ANY,      ANY)   \
  CASE(chdir(at("missing")),                                        -1,                  ENOENT,       __NR_chdir,      ANY,        ANY,          ANY,      ANY)   \
  CASE(getcwd(buffer, 2),                                           0,                   ERANGE,       __NR_getcwd,     ANY,        2,            ANY,      ANY)   \
  CASE(getcwd(buffer, sizeof buffer) == buffer,                     1,                   0,            __NR_getcwd,     ANY,        4096,         ANY,      ANY)   \
  CASE(strcmp(buffer, dir) == 0 && fchdir(fd) == -1,                1,                   ENOTDIR,      __NR_fchdir,     fd,         ANY,          ANY,      ANY)   \
  CASE(fchdir(-1),                                                  -1,                  EBADF,        __NR_fchdir,     -1,         ANY,          ANY,      ANY)   \
  /* Terminals and ioctl. */                                                                                                                    \
  CASE(isatty(fd),                                                  0,                   ENOTTY,       __NR_ioctl,      fd,         TCGETS,       ANY,      ANY)   \
  CASE(isatty(-1),                                                  0,                   EBADF,        __NR_ioctl,      -1,         TCGETS,       ANY,      ANY)   \
  CASE(ioctl(fd, TIOCGWINSZ, buffer),                               -1,                  ENOTTY,       __NR_ioctl,      fd,         TIOCGWINSZ,   ANY,      ANY)   \
  CASE(ioctl(fd, FIONREAD, buffer),                                 0,                   0,            __NR_ioctl,      fd,         FIONREAD,     ANY,      ANY)   \
  /* The system's names. */                                                                                                                     \
  CASE(uname((struct utsname *)buffer),                             0,                   0,            __NR_uname,      ANY,        ANY,          ANY,      ANY)   \
  CASE(strcmp(((struct utsname *)buffer)->sysname, "Linux") == 0 && gethostname(buffer, 0) == -1, 1, ENAMETOOLONG, __NR_uname, ANY, ANY, ANY, ANY) \
  CASE(gethostname(buffer, 65),                                     0,                   0,            __NR_uname,      ANY,        ANY,          ANY,      ANY)   \
  /* The process: ids, groups, sessions, children, exec. */                                                                                     \
  CASE(getuid(),                                                    getuid(),            0,            __NR_getuid,     ANY,        ANY,          ANY,      ANY)   \
  CASE(geteuid(),                                                   geteuid(),           0,            __NR_geteuid,    ANY,        ANY,          ANY,      ANY)   \
  CASE(getgid(),                                                    getgid(),            0,            __NR_getgid,     ANY,        ANY,          ANY,      ANY)   \
  CASE(getegid(),                                                   getegid(),           0,            __NR_getegid,    ANY,        ANY,          ANY,      ANY)   \
  CASE(getppid(),                                                   ANY,                 0,            __NR_getppid,    ANY,        ANY,          ANY,      ANY)   \
  CASE(setpgid(-1, 0),                                              -1,                  EINVAL,       __NR_setpgid,    -1,         0,            ANY,      ANY)   \
  CASE(setpgid(0, 0),                                               0,                   0,            __NR_setpgid,    0,          0,            ANY,      ANY)   \
  CASE(getpgrp(),                                                   ANY,                 0,            __NR_getpgrp,    ANY,        ANY,          ANY,      ANY)   \
  CASE(setsid(),                                                    -1,                  EPERM,        __NR_setsid,     ANY,        ANY,          ANY,      ANY)   \
  CASE(wait(NULL),                                                  -1,                  ECHILD,       __NR_wait4,      -1,         0,            0,        0)     \
  CASE(waitpid(-1, NULL, WNOHANG),                                  -1,                  ECHILD,       __NR_wait4,      -1,         0,            WNOHANG,  0)     \
  CASE(wait4(1, (int *)buffer, 0, (struct rusage *)(buffer + 8)),  -1,                  ECHILD,       __NR_wait4,      1,          ANY,          0,        ANY)   \
  CASE(execve(at("missing"), (char *[]){"missing", NULL}, NULL),    -1,                  ENOENT,       __NR_execve,     ANY,        ANY,          0,        ANY)   \
  CASE(execve(at("f"), (char *[]){"f", NULL}, NULL),                -1,                  EACCES,       __NR_execve,     ANY,        ANY,          0,        ANY)   \
  CASE(execv(dir, (char *[]){"dir", NULL}),                         -1,                  EACCES,       __NR_execve,     ANY,        ANY,          ANY,      ANY)
/* clang-format on */
