/* snprintf, dprintf and asprintf with integers, each argument evaluated
 * once: linked with the integer-only formatter, or plainly. Built with
 * -DWITH_FLOATS, one more call formats doubles (linked plainly). */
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
#ifdef WITH_FLOATS
  n = snprintf(line, sizeof line, "%.2f %g %a", 0.125, 1e-5, 1.0);
  dprintf(1, "%s %d\n", line, n);
#endif
  return 0;
}
