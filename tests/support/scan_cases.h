/* SPDX-License-Identifier: MIT */
// minnow's sscanf against glibc's, for the unit tests and the fuzz target:
// one call of each on the same format and input, with the same number of
// destinations, each pre-filled with a pattern, so that every stored byte
// and every byte left alone is compared along with the result. Also makes
// random formats and inputs from a stream of bytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "guard.h"
#include "minnow_renamed.h"

namespace scan_cases {

// The destinations of one call: large enough for any string of the tests'
// inputs, aligned for a long double.
constexpr int slot_count = 6;
constexpr size_t slot_size = 512;
struct Slots {
  alignas(16) unsigned char bytes[slot_count][slot_size];
  Slots() { std::memset(bytes, 0xa5, sizeof bytes); }
};

inline std::string shown(const std::string &text) {
  std::string out;
  for (const unsigned char c : text) {
    if (c >= 32 && c < 127 && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

inline std::string hex_bytes(const unsigned char *p, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; i++) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02x", p[i]);
    out += hex;
  }
  return out;
}

// Empty when minnow and glibc agree on the call; else what differs.
inline std::string difference(const char *format, const char *input) {
  Slots mine, host;
  auto s = [](Slots &x, int i) { return static_cast<void *>(x.bytes[i]); };
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
  const int m = minnow_sscanf(input, format, s(mine, 0), s(mine, 1), s(mine, 2), s(mine, 3),
                              s(mine, 4), s(mine, 5));
  const int h = sscanf(input, format, s(host, 0), s(host, 1), s(host, 2), s(host, 3), s(host, 4),
                       s(host, 5));
#pragma GCC diagnostic pop
  std::string out;
  if (m != h) out += " result: minnow " + std::to_string(m) + ", glibc " + std::to_string(h);
  for (int i = 0; i < slot_count; i++) {
    if (std::memcmp(mine.bytes[i], host.bytes[i], slot_size) == 0) continue;
    size_t last = slot_size;
    while (last > 0 && mine.bytes[i][last - 1] == host.bytes[i][last - 1]) last--;
    const size_t n = last < 24 ? last : 24;
    out += " argument " + std::to_string(i + 1) + ": minnow " + hex_bytes(mine.bytes[i], n) +
           ", glibc " + hex_bytes(host.bytes[i], n);
  }
  if (!out.empty()) out = "format \"" + shown(format) + "\" input \"" + shown(input) + "\":" + out;
  return out;
}

// The call as given and, to check how far it read, with %n after the
// format; the format and the input end right before unmapped pages, so that
// reading past either terminator crashes.
inline std::string guarded_difference(GuardedArea &formats, GuardedArea &inputs,
                                      const std::string &format, const std::string &input) {
  const char *text = inputs.place(input + '\0');
  std::string d = difference(formats.place(format + '\0'), text);
  if (d.empty()) d = difference(formats.place(format + "%n" + '\0'), text);
  return d;
}

// Random formats and inputs, drawn from any source of bytes: bytes() gives
// the next one (0 once a fuzz input runs out).
template <class Bytes>
struct Maker {
  Bytes &next;

  std::string pick(const char *const *choices, size_t n) { return choices[next() % n]; }

  // One directive: a conversion with its flags, width and length, or
  // ordinary text and white space.
  std::string directive() {
    static const char *const texts[] = {" ", "  \t", ",", "x", "-", "%%", "%", "a", "0", "\n"};
    static const char *const widths[] = {"", "", "", "1", "2", "3", "4", "5", "8", "0", "25"};
    static const char *const lengths[] = {"", "", "hh", "h", "l", "ll", "j", "z", "t", "L", "q"};
    static const char *const sets[] = {"a-z]", "^ ]", "]a]", "-0-9]", "^-]", "a-]", "z-a]",
                                       "^]x]", "0-9a-fx.]", "abc", "]", "^"};
    static const char letters[] = "diouxXpnaAeEfFgGcsCS[%y";
    const uint8_t kind = next();
    if (kind % 5 == 0) return texts[(kind / 5) % 10];
    std::string d = "%";
    if (next() % 4 == 0) d += '*';
    d += widths[next() % 11];
    const char letter = letters[next() % (sizeof letters - 1)];
    std::string length = lengths[next() % 11];
    // %l[ on a byte above 127 is where glibc leaves a slot unwritten; the
    // tables check minnow's choice there.
    if (letter == '[' && length != "h") length = "";
    d += length;
    d += letter;
    if (letter == '[') d += sets[next() % 12];
    return d;
  }

  std::string format() {
    std::string f;
    const int n = 1 + next() % 4;
    for (int i = 0; i < n; i++) f += directive();
    return f;
  }

  // Text rich in what numbers, words and sets are made of, 40 bytes at most.
  std::string input() {
    static const char *const pieces[] = {
        "0", "1", "7", "9", "12", "-", "+", ".", "e", "E", "p", "x", "0x", "0X", "f", "a", "z",
        "nan", "inf", "INFINITY", "in", "na", "(", ")", "(nil)", " ", "\t", "\n", ",", "%", "]",
        "\xe9", "\x80", "1e", "99999999999999999999", "4294967296", "0x1p-1074", "2.5e-324",
        "1.7976931348623159e308", "0.1", "3.4028236e38", "00000000000000000000001"};
    std::string s;
    const int n = next() % 9;
    for (int i = 0; i < n && s.size() < 40; i++) s += pieces[next() % (sizeof pieces / sizeof *pieces)];
    return s.substr(0, 40);
  }
};

}  // namespace scan_cases
