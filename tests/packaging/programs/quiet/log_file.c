/* SPDX-License-Identifier: MIT */
/* Writes a log file with stdio streams and reads it back: fopen, fprintf,
 * fputs and fputc, fwrite and fread of records, fseek and ftell, fgets and
 * getline, feof and ferror. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

struct record {
  int id;
  double value;
};

int main(void) {
  char path[] = "/tmp/quiet-log-XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return 1;
  FILE *out = fdopen(fd, "w+");
  if (!out) return 1;
  setvbuf(out, NULL, _IOFBF, 4096);
  for (int i = 0; i < 3; i++) fprintf(out, "[%02d] %s\n", i, i % 2 ? "warning" : "info");
  fputs("end of text\n", out);
  fputc('#', out);
  fputc('\n', out);
  const long records_at = ftell(out);
  const struct record records[2] = {{1, 0.5}, {2, -1.25}};
  if (fwrite(records, sizeof records[0], 2, out) != 2) return 1;
  fflush(out);

  rewind(out);
  char line[64];
  int lines = 0;
  while (fgets(line, sizeof line, out) && line[0] != '#') {
    line[strcspn(line, "\n")] = '\0';
    printf("line %d: %s\n", ++lines, line);
  }
  fseek(out, records_at, SEEK_SET);
  struct record back[2];
  size_t got = fread(back, sizeof back[0], 2, out);
  printf("%zu records: %d %.2f, %d %.2f\n", got, back[0].id, back[0].value, back[1].id,
         back[1].value);
  printf("at end: %d, error: %d\n", fgetc(out) == EOF && feof(out), ferror(out));
  fclose(out);

  FILE *in = fopen(path, "r");
  if (!in) return 1;
  char *text = NULL;
  size_t capacity = 0;
  ssize_t length;
  int warnings = 0;
  while ((length = getline(&text, &capacity, in)) > 0)
    if (strstr(text, "warning")) warnings++;
  free(text);
  fclose(in);
  remove(path);
  printf("%d warning lines\n", warnings);
  return 0;
}
