// SPDX-License-Identifier: MIT
// realpath: the path resolved from the file system itself, as glibc
// resolves it. A relative path starts from getcwd's folder; each component
// is appended in turn to the resolved part ("." skipped, ".." takes the last
// one off, which is sound because that part holds no symbolic link) and
// read with readlink: a link puts its target in front of what is left of
// the path (from / when it is absolute, else from the link's folder), 40
// links at most (ELOOP beyond, glibc's limit); any other failure than
// "not a link" (EINVAL) is the result's (ENOENT, ENOTDIR, EACCES,
// ENAMETOOLONG, ...), and a component followed by a trailing slash, "." or
// ".." must be a folder one can search (stat of it with "/" appended, so a
// file there gives ENOTDIR). No descriptor is opened and /proc is not read,
// so realpath works at the descriptor limit and without /proc.
//
// The resolved part is held to PATH_MAX with its terminator (the kernel
// refuses longer paths with ENAMETOOLONG, which realpath then gives); what
// is left of the path may be any length. A null resolved gets a block from
// malloc, as POSIX asks. A failure leaves resolved as it was, but for
// ENOENT and EACCES, where resolved holds the part resolved up to and
// including the component that is missing or out of reach (empty when the
// working folder is), as glibc leaves it.

#include <errno.h>
#include <stdlib.h>

#include "../internal/allocate.h"
#include "../internal/syscall.h"

namespace {

constexpr size_t path_max = 4096;  // PATH_MAX, the terminator included
constexpr unsigned link_limit = 40;

size_t length(const char *s) {
  size_t n = 0;
  while (s[n] != 0) n++;
  return n;
}

void copy(char *to, const char *from, size_t n) {
  for (size_t i = 0; i < n; i++) to[i] = from[i];
}

// Whether what follows a component (end: empty or from a slash) makes it
// need to be a searchable folder: a trailing slash, or a "." or ".."
// component next.
bool needs_folder(const char *end) {
  while (*end == '/') {
    while (*end == '/') ++end;
    if (*end == 0) return true;
    if (*end != '.') return false;
    ++end;
    if (*end == 0 || *end == '/') return true;
    if (*end == '.' && (end[1] == 0 || end[1] == '/')) return true;
    return false;
  }
  return false;
}

}  // namespace

extern "C" char *realpath(const char *__restrict path, char *__restrict resolved) {
  if (path == nullptr) {
    errno = EINVAL;
    return nullptr;
  }
  if (*path == 0) {
    errno = ENOENT;
    return nullptr;
  }
  char name[path_max];  // the resolved part: name[0, size)
  size_t size;
  if (*path == '/') {
    name[0] = '/';
    size = 1;
  } else {
    const long got = minnow::syscall2(minnow::nr::getcwd, minnow::word(name), sizeof name);
    if (got == -ERANGE) {  // a working folder past PATH_MAX
      errno = ENAMETOOLONG;
      return nullptr;
    }
    if (got < 0 || name[0] != '/') {  // removed, or out of reach ("(unreachable)")
      const int error = got < 0 ? static_cast<int>(-got) : ENOENT;
      if ((error == ENOENT || error == EACCES) && resolved != nullptr) resolved[0] = 0;
      errno = error;
      return nullptr;
    }
    size = length(name);
  }

  char *owned = nullptr;  // what is left of the path, once a link has been read
  const char *p = path;
  unsigned links = 0;
  int error = 0;
  while (*p != 0) {
    while (*p == '/') ++p;
    const char *end = p;
    while (*end != 0 && *end != '/') ++end;
    const size_t n = static_cast<size_t>(end - p);
    if (n == 0) break;
    if (n == 1 && p[0] == '.') {
      p = end;
      continue;
    }
    if (n == 2 && p[0] == '.' && p[1] == '.') {
      if (size > 1)
        for (--size; size > 0 && name[size - 1] != '/'; --size) {
        }
      p = end;
      continue;
    }
    const size_t slash = name[size - 1] == '/' ? 0 : 1;
    if (size + slash + n >= path_max) {
      error = ENAMETOOLONG;
      break;
    }
    if (slash != 0) name[size++] = '/';
    copy(name + size, p, n);
    size += n;
    name[size] = 0;
    char target[path_max];
    const long got = minnow::syscall3(minnow::nr::readlink, minnow::word(name), minnow::word(target),
                                      sizeof target);
    if (got >= 0) {
      if (++links > link_limit) {
        error = ELOOP;
        break;
      }
      if (got == static_cast<long>(sizeof target)) {
        error = ENAMETOOLONG;
        break;
      }
      const size_t target_length = static_cast<size_t>(got);
      const size_t rest = length(end);
      char *next = static_cast<char *>(minnow::allocate(target_length + rest + 1));
      if (next == nullptr) {
        error = ENOMEM;
        break;
      }
      copy(next, target, target_length);
      copy(next + target_length, end, rest + 1);
      minnow::release(owned);
      owned = next;
      end = next;
      if (target[0] == '/') {
        size = 1;
      } else if (size > 1) {
        for (--size; size > 0 && name[size - 1] != '/'; --size) {
        }
      }
    } else if (needs_folder(end)) {
      if (size + 1 >= path_max) {
        error = ENAMETOOLONG;
        break;
      }
      name[size] = '/';
      name[size + 1] = 0;
      alignas(8) unsigned char status[144];  // the kernel's struct stat
      const long checked = minnow::syscall2(minnow::nr::stat, minnow::word(name), minnow::word(status));
      if (checked < 0 && checked != -EOVERFLOW) {
        error = static_cast<int>(-checked);
        break;
      }
    } else if (got != -EINVAL) {
      error = static_cast<int>(-got);
      break;
    }
    p = end;
  }
  minnow::release(owned);

  if (error != 0) {
    name[size] = 0;
    if ((error == ENOENT || error == EACCES) && resolved != nullptr) copy(resolved, name, size + 1);
    errno = error;
    return nullptr;
  }
  if (size > 1 && name[size - 1] == '/') --size;
  name[size] = 0;
  if (resolved == nullptr) {
    resolved = static_cast<char *>(minnow::allocate(size + 1));
    if (resolved == nullptr) {
      errno = ENOMEM;
      return nullptr;
    }
  }
  copy(resolved, name, size + 1);
  return resolved;
}
