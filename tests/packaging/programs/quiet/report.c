/* SPDX-License-Identifier: MIT */
/* A small report of a few accounts: printf, fprintf and snprintf with
 * literal, computed and conditional formats, numbers written into buffers
 * that were cleared first, and lines read back with sscanf. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

struct account {
  const char *owner;
  long long balance;
  unsigned flags;
};

static const struct account accounts[] = {
    {"ada", 1250, 1},
    {"brian", -300, 0},
    {"grace", 987654321012LL, 3},
};

/* A number as hexadecimal or decimal, the way a debug dump and a
 * statement print it. */
static void number_text(char *out, size_t size, int hex, long long value) {
  memset(out, 0, size);
  snprintf(out, size, hex ? "0x%llx" : "%lld", value);
}

static const char *width_format(int wide) { return wide ? "%-12s|%14s|\n" : "%-6s|%8s|\n"; }

int main(int argc, char **argv) {
  const int hex = argc > 1 && strcmp(argv[1], "--hex") == 0;
  char amount[32];
  char flags[16];
  char line[128];
  long long total = 0;

  printf("%d accounts\n", (int)(sizeof accounts / sizeof accounts[0]));
  for (size_t i = 0; i < sizeof accounts / sizeof accounts[0]; i++) {
    const struct account *a = &accounts[i];
    number_text(amount, sizeof amount, hex, a->balance);
    memset(flags, 0, sizeof flags);
    snprintf(flags, sizeof flags, hex ? "0x%llx" : "%lld", (long long)a->flags);
    printf(width_format(strlen(a->owner) > 4), a->owner, amount);
    printf("  flags %s%s\n", flags, a->flags & 2 ? " (audited)" : "");
    total += a->balance;
  }
  fprintf(stdout, "total %lld over %zu accounts, mean %.2f\n", total,
          sizeof accounts / sizeof accounts[0], (double)total / 3.0);
  fprintf(stderr, total < 0 ? "in debt by %lld\n" : "in credit by %lld\n", total < 0 ? -total : total);

  /* A line written, then read back as a record. */
  int n = snprintf(line, sizeof line, "%s %lld %u", accounts[2].owner, accounts[2].balance,
                   accounts[2].flags);
  if (n < 0 || (size_t)n >= sizeof line) return EXIT_FAILURE;
  char owner[16];
  long long balance;
  unsigned bits;
  if (sscanf(line, "%15s %lld %u", owner, &balance, &bits) != 3) return EXIT_FAILURE;
  printf("read back: %s %lld %u (%s)\n", owner, balance, bits,
         balance == accounts[2].balance ? "same" : "different");
  double rate;
  int year;
  if (sscanf("2.75% in 2024", "%lf%% in %d", &rate, &year) == 2)
    printf("rate %g in %d, %5.1f%%\n", rate, year, rate);
  puts(hex ? "(hexadecimal)" : "(decimal)");
  return EXIT_SUCCESS;
}
