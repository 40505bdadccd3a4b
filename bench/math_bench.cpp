// SPDX-License-Identifier: MIT
// math.h: minnow's functions (renamed) against the host's libm, in one run,
// on typical arguments: 1,024 values spread over each function's usual
// range, the same for both sides. The ratio is minnow's time over the
// host's.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "ratio.h"

// Times each math function on both sides, with the two X-macro lists as the only table of what is
// measured. Each row holds a function and its argument range; the lists expand once to declare the
// minnow symbols and again in main to register the benchmarks, so a new row needs no other edit.
// Registration pairs minnow's routine with the host's in three precisions, and Unary or Binary
// then times the chosen side over arguments built before the clock starts.
#define MINNOW_BENCH_UNARY(X)                                                               \
  X(sin, -10, 10) X(cos, -10, 10) X(tan, -1.5, 1.5) X(asin, -1, 1) X(acos, -1, 1)          \
  X(atan, -20, 20) X(sinh, -20, 20) X(cosh, -20, 20) X(tanh, -4, 4) X(asinh, -20, 20)      \
  X(acosh, 1, 20) X(atanh, -0.99, 0.99) X(exp, -50, 50) X(exp2, -50, 50) X(expm1, -5, 5)   \
  X(log, 0.01, 100) X(log2, 0.01, 100) X(log10, 0.01, 100) X(log1p, -0.9, 10)              \
  X(sqrt, 0, 100) X(cbrt, -100, 100) X(erf, -4, 4) X(erfc, -4, 10) X(tgamma, 0.5, 20)      \
  X(lgamma, 0.5, 50) X(floor, -100, 100) X(round, -100, 100)
// Both arguments come from the one range, so fmod's starts at 1 to keep the divisor from zero, and
// pow's stays positive so that fractional exponents are defined.
#define MINNOW_BENCH_BINARY(X) X(pow, 0.1, 10) X(atan2, -10, 10) X(hypot, -100, 100) X(fmod, 1, 100)

// The range goes unused here, but the parameters must match the rows of the list.
#define DECLARE_UNARY(name, lo, hi)             \
  extern "C" double minnow_##name(double);      \
  extern "C" float minnow_##name##f(float);     \
  extern "C" long double minnow_##name##l(long double);
#define DECLARE_BINARY(name, lo, hi)                    \
  extern "C" double minnow_##name(double, double);      \
  extern "C" float minnow_##name##f(float, float);      \
  extern "C" long double minnow_##name##l(long double, long double);
MINNOW_BENCH_UNARY(DECLARE_UNARY)
MINNOW_BENCH_BINARY(DECLARE_BINARY)

namespace {

// 1,024 arguments spread over [lo, hi] by a fixed sequence.
template <typename T>
std::vector<T> arguments(double lo, double hi, uint64_t seed) {
  std::vector<T> v(1024);
  for (T &x : v) {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    // The shift leaves 53 bits, which a double holds exactly, and the scale makes them a fraction
    // below 1: a seed of 2^63 gives 2^52, then 0.5, the middle of the range. Rounding can still
    // land on hi itself.
    x = static_cast<T>(lo + (hi - lo) * static_cast<double>(seed >> 11) * 0x1p-53);
  }
  return v;
}

template <typename T>
void Unary(benchmark::State &state, const Pair<T (*)(T)> &pair, bool host, double lo, double hi) {
  const std::vector<T> xs = arguments<T>(lo, hi, 1);
  const auto f = side(pair, host);
  // One iteration is a sweep of the whole array, so the reported time covers 1,024 calls.
  for (auto _ : state)
    for (T x : xs) benchmark::DoNotOptimize(f(x));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(xs.size()));
}

template <typename T>
void Binary(benchmark::State &state, const Pair<T (*)(T, T)> &pair, bool host, double lo,
            double hi) {
  // Different seeds keep the two arguments unequal; with one seed, fmod(x, x) would be 0
  // throughout.
  const std::vector<T> xs = arguments<T>(lo, hi, 1), ys = arguments<T>(lo, hi, 2);
  const auto f = side(pair, host);
  for (auto _ : state)
    for (size_t i = 0; i < xs.size(); i++) benchmark::DoNotOptimize(f(xs[i], ys[i]));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(xs.size()));
}

}  // namespace

// The pairs are static so that the captureless lambdas can use them, and the braces let each row
// reuse the names d, f and l.
#define REGISTER_UNARY(name, lo, hi)                                                        \
  {                                                                                         \
    static const Pair<double (*)(double)> d{minnow_##name, ::name};                         \
    static const Pair<float (*)(float)> f{minnow_##name##f, ::name##f};                     \
    static const Pair<long double (*)(long double)> l{minnow_##name##l, ::name##l};         \
    register_pair(#name, [](benchmark::State &s, bool h) { Unary(s, d, h, lo, hi); }, {});  \
    register_pair(#name "f", [](benchmark::State &s, bool h) { Unary(s, f, h, lo, hi); }, {}); \
    register_pair(#name "l", [](benchmark::State &s, bool h) { Unary(s, l, h, lo, hi); }, {}); \
  }
#define REGISTER_BINARY(name, lo, hi)                                                        \
  {                                                                                          \
    static const Pair<double (*)(double, double)> d{minnow_##name, ::name};                  \
    static const Pair<float (*)(float, float)> f{minnow_##name##f, ::name##f};               \
    static const Pair<long double (*)(long double, long double)> l{minnow_##name##l,         \
                                                                   ::name##l};               \
    register_pair(#name, [](benchmark::State &s, bool h) { Binary(s, d, h, lo, hi); }, {});  \
    register_pair(#name "f", [](benchmark::State &s, bool h) { Binary(s, f, h, lo, hi); }, {}); \
    register_pair(#name "l", [](benchmark::State &s, bool h) { Binary(s, l, h, lo, hi); }, {}); \
  }

int main(int argc, char **argv) {
  // The 27 unary and 4 binary rows make 93 pairs.
  MINNOW_BENCH_UNARY(REGISTER_UNARY)
  MINNOW_BENCH_BINARY(REGISTER_BINARY)
  // Many short routines: a short minimum time each keeps the run to a minute.
  static char min_time[] = "--benchmark_min_time=0.02";
  // The extra option goes in ahead of the user's own, so a minimum time given on the command line
  // is parsed later and wins.
  return run_benchmarks(argc, argv, {min_time});
}
