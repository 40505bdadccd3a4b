// SPDX-License-Identifier: MIT
// The scanner against glibc's sscanf: tables of formats and inputs where
// scanning goes wrong (every conversion with every length and width, signs
// and prefixes cut short, overflow, halfway and subnormal floats, long digit
// strings, sets, white space, end of input against a mismatch), then random
// formats and inputs from a fixed seed. Each call compares the result and
// every byte of six pre-filled destinations, and is made again with %n
// after the format to compare how far it read.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "guard.h"
#include "minnow_renamed.h"
#include "scan_cases.h"

namespace {

using std::string;

// minnow's malloc and glibc's share this process's program break, and each
// remembers where it last left the break: glibc growing its heap after
// minnow took the break further would hand out minnow's blocks again (the
// long numbers below take heap blocks in the scanner). So glibc's heap is
// grown once, before any test runs, and kept: glibc then never moves the
// break again, and minnow's blocks lie above all of glibc's.
const bool glibc_heap_reserved = [] {
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);  // from the break, not a mapping of its own
  void *volatile block = malloc(30 << 20);  // volatile: the pair must not fold away
  free(block);
  mallopt(M_MMAP_THRESHOLD, 128 << 10);
  return true;
}();

struct Row {
  const char *format;
  const char *input;
};

::testing::AssertionResult same(const string &format, const string &input) {
  static GuardedArea formats(1 << 12), inputs(1 << 16);
  const string d = scan_cases::guarded_difference(formats, inputs, format, input);
  if (d.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << d;
}

const char *const widths[] = {"", "1", "2", "3", "4", "5", "8", "20", "0", "99999999999"};
const char *const lengths[] = {"", "hh", "h", "l", "ll", "j", "z", "t", "L", "q"};

TEST(SscanfTable, IntegersWithEveryLengthWidthAndBase) {
  const char *const inputs[] = {
      "0", "1", "-1", "+7", "127", "128", "255", "256", "-128", "-129", "32767", "32768", "65535",
      "65536", "-32769", "2147483647", "2147483648", "-2147483648", "-2147483649", "4294967295",
      "4294967296", "9223372036854775807", "9223372036854775808", "-9223372036854775808",
      "-9223372036854775809", "18446744073709551615", "18446744073709551616",
      "-18446744073709551616", "99999999999999999999999999", "-99999999999999999999999999",
      "777777777777777777777777", "1777777777777777777777", "2000000000000000000000",
      "ffffffffffffffff", "10000000000000000", "0x1f", "0X1F", "-0x1f", "+0x1F", "0x", "0xg",
      "-0x", "0x0x1", "017", "08", "09", "-017", "0009", "00000000000000000000000000000001",
      "0000000000000000000000000000000000000000", "1234567890123456789012345678901234567890",
      "0x0000000000000000000000000000000000000000ff", "-0", "+0", "  42", "\t\n\v\f\r 42x",
      "1e5", "ff", "FF", "fF0", "789", "zz", "-", "+", "", "   ", "- 1", "+-1", "--1", "(nil)",
      "(NIL)x", "(nil", "(ni)", "(nil\t", "(nIl)", "-(nil)", " (nil)", "(", "12abc", "0x7fffffffffffffff",
      "0x8000000000000000", "-0x8000000000000000", ("\xe9" "1")};
  for (const char letter : string("diouxXp"))
    for (const char *width : widths)
      for (const char *length : lengths)
        for (const char *input : inputs)
          ASSERT_TRUE(same(string("%") + width + length + letter, input));
  for (const char letter : string("diouxXp"))
    for (const char *input : inputs) ASSERT_TRUE(same(string("%*") + letter, input));
}

// Decimal and hexadecimal forms, words, the ends of numbers, and values where
// rounding is hard: halfway between neighbours, subnormals, the edges of
// overflow, for float, double and long double.
const char *const float_inputs[] = {
    "0", "-0", "+0", "1", "-1", "1.5", "0.1", ".5", "-.5", "5.", "1e5", "1E5", "1e+5", "1e-5",
    "1.5e3.2", "1..2", "1e5e", "1e5.5", "1p5", "1e+-5", "e5", ".e5", ".", "-.", "-", "+", "",
    "   ", "1e", "1e+", "1e-", "0e", "0e5", "0.", "00x1", "0x", "0X", "-0x", "0xz", "-0xz", "0x.",
    "0x.p1", "0x.1", "0x1", "0x1p", "0x1p+", "0x1p-+5", "0x1pe", "0x1.8p1", "0x1e", "0x1e5p2",
    "0x1.e5p2", "0X1P3", "0xAbC.dEfP-3", "0x1.fffffffffffff8p1023", "0x1.fffffffffffff7p1023",
    "0x1p-1074", "0x1p-1075", "0x1.0000000000001p-1075", "0x.8p-1073", "0x1p-149", "0x1p-150",
    "0x1.0000001p-150", "0x1.000002p-150", "0x1p-16445", "0x1p-16446", "0x1.00000000000000008p0", "0x1p16384",
    "nan", "NAN", "nAn", "-nan", "+nan", "nan(123)", "nan(", "nan(12", "nan()", "na", "n", "nax",
    "inf", "INF", "-inf", "+inf", "infinity", "INFINITY", "+infinity", "-Infinity", "infinit",
    "infin", "infi", "infx", "infinityx", "in", "i", "-i", "iNfInItY", "2.2250738585072011e-308",
    "2.2250738585072014e-308", "4.9406564584124654e-324", "2.4703282292062327e-324",
    "2.4703282292062328e-324", "2.4703282292062327208828439643411068618252990130716238221279284125033775363e-324",
    "1.7976931348623157e308", "1.7976931348623158e308", "1.7976931348623159e308", "1e308",
    "1e309", "1e-400", "9007199254740993", "9007199254740993.000000000000000000000000001",
    "9007199254740992.999999999999999999999999999", "1.00000005960464477539062",
    "1.000000059604644775390625", "1.00000005960464477539063", "3.4028235677973366e38",
    "3.4028235677973367e38", "1.401298464324817e-45", "7.006492321624085e-46",
    "7.006492321624086e-46", "1e-4951", "3.6e-4951", "1.18973149535723176502e+4932",
    "1.18973149535723176508e+4932", "1.1897314953572317651e4932", "123456789012345678901234567890",
    "0.000000000000000000000000000000000000000000001", "1e99999999999", "1e-99999999999",
    "0.1e-999999999999999999999999", "12abc", "\xe9", "1\xe9"};

TEST(SscanfTable, FloatsWithEveryLengthWidthAndForm) {
  for (const char *width : widths)
    for (const char *length : lengths)
      for (const char *input : float_inputs) ASSERT_TRUE(same(string("%") + width + length + "f", input));
  // The letter changes nothing.
  for (const char letter : string("aAeEFgG"))
    for (const char *length : {"", "l", "L"})
      for (const char *input : float_inputs) ASSERT_TRUE(same(string("%") + length + letter, input));
  for (const char *input : float_inputs) ASSERT_TRUE(same("%*f", input));
}

// Numbers of many digits (past the stack's 255 bytes, so gathered on the
// heap, and past the digits strtod keeps) round as glibc rounds them: the
// digits of values just above and below halfway points, and long runs of
// zeros before and after the point.
TEST(SscanfTable, LongDigitStringsRoundCorrectly) {
  std::vector<string> inputs;
  for (const size_t n : {200, 254, 255, 256, 257, 600, 1000, 5000, 20000}) {
    inputs.push_back(string(n, '9'));
    inputs.push_back("1" + string(n, '0') + "e-" + std::to_string(n));
    inputs.push_back("0." + string(n, '0') + "1e" + std::to_string(n));
    inputs.push_back("-0." + string(n, '0') + "2470328229206232720882e-300");
    inputs.push_back("9007199254740993" + string(n, '0'));
    inputs.push_back("9007199254740993" + string(n, '0') + "1");
    inputs.push_back("9007199254740993." + string(n, '0') + "1");
    inputs.push_back("1.00000005960464477539062" + string(n, '5'));
    inputs.push_back("0x1." + string(n, '0') + "1p0");
    inputs.push_back("0x" + string(n, 'f') + "p-" + std::to_string(4 * n));
    inputs.push_back(string(n, '0') + "1.5");
    inputs.push_back("1.5e" + string(n, '0') + "3");
    string digits;  // the digits of 2^-1074, the smallest subnormal
    for (size_t i = 0; i < n; i++) digits += static_cast<char>('0' + (i * 7 + 3) % 10);
    inputs.push_back("4.940656458412465441765687928682213723650598026143247644255856825006755072" + digits + "e-324");
    inputs.push_back("0." + digits);
  }
  for (const string &input : inputs)
    for (const char *format : {"%f", "%lf", "%Lf", "%le", "%*lg", "%10lf", "%300Lf"}) {
      // The strings are longer than the destinations, so no %s here.
      ASSERT_TRUE(same(format, input)) << "length " << input.size();
      ASSERT_TRUE(same(string(format) + "%d", input + "7")) << "length " << input.size();
    }
}

TEST(SscanfTable, CharactersStringsAndSets) {
  static const Row rows[] = {
      {"%c", "a"}, {"%c", " a"}, {"%c", ""}, {"%c", "\xe9"}, {"%3c", "abcd"}, {"%3c", "ab"},
      {"%5c", "a b\tc"}, {"%*c%c", "ab"}, {"%*3c%c", "abcd"}, {"%hc", "AB"}, {"%hhc", "AB"},
      {" %c", "   x"}, {"%c%c", "a"}, {"%1c", "\n"}, {"%s", "abc"}, {"%s", "  abc def"},
      {"%s", ""}, {"%s", "   "}, {"%3s", "abcdef"}, {"%1s", "abc"}, {"%s%s", "ab cd"},
      {"%s %s", "ab\n\tcd ef"}, {"%*s %s", "ab cd"}, {"%s", "\xe9\x80\xff"}, {"%hs", "ab"},
      {"%hhs", "ab"}, {"%s%n", "ab\v"}, {"%[a-z]", "abc1"}, {"%[a-z]", "1abc"}, {"%[a-z]", ""},
      {"%[^a-z]", "12 3a"}, {"%[]a]", "]a]b"}, {"%[^]a]", "xy]a"}, {"%[-a]", "-a-b"},
      {"%[a-]", "-a-b"}, {"%[z-a]", "a-z"}, {"%[a-a]", "aab"}, {"%[--a]", "-.0Aa"},
      {"%[]-a]", "^]_ab"}, {"%[^-]", "ab-c"}, {"%[^]]", "ab]"}, {"%[]", "]]x"}, {"%[", "x"},
      {"%[", ""}, {"%[a", "abc"}, {"%[a", ""}, {"%[^", "x"}, {"%*[a", ""}, {"%[a]", ""},
      {"%[a]", "b"}, {"%3[a-z]", "abcdef"}, {"%*[a-c]%c", "abcd"}, {"%[\x80-\xff]", "\xe9\x80z"},
      {"%[^\n]%c", "line one\nline two"}, {"%[ ]", "  x"}, {" %[ ]", "  x"}, {"%[a-c]%[d-f]", "abdex"},
      {"%[0-9a-fA-F]", "09afAFg"}, {"%20[^,],%s", "one,two"}, {"%[^,]", ""}, {"%h[a-z]", "abc"},
  };
  for (const Row &r : rows) ASSERT_TRUE(same(r.format, r.input));
}

// %lc, %ls, %C, %S and every length that makes them wide store wchar_t; in
// the C locale only ASCII bytes make one, and any other byte ends the call.
TEST(SscanfTable, WideCharactersAndStringsTakeAscii) {
  static const Row rows[] = {
      {"%lc", "A"}, {"%lc", "\x7f"}, {"%lc", "\x80"}, {"%lc", "\xe9"}, {"%lc", ""}, {"%3lc", "ABCD"},
      {"%3lc", "AB\xe9"}, {"%*lc", "\xe9"}, {"%ls", "AB"}, {"%ls", "A\xe9"}, {"%ls", "\xe9"},
      {"%*ls", "a\xe9"}, {"%2ls", "ABC"}, {"%ls%n", "AB C"}, {"%l[A-Z]", "AB\xe9"}, {"%l[A-Z]", "ABc"},
      {"%l[^a]", "xyz"}, {"%3l[A-Z]", "ABCD"}, {"%Lc", "AB"}, {"%zc", "AB"}, {"%jc", "AB"}, {"%tc", "AB"},
      {"%qc", "AB"}, {"%llc", "AB"}, {"%Ls", "AB"}, {"%zs", "AB"}, {"%C", "AB"}, {"%S", "AB"},
      {"%2C", "AB"}, {"%S", "A\x80"}, {"%d%lc", "5\xe9"}, {"%d%ls", "5A\xe9"},
  };
  for (const Row &r : rows) ASSERT_TRUE(same(r.format, r.input));
}

TEST(SscanfTable, WhiteSpaceOrdinaryBytesPercentAndCounts) {
  static const Row rows[] = {
      {"", ""}, {"", "abc"}, {" ", ""}, {" ", "   "}, {"x", ""}, {"x", "x"}, {"x", "y"}, {"x", " x"},
      {" x", " \t\nx"}, {" x", "   "}, {"x ", "x  "}, {"x y", "xy"}, {"x y", "x \n y"}, {"xy", "x y"},
      {"%%", "%"}, {"%%", " %"}, {" %%", " %"}, {"%%", ""}, {"%%", "  "}, {"%%", "x"}, {"%*%", "%"},
      {"%5%", "%"}, {"%l%", "%"}, {"%", "a"}, {"%", ""}, {"%5", "a"}, {"%5", ""}, {"%l", "1"},
      {"%hh", "1"}, {"%*", "1"}, {"%y", "a"}, {"%y", ""}, {"%hhhd", "1"}, {"%lllf", "1"},
      {"%5*d", "12"}, {"%:d", "12"}, {"%1:d", "12"}, {"%*:d", "12"}, {"%*5d", "123456"}, {"%'d", "12"},
      {"%'d", "1,234"}, {"%Id", "12"}, {"%I'*d%d", "1 2"}, {"%n", ""}, {"%n", "abc"}, {" %n", "   "},
      {"x%n", "x"}, {"x %n", "x  "}, {"%d%n", "5"}, {"%d %n", "5  "}, {"%*d%n", "5"},
      {"%hhn", "abc"}, {"%hn", ""}, {"%ln", ""}, {"%lln", ""}, {"%jn", ""}, {"%zn", ""},
      {"%Ln", ""}, {"%*n", ""}, {"%d%hhn%d", "12 34"}, {"%3n", "1"}, {"%d\xe9%d", "1\xe9" "2"},
      {"%d\xe9%d", "1\xe8" "2"}, {"\xe9", "\xe9"},
  };
  for (const Row &r : rows) ASSERT_TRUE(same(r.format, r.input));
}

// Several directives: where the call stops, what it returns (EOF only when
// the input ends or fails before any assignment, suppressed conversions
// included), and what it stored before.
TEST(SscanfTable, ResultsOnInputAndMatchingFailures) {
  static const Row rows[] = {
      {"%d%d", "5"}, {"%d%d", "5 6"}, {"%d%d", "5x"}, {"%d %d", "5 "}, {"%*d%d", "5"},
      {"%*d %d", "5 "}, {"%*d x", "5"}, {"%*d,%n", "5"}, {"%d,%d", "1,2"}, {"%d,%d", "1;2"},
      {"%d,%d", "1,"}, {"%d %s %c", "1 two 3"}, {"%d%s", "1"}, {"%s%d", "a"}, {"%s%d", "a b"},
      {"%c%d", "a"}, {"%d%c", "1"}, {"%d%[a]", "1"}, {"%d%[a]", "1b"}, {"%d%%", "1"},
      {"%d%%", "1%"}, {"%d%%", "1 %"}, {"%d%p", "1 (nil)"}, {"%p%p", "0x1 0x2"}, {"%f%f", "1.5"},
      {"%f%d", "1e+x"}, {"%lf%lf", "inf nan"}, {"%lf%s", "nan(1)"}, {"%lf%s", "infinityy"},
      {"%x%c", "0xg"}, {"%i%c", "0xz"}, {"%o%c", "0x1"}, {"%d%c", "0x1"}, {"%2x%d", "0x5"},
      {"%1d%d", "-5"}, {"%2d%d", "123"}, {"%3f%f", "1.5e5"}, {"%2lf%s", "1e5"}, {"%lf%s", "1e5e"},
      {"%4lf%s", "infinity"}, {"%3lf%s", "infinity"}, {"%d %d %d %d %d", "1 2 3 4 5 6"},
      {"%*d%*d%*d%n", "1 2 3"}, {"%d%*s%d", "1 x 2"}, {"%[a-z]%d", "abc123"}, {"%*[a-z]%d", "123"},
      {"%s%n%s", "a"}, {"%d%n%d", "1"}, {"%c%n%c", "a"},
  };
  for (const Row &r : rows) ASSERT_TRUE(same(r.format, r.input));
}

// Random formats (up to four directives of every kind, with random flags,
// widths and lengths) on random inputs made of the pieces of numbers, words
// and white space, from a fixed seed.
TEST(SscanfRandom, FormatsAndInputsAsGlibc) {
  std::mt19937 rng(20261217);
  auto next = [&]() { return static_cast<uint8_t>(rng()); };
  scan_cases::Maker<decltype(next)> make{next};
  for (int i = 0; i < 200000; i++) {
    const string format = make.format();
    const string input = make.input();
    ASSERT_TRUE(same(format, input)) << "case " << i;
  }
}

// %n$ stores through the n-th pointer, counted from the first whatever the
// directives without a number take (those go on in order from the first);
// 0$ is no position. Each row as the tables above: result, every byte of
// the six destinations, and how far the call read.
TEST(SscanfPositional, NumberedDestinationsAsGlibc) {
  static const Row rows[] = {
      {"%2$d %1$d", "1 2"}, {"%1$d %d", "1 2"}, {"%d %1$d", "1 2"}, {"%2$d %d %d", "1 2 3"},
      {"%0$d %d", "1 2"}, {"%1$*d %d", "1 2"}, {"%*1$d %d", "1 2"}, {"%1$1d %d", "12 2"},
      {"%3$d %1$d", "1 2"}, {"%1$d %1$d", "1 2"}, {"%1$", "12"}, {"%1$%", "12"}, {"%1$%%d", "%12"},
      {"%1$n", "12"}, {"%d%1$n", "12"}, {"%01$d", "12"}, {"%$d", "12"}, {"%1$hhd", "12"},
      {"%1$'d", "12"}, {"%1$I5d", "12"}, {"%1$$d", "12"}, {"%4$d %3$d", "12 13"}, {"%1$5$d", "12"},
      {"%2$d %1$lf", "1.5 2"}, {"%2$s %1$3c", "ab cd"}, {"%1$[a-z]", "ab"}, {"%1$p", "0x10"},
      {"%6$d %5$s %4$c %3$x %2$f %1$n", "1 ab c ff 2.5"}, {"%3$Lf %1$hd %2$lld", "1e300 7 8"},
      {"%2$5c%1$[^,],%6$s", "abcdefg,h i"}, {"%1$d%2$d", "1"}, {"%1$d%2$d", ""}, {"%2$d", "x"},
      {"%1$ls %2$lc", "ab c"}, {"%1$S", "ab"}, {"%2$d%%%1$d", "5%6"},
  };
  for (const Row &r : rows) ASSERT_TRUE(same(r.format, r.input));
}

// Every scanning function takes positions and %m: the string, stream and
// integer-only entry points and those for formats stdio.h could not check.
extern "C" {
int minnow___minnow_sscanf_any(const char *text, const char *format, ...);
int minnow___minnow_fscanf_any(minnow_FILE *stream, const char *format, ...);
int minnow___minnow_fscanf_int(minnow_FILE *stream, const char *format, ...);
}

int minnow_vf(minnow_FILE *stream, const char *format, ...) {
  va_list args;
  va_start(args, format);
  const int n = minnow_vfscanf(stream, format, args);
  va_end(args);
  return n;
}

int minnow_vs(const char *text, const char *format, ...) {
  va_list args;
  va_start(args, format);
  const int n = minnow_vsscanf(text, format, args);
  va_end(args);
  return n;
}

TEST(SscanfPositional, EveryScanningFunctionTakesPositionsAndPercentM) {
  const char *const input = "word z 42";
  const char *const format = "%3$ms %1$c %2$d";
  using Call = std::function<int(char *, int *, char **)>;
  auto from_file = [&](auto function) {
    return Call([function, input, format](char *c, int *d, char **w) {
      minnow_FILE *f = minnow_tmpfile();
      minnow_fputs(input, f);
      minnow_rewind(f);
      const int n = function(f, format, c, d, w);
      minnow_fclose(f);
      return n;
    });
  };
  auto from_text = [&](auto function) {
    return Call([function, input, format](char *c, int *d, char **w) { return function(input, format, c, d, w); });
  };
  const struct {
    const char *name;
    Call call;
  } entries[] = {
      {"sscanf", from_text(minnow_sscanf)},
      {"vsscanf", from_text(minnow_vs)},
      {"__minnow_sscanf_int", from_text(minnow___minnow_sscanf_int)},
      {"__minnow_sscanf_any", from_text(minnow___minnow_sscanf_any)},
      {"fscanf", from_file(minnow_fscanf)},
      {"vfscanf", from_file(minnow_vf)},
      {"__minnow_fscanf_int", from_file(minnow___minnow_fscanf_int)},
      {"__minnow_fscanf_any", from_file(minnow___minnow_fscanf_any)},
  };
  char host_c = 0;
  int host_d = 0;
  char *host_w = nullptr;
  const int host_n = sscanf(input, format, &host_c, &host_d, &host_w);
  ASSERT_EQ(host_n, 3);
  for (const auto &e : entries) {
    char c = 0;
    int d = 0;
    char *w = nullptr;
    EXPECT_EQ(e.call(&c, &d, &w), host_n) << e.name;
    EXPECT_EQ(c, host_c) << e.name;
    EXPECT_EQ(d, host_d) << e.name;
    ASSERT_NE(w, nullptr) << e.name;
    EXPECT_STREQ(w, host_w) << e.name;
    minnow___minnow_free(w);
  }
  free(host_w);
}

// Where minnow differs: a position past NL_ARGMAX (4,096) stops the call
// there, as an invalid directive does, with errno EINVAL; glibc reads past
// the arguments there are.
#include "odd_formats_begin.h"
TEST(SscanfPositionalOwnChoices, APositionPastNlArgmaxStopsTheCall) {
  int a = -1, b = -1;
  *minnow___errno_location() = 0;
  EXPECT_EQ(minnow_sscanf("1 2", "%d %4097$d", &a, &b), 1);
  EXPECT_EQ(*minnow___errno_location(), EINVAL);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, -1);
  *minnow___errno_location() = 0;
  EXPECT_EQ(minnow_sscanf("1", "%2147483648$d", &a), 0);
  EXPECT_EQ(*minnow___errno_location(), EINVAL);
}
#include "odd_formats_end.h"

// Random formats as SscanfRandom's, each conversion given a position from
// 1 to 6 now and then.
TEST(SscanfRandom, PositionalFormatsAndInputsAsGlibc) {
  std::mt19937 rng(20270106);
  auto next = [&]() { return static_cast<uint8_t>(rng()); };
  scan_cases::Maker<decltype(next)> make{next};
  for (int i = 0; i < 50000; i++) {
    string format;
    for (int n = 1 + next() % 4; n > 0; n--) {
      string d = make.directive();
      if (d.size() > 1 && d[0] == '%' && d[1] != '%' && next() % 4 != 0)
        d.insert(1, std::to_string(1 + next() % 6) + "$");
      format += d;
    }
    const string input = make.input();
    ASSERT_TRUE(same(format, input)) << "case " << i;
  }
}

// %m conversions against glibc's: the call's result and errno, and for
// each destination (one letter of kinds each: m a char * to a string, w to
// a wide string, a digit n to n bytes, b six bytes of the destination
// itself) what it holds: the text, NULL, or untouched.
::testing::AssertionResult allocating_as_glibc(const char *format, const string &input, const char *kinds) {
  static GuardedArea inputs(1 << 12);
  const char *text = inputs.place(input + '\0');
  char *const untouched = reinterpret_cast<char *>(0x1234);
  alignas(16) unsigned char mine[4][16], host[4][16];
  for (int i = 0; i < 4; i++) {
    std::memset(mine[i], 0xa5, sizeof mine[i]);
    std::memset(host[i], 0xa5, sizeof host[i]);
    if (kinds[i] != 0 && kinds[i] != 'b') {
      std::memcpy(mine[i], &untouched, sizeof untouched);
      std::memcpy(host[i], &untouched, sizeof untouched);
    }
  }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
  *minnow___errno_location() = 0;
  const int m = minnow_sscanf(text, format, mine[0], mine[1], mine[2], mine[3]);
  const int mine_errno = *minnow___errno_location();
  errno = 0;
  const int h = sscanf(text, format, host[0], host[1], host[2], host[3]);
  const int host_errno = errno;
#pragma GCC diagnostic pop
  auto shown = [&](unsigned char *slot, char kind, bool minnows) {
    string out;
    if (kind == 'b') return scan_cases::hex_bytes(slot, 6);
    char *p;
    std::memcpy(&p, slot, sizeof p);
    if (p == untouched) return string("untouched");
    if (p == nullptr) return string("NULL");
    size_t n = kind >= '1' && kind <= '9' ? static_cast<size_t>(kind - '0') : 0;
    if (kind == 'm') n = std::strlen(p) + 1;
    if (kind == 'w') n = (std::wcslen(reinterpret_cast<wchar_t *>(p)) + 1) * sizeof(wchar_t);
    out = scan_cases::hex_bytes(reinterpret_cast<unsigned char *>(p), n);
    if (minnows) minnow___minnow_free(p);
    else free(p);
    return out;
  };
  string differences;
  for (int i = 0; i < 4 && kinds[i] != 0; i++) {
    const string a = shown(mine[i], kinds[i], true), b = shown(host[i], kinds[i], false);
    if (a != b) differences += " destination " + std::to_string(i + 1) + ": minnow " + a + ", glibc " + b;
  }
  if (m != h || mine_errno != host_errno || !differences.empty())
    return ::testing::AssertionFailure() << "format \"" << format << "\" input \"" << scan_cases::shown(input)
                                         << "\": minnow " << m << " errno " << mine_errno << ", glibc "
                                         << h << " errno " << host_errno << differences;
  return ::testing::AssertionSuccess();
}

// %ms, %mc and %m[ allocate the text from the program's malloc and store
// its address, and NULL when the conversion fails after its allocation
// (glibc's allocates before it reads); an earlier one keeps its text. m
// changes nothing for other conversions, takes an l after it and no other
// length, and makes no allocation for a suppressed conversion.
TEST(SscanfAllocating, PercentMTextsAsGlibc) {
  const struct {
    const char *format;
    string input;
    const char *kinds;
  } rows[] = {
      {"%ms %ms", "abc def", "mm"}, {"%ms %ms", "abc", "mm"}, {"%ms", "", "m"}, {"%ms", "   ", "m"},
      {"%2ms", "abc", "m"}, {"%mc", "abc", "1"}, {"%3mc", "abc", "3"}, {"%3mc", "ab", "2"},
      {"%3mc", "", "3"}, {"%m[a-z]", "abc1", "m"}, {"%m[a-z]", "1abc", "m"},
      {"%m[a-z]%m[a-z]", "abc1", "mm"}, {"%ms %d", "abc 1", "mb"}, {"%ms %d", "abc x", "mb"},
      {"%ms%m[0-9]", "abc", "mm"}, {"%ms %d %ms", "abc 1x", "mbm"}, {"%md", "12", "b"},
      {"%mi", "0x12", "b"}, {"%mf", "1.5", "b"}, {"%mn", "12", "b"}, {"%m%%d", "%12", "b"},
      {"%m", "12", "m"}, {"%m5s", "12", "m"}, {"%lms", "12", "m"}, {"%mhs", "12", "m"},
      {"%mm", "ab", "m"}, {"%mms", "ab", "m"}, {"%*ms", "12", "m"}, {"%*ms %ms", "12 ab", "mm"},
      {"%2$ms %1$ms", "ab cd", "mm"}, {"%1$5ms", "ab", "m"}, {"%mls", "ab", "w"}, {"%mS", "ab", "w"},
      {"%mC", "ab", "4"}, {"%ml[a-z]", "ab", "w"}, {"%mls", "ab\xe9", "w"}, {"%5mlc", "abc", "9"},
      {"%ms%n", "ab", "mb"}, {"%m[", "abcdef", "m"}, {"%m[a", "abcdef", "m"},
      {"%ms", string(200, 'a'), "m"}, {"%mls", string(300, 'b'), "w"}, {"%150mc", string(200, 'c'), "9"},
      {"%m[^\n]%c", string(1000, 'd') + "\nx", "mb"}, {"%3$ms %1$c %2$d", "word z 42", "bbm"},
  };
  for (const auto &r : rows) ASSERT_TRUE(allocating_as_glibc(r.format, r.input, r.kinds));
}

// A call that runs out of memory returns EOF with ENOMEM and gives back
// every text it allocated, setting each destination to NULL, as glibc
// does. The heap fills in a child process whose data limit (RLIMIT_DATA)
// leaves room for little more than the process already has; the child
// sends the results back.
TEST(SscanfAllocating, AFullHeapGivesEveryTextBackAsGlibc) {
  const string input = "ab 12 " + string(64 << 20, 'x');
  int channel[2];
  ASSERT_EQ(pipe(channel), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    long data_kb = 0;
    if (FILE *status = fopen("/proc/self/status", "r")) {
      char line[128];
      while (fgets(line, sizeof line, status))
        if (std::strncmp(line, "VmData:", 7) == 0) data_kb = std::atol(line + 7);
      fclose(status);
    }
    const rlimit some = {static_cast<rlim_t>(data_kb + (8 << 10)) << 10, static_cast<rlim_t>(data_kb + (8 << 10)) << 10};
    int report[8] = {setrlimit(RLIMIT_DATA, &some)};
    char *a = reinterpret_cast<char *>(1), *b = reinterpret_cast<char *>(1);
    int i = -1;
    *minnow___errno_location() = 0;
    report[1] = minnow_sscanf(input.c_str(), "%ms %d %ms", &a, &i, &b);
    report[2] = *minnow___errno_location();
    report[3] = (a == nullptr) + 2 * (b == nullptr) + 4 * (i == 12);
    a = b = reinterpret_cast<char *>(1);
    i = -1;
    errno = 0;
    report[4] = sscanf(input.c_str(), "%ms %d %ms", &a, &i, &b);
    report[5] = errno;
    report[6] = (a == nullptr) + 2 * (b == nullptr) + 4 * (i == 12);
    _exit(write(channel[1], report, sizeof report) == sizeof report ? 0 : 1);
  }
  close(channel[1]);
  int report[8] = {};
  const ssize_t got = read(channel[0], report, sizeof report);
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_EQ(got, static_cast<ssize_t>(sizeof report));
  EXPECT_EQ(report[0], 0) << "setrlimit failed";
  EXPECT_EQ(report[1], EOF);
  EXPECT_EQ(report[2], ENOMEM);
  EXPECT_EQ(report[3], 7) << "both destinations NULL, the integer stored";
  EXPECT_EQ(report[1], report[4]) << "glibc's result";
  EXPECT_EQ(report[2], report[5]) << "glibc's errno";
  EXPECT_EQ(report[3], report[6]) << "glibc's destinations";
}

int call_vsscanf(const char *input, const char *format, ...) {
  va_list args;
  va_start(args, format);
  const int n = minnow_vsscanf(input, format, args);
  va_end(args);
  return n;
}

TEST(Vsscanf, ReadsThroughTheCallersList) {
  int a = 0;
  double b = 0;
  char c[8] = {};
  int n = 0;
  EXPECT_EQ(call_vsscanf(" 12 2.5 xyz", "%d%lf%3s%n", &a, &b, c, &n), 3);
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, 2.5);
  EXPECT_STREQ(c, "xyz");
  EXPECT_EQ(n, 11);
  EXPECT_EQ(call_vsscanf("", "%d", &a), EOF);
}

// glibc's %l[ leaves a wide character unwritten for a byte it cannot
// convert and goes on; minnow stops there as %ls does: the characters before
// it stored without a terminator, no assignment counted, errno EILSEQ.
TEST(SscanfWide, NonAsciiByteInAWideSetStopsTheCall) {
  wchar_t w[4];
  std::memset(w, 0xa5, sizeof w);
  int n = -1;
  *minnow___errno_location() = 0;
  EXPECT_EQ(minnow_sscanf("AB\xe9", "%l[^a]%n", w, &n), 0);
  EXPECT_EQ(*minnow___errno_location(), EILSEQ);
  EXPECT_EQ(w[0], L'A');
  EXPECT_EQ(w[1], L'B');
  wchar_t untouched;
  std::memset(&untouched, 0xa5, sizeof untouched);
  EXPECT_EQ(std::memcmp(&w[2], &untouched, sizeof untouched), 0);
  EXPECT_EQ(n, -1);
  *minnow___errno_location() = 0;
  EXPECT_EQ(minnow_sscanf("\xe9", "%lc", w), 0);
  EXPECT_EQ(*minnow___errno_location(), EILSEQ);
}

// Where glibc's own answer is a fault minnow does not copy.
#include "odd_formats_begin.h"
TEST(SscanfOwnChoices, DifferFromGlibcWhereGlibcIsWrongOrUnsupported) {
  // 2^-150 × (1 + 2^-24) lies above the midpoint between 0 and the smallest
  // float subnormal, 2^-149, so it rounds up; glibc's strtof gives 0.
  float f = -1;
  EXPECT_EQ(minnow_sscanf("0x1.000001p-150", "%f", &f), 1);
  EXPECT_EQ(f, 0x1p-149f);
  EXPECT_EQ(minnow_strtof("0x1.000001p-150", nullptr), 0x1p-149f);
}
#include "odd_formats_end.h"

// The integer-only entry point runs the same scanner without the
// floating-point conversions, and ends the program loudly at one.
TEST(SscanfIntegerOnly, ScansAllButFloatsAsSscanf) {
  int a = 0, b = 0;
  char s[8] = {};
  void *p = nullptr;
  EXPECT_EQ(minnow___minnow_sscanf_int("-12 0x1f word 0x10", "%d%i%7s%p", &a, &b, s, &p), 4);
  EXPECT_EQ(a, -12);
  EXPECT_EQ(b, 31);
  EXPECT_STREQ(s, "word");
  EXPECT_EQ(p, reinterpret_cast<void *>(0x10));
  EXPECT_EQ(minnow___minnow_sscanf_int("", "%d", &a), EOF);
  float f;
  EXPECT_EXIT(minnow___minnow_sscanf_int("1.5", "%f", &f), ::testing::ExitedWithCode(127),
              "minnow: %f read without floating point");
}

}  // namespace
