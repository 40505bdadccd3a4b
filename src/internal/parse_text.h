/* SPDX-License-Identifier: MIT */
// Text primitives shared by the number parsers.
#pragma once

namespace minnow {

// Whether the byte c is the C locale's white space: space, \t, \n, \v, \f,
// \r.
inline bool is_space(unsigned c) { return c == ' ' || c - '\t' <= 4u; }

// p moved past any white space.
inline const char *skip_space(const char *p) {
  while (is_space(static_cast<unsigned char>(*p))) p++;
  return p;
}

// A digit's value in bases up to 36 (either case for letters); 36 or more
// for any other byte.
inline unsigned digit_value(char c) {
  const unsigned u = static_cast<unsigned char>(c);
  if (u - '0' < 10) return u - '0';
  const unsigned letter = (u | 0x20) - 'a';
  return letter < 26 ? letter + 10 : 36;
}

// Whether p starts with the lowercase word, in either case.
inline bool starts_with_word(const char *p, const char *word) {
  for (; *word != 0; p++, word++)
    if ((static_cast<unsigned char>(*p) | 0x20) != static_cast<unsigned char>(*word)) return false;
  return true;
}

}  // namespace minnow
