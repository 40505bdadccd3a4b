/* SPDX-License-Identifier: MIT */
/* A C program on minnow: prints its arguments, exits with 40 + twice(argc). */
#include <minnow.h>

int twice(int n);

int main(int argc, char **argv) {
  for (int i = 0; i < argc; i++) printf("argv[%d]=%s\n", i, argv[i]);
  return 40 + twice(argc);
}
