/* SPDX-License-Identifier: MIT */
/*
 * time.h: clocks, sleeping, calendar time and time zones (the standard
 * layer: members of libminnow.a outside minnow.o).
 *
 * clock_gettime, clock_getres and nanosleep are the system calls, failing
 * with -1 and errno. time and timespec_get read CLOCK_REALTIME; clock is the
 * process's CPU time (CLOCK_PROCESS_CPUTIME_ID) in microseconds, as glibc's.
 *
 * Local time follows TZ as glibc reads it: unset means /etc/localtime; an
 * empty TZ means Universal; otherwise TZ (a leading ':' dropped) names a
 * TZif file, absolute or under $TZDIR or /usr/share/zoneinfo, and failing
 * that is read as a POSIX TZ string ("EST5EDT,M3.2.0,M11.1.0",
 * "<+0530>-5:30"); a DST name with no rule takes the United States' rule
 * (M3.2.0,M11.1.0). A damaged string keeps what was read before the fault,
 * as in glibc ("EST5EDT,M3.2.0,garbage" is EST and EDT, with DST from March
 * to the year's end; "garbage" is UTC named "garbage"), and when nothing
 * was named and no file is there the zone is UTC. In secure mode (a
 * set-user-ID or set-group-ID program) TZ names no file holding "../", nor
 * one from '/' other than /etc/localtime and those under
 * /usr/share/zoneinfo, as in glibc. TZif files of every version are read:
 * the 64-bit data of version 2 and later, and the footer's TZ string for
 * times past the last transition. The zone in use and the three used
 * before it stay loaded, so a program switching TZ among a few rereads
 * nothing, and one using ever new zones keeps its memory; the names
 * tzname and tm_zone point at stay valid for the life of the process.
 * Every local-time call looks at TZ again, so a change of TZ takes effect
 * without tzset.
 *
 * Where minnow differs from glibc: leap-second data in a TZif file ("right/"
 * zones) is ignored; a DST name with no rule takes the United States' rule
 * where glibc takes the changes of /usr/share/zoneinfo/posixrules when there
 * is one (America/New_York on Debian), moved to the string's offsets: the
 * two differ before 2007, and glibc 2.36 ends DST hours early there
 * (2024-11-03 02:00 UTC instead of 06:00); tzname, timezone and daylight change only on tzset and
 * the local-time calls, never with the time converted; mktime resolves a time
 * repeated by a backward change with tm_isdst -1 to the earlier of the two
 * instants, whatever an earlier call did. struct tm always names its two
 * extra fields tm_gmtoff and tm_zone. strftime works in the C locale
 * and takes glibc's flags _ - 0 ^ # and field widths; E and O change
 * nothing there, and go with glibc's conversions only (E with c C x X y Y
 * and a few more, O with the numeric ones): any other pairing, like an
 * unknown letter, is copied as written, padded to its width, as glibc does.
 */
#ifndef MINNOW_TIME_H
#define MINNOW_TIME_H
#pragma GCC system_header
#include "bits/minnow.h"

#ifdef MINNOW_HOSTED_CXX
#if defined(__has_include_next)
#if __has_include_next(<time.h>)
#define MINNOW_TIME_H_FROM_HOST 1
#include_next <time.h>
#endif
#endif
#endif

#ifndef MINNOW_TIME_H_FROM_HOST

#include <stddef.h>
#include "bits/time_types.h"

typedef long clock_t;
typedef int clockid_t;

struct tm {
  int tm_sec;
  int tm_min;
  int tm_hour;
  int tm_mday;
  int tm_mon;
  int tm_year;
  int tm_wday;
  int tm_yday;
  int tm_isdst;
  long tm_gmtoff;
  const char *tm_zone;
};

#define CLOCKS_PER_SEC ((clock_t)1000000)
#define TIME_UTC 1

#define CLOCK_REALTIME 0
#define CLOCK_MONOTONIC 1
#define CLOCK_PROCESS_CPUTIME_ID 2
#define CLOCK_THREAD_CPUTIME_ID 3
#define CLOCK_MONOTONIC_RAW 4
#define CLOCK_REALTIME_COARSE 5
#define CLOCK_MONOTONIC_COARSE 6
#define CLOCK_BOOTTIME 7

#ifdef __cplusplus
extern "C" {
#endif

extern char *tzname[2];
extern long timezone;
extern int daylight;

time_t time(time_t *tloc);
clock_t clock(void);
double difftime(time_t end, time_t start);
int timespec_get(struct timespec *ts, int base);
int clock_gettime(clockid_t clock_id, struct timespec *ts);
int clock_getres(clockid_t clock_id, struct timespec *res);
int nanosleep(const struct timespec *request, struct timespec *remaining);

struct tm *gmtime(const time_t *t);
struct tm *gmtime_r(const time_t *__restrict t, struct tm *__restrict result);
struct tm *localtime(const time_t *t);
struct tm *localtime_r(const time_t *__restrict t, struct tm *__restrict result);
time_t mktime(struct tm *tm);
time_t timegm(struct tm *tm);
void tzset(void);

size_t strftime(char *__restrict s, size_t max, const char *__restrict format,
                const struct tm *__restrict tm);
char *asctime(const struct tm *tm);
char *asctime_r(const struct tm *__restrict tm, char *__restrict buf);
char *ctime(const time_t *t);
char *ctime_r(const time_t *__restrict t, char *__restrict buf);

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_TIME_H_FROM_HOST */

#endif /* MINNOW_TIME_H */
