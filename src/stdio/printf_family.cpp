// SPDX-License-Identifier: MIT
// The one formatter (format.cpp) into a bounded buffer, a descriptor or the
// heap: the bodies of snprintf, vsnprintf, vsprintf, dprintf, vdprintf,
// asprintf and vasprintf. The public functions themselves (snprintf.cpp)
// name the floating-point conversions, so that a program naming any of
// them links those conversions, while a program whose calls all go through
// the integer-only entry points (integer_only.cpp) links none of them.
// Every result is the number of bytes the whole output has, or
// -1 with errno set as glibc sets it: the formatter's EINVAL, EOVERFLOW or
// EILSEQ when it refuses the format, EOVERFLOW when the count passes
// INT_MAX, the kernel's error when a write fails, ENOMEM when the heap is
// full. A call that succeeds leaves errno alone.

#include <errno.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

#include "../internal/sink.h"
#include "minnow.h"
#include "../internal/allocate.h"

namespace minnow {
namespace {

// A buffer that stores what fits and counts the rest: once it is full, the
// sink only counts.
bool count_only(Sink &s) {
  s.drained += static_cast<size_t>(s.pos - s.start);
  s.start = s.pos = s.end;
  s.counting = true;
  return true;
}

// The result of a call whose output was not lost. A count past INT_MAX
// fails with EOVERFLOW even where the format failed later on: glibc stops
// at the overflow, before reaching that fault.
int result_of(bool ok, const Sink &s) {
  const size_t n = s.count();
  if (n > INT32_MAX) {
    errno = EOVERFLOW;
    return -1;
  }
  return ok ? static_cast<int>(n) : -1;
}

// A descriptor: text gathers in a window that is written out when full and at
// the end, each write repeated until the kernel took all of it.
struct DescriptorSink : Sink {
  int fd;
  int error;  // the kernel's error number of the last failed write, or 0
  char window[512];
};

bool write_out(Sink &s) {
  DescriptorSink &d = static_cast<DescriptorSink &>(s);
  bool ok = true;
  for (const char *p = d.start; p < d.pos;) {
    const ssize_t n = write(d.fd, p, static_cast<size_t>(d.pos - p));
    if (n <= 0) {
      if (n < 0) d.error = static_cast<int>(-n);
      ok = false;
      break;
    }
    p += n;
  }
  d.drained += static_cast<size_t>(d.pos - d.start);
  d.pos = d.start;
  return ok;
}

}  // namespace

int bounded_format(char *dest, size_t size, const char *fmt, va_list args, Directive *directive,
                   bool floats) {
  Sink s;
  s.drained = 0;
  s.drain = count_only;
  s.lost = false;
  s.floats = floats;
  s.directive = directive;
  s.counting = size == 0;
  s.start = s.pos = dest;
  s.end = size == 0 ? dest : dest + (size - 1);  // room for the terminator
  const bool ok = format(s, fmt, args);
  if (size != 0) *s.pos = 0;  // after the text, or at the end once full
  return result_of(ok, s);
}

// A failed write fails the call with the kernel's error in errno, whatever
// the formatter said, as in glibc (whose last write also comes after the
// format's fault). Like glibc, which asks the descriptor for its position
// before formatting, a call with nothing to write fails on a descriptor
// that cannot be asked (EBADF), and on one that has no position (a pipe,
// ESPIPE) goes through; a call that writes needs no such question.
int descriptor_format(int fd, const char *fmt, va_list args, Directive *directive,
                      bool floats) {
  DescriptorSink s;
  s.fd = fd;
  s.error = 0;
  s.start = s.pos = s.window;
  s.end = s.window + sizeof s.window;
  s.drained = 0;
  s.drain = write_out;
  s.lost = false;
  s.floats = floats;
  s.directive = directive;
  s.counting = false;
  const bool ok = format(s, fmt, args);
  if (!write_out(s)) s.lost = true;
  if (s.lost) {
    if (s.error != 0) errno = s.error;
    return -1;
  }
  if (s.count() == 0) {
    const off_t position = lseek(fd, 0, SEEK_CUR);
    if (position < 0 && position != -ESPIPE) {
      errno = static_cast<int>(-position);
      return -1;
    }
  }
  return result_of(ok, s);
}

// Formats once into a stack buffer; output that does not fit is formatted a
// second time straight into a block of its exact size, so the block holds no
// more than the text (the exact core's heap never takes memory back). The
// exact core's malloc leaves errno alone, so a full heap sets ENOMEM here, as
// glibc's malloc does (standard mode's real allocator sets it too).
int heap_format(char **result, const char *fmt, va_list args, Directive *directive,
                bool floats) {
  char first[256];
  va_list again;
  va_copy(again, args);
  int n = bounded_format(first, sizeof first, fmt, args, directive, floats);
  char *text = nullptr;
  if (n >= 0) {
    text = static_cast<char *>(minnow::allocate(static_cast<size_t>(n) + 1));
    if (text == nullptr) errno = ENOMEM;
  }
  if (text == nullptr) {
    n = -1;
  } else if (static_cast<size_t>(n) < sizeof first) {
    memcpy(text, first, static_cast<size_t>(n) + 1);
  } else {
    bounded_format(text, static_cast<size_t>(n) + 1, fmt, again, directive, floats);
  }
  va_end(again);
  *result = text;
  return n;
}

}  // namespace minnow
