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
// buffer out and opens the window again on the room left. Until a drain has
// written some of the call's text, the text is the window's; from then on
// it has begun to go out, and what is not written of it stays pending. A
// failed drain that leaves no room ends the call: the window closes, and
// the sink only counts from there on.
bool drain_buffer(Sink &s) {
  FILE *f = static_cast<StreamSink &>(s).f;
  const size_t window = static_cast<size_t>(s.pos - s.start);
  f->wpos = reinterpret_cast<unsigned char *>(s.pos);
  if (stream_flush(f, s.drained != 0 ? begun : window) && f->wpos != f->wend) {
    s.drained += window;
    s.start = s.pos = reinterpret_cast<char *>(f->wpos);
    return true;
  }
  s.end = s.pos;
  s.counting = true;
  return false;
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
  if (s.lost) return -1;  // a drain failed: what the stream keeps is as it left it
  f->wpos = reinterpret_cast<unsigned char *>(s.pos);
  const size_t window = static_cast<size_t>(s.pos - s.start);
  if (!stream_end_text(f, reinterpret_cast<unsigned char *>(s.start),
                       s.drained != 0 ? begun : window) ||
      !ok)
    return -1;
  const size_t n = s.drained + window;
  if (n > INT32_MAX) {
    errno = EOVERFLOW;
    return -1;
  }
  return static_cast<int>(n);
}

}  // namespace minnow
