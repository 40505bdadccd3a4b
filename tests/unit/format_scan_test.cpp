// SPDX-License-Identifier: MIT
// The compile-time readings of a literal format: which formats the exact
// core's printf and sprintf refuse (bits/directive_check.h), which
// snprintf sends to its plain entry point and which the formatting
// functions send to themselves rather than to the entry points that link
// the positional pass (bits/format.h), and which the scanning functions
// send to themselves rather than to those that link the full scanner
// (bits/scan.h). Both forms of each machine (format_scan.c) are held to a
// table of cases and to a model of the rules over generated formats.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

extern "C" int format_scan(const char *f, int machine, int form);

namespace {

enum Machine { kPrintf, kSprintf, kPlain, kChecked, kScanfChecked };

struct Reading {
  bool printf_refused, sprintf_refused, plain;
};

Reading read(const std::string &f, int form) {
  return {format_scan(f.c_str(), kPrintf, form) != 0, format_scan(f.c_str(), kSprintf, form) != 0,
          format_scan(f.c_str(), kPlain, form) != 0};
}

// The rules, one byte at a time over the first 128 bytes (the terminating
// zero repeated past the end). A run of '%' of odd length opens a
// directive; one of even length is text.
bool core_refuses(const std::string &f, bool is_printf) {
  enum { kText, kDirective, kAfterL } state = kText;
  for (size_t i = 0; i < 128; ++i) {
    char c = i < f.size() ? f[i] : '\0';
    switch (state) {
      case kText:
        if (c == '%') state = kDirective;
        break;
      case kDirective:
        if (c == '%' || c == 'd' || c == 'i' || c == 'c' || c == 's' || c == '\0' ||
            (is_printf && c == 'x'))
          state = kText;
        else if (is_printf && c == 'l')
          state = kAfterL;
        else
          return true;
        break;
      case kAfterL:
        if (c != 'd') return true;
        state = kText;
        break;
    }
  }
  return false;  // a directive still open at byte 128 is not looked into
}

bool is_plain(const std::string &text) {
  if (text.size() >= 128) return false;
  auto f = [&](size_t i) { return i < text.size() ? text[i] : '\0'; };
  auto integer = [](char c) { return c != '\0' && std::string("diuoxX").find(c) != std::string::npos; };
  for (size_t i = 0; i < text.size(); ++i) {
    if (f(i) != '%') continue;
    char c = f(i + 1);
    if (c == '%') {
      ++i;
      continue;
    }
    size_t letters = 1;
    if (c == 'l' && f(i + 2) == 'l') letters = 3;
    else if (c == 'l' || c == 'z' || c == 'j' || c == 't') letters = 2;
    char last = f(i + letters);
    if (letters == 1 ? !(integer(c) || c == 'c' || c == 's') : !integer(last)) return false;
    i += letters;
  }
  return true;
}

struct Case {
  const char *format;
  Reading expected;
};

// printf refused, sprintf refused, plain.
const Case kCases[] = {
    {"", {false, false, true}},
    {"text", {false, false, true}},
    {"%d %i %c %s %%", {false, false, true}},
    {"%x", {false, true, true}},
    {"%ld", {false, true, true}},
    {"%li", {true, true, true}},      // only %ld among the core's longs
    {"%l", {true, true, false}},      // a length the format's end cuts short
    {"%", {false, false, false}},     // the core prints nothing for it; snprintf fails it
    {"%u", {true, true, true}},
    {"%X %o", {true, true, true}},
    {"%lld %zu %jd %tx", {true, true, true}},
    {"%lc", {true, true, false}},     // a wide character
    {"%ls", {true, true, false}},
    {"%hd", {true, true, false}},
    {"%lu%llu%zd", {true, true, true}},
    {"%lz", {true, true, false}},
    {"%lllx", {true, true, false}},
    {"%5d", {true, true, false}},
    {"%-d", {true, true, false}},
    {"%.3s", {true, true, false}},
    {"%f", {true, true, false}},
    {"%p", {true, true, false}},
    {"%%u", {false, false, true}},    // text after a literal '%'
    {"%%%u", {true, true, true}},
    {"%%%%f", {false, false, true}},
    {"%%%%%f", {true, true, false}},
    {"%%%%%%%u", {true, true, true}},  // runs of any length count
    {"100%% %%d %%%d%%", {false, false, true}},
    {"%\xe4", {true, true, false}},   // a byte past ASCII after '%'
    {"\xe4%d\xff", {false, false, true}},
    {"%s%d%c", {false, false, true}},
};

TEST(FormatScan, EachCaseReadsAsItsRowSaysInBothForms) {
  for (const Case &c : kCases) {
    for (int form = 0; form < 2; ++form) {
      Reading got = read(c.format, form);
      EXPECT_EQ(got.printf_refused, c.expected.printf_refused) << '"' << c.format << "\" form " << form;
      EXPECT_EQ(got.sprintf_refused, c.expected.sprintf_refused) << '"' << c.format << "\" form " << form;
      EXPECT_EQ(got.plain, c.expected.plain) << '"' << c.format << "\" form " << form;
    }
  }
}

TEST(FormatScan, OnlyTheFirst128BytesAreRead) {
  std::string pad(120, 'a');
  EXPECT_TRUE(read(pad + "%u", 1).printf_refused);
  EXPECT_FALSE(read(std::string(127, 'a') + "%u", 1).printf_refused);  // its letter is byte 128
  EXPECT_FALSE(read(std::string(128, 'a') + "%u", 0).printf_refused);
  EXPECT_TRUE(read(std::string(125, 'a') + "%d", 1).plain);
  EXPECT_FALSE(read(std::string(126, 'a') + "%d", 1).plain);  // 127 bytes at most
}

TEST(FormatScan, GeneratedFormatsReadAsTheRulesSay) {
  std::mt19937 random(20270105);
  const std::string alphabet = "%%%%%%dicslxXuozjtfgp0-.5 aq\xe4\xff\x01";
  for (int round = 0; round < 40000; ++round) {
    size_t length = round % 3 == 0 ? random() % 13 : round % 3 == 1 ? random() % 41 : 100 + random() % 41;
    std::string f;
    for (size_t i = 0; i < length; ++i) f += alphabet[random() % alphabet.size()];
    for (int form = 0; form < 2; ++form) {
      Reading got = read(f, form);
      ASSERT_EQ(got.printf_refused, core_refuses(f, true)) << '"' << f << "\" form " << form;
      ASSERT_EQ(got.sprintf_refused, core_refuses(f, false)) << '"' << f << "\" form " << form;
      ASSERT_EQ(got.plain, is_plain(f)) << '"' << f << "\" form " << form;
    }
  }
}

// The complete directives' reading of a directive (format_directive.cpp):
// flags, a width (* or digits), a precision (. then * or digits), one
// length (hh and ll one), a letter; a format is checked when every
// letter is one they know (or the terminating zero), and after a lone h an
// integer's, within 127 bytes.
bool complete_takes(const std::string &text) {
  if (text.size() >= 128) return false;
  auto f = [&](size_t i) { return i < text.size() ? text[i] : '\0'; };
  auto in = [](char c, const char *set) { return c != '\0' && std::strchr(set, c) != nullptr; };
  for (size_t i = 0; i < text.size(); ++i) {
    if (f(i) != '%') continue;
    size_t j = i + 1;
    while (in(f(j), "-+ #0'I")) ++j;
    if (f(j) == '*') ++j;
    else while (in(f(j), "0123456789")) ++j;
    if (f(j) == '.') {
      ++j;
      if (f(j) == '*') ++j;
      else while (in(f(j), "0123456789")) ++j;
    }
    bool lone_h = false;
    if (in(f(j), "hlqLjzZt")) {
      ++j;
      lone_h = f(j - 1) == 'h';
      if ((f(j - 1) == 'h' || f(j - 1) == 'l') && f(j) == f(j - 1)) {
        ++j;
        lone_h = false;
      }
    }
    const char letter = f(j);
    if (letter != '\0' && letter != '%' && !in(letter, lone_h ? "diouxXn" : "diouxXcspnfFeEgGaA"))
      return false;
    i = letter == '\0' ? j : j;
  }
  return true;
}

// scanf's reading: after a '%', anything up to the letter ('$' or m there
// is a position or %m), and a set's bytes after '[' (a ']' first, or right
// after '^', is a member).
bool scanf_checked(const std::string &text) {
  if (text.size() >= 128) return false;
  auto f = [&](size_t i) { return i < text.size() ? text[i] : '\0'; };
  for (size_t i = 0; i < text.size(); ++i) {
    if (f(i) != '%') continue;
    size_t j = i + 1;
    for (;; ++j) {
      const char c = f(j);
      if (c == '$' || c == 'm') return false;
      if (c == '\0' || std::strchr("0123456789*'IhlqLjzt", c) == nullptr) break;
    }
    if (f(j) == '[') {
      ++j;
      if (f(j) == '^') ++j;
      if (f(j) == ']') ++j;
      while (f(j) != '\0' && f(j) != ']') ++j;
    }
    i = j;
    if (f(i) == '\0') break;
  }
  return true;
}

TEST(FormatScan, CheckedFormatsReadAsTheCompleteDirectivesDoInBothForms) {
  const struct {
    const char *format;
    bool checked, scanf_checked;
  } cases[] = {
      {"", true, true}, {"%d %s %%", true, true}, {"%-+ #0'I12.5lld", true, true}, {"%*.*hhx", true, true},
      {"%Lf %qd %zu %Zd %jd %td", true, true}, {"%p %n %c %C", false, true}, {"%S", false, true},
      {"%1$d", false, false}, {"%*1$d", false, false}, {"%*5d", false, true}, {"%.*5d", false, true},
      {"%5-d", false, true}, {"%5*d", false, true}, {"%..d", false, true}, {"%hld", false, true},
      {"%hhhd", false, true}, {"%lld %llld", false, true}, {"%hc", false, true}, {"%hs", false, true},
      {"%hf", false, true}, {"%hp", false, true}, {"%hn %hd %hhc %h%", true, true}, {"%m", false, false}, {"%5m", false, false},
      {"%y", false, true}, {"%", true, true}, {"ab%5", true, true}, {"%l%", true, true}, {"%%m %%$", true, true},
      {"$5 for %d items", true, true}, {"%[m$]", false, true}, {"%[]m]", false, true}, {"%[^]m]", false, true},
      {"%[a]m", false, true}, {"%ms", false, false}, {"%2$s", false, false}, {"%\xe4", false, true},
  };
  for (const auto &c : cases)
    for (int form = 0; form < 2; ++form) {
      EXPECT_EQ(format_scan(c.format, kChecked, form) != 0, c.checked) << '"' << c.format << "\" form " << form;
      EXPECT_EQ(format_scan(c.format, kScanfChecked, form) != 0, c.scanf_checked)
          << '"' << c.format << "\" form " << form;
    }
  EXPECT_TRUE(format_scan((std::string(125, 'a') + "%d").c_str(), kChecked, 1));
  EXPECT_FALSE(format_scan((std::string(126, 'a') + "%d").c_str(), kChecked, 0)) << "127 bytes at most";
  EXPECT_FALSE(format_scan((std::string(126, 'a') + "%d").c_str(), kScanfChecked, 1));
}

TEST(FormatScan, GeneratedFormatsReadAsTheCompleteDirectivesAndTheScannerDo) {
  std::mt19937 random(20270106);
  const std::string alphabet = "%%%%%%dicslxXuopnfgaAzjtqLZhl0123-+ #'I.*$m[]^yCS\xe4";
  for (int round = 0; round < 40000; ++round) {
    size_t length = round % 3 == 0 ? random() % 13 : round % 3 == 1 ? random() % 41 : 100 + random() % 41;
    std::string f;
    for (size_t i = 0; i < length; ++i) f += alphabet[random() % alphabet.size()];
    for (int form = 0; form < 2; ++form) {
      ASSERT_EQ(format_scan(f.c_str(), kChecked, form) != 0, complete_takes(f)) << '"' << f << "\" form " << form;
      ASSERT_EQ(format_scan(f.c_str(), kScanfChecked, form) != 0, scanf_checked(f))
          << '"' << f << "\" form " << form;
    }
  }
}

}  // namespace
