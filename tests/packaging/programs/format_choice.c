/* SPDX-License-Identifier: MIT */
/* snprintf, dprintf, asprintf, fprintf and sscanf with integers, each
 * argument evaluated once: linked with the integer-only formatter and
 * scanner, or plainly. Built with -DWITH_FLOATS, more calls format and scan
 * doubles (linked plainly). */
#include <stdio.h>

int main(void) {
  char line[64];
  char *text = NULL;
  int n = snprintf(line, sizeof line, "%s|%5d|%-4x|%c|%lu", "ints", -42, 255u, 'z', 7ul);
  dprintf(1, "%s %d\n", line, n);
  n = asprintf(&text, "%0*lld %%", 6, -123LL);
  dprintf(1, "%s %d\n", text, n);
  n = 0;
  snprintf(line, sizeof line, "%d", n++);
  dprintf(1, "once: %s %d\n", line, n);
  int a = 0, b = 0;
  n = sscanf("17 0x1f rest", "%d %i", &a, &b);
  fprintf(stdout, "scanned %d: %d %d\n", n, a, b);
#ifdef WITH_FLOATS
  n = snprintf(line, sizeof line, "%.2f %g %a", 0.125, 1e-5, 1.0);
  dprintf(1, "%s %d\n", line, n);
  double x = 0;
  n = sscanf("2.5e3", "%lf", &x);
  fprintf(stdout, "%d %.1f\n", n, x);
#endif
  return 0;
}
