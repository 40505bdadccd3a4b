/* SPDX-License-Identifier: MIT */
// A reference model of minnow's documented behaviour, written for the tests
// and independent of the library's code: the two formatters' directive
// tables as data, and the string and memory routines on std::string. The
// unit, process and fuzz tests all check the library against it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace model {

// ---- Formatting ---------------------------------------------------------------

// One element of a scanned format.
struct Piece {
  enum Kind {
    text,     // one ordinary byte
    percent,  // "%%"
    character,
    decimal,  // an int
    hex,      // an int read as unsigned 32-bit
    long_decimal,
    string,
  } kind;
  char byte = 0;  // for text

  bool takes_argument() const { return kind != text && kind != percent; }
};

// printf's and sprintf's scans: silent directives leave no piece, and a
// dangling '%' (or "%l" for printf) at the end of the format ends it.
std::vector<Piece> scan_printf(const std::string &format);
std::vector<Piece> scan_sprintf(const std::string &format);

// An argument as the formatter reads it: number for the integer kinds, text
// (possibly null) for strings.
struct Argument {
  long number = 0;
  const char *text = nullptr;
};

// The text a piece produces with its argument.
std::string render(const Piece &piece, const Argument &argument);

// printf: the writes it issues (one per ordinary byte, one per directive
// that prints) and its result.
struct Printed {
  std::vector<std::string> writes;  // the bytes of each write, in order
  int result = 0;
};
Printed printf_writes(const std::vector<Piece> &pieces, const std::vector<Argument> &arguments);
// The same from the format itself: printf_writes(scan_printf(format), arguments).
Printed printf_writes(const std::string &format, const std::vector<Argument> &arguments);

// sprintf: the bytes it stores before the terminator.
std::string sprintf_bytes(const std::vector<Piece> &pieces, const std::vector<Argument> &arguments);

// ---- Strings and memory -----------------------------------------------------------
// Strings are given with their terminator cut off (the model adds none).

int compare(unsigned char a, unsigned char b);  // the exact difference
int strcmp(const std::string &a, const std::string &b);
int strncmp(const std::string &a, const std::string &b, size_t n);  // a, b: at most n bytes used
int memcmp(const std::string &a, const std::string &b, size_t n);
long strchr(const std::string &s, int c);                  // position or -1
long strstr(const std::string &haystack, const std::string &needle);  // position or -1
std::string strncpy(const std::string &source, size_t n);  // the n bytes stored
std::string memmove(std::string bytes, size_t to, size_t from, size_t n);
std::string memcpy_overlapping(std::string bytes, size_t to, size_t from, size_t n);

}  // namespace model
