/* SPDX-License-Identifier: MIT */
// The kernel's interface for the standard layer and the C++ runtime: the
// call numbers, one inline helper per number of arguments, and the step
// from a raw result to POSIX's -1 and errno (which code that must not touch
// errno simply does not call). The core (minnow.cpp) keeps its own helpers:
// its objects must not depend on the standard layer.
#pragma once

#include <errno.h>

namespace minnow {

namespace nr {
// These are the x86-64 numbers. The kernel numbers its calls separately for each architecture, so
// neither they nor the registers used below carry over to another one.
constexpr long read = 0;
constexpr long write = 1;
constexpr long open = 2;
constexpr long close = 3;
constexpr long stat = 4;
constexpr long fstat = 5;
constexpr long lstat = 6;
constexpr long poll = 7;
constexpr long lseek = 8;
constexpr long mmap = 9;
constexpr long mprotect = 10;
constexpr long munmap = 11;
// The rt_ signal calls that take a signal set also take its size in bytes, 8 for the kernel's
// 64-bit set; another size fails with EINVAL.
constexpr long rt_sigaction = 13;
constexpr long rt_sigprocmask = 14;
constexpr long rt_sigreturn = 15;
constexpr long ioctl = 16;
constexpr long pread64 = 17;
constexpr long pwrite64 = 18;
constexpr long readv = 19;
constexpr long writev = 20;
constexpr long access = 21;
constexpr long pipe = 22;
constexpr long mremap = 25;
constexpr long madvise = 28;
constexpr long dup = 32;
constexpr long dup2 = 33;
constexpr long pause = 34;
constexpr long nanosleep = 35;
constexpr long alarm = 37;
constexpr long getpid = 39;
constexpr long socket = 41;
constexpr long connect = 42;
constexpr long accept = 43;
constexpr long sendto = 44;
constexpr long recvfrom = 45;
constexpr long sendmsg = 46;
constexpr long recvmsg = 47;
constexpr long shutdown = 48;
constexpr long bind = 49;
constexpr long listen = 50;
constexpr long getsockname = 51;
constexpr long getpeername = 52;
constexpr long socketpair = 53;
constexpr long setsockopt = 54;
constexpr long getsockopt = 55;
constexpr long fork = 57;
// The child runs on the parent's stack until it execs or exits, so a function that makes this call
// must not return in the child: the parent would come back to an overwritten frame.
constexpr long vfork = 58;
constexpr long execve = 59;
constexpr long wait4 = 61;
constexpr long kill = 62;
constexpr long uname = 63;
constexpr long fcntl = 72;
constexpr long fsync = 74;
constexpr long fdatasync = 75;
constexpr long truncate = 76;
constexpr long ftruncate = 77;
// The raw result is the length of the path with its NUL, not a pointer as in the C function.
constexpr long getcwd = 79;
constexpr long chdir = 80;
constexpr long fchdir = 81;
constexpr long rename = 82;
constexpr long mkdir = 83;
constexpr long rmdir = 84;
constexpr long link = 86;
constexpr long unlink = 87;
constexpr long symlink = 88;
constexpr long readlink = 89;
constexpr long chmod = 90;
constexpr long fchmod = 91;
constexpr long chown = 92;
constexpr long fchown = 93;
constexpr long lchown = 94;
constexpr long umask = 95;
constexpr long getuid = 102;
constexpr long getgid = 104;
constexpr long geteuid = 107;
constexpr long getegid = 108;
constexpr long setpgid = 109;
constexpr long getppid = 110;
constexpr long getpgrp = 111;
constexpr long setsid = 112;
constexpr long getpgid = 121;
constexpr long getsid = 124;
constexpr long rt_sigpending = 127;
constexpr long rt_sigsuspend = 130;
constexpr long gettid = 186;
constexpr long getdents64 = 217;
// Ends every thread of the process, not just the calling one.
constexpr long exit_group = 231;
constexpr long tgkill = 234;
constexpr long openat = 257;
constexpr long mkdirat = 258;
constexpr long fchownat = 260;
constexpr long newfstatat = 262;
constexpr long unlinkat = 263;
constexpr long renameat = 264;
constexpr long linkat = 265;
constexpr long symlinkat = 266;
constexpr long readlinkat = 267;
// The kernel's call has no flags argument, and neither has faccessat; faccessat2 is the one that
// takes flags.
constexpr long fchmodat = 268;
constexpr long faccessat = 269;
constexpr long ppoll = 271;
constexpr long accept4 = 288;
constexpr long dup3 = 292;
constexpr long pipe2 = 293;
constexpr long getrandom = 318;
constexpr long faccessat2 = 439;
}  // namespace nr

// The number goes in and the result comes back in rax. The instruction itself overwrites rcx
// (return address) and r11 (flags), hence the clobbers. volatile keeps a call whose result is
// unused.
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

// For write(1, p, 5), rax and rdi both hold 1, rsi holds p and rdx 5. The compiler sees p only as
// a number, so the "memory" clobber is what makes it store the buffer before the call and reload
// it after.
inline long syscall3(long n, long a, long b, long c) {
  long ret;
  asm volatile("syscall" : "=a"(ret) : "a"(n), "D"(a), "S"(b), "d"(c) : "rcx", "r11", "memory");
  return ret;
}

inline long syscall4(long n, long a, long b, long c, long d) {
  long ret;
  // The fourth argument travels in r10, since the instruction destroys rcx, where a C call would
  // put it. No constraint letter names r10, so a variable bound to the register feeds the "r"
  // operand.
  register long r10 asm("r10") = d;
  asm volatile("syscall"
               : "=a"(ret)
               : "a"(n), "D"(a), "S"(b), "d"(c), "r"(r10)
               : "rcx", "r11", "memory");
  return ret;
}

inline long syscall5(long n, long a, long b, long c, long d, long e) {
  long ret;
  register long r10 asm("r10") = d;
  register long r8 asm("r8") = e;
  asm volatile("syscall"
               : "=a"(ret)
               : "a"(n), "D"(a), "S"(b), "d"(c), "r"(r10), "r"(r8)
               : "rcx", "r11", "memory");
  return ret;
}

// Six is the most arguments a call can take; mmap uses them all.
inline long syscall6(long n, long a, long b, long c, long d, long e, long f) {
  long ret;
  register long r10 asm("r10") = d;
  register long r8 asm("r8") = e;
  register long r9 asm("r9") = f;
  asm volatile("syscall"
               : "=a"(ret)
               : "a"(n), "D"(a), "S"(b), "d"(c), "r"(r10), "r"(r8), "r"(r9)
               : "rcx", "r11", "memory");
  return ret;
}

// A pointer as the integer the helpers take; null becomes 0.
template <typename T>
inline long word(T *p) {
  return reinterpret_cast<long>(p);
}

// A raw result (a failure is -errno, from -4095 to -1) as POSIX gives it:
// the result itself, or -1 with errno set.
inline long posix_result(long raw) {
  // Both bounds matter: -2 becomes -1 with errno 2 (ENOENT), while -4096 is passed through as a
  // result. errno is left alone on success.
  if (raw < 0 && raw > -4096) {
    errno = static_cast<int>(-raw);
    return -1;
  }
  return raw;
}

}  // namespace minnow
