// SPDX-License-Identifier: MIT
// Moving bytes through streams: the write window, character and block
// output, positions and the indicators. Reading is stream_read.cpp's.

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
using minnow::copy_bytes;
using minnow::stream_fail;

namespace {

// Writes all of [p, p + n) to fd, however many writes it takes. False when a
// write fails (errno says why); *done is what the kernel took. In the body
// of each of its two callers, which saves a program that only formats into
// a stream (printf) a call and a function.
[[gnu::always_inline]] inline bool write_all(int fd, const unsigned char *p, size_t n,
                                             size_t *done) {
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

}  // namespace

namespace minnow {

bool stream_flush(FILE *f, size_t own) {
  const size_t pending = static_cast<size_t>(f->wpos - f->wbase);
  if (pending == 0) return true;
  size_t done;
  if (write_all(f->fd, f->wbase, pending, &done)) {
    f->wpos = f->wbase;
    return true;
  }
  f->flags |= stream_flag::error;
  // What was not written goes to the front of the buffer; the call's own
  // output leaves it again when the kernel took none of it.
  size_t keep = pending - done;
  copy_bytes(f->wbase, f->wbase + done, keep);
  const bool taken = keep < own;
  if (!taken) keep -= own;
  f->wpos = f->wbase + keep;
  stream_chain(f);
  return taken;
}

bool stream_settle(FILE *f) {
  if (f->wbase != nullptr) {
    if (!stream_flush(f)) return false;
    f->wbase = f->wpos = f->wend = nullptr;
  } else if (f->rpos != nullptr) {  // only the reading functions set it
    __minnow_give_back_read_ahead(f);
  }
  return true;
}

bool stream_start_writing(FILE *f) {
  if (f->wbase != nullptr) return true;
  if (!(f->flags & stream_flag::write)) {
    stream_fail(f, EBADF);
    return false;
  }
  if (f->flags & stream_flag::undecided) {
    // A terminal answers TCGETS; anything else fails it.
    unsigned char settings[64];
    f->mode = syscall3(nr::ioctl, f->fd, TCGETS, word(settings)) == 0 ? _IOLBF : _IOFBF;
    f->flags &= ~stream_flag::undecided;
  }
  // A stream that has been reading gives the bytes it read ahead back; one
  // that cannot (a pipe opened for update) drops them here: C asks for a
  // seek between reading and writing.
  if (f->rpos != nullptr) __minnow_give_back_read_ahead(f);
  f->rpos = f->rend = nullptr;
  f->wbase = f->wpos = f->buf;
  f->wend = f->buf + f->size;
  return true;
}

size_t stream_put(FILE *f, const void *bytes, size_t n, size_t unit, bool newline) {
  if (!stream_start_writing(f)) return 0;
  const unsigned char *p = static_cast<const unsigned char *>(bytes);
  const size_t total = n + newline;
  if (total <= static_cast<size_t>(f->wend - f->wpos)) {
    // Into the buffer, then written out as the mode asks: all of it or none.
    unsigned char *const first = f->wpos;
    copy_bytes(first, p, n);
    f->wpos += n;
    if (newline) *f->wpos++ = '\n';
    return stream_end_text(f, first, total) ? total : 0;
  }
  // Too much for the buffer's room: what is pending goes first (none of this
  // call's output is in it), then the call's, in the buffer when it fits
  // there (fully or line-buffered) or straight from the caller.
  if (!stream_flush(f)) return 0;
  if (f->mode != _IONBF && total < f->size) return stream_put(f, p, n, unit, newline);
  size_t done;
  if (!write_all(f->fd, p, n, &done)) {
    f->flags |= stream_flag::error;
    // The rest of the unit the failure cut waits in the (empty) buffer, to
    // be written with the stream's next output, when it fits there.
    const size_t whole = unit != 0 ? unit : total;
    const size_t rest = (whole - done % whole) % whole;
    if (done == 0 || rest > f->size) return done;
    const size_t text = rest < n - done ? rest : n - done;
    copy_bytes(f->wpos, p + done, text);
    f->wpos += text;
    if (text != rest) *f->wpos++ = '\n';
    stream_chain(f);
    return done + rest;
  }
  if (newline) {
    // The text is out; its newline follows it, and never takes it back.
    *f->wpos++ = '\n';
    stream_end_text(f, f->wpos - 1, begun);
  }
  return total;
}

bool stream_end_text(FILE *f, const unsigned char *first, size_t own) {
  if (f->mode == _IONBF) return stream_flush(f, own);
  if (f->mode != _IOLBF) return true;
  unsigned char *const end = f->wpos;
  unsigned char *line = end;
  while (line != first && line[-1] != '\n') line--;
  if (line == first) return true;
  // Write through the last newline; the rest stays pending.
  const size_t rest = static_cast<size_t>(end - line);
  f->wpos = line;
  if (!stream_flush(f, own - rest)) return false;
  copy_bytes(f->wpos, line, rest);
  f->wpos += rest;
  return true;
}

}  // namespace minnow

extern "C" {

int fputc(int c, FILE *f) {
  check_stream(f, "fputc");
  return put_char(c, f);
}

int putc(int c, FILE *f) {
  check_stream(f, "putc");
  return put_char(c, f);
}

// glibc's fputs answers 1 on success; C asks only for a non-negative value.
int fputs(const char *s, FILE *f) {
  check_stream(f, "fputs");
  const size_t n = strlen(s);
  return stream_put(f, s, n) == n ? 1 : EOF;
}

// The count of the elements the stream took, each whole: when the kernel
// takes part of one, the rest of it waits in the buffer.
size_t fwrite(const void *src, size_t size, size_t count, FILE *f) {
  check_stream(f, "fwrite");
  if (size == 0 || count == 0) return 0;
  if (count > SIZE_MAX / size) count = SIZE_MAX / size;
  return stream_put(f, src, size * count, size) / size;
}

int feof(FILE *f) {
  check_stream(f, "feof");
  return (f->flags & stream_flag::eof) != 0;
}

int ferror(FILE *f) {
  check_stream(f, "ferror");
  return (f->flags & stream_flag::error) != 0;
}

void clearerr(FILE *f) {
  check_stream(f, "clearerr");
  f->flags &= ~(stream_flag::eof | stream_flag::error);
}

int fseeko(FILE *f, off_t offset, int whence) {
  check_stream(f, "fseeko");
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

int fseek(FILE *f, long offset, int whence) {
  check_stream(f, "fseek");
  return fseeko(f, offset, whence);
}

// The position: the descriptor's offset less the bytes read ahead, or plus
// the output still pending (written out first on a stream that appends, so
// that the offset is where it went).
off_t ftello(FILE *f) {
  check_stream(f, "ftello");
  if ((f->flags & stream_flag::append) && f->wbase != nullptr && !stream_flush(f)) return -1;
  const off_t at = posix_result(lseek(f->fd, 0, SEEK_CUR));
  if (at < 0) return -1;
  if (f->rpos != nullptr) return at - (f->rend - f->rpos);
  return at + (f->wpos - f->wbase);
}

long ftell(FILE *f) {
  check_stream(f, "ftell");
  return ftello(f);
}

void rewind(FILE *f) {
  check_stream(f, "rewind");
  fseeko(f, 0, SEEK_SET);
  f->flags &= ~stream_flag::error;
}

int fgetpos(FILE *f, fpos_t *position) {
  check_stream(f, "fgetpos");
  const off_t at = ftello(f);
  if (at < 0) return -1;
  position->__position = at;
  return 0;
}

int fsetpos(FILE *f, const fpos_t *position) {
  check_stream(f, "fsetpos");
  return fseeko(f, static_cast<off_t>(position->__position), SEEK_SET);
}

// The large-file names: the same functions, every offset having 64 bits
// already and fpos64_t being fpos_t.
int fseeko64(FILE *f, off64_t offset, int whence) __attribute__((alias("fseeko")));
off64_t ftello64(FILE *f) __attribute__((alias("ftello")));
int fgetpos64(FILE *f, fpos64_t *position) __attribute__((alias("fgetpos")));
int fsetpos64(FILE *f, const fpos64_t *position) __attribute__((alias("fsetpos")));

}  // extern "C"
