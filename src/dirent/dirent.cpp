// SPDX-License-Identifier: MIT
// Reading folders: a DIR holds the folder's descriptor and a buffer that
// getdents64 fills with a batch of entries, which readdir hands out one at a
// time as pointers into the buffer (the kernel's records are struct dirent's
// first fields, so no copy is made).
//
// A closed DIR (with its buffer) is kept on a list of spares and given to
// the next opendir or fdopendir: the exact core's heap never takes memory
// back, and in standard mode the next opendir needs no allocation.

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../internal/syscall.h"
#include "../internal/allocate.h"
#include "../internal/secure.h"

MINNOW_GIVES_DESCRIPTORS();

using namespace minnow;

struct __minnow_dir {
  int fd;
  unsigned pos;  // the next record's offset in the buffer
  unsigned end;  // the end of what the last getdents64 wrote
  __minnow_dir *next_spare;
  alignas(8) unsigned char buffer[32768];
};

namespace {

DIR *spares = nullptr;

// A DIR reading fd from its start: a spare if there is one, else a new one
// from the heap (null with ENOMEM when the heap is exhausted).
DIR *dir_new(int fd) {
  DIR *d = spares;
  if (d != nullptr) {
    spares = d->next_spare;
  } else {
    d = static_cast<DIR *>(minnow::allocate(sizeof(DIR)));
    if (d == nullptr) {
      errno = ENOMEM;
      return nullptr;
    }
  }
  d->fd = fd;
  d->pos = d->end = 0;
  d->next_spare = nullptr;
  return d;
}

}  // namespace

extern "C" {

DIR *opendir(const char *path) {
  const int fd = static_cast<int>(posix_result(open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC)));
  if (fd < 0) return nullptr;
  DIR *d = dir_new(fd);
  if (d == nullptr) close(fd);
  return d;
}

// As glibc's: the descriptor must be a folder (ENOTDIR) not open for
// writing only (EINVAL); its flags and position are left as they are.
DIR *fdopendir(int fd) {
  struct stat st;
  if (fstat(fd, &st) < 0) return nullptr;
  if (!S_ISDIR(st.st_mode)) {
    errno = ENOTDIR;
    return nullptr;
  }
  const long flags = posix_result(syscall2(nr::fcntl, fd, F_GETFL));
  if (flags < 0) return nullptr;
  if ((flags & O_ACCMODE) == O_WRONLY) {
    errno = EINVAL;
    return nullptr;
  }
  return dir_new(fd);
}

// The next entry, or null at the end (errno untouched) or on an error
// (errno set). A folder removed while it is read ends as glibc ends it:
// getdents64's ENOENT is the end, not an error.
struct dirent *readdir(DIR *d) {
  if (d->pos >= d->end) {
    const long n = syscall3(nr::getdents64, d->fd, word(d->buffer), sizeof d->buffer);
    if (n <= 0) {
      if (n != -ENOENT) posix_result(n);
      return nullptr;
    }
    d->pos = 0;
    d->end = static_cast<unsigned>(n);
  }
  auto *entry = reinterpret_cast<struct dirent *>(d->buffer + d->pos);
  d->pos += entry->d_reclen;
  return entry;
}

// The large-file name: the same function, struct dirent64 being struct
// dirent's layout.
struct dirent64 *readdir64(DIR *d) __attribute__((alias("readdir")));

void rewinddir(DIR *d) {
  lseek(d->fd, 0, SEEK_SET);
  d->pos = d->end = 0;
}

int closedir(DIR *d) {
  const int result = static_cast<int>(posix_result(close(d->fd)));
  d->fd = -1;
  d->next_spare = spares;
  spares = d;
  return result;
}

int dirfd(DIR *d) { return d->fd; }

}  // extern "C"
