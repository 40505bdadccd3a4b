/* SPDX-License-Identifier: MIT */
// Where scanned text comes from. The scanner reads from a window of memory;
// when the window is used up, the source's refill brings the next one: a
// string source has none (its one window is the whole string), a stream
// source reads the stream's next block. Every scanning function of the
// standard layer is the one scanner (scan.cpp) reading one of these.
#pragma once

#include <stdarg.h>
#include <stddef.h>

namespace minnow {

struct Source {
  const unsigned char *start;  // the window: unread bytes are [pos, end)
  const unsigned char *pos;
  const unsigned char *end;
  size_t before;               // bytes consumed in earlier windows
  // Called when pos == end: makes [pos, end) non-empty (updating start and
  // before), or returns false at the end of input or on a read error (which
  // it records in failed).
  bool (*refill)(Source &);
  bool failed;                 // a read error, as opposed to the end of input
};

// The next byte, or -1 at the end of input.
inline int source_get(Source &s) {
  if (s.pos == s.end && (s.refill == nullptr || !s.refill(s))) return -1;
  return *s.pos++;
}

// Puts back the byte that source_get just returned (never -1): it is always
// still in the window, at pos - 1.
inline void source_unget(Source &s) { s.pos--; }

// Bytes consumed so far (what %n stores).
inline size_t source_count(const Source &s) {
  return s.before + static_cast<size_t>(s.pos - s.start);
}

// Runs a whole scanf format against the source, storing through the
// pointers in args. The result is scanf's: the number of assignments made,
// or EOF (-1) when the input failed before the first conversion.
int scan(Source &s, const char *format, va_list args);

}  // namespace minnow
