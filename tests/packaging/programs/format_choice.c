/* Which formatter the calls reach, and each argument evaluated once. Built
 * as it is, every call passes integers only, so stdio.h picks the
 * integer-only entry points and the program links no floating-point
 * conversion. Built with -DPARENTHESES, one more call names snprintf in
 * parentheses, which stdio.h cannot look into: the program then links the
 * floating-point conversions, whatever the call passes. */
#include <stdio.h>

int main(void) {
  char line[64];
  char *text = NULL;
  int n = snprintf(line, sizeof line, "%s|%5d|%-4x|%c|%lu", "ints", -42, 255u, 'z', 7ul);
  dprintf(1, "%s %d\n", line, n);
  n = asprintf(&text, "%0*lld %%", 6, -123LL);
  dprintf(1, "%s %d\n", text, n);
  /* stdio.h looks at the arguments' types only: each is evaluated once. */
  n = 0;
  snprintf(line, sizeof line, "%d", n++);
  dprintf(1, "once: %s %d\n", line, n);
#ifdef PARENTHESES
  n = (snprintf)(line, sizeof line, "%.2f %g %a", 0.125, 1e-5, 1.0);
  dprintf(1, "%s %d\n", line, n);
#endif
  return 0;
}
