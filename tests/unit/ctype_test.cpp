// SPDX-License-Identifier: MIT
// ctype.h against glibc's C locale, for EOF and every unsigned char value:
// the exported functions, and the header's inline forms as C and as
// freestanding C++ compile them. Classes compare as true or false (glibc
// returns a bit of its class table, minnow 1); the case mappings compare
// exactly.
#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <string>

#include "minnow_renamed.h"

extern "C" void ctype_inline_c(int results[16][257], int *reads);
extern "C" void ctype_inline_cxx(int results[16][257], int *reads);

namespace {

// The forms in the order of ctype_inline.inc.
struct Form {
  const char *name;
  int (*minnow)(int);
  int (*host)(int);
  bool maps;  // a case mapping (exact value), not a class (truth value)
};
const Form forms[16] = {
    {"isalnum", minnow_isalnum, isalnum, false},   {"isalpha", minnow_isalpha, isalpha, false},
    {"isblank", minnow_isblank, isblank, false},   {"iscntrl", minnow_iscntrl, iscntrl, false},
    {"isdigit", minnow_isdigit, isdigit, false},   {"isgraph", minnow_isgraph, isgraph, false},
    {"islower", minnow_islower, islower, false},   {"isprint", minnow_isprint, isprint, false},
    {"ispunct", minnow_ispunct, ispunct, false},   {"isspace", minnow_isspace, isspace, false},
    {"isupper", minnow_isupper, isupper, false},   {"isxdigit", minnow_isxdigit, isxdigit, false},
    {"tolower", minnow_tolower, tolower, true},    {"toupper", minnow_toupper, toupper, true},
    {"isascii", minnow_isascii, isascii, false},   {"toascii", minnow_toascii, toascii, true},
};

// The host's answer for c in the C locale, as minnow must give it.
int expected(const Form &form, int c) {
  const int r = form.host(c);
  return form.maps ? r : r != 0;
}

int as_compared(const Form &form, int r) { return form.maps ? r : r != 0; }

class Ctype : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr); }
};

TEST_F(Ctype, FunctionsAgreeWithGlibcForEofAndEveryByte) {
  for (const Form &form : forms)
    for (int c = -1; c < 256; c++)
      EXPECT_EQ(as_compared(form, form.minnow(c)), expected(form, c)) << form.name << "(" << c << ")";
}

TEST_F(Ctype, ClassesAnswerExactlyOneOrZero) {
  for (const Form &form : forms) {
    if (form.maps) continue;
    for (int c = -1; c < 256; c++) {
      const int r = form.minnow(c);
      EXPECT_TRUE(r == 0 || r == 1) << form.name << "(" << c << ") = " << r;
    }
  }
}

TEST_F(Ctype, InlineFormsAgreeWithGlibcAndReadTheirArgumentOnce) {
  const struct {
    const char *language;
    void (*table)(int[16][257], int *);
  } builds[] = {{"C", ctype_inline_c}, {"freestanding C++", ctype_inline_cxx}};
  for (const auto &build : builds) {
    int results[16][257];
    int reads = 0;
    build.table(results, &reads);
    EXPECT_EQ(reads, 16) << build.language;
    for (int f = 0; f < 16; f++)
      for (int c = -1; c < 256; c++)
        EXPECT_EQ(as_compared(forms[f], results[f][c + 1]), expected(forms[f], c))
            << build.language << ": " << forms[f].name << "(" << c << ")";
  }
}

// The classes by hand, for a reader without glibc at hand: the bytes of each
// class, everything from 0x80 up in none.
TEST_F(Ctype, ClassesHoldExactlyTheirAsciiMembers) {
  const struct {
    int (*is)(int);
    std::string members;
  } classes[] = {
      {minnow_isdigit, "0123456789"},
      {minnow_isxdigit, "0123456789abcdefABCDEF"},
      {minnow_isspace, " \t\n\v\f\r"},
      {minnow_isblank, " \t"},
      {minnow_ispunct, "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"},
      {minnow_isupper, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
  };
  for (const auto &k : classes)
    for (int c = -1; c < 256; c++)
      EXPECT_EQ(k.is(c) != 0, c > 0 && k.members.find(static_cast<char>(c)) != std::string::npos)
          << k.members << " / " << c;
}

}  // namespace
