// minnow's string and memory routines against the host C library on random
// inputs (fixed seed), for the behaviours where the two agree: lengths,
// copies, searches, and the sign of comparisons.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "minnow_renamed.h"

namespace {

using std::string;

// The standard fixes only the sign of a comparison's result, so -37 and -1 must count as equal.
int sign(int v) { return (v > 0) - (v < 0); }

// Short strings over a small alphabet, so that matches and near-matches are
// common; bytes above 127 check the unsigned comparison.
struct Inputs {
  std::mt19937 rng{20261216};
  string text(size_t max = 12) {
    static const char alphabet[] = "aab\x80\xff";
    // The length runs from 0 to max inclusive, so empty strings occur.
    string s(rng() % (max + 1), 'a');
    // The - 1 leaves out the literal's terminator, so no NUL lands inside a string; 'a' stands
    // twice and is drawn twice as often as the others.
    for (char &c : s) c = alphabet[rng() % (sizeof alphabet - 1)];
    return s;
  }
  size_t count(size_t max = 14) { return rng() % (max + 1); }
};

TEST(Differential, StringAndMemoryRoutinesAgreeWithTheHostLibrary) {
  const struct {
    const char *routine;
    std::function<void(Inputs &)> check;
  } table[] = {
      {"strlen", [](Inputs &in) {
         const string s = in.text();
         ASSERT_EQ(minnow_strlen(s.c_str()), strlen(s.c_str()));
       }},
      {"strcpy+strcat", [](Inputs &in) {
         const string a = in.text(), b = in.text();
         // The longest result is 12 + 12 bytes and a terminator, 25 in all.
         char mine[32], host[32];
         // '#' is not in the alphabet and the whole arrays are compared, so a byte written past
         // the terminator shows up.
         std::memset(mine, '#', sizeof mine);
         std::memset(host, '#', sizeof host);
         minnow_strcat(minnow_strcpy(mine, a.c_str()), b.c_str());
         strcat(strcpy(host, a.c_str()), b.c_str());
         ASSERT_EQ(string(mine, sizeof mine), string(host, sizeof host));
       }},
      {"strncpy", [](Inputs &in) {
         const string s = in.text();
         const size_t n = in.count();
         // count gives at most 14, so at least two '#' bytes remain to expose writes beyond n. The
         // comparison also covers the zero padding when n exceeds the length.
         char mine[16], host[16];
         std::memset(mine, '#', sizeof mine);
         std::memset(host, '#', sizeof host);
         minnow_strncpy(mine, s.c_str(), n);
         strncpy(host, s.c_str(), n);
         ASSERT_EQ(string(mine, sizeof mine), string(host, sizeof host));
       }},
      {"strcmp", [](Inputs &in) {
         const string a = in.text(4), b = in.text(4);
         ASSERT_EQ(sign(minnow_strcmp(a.c_str(), b.c_str())), sign(strcmp(a.c_str(), b.c_str())));
       }},
      {"strncmp", [](Inputs &in) {
         const string a = in.text(4), b = in.text(4);
         const size_t n = in.count(5);
         ASSERT_EQ(sign(minnow_strncmp(a.c_str(), b.c_str(), n)),
                   sign(strncmp(a.c_str(), b.c_str(), n)));
       }},
      {"strchr", [](Inputs &in) {
         const string s = in.text();
         // The appended 'a' supplies a character when the drawn text is empty, and the cast keeps
         // c in 0 to 255.
         const int c = static_cast<unsigned char>(in.text(1).append("a")[0]);
         ASSERT_EQ(minnow_strchr(s.c_str(), c), strchr(s.c_str(), c));
       }},
      {"strstr", [](Inputs &in) {
         const string h = in.text(), n = in.text(3);
         ASSERT_EQ(minnow_strstr(h.c_str(), n.c_str()), strstr(h.c_str(), n.c_str()));
       }},
      {"memcmp", [](Inputs &in) {
         string a = in.text(8), b = in.text(8);
         // Padding to 8 bytes keeps each n in bounds and puts NULs in the data, at which memcmp
         // must not stop.
         a.resize(8, '\0');
         b.resize(8, '\0');
         const size_t n = in.count(8);
         ASSERT_EQ(sign(minnow_memcmp(a.data(), b.data(), n)), sign(memcmp(a.data(), b.data(), n)));
       }},
      {"memmove+memset+memcpy", [](Inputs &in) {
         string mine = in.text(16);
         mine.resize(16, 'z');
         string host = mine;
         // Offsets and length are at most 8 each, so accesses end within the 16 bytes, and memmove
         // meets overlaps in both directions.
         const size_t from = in.count(8), to = in.count(8), n = in.count(8);
         // Values from -300 to 300 test the conversion to unsigned char: 300 stores 44 and -300
         // stores 212.
         const int value = static_cast<int>(in.count(600)) - 300;
         const string copy = in.text(8);
         minnow_memmove(&mine[to], &mine[from], n);
         memmove(&host[to], &host[from], n);
         minnow_memset(&mine[from], value, n);
         memset(&host[from], value, n);
         minnow_memcpy(&mine[to], copy.data(), copy.size());
         memcpy(&host[to], copy.data(), copy.size());
         ASSERT_EQ(mine, host);
       }},
  };
  for (const auto &row : table) {
    SCOPED_TRACE(row.routine);
    // A new generator for each row makes its inputs independent of the other rows.
    Inputs in;
    // A fatal failure counts for the whole test, so the rows after it run no iterations.
    for (int i = 0; i < 20000 && !::testing::Test::HasFatalFailure(); i++) row.check(in);
  }
}

}  // namespace
