// SPDX-License-Identifier: MIT
// putchar, puts and printf, case by case from console_cases.h: each call is
// followed by a report of its result, so the test can match every call with
// its writes.
// The cases hand printf formats outside its directive set on purpose.
#define MINNOW_UNCHECKED_FORMATS
#include "console_cases.h"
#include "probe.h"

namespace {

#include "../support/odd_formats_begin.h"

#define CALL_AND_REPORT(call, result, ...) report(call);

void worked_examples() { CONSOLE_WORKED_EXAMPLES(CALL_AND_REPORT) }
void printf_cases() { CONSOLE_PRINTF_CASES(CALL_AND_REPORT) }

#include "../support/odd_formats_end.h"

// A text longer than the kernel takes in one write (2,147,479,552 bytes),
// through printf's %s and through puts: both must deliver all of it.
constexpr size_t past_one_write = (2UL << 30) + 4096 + 7;

void text_past_one_write_limit() {
  char *text = static_cast<char *>(malloc(past_one_write + 1));
  if (text == nullptr) exit(98);
  memset(text, 'x', past_one_write);
  text[past_one_write] = 0;
  report(printf("%s", text));
  report(puts(text));
}

const Scenario scenarios[] = {
    {"worked_examples", worked_examples},
    {"printf_cases", printf_cases},
    {"text_past_one_write_limit", text_past_one_write_limit},
};

}  // namespace

extern "C" int main(int argc, char **argv) { return run_scenario(argc, argv, scenarios); }
