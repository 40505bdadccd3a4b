// SPDX-License-Identifier: MIT
// string.h beyond the core, and strings.h, against glibc. The searches run
// over a table of texts laid out every way that matters: at each of the 16
// alignments, once ending right before an unmapped page and once starting
// right after one, so a scan that reads a byte of another page than the
// bytes it may read crashes its test. Texts cross 16-byte blocks, 64-byte
// rounds and page boundaries.
#include <gtest/gtest.h>

#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "guard.h"
#include "minnow_renamed.h"
#include "random_inputs.h"

namespace {

using std::string;

GuardedArea &area() {
  static GuardedArea a(3 * 4096);
  return a;
}

// Where a copy of the bytes lies, for failure messages.
string where(const string &bytes, size_t alignment, bool at_end) {
  return std::to_string(bytes.size()) + " bytes \"" + bytes.substr(0, 24) + "\", " +
         (at_end ? "ending before the guard" : "after the guard") + " with " +
         std::to_string(alignment) + " leading bytes";
}

// Calls check(s, n, context) with s pointing at a copy of the n bytes the
// call may read, for each alignment a from 0 to 15: the bytes behind a
// filler bytes '~', all of it ending right before an unmapped page (s at
// the fillers, which are then part of the bytes); and a fillers after an
// unmapped page, s at the bytes themselves. '~' is never searched for.
template <class Check>
void for_each_placement(const string &bytes, Check check) {
  for (size_t a = 0; a < 16; a++) {
    const string laid = string(a, '~') + bytes;
    char *end_copy = area().place(laid, Edge::before_end_guard);
    check(static_cast<const char *>(end_copy), laid.size(), where(bytes, a, true));
    char *start_copy = area().place(laid, Edge::after_start_guard);
    check(static_cast<const char *>(start_copy + a), bytes.size(), where(bytes, a, false));
  }
}

// The texts searched: empty, short, bytes of 0x80 and up, and the byte
// sought ('a') first, last, absent, around 16-byte blocks and 64-byte
// rounds, and in strings longer than a page.
const std::vector<string> &texts() {
  static const std::vector<string> all = [] {
    std::vector<string> t = {"", "a", "b", "ab", "ba", "hello, world", "\x80\xff\xfe abc \xff",
                             "a b\tc,d;;e", "\xff", "x\x80"};
    for (size_t n : {15, 16, 17, 31, 32, 47, 63, 64, 65, 127, 128, 200}) {
      t.push_back(string(n, 'b') + "a");
      t.push_back("a" + string(n, 'b'));
      t.push_back(string(n, 'b'));
    }
    t.push_back("a" + string(4998, 'b') + "a");
    t.push_back(string(5000, 'b'));
    t.push_back(string(4100, 'b') + "a " + string(700, 'b'));
    string mixed;
    for (int i = 0; i < 300; i++) mixed += static_cast<char>(i % 254 + 1);  // 1..254, no '~'
    for (auto &ch : mixed) if (ch == '~') ch = '}';
    t.push_back(mixed);
    return t;
  }();
  return all;
}

const int searched[] = {'a', 'b', 'x', ' ', 0xff, 0x80, 0, -1, 256 + 'a', -256};

template <class T>
const void *vp(T *p) {
  return static_cast<const void *>(p);
}

TEST(Searches, StringSearchesAgreeWithGlibcAtEveryAlignmentAgainstGuardPages) {
  for (const string &text : texts()) {
    for_each_placement(text + '\0', [](const char *s, size_t, const string &context) {
      for (int c : searched) {
        EXPECT_EQ(vp(minnow_strrchr(s, c)), vp(strrchr(s, c))) << "strrchr " << c << " " << context;
        EXPECT_EQ(vp(minnow_rindex(s, c)), vp(rindex(s, c))) << "rindex " << c << " " << context;
        EXPECT_EQ(vp(minnow_index(s, c)), vp(index(s, c))) << "index " << c << " " << context;
      }
      const size_t length = strlen(s);
      for (size_t max : {size_t{0}, size_t{1}, size_t{15}, size_t{16}, size_t{17}, length,
                         length + 1, length + 100, SIZE_MAX})
        EXPECT_EQ(minnow_strnlen(s, max), strnlen(s, max)) << "strnlen " << max << " " << context;
    });
  }
}

TEST(Searches, MemorySearchesReadNoByteBeyondN) {
  std::vector<string> memory = texts();
  memory.push_back(string("ab\0cd\0", 6));  // a zero byte is a byte like any other
  memory.push_back(string(40, '\0'));
  for (const string &bytes : memory) {
    for_each_placement(bytes, [](const char *s, size_t n, const string &context) {
      for (int c : searched) {
        EXPECT_EQ(minnow_memchr(s, c, n), memchr(s, c, n)) << "memchr " << c << " " << context;
        EXPECT_EQ(minnow_memrchr(s, c, n), memrchr(s, c, n)) << "memrchr " << c << " " << context;
      }
      // Shorter counts stop early; the bytes after them are readable here.
      for (size_t m : {size_t{0}, std::min(n, size_t{1}), n / 2, n > 0 ? n - 1 : 0}) {
        EXPECT_EQ(minnow_memchr(s, 'a', m), memchr(s, 'a', m)) << "memchr n=" << m << " " << context;
        EXPECT_EQ(minnow_memrchr(s, 'a', m), memrchr(s, 'a', m)) << "memrchr n=" << m << " " << context;
      }
      // A bounded length of bytes with no terminator in them.
      if (memchr(s, 0, n) == nullptr) {
        EXPECT_EQ(minnow_strnlen(s, n), n) << "strnlen " << context;
      }
    });
  }
}

TEST(Searches, SpansAndBreaksAgreeWithGlibc) {
  const char *sets[] = {"", "a", "ab", "b", "\xff\x80", "xyz", " ,;\t", "abcdefghijklmnopqrstuvwxyz"};
  for (const string &text : texts()) {
    for_each_placement(text + '\0', [&](const char *s, size_t, const string &context) {
      for (const char *set : sets) {
        EXPECT_EQ(minnow_strspn(s, set), strspn(s, set)) << "strspn " << set << " " << context;
        EXPECT_EQ(minnow_strcspn(s, set), strcspn(s, set)) << "strcspn " << set << " " << context;
        EXPECT_EQ(vp(minnow_strpbrk(s, set)), vp(strpbrk(s, set))) << "strpbrk " << set << " " << context;
      }
    });
  }
  // The sets themselves end against a guard page.
  const Guarded set = Guarded::string("b\xff");
  EXPECT_EQ(minnow_strspn("bb\xff" "a", set.data()), 3u);
  EXPECT_EQ(minnow_strcspn("xyz\xff", set.data()), 3u);
}

TEST(Searches, MemmemFindsTheLeftmostOccurrenceWithinTheRange) {
  for (const string &text : texts()) {
    std::vector<string> needles = {"", "a", "ab", "ba", "bbba", "\xff\xfe", "b a", text, text + "x"};
    if (text.size() >= 3) {
      needles.push_back(text.substr(text.size() - 3));
      needles.push_back(text.substr(0, 2));
    }
    for_each_placement(text, [&](const char *h, size_t n, const string &context) {
      for (const string &needle : needles)
        EXPECT_EQ(minnow_memmem(h, n, needle.data(), needle.size()),
                  memmem(h, n, needle.data(), needle.size()))
            << "needle \"" << needle.substr(0, 16) << "\" " << context;
    });
  }
}

// The copies against glibc into buffers of '#', compared whole: what was
// written and what was not.
TEST(Copies, StpcpyStpncpyStrncatAndStrxfrmWriteWhatGlibcWrites) {
  constexpr size_t size = 300;
  for (const string &text : texts()) {
    if (text.size() > 200) continue;
    for_each_placement(text + '\0', [&](const char *src, size_t, const string &context) {
      char mine[size], host[size];
      const auto fresh = [&] {
        std::memset(mine, '#', size);
        std::memset(host, '#', size);
      };
      fresh();
      EXPECT_EQ(minnow_stpcpy(mine, src) - mine, stpcpy(host, src) - host) << context;
      EXPECT_EQ(string(mine, size), string(host, size)) << "stpcpy " << context;
      for (size_t n : {size_t{0}, size_t{1}, size_t{5}, size_t{16}, size_t{64}, size_t{250}}) {
        fresh();
        EXPECT_EQ(minnow_stpncpy(mine, src, n) - mine, stpncpy(host, src, n) - host) << context;
        EXPECT_EQ(string(mine, size), string(host, size)) << "stpncpy " << n << " " << context;
        fresh();
        EXPECT_EQ(minnow_strxfrm(mine, src, n), strxfrm(host, src, n)) << context;
        EXPECT_EQ(string(mine, size), string(host, size)) << "strxfrm " << n << " " << context;
        fresh();
        std::memcpy(mine, "xy", 3);
        std::memcpy(host, "xy", 3);
        EXPECT_EQ(minnow_strncat(mine, src, n), mine);
        strncat(host, src, n);
        EXPECT_EQ(string(mine, size), string(host, size)) << "strncat " << n << " " << context;
      }
    });
  }
  EXPECT_EQ(minnow_strxfrm(nullptr, "abc", 0), 3u);  // n = 0 writes nothing
}

TEST(Copies, StrncatReadsNoSourceByteBeyondN) {
  const Guarded src(string("abcd"));  // no terminator: byte 4 is unmapped
  char dest[16] = "12";
  minnow_strncat(dest, src.data(), 4);
  EXPECT_STREQ(dest, "12abcd");
  const Guarded bounded(string("pq"));
  char dest2[16] = "";
  EXPECT_EQ(minnow_stpncpy(dest2, bounded.data(), 2), dest2 + 2);
  EXPECT_EQ(string(dest2, 3), string("pq\0", 3));
}

TEST(Copies, BzeroAndBcopyMatchMemsetAndMemmove) {
  char buf[64];
  for (size_t from = 0; from < 16; from++) {
    for (size_t to = 0; to < 16; to++) {
      for (size_t n : {0, 1, 7, 16, 33}) {
        char expect[64];
        for (size_t i = 0; i < 64; i++) buf[i] = expect[i] = static_cast<char>(i + 1);
        minnow_bcopy(buf + from, buf + to, n);  // overlapping either way
        std::memmove(expect + to, expect + from, n);
        ASSERT_EQ(string(buf, 64), string(expect, 64)) << from << "->" << to << " n=" << n;
        minnow_bzero(buf + from, n);
        std::memset(expect + from, 0, n);
        ASSERT_EQ(string(buf, 64), string(expect, 64)) << "bzero at " << from << " n=" << n;
      }
    }
  }
}

// Tokens as glibc and minnow cut them out of the same text.
std::vector<string> tokens(const string &text, const char *delimiters, int which, bool host) {
  std::vector<char> buf(text.begin(), text.end());
  buf.push_back(0);
  std::vector<string> out;
  char *saved = nullptr;
  char *rest = buf.data();
  for (char *s = buf.data();; s = nullptr) {
    char *t;
    if (which == 0) t = host ? strtok(s, delimiters) : minnow_strtok(s, delimiters);
    else if (which == 1) t = host ? strtok_r(s, delimiters, &saved) : minnow_strtok_r(s, delimiters, &saved);
    else t = host ? strsep(&rest, delimiters) : minnow_strsep(&rest, delimiters);
    if (t == nullptr) break;
    out.push_back(string(t) + "@" + std::to_string(t - buf.data()));
  }
  // Where the position was left: strtok_r's pointer, strsep's rest.
  if (which == 1) out.push_back("saved@" + std::to_string(saved - buf.data()));
  out.push_back("text:" + string(buf.data(), buf.size()));
  return out;
}

TEST(Tokens, StrtokStrtokRAndStrsepCutWhatGlibcCuts) {
  const struct {
    string text;
    const char *delimiters;
  } cases[] = {
      {"", ","},          {",,,", ","},          {"a", ","},           {"a,b,,c", ","},
      {",a,b,", ","},     {"a b\tc  d", " \t"},  {"abc", ""},          {"x\xff" "y\xff\xff", "\xff"},
      {"one, two; three", ",; "},              {string(100, 'a') + ";" + string(100, 'b'), ";"},
  };
  for (const auto &c : cases) {
    for (int which = 0; which < 3; which++) {
      const char *name[] = {"strtok", "strtok_r", "strsep"};
      EXPECT_EQ(tokens(c.text, c.delimiters, which, false), tokens(c.text, c.delimiters, which, true))
          << name[which] << " \"" << c.text << "\" by \"" << c.delimiters << "\"";
    }
  }
  char *none = nullptr;
  EXPECT_EQ(minnow_strsep(&none, ","), nullptr);  // no string left
}

TEST(Comparisons, CaseBlindComparisonsFoldOnlyAsciiLetters) {
  const struct {
    string a, b;
    size_t n;
    int result;  // the exact difference of the folded bytes
  } cases[] = {
      {"", "", 5, 0},           {"abc", "ABC", 3, 0},       {"ABC", "abd", 3, -1},
      {"Hello", "hELLo!", 5, 0}, {"Hello", "hELLo!", 6, -33}, {"a", "B", 1, -1},
      {"[", "a", 1, '[' - 'a'}, {"@", "`", 1, '@' - '`'},    {"\xc4", "\xe4", 1, 0xc4 - 0xe4},
      {"zz", "ZZ\xff", 9, -255}, {"abc", "abd", 2, 0},        {"x", "y", 0, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.a + " vs " + c.b + " n=" + std::to_string(c.n));
    const Guarded a = Guarded::string(c.a), b = Guarded::string(c.b);
    EXPECT_EQ(minnow_strncasecmp(a.data(), b.data(), c.n), c.result);
    EXPECT_EQ(sign(minnow_strncasecmp(a.data(), b.data(), c.n)), sign(strncasecmp(a.data(), b.data(), c.n)));
    if (c.n >= std::max(c.a.size(), c.b.size()) + 1) {
      EXPECT_EQ(minnow_strcasecmp(a.data(), b.data()), c.result);
      EXPECT_EQ(sign(minnow_strcasecmp(a.data(), b.data())), sign(strcasecmp(a.data(), b.data())));
    }
  }
  // Every pair of bytes: the sign agrees with glibc's C locale.
  for (int x = 1; x < 256; x++) {
    for (int y = 1; y < 256; y++) {
      const char a[2] = {static_cast<char>(x), 0}, b[2] = {static_cast<char>(y), 0};
      ASSERT_EQ(sign(minnow_strcasecmp(a, b)), sign(strcasecmp(a, b))) << x << " vs " << y;
    }
  }
}

TEST(Comparisons, StrcollIsByteOrderInTheCLocale) {
  RandomInputs in;
  for (int i = 0; i < 2000; i++) {
    const string a = in.short_string(4), b = in.short_string(4);
    ASSERT_EQ(sign(minnow_strcoll(a.c_str(), b.c_str())), sign(strcoll(a.c_str(), b.c_str()))) << a << " vs " << b;
    ASSERT_EQ(minnow_strcoll(a.c_str(), b.c_str()), minnow_strcmp(a.c_str(), b.c_str()));
  }
}

TEST(Bits, FfsNumbersTheLowestSetBitFromOne) {
  for (int i : {0, 1, 2, 3, 8, 0x80, 0x100, 0x40000000, -1, INT32_MIN, 12, 0x7fff0000})
    EXPECT_EQ(minnow_ffs(i), ffs(i)) << i;
  for (int bit = 0; bit < 32; bit++) EXPECT_EQ(minnow_ffs(static_cast<int>(1u << bit)), bit + 1);
}

// strdup and strndup take their blocks from minnow's allocator, which moves
// the program break under glibc's malloc; they run in a child process, which
// reports the first failing case as its exit status.
TEST(Duplicates, StrdupAndStrndupCopyIntoFreshBlocks) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int failed = 0;
    const auto check = [&failed](int number, bool ok) {
      if (!ok && failed == 0) failed = number;
    };
    const Guarded hello = Guarded::string("hello"), empty = Guarded::string("");
    const Guarded unterminated(string("abcdef"));  // byte 6 is unmapped
    char *d = minnow_strdup(hello.data());
    check(1, d != nullptr && d != hello.data() && std::memcmp(d, "hello", 6) == 0);
    d = minnow_strdup(empty.data());
    check(2, d != nullptr && d[0] == 0);
    d = minnow_strndup(hello.data(), 3);
    check(3, d != nullptr && std::memcmp(d, "hel", 4) == 0);
    d = minnow_strndup(hello.data(), 100);
    check(4, d != nullptr && std::memcmp(d, "hello", 6) == 0);
    d = minnow_strndup(unterminated.data(), 6);
    check(5, d != nullptr && std::memcmp(d, "abcdef", 7) == 0);
    d = minnow_strndup(hello.data(), 0);
    check(6, d != nullptr && d[0] == 0);
    const string long_text(10000, 'q');
    d = minnow_strdup(long_text.c_str());
    check(7, d != nullptr && d == long_text);
    char *e = minnow_strdup(hello.data());
    check(8, e != nullptr && (e + 6 <= d || e >= d + 10001));  // blocks do not overlap
    _exit(failed);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the first failing case";
}

}  // namespace
