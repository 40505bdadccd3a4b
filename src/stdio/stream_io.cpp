// Moving bytes through streams: the write and read windows, character and
// block input and output, lines, pushback, positions and the indicators.

#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "../internal/stream.h"
#include "../internal/syscall.h"
#include "../internal/allocate.h"

using namespace minnow;

namespace {

void copy(unsigned char *to, const unsigned char *from, size_t n) {
  for (size_t i = 0; i < n; i++) to[i] = from[i];
}

void fail(FILE *f, int error) {
  f->flags |= stream_flag::error;
  errno = error;
}

}  // namespace

namespace minnow {

bool write_all(int fd, const unsigned char *p, size_t n, size_t *done) {
  size_t taken = 0;
  bool ok = true;
  while (taken < n) {
    const long r = write(fd, p + taken, n - taken);
    if (r <= 0) {
      // A write that takes nothing without an error (a full device answering
      // 0) would otherwise loop for ever.
      errno = r < 0 ? static_cast<int>(-r) : ENOSPC;
      ok = false;
      break;
    }
    taken += static_cast<size_t>(r);
  }
  *done = taken;
  return ok;
}

bool stream_flush(FILE *f) {
  const size_t pending = static_cast<size_t>(f->wpos - f->wbase);
  if (pending == 0) return true;
  size_t done;
  const bool ok = write_all(f->fd, f->wbase, pending, &done);
  if (ok) {
    f->wpos = f->wbase;
  } else {
    // What was not written stays pending, at the front of the buffer.
    copy(f->wbase, f->wbase + done, pending - done);
    f->wpos = f->wbase + (pending - done);
    f->flags |= stream_flag::error;
  }
  return ok;
}

bool stream_settle(FILE *f) {
  if (f->wbase != nullptr) {
    if (!stream_flush(f)) return false;
    f->wbase = f->wpos = f->wend = nullptr;
  } else if (f->rpos != nullptr) {
    // Bytes read ahead go back to the file. A pipe or terminal cannot take
    // them back: the stream then stays reading, and nothing is lost.
    const long ahead = f->rend - f->rpos;
    if (ahead != 0 && lseek(f->fd, -ahead, SEEK_CUR) < 0) return true;
    f->rpos = f->rend = nullptr;
  }
  return true;
}

bool stream_start_writing(FILE *f) {
  if (f->wbase != nullptr) return true;
  if (!(f->flags & stream_flag::write)) {
    fail(f, EBADF);
    return false;
  }
  if (f->flags & stream_flag::undecided) {
    // A terminal answers TCGETS; anything else fails it.
    unsigned char settings[64];
    f->mode = syscall3(nr::ioctl, f->fd, TCGETS, word(settings)) == 0 ? _IOLBF : _IOFBF;
    f->flags &= ~stream_flag::undecided;
  }
  if (!stream_settle(f)) return false;
  // A stream that could not give bytes read ahead back (a pipe opened for
  // update) drops them here: C asks for a seek between reading and writing.
  f->rpos = f->rend = nullptr;
  f->wbase = f->wpos = f->buf;
  f->wend = f->buf + f->size;
  return true;
}

size_t stream_put(FILE *f, const void *bytes, size_t n) {
  if (!stream_start_writing(f)) return 0;
  const unsigned char *p = static_cast<const unsigned char *>(bytes);
  // A line-buffered stream writes through its last newline at once.
  size_t line = 0;
  if (f->mode == _IOLBF)
    for (size_t i = n; i != 0; i--)
      if (p[i - 1] == '\n') {
        line = i;
        break;
      }
  if (f->mode != _IONBF && n <= static_cast<size_t>(f->wend - f->wpos)) {
    copy(f->wpos, p, line);
    f->wpos += line;
    if (line != 0 && !stream_flush(f)) return 0;
    copy(f->wpos, p + line, n - line);
    f->wpos += n - line;
    return n;
  }
  // Too much for the buffer's room (or no buffering): what is pending goes
  // first, then the new bytes, straight from the caller when they would fill
  // the buffer anyway.
  if (!stream_flush(f)) return 0;
  if (f->mode == _IONBF || n >= f->size) {
    size_t done;
    if (!write_all(f->fd, p, n, &done)) f->flags |= stream_flag::error;
    return done;
  }
  return stream_put(f, p, n);
}

bool stream_end_text(FILE *f, const unsigned char *first) {
  if (f->mode == _IONBF) return stream_flush(f);
  if (f->mode != _IOLBF) return true;
  const unsigned char *line = f->wpos;
  while (line != first && line[-1] != '\n') line--;
  if (line == first) return true;
  // Write through the last newline; the rest stays pending.
  unsigned char *const end = f->wpos;
  f->wpos = const_cast<unsigned char *>(line);
  if (!stream_flush(f)) return false;
  copy(f->wpos, line, static_cast<size_t>(end - line));
  f->wpos += end - line;
  return true;
}

bool stream_refill(FILE *f) {
  if (f->flags & stream_flag::eof) return false;  // sticky, as C asks
  if (f->rpos == nullptr) {
    if (!(f->flags & stream_flag::read)) {
      fail(f, EBADF);
      return false;
    }
    if (!stream_settle(f)) return false;
  }
  if (__minnow_before_stdin_reads != nullptr) __minnow_before_stdin_reads(f);
  const long n = read(f->fd, f->buf, f->mode == _IONBF ? 1 : f->size);
  f->rpos = f->buf;
  f->rend = f->buf + (n > 0 ? n : 0);
  if (n > 0) return true;
  if (n == 0) f->flags |= stream_flag::eof;
  else fail(f, static_cast<int>(-n));
  return false;
}

}  // namespace minnow

extern "C" {

int fgetc(FILE *f) {
  if (f->rpos == f->rend && !stream_refill(f)) return EOF;
  return *f->rpos++;
}

int getc(FILE *f) { return fgetc(f); }

int getchar(void) { return fgetc(stdin); }

// One byte of pushback is always there (unget_room bytes in fact): in front
// of the buffer, or where the byte was read. It clears the end-of-file
// indicator and moves the position back by one.
int ungetc(int c, FILE *f) {
  if (c == EOF) return EOF;
  if (f->rpos == nullptr) {
    if (!(f->flags & stream_flag::read) || !stream_settle(f)) return EOF;
    f->rpos = f->rend = f->buf;
  }
  if (f->rpos == f->buf - unget_room) return EOF;
  *--f->rpos = static_cast<unsigned char>(c);
  f->flags &= ~stream_flag::eof;
  return static_cast<unsigned char>(c);
}

size_t fread(void *dest, size_t size, size_t count, FILE *f) {
  if (size == 0 || count == 0) return 0;
  if (count > SIZE_MAX / size) count = SIZE_MAX / size;
  const size_t total = size * count;
  unsigned char *out = static_cast<unsigned char *>(dest);
  size_t got = 0;
  while (got < total) {
    size_t ready = static_cast<size_t>(f->rend - f->rpos);
    if (ready == 0) {
      // A request as large as the buffer is read straight into place.
      if (total - got >= f->size && !(f->flags & stream_flag::eof)) {
        if (f->rpos == nullptr) {  // not reading yet: settle into reading
          if (!(f->flags & stream_flag::read)) {
            fail(f, EBADF);
            break;
          }
          if (!stream_settle(f)) break;
          f->rpos = f->rend = f->buf;
        }
        if (__minnow_before_stdin_reads != nullptr) __minnow_before_stdin_reads(f);
        const long n = read(f->fd, out + got, total - got);
        if (n > 0) {
          got += static_cast<size_t>(n);
          continue;
        }
        if (n == 0) f->flags |= stream_flag::eof;
        else fail(f, static_cast<int>(-n));
        break;
      }
      if (!stream_refill(f)) break;
      ready = static_cast<size_t>(f->rend - f->rpos);
    }
    const size_t now = ready < total - got ? ready : total - got;
    copy(out + got, f->rpos, now);
    f->rpos += now;
    got += now;
  }
  return got / size;
}

char *fgets(char *s, int n, FILE *f) {
  if (n <= 0) return nullptr;
  size_t left = static_cast<size_t>(n - 1);
  char *out = s;
  while (left != 0) {
    if (f->rpos == f->rend && !stream_refill(f)) {
      if (out == s || (f->flags & stream_flag::error)) return nullptr;
      break;
    }
    size_t now = static_cast<size_t>(f->rend - f->rpos);
    if (now > left) now = left;
    size_t i = 0;
    while (i < now && f->rpos[i] != '\n') i++;
    const bool line_end = i < now;
    if (line_end) i++;
    copy(reinterpret_cast<unsigned char *>(out), f->rpos, i);
    f->rpos += i;
    out += i;
    left -= i;
    if (line_end) break;
  }
  *out = 0;
  return s;
}

// Reads up to and including delim into *line, growing it (from 120 bytes,
// then doubling) as needed. The result is the length read, or -1 at end of
// file before any byte, on a read error, or when memory runs out (ENOMEM).
ssize_t getdelim(char **line, size_t *capacity, int delim, FILE *f) {
  if (line == nullptr || capacity == nullptr) {
    fail(f, EINVAL);
    return -1;
  }
  if (*line == nullptr) *capacity = 0;
  size_t length = 0;
  for (;;) {
    if (f->rpos == f->rend && !stream_refill(f)) {
      if (length == 0 || (f->flags & stream_flag::error)) return -1;
      break;
    }
    size_t now = static_cast<size_t>(f->rend - f->rpos);
    size_t i = 0;
    while (i < now && f->rpos[i] != static_cast<unsigned char>(delim)) i++;
    const bool found = i < now;
    if (found) i++;
    if (length + i + 1 > *capacity) {
      size_t grown = *capacity < 120 ? 120 : *capacity;
      while (grown < length + i + 1) grown *= 2;
      char *bigger = static_cast<char *>(minnow::reallocate(*line, grown));
      if (bigger == nullptr) {
        fail(f, ENOMEM);
        return -1;
      }
      *line = bigger;
      *capacity = grown;
    }
    copy(reinterpret_cast<unsigned char *>(*line + length), f->rpos, i);
    f->rpos += i;
    length += i;
    if (found) break;
  }
  (*line)[length] = 0;
  return static_cast<ssize_t>(length);
}

ssize_t getline(char **line, size_t *capacity, FILE *f) {
  return getdelim(line, capacity, '\n', f);
}

int fputc(int c, FILE *f) {
  const unsigned char byte = static_cast<unsigned char>(c);
  if (f->wpos != f->wend && f->mode == _IOFBF) {  // the common case: no call
    *f->wpos++ = byte;
    return byte;
  }
  return stream_put(f, &byte, 1) == 1 ? byte : EOF;
}

int putc(int c, FILE *f) { return fputc(c, f); }

// glibc's fputs answers 1 on success; C asks only for a non-negative value.
int fputs(const char *s, FILE *f) {
  const size_t n = strlen(s);
  return stream_put(f, s, n) == n ? 1 : EOF;
}

size_t fwrite(const void *src, size_t size, size_t count, FILE *f) {
  if (size == 0 || count == 0) return 0;
  if (count > SIZE_MAX / size) count = SIZE_MAX / size;
  return stream_put(f, src, size * count) / size;
}

int feof(FILE *f) { return (f->flags & stream_flag::eof) != 0; }

int ferror(FILE *f) { return (f->flags & stream_flag::error) != 0; }

void clearerr(FILE *f) { f->flags &= ~(stream_flag::eof | stream_flag::error); }

int fseeko(FILE *f, off_t offset, int whence) {
  if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) {
    errno = EINVAL;
    return -1;
  }
  if (f->wbase != nullptr && !stream_flush(f)) return -1;
  if (f->rpos != nullptr && whence == SEEK_CUR) offset -= f->rend - f->rpos;
  if (posix_result(lseek(f->fd, offset, whence)) < 0) return -1;
  f->rpos = f->rend = f->wbase = f->wpos = f->wend = nullptr;
  f->flags &= ~stream_flag::eof;
  return 0;
}

int fseek(FILE *f, long offset, int whence) { return fseeko(f, offset, whence); }

// The position: the descriptor's offset less the bytes read ahead, or plus
// the output still pending (written out first on a stream that appends, so
// that the offset is where it went).
off_t ftello(FILE *f) {
  if ((f->flags & stream_flag::append) && f->wbase != nullptr && !stream_flush(f)) return -1;
  const off_t at = posix_result(lseek(f->fd, 0, SEEK_CUR));
  if (at < 0) return -1;
  if (f->rpos != nullptr) return at - (f->rend - f->rpos);
  return at + (f->wpos - f->wbase);
}

long ftell(FILE *f) { return ftello(f); }

void rewind(FILE *f) {
  fseeko(f, 0, SEEK_SET);
  f->flags &= ~stream_flag::error;
}

int fgetpos(FILE *f, fpos_t *position) {
  const off_t at = ftello(f);
  if (at < 0) return -1;
  position->__position = at;
  return 0;
}

int fsetpos(FILE *f, const fpos_t *position) {
  return fseeko(f, static_cast<off_t>(position->__position), SEEK_SET);
}

}  // extern "C"
