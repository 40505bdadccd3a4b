/* SPDX-License-Identifier: MIT */
// What every benchmark program here shares: a pair of routines (minnow's and
// the host's), the side a run calls through an opaque pointer, a reporter
// that ends with minnow's time over the host's for each routine, and the
// defaults of a run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

template <class F>
struct Pair {
  F minnow, host;
};

template <class F>
F side(const Pair<F> &pair, bool host) {
  F f = host ? pair.host : pair.minnow;
  benchmark::DoNotOptimize(f);  // an opaque pointer: no inlining, no folding
  return f;
}

// Prints the usual console output, then one line per routine and size with
// the ratio of minnow's time to the host's.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run> &runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &r : runs) {
      // With repetitions, the median stands for the benchmark.
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
      times_[r.run_name.function_name + "/" + r.run_name.args] = r.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-28s %12s %12s %8s\n", "routine", "minnow (ns)", "host (ns)", "ratio");
    for (const auto &[name, mine] : times_) {
      if (name.rfind("minnow/", 0) != 0) continue;
      std::string rest = name.substr(7);
      if (!rest.empty() && rest.back() == '/') rest.pop_back();
      const auto host = times_.find("host/" + name.substr(7));
      if (host == times_.end()) continue;
      std::printf("%-28s %12.2f %12.2f %8.2f\n", rest.c_str(), mine, host->second, mine / host->second);
    }
  }

 private:
  std::map<std::string, double> times_;
};

template <class F>
void register_pair(const char *name, F f, std::initializer_list<long> sizes) {
  for (bool host : {false, true}) {
    auto *b = benchmark::RegisterBenchmark((std::string(host ? "host/" : "minnow/") + name).c_str(),
                                           [f, host](benchmark::State &s) { f(s, host); });
    for (long n : sizes) b->Arg(n);
  }
}

// Unless told otherwise: five repetitions in random interleaving, so that a
// change of clock speed during the run hits minnow and the host alike, and
// the median of each.
inline std::vector<char *> with_defaults(int argc, char **argv) {
  static char repetitions[] = "--benchmark_repetitions=5";
  static char interleaving[] = "--benchmark_enable_random_interleaving=true";
  static char aggregates[] = "--benchmark_report_aggregates_only=true";
  std::vector<char *> args(argv, argv + argc);
  bool given = false;
  for (int i = 1; i < argc; i++) given |= std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0;
  if (!given) args.insert(args.begin() + 1, {repetitions, interleaving, aggregates});
  return args;
}

// Runs the registered benchmarks with the defaults above and any extra
// options, reporting the ratios.
inline int run_benchmarks(int argc, char **argv, std::vector<char *> extra = {}) {
  std::vector<char *> args = with_defaults(argc, argv);
  args.insert(args.begin() + 1, extra.begin(), extra.end());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
