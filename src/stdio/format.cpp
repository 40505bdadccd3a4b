// The standard layer's one formatter: every function that formats (snprintf,
// dprintf, asprintf and their v-forms) runs its format through format() into
// a sink. Integer, character, string, pointer and count conversions live
// here; the floating-point conversions are handed to __minnow_format_float,
// which sits in its own object so that an integer-only program can be
// linked without it (see stdio.h).
//
// The output is glibc's, byte for byte, including its choices where C leaves
// room: "(nil)" for a null %p, "(null)" for a null %s when the precision
// allows six bytes, a directive cut short by the end of the format fails the
// call, and an unknown conversion is printed back as its flags, width,
// precision and letter.

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

#include "../internal/sink.h"

namespace minnow {

void sink_put(Sink &s, const char *bytes, size_t n) {
  if (s.counting) {
    s.drained += n;
    return;
  }
  for (;;) {
    const size_t room = static_cast<size_t>(s.end - s.pos);
    const size_t now = n < room ? n : room;
    for (size_t i = 0; i < now; i++) s.pos[i] = bytes[i];
    s.pos += now;
    if (now == n) return;
    bytes += now;
    n -= now;
    if (!s.drain(s)) s.lost = true;
    if (s.counting) {
      s.drained += n;
      return;
    }
  }
}

void sink_fill(Sink &s, char c, size_t n) {
  if (s.counting) {
    s.drained += n;
    return;
  }
  for (;;) {
    const size_t room = static_cast<size_t>(s.end - s.pos);
    const size_t now = n < room ? n : room;
    for (size_t i = 0; i < now; i++) s.pos[i] = c;
    s.pos += now;
    if (now == n) return;
    n -= now;
    if (!s.drain(s)) s.lost = true;
    if (s.counting) {
      s.drained += n;
      return;
    }
  }
}

void put_padded(Sink &s, const Conversion &c, const char *prefix, size_t prefix_size,
                size_t zeros, const char *body, size_t body_size) {
  const size_t size = prefix_size + zeros + body_size;
  const size_t width = static_cast<size_t>(c.width);
  const size_t spaces = width > size ? width - size : 0;
  if (!(c.flags & Conversion::left)) sink_fill(s, ' ', spaces);
  sink_put(s, prefix, prefix_size);
  sink_fill(s, '0', zeros);
  sink_put(s, body, body_size);
  if (c.flags & Conversion::left) sink_fill(s, ' ', spaces);
}

namespace {

constexpr char null_string[] = "(null)";
constexpr char null_pointer[] = "(nil)";

// Reads a decimal number of the format (width or precision): -1 when it
// does not fit an int, which fails the call as in glibc.
int read_number(const char *&p) {
  int64_t n = 0;
  while (*p >= '0' && *p <= '9') {
    n = n > INT32_MAX ? n : n * 10 + (*p - '0');
    p++;
  }
  return n > INT32_MAX ? -1 : static_cast<int>(n);
}

// An integer argument of the conversion's length as a 64-bit pattern; signed
// conversions get the value sign-extended, unsigned ones zero-extended.
uint64_t take_integer(va_list &ap, char length, bool is_signed) {
  switch (length) {
    case 'H': {
      const int v = va_arg(ap, int);
      return is_signed ? static_cast<uint64_t>(static_cast<signed char>(v))
                       : static_cast<unsigned char>(v);
    }
    case 'h': {
      const int v = va_arg(ap, int);
      return is_signed ? static_cast<uint64_t>(static_cast<short>(v))
                       : static_cast<unsigned short>(v);
    }
    case 0: {
      const int v = va_arg(ap, int);
      return is_signed ? static_cast<uint64_t>(static_cast<int64_t>(v)) : static_cast<unsigned>(v);
    }
    default:  // l, ll, L, j, z, t: all 64 bits wide on x86-64
      return va_arg(ap, uint64_t);
  }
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

  if (letter == 'o') {
    for (; value != 0; value >>= 3) *--p = static_cast<char>('0' + (value & 7));
  } else if (letter == 'x' || letter == 'X' || letter == 'p') {
    const char *const hex = letter == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
    if (value != 0 && ((c.flags & Conversion::alternate) || letter == 'p')) {
      prefix[prefix_size++] = '0';
      prefix[prefix_size++] = letter == 'X' ? 'X' : 'x';
    }
    for (; value != 0; value >>= 4) *--p = hex[value & 15];
  } else {
    for (; value != 0; value /= 10) *--p = static_cast<char>('0' + value % 10);
  }

  size_t size = static_cast<size_t>(end - p);
  size_t zeros = 0;
  if (c.precision < 0) {
    if (size == 0) zeros = 1;  // a zero value prints "0" without a precision
    if ((c.flags & (Conversion::zero | Conversion::left)) == Conversion::zero &&
        static_cast<size_t>(c.width) > prefix_size + size + zeros)
      zeros = static_cast<size_t>(c.width) - prefix_size - size;
  } else if (static_cast<size_t>(c.precision) > size) {
    zeros = static_cast<size_t>(c.precision) - size;
  }
  // %#o: the first digit printed is a 0.
  if (letter == 'o' && (c.flags & Conversion::alternate) && zeros == 0 && (size == 0 || *p != '0'))
    zeros = 1;
  put_padded(s, c, prefix, prefix_size, zeros, p, size);
}

// glibc prints an unknown conversion back as "%", its flags, width,
// precision and letter (the length modifier left out), unpadded.
void format_unknown(Sink &s, const Conversion &c) {
  char text[40];
  char *p = text + sizeof text;
  *--p = c.letter;
  if (c.precision >= 0) {
    int n = c.precision;
    do *--p = static_cast<char>('0' + n % 10); while ((n /= 10) != 0);
    *--p = '.';
  }
  if (c.width != 0) {
    int n = c.width;
    do *--p = static_cast<char>('0' + n % 10); while ((n /= 10) != 0);
  }
  // As glibc keeps them: + overrides space, - overrides 0.
  if ((c.flags & (Conversion::zero | Conversion::left)) == Conversion::zero) *--p = '0';
  if ((c.flags & (Conversion::space | Conversion::plus)) == Conversion::space) *--p = ' ';
  if (c.flags & Conversion::left) *--p = '-';
  if (c.flags & Conversion::plus) *--p = '+';
  if (c.flags & Conversion::alternate) *--p = '#';
  *--p = '%';
  sink_put(s, p, static_cast<size_t>(text + sizeof text - p));
}

// %ls and %lc without a locale: wide characters below 128 are their own
// byte; any other makes the call fail, as in glibc's C locale.
bool format_wide(Sink &s, const Conversion &c, const wchar_t *text, size_t limit) {
  char buffer[64];
  size_t size = 0;
  while (size < limit && text[size] != 0) {
    if (static_cast<unsigned>(text[size]) > 127) return false;
    size++;
  }
  const size_t width = static_cast<size_t>(c.width);
  const size_t spaces = width > size ? width - size : 0;
  if (!(c.flags & Conversion::left)) sink_fill(s, ' ', spaces);
  for (size_t done = 0; done < size;) {
    size_t n = 0;
    for (; n < sizeof buffer && done < size; n++, done++) buffer[n] = static_cast<char>(text[done]);
    sink_put(s, buffer, n);
  }
  if (c.flags & Conversion::left) sink_fill(s, ' ', spaces);
  return true;
}

}  // namespace

bool format(Sink &s, const char *p, va_list args) {
  va_list ap;
  va_copy(ap, args);
  bool ok = true;
  for (;;) {
    const char *run = p;
    while (*p != 0 && *p != '%') p++;
    if (p != run) sink_put(s, run, static_cast<size_t>(p - run));
    if (*p == 0) break;
    p++;  // past '%'

    Conversion c{};
    c.precision = -1;
    for (;; p++) {
      const char f = *p;
      if (f == '-') c.flags |= Conversion::left;
      else if (f == '+') c.flags |= Conversion::plus;
      else if (f == ' ') c.flags |= Conversion::space;
      else if (f == '#') c.flags |= Conversion::alternate;
      else if (f == '0') c.flags |= Conversion::zero;
      else if (f != '\'' && f != 'I') break;  // grouping and digit flags: no effect without a locale
    }
    if (*p == '*') {
      p++;
      const int w = va_arg(ap, int);
      if (w < 0) {
        c.flags |= Conversion::left;
        c.width = w == INT32_MIN ? INT32_MAX : -w;
      } else {
        c.width = w;
      }
    } else if ((c.width = read_number(p)) < 0) {
      ok = false;
      break;
    }
    if (*p == '.') {
      p++;
      if (*p == '*') {
        p++;
        const int v = va_arg(ap, int);
        c.precision = v < 0 ? -1 : v;
      } else if ((c.precision = read_number(p)) < 0) {
        ok = false;
        break;
      }
    }
    switch (*p) {
      case 'h':
        c.length = p[1] == 'h' ? (p++, 'H') : 'h';
        p++;
        break;
      case 'l':
        c.length = p[1] == 'l' ? (p++, 'q') : 'l';
        p++;
        break;
      case 'q': case 'L': case 'j': case 'z': case 'Z': case 't':
        c.length = *p == 'Z' ? 'z' : *p;
        p++;
        break;
      default:
        break;
    }
    c.letter = *p;
    if (c.letter == 0) {  // the format ends inside a directive: glibc fails the call
      ok = false;
      break;
    }
    p++;

    switch (c.letter) {
      case 'd': case 'i':
        format_integer(s, c, take_integer(ap, c.length, true));
        break;
      case 'u': case 'o': case 'x': case 'X':
        c.flags &= static_cast<unsigned char>(~(Conversion::plus | Conversion::space));
        format_integer(s, c, take_integer(ap, c.length, false));
        break;
      case 'p': {
        const void *v = va_arg(ap, void *);
        if (v == nullptr) {
          put_padded(s, c, nullptr, 0, 0, null_pointer, sizeof null_pointer - 1);
        } else {
          format_integer(s, c, reinterpret_cast<uintptr_t>(v));
        }
        break;
      }
      case 'c':
        if (c.length == 'l') {
          const wchar_t wide[2] = {static_cast<wchar_t>(va_arg(ap, unsigned)), 0};
          if (!format_wide(s, c, wide, 1)) ok = false;
        } else {
          const char byte = static_cast<char>(va_arg(ap, int));
          put_padded(s, c, nullptr, 0, 0, &byte, 1);
        }
        break;
      case 's': {
        const size_t limit = c.precision < 0 ? SIZE_MAX : static_cast<size_t>(c.precision);
        const void *v = va_arg(ap, const void *);
        if (v == nullptr) {
          // glibc prints "(null)" whole or not at all.
          const size_t n = limit >= sizeof null_string - 1 ? sizeof null_string - 1 : 0;
          put_padded(s, c, nullptr, 0, 0, null_string, n);
        } else if (c.length == 'l') {
          if (!format_wide(s, c, static_cast<const wchar_t *>(v), limit)) ok = false;
        } else {
          const char *text = static_cast<const char *>(v);
          size_t n = 0;
          while (n < limit && text[n] != 0) n++;
          put_padded(s, c, nullptr, 0, 0, text, n);
        }
        break;
      }
      case 'n': {
        void *where = va_arg(ap, void *);
        const size_t n = s.count();
        switch (c.length) {
          case 'H': *static_cast<signed char *>(where) = static_cast<signed char>(n); break;
          case 'h': *static_cast<short *>(where) = static_cast<short>(n); break;
          case 0: *static_cast<int *>(where) = static_cast<int>(n); break;
          default: *static_cast<long *>(where) = static_cast<long>(n); break;
        }
        break;
      }
      case '%':
        sink_put(s, "%", 1);
        break;
      case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
        __minnow_format_float(s, c, &ap);
        break;
      default:
        format_unknown(s, c);
        break;
    }
    if (!ok) break;
  }
  va_end(ap);
  return ok;
}

}  // namespace minnow
