// SPDX-License-Identifier: MIT
// The formatter's complete directives (format.cpp runs the format): flags,
// width and precision, given or *, every length, and the conversions
// d i u o x X c s p n % (the floating-point ones are handed to
// __minnow_format_float, in an object of its own). Every other letter (%m,
// %C, %S, a position, an unknown conversion), and h before a conversion
// that is not an integer's, is handed to the positional pass
// (format_positional.cpp), as glibc's first pass hands them to its own.
//
// The output is glibc's, byte for byte, including its choices where C leaves
// room: "(nil)" for a null %p, "(null)" for a null %s when the precision
// allows six bytes, a directive cut short by the end of the format fails the
// call, and a * width of INT_MIN is a field of 2^31 bytes. A call that fails
// sets errno as glibc's does: EINVAL for a directive cut short, EOVERFLOW
// for a width or precision beyond INT_MAX, EILSEQ for a wide character
// outside ASCII.
//
// Written for size first, as format.cpp: lengths become bit counts and
// conversions are told apart by their place in a string of letters.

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
namespace {

constexpr char null_pointer[] = "(nil)";
// The flag letters, each at its Conversion bit; ' and I change nothing
// without a locale.
constexpr char flag_letters[] = "-+ #0'I";
// The conversions, each at its index: signed decimal, unsigned decimal,
// octal, hexadecimal and the pointer, then a byte, a string and the count,
// then floating point.
constexpr char kinds[] = "diuoxXpcsnaAeEfFgG";
constexpr int unsigned_kind = 2, octal_kind = 3, hex_kind = 4, pointer_kind = 6, string_kind = 8,
              count_kind = 9, float_kind = 10;

// Size builds keep one copy of the helpers below; speed builds inline them.
#ifdef __OPTIMIZE_SIZE__
#define MINNOW_ONE_COPY [[gnu::noinline]]
#else
#define MINNOW_ONE_COPY inline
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
  c.width = static_cast<int>(n);  // INT_MIN's negation stays INT_MIN, as in glibc
  c.precision = -1;
  if (*p == '.') {
    p++;
    if (!read_count(p, ap, n)) return failed(EOVERFLOW);
    if (n >= 0) c.precision = static_cast<int>(n);  // a negative * precision is none
  }
  // The length, and the bits of the argument an integer conversion keeps:
  // hh 8, h 16, none 32, any other 64. ll and q are L: glibc reads a long
  // double for each of them.
  char length = *p;
  unsigned bits = 32;
  if (find("hlqLjzZt", length) >= 0) {
    p++;
    bits = length == 'h' ? 16 : 64;
    if ((length == 'h' || length == 'l') && *p == length) {
      p++;
      length = length == 'h' ? 'H' : 'L';
      bits = length == 'H' ? 8 : 64;
    }
    if (length == 'q') length = 'L';
  } else {
    length = 0;
  }
  c.length = length;
  c.bits = static_cast<unsigned char>(bits);
  if ((c.letter = *p) == 0) return failed(EINVAL);
  return p + 1;
}

}  // namespace

const char *complete_directive(Sink &s, const char *p, va_list *args) {
  va_list &ap = *args;
  Conversion c{};
  const char *const directive = p;
  p = parse(p, ap, c);
  if (p == nullptr) return nullptr;
  const char letter = c.letter;
  const unsigned bits = c.bits;
  const int kind = find(kinds, letter);
  // Any other letter (%m, a position, an unknown conversion) is the
  // positional pass's, which a program without it never meets (a trap), and
  // so is h before a conversion that is not an integer's: glibc's first
  // pass hands those to its positional pass too.
  if (kind < 0 ? letter != '%' : c.length == 'h' && kind >= pointer_kind && kind != count_kind) {
    if (&__minnow_rare_directive == nullptr) __builtin_trap();
    return __minnow_rare_directive(s, directive, c, &ap);
  }
  if (kind >= float_kind) {
    if (!s.floats || &__minnow_format_float == nullptr) __minnow_float_absent();
    __minnow_format_float(s, c, &ap);
    return p;
  }

  // Every other conversion is a prefix (sign, 0x), zeros, and a body whose
  // bytes are stride bytes apart, padded to the width.
  char digits[24];  // 22 octal digits at most
  char *const end = digits + sizeof digits;
  uint64_t v;  // the argument; %c's body is its bytes, written after the branches
  const char *body = end;
  size_t size = 0, zeros = 0, stride = 1;
  char prefix[3];  // a sign and 0x: glibc signs %p too
  size_t prefix_size = 0;
  unsigned flags = c.flags;
  if (kind < 0) {
    // %%: glibc prints it unpadded.
    body = "%";
    size = 1;
    c.width = 0;
  } else if (kind <= pointer_kind) {
    v = next_word(ap);
    const bool is_signed = kind < unsigned_kind;
    if (kind == pointer_kind) {
      if (v == 0) {
        body = null_pointer;
        size = sizeof null_pointer - 1;
        goto padded;
      }
      flags |= Conversion::alternate;  // 0x, and a sign flag's sign: glibc signs %p too
    } else {
      v = narrowed(v, bits, is_signed);
    }
    if (is_signed && static_cast<int64_t>(v) < 0) {
      v = 0 - v;
      prefix[prefix_size++] = '-';
    } else if ((is_signed || kind == pointer_kind) && (flags & (Conversion::plus | Conversion::space))) {
      prefix[prefix_size++] = flags & Conversion::plus ? '+' : ' ';
    }
    const unsigned lower = letter == 'X' ? 0 : 32;
    const bool hex = kind >= hex_kind;
    if (hex && v != 0 && (flags & Conversion::alternate)) {
      prefix[prefix_size++] = '0';
      prefix[prefix_size++] = static_cast<char>('X' + lower);
    }
    // A zero value has no digits: it prints "0" only without a precision.
    const char *q = v == 0 ? end : digits_before(end, v, hex ? 16 : kind == octal_kind ? 8 : 10, lower);
    body = q;
    size = static_cast<size_t>(end - q);
    const size_t width = static_cast<unsigned>(c.width);
    if (c.precision < 0) {
      zeros = size == 0;
      if ((flags & (Conversion::zero | Conversion::left)) == Conversion::zero &&
          width > prefix_size + size + zeros)
        zeros = width - prefix_size - size;
    } else if (static_cast<size_t>(c.precision) > size) {
      zeros = static_cast<size_t>(c.precision) - size;
    }
    // %#o: the first digit printed is a 0 (digits never start with one).
    if (kind == octal_kind && (flags & Conversion::alternate) && zeros == 0) zeros = 1;
  } else if (kind != count_kind) {
    // Bytes, or wide characters (l) below 128 taken as their low byte: a
    // wide character is four bytes, the low one first.
    v = next_word(ap);
    const char *text = reinterpret_cast<const char *>(&v);
    size_t limit = 1;
    bool wide = bits == 64;  // as glibc: every length but h and hh
    const bool string = kind == string_kind;
    if (string) {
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
      if (ch == 0 && string) break;
      if (wide && ch > 127) return failed(EILSEQ);
    }
    body = text;
  } else {
    // The count so far, stored in as many bytes as the length says.
    char *where = reinterpret_cast<char *>(next_word(ap));
    const uint64_t count = s.count();
    for (unsigned i = 0; i < bits / 8; i++) where[i] = static_cast<char>(count >> (8 * i));
    return p;
  }
padded: {
  const size_t whole = prefix_size + zeros + size;
  // A width of INT_MIN pads with 2^31 bytes less the field's, as glibc's
  // int arithmetic does, which leaves an empty field unpadded.
  const size_t width = static_cast<unsigned>(c.width);
  const size_t spaces = width > whole && (whole != 0 || c.width > 0) ? width - whole : 0;
  const bool left = flags & Conversion::left;
  if (!left) sink_fill(s, ' ', spaces);
  sink_put(s, prefix, prefix_size);
  sink_fill(s, '0', zeros);
  sink_emit(s, body, size, stride);
  if (left) sink_fill(s, ' ', spaces);
}
  return p;
}

}  // namespace minnow
