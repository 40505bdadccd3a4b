/* SPDX-License-Identifier: MIT */
/* One million short lines on standard output: "printf" writes them with
 * printf (one system call per ordinary byte), "sprintf" formats each into a
 * buffer and writes it with one write. */
#include <stdio.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char **argv) {
  const int use_printf = argc > 1 && strcmp(argv[1], "printf") == 0;
  char line[64];
  for (int i = 0; i < 1000000; i++) {
    if (use_printf) {
      printf("line %d\n", i);
    } else {
      const int n = sprintf(line, "line %d\n", i);
      write(STDOUT_FILENO, line, (size_t)n);
    }
  }
  return 0;
}
