// SPDX-License-Identifier: MIT
// The substring searches of the standard layer against glibc: standard
// mode's strstr (__minnow_strstr, renamed minnow___minnow_strstr here),
// memmem and strcasestr, and the Two-Way template behind them
// (src/internal/two_way.h) on its own. Results are compared over generated
// haystacks and needles of small alphabets, so that matches and near
// matches are everywhere, laid against unmapped pages at every alignment.
// That the work is linear is checked by counting, not timing: the
// processor's watchpoints count how often a search reads chosen bytes of a
// long haystack, which a search that compares each position with the whole
// needle reads once per needle byte.
#include <gtest/gtest.h>

#include <signal.h>
#include <stddef.h>
#include <sys/ptrace.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "../../src/internal/two_way.h"
#include "guard.h"
#include "minnow_renamed.h"

extern "C" char *minnow___minnow_strstr(const char *haystack, const char *needle);

namespace {

using std::string;

// ---- Where the bytes lie ----------------------------------------------------

GuardedArea &area() {
  static GuardedArea a(64 * 1024);
  return a;
}

// Calls check(h, context) with h at a copy of the bytes for each alignment
// from 0 to 15: once with fillers '~' before the bytes and everything ending
// right before an unmapped page, once starting at an alignment past an
// unmapped page. '~' is in no alphabet below, so it starts no match.
template <class Check>
void for_each_placement(const string &bytes, Check check) {
  for (size_t a = 0; a < 16; a++) {
    const string laid = string(a, '~') + bytes;
    char *end_copy = area().place(laid, Edge::before_end_guard);
    check(static_cast<const char *>(end_copy + a), "ending before the guard, " + std::to_string(a));
    char *start_copy = area().place(laid, Edge::after_start_guard);
    check(static_cast<const char *>(start_copy + a), "after the guard, " + std::to_string(a));
  }
}

string shown(const string &s) {
  string out;
  for (unsigned char c : s.substr(0, 40)) {
    if (c >= 32 && c < 127) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out + (s.size() > 40 ? "... (" + std::to_string(s.size()) + " bytes)" : "");
}

ptrdiff_t offset(const void *found, const void *base) {
  return found == nullptr ? -1 : static_cast<const char *>(found) - static_cast<const char *>(base);
}

// ---- Generated haystacks and needles ----------------------------------------

struct Pair {
  string haystack, needle;
};

// Haystacks of up to a few hundred bytes, some of a few thousand (where a
// long run of one byte makes the searches' candidates dense enough to hand
// over to Two-Way), over an alphabet; needles that are random, cut from the
// haystack (whole, at its end, changed in one byte), periodic, or longer than
// the haystack.
std::vector<Pair> generated(const string &alphabet, size_t count, uint32_t seed) {
  std::mt19937 rng(seed);
  const auto below = [&rng](size_t n) { return n == 0 ? size_t{0} : rng() % n; };
  const auto random_text = [&](size_t n) {
    string s(n, alphabet[0]);
    // Mostly the first byte, in some texts: long runs, few other bytes.
    const bool runs = below(3) == 0;
    for (char &c : s) c = runs && below(8) != 0 ? alphabet[0] : alphabet[below(alphabet.size())];
    return s;
  };
  std::vector<Pair> pairs;
  for (size_t i = 0; i < count; i++) {
    const size_t n = below(10) == 0 ? 1000 + below(4000) : below(300);
    string h;
    if (below(4) == 0) {  // periodic, with a stray byte now and then
      const string word = random_text(1 + below(4));
      while (h.size() < n) h += word;
      h.resize(n);
      if (n > 0 && below(2) == 0) h[below(n)] = alphabet[below(alphabet.size())];
    } else {
      h = random_text(n);
    }
    string needle;
    switch (below(8)) {
      case 0:
        needle = random_text(below(12));
        break;
      case 1: {
        const size_t at = below(n + 1);
        needle = h.substr(at, below(80));
        break;
      }
      case 2: {
        const size_t at = below(n + 1);
        needle = h.substr(at, 1 + below(60));
        if (!needle.empty()) needle[below(needle.size())] = alphabet[below(alphabet.size())];
        break;
      }
      case 3: {
        const string word = random_text(1 + below(3));
        for (size_t r = 1 + below(40); r > 0; r--) needle += word;
        if (below(2) == 0) needle += alphabet[below(alphabet.size())];
        break;
      }
      case 4:
        needle = h.substr(n - std::min(n, 1 + below(60)));  // at the very end
        break;
      case 5:
        needle = h + random_text(1 + below(3));  // longer than the haystack
        break;
      case 6:
        needle = h;
        break;
      default:
        needle = random_text(below(3));  // empty, one or two bytes
        break;
    }
    pairs.push_back({h, needle});
  }
  return pairs;
}

// ---- The searches against glibc ---------------------------------------------

TEST(Searches, StrstrFindsWhatGlibcFindsOverGeneratedPairsAtEveryPlacement) {
  for (const string &alphabet : {string("ab"), string("abc"), string("a\xff" "b\x80")}) {
    for (const Pair &p : generated(alphabet, 1500, 38)) {
      const Guarded n = Guarded::string(p.needle);  // the needle's terminator is its last byte too
      for_each_placement(p.haystack + '\0', [&](const char *h, const string &where) {
        ASSERT_EQ(offset(minnow___minnow_strstr(h, n.data()), h), offset(strstr(h, n.data()), h))
            << "\"" << shown(p.needle) << "\" in \"" << shown(p.haystack) << "\", " << where;
      });
    }
  }
}

TEST(Searches, MemmemFindsWhatGlibcFindsOverGeneratedPairsWithZeroBytes) {
  for (const string &alphabet : {string("ab"), string("a\0b", 3), string("\0a", 2)}) {
    for (const Pair &p : generated(alphabet, 1500, 39)) {
      const Guarded n(p.needle);  // the needle's last byte is the last mapped one
      for_each_placement(p.haystack, [&](const char *h, const string &where) {
        const size_t hn = p.haystack.size(), nn = p.needle.size();
        ASSERT_EQ(offset(minnow_memmem(h, hn, n.data(), nn), h), offset(memmem(h, hn, n.data(), nn), h))
            << "\"" << shown(p.needle) << "\" in \"" << shown(p.haystack) << "\", " << where;
        // A shorter range than the bytes at hand: nothing past it counts.
        if (hn > 0) {
          ASSERT_EQ(offset(minnow_memmem(h, hn - 1, n.data(), nn), h),
                    offset(memmem(h, hn - 1, n.data(), nn), h))
              << "\"" << shown(p.needle) << "\" in the first " << hn - 1 << " bytes of \""
              << shown(p.haystack) << "\", " << where;
        }
      });
    }
  }
}

// Letters of both cases and the bytes 0x20 away from letters, which a fold
// that only sets bit 5 would take for letters.
TEST(Searches, StrcasestrFoldsOnlyAsciiLettersAsGlibcsCLocaleDoes) {
  std::mt19937 rng(40);
  for (const string &alphabet : {string("aAbB"), string("aA@`"), string("zZ[{\xc1\xe1"), string("aB")}) {
    for (Pair p : generated(alphabet, 1200, 41)) {
      // The needle in other cases than the haystack.
      for (char &c : p.needle)
        if (rng() % 2 == 0 && ((c | 32) >= 'a' && (c | 32) <= 'z')) c ^= 32;
      const Guarded n = Guarded::string(p.needle);
      for_each_placement(p.haystack + '\0', [&](const char *h, const string &where) {
        ASSERT_EQ(offset(minnow_strcasestr(h, n.data()), h), offset(strcasestr(h, n.data()), h))
            << "\"" << shown(p.needle) << "\" in \"" << shown(p.haystack) << "\", " << where;
      });
    }
  }
}

TEST(Searches, EachSearchKeepsTheEdgeCasesOfGlibc) {
  const struct {
    string haystack, needle;
  } cases[] = {
      {"", ""},           {"", "a"},          {"a", ""},          {"a", "a"},        {"a", "aa"},
      {"ab", "b"},        {"ab", "ab"},       {"ab", "abc"},      {"aab", "ab"},     {"abab", "bab"},
      {"Hello", "LLO"},   {"Hello", "hello!"}, {"xAy", "a"},      {"x@y", "`"},      {"\xc1", "\xe1"},
      {string(100, 'a') + "b", string(99, 'a') + "b"},  {string(100, 'a'), string(101, 'a')},
      {string(5000, 'a') + "b", string(300, 'a') + "b"}, {string(5000, 'a'), string(300, 'a') + "b"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE("\"" + shown(c.needle) + "\" in \"" + shown(c.haystack) + "\"");
    const Guarded h = Guarded::string(c.haystack), n = Guarded::string(c.needle);
    EXPECT_EQ(offset(minnow___minnow_strstr(h.data(), n.data()), h.data()),
              offset(strstr(h.data(), n.data()), h.data()));
    EXPECT_EQ(offset(minnow_strcasestr(h.data(), n.data()), h.data()),
              offset(strcasestr(h.data(), n.data()), h.data()));
    EXPECT_EQ(offset(minnow_memmem(h.data(), c.haystack.size(), n.data(), c.needle.size()), h.data()),
              offset(memmem(h.data(), c.haystack.size(), n.data(), c.needle.size()), h.data()));
  }
  // An empty needle is found at the start even of an empty range.
  EXPECT_EQ(minnow_memmem(nullptr, 0, "", 0), nullptr);
  const char *h = "abc";
  EXPECT_EQ(minnow_memmem(h, 0, "", 0), h);
}

// ---- The Two-Way template on its own ----------------------------------------

struct LowerCase {
  static unsigned char map(unsigned char b) { return b >= 'A' && b <= 'Z' ? b | 32 : b; }
};

template <class Fold>
ptrdiff_t two_way_offset(const string &haystack, const string &needle) {
  const auto *y = reinterpret_cast<const unsigned char *>(haystack.data());
  minnow::two_way::Bounded<unsigned char> text{y + haystack.size()};
  const unsigned char *found = minnow::two_way::search<unsigned char, Fold>(
      y, text, reinterpret_cast<const unsigned char *>(needle.data()), needle.size());
  return found == nullptr ? -1 : found - y;
}

// Every string over an alphabet of up to a given length.
std::vector<string> every_string(const string &alphabet, size_t max) {
  std::vector<string> all = {""};
  for (size_t i = 0; i < all.size(); i++) {
    if (all[i].size() == max) continue;
    for (char c : alphabet) all.push_back(all[i] + c);
  }
  return all;
}

TEST(TwoWay, FindsWhatGlibcFindsForEveryNeedleAndHaystackOfFewBytes) {
  const struct {
    string alphabet;
    size_t needles, haystacks;
  } sets[] = {{"ab", 8, 12}, {"abc", 5, 8}};
  for (const auto &set : sets) {
    const std::vector<string> needles = every_string(set.alphabet, set.needles);
    const std::vector<string> haystacks = every_string(set.alphabet, set.haystacks);
    for (const string &needle : needles) {
      if (needle.empty()) continue;
      for (const string &h : haystacks) {
        const void *host = memmem(h.data(), h.size(), needle.data(), needle.size());
        ASSERT_EQ(two_way_offset<minnow::two_way::Exact<unsigned char>>(h, needle), offset(host, h.data()))
            << "\"" << needle << "\" in \"" << h << "\"";
      }
    }
  }
  // Folded: the same needles in upper case against lower-case haystacks.
  for (const string &needle : every_string("aB", 7)) {
    if (needle.empty()) continue;
    for (const string &h : every_string("Ab", 10))
      ASSERT_EQ(two_way_offset<LowerCase>(h, needle), offset(strcasestr(h.c_str(), needle.c_str()), h.c_str()))
          << "\"" << needle << "\" in \"" << h << "\"";
  }
}

// A folding rule that counts its calls: two per comparison of units.
struct CountingFold {
  static inline size_t calls = 0;
  static unsigned char map(unsigned char b) {
    calls++;
    return b;
  }
};

// Two-Way's comparisons are linear: at most twice the haystack's length and
// a few times the needle's (the factorisation and the table), here on the
// needles that make a search by every position quadratic.
TEST(TwoWay, ComparesAtMostTwiceTheHaystackAndAFewTimesTheNeedle) {
  const size_t n = 1 << 20;
  const string as(n, 'a'), abs = [] {
    string s;
    while (s.size() < n) s += "ab";
    return s;
  }();
  const struct {
    const string &haystack;
    string needle;
  } cases[] = {
      {as, string(4999, 'a') + "b"},           {as, "b" + string(4999, 'a')},
      {as, string(2500, 'a') + "b" + string(2499, 'a')},
      {abs, [] { string s; for (int i = 0; i < 2500; i++) s += "ab"; return s + "b"; }()},
      {abs, [] { string s; for (int i = 0; i < 2500; i++) s += "ab"; return "b" + s; }()},
      {abs, [] { string s = "aab"; for (int i = 0; i < 2500; i++) s += "ab"; return s; }()},
  };
  for (const auto &c : cases) {
    CountingFold::calls = 0;
    const ptrdiff_t found = two_way_offset<CountingFold>(c.haystack, c.needle);
    const size_t comparisons = CountingFold::calls / 2;
    EXPECT_EQ(found, offset(memmem(c.haystack.data(), n, c.needle.data(), c.needle.size()), c.haystack.data()));
    EXPECT_LE(comparisons, 2 * n + 4 * c.needle.size())
        << "\"" << shown(c.needle) << "\" in \"" << shown(c.haystack) << "\"";
  }
}

// ---- Linear work, counted ---------------------------------------------------

// How often a call reads each of up to four chosen bytes: the call runs in
// a child process under ptrace with a hardware watchpoint (debug registers
// 0 to 3) on each byte, which stops the child after every load or store
// that touches it. Past limit reads of one byte the child is killed. The
// child exits 0 when the call returned what was expected.
struct Reads {
  std::vector<size_t> counts;
  bool returned_expected = false;
  bool finished = false;
};

// Where ptrace finds debug register i in the child's struct user.
size_t debug_register(size_t i) { return offsetof(struct user, u_debugreg) + i * sizeof(long); }

Reads reads_of(const std::vector<const char *> &bytes, size_t limit, const std::function<bool()> &call) {
  Reads r;
  r.counts.assign(bytes.size(), 0);
  const pid_t child = fork();
  if (child < 0) return r;
  if (child == 0) {
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    raise(SIGSTOP);
    _exit(call() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  unsigned long control = 0;
  for (size_t i = 0; i < bytes.size(); i++) {
    ptrace(PTRACE_POKEUSER, child, debug_register(i), bytes[i]);
    control |= (1ul << (2 * i)) | (3ul << (16 + 4 * i));  // enabled, on reads and writes, one byte
  }
  if (ptrace(PTRACE_POKEUSER, child, debug_register(7), control) != 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    ADD_FAILURE() << "the watchpoints could not be set: " << std::strerror(errno);
    return r;
  }
  int deliver = 0;
  for (;;) {
    ptrace(PTRACE_CONT, child, nullptr, deliver);
    deliver = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) {
      r.finished = true;
      r.returned_expected = WEXITSTATUS(status) == 0;
      return r;
    }
    if (!WIFSTOPPED(status)) return r;  // killed by a signal
    if (WSTOPSIG(status) != SIGTRAP) {
      deliver = WSTOPSIG(status);
      continue;
    }
    const long hit = ptrace(PTRACE_PEEKUSER, child, debug_register(6), nullptr);
    ptrace(PTRACE_POKEUSER, child, debug_register(6), 0);
    bool over = false;
    for (size_t i = 0; i < bytes.size(); i++) {
      if ((hit >> i) & 1) over |= ++r.counts[i] > limit;
    }
    if (over) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return r;
    }
  }
}

string counts_text(const Reads &r) {
  string s;
  for (size_t c : r.counts) s += std::to_string(c) + " ";
  return s + (r.finished ? "(finished)" : "(stopped at the limit)");
}

// The reads are seen: a loop that reads every byte of a buffer once is
// counted once per watched byte.
TEST(LinearWork, TheWatchpointsCountEachReadOfTheWatchedBytes) {
  const string bytes(4096, 'x');
  const std::vector<const char *> watched = {&bytes[100], &bytes[101], &bytes[2000], &bytes[4095]};
  const Reads r = reads_of(watched, 100, [&bytes] {
    unsigned sum = 0;
    for (size_t i = 0; i < bytes.size(); i++) sum += static_cast<unsigned char>(*static_cast<const volatile char *>(&bytes[i]));
    return sum == 4096u * 'x';
  });
  ASSERT_TRUE(r.finished && r.returned_expected) << counts_text(r);
  for (size_t c : r.counts) EXPECT_EQ(c, 1u) << counts_text(r);
}

// 2 MiB haystacks and needles of 20,000 bytes (and one of 256) that almost
// match everywhere: a search that checks each position against the needle
// reads every byte about as many times as the needle is long (the core's
// strstr took 17 s so); these read each at most 3 times.
constexpr size_t most_reads = 8;

TEST(LinearWork, SearchesReadEachHaystackByteAFewTimesWhateverTheNeedle) {
  const size_t n = 2 << 20, m = 20000;
  const string as(n, 'a');
  const string periodic = [] {
    string s;
    while (s.size() < n) s += "ab";
    return s;
  }();
  const string mixed_case = [] {
    string s;
    while (s.size() < n) s += "aA";
    return s;
  }();
  const string ends_in_b = string(n - 1, 'a') + "b";
  const string periodic_then_b = periodic.substr(0, n - 2) + "bb";
  const string aab = [] {
    string s;
    while (s.size() < n) s += "aab";
    return s;
  }();
  string aab_needle;
  while (aab_needle.size() < m) aab_needle += "aab";
  string ab_needle;
  while (ab_needle.size() < m) ab_needle += "ab";
  const struct {
    const char *name;
    const string &haystack;
    string needle;
  } cases[] = {
      {"strstr", as, string(m - 1, 'a') + "b"},
      {"strstr", ends_in_b, string(m - 1, 'a') + "b"},  // found at the very end
      {"strstr", as, string(m / 2, 'a') + "b" + string(m / 2, 'a')},
      {"strstr", periodic, ab_needle + "b"},
      {"strstr", periodic_then_b, ab_needle + "b"},  // found by Two-Way at the end
      {"strstr", as, string(255, 'a') + "b"},
      {"strstr", aab, aab_needle + "c"},
      {"memmem", as, string(m - 1, 'a') + "b"},
      {"memmem", ends_in_b, string(m - 1, 'a') + "b"},
      {"memmem", periodic, ab_needle + "b"},
      {"memmem", periodic_then_b, ab_needle + "b"},
      {"memmem", periodic, ab_needle.substr(0, m / 2) + "b" + ab_needle.substr(0, m / 2)},
      {"memmem", as, string(255, 'a') + "b"},
      {"memmem", aab, aab_needle + "c"},
      {"strcasestr", mixed_case, string(m - 1, 'A') + "b"},
      {"strcasestr", ends_in_b, string(m - 1, 'A') + "B"},
      {"strcasestr", aab, "A" + aab_needle + "C"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(string(c.name) + " of \"" + shown(c.needle) + "\" in \"" + shown(c.haystack) + "\"");
    const char *h = c.haystack.c_str();
    const char *needle = c.needle.c_str();
    const size_t nn = c.needle.size();
    std::function<const void *()> search;
    const void *expected;
    if (string(c.name) == "strstr") {
      search = [h, needle] { return static_cast<const void *>(minnow___minnow_strstr(h, needle)); };
      expected = memmem(h, n, needle, nn);  // glibc's strstr takes seconds on the periodic case
    } else if (string(c.name) == "memmem") {
      search = [h, needle, nn] { return static_cast<const void *>(minnow_memmem(h, n, needle, nn)); };
      expected = memmem(h, n, needle, nn);
    } else {
      search = [h, needle] { return static_cast<const void *>(minnow_strcasestr(h, needle)); };
      expected = strcasestr(h, needle);
    }
    const Reads r = reads_of({h + 65536, h + 65537, h + n / 2, h + n - 2}, most_reads,
                             [&search, expected] { return search() == expected; });
    EXPECT_TRUE(r.finished) << "a watched byte was read more than " << most_reads
                            << " times: " << counts_text(r);
    EXPECT_TRUE(r.returned_expected) << counts_text(r);
  }
}

// strspn and its kin look the set up in a table of 256 bits: each byte of a
// long set is read a few times, not once per byte of the string.
TEST(LinearWork, SpansAndTokenisersReadEachByteOfTheSetAFewTimes) {
  string all_but_a, all_but_z;
  for (int c = 1; c < 256; c++) {
    if (c != 'a') all_but_a += static_cast<char>(c);
    if (c != 'z') all_but_z += static_cast<char>(c);
  }
  const size_t n = 1 << 20;
  const string text = string(n, 'a') + "z";  // n bytes outside all_but_a, then one in it
  const char *t = text.c_str();
  const std::vector<const char *> watched = {&all_but_a[0], &all_but_a[200], &all_but_z[0],
                                             &all_but_z[200]};
  const struct {
    const char *name;
    std::function<bool()> call;
  } calls[] = {
      {"strspn", [&] { return minnow_strspn(t, all_but_z.c_str()) == n; }},
      {"strcspn", [&] { return minnow_strcspn(t, all_but_a.c_str()) == n; }},
      {"strpbrk", [&] { return minnow_strpbrk(t, all_but_a.c_str()) == t + n; }},
      {"strtok", [&] {
         string copy = text;
         return minnow_strtok(&copy[0], all_but_z.c_str()) == &copy[n];
       }},
      {"strtok_r", [&] {
         string copy = text;
         char *saved = nullptr;
         return minnow_strtok_r(&copy[0], all_but_z.c_str(), &saved) == &copy[n];
       }},
      {"strsep", [&] {
         string copy = text;
         char *rest = &copy[0];
         return minnow_strsep(&rest, all_but_a.c_str()) == &copy[0] && rest == &copy[n + 1];
       }},
  };
  for (const auto &c : calls) {
    const Reads r = reads_of(watched, most_reads, c.call);
    EXPECT_TRUE(r.finished && r.returned_expected) << c.name << ": " << counts_text(r);
  }
}

}  // namespace
