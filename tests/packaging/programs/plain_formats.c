/* SPDX-License-Identifier: MIT */
/* snprintf with plain literal formats only (plain directives: %d %i %u %o
 * %x %X bare or with l, ll, z, j, t, and %c %s %%): stdio.h sends each call
 * to the plain entry point, so the program links neither the complete
 * directives nor the floating-point conversions. Built with -DWITH_OTHERS,
 * more calls have literal formats that look plain but are not, which must
 * take snprintf itself (a plain entry point would end the program). */
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <unistd.h>

static void out(const char *line, int n) {
  write(1, line, (size_t)n);
  write(1, "\n", 1);
}

int main(int argc, char **argv) {
  char line[128];
  (void)argv;
  out(line, snprintf(line, sizeof line, "%d %i %u %o %x %X|%c|%s|%s|%%", -2147483647 - 1, argc,
                     4000000000u, 8u, 255u, 255u, 'q', "text", (char *)NULL));
  out(line, snprintf(line, sizeof line, "%ld %lli %zu %jx %tX %lo", -9223372036854775807L - 1,
                     -5LL, (size_t)-1, (uintmax_t)48879, (ptrdiff_t)-1, 8ul));
  out(line, snprintf(line, sizeof line, "100%% %%d %%%d%%", 7));
  const int n = snprintf(line, 5, "%s", "cut short");
  out(line, line[4] == 0 ? 4 : 0);
  out(n == 9 ? "counted" : "wrong", n == 9 ? 7 : 5);
  out(snprintf(NULL, 0, "%u-%u", 12u, 345u) == 6 ? "counted" : "wrong", 7);
#ifdef WITH_OTHERS
  out(line, snprintf(line, sizeof line, "%5d|%-3s|%hd|%hhx|%p|%lc", 42, "x", (short)-1, 511,
                     (void *)0, (unsigned)'w'));
  out(line, snprintf(line, sizeof line, "%%%5d|%.0d|%+i|%#x|%ls", 3, 0, 4, 255, L"wide"));
  out(line, snprintf(line, sizeof line, "%%%%%d %lc %.2s", 9, (unsigned)'a', "abc"));
#endif
  return 0;
}
