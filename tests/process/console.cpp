// putchar, puts and printf, case by case from console_cases.h: each call is
// followed by a report of its result, so the test can match every call with
// its writes.
#include "console_cases.h"
#include "probe.h"

namespace {

#define CALL_AND_REPORT(call, result, ...) report(call);

void worked_examples() { CONSOLE_WORKED_EXAMPLES(CALL_AND_REPORT) }
void printf_cases() { CONSOLE_PRINTF_CASES(CALL_AND_REPORT) }

const Scenario scenarios[] = {
    {"worked_examples", worked_examples},
    {"printf_cases", printf_cases},
};

}  // namespace

extern "C" int main(int argc, char **argv) { return run_scenario(argc, argv, scenarios); }
