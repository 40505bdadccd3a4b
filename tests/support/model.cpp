// SPDX-License-Identifier: MIT
#include "model.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace model {
namespace {

// The directive tables. A byte after '%' that is not listed is silent.
const std::map<char, Piece::Kind> printf_table = {
    {'%', Piece::percent}, {'c', Piece::character}, {'d', Piece::decimal},
    {'i', Piece::decimal}, {'x', Piece::hex},       {'s', Piece::string},
};
// There is no 'x' row, so "%x" yields nothing here although printf prints it.
const std::map<char, Piece::Kind> sprintf_table = {
    {'%', Piece::percent}, {'c', Piece::character}, {'d', Piece::decimal},
    {'i', Piece::decimal}, {'s', Piece::string},
};

// Splits a format into pieces by a directive table; printf alone also knows
// "%l", which takes one more byte and prints only as "%ld".
std::vector<Piece> scan(const std::string &format, const std::map<char, Piece::Kind> &table,
                        bool knows_long) {
  // For printf, "a%ld%q%" gives a text piece and a long_decimal piece: "%q" is consumed silently
  // and the last '%' ends the scan.
  std::vector<Piece> pieces;
  for (size_t i = 0; i < format.size();) {
    if (format[i] != '%') {
      pieces.push_back({Piece::text, format[i++]});
      continue;
    }
    if (i + 1 == format.size()) break;  // a dangling '%'
    const char directive = format[i + 1];
    if (knows_long && directive == 'l') {
      if (i + 2 == format.size()) break;
      if (format[i + 2] == 'd') pieces.push_back({Piece::long_decimal});
      // All three bytes go whether or not the third was 'd', so "%lx" disappears completely.
      i += 3;
      continue;
    }
    const auto row = table.find(directive);
    if (row != table.end()) pieces.push_back({row->second});
    i += 2;
  }
  return pieces;
}

}  // namespace

std::vector<Piece> scan_printf(const std::string &format) {
  return scan(format, printf_table, true);
}

// Without the long form, 'l' is just an unlisted directive: "%ld" drops "%l" and leaves 'd' as
// ordinary text.
std::vector<Piece> scan_sprintf(const std::string &format) {
  return scan(format, sprintf_table, false);
}

std::string render(const Piece &piece, const Argument &argument) {
  char digits[32];
  switch (piece.kind) {
    case Piece::text:
      return std::string(1, piece.byte);
    case Piece::percent:
      return "%";
    case Piece::character:
      // A number of 0 still gives a one-byte string, so the NUL counts towards the length.
      return std::string(1, static_cast<char>(argument.number));
    case Piece::decimal:
      // The long is narrowed to int first, so 4294967297 prints as 1; the hex case likewise turns
      // -1 into ffffffff.
      std::snprintf(digits, sizeof digits, "%d", static_cast<int>(argument.number));
      return digits;
    case Piece::hex:
      std::snprintf(digits, sizeof digits, "%x", static_cast<unsigned>(argument.number));
      return digits;
    case Piece::long_decimal:
      std::snprintf(digits, sizeof digits, "%ld", argument.number);
      return digits;
    case Piece::string:
      return argument.text == nullptr ? "(null)" : argument.text;
  }
  return "";
}

// Arguments are consumed in order, only by pieces that take one. Too few make at() throw, and
// extras are ignored. "a%d" with 42 records the writes "a" and "42" and the result 3. An empty
// string argument still records an empty write.
Printed printf_writes(const std::vector<Piece> &pieces, const std::vector<Argument> &arguments) {
  Printed out;
  size_t next = 0;
  for (const Piece &p : pieces) {
    const std::string rendered = render(p, p.takes_argument() ? arguments.at(next++) : Argument{});
    out.writes.push_back(rendered);
    out.result += static_cast<int>(rendered.size());
  }
  return out;
}

Printed printf_writes(const std::string &format, const std::vector<Argument> &arguments) {
  return printf_writes(scan_printf(format), arguments);
}

std::string sprintf_bytes(const std::vector<Piece> &pieces, const std::vector<Argument> &arguments) {
  std::string out;
  size_t next = 0;
  for (const Piece &p : pieces) out += render(p, p.takes_argument() ? arguments.at(next++) : Argument{});
  return out;
}

// Unsigned bytes keep the result between -255 and 255, with 0x80 above 0x7f.
int compare(unsigned char a, unsigned char b) { return int{a} - int{b}; }

int strcmp(const std::string &a, const std::string &b) {
  // Compare as if both carried their terminator.
  return strncmp(a, b, std::max(a.size(), b.size()) + 1);
}

// Positions past the end read as the terminator, so "ab" against "abc" with n = 4 stops at the
// third byte and returns 0 - 99 = -99. When n is 0 the result is 0.
int strncmp(const std::string &a, const std::string &b, size_t n) {
  for (size_t k = 0; k < n; k++) {
    const unsigned char x = k < a.size() ? a[k] : 0, y = k < b.size() ? b[k] : 0;
    if (x != y || x == 0) return compare(x, y);
  }
  return 0;
}

// Zero bytes do not stop the comparison, so both strings must hold at least n bytes unless an
// earlier difference ends it.
int memcmp(const std::string &a, const std::string &b, size_t n) {
  for (size_t k = 0; k < n; k++)
    if (a[k] != b[k]) return compare(a[k], b[k]);
  return 0;
}

long strchr(const std::string &s, int c) {
  // Only the low byte of c counts: 256 becomes 0 and gives -1.
  const char byte = static_cast<char>(c);
  if (byte == 0) return -1;  // the terminator never matches
  const size_t at = s.find(byte);
  return at == std::string::npos ? -1 : static_cast<long>(at);
}

long strstr(const std::string &haystack, const std::string &needle) {
  // An empty needle is found at position 0, even in an empty haystack.
  const size_t at = haystack.find(needle);
  return at == std::string::npos ? -1 : static_cast<long>(at);
}

// Always n bytes: "abc" with n = 5 is padded with two NULs, while n = 2 stores "ab" with no
// terminator.
std::string strncpy(const std::string &source, size_t n) {
  std::string out = source.substr(0, n);
  out.resize(n, '\0');
  return out;
}

// The source range is copied before anything is overwritten, so overlap does no harm: "abcdef"
// with to 2, from 0, n 4 becomes "ababcd". Both ranges must lie within bytes.
std::string memmove(std::string bytes, size_t to, size_t from, size_t n) {
  const std::string copy = bytes.substr(from, n);
  bytes.replace(to, n, copy);
  return bytes;
}

// Bytes already written are read again when to lies just above from: the same "abcdef" move of 4
// from 0 to 2 gives "ababab", where memmove gives "ababcd".
std::string memcpy_overlapping(std::string bytes, size_t to, size_t from, size_t n) {
  for (size_t i = 0; i < n; i++) bytes[to + i] = bytes[from + i];  // forward, as documented
  return bytes;
}

}  // namespace model
