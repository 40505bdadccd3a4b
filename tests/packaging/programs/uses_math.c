/* Reaches for a header minnow does not have: must fail to compile. */
#include <math.h>

int main(void) { return (int)sqrt(4.0); }
