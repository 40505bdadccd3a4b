/* SPDX-License-Identifier: MIT */
/* FILE pointers that are no open stream, through the real kernel: built on
 * minnow and on glibc, for stream_checks_test.cpp.
 *
 *   stream_checks sound FOLDER
 *     streams opened, closed, reopened and left open in an order that
 *     reuses closed streams' objects, each call's value reported; the files
 *     in FOLDER and standard output are checked after the program ends
 *   stream_checks double_fclose FOLDER
 *     a stream closed twice (its address reported first)
 *   stream_checks FUNCTION KIND FOLDER
 *     one call of FUNCTION (fclose, fflush, fputc, ...) on a FILE pointer of
 *     KIND, its address reported first: closed (a stream fclose has
 *     closed), standard (stdout, closed), stack (pseudo-random bytes on the
 *     stack) or heap (pseudo-random bytes from malloc). On minnow each ends
 *     in SIGABRT with minnow's line on standard error. */
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

#include "../support/report_channel.h"
#include "../support/xorshift.h"

static void report(long v) {
  if (write(REPORT_CHANNEL_DESCRIPTOR, &v, sizeof v) != (long)sizeof v) _exit(98);
}

static const char *folder;

static const char *at(const char *name) {
  static char paths[2][512];
  static int next;
  char *p = paths[next];
  next ^= 1;
  strcpy(p, folder);
  strcat(p, "/");
  strcat(p, name);
  return p;
}

static void sound(void) {
  FILE *a = fopen(at("a"), "w"), *b = fopen(at("b"), "w"), *c = fopen(at("c"), "w");
  report(a != NULL && b != NULL && c != NULL);
  report(fputs("a1\n", a) >= 0 && fputs("b1\n", b) >= 0 && fputs("c1\n", c) >= 0);
  report(fclose(b));
  FILE *d = fopen(at("d"), "w"); /* on minnow, b's object again */
  report(fputs("d1\n", d));
  report(fclose(a));
  report(fclose(c));
  FILE *e = fopen(at("e"), "w");
  report(fputs("e1\n", e));
  report(freopen(at("missing/e"), "r", e) == NULL); /* e is closed, "e1" written */
  report(fclose(e));                                /* no descriptor left: EOF */
  FILE *f = fopen(at("f"), "w"), *g = fopen(at("g"), "w");
  report(fputs("f1\n", f) >= 0 && fputs("g1\n", g) >= 0 && fputs("d2\n", d) >= 0);
  long appended = 0;
  for (int i = 0; i < 100; i++) {
    FILE *h = fopen(at("h"), "a");
    appended += fprintf(h, "%d\n", i);
    appended += fclose(h);
  }
  report(appended);
  report(setvbuf(stdout, NULL, _IOFBF, 0));
  report(printf("out\n"));
  /* d, f, g and stdout still hold their output: the way out writes it. */
}

static void double_fclose(void) {
  FILE *f = fopen(at("twice"), "w");
  FILE *volatile again = f; /* the same pointer, which the compiler cannot see */
  report((long)f);
  fclose(f);
  fclose(again);
  report(0); /* not reached */
}

static int call_vfprintf(FILE *f, const char *format, ...) {
  va_list args;
  va_start(args, format);
  const int n = vfprintf(f, format, args);
  va_end(args);
  return n;
}

static int call_vfscanf(FILE *f, const char *format, ...) {
  va_list args;
  va_start(args, format);
  const int n = vfscanf(f, format, args);
  va_end(args);
  return n;
}

/* Calls function on f; false when there is no such function. */
static int call(const char *function, FILE *f) {
  static char line[64];
  static char *text;
  static size_t capacity;
  static fpos_t position;
  int n;
#define IS(name) (strcmp(function, name) == 0)
  if (IS("fclose")) fclose(f);
  else if (IS("fflush")) fflush(f);
  else if (IS("fileno")) fileno(f);
  else if (IS("setvbuf")) setvbuf(f, NULL, _IOLBF, 0);
  else if (IS("setbuf")) setbuf(f, NULL);
  else if (IS("freopen")) freopen(at("reopened"), "w", f);
  else if (IS("fputc")) fputc('x', f);
  else if (IS("putc")) putc('x', f);
  else if (IS("fputs")) fputs("x", f);
  else if (IS("fwrite")) fwrite("x", 1, 1, f);
  else if (IS("fprintf")) fprintf(f, "%d", 1);
  else if (IS("vfprintf")) call_vfprintf(f, "%d", 1);
  else if (IS("fgetc")) fgetc(f);
  else if (IS("getc")) getc(f);
  else if (IS("ungetc")) ungetc('x', f);
  else if (IS("fgets")) fgets(line, sizeof line, f);
  else if (IS("fread")) fread(line, 1, 1, f);
  else if (IS("getline")) getline(&text, &capacity, f);
  else if (IS("getdelim")) getdelim(&text, &capacity, ';', f);
  else if (IS("fscanf")) fscanf(f, "%d", &n);
  else if (IS("vfscanf")) call_vfscanf(f, "%d", &n);
  else if (IS("fseek")) fseek(f, 0, SEEK_SET);
  else if (IS("fseeko")) fseeko(f, 0, SEEK_SET);
  else if (IS("ftell")) ftell(f);
  else if (IS("ftello")) ftello(f);
  else if (IS("rewind")) rewind(f);
  else if (IS("fgetpos")) fgetpos(f, &position);
  else if (IS("fsetpos")) fsetpos(f, &position);
  else if (IS("feof")) feof(f);
  else if (IS("ferror")) ferror(f);
  else if (IS("clearerr")) clearerr(f);
  else return 0;
#undef IS
  return 1;
}

/* size bytes of a fixed pseudo-random sequence. */
static void scramble(unsigned char *p, size_t size, unsigned long long seed) {
  struct xorshift random = {seed};
  for (size_t i = 0; i < size; i++) p[i] = (unsigned char)xorshift_next(&random);
}

static int invalid_use(const char *function, const char *kind) {
  unsigned char on_stack[256];
  FILE *f = NULL;
  if (strcmp(kind, "closed") == 0) {
    f = fopen(at("closed"), "w+");
    if (f == NULL || fclose(f) != 0) return 97;
  } else if (strcmp(kind, "standard") == 0) {
    fclose(stdout);
    f = stdout;
  } else if (strcmp(kind, "stack") == 0) {
    scramble(on_stack, sizeof on_stack, 0x57ac4ull);
    f = (FILE *)(void *)on_stack;
  } else if (strcmp(kind, "heap") == 0) {
    unsigned char *block = malloc(256);
    if (block == NULL) return 97;
    scramble(block, 256, 0x4ea9ull);
    f = (FILE *)(void *)block;
  } else {
    return 99;
  }
  report((long)f);
  if (!call(function, f)) return 99;
  return 0; /* the call returned */
}

int main(int argc, char **argv) {
  if (argc < 3) return 99;
  folder = argv[argc - 1];
  if (strcmp(argv[1], "sound") == 0) {
    sound();
    return 0;
  }
  if (strcmp(argv[1], "double_fclose") == 0) {
    double_fclose();
    return 0;
  }
  if (argc < 4) return 99;
  return invalid_use(argv[1], argv[2]);
}
