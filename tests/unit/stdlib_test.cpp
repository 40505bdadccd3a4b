// SPDX-License-Identifier: MIT
// stdlib.h's arithmetic, generators, sorting, searching, temporary files,
// realpath and system against glibc, over the renamed standard layer.
#include <fcntl.h>
#include <gtest/gtest.h>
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

TEST(Arithmetic, AbsOfEveryWidthAgreesWithGlibc) {
  for (long long v : values) {
    if (v >= INT_MIN + 1 && v <= INT_MAX) {
      EXPECT_EQ(minnow_abs((int)v), abs((int)v)) << v;
    }
    EXPECT_EQ(minnow_labs((long)v), labs((long)v)) << v;
    EXPECT_EQ(minnow_llabs(v), llabs(v)) << v;
    EXPECT_EQ(minnow_imaxabs(v), imaxabs(v)) << v;
  }
  EXPECT_EQ(minnow_abs(INT_MIN), INT_MIN) << "the two's complement wrap";
}

TEST(Arithmetic, DivTruncatesTowardZeroWithTheNumeratorsSignOnTheRemainder) {
  const long long denominators[] = {1, -1, 2, -2, 3, -3, 7, -7, 1000, -1000, INT_MAX, LLONG_MAX};
  for (long long n : values)
    for (long long d : denominators) {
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
constexpr int sequence_length = 1500;

TEST(Random, UnseededRandIsTheSequenceOfSeedOne) {
  std::vector<int> mine;
  for (int i = 0; i < sequence_length; i++) mine.push_back(minnow_rand());
  EXPECT_EQ(mine[0], 1804289383);
  EXPECT_EQ(mine[1], 846930886);
  srand(1);
  for (int i = 0; i < sequence_length; i++) ASSERT_EQ(mine[i], rand()) << "value " << i;
}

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

TEST(Random, SrandOfZeroIsSrandOfOne) {
  minnow_srand(0);
  std::vector<int> zero;
  for (int i = 0; i < 100; i++) zero.push_back(minnow_rand());
  minnow_srand(1);
  for (int i = 0; i < 100; i++) EXPECT_EQ(minnow_rand(), zero[i]);
}

TEST(Random, InitstateOfEveryTableSizeAndSetstateBackAndForthFollowGlibc) {
  const size_t sizes[] = {8, 16, 31, 32, 63, 64, 100, 128, 255, 256, 400};
  for (size_t size : sizes) {
    alignas(8) char mine_table[512], host_table[512];
    alignas(8) char mine_other[128], host_other[128];
    char *mine_old = minnow_initstate(77, mine_table, size);
    char *host_old = initstate(77, host_table, size);
    ASSERT_NE(mine_old, nullptr);
    ASSERT_NE(host_old, nullptr);
    for (int i = 0; i < sequence_length; i++) ASSERT_EQ(minnow_random(), random()) << size << ", value " << i;
    // A second table, then the first again where it was left.
    minnow_initstate(5, mine_other, sizeof mine_other);
    initstate(5, host_other, sizeof host_other);
    for (int i = 0; i < 50; i++) ASSERT_EQ(minnow_random(), random()) << size << ", other " << i;
    EXPECT_EQ(minnow_setstate(mine_table), mine_other);
    EXPECT_EQ(setstate(host_table), host_other);
    for (int i = 0; i < 200; i++) ASSERT_EQ(minnow_random(), random()) << size << ", back " << i;
    // The words in use: the header and the table of the size's type.
    const size_t used = size >= 256 ? 256 : size >= 128 ? 128 : size >= 64 ? 64 : size >= 32 ? 32 : 8;
    EXPECT_EQ(memcmp(mine_table, host_table, used), 0) << size;
    minnow_setstate(mine_old);
    setstate(host_old);
  }
  char tiny[7];
  mine_errno() = 0;
  EXPECT_EQ(minnow_initstate(1, tiny, sizeof tiny), nullptr);
  EXPECT_EQ(mine_errno(), EINVAL);
}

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
  int key;
  int order;  // the place before sorting: equal keys must keep it
};

int by_key(const void *a, const void *b) {
  const int x = static_cast<const Record *>(a)->key, y = static_cast<const Record *>(b)->key;
  return (x > y) - (x < y);
}

int ints(const void *a, const void *b) {
  const int x = *static_cast<const int *>(a), y = *static_cast<const int *>(b);
  return (x > y) - (x < y);
}

enum class Shape { random_few_keys, random_many_keys, sorted, reversed, all_equal, organ_pipe };

std::vector<Record> records(size_t n, Shape shape, std::mt19937 &rng) {
  std::vector<Record> r(n);
  for (size_t i = 0; i < n; i++) {
    int key = 0;
    switch (shape) {
      case Shape::random_few_keys: key = (int)(rng() % 10); break;
      case Shape::random_many_keys: key = (int)(rng() % (n + 1)) - (int)(n / 2); break;
      case Shape::sorted: key = (int)(i / 3); break;
      case Shape::reversed: key = (int)((n - i) / 3); break;
      case Shape::all_equal: key = 4; break;
      case Shape::organ_pipe: key = (int)std::min(i, n - i); break;
    }
    r[i] = {key, (int)i};
  }
  return r;
}

bool same(const std::vector<Record> &a, const std::vector<Record> &b) {
  for (size_t i = 0; i < a.size(); i++)
    if (a[i].key != b[i].key || a[i].order != b[i].order) return false;
  return true;
}

const size_t sort_sizes[] = {0, 1, 2, 3, 7, 8, 9, 16, 17, 31, 100, 255, 256, 257, 1001, 4099, 100000};
const Shape shapes[] = {Shape::random_few_keys, Shape::random_many_keys, Shape::sorted, Shape::reversed,
                        Shape::all_equal, Shape::organ_pipe};

std::vector<Record> stable_reference(std::vector<Record> r) {
  std::stable_sort(r.begin(), r.end(), [](const Record &a, const Record &b) { return a.key < b.key; });
  return r;
}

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
  static_assert(sizeof(Wide) == size || size % 4 != 0, "");
  for (size_t n : {size_t{0}, size_t{1}, size_t{2}, size_t{5}, size_t{33}, size_t{500}, size_t{3001}}) {
    std::vector<unsigned char> bytes(n * size);
    std::vector<Record> reference(n);
    for (size_t i = 0; i < n; i++) {
      const int key = (int)(rng() % 20);
      memcpy(&bytes[i * size], &key, sizeof key);
      for (size_t k = sizeof key; k < size; k++) bytes[i * size + k] = (unsigned char)(i * 7 + k);
      reference[i] = {key, (int)i};
    }
    reference = stable_reference(reference);
    minnow_qsort(bytes.data(), n, size, by_key);
    for (size_t i = 0; i < n; i++) {
      int key;
      memcpy(&key, &bytes[i * size], sizeof key);
      ASSERT_EQ(key, reference[i].key) << size << "-byte elements, n " << n << ", at " << i;
      const size_t from = (size_t)reference[i].order;
      for (size_t k = sizeof key; k < size; k++)
        ASSERT_EQ(bytes[i * size + k], (unsigned char)(from * 7 + k)) << size << "-byte elements, n " << n;
    }
  }
}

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
int inner_calls;
int sorting_by_key(const void *a, const void *b) {
  if (inner_calls > 0) {
    inner_calls--;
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
  inner_calls = 40;
  std::vector<Record> r = records(5000, Shape::random_few_keys, rng);
  const std::vector<Record> expected = stable_reference(r);
  minnow_qsort(r.data(), r.size(), sizeof(Record), sorting_by_key);
  EXPECT_TRUE(same(r, expected));
}

TEST(Qsort, WithoutHeapMemorySortsInPlaceAndStably) {
  std::mt19937 rng(9);
  std::vector<Record> r = records(400000, Shape::random_few_keys, rng);
  const std::vector<Record> expected = stable_reference(r);
  const pid_t child = fork();
  if (child == 0) {
    // No more data memory: minnow's malloc (brk) fails from here on.
    const rlimit none = {0, 0};
    setrlimit(RLIMIT_DATA, &none);
    if (minnow_malloc(1 << 20) != nullptr) _exit(2);
    minnow_qsort(r.data(), r.size(), sizeof(Record), by_key);
    _exit(same(r, expected) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not sorted stably; 2: the heap did not refuse";
}

TEST(Bsearch, FindsEveryPresentKeyAndNoAbsentOneAsGlibcDoes) {
  for (size_t n = 0; n <= 40; n++) {
    std::vector<int> a(n);
    for (size_t i = 0; i < n; i++) a[i] = (int)(2 * i + 1);  // odd numbers: even keys are absent
    for (int key = -1; key <= (int)(2 * n + 2); key++) {
      const void *mine = minnow_bsearch(&key, a.data(), n, sizeof(int), ints);
      const void *host = bsearch(&key, a.data(), n, sizeof(int), ints);
      ASSERT_EQ(mine, host) << "n " << n << ", key " << key;
      if (key % 2 != 0 && key > 0 && key < (int)(2 * n)) {
        ASSERT_NE(mine, nullptr);
      }
    }
  }
}

// ---- mkstemp, mkdtemp, realpath, system ----

std::string temporary_folder() {
  char name[] = "/tmp/minnow-stdlib-XXXXXX";
  if (mkdtemp(name) == nullptr) abort();
  return name;
}

TEST(Mkstemp, CreatesANewFileReadWriteWithMode0600AndRejectsABadTemplate) {
  const std::string folder = temporary_folder();
  std::vector<std::string> names;
  for (int i = 0; i < 20; i++) {
    std::string name = folder + "/fileXXXXXX";
    const int fd = minnow_mkstemp(name.data());
    ASSERT_GE(fd, 0);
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
  for (const char *bad : {"", "XXXXX", "/tmp/abcXXXXXY", "/tmp/XXXXXXa"}) {
    std::string name = bad;
    mine_errno() = 0;
    EXPECT_EQ(minnow_mkstemp(name.data()), -1) << bad;
    EXPECT_EQ(mine_errno(), EINVAL) << bad;
    EXPECT_EQ(name, bad);
  }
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
    SCOPED_TRACE(path.size() > 200 ? "a path of 5000 bytes" : path);
    char mine[PATH_MAX], host[PATH_MAX];
    mine_errno() = 0;
    const char *m = minnow_realpath(path.c_str(), mine);
    const int minnow_error = mine_errno();
    errno = 0;
    const char *h = realpath(path.c_str(), host);
    const int host_errno = errno;
    ASSERT_EQ(m == nullptr, h == nullptr);
    if (h != nullptr) {
      EXPECT_STREQ(m, h);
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
  for (const char *name : {"/dir/sub", "/dir/file", "/dir/relative_link", "/dir", "/to_dir", "/absolute_link",
                           "/dangling", "/loop_a", "/loop_b"}) {
    unlink((f + name).c_str());
    rmdir((f + name).c_str());
  }
  rmdir(f.c_str());
}

TEST(System, ReturnsTheShellsWaitStatusAndSaysTheShellIsThere) {
  const char *const commands[] = {"exit 3", "true", "exit 255", "kill -TERM $$", "echo hidden > /dev/null"};
  for (const char *command : commands) {
    const int mine = minnow_system(command);
    const int host = system(command);
    EXPECT_EQ(mine, host) << command;
  }
  EXPECT_TRUE(WIFEXITED(minnow_system("exit 3")));
  EXPECT_EQ(WEXITSTATUS(minnow_system("exit 3")), 3);
  EXPECT_EQ(minnow_system(nullptr), 1);
}

}  // namespace
