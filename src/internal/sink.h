/* SPDX-License-Identifier: MIT */
// Where formatted text goes. The formatter writes into a window of memory;
// when the window is full, the sink's drain makes room: a bounded buffer
// starts counting without storing, a descriptor sink writes its window out,
// a stream sink writes the stream's buffer out. (vasprintf formats into a
// bounded buffer on the stack, then, when the text outgrows it, into a heap
// block of the text's size.) Every formatting function of the standard
// layer is the one formatter driving one of these.
#pragma once

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

namespace minnow {

struct Sink;
// Writes one directive, from the byte after its '%', taking its arguments
// from args: the format past it, or nullptr when the call fails there (errno
// set).
using Directive = const char *(Sink &s, const char *p, va_list *args);

struct Sink {
  char *start;  // the window: bytes go to [pos, end)
  char *pos;
  char *end;
  size_t drained;          // bytes that left the window through drain
  bool (*drain)(Sink &);   // makes room; false when output was lost
  bool lost;               // a drain failed: output was lost, the call fails
  bool counting;           // the window is gone: bytes are only counted
  bool floats;             // the call may carry floating-point arguments
  Directive *directive;    // plain_directive or complete_directive
  // Set by format(): the whole format and the arguments as the call passed
  // them, untouched, for the positional pass, which reads the arguments
  // again from the first.
  const char *format_start;
  va_list first;

  size_t count() const { return drained + static_cast<size_t>(pos - start); }
};

// Appends n bytes taken stride bytes apart (0: n copies of one byte);
// drains as often as needed.
void sink_emit(Sink &s, const char *bytes, size_t n, size_t stride);
inline void sink_put(Sink &s, const char *bytes, size_t n) {
#ifndef __OPTIMIZE_SIZE__
  if (!s.counting && n <= static_cast<size_t>(s.end - s.pos)) {  // fits the window: no call
    for (size_t i = 0; i < n; i++) s.pos[i] = bytes[i];
    s.pos += n;
    return;
  }
#endif
  sink_emit(s, bytes, n, 1);
}
inline void sink_fill(Sink &s, char c, size_t n) { sink_emit(s, &c, n, 0); }

// One conversion as the format spelled it.
struct Conversion {
  enum : unsigned char { left = 1, plus = 2, space = 4, alternate = 8, zero = 16 };
  unsigned char flags;
  char length;      // 0, 'H' (hh), 'h', 'l', 'L' (ll, q, L), 'j', 'z', 't'
  char letter;      // the conversion letter
  unsigned char bits;  // of an integer argument: 8 (hh), 16 (h), 32 (none), 64 (others)
  // 0 when none. A * width of INT_MIN stays INT_MIN, with the - flag, as in
  // glibc: a field of 2^31 bytes, read as unsigned.
  int width;
  int precision;    // -1 when none
};

// Hands a directive the complete directives do not take (format_directive.cpp
// reaches it for any conversion letter outside its own, and for h before a
// conversion that is not an integer's) to the positional pass
// (format_positional.cpp): %m, %C and %S, a position (%1$d, *2$), an
// unknown letter. directive is the byte after its '%', c the directive as
// the complete directives read it (its * arguments taken from args). The
// format past what it wrote, or nullptr when the call fails there (errno
// set). A weak reference: only the entry points that can meet such a
// directive link the pass (MINNOW_LINK_POSITIONAL_PASS); a program without
// it stops at one (a trap), which only a call that bypasses stdio.h's
// declarations can reach.
extern "C" [[gnu::weak]] const char *__minnow_rare_directive(Sink &s, const char *directive,
                                                              const Conversion &c, va_list *args);

// Placed in a function's body, links the positional pass into every program
// that links the function (as MINNOW_LINK_FLOAT_FORMATTING does the
// floating-point conversions).
#define MINNOW_LINK_POSITIONAL_PASS()                  \
  asm volatile(".globl __minnow_rare_directive\n\t" \
               ".reloc ., R_X86_64_NONE, __minnow_rare_directive")

// Defines name, an entry point that links the object that defines link
// and jumps to target with the arguments as they are: stdio.h sends a call
// whose format it could not check to name, and one whose format it checked
// to target (bits/format.h, bits/scan.h). Each lives in an object of its
// own, apart from target's, so that the linker's --wrap=target (an
// integer-only program) reaches its jump too, and so that linking one links
// no other target.
#define MINNOW_ANY_ENTRY(name, target, link)                           \
  __asm__(".pushsection .text." #name ",\"ax\",@progbits\n"          \
          ".globl " #name "\n"                                        \
          ".type " #name ", @function\n" #name ":\n"                 \
          ".globl " #link "\n"                                        \
          ".reloc ., R_X86_64_NONE, " #link "\n"                      \
          "jmp " #target "\n"                                         \
          ".size " #name ", . - " #name "\n"                          \
          ".popsection")

// Formats one floating-point conversion (f F e E g G a A), taking its
// argument (double, or long double with L) from args. Lives apart from the
// integer formatter so that a program can be linked without it: weak, so
// that a program whose calls can meet no floating-point argument links
// without the floating-point conversions, and then this is null.
extern "C" [[gnu::weak]] void __minnow_format_float(Sink &s, const Conversion &c, va_list *args);

// Placed in a function's body, links the floating-point conversions into
// every program that links the function, at the cost of no code: a
// relocation that names them strongly (format_float.cpp's alias) and does
// nothing. (The name is declared first: clang's assembler otherwise writes
// the relocation against no symbol at all.)
#define MINNOW_LINK_FLOAT_FORMATTING()                  \
  asm volatile(".globl __minnow_float_formatting\n\t" \
               ".reloc ., R_X86_64_NONE, __minnow_float_formatting")

// Runs a whole format, taking the arguments from args (which it uses up),
// each directive through the sink's directive function. False when the
// format or an argument cannot be formatted (a directive cut short by the
// end of the format, a width or precision beyond INT_MAX, a wide character
// outside ASCII), with errno set as glibc sets it; the text before the
// fault has been written.
bool format(Sink &s, const char *format, va_list args);

// The complete directives (format_directive.cpp): flags, width, precision,
// every length and every conversion C and glibc know.
Directive complete_directive;
// The plain directives only (plain_format.cpp): %d %i %u %o %x %X with no
// length or l, ll, z, j, t, and %c %s %%, without flags, width or precision;
// for the calls whose literal formats the compiler found plain (see
// bits/format.h). Any other directive ends the program: a call only gets
// here when the compiler has checked its format.
Directive plain_directive;

// One integer-class argument. On x86-64 every int, long and pointer argument
// fills a whole 8-byte slot, so one read serves them all and each
// conversion narrows the value to its length. Size builds keep one copy.
#ifdef __OPTIMIZE_SIZE__
uint64_t next_word(va_list &ap);
#else
inline uint64_t next_word(va_list &ap) { return va_arg(ap, uint64_t); }
#endif

// Where ch is in set (a string), or -1. Size builds keep one copy.
#ifdef __OPTIMIZE_SIZE__
[[gnu::noinline]]
#endif
inline int find(const char *set, char ch) {
  for (int i = 0; set[i] != 0; i++)
    if (set[i] == ch) return i;
  return -1;
}

// n narrowed to an integer of bits bits (8, 16, 32 or 64), sign-extended
// when is_signed.
inline uint64_t narrowed(uint64_t n, unsigned bits, bool is_signed) {
  const unsigned drop = 64 - bits;
  n <<= drop;
  return is_signed ? static_cast<uint64_t>(static_cast<int64_t>(n) >> drop) : n >> drop;
}

// "(null)", what %s prints for a null pointer.
extern const char null_string[7];

// Digits of n in base (8, 10 or 16), written backwards ending before end
// (at least one: zero is "0"); hex letters are lower case when lower is 32,
// upper case when 0. Size builds keep one copy of a division loop; speed
// builds write decimal digits two at a time from a table of the hundred
// pairs and the others by shifts.
#ifdef __OPTIMIZE_SIZE__
char *digits_before(char *end, uint64_t n, unsigned base, unsigned lower);
#else
struct DigitPairs {
  char text[200];
  constexpr DigitPairs() : text{} {
    for (int i = 0; i < 100; i++) {
      text[2 * i] = static_cast<char>('0' + i / 10);
      text[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
  }
};
inline constexpr DigitPairs digit_pairs;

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

inline char *digits_before(char *end, uint64_t n, unsigned base, unsigned lower) {
  if (base == 10)
    return n <= UINT32_MAX ? pairs_before(end, static_cast<uint32_t>(n)) : pairs_before(end, n);
  const unsigned shift = base == 16 ? 4 : 3;
  do {
    const unsigned d = static_cast<unsigned>(n) & (base - 1);
    *--end = static_cast<char>('0' + d + (d > 9 ? 7 + lower : 0));
  } while ((n >>= shift) != 0);
  return end;
}
#endif

// The bodies of the formatting functions (printf_family.cpp): into a
// bounded buffer (vsnprintf), a descriptor (vdprintf), a new heap block
// (vasprintf), each directive through directive. floats is false for the
// integer-only and plain entry points, which fail a floating-point
// conversion loudly.
int bounded_format(char *dest, size_t size, const char *format, va_list args,
                   Directive *directive, bool floats);
// The size that bounds sprintf and vsprintf: none, as the window reaches far
// past any output an int can count.
constexpr size_t unbounded = size_t{1} << 40;
int descriptor_format(int fd, const char *format, va_list args, Directive *directive,
                      bool floats);
int heap_format(char **result, const char *format, va_list args, Directive *directive,
                bool floats);

// The body of vfprintf (stream_format.cpp): into a stream, under its
// buffering mode.
int stream_format(FILE *f, const char *format, va_list args, Directive *directive, bool floats);

}  // namespace minnow
