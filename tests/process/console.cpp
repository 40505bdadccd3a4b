// Scenarios for putchar, puts and printf. Each call's result is reported
// right after it, so the test can match every call with its writes.
#include "probe.h"

namespace {

void worked_examples() {
  report(printf("   十进制: %d\n", 12345));
  report(printf("   十六进制: 0x%x\n", 0xDEADBEEFu));
  report(printf("%u%d", 7));
  report(printf("%c", 0));
  report(printf("%s", ""));
  report(printf(""));
  report(puts(""));
  report(puts("Hello"));
  report(putchar(321));
  report(putchar(-1));
}

// The same order as the expectations in tests/process/console_test.cpp.
void printf_edge_cases() {
  report(printf("abc"));
  report(printf("%%"));
  report(printf("%d", 0));
  report(printf("%d", -6789));
  report(printf("%d", -2147483647 - 1));
  report(printf("%i|%i", 2147483647, -1));
  report(printf("%x|%x|%x", -1, 255, 10));
  report(printf("%ld", -9223372036854775807L - 1));
  report(printf("%ld", 9223372036854775807L));
  report(printf("%lx%lu%li%d", 5));
  report(printf("%lld", 5L));
  report(printf("%5d", 5));
  report(printf("%u%p%f%o%X%-%.%*%#|%d", 9));
  report(printf("%s|%s", static_cast<const char *>(nullptr), "ok"));
  report(printf("%c%c", 321, 'z'));
  report(printf("%\xe5\x8a\xa8!"));
  report(printf("%d %s", 1, "two", 3, "four"));
  report(printf("a%"));
  report(printf("a%l"));
  report(printf("%lz%d", 4));
}

const Scenario scenarios[] = {
    {"worked_examples", worked_examples},
    {"printf_edge_cases", printf_edge_cases},
};

}  // namespace

extern "C" int main(int argc, char **argv) { return run_scenario(argc, argv, scenarios); }
