// The kernel's interface for the standard layer: one inline helper per
// number of arguments, and the step from a raw result to POSIX's -1 and
// errno. The core (minnow.cpp) keeps its own helpers: its objects must not
// depend on the standard layer.
#pragma once

#include <errno.h>

namespace minnow {

namespace nr {
constexpr long read = 0;
constexpr long write = 1;
constexpr long open = 2;
constexpr long close = 3;
constexpr long lseek = 8;
constexpr long ioctl = 16;
constexpr long getpid = 39;
constexpr long dup3 = 292;
constexpr long fcntl = 72;
constexpr long rename = 82;
constexpr long rmdir = 84;
constexpr long unlink = 87;
constexpr long getrandom = 318;
}  // namespace nr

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
