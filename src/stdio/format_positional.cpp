// SPDX-License-Identifier: MIT
// The formatter's rare directives: positional arguments (%2$s, *1$, .*3$),
// %m, %C and %S, and unknown conversions, each as glibc has them. The
// complete directives (format_directive.cpp) hand this object every
// directive whose conversion letter they do not know, through a weak
// reference: only the entry points that can meet one link it (the v-forms,
// the entry points stdio.h sends formats it could not check to, and a
// function pointer's target through those), so a program whose literal
// formats hold none of them carries none of this.
//
// glibc runs a format in one pass while its directives are the ones it
// knows, taking the arguments in order. %m (strerror of errno, or with # the
// error's name, else its number), %C (%lc) and %S (%ls) belong to that pass
// too. Any other directive it does not know, a position among them, turns
// the rest of the call over to its positional pass, as here:
//   - every directive from the format's first '%' on is read again, the
//     ones already written included, for the arguments it takes: numbered
//     ones (n$) and, in order, the others, counted from the first argument
//     whatever the numbered ones take; the arguments are then read from the
//     call's list once more, each as the last directive that names it says
//     (an int where none does), and the directives from the one that turned
//     the call over are written with them;
//   - an unknown conversion is printed back as "%", its flags (# ' + or
//     space, -, 0, I), width, precision and letter; a directive the format's
//     end cuts short is printed back the same way, with no letter, and the
//     call goes on;
//   - a width or precision past INT_MAX is none, and so is a position past
//     it (the directive then takes the next argument in order).
// Where minnow differs: a call that reaches this pass and names more than
// NL_ARGMAX (4,096) arguments fails with EINVAL before writing any of it
// (glibc allocates that many and fails with ENOMEM only when it cannot).
//
// Each directive is then written by the complete directives themselves,
// from a short copy of it (flags, "*.*", length, letter) and a list of
// arguments laid out in memory as the calling convention lays out stack
// arguments: width, precision and the value.

#include <errno.h>
#include <limits.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "../internal/argument_limit.h"
#include "../internal/sink.h"
#include "minnow.h"

// What a floating-point argument meets in a call through an integer-only
// entry point (integer_only.cpp, see format_directive.cpp).
extern "C" [[gnu::weak, noreturn]] void __minnow_float_absent();

namespace minnow {
namespace {

// The flags as a directive spells them, each at its Conversion bit, then
// glibc's ' and I, which change nothing without a locale but are printed
// back with an unknown conversion.
constexpr char flag_letters[] = "-+ #0'I";
constexpr unsigned group = 32, i18n = 64;

bool is_digit(char c) { return static_cast<unsigned>(c - '0') < 10; }

// A decimal number of the format as glibc reads it: every digit, -1 past
// INT_MAX.
int read_int(const char *&p) {
  int n = 0;
  for (; is_digit(*p); p++) {
    const int d = *p - '0';
    if (n >= 0) n = n > (INT_MAX - d) / 10 ? -1 : n * 10 + d;
  }
  return n;
}

// Where an argument lives: in a general register's slot (every integer and
// pointer, and an argument no directive names, which glibc reads as an
// int), a vector register's (double) or the stack (long double).
enum Class : uint8_t { word = 0, real = 1, extended = 2 };

// One directive as glibc's positional pass reads it.
struct Reading {
  const char *end;  // past its letter (at the terminating zero when cut short)
  int data_arg, width_arg, prec_arg;  // arguments from 0, or -1
  int width;        // 0 when none or given by an argument
  int prec;         // -1 when none or given by an argument
  unsigned flags;   // Conversion's bits, group and i18n; 0 is dropped after -
  // 0, 'H' (hh), 'h', 'l', 'M' (ll), 'L' (q, L), 'j' (j, z, Z, t). Here q
  // and L make a floating-point argument a long double and change nothing
  // else, as in glibc's positional pass (its first pass reads them as ll).
  char length;
  char letter;      // 0 when the format ends first
  bool data;        // the conversion takes an argument (data_arg)
  Class data_class;
};

// A * in the directive at p, after which it lies: the number of the
// argument it names (n$), or the next in order.
int star_argument(const char *&p, int &posn, int &max_ref) {
  const char *const begin = ++p;
  if (is_digit(*p)) {
    const int n = read_int(p);
    if (n != 0 && *p == '$') {
      p++;
      if (n != -1) {
        if (n > max_ref) max_ref = n;
        return n - 1;
      }
    }
  }
  p = begin;  // not a position: the digits are read again as what follows
  return posn++;
}

// Reads the directive at f (its '%'). posn counts the arguments taken in
// order so far and moves on by those this one takes; max_ref is the highest
// position named so far.
void read_directive(const char *f, int &posn, int &max_ref, Reading &r) {
  f++;
  r.data_arg = r.width_arg = r.prec_arg = -1;
  r.width = 0;
  r.prec = -1;
  r.flags = 0;
  r.data = false;
  r.data_class = word;
  if (is_digit(*f)) {
    const char *const begin = f;
    const int n = read_int(f);
    if (n != 0 && *f == '$') {
      f++;
      if (n != -1) {
        r.data_arg = n - 1;
        if (n > max_ref) max_ref = n;
      }
    } else {
      f = begin;  // a width, not a position
    }
  }
  for (int i; (i = find(flag_letters, *f)) >= 0; f++) r.flags |= 1u << i;
  if (r.flags & Conversion::left) r.flags &= ~unsigned{Conversion::zero};
  if (*f == '*') {
    r.width_arg = star_argument(f, posn, max_ref);
  } else if (is_digit(*f)) {
    const int n = read_int(f);
    if (n != -1) r.width = n;
  }
  if (*f == '.') {
    f++;
    if (*f == '*') {
      r.prec_arg = star_argument(f, posn, max_ref);
    } else if (is_digit(*f)) {
      const int n = read_int(f);
      if (n != -1) r.prec = n;
    } else {
      r.prec = 0;
    }
  }
  char length = *f++;
  if (length == 'h' || length == 'l') {
    if (*f == length) {
      f++;
      length = length == 'h' ? 'H' : 'M';
    }
  } else if (length == 'q' || length == 'L') {
    length = 'L';
  } else if (length == 'j' || length == 'z' || length == 'Z' || length == 't') {
    length = 'j';
  } else {
    length = 0;
    f--;
  }
  r.length = length;
  const char letter = *f;
  r.letter = letter;
  r.end = letter == 0 ? f : f + 1;
  // The argument the conversion takes: none for %%, %m and unknown letters
  // (a position given to one of those is counted, and names nothing).
  if (letter == 0 || find("diouxXcCsSpneEfFgGaA", letter) < 0) return;
  r.data = true;
  const bool floating = find("eEfFgGaA", letter) >= 0;
  r.data_class = !floating ? word : length == 'L' || length == 'M' ? extended : real;
  // The length as the complete directives spell it; h changes nothing but
  // an integer's (and there would hand the directive back to this pass).
  if (length == 'L' || length == 'M') r.length = floating || length == 'M' ? 'L' : 0;
  if (length == 'h' && find("diouxXn", letter) < 0) r.length = 0;
  if (r.data_arg < 0) r.data_arg = posn++;
}

// The first '%' at or after p, or its terminating zero.
const char *next_directive(const char *p) {
  while (*p != 0 && *p != '%') p++;
  return p;
}

// The class of each argument, two bits each.
struct Classes {
  uint8_t bits[argument_limit / 4];
  Class get(int i) const { return static_cast<Class>((bits[i / 4] >> (2 * (i % 4))) & 3); }
  void set(int i, Class c) {
    uint8_t &b = bits[i / 4];
    b = static_cast<uint8_t>((b & ~(3u << (2 * (i % 4)))) | (unsigned{c} << (2 * (i % 4))));
  }
};

// An argument's value, as its class reads it.
struct Value {
  Class kind;
  uint64_t bits;
  double real;
  long double extended;
};

// Argument i of the call, read from its list as it came, each argument
// before it stepped over as its class says.
Value argument(Sink &s, const Classes &classes, int i) {
  va_list ap;
  va_copy(ap, s.first);
  Value v{};
  for (int k = 0;; k++) {
    const Class c = classes.get(k);
    // An integer-only entry point saved no vector registers to read a
    // double from: the program ends as at a floating-point conversion.
    if (c != word && !s.floats) __minnow_float_absent();
    if (c == word) v.bits = va_arg(ap, uint64_t);
    if (c == real) v.real = va_arg(ap, double);
    if (c == extended) v.extended = va_arg(ap, long double);
    if (k == i) {
      v.kind = c;
      break;
    }
  }
  va_end(ap);
  return v;
}

// A list of arguments in memory, read by va_arg as the stack arguments are
// read once the registers are used up (the x86-64 calling convention's
// va_list): width, precision, then the value, a long double aligned to 16.
struct MemoryList {
  unsigned gp_offset = 48;   // the six general registers taken
  unsigned fp_offset = 176;  // the eight vector registers taken
  void *overflow_arg_area;
  void *reg_save_area = nullptr;
};

// Writes one conversion that the complete directives know, letter with
// length ("" or as Reading spells it), flags, width and precision (each as a *
// argument would give it: a negative width is the - flag, a negative
// precision none) and the value v. The complete directives' result.
const char *convert(Sink &s, unsigned flags, int width, int prec, char length, char letter,
                    const Value &v) {
  char text[16];
  char *t = text;
  for (int i = 0; i < 5; i++)
    if (flags & (1u << i)) *t++ = flag_letters[i];
  *t++ = '*';
  *t++ = '.';
  *t++ = '*';
  if (length == 'H') {
    *t++ = 'h';
    *t++ = 'h';
  } else if (length != 0) {
    *t++ = length;
  }
  *t++ = letter;
  *t = 0;
  alignas(16) uint64_t slots[4] = {static_cast<uint64_t>(static_cast<int64_t>(width)),
                                   static_cast<uint64_t>(static_cast<int64_t>(prec)), v.bits, 0};
  if (v.kind == real) __builtin_memcpy(&slots[2], &v.real, sizeof v.real);
  if (v.kind == extended) __builtin_memcpy(&slots[2], &v.extended, 10);
  MemoryList list;
  list.overflow_arg_area = slots;
  return complete_directive(s, text, reinterpret_cast<va_list *>(&list));
}

// glibc's positional pass keeps a directive's 0 flag when a negative width
// argument makes it left-justified (its first pass drops it there), and its
// decimal floating-point conversions then pad on the right with zeros, and
// %a and %A not at all; infinities and NaNs pad with spaces as usual.
const char *convert_zero_padded_left(Sink &s, unsigned flags, int width, int prec, char length,
                                     char letter, const Value &v) {
  const bool finite = v.kind == extended ? __builtin_isfinite(v.extended) : __builtin_isfinite(v.real);
  if (!finite) return convert(s, flags, width, prec, length, letter, v);
  if ((letter | 32) == 'a') return convert(s, flags, 0, prec, length, letter, v);
  // The conversion's length, counted without storing, then the conversion
  // and its zeros.
  Sink counter = s;
  counter.start = counter.pos = counter.end = nullptr;
  counter.drained = 0;
  counter.counting = true;
  if (convert(counter, flags, 0, prec, length, letter, v) == nullptr) return nullptr;
  const char *const done = convert(s, flags, 0, prec, length, letter, v);
  const size_t field = static_cast<unsigned>(width), taken = counter.count();
  if (field > taken) sink_fill(s, '0', field - taken);
  return done;
}

// %m: the text of errno's error, or with # its name (the number when it has
// none), as %s or %d with the directive's flags, width and precision.
const char *convert_error(Sink &s, unsigned flags, int width, int prec) {
  const int error = errno;
  char buffer[32];
  const char *text = flags & Conversion::alternate ? strerrorname_np(error)
                                                   : strerror_r(error, buffer, sizeof buffer);
  Value v{};
  v.bits = text == nullptr ? static_cast<uint64_t>(static_cast<int64_t>(error))
                           : reinterpret_cast<uintptr_t>(text);
  return convert(s, flags, width, prec, 0, text == nullptr ? 'd' : 's', v);
}

// An unknown conversion, or a directive cut short (letter 0), printed back
// as glibc prints it.
void print_back(Sink &s, unsigned flags, int width, int prec, char letter) {
  char text[48];
  char *t = text;
  *t++ = '%';
  if (flags & Conversion::alternate) *t++ = '#';
  if (flags & group) *t++ = '\'';
  if (flags & (Conversion::plus | Conversion::space)) *t++ = flags & Conversion::plus ? '+' : ' ';
  if (flags & Conversion::left) *t++ = '-';
  if (flags & Conversion::zero) *t++ = '0';
  if (flags & i18n) *t++ = 'I';
  char digits[24];
  char *const digits_end = digits + sizeof digits;
  // The numbers as glibc prints them: an int widened to 64 bits, unsigned.
  if (width != 0) {
    for (const char *d = digits_before(digits_end, static_cast<uint64_t>(static_cast<int64_t>(width)), 10, 0);
         d < digits_end;)
      *t++ = *d++;
  }
  if (prec != -1) {
    *t++ = '.';
    for (const char *d = digits_before(digits_end, static_cast<uint64_t>(static_cast<int64_t>(prec)), 10, 0);
         d < digits_end;)
      *t++ = *d++;
  }
  if (letter != 0) *t++ = letter;
  sink_put(s, text, static_cast<size_t>(t - text));
}

[[gnu::cold]] const char *failed(int error) {
  errno = error;
  return nullptr;
}

// The rest of the call from the directive at trigger (its '%'), as glibc's
// positional pass writes it. The format's terminating zero, or nullptr when
// the call fails.
const char *positional(Sink &s, const char *trigger) {
  Classes classes{};
  const char *const first = next_directive(s.format_start);
  // Every directive's arguments and their classes, the last directive that
  // names one deciding.
  int posn = 0, max_ref = 0;
  Reading r;
  for (const char *f = first; *f != 0; f = next_directive(r.end)) {
    read_directive(f, posn, max_ref, r);
    if (posn > argument_limit || max_ref > argument_limit) return failed(EINVAL);
    if (r.width_arg >= 0) classes.set(r.width_arg, word);
    if (r.prec_arg >= 0) classes.set(r.prec_arg, word);
    if (r.data) classes.set(r.data_arg, r.data_class);
  }
  posn = max_ref = 0;
  bool writing = false;
  const char *f = first;
  for (; *f != 0; f = next_directive(r.end)) {
    read_directive(f, posn, max_ref, r);
    writing |= f == trigger;
    if (!writing) continue;
    unsigned flags = r.flags;
    int width = r.width, prec = r.prec;
    bool zeros_right = false;
    if (r.width_arg >= 0) {
      width = static_cast<int>(argument(s, classes, r.width_arg).bits);
      if (width < 0) {
        width = static_cast<int>(0u - static_cast<unsigned>(width));
        zeros_right = flags & Conversion::zero;
        flags |= Conversion::left;
      }
    }
    if (r.prec_arg >= 0) {
      prec = static_cast<int>(argument(s, classes, r.prec_arg).bits);
      if (prec < 0) prec = -1;
    }
    const char letter = r.letter;
    const char *done = r.end;
    if (letter == '%') {
      sink_put(s, "%", 1);
    } else if (letter == 'm') {
      done = convert_error(s, flags, width, prec);
    } else if (r.data) {
      const Value v = argument(s, classes, r.data_arg);
      const bool wide = letter == 'C' || letter == 'S';
      if (zeros_right && r.data_class != word)
        done = convert_zero_padded_left(s, flags, width, prec, r.length, letter, v);
      else
        done = convert(s, flags, width, prec, wide ? 'l' : r.length, wide ? letter | 32 : letter, v);
    } else {
      print_back(s, flags, width, prec, letter);
    }
    if (done == nullptr) return nullptr;
    const char *const text_end = next_directive(r.end);
    sink_put(s, r.end, static_cast<size_t>(text_end - r.end));
  }
  // The trigger is one of the directives read (the complete directives read
  // a directive's extent as this pass does): a miss is a fault of minnow's.
  if (!writing) __builtin_trap();
  return f;
}

}  // namespace
}  // namespace minnow

using namespace minnow;

extern "C" const char *__minnow_rare_directive(Sink &s, const char *directive, const Conversion &c,
                                                va_list *args) {
  const char letter = c.letter;
  if (c.length != 'h' && (letter == 'm' || letter == 'C' || letter == 'S')) {
    // Directives of glibc's first pass, written in place: the format goes
    // on past them.
    Reading r;
    int posn = 0, max_ref = 0;
    read_directive(directive - 1, posn, max_ref, r);
    const char *done;
    if (letter == 'm') {
      done = convert_error(s, c.flags, c.width, c.precision);
    } else {
      Value v{};
      v.bits = next_word(*args);
      done = convert(s, c.flags, c.width, c.precision, 'l', static_cast<char>(letter | 32), v);
    }
    return done == nullptr ? nullptr : r.end;
  }
  // glibc's first pass fails a * followed by a number past INT_MAX where it
  // meets it (EOVERFLOW), whether a $ follows or not; a * followed by any
  // other number is a position or a letter it does not know.
  const char *p = directive;
  while (find(flag_letters, *p) >= 0) p++;
  if (*p == '*') {
    if (is_digit(*++p)) return read_int(p) < 0 ? failed(EOVERFLOW) : positional(s, directive - 1);
  } else {
    while (is_digit(*p)) p++;
  }
  if (p[0] == '.' && p[1] == '*' && is_digit(p[2])) {
    p += 2;
    if (read_int(p) < 0) return failed(EOVERFLOW);
  }
  return positional(s, directive - 1);
}
