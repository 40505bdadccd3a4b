// SPDX-License-Identifier: MIT
// The one formatter (format.cpp) into a stream: the body of fprintf,
// vfprintf (fprintf.cpp), printf and vprintf (printf.cpp) and their
// integer-only entry points (integer_only.cpp).
//
// The text goes straight into the stream's buffer, which is written out
// whenever it fills; on an unbuffered stream the call's text then goes out
// at once, in one write unless it is longer than the buffer, so that it
// lands in order with the console's own output.

#include <errno.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "../internal/sink.h"
#include "../internal/stream.h"

namespace minnow {
namespace {

struct StreamSink : Sink {
  FILE *f;
};

// The window is the room left in the stream's buffer (unbuffered streams
// have one too, emptied at the end of each call): draining writes the whole
// buffer out and opens it again.
bool drain_buffer(Sink &s) {
  FILE *f = static_cast<StreamSink &>(s).f;
  s.drained += static_cast<size_t>(s.pos - s.start);
  f->wpos = reinterpret_cast<unsigned char *>(s.pos);
  const bool ok = stream_flush(f);
  f->wpos = f->wbase;  // what could not be written is dropped: the call fails
  s.start = s.pos = reinterpret_cast<char *>(f->wbase);
  return ok;
}

}  // namespace

int stream_format(FILE *f, const char *fmt, va_list args, Directive *directive, bool floats) {
  if (!stream_start_writing(f)) return -1;
  StreamSink s;
  s.f = f;
  s.drained = 0;
  s.lost = false;
  s.counting = false;
  s.floats = floats;
  s.directive = directive;
  s.start = s.pos = reinterpret_cast<char *>(f->wpos);
  s.end = reinterpret_cast<char *>(f->wend);
  s.drain = drain_buffer;
  const bool ok = format(s, fmt, args);
  f->wpos = reinterpret_cast<unsigned char *>(s.pos);
  if (!stream_end_text(f, reinterpret_cast<unsigned char *>(s.start))) s.lost = true;
  const size_t n = s.count();
  if (!ok || s.lost || n > INT32_MAX) {
    if (ok && !s.lost) errno = EOVERFLOW;
    return -1;
  }
  return static_cast<int>(n);
}

}  // namespace minnow
