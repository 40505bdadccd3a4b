/* SPDX-License-Identifier: MIT */
// The scanner's loop over a format and its conversions (all but the
// floating-point ones, scan_float.cpp's), compiled twice, each copy in an
// object of its own: scan.cpp's scan_with, weak, without positions (%2$d)
// and %m, which are a trap there, and scan_rare.cpp's, which takes them and
// takes its place in a program that links it. stdio.h sends every call
// whose format it could not check to an entry point that links the full
// copy (bits/scan.h), so that a program whose scanf formats are literals
// without either carries neither the positions' walk nor the heap.
//
// The results and the stored bytes are glibc's, including its choices where
// C leaves room (bits/scan.h lists them): integers are gathered as glibc
// gathers them and converted by strtol or strtoul, so that an out-of-range
// value saturates as there and then keeps the bytes of its type.
//
// The source keeps one byte of pushback, the byte just read, which is all
// that scanning needs: a conversion reads until a byte does not belong to
// it and puts that byte back, and never reads past its width.
#pragma once

#include <errno.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

#include "../internal/allocate.h"
#include "../internal/argument_limit.h"
#include "../internal/parse_text.h"
#include "../internal/scanner.h"
#include "minnow.h"

namespace minnow {
// Internal to each object that includes it: each compiles its own copy.
namespace {

// Stores the low size bytes of v at where (x86-64 is little-endian).
void store(void *where, uint64_t v, unsigned size) { __builtin_memcpy(where, &v, size); }

// A decimal number of the format: a width, or -1 when it does not fit an
// int, as glibc reads it.
int read_number(const char *&f) {
  int n = 0;
  for (unsigned d; (d = static_cast<unsigned>(*f - '0')) < 10; f++)
    if (n >= 0) n = n > (INT32_MAX - static_cast<int>(d)) / 10 ? -1 : n * 10 + static_cast<int>(d);
  return n;
}

// Reads an integer in base (0: by its prefix, as %i), as glibc does: a sign,
// then "0x" (base 16 or 0) or a leading 0 (base 0 takes octal), then digits.
// The text goes to strtol or strtoul; leading zeros are left out of it and
// digits past 24 significant ones too, since 24 digits overflow 64 bits in
// every base from 8 up and the result is then the saturated one either way.
// %p (pointer) also reads glibc's "(nil)" as 0.
Scanned scan_integer(Source &s, int width, unsigned base, bool is_signed, bool pointer,
                     uint64_t &value) {
  char text[32];
  size_t n = 0;
  const int limit = width;
  int c = source_take(s, width);
  if (c < 0) return Scanned::no_input;
  if (c == '+' || c == '-') {
    text[n++] = static_cast<char>(c);
    c = source_take(s, width);
  }
  const size_t first = n;
  if (c == '0') {
    text[n++] = '0';
    c = source_take(s, width);
    if ((c | 0x20) == 'x' && (base == 0 || base == 16)) {
      base = 16;
      c = source_take(s, width);
    } else if (base == 0) {
      base = 8;
    }
  }
  if (base == 0) base = 10;
  for (; c >= 0 && digit_value(static_cast<char>(c)) < base; c = source_take(s, width)) {
    if (n - first == 1 && text[first] == '0') n--;  // a leading zero adds nothing
    if (n - first < 24) text[n++] = static_cast<char>(c);
  }
  if (n == first) {  // no digit
    if (pointer && n == 0 && c == '(' && (limit < 0 || limit >= 5)) {
      static constexpr char nil[] = "nil)";
      int i = 0;
      while (i < 4 && (c = source_get(s)) >= 0 && (i < 3 ? c | 0x20 : c) == nil[i]) i++;
      if (i == 4) {
        value = 0;
        return Scanned::converted;
      }
    }
    if (c >= 0) source_unget(s);
    return Scanned::no_match;
  }
  if (c >= 0) source_unget(s);
  text[n] = 0;
  const int b = static_cast<int>(base);
  value = is_signed ? static_cast<uint64_t>(strtol(text, nullptr, b)) : strtoul(text, nullptr, b);
  return Scanned::converted;
}

// Stores one byte of %c, %s or %[ at at (moving it on), unless at is null:
// a char, or with wide a wchar_t, which only ASCII bytes make (false for
// any other).
bool put(char *&at, int c, bool wide) {
  if (wide) {
    if (c > 127) return false;
    if (at != nullptr) {
      store(at, static_cast<uint64_t>(c), sizeof(wchar_t));
      at += sizeof(wchar_t);
    }
  } else if (at != nullptr) {
    *at++ = static_cast<char>(c);
  }
  return true;
}

// A %[ set: the members as 256 bits, read from the format after "[" as glibc
// reads it. The format past the closing ], or nullptr when there is none.
const char *read_set(const char *f, uint64_t (&members)[4]) {
  auto add = [&](unsigned c) { members[c / 64] |= uint64_t{1} << (c % 64); };
  if (*f == ']' || *f == '-') add(static_cast<unsigned char>(*f++));  // first: a member
  for (unsigned char c; (c = static_cast<unsigned char>(*f++)) != ']';) {
    if (c == 0) return nullptr;
    const unsigned char before = static_cast<unsigned char>(f[-2]), after = static_cast<unsigned char>(*f);
    if (c == '-' && after != 0 && after != ']' && before <= after) {
      for (unsigned x = before; x < after; x++) add(x);  // a range; after is added next
    } else {
      add(c);
    }
  }
  return f;
}

// What a floating-point conversion meets in a call through the integer-only
// entry point: the program was linked without the floating-point scanner,
// so it ends loudly rather than leaving the argument unset.
[[gnu::noinline, gnu::cold]] void float_absent() {
  static const char message[] = "minnow: %f read without floating point\n";
  write(2, message, sizeof message - 1);
  exit(127);
}

// The texts of a call's %m conversions (%ms, %mc, %m[ and their wide
// forms), on the program's own heap, so that the program frees them. The
// text under way grows as it is read. Each text taken ends, past its
// terminator, with a note of its destination and of the note before, so
// that a call that runs out of memory gives every one back, as glibc does,
// with no list of its own.
struct Texts {
  struct Note {
    char **where;
    Note *before;
  };
  char *start = nullptr;  // the text under way, or none
  char *end = nullptr;
  Note *last = nullptr;   // the note of the last text taken

  // A text to read into at, NULL at where until it is taken, as glibc's
  // (which allocates before it reads). False when the heap is full.
  [[gnu::noinline]] bool begin(char **where, char *&at) {
    *where = nullptr;
    at = start = static_cast<char *>(allocate(64));
    end = start + 64;
    return start != nullptr;
  }

  // Room for size more bytes at at, which moves with the text when it
  // grows; always, when no text is under way. False when the heap is full.
  bool room(char *&at, size_t size) { return start == nullptr || at + size <= end || grow(at); }

  // Twice the room: enough for what room asks (at most a note, 16 bytes,
  // past a text of at least 64), however full the text is.
  [[gnu::noinline]] bool grow(char *&at) {
    const size_t used = static_cast<size_t>(at - start), capacity = 2 * static_cast<size_t>(end - start);
    char *const bigger = static_cast<char *>(reallocate(start, capacity));
    if (bigger == nullptr) return false;
    start = bigger;
    end = bigger + capacity;
    at = bigger + used;
    return true;
  }

  // The text under way, ending before at, stored at where.
  [[gnu::noinline]] bool take(char **where, char *at) {
    at += -reinterpret_cast<uintptr_t>(at) & (alignof(Note) - 1);
    if (!room(at, sizeof(Note))) return false;
    Note *const note = reinterpret_cast<Note *>(at);
    note->where = where;
    note->before = last;
    last = note;
    *where = start;
    start = nullptr;
    return true;
  }

  // The heap is full: every text goes back, its destination NULL.
  [[gnu::noinline]] void give_back() {
    for (Note *note = last; note != nullptr;) {
      char **const where = note->where;
      note = note->before;  // read before the block that holds it goes
      release(*where);
      *where = nullptr;
    }
  }
};

template <bool rare>
inline int scan_directives(Source &s, const char *f, va_list args, FloatScanner *floats) {
  // The caller's list itself (see format()), and a copy as it came, from
  // which a position (%2$d) counts.
  va_list &ap = *reinterpret_cast<va_list *>(args);
  va_list first;
  if constexpr (rare) va_copy(first, args);
  int done = 0;       // assignments made
  int outcome;        // the call's result, once it stops
  bool skip = false;  // white space in the format: skip the input's before the next directive
  Texts texts;
  for (;;) {
    const unsigned fc = static_cast<unsigned char>(*f);
    if (fc == 0) break;
    f++;
    if (is_space(fc)) {
      skip = true;
      continue;
    }
    int c;
    if (fc != '%') {  // an ordinary byte matches itself
      c = source_get(s);
      if (skip) {
        while (c >= 0 && is_space(static_cast<unsigned>(c))) c = source_get(s);
        skip = false;
      }
      if (c < 0) goto input_failure;
      if (static_cast<unsigned>(c) != fc) {
        source_unget(s);
        goto matching_failure;
      }
      continue;
    }

    // The directive: %[n$][*][width][m][length]letter. A number followed by
    // $ is the position of the argument (0$ none: the next in order); after
    // a number that is the width no flag follows.
    bool suppress = false;
    const char *const after_percent = f;
    int position = 0;
    int width = read_number(f);
    if (f != after_percent && *f == '$') {
      // A position and %m are the full scanner's, which every call whose
      // format stdio.h could not check links (bits/scan.h).
      if constexpr (!rare) __builtin_trap();
      f++;
      position = width;
      // glibc reads past the arguments there are: a position past
      // NL_ARGMAX (or INT_MAX) fails the call here instead.
      if (position < 0 || position > argument_limit) {
        errno = EINVAL;
        goto matching_failure;
      }
    }
    if (f == after_percent || (rare && f[-1] == '$')) {
      for (; *f == '*' || *f == '\'' || *f == 'I'; f++) suppress |= *f == '*';
      width = read_number(f);
    }
    if (width == 0) width = -1;  // none
    // m allocates the text of %c, %s and %[, and may have an l after it;
    // it takes the place of any other length.
    const bool allocating = *f == 'm';
    if (allocating) {
      if constexpr (!rare) __builtin_trap();
      f++;
    }
    char length = *f;
    if (length == 'l' || (!allocating && (length == 'h' || length == 'q' || length == 'L' ||
                                           length == 'j' || length == 'z' || length == 't'))) {
      f++;
      if (!allocating && (length == 'h' || length == 'l') && *f == length) {
        f++;
        length = length == 'h' ? 'H' : 'q';
      }
    } else {
      length = 0;
    }
    const char letter = *f;
    if (letter == 0) goto matching_failure;
    f++;
    // Integer stores: hh 1 byte, h 2, none 4, every other length 8. Every
    // other length also makes %c, %s and %[ wide.
    const unsigned size = length == 'H' ? 1 : length == 'h' ? 2 : length == 0 ? 4 : 8;
    const bool wide = size == 8 || letter == 'C' || letter == 'S';

    if (skip || (letter != '[' && letter != 'c' && letter != 'C' && letter != 'n')) {
      do c = source_get(s);
      while (c >= 0 && is_space(static_cast<unsigned>(c)));
      if (c >= 0) source_unget(s);
      skip = false;
    }
    if (letter == '%') {
      c = source_get(s);
      if (c < 0) goto input_failure;
      if (c != '%') {
        source_unget(s);
        goto matching_failure;
      }
      continue;
    }

    void *dest = nullptr;
    if (!suppress) {
      if (!rare || position == 0) {
        dest = va_arg(ap, void *);
      } else {
        va_list walk;
        va_copy(walk, first);
        for (int i = 1; i < position; i++) (void)va_arg(walk, void *);
        dest = va_arg(walk, void *);
        va_end(walk);
      }
    }
    char *at = static_cast<char *>(dest);
    // A %m conversion of text stores NULL unless it takes some, as glibc's,
    // which allocates before it reads and gives the block back on failure.
    const bool text = letter == 'c' || letter == 'C' || letter == 's' || letter == 'S' || letter == '[';
    char **const where = allocating && text && dest != nullptr ? static_cast<char **>(dest) : nullptr;
    const size_t unit = wide ? sizeof(wchar_t) : 1;
    if (rare && where != nullptr && !texts.begin(where, at)) goto memory_failure;
    Scanned result = Scanned::converted;
    switch (letter) {
      case 'n':
        if (dest != nullptr) store(dest, source_count(s), size);
        continue;
      case 'd':
      case 'i':
      case 'u':
      case 'o':
      case 'x':
      case 'X':
      case 'p': {
        const unsigned base = letter == 'd' || letter == 'u' ? 10 : letter == 'i' ? 0 : letter == 'o' ? 8 : 16;
        uint64_t v = 0;
        result = scan_integer(s, width, base, letter == 'd' || letter == 'i', letter == 'p', v);
        if (result == Scanned::converted && dest != nullptr) store(dest, v, letter == 'p' ? 8 : size);
        break;
      }
      case 'a':
      case 'A':
      case 'e':
      case 'E':
      case 'f':
      case 'F':
      case 'g':
      case 'G':
        if (floats == nullptr) float_absent();
        result = floats(s, width, length, dest);
        break;
      case 'c':
      case 'C':
        // width bytes (1 without a width), or fewer at the end of input.
        if ((c = source_get(s)) < 0) goto input_failure;
        do {
          if (rare && !texts.room(at, unit)) goto memory_failure;
          if (!put(at, c, wide)) goto encoding_failure;
        } while (--width > 0 && (c = source_get(s)) >= 0);
        break;
      case 's':
      case 'S':
      case '[': {
        // %s: bytes up to white space; %[: bytes of the set (or, after ^,
        // outside it); at least one, at most width.
        uint64_t members[4] = {};
        bool outside = true;  // %s: anything but white space
        if (letter == '[') {
          outside = *f == '^';
          f = read_set(f + outside, members);
          if (f == nullptr) goto matching_failure;
        } else {
          members[0] = 0x100003e00;  // space, \t to \r
        }
        if ((c = source_get(s)) < 0) goto input_failure;
        bool any = false;
        for (;;) {
          const unsigned u = static_cast<unsigned>(c);
          if (((members[u / 64] >> (u % 64)) & 1) == outside) {
            source_unget(s);
            break;
          }
          if (rare && !texts.room(at, unit)) goto memory_failure;
          if (!put(at, c, wide)) goto encoding_failure;
          any = true;
          if ((width > 0 && --width == 0) || (c = source_get(s)) < 0) break;
        }
        if (!any) goto matching_failure;
        if (rare && !texts.room(at, unit)) goto memory_failure;
        put(at, 0, wide);
        break;
      }
      default:
        goto matching_failure;
    }
    if (result == Scanned::no_match) goto matching_failure;
    if (result == Scanned::no_input) goto input_failure;
    if (result == Scanned::no_memory) goto memory_failure;
    if (rare && where != nullptr && !texts.take(where, at)) goto memory_failure;
    if (dest != nullptr) done++;
  }
  if (skip) {  // white space ends the format: it takes the input's white space too
    int c;
    do c = source_get(s);
    while (c >= 0 && is_space(static_cast<unsigned>(c)));
    if (c >= 0) source_unget(s);
  }
matching_failure:
  outcome = done;
  goto finish;
input_failure:
  outcome = done == 0 ? -1 : done;
  goto finish;
encoding_failure:
  errno = EILSEQ;
  outcome = done;
  goto finish;
memory_failure:
  // EOF, and every text the call's %m conversions took given back.
  errno = ENOMEM;
  outcome = -1;
  if constexpr (rare) texts.give_back();
finish:
  if constexpr (rare) {
    if (texts.start != nullptr) release(texts.start);  // a %m conversion that stopped half way
    va_end(first);
  }
  return outcome;
}

}  // namespace
}  // namespace minnow
