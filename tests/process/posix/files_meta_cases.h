/* SPDX-License-Identifier: MIT */
/* Files' status and memory mappings: one line per call. Available to the
 * calls, besides those of files_cases.h (dir, at(n), fd on "f" holding
 * "minnow"):
 *   st      a struct stat
 *   map     the last mapping made here (a char pointer) */
#pragma once

/* clang-format off */
#define files_meta_CASES(CASE)                                                                                               \
  /*   call                                                        result  errno    system call      rdi        rsi   rdx   r10 */ \
  CASE(stat(at("missing"), &st),                                   -1,     ENOENT,  __NR_newfstatat, AT_FDCWD,  ANY,  ANY,  0)    \
  CASE(stat(at("f"), &st),                                         0,      0,       __NR_newfstatat, AT_FDCWD,  ANY,  ANY,  0)    \
  CASE(stat(at("f/x"), &st),                                       -1,     ENOTDIR, __NR_newfstatat, AT_FDCWD,  ANY,  ANY,  0)    \
  CASE(fstat(fd, &st),                                             0,      0,       __NR_fstat,      fd,        ANY,  ANY,  ANY)  \
  CASE(fstat(-1, &st),                                             -1,     EBADF,   __NR_fstat,      -1,        ANY,  ANY,  ANY)  \
  CASE(lstat(at("f"), &st),                                        0,      0,       __NR_newfstatat, AT_FDCWD,  ANY,  ANY,  AT_SYMLINK_NOFOLLOW) \
  CASE(lstat(at("missing"), &st),                                  -1,     ENOENT,  __NR_newfstatat, AT_FDCWD,  ANY,  ANY,  AT_SYMLINK_NOFOLLOW) \
  CASE(fstatat(AT_FDCWD, at("f"), &st, AT_SYMLINK_NOFOLLOW),       0,      0,       __NR_newfstatat, AT_FDCWD,  ANY,  ANY,  AT_SYMLINK_NOFOLLOW) \
  CASE(fstatat(fd, "x", &st, 0),                                   -1,     ENOTDIR, __NR_newfstatat, fd,        ANY,  ANY,  0)    \
  CASE(fstatat(-1, "x", &st, AT_SYMLINK_NOFOLLOW),                 -1,     EBADF,   __NR_newfstatat, -1,        ANY,  ANY,  AT_SYMLINK_NOFOLLOW) \
  CASE(map = mmap(0, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0),                                \
                                                                   ANY,    0,       __NR_mmap,       0,         4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS) \
  CASE(mmap(0, 4096, PROT_READ, MAP_PRIVATE, -1, 0),               -1,     EBADF,   __NR_mmap,       0,         4096, PROT_READ, MAP_PRIVATE) \
  CASE(mmap(0, 0, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0),  -1,     EINVAL,  __NR_mmap,       0,         0,    PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS) \
  CASE(mprotect(map, 4096, PROT_READ),                             0,      0,       __NR_mprotect,   ANY,       4096, PROT_READ, ANY) \
  CASE(mprotect(map + 1, 4096, PROT_READ),                         -1,     EINVAL,  __NR_mprotect,   ANY,       4096, PROT_READ, ANY) \
  CASE(madvise(map, 4096, MADV_DONTNEED),                          0,      0,       __NR_madvise,    ANY,       4096, MADV_DONTNEED, ANY) \
  CASE(madvise(map, 4096, 9999),                                   -1,     EINVAL,  __NR_madvise,    ANY,       4096, 9999, ANY)  \
  CASE(map = mremap(map, 4096, 8192, MREMAP_MAYMOVE),              ANY,    0,       __NR_mremap,     ANY,       4096, 8192, MREMAP_MAYMOVE) \
  CASE(mremap(map, 8192, 16384, 0x100),                            -1,     EINVAL,  __NR_mremap,     ANY,       8192, 16384, 0x100) \
  CASE(munmap(map, 8192),                                          0,      0,       __NR_munmap,     ANY,       8192, ANY,  ANY)  \
  CASE(mremap(map, 4096, 8192, 0),                                 -1,     EFAULT,  __NR_mremap,     ANY,       4096, 8192, 0)    \
  CASE(munmap(map + 1, 4096),                                      -1,     EINVAL,  __NR_munmap,     ANY,       4096, ANY,  ANY)  \
  CASE(map = mmap(0, 4096, PROT_READ, MAP_SHARED, fd, 0),          ANY,    0,       __NR_mmap,       0,         4096, PROT_READ, MAP_SHARED)
/* clang-format on */
