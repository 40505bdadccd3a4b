/* SPDX-License-Identifier: MIT */
// Shared by the freestanding test programs (linked with minnow.o and the
// start-up object only): report a value to the tracing test, and pick the
// scenario named by argv[1].
#pragma once

#include "minnow.h"
#include "../support/report_channel.h"

// Writes the 8 bytes of v on the report channel. The tracer keeps the value
// and leaves this write out of the calls it records.
inline void report(long v) {
  static_assert(sizeof v == report_channel::size);
  write(report_channel::descriptor, &v, sizeof v);
}

struct Scenario {
  const char *name;
  void (*run)();
};

inline bool same_name(const char *a, const char *b) {
  while (*a != 0 && *a == *b) {
    a++;
    b++;
  }
  return *a == *b;
}

// Runs the scenario named by argv[1]; exits with 99 when there is none.
template <size_t N>
int run_scenario(int argc, char **argv, const Scenario (&table)[N]) {
  if (argc < 2) return 99;
  for (const Scenario &s : table) {
    if (same_name(s.name, argv[1])) {
      s.run();
      return 0;
    }
  }
  return 99;
}
