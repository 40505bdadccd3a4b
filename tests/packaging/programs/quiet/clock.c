/* SPDX-License-Identifier: MIT */
/* Prints dates: a fixed moment through gmtime_r and strftime, the current
 * time and the monotonic clock, a nap with nanosleep, mktime and difftime. */
#include <stdio.h>
#include <string.h>
#include <time.h>

/* Formats a fixed UTC moment, adds 40 days to it through mktime, times a short sleep and checks
   the current year. The fixed moment makes the formatted text repeatable. */
int main(void) {
  const time_t moment = 1700000000;
  struct tm parts;
  if (!gmtime_r(&moment, &parts)) return 1;
  char text[64];
  /* strftime returns 0 when the result does not fit, and the buffer is then not to be read. */
  size_t n = strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S (%a, day %j)", &parts);
  printf("%s [%zu bytes]\n", n ? text : "too long", n);
  strftime(text, sizeof text, "%d/%m/%y %I:%M %p", &parts);
  printf("%s, weekday %d, year day %d\n", text, parts.tm_wday, parts.tm_yday);

  struct tm later = parts;
  /* Day 14 + 40 = 54 of November is out of range on purpose; mktime normalises it to 24 December
     and rewrites the fields, so tm_mon is read afterwards. */
  later.tm_mday += 40;
  later.tm_isdst = 0;
  const time_t local_moment = mktime(&parts);
  const time_t local_later = mktime(&later);
  printf("40 days later: %.0f seconds, month %d\n", difftime(local_later, local_moment),
         later.tm_mon + 1);

  struct timespec start, end;
  clock_gettime(CLOCK_MONOTONIC, &start);
  const struct timespec nap = {0, 2 * 1000 * 1000};
  nanosleep(&nap, NULL);
  clock_gettime(CLOCK_MONOTONIC, &end);
  /* The nanosecond difference may be negative and the seconds make up for it: 1.999 s to 2.002 s
     is 1000000000 - 997000000 = 3000000. */
  const long long elapsed =
      (long long)(end.tv_sec - start.tv_sec) * 1000000000LL + (end.tv_nsec - start.tv_nsec);
  printf("slept %s 2 ms\n", elapsed >= 2000000 ? "at least" : "less than");

  const time_t now = time(NULL);
  struct tm today;
  memset(&today, 0, sizeof today);
  gmtime_r(&now, &today);
  printf("now is after 2023: %s\n", today.tm_year + 1900 > 2023 ? "yes" : "no");
  return 0;
}
