// SPDX-License-Identifier: MIT
// fork and the process's identities: one system call each. fork is the
// plain system call (minnow keeps no per-process state that a child would
// need refreshed: getpid asks the kernel every time); vfork is the same
// function, which POSIX allows, so a vfork child may do anything a fork
// child may. The identity getters cannot fail.

#include <sys/types.h>
#include <unistd.h>

#include "../internal/syscall.h"

using minnow::posix_result;
using minnow::syscall0;
using minnow::syscall2;
namespace nr = minnow::nr;

extern "C" pid_t fork(void) { return static_cast<pid_t>(posix_result(syscall0(nr::fork))); }

extern "C" pid_t vfork(void) __attribute__((alias("fork")));

// getpid as standard mode gives it (unistd.h names it __minnow_posix_getpid
// there), standing in for the exact core's getpid (src/core/minnow.cpp): the
// same system call, which cannot fail.
extern "C" pid_t __minnow_posix_getpid(void) { return static_cast<pid_t>(syscall0(nr::getpid)); }

extern "C" pid_t getppid(void) { return static_cast<pid_t>(syscall0(nr::getppid)); }
extern "C" uid_t getuid(void) { return static_cast<uid_t>(syscall0(nr::getuid)); }
extern "C" uid_t geteuid(void) { return static_cast<uid_t>(syscall0(nr::geteuid)); }
extern "C" gid_t getgid(void) { return static_cast<gid_t>(syscall0(nr::getgid)); }
extern "C" gid_t getegid(void) { return static_cast<gid_t>(syscall0(nr::getegid)); }
extern "C" pid_t getpgrp(void) { return static_cast<pid_t>(syscall0(nr::getpgrp)); }

extern "C" pid_t setsid(void) { return static_cast<pid_t>(posix_result(syscall0(nr::setsid))); }

extern "C" int setpgid(pid_t pid, pid_t pgid) {
  return static_cast<int>(posix_result(syscall2(nr::setpgid, pid, pgid)));
}
