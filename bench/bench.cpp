// SPDX-License-Identifier: MIT
// minnow against the host C library, routine by routine, in one run: the
// ratio column is minnow's time over the host's (below 1: minnow is faster).
// Both sides are called through function pointers, so neither is inlined or
// folded by the compiler.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "minnow_renamed.h"  // the core and the standard layer
#include "ratio.h"

// Standard mode's strstr (string.h names it __minnow_strstr there), renamed.
extern "C" char *minnow___minnow_strstr(const char *haystack, const char *needle);

namespace {


const Pair<size_t (*)(const char *)> strlen_pair{minnow_strlen, strlen};
const Pair<int (*)(const char *, const char *)> strcmp_pair{minnow_strcmp, strcmp};
const Pair<void *(*)(void *, const void *, size_t)> memcpy_pair{minnow_memcpy, memcpy};
const Pair<void *(*)(void *, int, size_t)> memset_pair{minnow_memset, memset};
const Pair<int (*)(const void *, const void *, size_t)> memcmp_pair{minnow_memcmp, memcmp};
// The host's C++ strstr is overloaded; both sides get the same thin wrapper.
const char *minnow_strstr_const(const char *h, const char *n) { return minnow_strstr(h, n); }
const char *host_strstr_const(const char *h, const char *n) { return strstr(h, n); }
const Pair<const char *(*)(const char *, const char *)> strstr_pair{minnow_strstr_const,
                                                                    host_strstr_const};
const char *minnow_standard_strstr(const char *h, const char *n) { return minnow___minnow_strstr(h, n); }
const Pair<const char *(*)(const char *, const char *)> standard_strstr_pair{minnow_standard_strstr,
                                                                             host_strstr_const};
const Pair<void *(*)(const void *, size_t, const void *, size_t)> memmem_pair{minnow_memmem, memmem};
// The host's C++ memchr and strrchr are overloaded too.
const void *minnow_memchr_const(const void *s, int c, size_t n) { return minnow_memchr(s, c, n); }
const void *host_memchr_const(const void *s, int c, size_t n) { return memchr(s, c, n); }
const Pair<const void *(*)(const void *, int, size_t)> memchr_pair{minnow_memchr_const,
                                                                   host_memchr_const};
const char *minnow_strrchr_const(const char *s, int c) { return minnow_strrchr(s, c); }
const char *host_strrchr_const(const char *s, int c) { return strrchr(s, c); }
const Pair<const char *(*)(const char *, int)> strrchr_pair{minnow_strrchr_const,
                                                            host_strrchr_const};
const Pair<int (*)(char *, const char *, ...)> sprintf_pair{minnow_sprintf, sprintf};


// A string of n - 1 bytes and its terminator (n bytes in all).
std::string text(size_t n, char fill = 'a') { return std::string(n - 1, fill); }

void Strlen(benchmark::State &state, bool host) {
  const std::string s = text(state.range(0));
  const auto f = side(strlen_pair, host);
  for (auto _ : state) benchmark::DoNotOptimize(f(s.c_str()));
}

void Strcmp(benchmark::State &state, bool host) {  // equal strings: every byte compared
  const std::string a = text(state.range(0)), b = a;
  const auto f = side(strcmp_pair, host);
  for (auto _ : state) benchmark::DoNotOptimize(f(a.c_str(), b.c_str()));
}

void Memcpy(benchmark::State &state, bool host) {
  const size_t n = state.range(0);
  std::vector<char> from(n, 'x'), to(n);
  const auto f = side(memcpy_pair, host);
  for (auto _ : state) {
    f(to.data(), from.data(), n);
    benchmark::ClobberMemory();
  }
}

void Memset(benchmark::State &state, bool host) {
  const size_t n = state.range(0);
  std::vector<char> to(n);
  const auto f = side(memset_pair, host);
  for (auto _ : state) {
    f(to.data(), 'A', n);
    benchmark::ClobberMemory();
  }
}

void Memcmp(benchmark::State &state, bool host) {  // equal ranges: every byte compared
  const size_t n = state.range(0);
  std::vector<char> a(n, 'x'), b(n, 'x');
  const auto f = side(memcmp_pair, host);
  for (auto _ : state) benchmark::DoNotOptimize(f(a.data(), b.data(), n));
}

void Strstr(benchmark::State &state, bool host) {  // the needle sits at the very end
  std::string haystack = text(state.range(0));
  haystack.replace(haystack.size() - 4, 4, "abcd");
  const auto f = side(strstr_pair, host);
  for (auto _ : state) benchmark::DoNotOptimize(f(haystack.c_str(), "abcd"));
}

void StandardStrstr(benchmark::State &state, bool host) {  // as Strstr, standard mode's
  std::string haystack = text(state.range(0));
  haystack.replace(haystack.size() - 4, 4, "abcd");
  const auto f = side(standard_strstr_pair, host);
  for (auto _ : state) benchmark::DoNotOptimize(f(haystack.c_str(), "abcd"));
}

// The needle that makes a search by every position quadratic: 19,999 'a'
// and a 'b' in 2 MiB of 'a', not found.
void StandardStrstrWorst(benchmark::State &state, bool host) {
  const std::string haystack(2 << 20, 'a'), needle = std::string(19999, 'a') + "b";
  const auto f = side(standard_strstr_pair, host);
  for (auto _ : state) benchmark::DoNotOptimize(f(haystack.c_str(), needle.c_str()));
}

void MemmemWorst(benchmark::State &state, bool host) {
  const std::string haystack(2 << 20, 'a'), needle = std::string(19999, 'a') + "b";
  const auto f = side(memmem_pair, host);
  for (auto _ : state)
    benchmark::DoNotOptimize(f(haystack.data(), haystack.size(), needle.data(), needle.size()));
}

void Memchr(benchmark::State &state, bool host) {  // the byte sought is the last one
  const size_t n = state.range(0);
  std::vector<char> bytes(n, 'a');
  bytes[n - 1] = 'z';
  const auto f = side(memchr_pair, host);
  for (auto _ : state) benchmark::DoNotOptimize(f(bytes.data(), 'z', n));
}

void Strrchr(benchmark::State &state, bool host) {  // one match, at the start: every byte read
  std::string s = text(state.range(0));
  s[0] = '/';
  const auto f = side(strrchr_pair, host);
  for (auto _ : state) benchmark::DoNotOptimize(f(s.c_str(), '/'));
}

const int mixed_values[] = {0, 7, -42, 12345, INT_MIN, INT_MAX, -6789, 100000};

void SprintfDecimal(benchmark::State &state, bool host) {
  char buf[32];
  const auto f = side(sprintf_pair, host);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f(buf, "%d", mixed_values[i++ % 8]));
    benchmark::ClobberMemory();
  }
}

void SprintfMixed(benchmark::State &state, bool host) {
  char buf[64];
  const char *names[] = {"alpha", "", "minnow", "十进制"};
  const auto f = side(sprintf_pair, host);
  size_t i = 0;
  for (auto _ : state) {
    const size_t k = i++;
    benchmark::DoNotOptimize(
        f(buf, "%d: %s (%c)", mixed_values[k % 8], names[k % 4], 'a' + static_cast<int>(k % 26)));
    benchmark::ClobberMemory();
  }
}

// The standard layer: snprintf of one conversion, and strtod of typical
// numbers (a few significant digits, a modest exponent).
const Pair<int (*)(char *, size_t, const char *, ...)> snprintf_pair{minnow_snprintf, snprintf};
const Pair<double (*)(const char *, char **)> strtod_pair{minnow_strtod, strtod};
const double typical_doubles[] = {3.14159, -2.5, 1234.5678, 0.001, 6.02e23, 1.0 / 3, 100, -0.0625};

template <class T>
void SnprintfOne(benchmark::State &state, bool host, const char *format, const T *values) {
  char buf[128];
  const auto f = side(snprintf_pair, host);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f(buf, sizeof buf, format, values[i++ % 8]));
    benchmark::ClobberMemory();
  }
}

void Strtod(benchmark::State &state, bool host) {
  const char *texts[] = {"3.14159", "-2.5", "1234.5678", "0.001", "6.02e23", "0.333333", "100", "-6.25e-2"};
  const auto f = side(strtod_pair, host);
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(f(texts[i++ % 8], nullptr));
}

// Streams: one side's stdio, picked through pointers like the routines.
template <class File>
struct Stdio {
  File *(*fopen)(const char *, const char *);
  int (*fclose)(File *);
  int (*fprintf)(File *, const char *, ...);
  char *(*fgets)(char *, int, File *);
  long (*strtol)(const char *, char **, int);
  int (*fscanf)(File *, const char *, ...);
};
const Stdio<minnow_FILE> minnow_stdio{minnow_fopen, minnow_fclose, minnow_fprintf, minnow_fgets,
                                      minnow_strtol, minnow_fscanf};
const Stdio<FILE> host_stdio{fopen, fclose, fprintf, fgets, strtol, fscanf};

constexpr int stream_lines = 1000000;

// A file of stream_lines integers, one per line, made once by the host and
// removed at exit.
const char *integers_file() {
  static const struct File {
    std::string path = "/tmp/minnow-bench-integers-" + std::to_string(getpid());
    File() {
      FILE *f = fopen(path.c_str(), "w");
      for (long i = 0; i < stream_lines; i++) fprintf(f, "%ld\n", (i * 7919) % 2000003 - 1000000);
      fclose(f);
    }
    ~File() { unlink(path.c_str()); }
  } file;
  return file.path.c_str();
}

// 1,000,000 lines written with fprintf to a fully buffered file stream.
template <class File>
void FprintfLines(benchmark::State &state, Stdio<File> io) {
  benchmark::DoNotOptimize(io);
  const std::string path = "/tmp/minnow-bench-lines-" + std::to_string(getpid());
  for (auto _ : state) {
    File *f = io.fopen(path.c_str(), "w");
    for (int i = 0; i < stream_lines; i++) io.fprintf(f, "%d %s\n", i, "line");
    io.fclose(f);
  }
  unlink(path.c_str());
}

// 1,000,000 integers read with fgets and strtol.
template <class File>
void FgetsStrtol(benchmark::State &state, Stdio<File> io) {
  benchmark::DoNotOptimize(io);
  const char *path = integers_file();
  for (auto _ : state) {
    File *f = io.fopen(path, "r");
    char line[64];
    long sum = 0;
    while (io.fgets(line, sizeof line, f) != nullptr) sum += io.strtol(line, nullptr, 10);
    io.fclose(f);
    benchmark::DoNotOptimize(sum);
  }
}

// 1,000,000 integers read with fscanf("%d").
template <class File>
void ScanfIntegers(benchmark::State &state, Stdio<File> io) {
  benchmark::DoNotOptimize(io);
  const char *path = integers_file();
  for (auto _ : state) {
    File *f = io.fopen(path, "r");
    int n;
    long sum = 0;
    while (io.fscanf(f, "%d", &n) == 1) sum += n;
    io.fclose(f);
    benchmark::DoNotOptimize(sum);
  }
}

// qsort of 1,000,000 random ints (a fixed seed, values with repeats), the
// array refilled outside the timed part before each sort.
const Pair<void (*)(void *, size_t, size_t, int (*)(const void *, const void *))> qsort_pair{minnow_qsort,
                                                                                             qsort};

int compare_ints(const void *a, const void *b) {
  const int x = *static_cast<const int *>(a), y = *static_cast<const int *>(b);
  return (x > y) - (x < y);
}

void QsortInts(benchmark::State &state, bool host) {
  std::vector<int> original(1000000);
  unsigned seed = 12345;
  for (int &v : original) {
    seed = seed * 1103515245U + 12345U;
    v = static_cast<int>((seed >> 8) % 500000);
  }
  std::vector<int> a;
  const auto f = side(qsort_pair, host);
  for (auto _ : state) {
    state.PauseTiming();
    a = original;
    state.ResumeTiming();
    f(a.data(), a.size(), sizeof(int), compare_ints);
    benchmark::ClobberMemory();
  }
}

}  // namespace

int main(int argc, char **argv) {
  register_pair("sprintf %d", [](benchmark::State &s, bool h) { SprintfDecimal(s, h); }, {});
  register_pair("sprintf %d %s %c", [](benchmark::State &s, bool h) { SprintfMixed(s, h); }, {});
  static const char *const names[] = {"alpha", "", "minnow", "十进制", "a longer string", "x", "yz", "%"};
  register_pair("snprintf %d", [](benchmark::State &s, bool h) { SnprintfOne(s, h, "%d", mixed_values); }, {});
  register_pair("snprintf %s", [](benchmark::State &s, bool h) { SnprintfOne(s, h, "%s", names); }, {});
  register_pair("snprintf %.6f", [](benchmark::State &s, bool h) { SnprintfOne(s, h, "%.6f", typical_doubles); }, {});
  register_pair("snprintf %g", [](benchmark::State &s, bool h) { SnprintfOne(s, h, "%g", typical_doubles); }, {});
  register_pair("strtod", Strtod, {});
  register_pair("fprintf 1M lines", [](benchmark::State &s, bool h) {
    h ? FprintfLines(s, host_stdio) : FprintfLines(s, minnow_stdio); }, {});
  register_pair("scanf %d 1M", [](benchmark::State &s, bool h) {
    h ? ScanfIntegers(s, host_stdio) : ScanfIntegers(s, minnow_stdio); }, {});
  register_pair("fgets+strtol 1M", [](benchmark::State &s, bool h) {
    h ? FgetsStrtol(s, host_stdio) : FgetsStrtol(s, minnow_stdio); }, {});
  // minnow's heap is the program break, which the host's malloc moves too:
  // a fixed mmap threshold keeps the host's large blocks (the arrays of the
  // qsort benchmark) off the break, beside the buffer minnow's qsort keeps.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  register_pair("qsort 1M ints", QsortInts, {});
  const std::initializer_list<long> sizes = {16, 256, 4096};
  register_pair("strlen", Strlen, sizes);
  register_pair("strcmp", Strcmp, sizes);
  register_pair("memcpy", Memcpy, sizes);
  register_pair("memset", Memset, sizes);
  register_pair("memcmp", Memcmp, sizes);
  register_pair("strstr", Strstr, sizes);
  register_pair("strstr (standard)", StandardStrstr, sizes);
  register_pair("strstr (standard) worst 2M", StandardStrstrWorst, {});
  register_pair("memmem worst 2M", MemmemWorst, {});
  register_pair("memchr", Memchr, sizes);
  register_pair("strrchr", Strrchr, sizes);
  return run_benchmarks(argc, argv);
}
