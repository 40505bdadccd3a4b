// Shared by the freestanding test programs (linked with minnow.o and the
// start-up object only): report a value to the tracing test, and pick the
// scenario named by argv[1].
#pragma once

#include "minnow.h"

// Writes the 8 bytes of v to descriptor 3. The tracing harness reads them
// out of the trace and leaves these writes out of the calls it checks.
inline void report(long v) { write(3, &v, sizeof v); }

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
