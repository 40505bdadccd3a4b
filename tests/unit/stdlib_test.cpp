// SPDX-License-Identifier: MIT
// stdlib.h's arithmetic, generators, sorting, searching, temporary files,
// realpath and system against glibc, over the renamed standard layer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "minnow_renamed.h"

namespace {

// The renamed library's own errno (the host's errno is another variable).
int &mine_errno() { return *minnow___errno_location(); }

// ---- abs and div ----

const long long values[] = {0, 1, -1, 2, -2, 7, -7, 100, -100, 12345, -12345, INT_MAX, INT_MIN + 1,
                            INT_MAX - 1, (long long)INT_MAX + 1, LLONG_MAX, LLONG_MIN + 1};

// INT_MIN and LLONG_MIN are left out of the table because their absolute values do not fit their
// types, so every call made on glibc here has a defined result.
TEST(Arithmetic, AbsOfEveryWidthAgreesWithGlibc) {
  for (long long v : values) {
    // The cast to int would change a wider value: 2147483648 would become INT_MIN. Such values go
    // only to the wider functions below.
    if (v >= INT_MIN + 1 && v <= INT_MAX) {
      EXPECT_EQ(minnow_abs((int)v), abs((int)v)) << v;
    }
    EXPECT_EQ(minnow_labs((long)v), labs((long)v)) << v;
    EXPECT_EQ(minnow_llabs(v), llabs(v)) << v;
    EXPECT_EQ(minnow_imaxabs(v), imaxabs(v)) << v;
  }
  // abs(INT_MIN) is undefined in C, so the host is not asked and the expected value is written
  // out.
  EXPECT_EQ(minnow_abs(INT_MIN), INT_MIN) << "the two's complement wrap";
}

// For -7 / 2 both libraries must give quotient -3 and remainder -1, not -4 and 1. No denominator
// is 0, and the smallest numerator is one above LLONG_MIN, so dividing by -1 cannot overflow
// either.
TEST(Arithmetic, DivTruncatesTowardZeroWithTheNumeratorsSignOnTheRemainder) {
  const long long denominators[] = {1, -1, 2, -2, 3, -3, 7, -7, 1000, -1000, INT_MAX, LLONG_MAX};
  for (long long n : values)
    for (long long d : denominators) {
      // Both operands must fit an int before they are narrowed. LLONG_MAX, for one, would turn
      // into -1 and the pair would no longer be the one named in the message.
      if (n >= INT_MIN && n <= INT_MAX && d >= INT_MIN && d <= INT_MAX) {
        const minnow_div_t m = minnow_div((int)n, (int)d);
        const div_t h = div((int)n, (int)d);
        EXPECT_EQ(m.quot, h.quot) << n << " / " << d;
        EXPECT_EQ(m.rem, h.rem) << n << " % " << d;
      }
      const minnow_ldiv_t ml = minnow_ldiv((long)n, (long)d);
      const ldiv_t hl = ldiv((long)n, (long)d);
      EXPECT_EQ(ml.quot, hl.quot) << n << " / " << d;
      EXPECT_EQ(ml.rem, hl.rem) << n << " % " << d;
      const minnow_lldiv_t mll = minnow_lldiv(n, d);
      const lldiv_t hll = lldiv(n, d);
      EXPECT_EQ(mll.quot, hll.quot) << n << " / " << d;
      EXPECT_EQ(mll.rem, hll.rem) << n << " % " << d;
      const minnow_imaxdiv_t mi = minnow_imaxdiv(n, d);
      const imaxdiv_t hi = imaxdiv(n, d);
      EXPECT_EQ(mi.quot, hi.quot) << n << " / " << d;
      EXPECT_EQ(mi.rem, hi.rem) << n << " % " << d;
    }
}

// ---- rand, random, rand_r ----

const unsigned seeds[] = {0, 1, 2, 42, 12345, 0x7fffffff, 0x80000000u, 0xffffffffu};
// Long enough to go round the largest table of glibc's generator, 63 words, more than twenty
// times, so a slip in the wrap-around shows.
constexpr int sequence_length = 1500;

// This holds only while nothing in the process has seeded minnow's generator or drawn from it, so
// it has to run before the other Random tests.
TEST(Random, UnseededRandIsTheSequenceOfSeedOne) {
  std::vector<int> mine;
  for (int i = 0; i < sequence_length; i++) mine.push_back(minnow_rand());
  // These are the well-known first two values of glibc's generator for seed 1. They pin the
  // sequence down without asking the host.
  EXPECT_EQ(mine[0], 1804289383);
  EXPECT_EQ(mine[1], 846930886);
  // Only the host is seeded, which puts its generator at the start whatever was drawn from it
  // before.
  srand(1);
  for (int i = 0; i < sequence_length; i++) ASSERT_EQ(mine[i], rand()) << "value " << i;
}

// In glibc rand and random draw from one shared state, so each half seeds again before it
// compares; otherwise the second half would start 1500 values into the sequence.
TEST(Random, RandAndRandomGiveGlibcsSequenceForEverySeed) {
  for (unsigned seed : seeds) {
    minnow_srand(seed);
    srand(seed);
    for (int i = 0; i < sequence_length; i++) ASSERT_EQ(minnow_rand(), rand()) << "seed " << seed << ", value " << i;
    minnow_srandom(seed);
    srandom(seed);
    for (int i = 0; i < sequence_length; i++)
      ASSERT_EQ(minnow_random(), random()) << "seed " << seed << ", value " << i;
  }
}

// Compares minnow with itself: the first 100 values after seed 0 are kept and must come again
// after seed 1.
TEST(Random, SrandOfZeroIsSrandOfOne) {
  minnow_srand(0);
  std::vector<int> zero;
  for (int i = 0; i < 100; i++) zero.push_back(minnow_rand());
  minnow_srand(1);
  for (int i = 0; i < 100; i++) EXPECT_EQ(minnow_rand(), zero[i]);
}

// The generator's state lives in the caller's buffer, and the buffer's size selects the kind of
// generator. The sizes take each threshold and values between them: 31 bytes are used as 8, 100 as
// 64 and 400 as 256.
TEST(Random, InitstateOfEveryTableSizeAndSetstateBackAndForthFollowGlibc) {
  const size_t sizes[] = {8, 16, 31, 32, 63, 64, 100, 128, 255, 256, 400};
  for (size_t size : sizes) {
    alignas(8) char mine_table[512], host_table[512];
    alignas(8) char mine_other[128], host_other[128];
    // The return value is the table in use until now. It is kept so that the end of the round can
    // put it back.
    char *mine_old = minnow_initstate(77, mine_table, size);
    char *host_old = initstate(77, host_table, size);
    ASSERT_NE(mine_old, nullptr);
    ASSERT_NE(host_old, nullptr);
    for (int i = 0; i < sequence_length; i++) ASSERT_EQ(minnow_random(), random()) << size << ", value " << i;
    // A second table, then the first again where it was left.
    minnow_initstate(5, mine_other, sizeof mine_other);
    initstate(5, host_other, sizeof host_other);
    for (int i = 0; i < 50; i++) ASSERT_EQ(minnow_random(), random()) << size << ", other " << i;
    // setstate returns the table being left, here the second one. The first then goes on after its
    // 1500 values and does not start again from seed 77.
    EXPECT_EQ(minnow_setstate(mine_table), mine_other);
    EXPECT_EQ(setstate(host_table), host_other);
    for (int i = 0; i < 200; i++) ASSERT_EQ(minnow_random(), random()) << size << ", back " << i;
    // The words in use: the header and the table of the size's type.
    const size_t used = size >= 256 ? 256 : size >= 128 ? 128 : size >= 64 ? 64 : size >= 32 ? 32 : 8;
    // Only the used words are compared, because the rest of the two arrays was never initialised.
    // With size 100 that is the first 64 bytes.
    EXPECT_EQ(memcmp(mine_table, host_table, used), 0) << size;
    // The tables are locals of this round. Without the switch back, both libraries would go on
    // using stack memory whose lifetime has ended.
    minnow_setstate(mine_old);
    setstate(host_old);
  }
  // Seven bytes is one below the smallest usable table of 8, so the call must refuse with null and
  // EINVAL.
  char tiny[7];
  mine_errno() = 0;
  EXPECT_EQ(minnow_initstate(1, tiny, sizeof tiny), nullptr);
  EXPECT_EQ(mine_errno(), EINVAL);
}

// The whole state of rand_r is the caller's word. Comparing that word after each call catches a
// wrong state even when the value returned happens to agree.
TEST(Random, RandRGivesGlibcsValuesAndSeedWords) {
  for (unsigned seed : seeds) {
    unsigned mine = seed, host = seed;
    for (int i = 0; i < sequence_length; i++) {
      ASSERT_EQ(minnow_rand_r(&mine), rand_r(&host)) << "seed " << seed << ", value " << i;
      ASSERT_EQ(mine, host);
    }
  }
}

// ---- qsort and bsearch ----

struct Record {
  // Must stay the first member: check_wide gives by_key raw elements of other sizes whose key lies
  // at offset 0.
  int key;
  int order;  // the place before sorting: equal keys must keep it
};

int by_key(const void *a, const void *b) {
  const int x = static_cast<const Record *>(a)->key, y = static_cast<const Record *>(b)->key;
  // Two comparisons instead of x - y, which could overflow for keys far apart. For 7 and 4 this is
  // 1 - 0 = 1, for 4 and 7 it is 0 - 1 = -1, and for equal keys 0.
  return (x > y) - (x < y);
}

// Serves both qsort and bsearch. In the bsearch test the sought key is an int too, so both
// arguments can be read alike.
int ints(const void *a, const void *b) {
  const int x = *static_cast<const int *>(a), y = *static_cast<const int *>(b);
  return (x > y) - (x < y);
}

enum class Shape { random_few_keys, random_many_keys, sorted, reversed, all_equal, organ_pipe };

// Builds n records with keys in the given shape, each carrying its index as order. The random
// shapes draw from the caller's generator, so the order of calls decides the data. With n 0 the
// loop does not run and the result is empty.
std::vector<Record> records(size_t n, Shape shape, std::mt19937 &rng) {
  std::vector<Record> r(n);
  for (size_t i = 0; i < n; i++) {
    int key = 0;
    switch (shape) {
      // Ten different keys, so larger arrays consist mostly of ties, which is where a sort that is
      // not stable shows.
      case Shape::random_few_keys: key = (int)(rng() % 10); break;
      // Spreads the keys on both sides of zero: for n = 7 they run from -3 to 4.
      case Shape::random_many_keys: key = (int)(rng() % (n + 1)) - (int)(n / 2); break;
      // Runs of three equal keys, 0 0 0 1 1 1 and so on, so that even sorted input has ties to
      // keep in order.
      case Shape::sorted: key = (int)(i / 3); break;
      // Falling keys with ties: n = 7 gives 2 2 1 1 1 0 0. Reversing the whole array would put the
      // keys right but the ties in the wrong order.
      case Shape::reversed: key = (int)((n - i) / 3); break;
      case Shape::all_equal: key = 4; break;
      // Rises to the middle and falls again: n = 7 gives 0 1 2 3 3 2 1.
      case Shape::organ_pipe: key = (int)std::min(i, n - i); break;
    }
    r[i] = {key, (int)i};
  }
  return r;
}

// Compares the order fields as well as the keys, so equality means a stable result and not merely
// a sorted one. Both vectors must have the same length, since only the first one's is used.
bool same(const std::vector<Record> &a, const std::vector<Record> &b) {
  for (size_t i = 0; i < a.size(); i++)
    if (a[i].key != b[i].key || a[i].order != b[i].order) return false;
  return true;
}

// Empty and single-element arrays, the neighbours of small powers of two, where the splits of a
// sort are uneven, and sizes up to 100000.
const size_t sort_sizes[] = {0, 1, 2, 3, 7, 8, 9, 16, 17, 31, 100, 255, 256, 257, 1001, 4099, 100000};
const Shape shapes[] = {Shape::random_few_keys, Shape::random_many_keys, Shape::sorted, Shape::reversed,
                        Shape::all_equal, Shape::organ_pipe};

// Takes its argument by value, so the caller's array stays unsorted for the sort under test. A
// stable order is unique, which is why the results can be compared element by element.
std::vector<Record> stable_reference(std::vector<Record> r) {
  std::stable_sort(r.begin(), r.end(), [](const Record &a, const Record &b) { return a.key < b.key; });
  return r;
}

// The fixed seed gives the same arrays on every run. For n = 0 the data pointer may be null, and
// the call must cope with it.
TEST(Qsort, SortsStablyLikeStdStableSortForEverySizeAndShape) {
  std::mt19937 rng(7);
  for (size_t n : sort_sizes)
    for (Shape shape : shapes) {
      std::vector<Record> r = records(n, shape, rng);
      const std::vector<Record> expected = stable_reference(r);
      minnow_qsort(r.data(), n, sizeof(Record), by_key);
      ASSERT_TRUE(same(r, expected)) << "n " << n << ", shape " << (int)shape;
    }
}

// Equal ints cannot be told apart, so the two results must match whether or not the host's sort is
// stable.
TEST(Qsort, IntsAgreeWithGlibc) {
  std::mt19937 rng(11);
  std::vector<size_t> sizes(std::begin(sort_sizes), std::end(sort_sizes));
  sizes.push_back(1000000);  // a buffer of 4 MB from the heap
  for (size_t n : sizes) {
    std::vector<int> mine(n);
    for (int &v : mine) v = (int)(rng() % 2000) - 1000;
    std::vector<int> host = mine;
    minnow_qsort(mine.data(), n, sizeof(int), ints);
    qsort(host.data(), n, sizeof(int), ints);
    ASSERT_EQ(mine, host) << n;
  }
}

// Elements of odd sizes and of sizes beyond a word: a key in front, the
// rest filled with a pattern of the record's original place.
template <size_t size>
void check_wide(std::mt19937 &rng) {
  struct Wide {
    int key;
    unsigned char rest[size - sizeof(int)];
  };
  // Wide only checks the layout and holds no data. For a size such as 12 it is exactly that large,
  // but for 5 and 13 padding makes it 8 and 16, so an array of Wide could not give those strides
  // and raw bytes are used below.
  static_assert(sizeof(Wide) == size || size % 4 != 0, "");
  for (size_t n : {size_t{0}, size_t{1}, size_t{2}, size_t{5}, size_t{33}, size_t{500}, size_t{3001}}) {
    std::vector<unsigned char> bytes(n * size);
    std::vector<Record> reference(n);
    for (size_t i = 0; i < n; i++) {
      const int key = (int)(rng() % 20);
      // Copied bytewise because an element need not be aligned for an int: with size 5 the second
      // one starts at offset 5.
      memcpy(&bytes[i * size], &key, sizeof key);
      // Each byte depends on the original place and on the offset, so a part taken from another
      // element or shifted within its own shows up. In element 2 the byte at offset 4 is 18. The
      // pattern repeats only after 256 elements.
      for (size_t k = sizeof key; k < size; k++) bytes[i * size + k] = (unsigned char)(i * 7 + k);
      reference[i] = {key, (int)i};
    }
    reference = stable_reference(reference);
    minnow_qsort(bytes.data(), n, size, by_key);
    for (size_t i = 0; i < n; i++) {
      int key;
      memcpy(&key, &bytes[i * size], sizeof key);
      ASSERT_EQ(key, reference[i].key) << size << "-byte elements, n " << n << ", at " << i;
      // The expected bytes are worked out again from the original place, so no copy of the
      // unsorted array is needed.
      const size_t from = (size_t)reference[i].order;
      for (size_t k = sizeof key; k < size; k++)
        ASSERT_EQ(bytes[i * size + k], (unsigned char)(from * 7 + k)) << size << "-byte elements, n " << n;
    }
  }
}

// Covers sizes that are no multiple of 4, sizes of several words, and 1000 bytes, where the
// largest array is about 3 MB.
TEST(Qsort, ElementsOfOddAndLargeSizesMoveWhole) {
  std::mt19937 rng(3);
  check_wide<5>(rng);
  check_wide<12>(rng);
  check_wide<13>(rng);
  check_wide<16>(rng);
  check_wide<24>(rng);
  check_wide<100>(rng);
  check_wide<1000>(rng);
}

// A comparison that sorts an array of its own for its first calls: the
// inner sort must not use the outer sort's buffer.
std::vector<int> *inner_array;
// How many more comparisons run a nested sort. It is a global, like the array, because qsort
// passes nothing but the two elements to the comparison.
int inner_calls;
int sorting_by_key(const void *a, const void *b) {
  if (inner_calls > 0) {
    // The nested sort compares with ints, which starts no further sort, so the nesting is two deep
    // at most.
    inner_calls--;
    // A fresh copy each time, so that every nested sort has unsorted data to move.
    std::vector<int> copy = *inner_array;
    minnow_qsort(copy.data(), copy.size(), sizeof(int), ints);
    if (!std::is_sorted(copy.begin(), copy.end())) abort();
  }
  return by_key(a, b);
}

TEST(Qsort, AComparisonThatCallsQsortLeavesTheOuterSortIntact) {
  std::mt19937 rng(5);
  std::vector<int> inner(3000);
  for (int &v : inner) v = (int)(rng() % 1000);
  inner_array = &inner;
  // The outer sort of 5000 records needs far more than 40 comparisons, so the count reaches zero
  // during it and inner_array is not read after inner has gone.
  inner_calls = 40;
  std::vector<Record> r = records(5000, Shape::random_few_keys, rng);
  const std::vector<Record> expected = stable_reference(r);
  minnow_qsort(r.data(), r.size(), sizeof(Record), sorting_by_key);
  EXPECT_TRUE(same(r, expected));
}

// 400000 records of 8 bytes are 3.2 MB. Both the input and the expected order are built before the
// fork, while memory can still be had; the limit then holds for the child alone.
TEST(Qsort, WithoutHeapMemorySortsInPlaceAndStably) {
  std::mt19937 rng(9);
  std::vector<Record> r = records(400000, Shape::random_few_keys, rng);
  const std::vector<Record> expected = stable_reference(r);
  const pid_t child = fork();
  if (child == 0) {
    // No more data memory: minnow's malloc (brk) fails from here on.
    const rlimit none = {0, 0};
    setrlimit(RLIMIT_DATA, &none);
    // Proves that the limit works. If this allocation succeeded, the sort might use a heap buffer
    // and the test would say nothing about sorting in place.
    if (minnow_malloc(1 << 20) != nullptr) _exit(2);
    minnow_qsort(r.data(), r.size(), sizeof(Record), by_key);
    // _exit ends the child without running the test program's exit handlers or flushing output
    // buffers copied from the parent.
    _exit(same(r, expected) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child killed by a signal, for instance by a bad access during the sort, fails here before
  // its status is read as a code.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not sorted stably; 2: the heap did not refuse";
}

// Both searches run over the same array and its values are distinct, so a key has one possible
// address and the returned pointers can be compared directly.
TEST(Bsearch, FindsEveryPresentKeyAndNoAbsentOneAsGlibcDoes) {
  for (size_t n = 0; n <= 40; n++) {
    std::vector<int> a(n);
    for (size_t i = 0; i < n; i++) a[i] = (int)(2 * i + 1);  // odd numbers: even keys are absent
    // Runs from below the first element to beyond the last: for n = 3 the array is 1 3 5 and the
    // keys go from -1 to 8.
    for (int key = -1; key <= (int)(2 * n + 2); key++) {
      const void *mine = minnow_bsearch(&key, a.data(), n, sizeof(int), ints);
      const void *host = bsearch(&key, a.data(), n, sizeof(int), ints);
      ASSERT_EQ(mine, host) << "n " << n << ", key " << key;
      // The keys that are present: for n = 3 these are 1, 3 and 5, while -1 and 7 are odd but
      // outside the array. This also guards against both libraries returning null.
      if (key % 2 != 0 && key > 0 && key < (int)(2 * n)) {
        ASSERT_NE(mine, nullptr);
      }
    }
  }
}

// ---- mkstemp, mkdtemp, realpath, system ----

std::string temporary_folder() {
  // An array and not a pointer to the literal, because mkdtemp writes the chosen name over the six
  // X's. The host's function is used, so the test folders do not depend on the code being tested.
  char name[] = "/tmp/minnow-stdlib-XXXXXX";
  if (mkdtemp(name) == nullptr) abort();
  return name;
}

TEST(Mkstemp, CreatesANewFileReadWriteWithMode0600AndRejectsABadTemplate) {
  const std::string folder = temporary_folder();
  std::vector<std::string> names;
  // The same template twenty times: each call must find a name that is not taken yet.
  for (int i = 0; i < 20; i++) {
    std::string name = folder + "/fileXXXXXX";
    const int fd = minnow_mkstemp(name.data());
    ASSERT_GE(fd, 0);
    // The 5 is the length of "/file": everything before the six X's must be unchanged.
    EXPECT_EQ(name.compare(0, folder.size() + 5, folder + "/file"), 0);
    EXPECT_NE(name.substr(name.size() - 6), "XXXXXX");
    struct stat st;
    ASSERT_EQ(fstat(fd, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(write(fd, "ok", 2), 2);
    EXPECT_EQ(fcntl(fd, F_GETFL) & O_ACCMODE, O_RDWR);
    close(fd);
    EXPECT_EQ(std::count(names.begin(), names.end(), name), 0);
    names.push_back(name);
  }
  // In turn: empty, one X too few, and two templates that do not end in six X's.
  for (const char *bad : {"", "XXXXX", "/tmp/abcXXXXXY", "/tmp/XXXXXXa"}) {
    std::string name = bad;
    mine_errno() = 0;
    EXPECT_EQ(minnow_mkstemp(name.data()), -1) << bad;
    EXPECT_EQ(mine_errno(), EINVAL) << bad;
    // A refused template must come back unchanged.
    EXPECT_EQ(name, bad);
  }
  // The template itself is good here, so the failure has to come from opening the file, and its
  // errno must reach the caller.
  std::string missing = folder + "/no/such/fileXXXXXX";
  mine_errno() = 0;
  EXPECT_EQ(minnow_mkstemp(missing.data()), -1);
  EXPECT_EQ(mine_errno(), ENOENT);

  std::string directory = folder + "/dirXXXXXX";
  ASSERT_EQ(minnow_mkdtemp(directory.data()), directory.data());
  struct stat st;
  ASSERT_EQ(stat(directory.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // The files and the inner folder go first, since rmdir removes only an empty folder.
  for (const std::string &name : names) unlink(name.c_str());
  rmdir(directory.c_str());
  rmdir(folder.c_str());
}

TEST(Realpath, ResolvesLikeGlibcWithTheSameErrno) {
  const std::string f = temporary_folder();
  mkdir((f + "/dir").c_str(), 0755);
  mkdir((f + "/dir/sub").c_str(), 0755);
  close(open((f + "/dir/file").c_str(), O_CREAT | O_WRONLY, 0644));
  symlink("dir", (f + "/to_dir").c_str());
  symlink((f + "/dir/file").c_str(), (f + "/absolute_link").c_str());
  symlink("sub/../file", (f + "/dir/relative_link").c_str());
  symlink("missing", (f + "/dangling").c_str());
  symlink("loop_b", (f + "/loop_a").c_str());
  symlink("loop_a", (f + "/loop_b").c_str());
  const std::string paths[] = {
      ".", "..", "/", "//", "/.", "/..", "", f, f + "/", f + "/dir", f + "/dir/", f + "/dir/.", f + "/dir/..",
      f + "/dir/sub/../file", f + "//dir///file", f + "/to_dir", f + "/to_dir/file", f + "/to_dir/../dir",
      f + "/absolute_link", f + "/dir/relative_link", f + "/dangling", f + "/missing", f + "/missing/x",
      f + "/dir/file/", f + "/dir/file/.", f + "/dir/file/x", f + "/loop_a", std::string(5000, 'a'),
      "/proc/self/../self/.."};
  for (const std::string &path : paths) {
    // Keeps the 5000-byte path out of the failure messages.
    SCOPED_TRACE(path.size() > 200 ? "a path of 5000 bytes" : path);
    char mine[PATH_MAX], host[PATH_MAX];
    mine_errno() = 0;
    const char *m = minnow_realpath(path.c_str(), mine);
    // Each errno is saved directly after its call, before a later call or an assertion can change
    // it.
    const int minnow_error = mine_errno();
    errno = 0;
    const char *h = realpath(path.c_str(), host);
    const int host_errno = errno;
    ASSERT_EQ(m == nullptr, h == nullptr);
    if (h != nullptr) {
      EXPECT_STREQ(m, h);
      // With a buffer given, the result must be that buffer itself and not merely equal text.
      EXPECT_EQ(m, mine);
      char *allocated = minnow_realpath(path.c_str(), nullptr);
      ASSERT_NE(allocated, nullptr);
      EXPECT_STREQ(allocated, h);
    } else {
      EXPECT_EQ(minnow_error, host_errno);
    }
  }
  mine_errno() = 0;
  EXPECT_EQ(minnow_realpath(nullptr, nullptr), nullptr);
  EXPECT_EQ(mine_errno(), EINVAL);
  // Ordered so that what lies inside /dir is removed before /dir.
  for (const char *name : {"/dir/sub", "/dir/file", "/dir/relative_link", "/dir", "/to_dir", "/absolute_link",
                           "/dangling", "/loop_a", "/loop_b"}) {
    // Both calls are made for every name: one removes it and the other fails without effect, so
    // the list need not say which names are folders.
    unlink((f + name).c_str());
    rmdir((f + name).c_str());
  }
  rmdir(f.c_str());
}

// realpath from the file system itself, each call and its result on one
// line: F is the test's folder, ROOT a path from it past PATH_MAX, PIPE and
// DELETED the /proc/self/fd links of a pipe and of a removed file (what
// /proc's links name is no file). Every case is checked on glibc too, and a
// failure must leave the caller's buffer as it was, as glibc's does.
struct RealpathCase {
  const char *path;
  const char *result;  // null: the call fails with error
  // Zero for a call that succeeds; check_realpath_cases reads it only when result is null.
  int error;
};

const RealpathCase realpath_cases[] = {
    {"", nullptr, ENOENT},
    {"/", "/", 0},
    {"//", "/", 0},
    {"/./..//.", "/", 0},
    {"F", "F", 0},
    {"F/", "F", 0},
    {"F//dir///file", "F/dir/file", 0},
    {"F/dir/.", "F/dir", 0},
    {"F/dir/..", "F", 0},
    {"F/dir/sub/../file", "F/dir/file", 0},
    {"F/to_dir", "F/dir", 0},
    {"F/to_dir/file", "F/dir/file", 0},
    {"F/to_sub/..", "F/dir", 0},              // '..' after a link leaves its target
    {"F/to_sub/../../dir/./file", "F/dir/file", 0},
    {"F/absolute_link", "F/dir/file", 0},
    {"F/dir/relative_link", "F/dir/file", 0},  // "sub/../file", from dir
    {"F/to_root/tmp/..", "/", 0},
    {"F/chain40", "F/dir/file", 0},           // 40 links: glibc's limit
    {"F/chain41", nullptr, ELOOP},
    {"F/loop_a", nullptr, ELOOP},
    {"F/self_loop/x", nullptr, ELOOP},
    {"F/dangling", nullptr, ENOENT},
    {"F/dangling/", nullptr, ENOENT},
    {"F/missing", nullptr, ENOENT},
    {"F/missing/..", nullptr, ENOENT},
    {"F/missing/x", nullptr, ENOENT},
    {"F/dir/file/", nullptr, ENOTDIR},
    {"F/dir/file/.", nullptr, ENOTDIR},
    {"F/dir/file/..", nullptr, ENOTDIR},
    {"F/dir/file/x", nullptr, ENOTDIR},
    {"F/to_file/", nullptr, ENOTDIR},
    {"F/to_file/.//", nullptr, ENOTDIR},
    {"ROOT", nullptr, ENAMETOOLONG},          // a folder whose path is past PATH_MAX
    {"F/LONGNAME", nullptr, ENAMETOOLONG},    // a component of 256 bytes
    {"F/DOTS", "F", 0},                       // "/." 3,000 times: a path past PATH_MAX
    {"F/BACKS", "F/dir", 0},                  // "dir/sub/.." 500 times
    {"PIPE", nullptr, ENOENT},                // /proc names it "pipe:[N]"
    {"DELETED", nullptr, ENOENT},             // /proc names it "F/gone (deleted)"
};

// The folder and files the cases name, made once.
class RealpathFolder {
 public:
  RealpathFolder() : folder(temporary_folder()) {
    // mkdtemp makes the folder with mode 0700. The test that gives up root needs other users to be
    // able to search it.
    chmod(folder.c_str(), 0755);
    const std::string f = folder;
    mkdir((f + "/dir").c_str(), 0755);
    mkdir((f + "/dir/sub").c_str(), 0755);
    close(open((f + "/dir/file").c_str(), O_CREAT | O_WRONLY, 0644));
    symlink("dir", (f + "/to_dir").c_str());
    symlink("dir/sub", (f + "/to_sub").c_str());
    symlink("dir/file", (f + "/to_file").c_str());
    symlink("/", (f + "/to_root").c_str());
    symlink((f + "/dir/file").c_str(), (f + "/absolute_link").c_str());
    symlink("sub/../file", (f + "/dir/relative_link").c_str());
    symlink("missing", (f + "/dangling").c_str());
    symlink("loop_b", (f + "/loop_a").c_str());
    symlink("loop_a", (f + "/loop_b").c_str());
    symlink("self_loop", (f + "/self_loop").c_str());
    // chainN -> link_N-1 -> ... -> link_1 -> dir/file: N links.
    symlink("dir/file", (f + "/link_1").c_str());
    // Makes link_2 to link_40, each pointing to the one before. chain40 is itself a link and
    // enters at link_39, which makes 40 to follow; chain41 enters at link_40, which makes 41.
    for (int i = 2; i <= 40; i++)
      symlink(("link_" + std::to_string(i - 1)).c_str(), (f + "/link_" + std::to_string(i)).c_str());
    symlink("link_39", (f + "/chain40").c_str());
    symlink("link_40", (f + "/chain41").c_str());
    // 24 folders of 200 bytes: a path of more than 4,800 bytes.
    deep = f;
    const std::string part(200, 'd');
    // The tree is built one level at a time from an open descriptor, because its full path, 24
    // times 201 bytes and the folder's own, is too long to pass to mkdir.
    int at = open(f.c_str(), O_RDONLY | O_DIRECTORY);
    for (int i = 0; i < 24; i++) {
      mkdirat(at, part.c_str(), 0755);
      const int next = openat(at, part.c_str(), O_RDONLY | O_DIRECTORY);
      close(at);
      at = next;
      deep += "/" + part;
    }
    close(at);
    if (pipe(pipe_ends) != 0) abort();
    // The open descriptor keeps the file alive after the unlink, so its link under /proc/self/fd
    // still exists while the name does not.
    removed = open((f + "/gone").c_str(), O_CREAT | O_RDWR, 0644);
    unlink((f + "/gone").c_str());
  }
  // Runs in the parent only: the forked children leave through _exit, so they cannot remove the
  // folder while the parent still needs it.
  ~RealpathFolder() {
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    close(removed);
    // Left to rm, which can walk down the deep tree although its whole path is too long for a
    // single call.
    const std::string command = "rm -rf '" + folder + "'";
    if (system(command.c_str()) != 0) ADD_FAILURE() << command;
  }

  // The case's path (or result) with its names filled in.
  std::string fill(const char *text) const {
    // The special names are tested before the general rule for F, which would otherwise turn
    // "F/DOTS" into a file called DOTS.
    std::string s = text;
    if (s == "ROOT") return deep;
    if (s == "PIPE") return "/proc/self/fd/" + std::to_string(pipe_ends[0]);
    if (s == "DELETED") return "/proc/self/fd/" + std::to_string(removed);
    // One byte more than the 255 that Linux allows for a component.
    if (s == "F/LONGNAME") return folder + "/" + std::string(256, 'n');
    if (s == "F/DOTS") {
      std::string path = folder;
      for (int i = 0; i < 3000; i++) path += "/.";
      return path;
    }
    if (s == "F/BACKS") {
      std::string path = folder + "/dir";
      // Each round goes into sub and out again, so the path ends where it began. The 500 rounds
      // add 3500 bytes.
      for (int i = 0; i < 500; i++) path += "/sub/..";
      return path;
    }
    // Replaces the leading F alone: "F/dir/file" becomes the folder followed by "/dir/file". Texts
    // without it, such as "/" and the empty path, pass unchanged.
    if (s.compare(0, 1, "F") == 0) return folder + s.substr(1);
    return s;
  }

  std::string folder, deep;
  int pipe_ends[2];
  int removed;
};

// Runs every case on minnow and on glibc; the number of cases that went
// wrong, each told on standard error (so that a forked child can count).
int check_realpath_cases(const RealpathFolder &f, bool with_proc) {
  int wrong = 0;
  for (const RealpathCase &c : realpath_cases) {
    const std::string path = f.fill(c.path);
    // The pipe and the deleted file can be reached only through /proc, so they are left out where
    // the caller has hidden it.
    if (!with_proc && path.compare(0, 6, "/proc/") == 0) continue;
    const std::string shown = path.size() > 120 ? std::string(c.path) + " (long)" : path;
    const std::string expected = c.result != nullptr ? f.fill(c.result) : "";
    char mine[PATH_MAX], host[PATH_MAX];
    // Both buffers start with the same text, so after a failed call a difference between them
    // shows that one library wrote something the other did not.
    strcpy(mine, "untouched");
    strcpy(host, "untouched");
    mine_errno() = 0;
    const char *m = minnow_realpath(path.c_str(), mine);
    const int minnow_error = mine_errno();
    errno = 0;
    const char *h = realpath(path.c_str(), host);
    const int host_error = errno;
    // Called after both errno values are saved, so it cannot disturb them.
    char *allocated = minnow_realpath(path.c_str(), nullptr);
    // Adds one for each finding, so a single case can count more than once.
    const auto say = [&](const std::string &what) {
      fprintf(stderr, "realpath(\"%s\"): %s\n", shown.c_str(), what.c_str());
      wrong++;
    };
    if (c.result != nullptr) {
      if (m == nullptr || expected != m || m != mine) say(std::string("minnow gave ") + (m ? m : "null"));
      if (h == nullptr || expected != h) say(std::string("glibc gave ") + (h ? h : "null"));
      if (allocated == nullptr || expected != allocated) say("minnow's allocated result differs");
    } else {
      if (m != nullptr || minnow_error != c.error)
        say("minnow gave " + std::string(m ? m : "null") + ", errno " + strerror(minnow_error));
      if (h != nullptr || host_error != c.error)
        say("glibc gave " + std::string(h ? h : "null") + ", errno " + strerror(host_error));
      if (strcmp(mine, host) != 0) say(std::string("left ") + mine + " in the buffer, glibc " + host);
      if (allocated != nullptr) say("minnow's allocating form succeeded");
    }

  }
  return wrong;
}

// What a forked child's check_realpath_cases counted, after prepare(); -1
// when prepare says the machine cannot do it.
template <typename Prepare>
int realpath_cases_in_child(const RealpathFolder &f, bool with_proc, Prepare prepare) {
  // Whatever prepare changes, be it limits, the working folder, mounts or the user, ends with the
  // child and leaves the other tests alone.
  const pid_t child = fork();
  if (child == 0) {
    // 255 is kept for a prepare that failed. An exit status has only 8 bits, so the count must
    // stay below that: 38 cases with at most four findings each give 152.
    if (!prepare()) _exit(255);
    _exit(check_realpath_cases(f, with_proc));
  }
  int status = 0;
  waitpid(child, &status, 0);
  // No exit status can be 1000, so a child that died from a signal is not mistaken for a count.
  if (!WIFEXITED(status)) return 1000;
  return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

TEST(Realpath, EachCaseOfTheTableResolvesAsGlibcFromTheFileSystem) {
  RealpathFolder f;
  EXPECT_EQ(check_realpath_cases(f, true), 0);
}

TEST(Realpath, RelativePathsStartFromTheWorkingFolderAndADeletedOneFails) {
  RealpathFolder f;
  const int failures = realpath_cases_in_child(f, true, [&] {
    if (chdir((f.folder + "/dir").c_str()) != 0) return false;
    int wrong = 0;
    const struct {
      const char *path, *result;
    } relative[] = {{".", "F/dir"}, {"..", "F"}, {"sub/..", "F/dir"}, {"relative_link", "F/dir/file"},
                    {"../to_sub/../file", "F/dir/file"}};
    for (const auto &c : relative) {
      char *m = minnow_realpath(c.path, nullptr);
      if (m == nullptr || f.fill(c.result) != m) {
        fprintf(stderr, "realpath(\"%s\") from F/dir: %s\n", c.path, m ? m : "null");
        wrong++;
      }

    }
    // A working folder that was removed: getcwd fails, and so does
    // realpath of a relative path, as glibc's.
    mkdir((f.folder + "/dir/doomed").c_str(), 0755);
    // The child enters the folder before removing it, which leaves it with a working folder that
    // has no name any more.
    if (chdir((f.folder + "/dir/doomed").c_str()) != 0) return false;
    rmdir((f.folder + "/dir/doomed").c_str());
    char mine[PATH_MAX], host[PATH_MAX];
    strcpy(mine, "untouched");
    strcpy(host, "untouched");
    mine_errno() = 0;
    errno = 0;
    const char *m = minnow_realpath(".", mine);
    const char *h = realpath(".", host);
    if (m != nullptr || h != nullptr || mine_errno() != errno || errno != ENOENT || strcmp(mine, host) != 0) {
      fprintf(stderr, "realpath(\".\") in a removed folder: %s (%d), glibc %s (%d), buffers %s, %s\n",
              m ? m : "null", mine_errno(), h ? h : "null", errno, mine, host);
      wrong++;
    }
    // Leaves with this test's own count, so the table of cases is not run from the removed folder.
    _exit(wrong);
    return true;
  });
  EXPECT_EQ(failures, 0);
}

TEST(Realpath, WorksWithEveryDescriptorInUse) {
  RealpathFolder f;
  const int failures = realpath_cases_in_child(f, true, [] {
    // The limit at the lowest free descriptor: no open can succeed.
    const int lowest = dup(0);
    if (lowest < 0) return false;
    close(lowest);
    // The limit is one above the highest number allowed. If 5 is the lowest free descriptor, a
    // limit of 5 permits 0 to 4, which are all taken. Those already open, such as the pipe's, go
    // on working.
    const struct rlimit limit = {static_cast<rlim_t>(lowest), static_cast<rlim_t>(lowest)};
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
    // Checks that opening really fails for want of a descriptor. If it does not, the result is -1
    // and the test fails rather than skips.
    return open("/", O_RDONLY) < 0 && errno == EMFILE;
  });
  EXPECT_EQ(failures, 0);
}

TEST(Realpath, WorksWithoutProc) {
  RealpathFolder f;
  // The order matters: the child first gets its own mount namespace, then makes its mounts private
  // so that nothing spreads back, and only then covers /proc. The first step that fails ends the
  // chain.
  const int failures = realpath_cases_in_child(f, false, [] {
    // An empty file system over /proc, in a mount namespace of the child's.
    return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("none", "/proc", "tmpfs", 0, nullptr) == 0 && access("/proc/self", F_OK) != 0;
  });
  if (failures < 0) GTEST_SKIP() << "no mount namespace here (not root?)";
  EXPECT_EQ(failures, 0);
}

TEST(Realpath, ASearchPermissionRefusedGivesEaccesAsGlibc) {
  RealpathFolder f;
  // Mode 0700 lets only the owner search this folder. The child becomes another user, so it can no
  // longer reach inner.
  mkdir((f.folder + "/locked").c_str(), 0700);
  mkdir((f.folder + "/locked/inner").c_str(), 0755);
  const int failures = realpath_cases_in_child(f, false, [&] {
    // The group is changed first, because after setuid the process no longer has the right to do
    // it.
    if (getuid() != 0 || setgid(65534) != 0 || setuid(65534) != 0) return false;
    int wrong = 0;
    const struct {
      const char *path, *result;
      int error;
    } cases[] = {{"F/locked", "F/locked", 0}, {"F/locked/inner", nullptr, EACCES},
                 {"F/locked/..", "F", 0}, {"F/dir/../locked/inner/..", nullptr, EACCES}};
    // The table expects locked itself and the step back out of it to resolve, while the two paths
    // that name inner must fail with EACCES.
    for (const auto &c : cases) {
      char mine[PATH_MAX], host[PATH_MAX];
      strcpy(mine, "untouched");
      strcpy(host, "untouched");
      mine_errno() = 0;
      errno = 0;
      const char *m = minnow_realpath(f.fill(c.path).c_str(), mine);
      const char *h = realpath(f.fill(c.path).c_str(), host);
      const bool right = c.result != nullptr
                             ? m != nullptr && h != nullptr && f.fill(c.result) == m && f.fill(c.result) == h
                             : m == nullptr && h == nullptr && mine_errno() == c.error && errno == c.error &&
                                   strcmp(mine, host) == 0;
      if (!right) {
        fprintf(stderr, "realpath(\"%s\") as nobody: %s (%d), glibc %s (%d)\n", c.path, m ? m : mine,
                mine_errno(), h ? h : host, errno);
        wrong++;
      }
    }
    // Ends the child with this count, so the general table is not run as the other user.
    _exit(wrong);
    return true;
  });
  if (failures < 0) GTEST_SKIP() << "not root: no other user to be";
  EXPECT_EQ(failures, 0);
}

// The raw wait statuses are compared, not only the exit codes: "exit 3" gives 3 * 256 = 768. With
// $$ the shell sends the signal to itself, so that status must report a death by signal.
TEST(System, ReturnsTheShellsWaitStatusAndSaysTheShellIsThere) {
  const char *const commands[] = {"exit 3", "true", "exit 255", "kill -TERM $$", "echo hidden > /dev/null"};
  for (const char *command : commands) {
    const int mine = minnow_system(command);
    const int host = system(command);
    EXPECT_EQ(mine, host) << command;
  }
  EXPECT_TRUE(WIFEXITED(minnow_system("exit 3")));
  EXPECT_EQ(WEXITSTATUS(minnow_system("exit 3")), 3);
  // A null command asks whether there is a shell. C asks only for a nonzero answer, but this test
  // holds minnow to exactly 1.
  EXPECT_EQ(minnow_system(nullptr), 1);
}

}  // namespace
