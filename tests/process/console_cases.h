/* SPDX-License-Identifier: MIT */
// putchar, puts and printf: each case is a call, its result, and the exact
// writes it must make on descriptor 1, on one line. console.cpp (freestanding)
// expands each case into the call followed by a report of its result;
// console_test.cpp expands the same cases into the expectations. The writes
// are given in pieces: T("text") is one one-byte write per byte of ordinary
// text, W("text") one write of the whole text (a directive's).
#pragma once

#include <stddef.h>

// A text of N bytes ('a' to 'z' over and over), around the 32-byte
// conversion buffer and well past it.
template <size_t N>
struct Letters {
  char bytes[N + 1] = {};
  constexpr Letters() {
    for (size_t i = 0; i < N; i++) bytes[i] = static_cast<char>('a' + i % 26);
  }
};
inline constexpr Letters<31> letters31;
inline constexpr Letters<32> letters32;
inline constexpr Letters<33> letters33;
inline constexpr Letters<300> letters300;

// The worked examples: also run with standard output closed.
#define CONSOLE_WORKED_EXAMPLES(CASE)                                                      \
  CASE(printf("   十进制: %d\n", 12345), 20, T("   十进制: "), W("12345"), W("\n"))     \
  CASE(printf("   十六进制: 0x%x\n", 0xDEADBEEFu), 28, T("   十六进制: 0x"), W("deadbeef"), \
       W("\n"))                                                                            \
  CASE(printf("%u%d", 7), 1, W("7"))                                                       \
  CASE(printf("%c", 0), 1, W(std::string(1, '\0')))                                        \
  CASE(printf("%s", ""), 0, W(""))                                                         \
  CASE(printf(""), 0, )                                                                    \
  CASE(puts(""), 1, W(""), W("\n"))                                                        \
  CASE(puts("Hello"), 6, W("Hello"), W("\n"))                                              \
  CASE(putchar(321), 321, W("A"))                                                          \
  CASE(putchar(-1), -1, W("\xff"))

// The rest of printf's directive table and its edges.
#define CONSOLE_PRINTF_CASES(CASE)                                                         \
  CASE(printf("abc"), 3, T("abc"))                                                         \
  CASE(printf("%%"), 1, W("%"))                                                            \
  CASE(printf("%d", 0), 1, W("0"))                                                         \
  CASE(printf("%d", -6789), 5, W("-6789"))                                                 \
  CASE(printf("%d", -2147483647 - 1), 11, W("-2147483648"))                                \
  CASE(printf("%i|%i", 2147483647, -1), 13, W("2147483647"), T("|"), W("-1"))              \
  CASE(printf("%x|%x|%x", -1, 255, 10), 13, W("ffffffff"), T("|"), W("ff"), T("|"), W("a")) \
  CASE(printf("%ld", -9223372036854775807L - 1), 20, W("-9223372036854775808"))            \
  CASE(printf("%ld", 9223372036854775807L), 19, W("9223372036854775807"))                  \
  CASE(printf("%lx%lu%li%d", 5), 1, W("5"))                                                \
  CASE(printf("%lld", 5L), 1, T("d"))                                                      \
  CASE(printf("%5d", 5), 1, T("d"))                                                        \
  CASE(printf("%u%p%f%o%X%-%.%*%#|%d", 9), 2, T("|"), W("9"))                              \
  CASE(printf("%s|%s", static_cast<const char *>(nullptr), "ok"), 9, W("(null)"), T("|"),  \
       W("ok"))                                                                            \
  CASE(printf("%c%c", 321, 'z'), 2, W("A"), W("z"))                                        \
  CASE(printf("%\xe5\x8a\xa8!"), 3, T("\x8a\xa8!"))                                        \
  CASE(printf("%d %s", 1, "two", 3, "four"), 5, W("1"), T(" "), W("two"))                  \
  CASE(printf("a%"), 1, T("a"))                                                            \
  CASE(printf("a%l"), 1, T("a"))                                                           \
  CASE(printf("%lz%d", 4), 1, W("4"))                                                      \
  CASE(printf("%s", letters31.bytes), 31, W(letters31.bytes))                              \
  CASE(printf("%s", letters32.bytes), 32, W(letters32.bytes))                              \
  CASE(printf("<%s>", letters33.bytes), 35, T("<"), W(letters33.bytes), T(">"))            \
  CASE(printf("%s%d", letters300.bytes, 7), 301, W(letters300.bytes), W("7"))
