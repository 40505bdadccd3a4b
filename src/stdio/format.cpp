// The standard layer's one formatter: every function that formats (snprintf,
// dprintf, asprintf and their v-forms) runs its format through format() into
// a sink. Integer, character, string, pointer and count conversions live
// here; the floating-point conversions are __minnow_format_float's, in an
// object of its own that only the functions which can meet a floating-point
// argument bring into a program (see bits/format.h).
//
// The output is glibc's, byte for byte, including its choices where C leaves
// room: "(nil)" for a null %p, "(null)" for a null %s when the precision
// allows six bytes, a directive cut short by the end of the format fails the
// call, and an unknown conversion is printed back as its flags, width,
// precision and letter. A call that fails sets errno as glibc's does: EINVAL
// for a directive cut short, EOVERFLOW for a width or precision beyond
// INT_MAX, EILSEQ for a wide character outside ASCII.
//
// Programs that format integers only are meant to stay small, so this file
// is written for size first: one routine moves bytes into the sink, one
// reads integer arguments, lengths become bit counts, and conversions are
// told apart by comparisons rather than a jump table. Speed builds add
// shortcuts for the commonest directives.

#include <errno.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

#include "../internal/sink.h"
#include "minnow.h"

// What a floating-point conversion meets in a call through an integer-only
// entry point (integer_only.cpp, which defines it: a weak reference, so
// that programs with the floating-point conversions do not carry it).
extern "C" [[gnu::weak, noreturn]] void __minnow_float_absent();

namespace minnow {

#ifdef __OPTIMIZE_SIZE__
// Byte by byte: the smallest code.
void sink_emit(Sink &s, const char *bytes, size_t n, size_t stride) {
  for (; n != 0; n--, bytes += stride) {
    if (s.pos == s.end) {
      if (s.counting) break;
      if (!s.drain(s)) s.lost = true;
      if (s.counting) break;
    }
    *s.pos++ = *bytes;
  }
  s.drained += n;
}
#else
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
#endif

char *digits_before(char *end, uint64_t n, unsigned base, unsigned lower) {
  do {
    const unsigned d = static_cast<unsigned>(n % base);
    *--end = static_cast<char>('0' + d + (d > 9 ? 7 + lower : 0));
  } while ((n /= base) != 0);
  return end;
}

namespace {

constexpr char null_string[] = "(null)";
constexpr char null_pointer[] = "(nil)";
// The flag letters, each at its Conversion bit; ' and I change nothing
// without a locale.
constexpr char flag_letters[] = "-+ #0'I";

// Size builds keep one copy of the helpers below; speed builds inline them.
#ifdef __OPTIMIZE_SIZE__
#define MINNOW_ONE_COPY [[gnu::noinline]]
#else
#define MINNOW_ONE_COPY inline
#endif

// One integer-class argument. On x86-64 every int, long and pointer argument
// fills a whole 8-byte slot, so one read serves them all and each
// conversion narrows the value to its length.
MINNOW_ONE_COPY uint64_t next_word(va_list &ap) { return va_arg(ap, uint64_t); }

// Decimal digits of n, written backwards ending before end: in speed builds
// two at a time from a table of the hundred pairs.
#ifndef __OPTIMIZE_SIZE__
struct DigitPairs {
  char text[200];
  constexpr DigitPairs() : text{} {
    for (int i = 0; i < 100; i++) {
      text[2 * i] = static_cast<char>('0' + i / 10);
      text[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
  }
};
constexpr DigitPairs digit_pairs;

template <class U>
inline char *pairs_before(char *end, U n) {
  while (n >= 100) {
    const unsigned pair = static_cast<unsigned>(n % 100);
    n /= 100;
    end -= 2;
    __builtin_memcpy(end, digit_pairs.text + 2 * pair, 2);
  }
  if (n >= 10) {
    end -= 2;
    __builtin_memcpy(end, digit_pairs.text + 2 * n, 2);
  } else {
    *--end = static_cast<char>('0' + n);
  }
  return end;
}

inline char *decimal_before(char *end, uint64_t n) {
  return n <= UINT32_MAX ? pairs_before(end, static_cast<uint32_t>(n)) : pairs_before(end, n);
}
#endif

// Reads a width or precision: an int argument for *, else a decimal number
// of the format, which fails the call (false) when it does not fit an int,
// as in glibc.
MINNOW_ONE_COPY bool read_count(const char *&p, va_list &ap, int64_t &n) {
  if (*p == '*') {
    p++;
    n = static_cast<int>(next_word(ap));
    return true;
  }
  n = 0;
  for (unsigned d; (d = static_cast<unsigned>(*p - '0')) < 10; p++)
    if (n <= INT32_MAX) n = n * 10 + d;
  return n <= INT32_MAX;
}


// glibc prints an unknown conversion back as "%", its flags (+ overriding
// space, - overriding 0), width, precision and letter, without the length
// modifier: its text, written backwards ending before end (28 bytes at most).
[[gnu::noinline]] char *unknown_text(char *p, const Conversion &c) {
  *--p = c.letter;
  if (c.precision >= 0) {
    p = digits_before(p, static_cast<unsigned>(c.precision), 10, 0);
    *--p = '.';
  }
  if (c.width != 0) p = digits_before(p, static_cast<unsigned>(c.width), 10, 0);
  unsigned flags = c.flags;
  if (flags & Conversion::left) flags &= ~unsigned{Conversion::zero};
  if (flags & Conversion::plus) flags &= ~unsigned{Conversion::space};
  static constexpr unsigned char backwards[] = {4, 2, 0, 1, 3};  // printed as # + - space 0
  for (const unsigned char i : backwards)
    if (flags & (1u << i)) *--p = flag_letters[i];
  *--p = '%';
  return p;
}

// Where ch is in set (a string), or -1.
int find(const char *set, char ch) {
  for (int i = 0; set[i] != 0; i++)
    if (set[i] == ch) return i;
  return -1;
}

// Fails the call with error in errno.
[[gnu::noinline, gnu::cold]] const char *failed(int error) {
  errno = error;
  return nullptr;
}

// Reads a directive after its '%' into c: flags, width, precision, length
// and letter. The format past it, or nullptr when the call fails there (a
// number beyond INT_MAX, or the end of the format inside the directive),
// with errno set.
const char *parse(const char *p, va_list &ap, Conversion &c) {
  for (int i; (i = find(flag_letters, *p)) >= 0; p++) c.flags |= static_cast<unsigned char>((1u << i) & 31);
  int64_t n;
  if (!read_count(p, ap, n)) return failed(EOVERFLOW);
  if (n < 0) {  // a negative * width is the - flag
    c.flags |= Conversion::left;
    n = -n;
  }
  c.width = n > INT32_MAX ? INT32_MAX : static_cast<int>(n);
  c.precision = -1;
  if (*p == '.') {
    p++;
    if (!read_count(p, ap, n)) return failed(EOVERFLOW);
    if (n >= 0) c.precision = static_cast<int>(n);  // a negative * precision is none
  }
  // The length, and the bits of the argument an integer conversion keeps:
  // hh 8, h 16, none 32, any other 64.
  char length = *p;
  unsigned bits = 32;
  if (find("hlqLjzZt", length) >= 0) {
    p++;
    bits = length == 'h' ? 16 : 64;
    if ((length == 'h' || length == 'l') && *p == length) {
      p++;
      length = length == 'h' ? 'H' : 'q';
      bits = length == 'H' ? 8 : 64;
    }
  } else {
    length = 0;
  }
  c.length = length;
  c.bits = static_cast<unsigned char>(bits);
  if ((c.letter = *p) == 0) return failed(EINVAL);
  return p + 1;
}

}  // namespace

bool format(Sink &s, const char *p, va_list args) {
  // The caller's list itself, as vsnprintf and kin may use it up (C leaves
  // it indeterminate after the call); a copy would cost a stall on the
  // fields va_start has just stored.
  va_list &ap = *reinterpret_cast<va_list *>(args);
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
      char *q = decimal_before(end, v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v));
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
    p = parse(p, ap, c);
    if (p == nullptr) {
      ok = false;
      break;
    }
    const char letter = c.letter, length = c.length;
    const unsigned bits = c.bits;
    const unsigned folded = static_cast<unsigned char>(letter) | 32;  // f F, e E, g G, a A alike
    if (folded == 'f' || folded == 'e' || folded == 'g' || folded == 'a') {
      if (!s.floats || &__minnow_format_float == nullptr) __minnow_float_absent();
      __minnow_format_float(s, c, &ap);
      continue;
    }

    // Every other conversion is a prefix (sign, 0x), zeros, and a body whose
    // bytes are stride bytes apart, padded to the width.
    char digits[32];  // 22 octal digits, or an unknown directive
    char *const end = digits + sizeof digits;
    const char *body = end;
    size_t size = 0, zeros = 0, stride = 1;
    char prefix[2];
    size_t prefix_size = 0;
    const unsigned flags = c.flags;
    const bool is_signed = letter == 'd' || letter == 'i';
    if (is_signed || letter == 'u' || letter == 'o' || folded == 'x' || letter == 'p') {
      uint64_t v = next_word(ap);
      if (letter == 'p') {
        if (v == 0) {
          body = null_pointer;
          size = sizeof null_pointer - 1;
          goto padded;
        }
      } else {
        // Narrowed to the length, sign-extended for d and i.
        const unsigned drop = 64 - bits;
        v <<= drop;
        v = is_signed ? static_cast<uint64_t>(static_cast<int64_t>(v) >> drop) : v >> drop;
      }
      if (is_signed || letter == 'p') {  // glibc signs %p too
        if (is_signed && static_cast<int64_t>(v) < 0) {
          v = 0 - v;
          prefix[prefix_size++] = '-';
        } else if (flags & (Conversion::plus | Conversion::space)) {
          prefix[prefix_size++] = flags & Conversion::plus ? '+' : ' ';
        }
      }
      const bool hex = folded == 'x' || letter == 'p';
      if (hex && v != 0 && ((flags & Conversion::alternate) || letter == 'p')) {
        prefix[prefix_size++] = '0';
        prefix[prefix_size++] = static_cast<char>(letter == 'X' ? 'X' : 'x');
      }
      char *q = end;
      if (v != 0) {
        const unsigned base = hex ? 16 : letter == 'o' ? 8 : 10;
#ifdef __OPTIMIZE_SIZE__
        q = digits_before(end, v, base, letter == 'X' ? 0 : 32);
#else
        if (base == 10) {
          q = decimal_before(end, v);
        } else {  // shifts rather than divisions
          const unsigned shift = base == 16 ? 4 : 3, lower = letter == 'X' ? 0 : 32;
          for (; v != 0; v >>= shift) {
            const unsigned d = static_cast<unsigned>(v) & (base - 1);
            *--q = static_cast<char>('0' + d + (d > 9 ? 7 + lower : 0));
          }
        }
#endif
      }
      body = q;
      size = static_cast<size_t>(end - q);
      const size_t width = static_cast<size_t>(c.width);
      if (c.precision < 0) {
        zeros = size == 0;  // a zero value prints "0" without a precision
        if ((flags & (Conversion::zero | Conversion::left)) == Conversion::zero &&
            width > prefix_size + size + zeros)
          zeros = width - prefix_size - size;
      } else if (static_cast<size_t>(c.precision) > size) {
        zeros = static_cast<size_t>(c.precision) - size;
      }
      // %#o: the first digit printed is a 0.
      if (letter == 'o' && (flags & Conversion::alternate) && zeros == 0 && (size == 0 || *q != '0'))
        zeros = 1;
    } else if (letter == 'c' || letter == 's') {
      // Bytes, or wide characters (l) below 128 taken as their low byte: a
      // wide character is four bytes, the low one first.
      const uint64_t v = next_word(ap);
      const char *text = reinterpret_cast<const char *>(&v);
      size_t limit = 1;
      bool wide = length == 'l';
      if (letter == 's') {
        text = reinterpret_cast<const char *>(v);
        limit = c.precision < 0 ? SIZE_MAX : static_cast<size_t>(c.precision);
        if (text == nullptr) {  // glibc prints "(null)" whole or not at all
          text = null_string;
          limit = limit < sizeof null_string - 1 ? 0 : sizeof null_string - 1;
          wide = false;
        }
      }
      stride = wide ? sizeof(wchar_t) : 1;
      for (; size < limit; size++) {
        uint32_t ch = static_cast<unsigned char>(text[size * stride]);
        if (wide) __builtin_memcpy(&ch, text + size * stride, sizeof ch);
        if (ch == 0 && letter == 's') break;
        if (wide) ok &= ch <= 127;
      }
      if (!ok) {
        failed(EILSEQ);
        break;
      }
      body = text;
    } else if (letter == 'n') {
      // The count so far, stored in as many bytes as the length says.
      char *where = reinterpret_cast<char *>(next_word(ap));
      const uint64_t count = s.count();
      for (unsigned i = 0; i < bits / 8; i++) where[i] = static_cast<char>(count >> (8 * i));
      continue;
    } else {
      // %% and unknown conversions: glibc prints them unpadded.
      body = letter == '%' ? "%" : unknown_text(end, c);
      size = letter == '%' ? 1 : static_cast<size_t>(end - body);
      c.width = 0;
    }
  padded: {
    const size_t whole = prefix_size + zeros + size;
    const size_t width = static_cast<size_t>(c.width);
    const size_t spaces = width > whole ? width - whole : 0;
    const bool left = flags & Conversion::left;
    if (!left) sink_fill(s, ' ', spaces);
    sink_put(s, prefix, prefix_size);
    sink_fill(s, '0', zeros);
    sink_emit(s, body, size, stride);
    if (left) sink_fill(s, ' ', spaces);
  }
  }
  return ok;
}

}  // namespace minnow
