// SPDX-License-Identifier: MIT
// The allocator's scenarios from heap_cases.h: each case's value is reported
// right after it (pointers as numbers), so the test can match every case with
// its system calls.
#include "heap_cases.h"
#include "probe.h"

namespace {

using ::report;
void report(const void *p) { report(reinterpret_cast<long>(p)); }

char outside[16] = "kept";

char *fill(void *block, int n, char first) {
  char *p = static_cast<char *>(block);
  for (int i = 0; i < n; i++) p[i] = static_cast<char>(first + i % 26);
  return p;
}

unsigned char *mark(void *block) {
  unsigned char *p = static_cast<unsigned char *>(block);
  for (int i = 0; i < 16; i++) p[i] = 0xAA;
  return p;
}

#define RUN_AND_REPORT(expression, ...) report(expression);
#define DEFINE_SCENARIO(name)          \
  void name() {                        \
    char *p = nullptr, *q = nullptr;   \
    unsigned char *end = nullptr;      \
    (void)p, (void)q, (void)end;       \
    name##_CASES(RUN_AND_REPORT)       \
  }
HEAP_SCENARIOS(DEFINE_SCENARIO)

#define SCENARIO_ENTRY(name) {#name, name},
const Scenario scenarios[] = {HEAP_SCENARIOS(SCENARIO_ENTRY)};

}  // namespace

extern "C" int main(int argc, char **argv) { return run_scenario(argc, argv, scenarios); }
