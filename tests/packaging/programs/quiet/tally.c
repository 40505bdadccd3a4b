/* SPDX-License-Identifier: MIT */
/* Tallies the bytes of a file (itself by default) into classes, using the
 * small set of calls every C library has: open, read, lseek and close,
 * malloc and realloc, the string and memory functions, printf and sprintf
 * with literal and conditional formats, puts and putchar. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

struct tally {
  char label[8];
  long count;
};

static void set_label(struct tally *t, const char *label) {
  memset(t->label, 0, sizeof t->label);
  strncpy(t->label, label, sizeof t->label - 1);
}

int main(int argc, char **argv) {
  const char *path = argc > 1 ? argv[1] : argv[0];
  const int hex = argc > 2 && strcmp(argv[2], "hex") == 0;
  int fd = open(path, O_RDONLY);
  if (fd < 0) {
    printf("cannot open %s\n", path);
    return 1;
  }
  const long size = (long)lseek(fd, 0, SEEK_END);
  lseek(fd, 0, SEEK_SET);

  struct tally tallies[4];
  static const char *const labels[] = {"zero", "text", "high", "other"};
  for (int i = 0; i < 4; i++) {
    set_label(&tallies[i], labels[i]);
    tallies[i].count = 0;
  }
  char *data = NULL;
  size_t used = 0, capacity = 0;
  char chunk[4096];
  int n;
  while ((n = (int)read(fd, chunk, sizeof chunk)) > 0) {
    if (used + (size_t)n > capacity) {
      capacity = (used + (size_t)n) * 2;
      char *grown = realloc(data, capacity);
      if (!grown) return 1;
      data = grown;
    }
    memcpy(data + used, chunk, (size_t)n);
    used += (size_t)n;
  }
  close(fd);
  for (size_t i = 0; i < used; i++) {
    const unsigned char c = (unsigned char)data[i];
    tallies[c == 0 ? 0 : c >= 32 && c < 127 ? 1 : c >= 128 ? 2 : 3].count++;
  }

  struct tally copy;
  memcpy(&copy, &tallies[1], sizeof copy);
  printf("%s: %ld bytes%s\n", path, size, (long)used == size ? "" : " (short read)");
  for (int i = 0; i < 4; i++) {
    char number[24];
    memset(number, 0, sizeof number);
    sprintf(number, "%d", (int)tallies[i].count);
    printf(hex ? "%s 0x%x\n" : "%s %d\n", tallies[i].label, (int)tallies[i].count);
    printf("  (%s of %d)\n", number, (int)strlen(number) + (int)strlen("digits"));
  }
  char line[64];
  memset(line, 0, sizeof line);
  sprintf(line, hex ? "text %c%c %d" : "text %c %d", copy.label[0], copy.label[1], (int)copy.count);
  puts(line);
  const char *elf = used > 4 && memcmp(data, "\177ELF", 4) == 0 ? "ELF" : "not ELF";
  printf("%s, first NUL at %ld, %s\n", elf, (long)(memchr(data, 0, used) ? (char *)memchr(data, 0, used) - data : -1),
         strstr(path, "tally") ? "named tally" : "another name");
  putchar('\n');
  free(data);
  return 0;
}
