/* SPDX-License-Identifier: MIT */
// The system-call wrappers: each case is a call, the result it must return,
// and the one system call it must make (its number and argument registers),
// on one line. syscalls.cpp (freestanding) expands each case into the call
// followed by a report of its result; syscalls_test.cpp expands the same
// cases into the expectations and checks them against the registers that a
// ptrace tracer saw.
//
// The cases run in order in one process and may use:
//   fd      a read-write descriptor on a sparse file of sparse_size bytes
//           that starts with "minnow", opened before the first case
//   buffer  8 writable bytes
// ANY marks a register or result that the case does not pin down (addresses,
// the process number).
#pragma once

constexpr unsigned long above_4g = 1UL << 32;  // a count or offset that needs 64 bits
constexpr long sparse_size = 6L << 30;

// clang-format off
#define SYSCALL_CASES(CASE)                                                                     \
  /*   call                                         result         nr  rdi  rsi           rdx */ \
  CASE(write(1, "abc", 3),                          3,              1,  1,  ANY,          3)     \
  CASE(write(1, "abc", 0),                          0,              1,  1,  ANY,          0)     \
  CASE(write(-1, "abc", 3),                         -EBADF,         1, -1,  ANY,          3)     \
  CASE(write(fd, nullptr, 5),                       -EFAULT,        1, fd,  0,            5)     \
  CASE(write(-1, "x", above_4g + 3),                -EBADF,         1, -1,  ANY,          above_4g + 3) \
  CASE(read(-1, nullptr, above_4g + 5),             -EBADF,         0, -1,  0,            above_4g + 5) \
  CASE(read(fd, buffer, 8),                         8,              0, fd,  ANY,          8)     \
  CASE(lseek(fd, above_4g + 7, SEEK_SET),           above_4g + 7,   8, fd,  above_4g + 7, 0)     \
  CASE(lseek(fd, 0, SEEK_END),                      sparse_size,    8, fd,  0,            2)     \
  CASE(read(fd, buffer, 8),                         0,              0, fd,  ANY,          8)     \
  CASE(lseek(fd, -2, 7),                            -EINVAL,        8, fd, -2,            7)     \
  CASE(lseek(-1, -2, -1),                           -EBADF,         8, -1, -2,           -1)     \
  CASE(open("/nonexistent/minnow", O_RDONLY),       -ENOENT,        2, ANY, 0,            0)     \
  CASE(open("/nonexistent/minnow", -1, 0xfffffffffUL), ANY,         2, ANY, -1,           0xfffffffffUL) \
  CASE(close(-1),                                   -EBADF,         3, -1,  ANY,          ANY)   \
  CASE(getpid(),                                    ANY,           39,  0,  ANY,          ANY)   \
  CASE(close(fd),                                   0,              3, fd,  ANY,          ANY)   \
  CASE(close(fd),                                   -EBADF,         3, fd,  ANY,          ANY)
// clang-format on
