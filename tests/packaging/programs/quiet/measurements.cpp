// SPDX-License-Identifier: MIT
// Statistics of measurements in C++ on the C headers: <cmath>, <cinttypes>,
// <climits>, std::qsort with a comparator, strtol parsing, and the C
// allocator held in a std::unique_ptr.
#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Parses whole numbers from the arguments, or from a built-in list, and prints their statistics.
// The values sit in a malloc block owned by a unique_ptr, whose deleter calls free because delete
// must not be used on such memory. Sorting comes before the summary, since the minimum, maximum
// and median are read by position.
struct FreeDeleter {
  void operator()(void *p) const { std::free(p); }
};

// Subtracting the two comparisons gives -1, 0 or 1; returning x - y as an int would cut a
// difference of 0.5 to 0.
int compare(const void *a, const void *b) {
  const double x = *static_cast<const double *>(a);
  const double y = *static_cast<const double *>(b);
  return (x > y) - (x < y);
}

}  // namespace

int main(int argc, char **argv) {
  static const char *const defaults[] = {"12", "7", "31", "-4", "18", "25"};
  // count is at least 1 either way, which the divisions and v[0] below rely on.
  const int count = argc > 1 ? argc - 1 : static_cast<int>(sizeof defaults / sizeof defaults[0]);
  std::unique_ptr<double, FreeDeleter> values(
      static_cast<double *>(std::malloc(sizeof(double) * static_cast<size_t>(count))));
  if (!values) return 1;
  double *v = values.get();
  for (int i = 0; i < count; i++) {
    const char *text = argc > 1 ? argv[i + 1] : defaults[i];
    char *end;
    long n = std::strtol(text, &end, 10);
    // Text with anything after the number, such as "12x", is stored as 0 and still counts as a
    // value.
    v[i] = *end ? 0.0 : static_cast<double>(n);
  }
  std::qsort(v, static_cast<size_t>(count), sizeof *v, compare);
  double sum = 0, squares = 0;
  for (int i = 0; i < count; i++) {
    sum += v[i];
    squares += v[i] * v[i];
  }
  const double mean = sum / count;
  const double deviation = std::sqrt(squares / count - mean * mean);
  // An even count averages the two middle values: the defaults sort to -4 7 12 18 25 31, giving
  // (12 + 18) / 2 = 15.
  const double median = count % 2 ? v[count / 2] : (v[count / 2 - 1] + v[count / 2]) / 2;
  std::printf("n %d min %g max %g mean %.3f median %.1f deviation %.3f\n", count, v[0],
              v[count - 1], mean, median, deviation);
  std::printf("rounded %.0f, floor %.0f, log2 %.3f, exp %.3e\n", std::round(mean),
              std::floor(mean), std::log2(std::fabs(mean)), std::exp(mean / 10));
  const std::int64_t scaled = static_cast<std::int64_t>(std::llround(mean * 1000));
  // Keeps the low 32 bits and flips the lowest eight: the defaults give 14833, or 0x39f1, which
  // becomes 0x390e.
  const std::uint32_t bits = static_cast<std::uint32_t>(scaled) ^ 0xffu;
  std::printf("scaled %" PRId64 ", bits %" PRIx32 ", INT_MAX %d, %s\n", scaled, bits, INT_MAX,
              std::isfinite(deviation) ? "finite" : "not finite");
  return 0;
}
