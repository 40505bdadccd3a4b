// SPDX-License-Identifier: MIT
// Reading through streams: the read window and its refill, character and
// block input, lines and pushback. Only these functions open a read window,
// so only programs that read link the code that gives bytes read ahead back
// to the file when a stream stops reading (stream_settle's).

#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <unistd.h>

#include "../internal/stream.h"
#include "../internal/allocate.h"

using namespace minnow;

// Bytes read ahead go back to the file. A pipe or terminal cannot take them
// back: the stream then stays reading, and nothing is lost.
extern "C" void __minnow_give_back_read_ahead(FILE *f) {
  const long ahead = f->rend - f->rpos;
  if (ahead != 0 && lseek(f->fd, -ahead, SEEK_CUR) < 0) return;
  f->rpos = f->rend = nullptr;
}

namespace minnow {

bool stream_refill(FILE *f) {
  if (f->flags & stream_flag::eof) return false;  // sticky, as C asks
  if (f->rpos == nullptr) {
    if (!(f->flags & stream_flag::read)) {
      stream_fail(f, EBADF);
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
  else stream_fail(f, static_cast<int>(-n));
  return false;
}

}  // namespace minnow

extern "C" {

int fgetc(FILE *f) {
  check_stream(f, "fgetc");
  return get_char(f);
}

int getc(FILE *f) {
  check_stream(f, "getc");
  return get_char(f);
}

// One byte of pushback is always there (unget_room bytes in fact): in front
// of the buffer, or where the byte was read. It clears the end-of-file
// indicator and moves the position back by one.
int ungetc(int c, FILE *f) {
  check_stream(f, "ungetc");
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
  check_stream(f, "fread");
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
            stream_fail(f, EBADF);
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
        else stream_fail(f, static_cast<int>(-n));
        break;
      }
      if (!stream_refill(f)) break;
      ready = static_cast<size_t>(f->rend - f->rpos);
    }
    const size_t now = ready < total - got ? ready : total - got;
    copy_bytes(out + got, f->rpos, now);
    f->rpos += now;
    got += now;
  }
  return got / size;
}

char *fgets(char *s, int n, FILE *f) {
  check_stream(f, "fgets");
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
    copy_bytes(reinterpret_cast<unsigned char *>(out), f->rpos, i);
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
  check_stream(f, "getdelim");
  if (line == nullptr || capacity == nullptr) {
    stream_fail(f, EINVAL);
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
        stream_fail(f, ENOMEM);
        return -1;
      }
      *line = bigger;
      *capacity = grown;
    }
    copy_bytes(reinterpret_cast<unsigned char *>(*line + length), f->rpos, i);
    f->rpos += i;
    length += i;
    if (found) break;
  }
  (*line)[length] = 0;
  return static_cast<ssize_t>(length);
}

ssize_t getline(char **line, size_t *capacity, FILE *f) {
  check_stream(f, "getline");
  return getdelim(line, capacity, '\n', f);
}

}  // extern "C"
