// The kernel's interface for the standard layer and the C++ runtime: the
// call numbers, one inline helper per number of arguments, and the step
// from a raw result to POSIX's -1 and errno (which code that must not touch
// errno simply does not call). The core (minnow.cpp) keeps its own helpers:
// its objects must not depend on the standard layer.
#pragma once

#include <errno.h>

namespace minnow {

namespace nr {
constexpr long read = 0;
constexpr long write = 1;
constexpr long open = 2;
constexpr long close = 3;
constexpr long lseek = 8;
constexpr long rt_sigaction = 13;
constexpr long rt_sigprocmask = 14;
constexpr long ioctl = 16;
constexpr long access = 21;
constexpr long getpid = 39;
constexpr long fork = 57;
constexpr long execve = 59;
constexpr long wait4 = 61;
constexpr long kill = 62;
constexpr long fcntl = 72;
constexpr long rename = 82;
constexpr long rmdir = 84;
constexpr long unlink = 87;
constexpr long exit_group = 231;
constexpr long dup3 = 292;
constexpr long getrandom = 318;
}  // namespace nr

inline long syscall0(long n) {
  long ret;
  asm volatile("syscall" : "=a"(ret) : "a"(n) : "rcx", "r11", "memory");
  return ret;
}

inline long syscall1(long n, long a) {
  long ret;
  asm volatile("syscall" : "=a"(ret) : "a"(n), "D"(a) : "rcx", "r11", "memory");
  return ret;
}

inline long syscall2(long n, long a, long b) {
  long ret;
  asm volatile("syscall" : "=a"(ret) : "a"(n), "D"(a), "S"(b) : "rcx", "r11", "memory");
  return ret;
}

inline long syscall3(long n, long a, long b, long c) {
  long ret;
  asm volatile("syscall" : "=a"(ret) : "a"(n), "D"(a), "S"(b), "d"(c) : "rcx", "r11", "memory");
  return ret;
}

inline long syscall4(long n, long a, long b, long c, long d) {
  long ret;
  register long r10 asm("r10") = d;
  asm volatile("syscall"
               : "=a"(ret)
               : "a"(n), "D"(a), "S"(b), "d"(c), "r"(r10)
               : "rcx", "r11", "memory");
  return ret;
}

template <typename T>
inline long word(T *p) {
  return reinterpret_cast<long>(p);
}

// A raw result (a failure is -errno, from -4095 to -1) as POSIX gives it:
// the result itself, or -1 with errno set.
inline long posix_result(long raw) {
  if (raw < 0 && raw > -4096) {
    errno = static_cast<int>(-raw);
    return -1;
  }
  return raw;
}

}  // namespace minnow
