/* A %f directive handed an int, which C leaves undefined: no argument of
 * the call is floating-point, so stdio.h picks the integer-only entry point,
 * which ends the program loudly instead of printing something wrong. */
#include <stdio.h>

int main(void) {
  char line[32];
  return snprintf(line, sizeof line, "%d %f", 1, 2);
}
