// SPDX-License-Identifier: MIT
// sprintf's directive table, the end of a format for both formatters (the
// format ends right before an unmapped page), and sprintf against the host's
// sprintf on random formats built from what the two share.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <unistd.h>

#include "guard.h"
#include "minnow_renamed.h"

namespace {

using std::string;

// The bytes sprintf stored, terminator included, checking that nothing after
// the terminator was written and that the result counts the bytes before it.
struct Stored {
  string bytes;
  int result;
};

Stored format_into(const std::function<int(char *)> &call) {
  char dest[512];
  std::memset(dest, '#', sizeof dest);
  const int result = call(dest);
  EXPECT_GE(result, 0);
  EXPECT_EQ(dest[result], '\0');
  EXPECT_EQ(dest[result + 1], '#') << "a byte after the terminator was written";
  return {string(dest, result + 1), result};
}

// n bytes, 'a' to 'z' over and over.
string letters(size_t n) {
  string s;
  for (size_t i = 0; i < n; i++) s += static_cast<char>('a' + i % 26);
  return s;
}

#include "odd_formats_begin.h"
TEST(Sprintf, DirectiveTable) {
  const struct {
    const char *what;
    std::function<int(char *)> call;
    string stored;  // before the terminator
  } cases[] = {
      {"empty format", [](char *d) { return minnow_sprintf(d, ""); }, ""},
      {"abc", [](char *d) { return minnow_sprintf(d, "abc"); }, "abc"},
      {"%d", [](char *d) { return minnow_sprintf(d, "%d", 12345); }, "12345"},
      {"%d negative", [](char *d) { return minnow_sprintf(d, "%d", -6789); }, "-6789"},
      {"%d INT_MIN", [](char *d) { return minnow_sprintf(d, "%d", INT_MIN); }, "-2147483648"},
      {"%i", [](char *d) { return minnow_sprintf(d, "%i|%i", 0, INT_MAX); }, "0|2147483647"},
      {"%c 0 counts", [](char *d) { return minnow_sprintf(d, "%c", 0); }, string(1, '\0')},
      {"x%cy", [](char *d) { return minnow_sprintf(d, "x%cy", 0); }, string("x\0y", 3)},
      {"%c 321", [](char *d) { return minnow_sprintf(d, "%c", 321); }, "A"},
      {"%s NULL", [](char *d) { return minnow_sprintf(d, "%s", nullptr); }, "(null)"},
      {"%s empty", [](char *d) { return minnow_sprintf(d, "[%s]", ""); }, "[]"},
      {"%%", [](char *d) { return minnow_sprintf(d, "%%"); }, "%"},
      {"%x takes no argument", [](char *d) { return minnow_sprintf(d, "%x%d", 7, 8); }, "7"},
      {"%ld stores d", [](char *d) { return minnow_sprintf(d, "%ld", 5L); }, "d"},
      {"%lx stores x", [](char *d) { return minnow_sprintf(d, "%lx"); }, "x"},
      {"%5d stores d", [](char *d) { return minnow_sprintf(d, "%5d", 5); }, "d"},
      {"%-d stores d", [](char *d) { return minnow_sprintf(d, "%-d", 5); }, "d"},
      {"%u is silent", [](char *d) { return minnow_sprintf(d, "%u"); }, ""},
      {"% before UTF-8",
       [](char *d) { return minnow_sprintf(d, "%\xe5\x8a\xa8"); }, "\x8a\xa8"},
      {"extra arguments", [](char *d) { return minnow_sprintf(d, "%d", 1, 2, "three"); }, "1"},
      {"NULL format", [](char *d) { return minnow_sprintf(d, nullptr); }, ""},
      // Strings around the 32-byte conversion buffer, and well past it.
      {"%s of 31", [](char *d) { return minnow_sprintf(d, "%s", letters(31).c_str()); }, letters(31)},
      {"%s of 32", [](char *d) { return minnow_sprintf(d, "%s", letters(32).c_str()); }, letters(32)},
      {"%s of 33", [](char *d) { return minnow_sprintf(d, "<%s>", letters(33).c_str()); },
       "<" + letters(33) + ">"},
      {"%s of 300", [](char *d) { return minnow_sprintf(d, "%s%d", letters(300).c_str(), 7); },
       letters(300) + "7"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const Stored s = format_into(c.call);
    EXPECT_EQ(s.bytes, c.stored + '\0');
    EXPECT_EQ(s.result, static_cast<int>(c.stored.size()));
  }
}
#include "odd_formats_end.h"

// Runs fn with descriptor 1 pointed at a temporary file; returns what was
// written there.
string capture_stdout(const std::function<void()> &fn) {
  fflush(stdout);
  FILE *file = tmpfile();
  const int saved = dup(1);
  dup2(fileno(file), 1);
  fn();
  dup2(saved, 1);
  close(saved);
  string out;
  rewind(file);
  for (int c; (c = fgetc(file)) != EOF;) out += static_cast<char>(c);
  fclose(file);
  return out;
}

TEST(EndOfFormat, ADanglingPercentEndsTheFormatWithoutReadingPastIt) {
  const struct {
    string format;
    string printf_out;   // what printf writes
    string sprintf_out;  // what sprintf stores before its terminator
  } cases[] = {
      {"%", "", ""},       {"ab%", "ab", "ab"},  {"%l", "", ""},
      {"ab%l", "ab", "ab"}, {"%%%", "%", "%"},   {"%d%", "7", "7"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.format);
    const Guarded format = Guarded::string(c.format);  // terminator is the last mapped byte
    int result = -1;
    EXPECT_EQ(capture_stdout([&] { result = minnow_printf(format.data(), 7); }), c.printf_out);
    EXPECT_EQ(result, static_cast<int>(c.printf_out.size()));
    const Stored s = format_into([&](char *d) { return minnow_sprintf(d, format.data(), 7); });
    EXPECT_EQ(s.bytes, c.sprintf_out + '\0');
  }
}

TEST(NullArguments, NullFormatAndNullPutsStringDoNotCrash) {
  int printed = -1, put = -1;
  EXPECT_EQ(capture_stdout([&] { printed = minnow_printf(nullptr); }), "");
  EXPECT_EQ(printed, 0);
  EXPECT_EQ(capture_stdout([&] { put = minnow_puts(nullptr); }), "(null)\n");
  EXPECT_EQ(put, 7);
}

// Calls f with the arguments in order, each passed as its own type: bit k of
// is_string says whether argument k is a string or an int.
struct Arg {
  int i;
  const char *s;
};
template <size_t K = 0, class F, class... A>
int call_with(unsigned is_string, const Arg *args, size_t count, F &f, A... a) {
  if constexpr (K == 4) {
    return f(a...);
  } else {
    if (K == count) return f(a...);
    if (is_string & (1u << K)) return call_with<K + 1>(is_string, args, count, f, a..., args[K].s);
    return call_with<K + 1>(is_string, args, count, f, a..., args[K].i);
  }
}

TEST(Differential, SprintfAgreesWithTheHostOnTheSharedDirectives) {
  std::mt19937 rng(1216);
  const string strings[] = {"", "a", "Hello", "十进制", "%d"};
  const int ints[] = {0, 1, -1, 42, INT_MIN, INT_MAX, 12345, -6789};
  for (int round = 0; round < 20000; round++) {
    string format;
    Arg args[4];
    size_t count = 0;
    unsigned is_string = 0;
    const int pieces = static_cast<int>(rng() % 8);
    for (int p = 0; p < pieces; p++) {
      switch (rng() % 6) {
        case 0:
        case 1: {  // an ordinary byte: anything but '%' and the terminator
          const char c = static_cast<char>(1 + rng() % 255);
          format += c == '%' ? 'q' : c;
          break;
        }
        case 2:
          format += "%%";
          break;
        default:
          if (count == 4) break;
          switch (rng() % 4) {
            case 0: format += "%d"; args[count].i = ints[rng() % 8]; break;
            case 1: format += "%i"; args[count].i = static_cast<int>(rng()); break;
            case 2: format += "%c"; args[count].i = static_cast<int>(1 + rng() % 255); break;
            default:
              format += "%s";
              args[count].s = strings[rng() % 5].c_str();
              is_string |= 1u << count;
          }
          count++;
      }
    }
    char mine[256], host[256];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"  // the format is the random input
    auto minnow_call = [&](auto... a) { return minnow_sprintf(mine, format.c_str(), a...); };
    auto host_call = [&](auto... a) { return sprintf(host, format.c_str(), a...); };
#pragma GCC diagnostic pop
    const int m = call_with(is_string, args, count, minnow_call);
    const int h = call_with(is_string, args, count, host_call);
    ASSERT_EQ(m, h) << format;
    ASSERT_EQ(string(mine, m + 1), string(host, h + 1)) << format;
  }
}

}  // namespace
