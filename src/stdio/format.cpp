// The standard layer's one formatter: every function that formats (snprintf,
// dprintf, asprintf and their v-forms) runs its format through format() into
// a sink. Integer, character, string, pointer and count conversions live
// here; the floating-point conversions are handed to __minnow_format_float,
// which sits in its own object so that an integer-only program can be
// linked without it (see bits/format.h).
//
// The output is glibc's, byte for byte, including its choices where C leaves
// room: "(nil)" for a null %p, "(null)" for a null %s when the precision
// allows six bytes, a directive cut short by the end of the format fails the
// call, and an unknown conversion is printed back as its flags, width,
// precision and letter.
//
// Programs that format integers only are meant to stay small, so this file
// is written for size first: one routine moves bytes into the sink, one
// reads integer arguments, and conversions are told apart by comparisons
// rather than a jump table.

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

#include "../internal/sink.h"
#include "minnow.h"

namespace minnow {

void sink_emit(Sink &s, const char *bytes, size_t n, size_t stride) {
  while (!s.counting) {
    const size_t room = static_cast<size_t>(s.end - s.pos);
    const size_t now = n < room ? n : room;
    char *out = s.pos;
    if (stride == 1) {
      for (size_t i = 0; i < now; i++) out[i] = bytes[i];
    } else {
      for (size_t i = 0; i < now; i++) out[i] = bytes[i * stride];
    }
    s.pos += now;
    bytes += now * stride;
    n -= now;
    if (n == 0) return;
    if (!s.drain(s)) s.lost = true;
  }
  s.drained += n;
}

void put_padded(Sink &s, const Conversion &c, const char *prefix, size_t prefix_size,
                size_t zeros, const char *body, size_t body_size, size_t stride) {
  const size_t size = prefix_size + zeros + body_size;
  const size_t width = static_cast<size_t>(c.width);
  const size_t spaces = width > size ? width - size : 0;
  if (!(c.flags & Conversion::left)) sink_fill(s, ' ', spaces);
  sink_put(s, prefix, prefix_size);
  sink_fill(s, '0', zeros);
  sink_emit(s, body, body_size, stride);
  if (c.flags & Conversion::left) sink_fill(s, ' ', spaces);
}

namespace {

constexpr char null_string[] = "(null)";
constexpr char null_pointer[] = "(nil)";
constexpr char flag_letters[] = "-+ #0'I";  // ' and I change nothing without a locale
constexpr char hex_digits[] = "0123456789abcdef0123456789ABCDEF";

// One integer-class argument. On x86-64 every int, long and pointer argument
// fills a whole 8-byte slot, so one read serves them all and each
// conversion narrows the value to its length.
[[gnu::noinline]] uint64_t next_word(va_list &ap) { return va_arg(ap, uint64_t); }

// Reads a decimal number of the format (width or precision): -1 when it
// does not fit an int, which fails the call as in glibc.
int read_number(const char *&p) {
  int64_t n = 0;
  for (unsigned d; (d = static_cast<unsigned>(*p - '0')) < 10; p++)
    if (n <= INT32_MAX) n = n * 10 + d;
  return n > INT32_MAX ? -1 : static_cast<int>(n);
}

// Decimal digits of n, written backwards ending before end.
char *decimal_before(char *end, uint64_t n) {
  do *--end = static_cast<char>('0' + n % 10); while ((n /= 10) != 0);
  return end;
}

void format_integer(Sink &s, const Conversion &c, uint64_t value) {
  char digits[24];  // 22 octal digits at most
  char *const end = digits + sizeof digits;
  char *p = end;
  char prefix[2];
  size_t prefix_size = 0;
  const char letter = c.letter;

  if (letter == 'd' || letter == 'i' || letter == 'p') {
    if (letter != 'p' && static_cast<int64_t>(value) < 0) {
      value = 0 - value;
      prefix[prefix_size++] = '-';
    } else if (c.flags & Conversion::plus) {
      prefix[prefix_size++] = '+';
    } else if (c.flags & Conversion::space) {
      prefix[prefix_size++] = ' ';
    }
  }
  const bool hex = letter == 'x' || letter == 'X' || letter == 'p';
  if (hex && value != 0 && ((c.flags & Conversion::alternate) || letter == 'p')) {
    prefix[prefix_size++] = '0';
    prefix[prefix_size++] = letter == 'X' ? 'X' : 'x';
  }
  if (value != 0) {
#ifdef __OPTIMIZE_SIZE__
    const unsigned base = hex ? 16 : letter == 'o' ? 8 : 10;
    const char *const set = hex_digits + (letter == 'X' ? 16 : 0);
    for (; value != 0; value /= base) *--p = set[value % base];
#else
    if (hex) {
      const char *const set = hex_digits + (letter == 'X' ? 16 : 0);
      for (; value != 0; value >>= 4) *--p = set[value & 15];
    } else if (letter == 'o') {
      for (; value != 0; value >>= 3) *--p = static_cast<char>('0' + (value & 7));
    } else {
      p = decimal_before(end, value);
    }
#endif
  }

  const size_t size = static_cast<size_t>(end - p);
  size_t zeros = 0;
  if (c.precision < 0) {
    zeros = size == 0;  // a zero value prints "0" without a precision
    if ((c.flags & (Conversion::zero | Conversion::left)) == Conversion::zero &&
        static_cast<size_t>(c.width) > prefix_size + size + zeros)
      zeros = static_cast<size_t>(c.width) - prefix_size - size;
  } else if (static_cast<size_t>(c.precision) > size) {
    zeros = static_cast<size_t>(c.precision) - size;
  }
  // %#o: the first digit printed is a 0.
  if (letter == 'o' && (c.flags & Conversion::alternate) && zeros == 0 && (size == 0 || *p != '0'))
    zeros = 1;
  put_padded(s, c, prefix, prefix_size, zeros, p, size, 1);
}

// glibc prints an unknown conversion back as "%", its flags (+ overriding
// space, - overriding 0), width, precision and letter, unpadded, without
// the length modifier.
void format_unknown(Sink &s, const Conversion &c) {
  char text[40];
  char *p = text + sizeof text;
  *--p = c.letter;
  if (c.precision >= 0) {
    p = decimal_before(p, static_cast<unsigned>(c.precision));
    *--p = '.';
  }
  if (c.width != 0) p = decimal_before(p, static_cast<unsigned>(c.width));
  unsigned flags = c.flags;
  if (flags & Conversion::left) flags &= ~unsigned{Conversion::zero};
  if (flags & Conversion::plus) flags &= ~unsigned{Conversion::space};
  static constexpr unsigned char backwards[] = {4, 2, 0, 1, 3};  // printed as # + - space 0
  for (const unsigned char i : backwards)
    if (flags & (1u << i)) *--p = flag_letters[i];
  *--p = '%';
  sink_put(s, p, static_cast<size_t>(text + sizeof text - p));
}

}  // namespace

bool format(Sink &s, const char *p, va_list args) {
  va_list ap;
  va_copy(ap, args);
  bool ok = true;
  for (;;) {
    const char *run = p;
    while (*p != 0 && *p != '%') p++;
    sink_put(s, run, static_cast<size_t>(p - run));
    if (*p == 0) break;
    p++;  // past '%'

#ifndef __OPTIMIZE_SIZE__
    // Speed builds: a bare %d or %s, the most common directives, goes
    // straight to the sink.
    if (*p == 'd') {
      p++;
      const int v = static_cast<int>(next_word(ap));
      char digits[12];
      char *const end = digits + sizeof digits;
      char *q = decimal_before(end, v < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(v))
                                          : static_cast<uint64_t>(v));
      if (v < 0) *--q = '-';
      sink_put(s, q, static_cast<size_t>(end - q));
      continue;
    }
    if (*p == 's') {
      p++;
      const char *text = reinterpret_cast<const char *>(next_word(ap));
      if (text == nullptr) text = null_string;
      size_t n = 0;
      while (text[n] != 0) n++;
      sink_put(s, text, n);
      continue;
    }
#endif
    Conversion c{};
    c.precision = -1;
    for (;; p++) {
      int i = 0;
      while (flag_letters[i] != 0 && flag_letters[i] != *p) i++;
      if (flag_letters[i] == 0) break;
      c.flags |= static_cast<unsigned char>((1u << i) & 31);
    }
    if (*p == '*') {
      p++;
      const int w = static_cast<int>(next_word(ap));
      if (w < 0) c.flags |= Conversion::left;
      c.width = w == INT32_MIN ? INT32_MAX : w < 0 ? -w : w;
    } else if ((c.width = read_number(p)) < 0) {
      ok = false;
      break;
    }
    if (*p == '.') {
      p++;
      if (*p == '*') {
        p++;
        const int v = static_cast<int>(next_word(ap));
        c.precision = v < 0 ? -1 : v;
      } else if ((c.precision = read_number(p)) < 0) {
        ok = false;
        break;
      }
    }
    char length = *p;
    if (length == 'h' || length == 'l') {
      if (*++p == length) {
        length = length == 'h' ? 'H' : 'q';
        p++;
      }
    } else if (length == 'q' || length == 'L' || length == 'j' || length == 'z' ||
               length == 'Z' || length == 't') {
      p++;
    } else {
      length = 0;
    }
    c.length = length;
    const char letter = c.letter = *p;
    if (letter == 0) {  // the format ends inside a directive: glibc fails the call
      ok = false;
      break;
    }
    p++;

    if (letter == 'f' || letter == 'F' || letter == 'e' || letter == 'E' || letter == 'g' ||
        letter == 'G' || letter == 'a' || letter == 'A') {
      __minnow_format_float(s, c, &ap);
    } else if (letter == '%') {
      sink_put(s, "%", 1);
    } else if (letter == 'd' || letter == 'i' || letter == 'u' || letter == 'o' ||
               letter == 'x' || letter == 'X') {
      if (letter != 'd' && letter != 'i')
        c.flags &= static_cast<unsigned char>(~(Conversion::plus | Conversion::space));
      uint64_t v = next_word(ap);
      const bool is_signed = letter == 'd' || letter == 'i';
      if (length == 'H') v = is_signed ? static_cast<uint64_t>(static_cast<signed char>(v)) : static_cast<unsigned char>(v);
      else if (length == 'h') v = is_signed ? static_cast<uint64_t>(static_cast<short>(v)) : static_cast<unsigned short>(v);
      else if (length == 0) v = is_signed ? static_cast<uint64_t>(static_cast<int>(v)) : static_cast<unsigned>(v);
      format_integer(s, c, v);
    } else if (letter == 'p') {
      const uint64_t v = next_word(ap);
      if (v == 0) put_padded(s, c, nullptr, 0, 0, null_pointer, sizeof null_pointer - 1, 1);
      else format_integer(s, c, v);
    } else if (letter == 'c' || letter == 's') {
      // Bytes, or wide characters (l) below 128 taken as their low byte: a
      // wide character is four bytes, the low one first.
      uint64_t v = next_word(ap);
      const size_t stride = length == 'l' ? sizeof(wchar_t) : 1;
      const char *text = reinterpret_cast<const char *>(&v);
      size_t limit = 1;
      if (letter == 's') {
        text = reinterpret_cast<const char *>(v);
        limit = c.precision < 0 ? SIZE_MAX : static_cast<size_t>(c.precision);
        if (text == nullptr) {  // glibc prints "(null)" whole or not at all
          text = null_string;
          limit = limit < sizeof null_string - 1 ? 0 : sizeof null_string - 1;
          c.length = 0;
        }
      }
      const bool wide = c.length == 'l';
      const uint32_t *const wide_text = reinterpret_cast<const uint32_t *>(text);
      size_t n = 0;
      if (letter == 'c') n = 1;
      else if (!wide) while (n < limit && text[n] != 0) n++;
      else while (n < limit && wide_text[n] != 0) n++;
      for (size_t i = 0; wide && i < n; i++) ok &= wide_text[i] <= 127;
      if (!ok) break;
      put_padded(s, c, nullptr, 0, 0, text, n, wide ? stride : 1);
    } else if (letter == 'n') {
      void *where = reinterpret_cast<void *>(next_word(ap));
      const size_t n = s.count();
      if (length == 'H') *static_cast<signed char *>(where) = static_cast<signed char>(n);
      else if (length == 'h') *static_cast<short *>(where) = static_cast<short>(n);
      else if (length == 0) *static_cast<int *>(where) = static_cast<int>(n);
      else *static_cast<long *>(where) = static_cast<long>(n);
    } else {
      format_unknown(s, c);
    }
  }
  va_end(ap);
  return ok;
}

// What an integer-only program links in place of the floating-point
// conversions (-Wl,--defsym=__minnow_format_float=__minnow_format_float_absent):
// meeting one anyway ends the program loudly rather than printing something
// wrong.
extern "C" void __minnow_format_float_absent(Sink &, const Conversion &, va_list *) {
  static const char message[] = "minnow: %f and kin left out\n";
  write(2, message, sizeof message - 1);
  exit(127);
}

}  // namespace minnow
