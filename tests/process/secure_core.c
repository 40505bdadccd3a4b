/* SPDX-License-Identifier: MIT */
/* The exact core's open in a set-user-ID program: built in the exact core
 * (its open and printf are minnow.o's) and on glibc, installed set-user-ID
 * root by secure_test.cpp and run by an ordinary user with stdout closed.
 * It opens argv[1] for appending, prints a line on stdout and reports, on
 * descriptor 9, the descriptor its open got. */
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

int main(int argc, char **argv) {
  char line[32];
  int fd;
  if (argc < 2) return 2;
  fd = open(argv[1], O_WRONLY | O_APPEND);
  printf("text printed on stdout\n");
  write(9, line, (unsigned long)sprintf(line, "first open: %d\n", fd));
  return 0;
}
