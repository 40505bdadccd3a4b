// SPDX-License-Identifier: MIT
// Calls on paths: access, links, folders, the working folder, owners, modes
// and the *at forms. One system call each (the legacy one where x86-64 has
// it, as glibc makes it), with POSIX's -1 and errno.

#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../internal/posix_call.h"

using namespace minnow;

// The kernel tests the real user and group ids, not the effective ones, so in a set-user-ID
// program the answer can differ from what opening the file would give.
extern "C" int access(const char *path, int mode) {
  return posix_int(syscall2(nr::access, word(path), mode));
}
extern "C" int faccessat(int dirfd, const char *path, int mode, int flags) {
  // The faccessat system call has no flags parameter, so only a call with flags 0 can go through
  // it; other flags need faccessat2, or they would be silently dropped.
  if (flags == 0) return posix_int(syscall3(nr::faccessat, dirfd, word(path), mode));
  return posix_int(syscall4(nr::faccessat2, dirfd, word(path), mode, flags));
}

extern "C" int unlink(const char *path) { return posix_int(syscall1(nr::unlink, word(path))); }
// With AT_REMOVEDIR in flags the kernel removes an empty folder, as rmdir does; without it a
// folder is refused.
extern "C" int unlinkat(int dirfd, const char *path, int flags) {
  return posix_int(syscall3(nr::unlinkat, dirfd, word(path), flags));
}
extern "C" int rmdir(const char *path) { return posix_int(syscall1(nr::rmdir, word(path))); }
extern "C" int mkdir(const char *path, mode_t mode) {
  return posix_int(syscall2(nr::mkdir, word(path), mode));
}
extern "C" int mkdirat(int dirfd, const char *path, mode_t mode) {
  return posix_int(syscall3(nr::mkdirat, dirfd, word(path), mode));
}
// Each relative path is resolved against its own descriptor; an absolute path ignores its
// descriptor.
extern "C" int renameat(int fromfd, const char *from, int tofd, const char *to) {
  return posix_int(syscall4(nr::renameat, fromfd, word(from), tofd, word(to)));
}

extern "C" int chdir(const char *path) { return posix_int(syscall1(nr::chdir, word(path))); }
extern "C" int fchdir(int fd) { return posix_int(syscall1(nr::fchdir, fd)); }

extern "C" int link(const char *from, const char *to) {
  return posix_int(syscall2(nr::link, word(from), word(to)));
}
extern "C" int linkat(int fromfd, const char *from, int tofd, const char *to, int flags) {
  return posix_int(syscall5(nr::linkat, fromfd, word(from), tofd, word(to), flags));
}
// The target is stored as text and not looked up, so a link to a missing file succeeds.
extern "C" int symlink(const char *target, const char *path) {
  return posix_int(syscall2(nr::symlink, word(target), word(path)));
}
extern "C" int symlinkat(const char *target, int dirfd, const char *path) {
  return posix_int(syscall3(nr::symlinkat, word(target), dirfd, word(path)));
}
// The result is the number of bytes stored, with no terminator added. A result equal to size may
// mean the target was cut short.
extern "C" ssize_t readlink(const char *__restrict path, char *__restrict buf, size_t size) {
  return posix_result(syscall3(nr::readlink, word(path), word(buf), static_cast<long>(size)));
}
extern "C" ssize_t readlinkat(int dirfd, const char *__restrict path, char *__restrict buf,
                              size_t size) {
  return posix_result(
      syscall4(nr::readlinkat, dirfd, word(path), word(buf), static_cast<long>(size)));
}

extern "C" int truncate(const char *path, off_t length) {
  return posix_int(syscall2(nr::truncate, word(path), length));
}
// The large-file name: the same function, every length having 64 bits.
extern "C" int truncate64(const char *path, off64_t length) __attribute__((alias("truncate")));

extern "C" int chmod(const char *path, mode_t mode) {
  return posix_int(syscall2(nr::chmod, word(path), mode));
}
extern "C" int fchmod(int fd, mode_t mode) { return posix_int(syscall2(nr::fchmod, fd, mode)); }
// Linux changes no link's mode; glibc refuses the flag for links with
// EOPNOTSUPP and goes through /proc for other files. minnow refuses it.
extern "C" int fchmodat(int dirfd, const char *path, mode_t mode, int flags) {
  if (flags != 0) {
    // AT_SYMLINK_NOFOLLOW alone leaves no bits after the mask and gives EOPNOTSUPP; any other bit,
    // alone or beside it, gives EINVAL.
    errno = (flags & ~AT_SYMLINK_NOFOLLOW) != 0 ? EINVAL : EOPNOTSUPP;
    return -1;
  }
  // The system call takes no flags, which is why nonzero ones must be turned away before this
  // point.
  return posix_int(syscall3(nr::fchmodat, dirfd, word(path), mode));
}
// umask cannot fail: the raw result is the previous mask, so it skips posix_int and leaves errno
// alone.
extern "C" mode_t umask(mode_t mask) { return static_cast<mode_t>(syscall1(nr::umask, mask)); }

// An owner or group of -1 leaves that id unchanged; it arrives here as 4294967295, and the kernel
// reads the same 32 bits.
extern "C" int chown(const char *path, uid_t owner, gid_t group) {
  return posix_int(syscall3(nr::chown, word(path), owner, group));
}
extern "C" int fchown(int fd, uid_t owner, gid_t group) {
  return posix_int(syscall3(nr::fchown, fd, owner, group));
}
// Unlike chown, this changes a symbolic link itself instead of the file it leads to.
extern "C" int lchown(const char *path, uid_t owner, gid_t group) {
  return posix_int(syscall3(nr::lchown, word(path), owner, group));
}
extern "C" int fchownat(int dirfd, const char *path, uid_t owner, gid_t group, int flags) {
  return posix_int(syscall5(nr::fchownat, dirfd, word(path), owner, group, flags));
}

