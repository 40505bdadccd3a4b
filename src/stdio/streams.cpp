// SPDX-License-Identifier: MIT
// Streams on files: opening and closing, buffering modes, and the files
// stdio.h names (remove, rename, tmpfile).
//
// Streams on files are fully buffered; their output is written when the
// buffer fills, on fflush, fclose or a seek, before the stream reads, and
// when main returns (stream_exit.cpp). A closed stream's object and buffer
// are kept for the next stream opened: the exact core's heap never takes
// memory back, and in standard mode the next fopen needs no allocation.

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "../internal/stream.h"
#include "../internal/syscall.h"
#include "../internal/allocate.h"
#include "../internal/secure.h"

MINNOW_GIVES_DESCRIPTORS();

using namespace minnow;

namespace {

// Closed stream objects of the heap, each with its buffer, for reuse.
FILE *spares = nullptr;

constexpr int new_file_mode = 0666;  // before the umask, as C libraries create files

// Opens path for a stream with open(2)'s flags; -1 with errno on failure.
int open_path(const char *path, int flags) {
  return static_cast<int>(posix_result(open(path, flags, new_file_mode)));
}

}  // namespace


namespace minnow {

int open_flags(const char *mode, unsigned *access) {
  int flags;
  switch (*mode) {
    case 'r': flags = O_RDONLY; *access = stream_flag::read; break;
    case 'w': flags = O_WRONLY | O_CREAT | O_TRUNC; *access = stream_flag::write; break;
    case 'a':
      flags = O_WRONLY | O_CREAT | O_APPEND;
      *access = stream_flag::write | stream_flag::append;
      break;
    default: errno = EINVAL; return -1;
  }
  // The modifiers, in any order: '+' (update), 'x' (the file must be new),
  // 'e' (close on exec), 'b' (no meaning on Linux); anything else is ignored,
  // as glibc ignores it.
  for (const char *p = mode + 1; *p != 0; p++) {
    if (*p == '+') {
      flags = (flags & ~O_ACCMODE) | O_RDWR;
      *access |= stream_flag::read | stream_flag::write;
    } else if (*p == 'x') {
      flags |= O_EXCL;
    } else if (*p == 'e') {
      flags |= O_CLOEXEC;
    }
  }
  return flags;
}

FILE *stream_new(int fd, unsigned access) {
  FILE *f = spares;
  if (f != nullptr) {
    spares = f->next;
  } else {
    // The object, then the pushback room, then the buffer, in one block.
    void *block = minnow::allocate(sizeof(__minnow_file) + unget_room + BUFSIZ);
    if (block == nullptr) {
      errno = ENOMEM;
      return nullptr;
    }
    f = static_cast<FILE *>(block);
    f->buf = static_cast<unsigned char *>(block) + sizeof(__minnow_file) + unget_room;
    f->size = BUFSIZ;
  }
  f->rpos = f->rend = f->wbase = f->wpos = f->wend = nullptr;
  f->fd = fd;
  f->flags = access | stream_flag::spare | stream_flag::mark;
  f->mode = _IOFBF;
  f->next = nullptr;
  stream_chain(f);
  return f;
}

}  // namespace minnow

extern "C" {

FILE *fopen(const char *path, const char *mode) {
  unsigned access;
  const int flags = open_flags(mode, &access);
  if (flags < 0) return nullptr;
  const int fd = open_path(path, flags);
  if (fd < 0) return nullptr;
  FILE *f = stream_new(fd, access);
  if (f == nullptr) close(fd);
  return f;
}

// A stream on an open descriptor. As glibc does, the mode must not ask for
// access the descriptor lacks (EINVAL), 'a' turns on O_APPEND and 'e'
// close-on-exec; 'w' truncates nothing.
FILE *fdopen(int fd, const char *mode) {
  unsigned access;
  const int flags = open_flags(mode, &access);
  if (flags < 0) return nullptr;
  const long status = posix_result(syscall2(nr::fcntl, fd, F_GETFL));
  if (status < 0) return nullptr;
  const long held = status & O_ACCMODE;
  if (((access & stream_flag::read) && held == O_WRONLY) ||
      ((access & stream_flag::write) && held == O_RDONLY)) {
    errno = EINVAL;
    return nullptr;
  }
  if ((flags & O_APPEND) && !(status & O_APPEND))
    syscall3(nr::fcntl, fd, F_SETFL, status | O_APPEND);
  if (flags & O_CLOEXEC) syscall3(nr::fcntl, fd, F_SETFD, FD_CLOEXEC);
  return stream_new(fd, access);
}

int fileno(FILE *f) {
  check_stream(f, "fileno");
  if (f->fd < 0) {
    errno = EBADF;
    return -1;
  }
  return f->fd;
}

// Writes out what is pending and closes the descriptor. The object is kept
// for the next stream opened (the standard streams' objects stay where they
// are, closed); its check mark goes with the other flags, so that a second
// fclose of it, or any other use, ends the program.
int fclose(FILE *f) {
  check_stream(f, "fclose");
  bool ok = stream_settle(f);
  // A stream without a descriptor (closed by a failed freopen) answers EOF,
  // as glibc's does.
  if (f->fd < 0 || posix_result(close(f->fd)) < 0) ok = false;
  if (f->flags & stream_flag::chained) stream_unchain(f);
  f->fd = -1;
  f->rpos = f->rend = f->wbase = f->wpos = f->wend = nullptr;
  f->flags &= stream_flag::spare;
  if (f->flags & stream_flag::spare) {
    f->next = spares;
    spares = f;
  }
  return ok ? 0 : EOF;
}

// The same stream object on another file (or, with a null path, on the same
// file in another mode, reopened through /proc/self/fd as glibc does). The
// old descriptor is closed whatever happens; on failure the stream is closed
// too and the result is null.
FILE *freopen(const char *path, const char *mode, FILE *f) {
  check_stream(f, "freopen");
  stream_settle(f);
  char self[32];
  if (path == nullptr) {
    char digits[16];
    char *d = digits + sizeof digits;
    *--d = 0;
    unsigned n = static_cast<unsigned>(f->fd);
    do *--d = static_cast<char>('0' + n % 10); while ((n /= 10) != 0);
    strcpy(self, "/proc/self/fd/");
    strcat(self, d);
    path = self;
  }
  unsigned access;
  const int flags = open_flags(mode, &access);
  int fd = flags < 0 ? -1 : open_path(path, flags & ~O_CLOEXEC);
  const int old = f->fd;
  if (fd >= 0 && fd != old && old >= 0) {
    // Keep the descriptor number: stdin stays 0, stdout 1.
    if (syscall3(nr::dup3, fd, old, flags & O_CLOEXEC) >= 0) {
      close(fd);
      fd = old;
    }
  } else if (old >= 0 && fd != old) {
    close(old);
  }
  const unsigned kept = f->flags & (stream_flag::spare | stream_flag::chained | stream_flag::mark);
  if (fd < 0) {
    if (kept & stream_flag::chained) stream_unchain(f);
    f->fd = -1;
    // Closed, but still a stream object: fclose takes it back, as glibc's
    // does after a failed freopen.
    f->flags = kept & (stream_flag::spare | stream_flag::mark);
    return nullptr;
  }
  f->fd = fd;
  f->flags = kept | access;
  f->rpos = f->rend = f->wbase = f->wpos = f->wend = nullptr;
  return f;
}

// The buffering mode, at any time (pending output is written first). With
// a buffer of the caller's, at least 16 bytes long, the stream uses it (its
// first bytes as pushback room); with none, the stream keeps its own.
int setvbuf(FILE *f, char *buffer, int mode, size_t size) {
  check_stream(f, "setvbuf");
  if (mode != _IOFBF && mode != _IOLBF && mode != _IONBF) {
    errno = EINVAL;
    return -1;
  }
  if (!stream_settle(f)) return -1;
  if (buffer != nullptr && mode != _IONBF && size >= 2 * unget_room) {
    f->buf = reinterpret_cast<unsigned char *>(buffer) + unget_room;
    f->size = size - unget_room;
    f->flags &= ~stream_flag::spare;  // the object may not be reused with this buffer
  }
  f->mode = mode;
  f->flags &= ~stream_flag::undecided;  // the program's choice stands
  if (mode != _IONBF) stream_chain(f);
  return 0;
}

void setbuf(FILE *f, char *buffer) {
  check_stream(f, "setbuf");
  setvbuf(f, buffer, buffer != nullptr ? _IOFBF : _IONBF, BUFSIZ);
}

int remove(const char *path) {
  long r = syscall1(nr::unlink, word(path));
  if (r == -EISDIR) r = syscall1(nr::rmdir, word(path));
  return static_cast<int>(posix_result(r));
}

int rename(const char *from, const char *to) {
  return static_cast<int>(posix_result(syscall2(nr::rename, word(from), word(to))));
}

// A new file open for update that no name reaches, gone when closed: an
// unnamed file in /tmp (O_TMPFILE) or, where the file system cannot make
// one, a new file unlinked at once.
FILE *tmpfile(void) {
  int fd = static_cast<int>(syscall3(nr::open, word("/tmp"), O_TMPFILE | O_RDWR, 0600));
  if (fd < 0) {
    char name[] = "/tmp/tmpf0000000000000000";
    for (int attempt = 0; attempt < 100 && fd < 0; attempt++) {
      unsigned long long bits = 0;
      syscall3(nr::getrandom, word(&bits), sizeof bits, 0);
      for (char *p = name + 9; *p != 0; p++, bits >>= 4)
        *p = "0123456789abcdef"[bits & 15];
      fd = static_cast<int>(syscall3(nr::open, word(name), O_RDWR | O_CREAT | O_EXCL, 0600));
      if (fd >= 0) syscall1(nr::unlink, word(name));
      else if (fd != -EEXIST) break;
    }
    if (fd < 0) {
      errno = -fd;
      return nullptr;
    }
  }
  FILE *f = stream_new(fd, stream_flag::read | stream_flag::write);
  if (f == nullptr) close(fd);
  return f;
}

// The large-file names: the same functions, every stream's offsets having
// 64 bits already.
FILE *fopen64(const char *path, const char *mode) __attribute__((alias("fopen")));
FILE *freopen64(const char *path, const char *mode, FILE *f) __attribute__((alias("freopen")));
FILE *tmpfile64(void) __attribute__((alias("tmpfile")));

}  // extern "C"
