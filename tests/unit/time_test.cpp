// SPDX-License-Identifier: MIT
// time.h and sys/time.h against glibc: the clocks agree with the host's,
// sleeps last at least as long as asked, and calendar time (gmtime, timegm,
// localtime, mktime, tzname, strftime, asctime, ctime) matches glibc's field
// for field and byte for byte, in several zones, across DST changes and far
// from today. Both libraries read the same TZ: each side's environment is
// given it (setenv and minnow_setenv).
#include <gtest/gtest.h>

#include <sys/time.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "minnow_renamed.h"

// Zones are read into minnow's heap, which shares the program break with
// glibc's: sscanf_test.cpp, in the same program, reserves glibc's heap
// before any test runs so that the two never overlap.

namespace {

using std::string;

// minnow's struct tm has glibc's layout, so one can stand for the other.
static_assert(sizeof(minnow_tm) == sizeof(tm));
// Equal sizes alone would not show two fields swapped, so offsets are pinned as well. as_minnow
// and the second describe copy raw bytes between the two structs and depend on this.
static_assert(offsetof(minnow_tm, tm_isdst) == offsetof(tm, tm_isdst));
static_assert(offsetof(minnow_tm, tm_gmtoff) == offsetof(tm, tm_gmtoff));
static_assert(offsetof(minnow_tm, tm_zone) == offsetof(tm, tm_zone));
// Size is all that is compared for these two: the tests read them field by field and never copy
// bytes from one to the other.
static_assert(sizeof(minnow_timespec) == sizeof(timespec));
static_assert(sizeof(minnow_timeval) == sizeof(timeval));

// Copies the tm_zone pointer along with the numbers, so the result still points at the text the
// host's struct pointed at.
minnow_tm as_minnow(const tm &t) {
  minnow_tm m;
  std::memcpy(&m, &t, sizeof m);
  return m;
}

// Folds the whole struct into one string, so a single comparison covers all the fields and a
// failure prints both times in full. The zone name goes in as text, because the two libraries hold
// it at different addresses.
string describe(const tm &t) {
  char text[160];
  std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d wday %d yday %d isdst %d gmtoff %ld %s",
                t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_wday,
                t.tm_yday, t.tm_isdst, t.tm_gmtoff, t.tm_zone != nullptr ? t.tm_zone : "(null)");
  return text;
}

string describe(const minnow_tm &m) {
  tm t;
  std::memcpy(&t, &m, sizeof t);
  return describe(t);
}

// Widens the seconds before multiplying: 2 s and 5 ns give 2000000005. An int64_t of nanoseconds
// reaches about 292 years either side of the clock's zero, enough for the real-time clock.
int64_t now_ns(clockid_t id) {
  timespec ts;
  clock_gettime(id, &ts);
  return int64_t{ts.tv_sec} * 1000000000 + ts.tv_nsec;
}

// An environment variable on both sides (null: unset).
// mktime of localtime's fields, host (glibc's, in zone, for the instant t):
// with the DST flag they have, a repeated wall time is still one instant and
// gives t back; with the flag unknown, compared with glibc's mktime where
// the wall time happens once (no instant `steps` seconds away reads the
// same).
void expect_mktime_inverts(const char *zone, time_t t, const tm &host,
                           std::initializer_list<time_t> steps) {
  minnow_tm mine = as_minnow(host);
  mine.tm_wday = mine.tm_yday = 99;
  ASSERT_EQ(minnow_mktime(&mine), t) << zone << " " << describe(host);
  ASSERT_EQ(describe(mine), describe(host)) << zone;
  for (const time_t step : steps) {
    const time_t other = t + step;
    tm near{};
    if (localtime_r(&other, &near) != nullptr && near.tm_hour == host.tm_hour &&
        near.tm_min == host.tm_min && near.tm_mday == host.tm_mday)
      return;
  }
  tm unknown = host;
  unknown.tm_isdst = -1;
  minnow_tm mine_unknown = as_minnow(unknown);
  const time_t expected = mktime(&unknown);
  ASSERT_EQ(minnow_mktime(&mine_unknown), expected) << zone << " " << describe(host);
  ASSERT_EQ(describe(mine_unknown), describe(unknown)) << zone;
}

// An environment variable on both sides (null: unset).
void set_both(const char *name, const char *value) {
  // Each library keeps an environment of its own, so a change made on one side is invisible to the
  // other and both must be told.
  if (value == nullptr) {
    unsetenv(name);
    minnow_unsetenv(name);
  } else {
    setenv(name, value, 1);
    minnow_setenv(name, value, 1);
  }
}

// TZ on both sides, and tzset on both.
void use_zone(const char *tz) {
  // The variable has to be in place before either tzset runs, since tzset is what turns TZ into
  // the current zone.
  set_both("TZ", tz);
  tzset();
  minnow_tzset();
}

// Puts TZ back on both sides when a test ends, also when a failed ASSERT returns early. The value
// is kept as a copy because a later setenv may invalidate the pointer getenv gave, and the flag
// tells an unset TZ from an empty one, which mean different zones.
struct ZoneGuard {
  string saved;
  bool had;
  ZoneGuard() : had(std::getenv("TZ") != nullptr) {
    if (had) saved = std::getenv("TZ");
  }
  ~ZoneGuard() { use_zone(had ? saved.c_str() : nullptr); }
};

// --- clocks ---

TEST(Clocks, ClockGettimeFallsBetweenTwoReadingsOfTheHost) {
  for (clockid_t id : {CLOCK_REALTIME, CLOCK_MONOTONIC, CLOCK_BOOTTIME, CLOCK_MONOTONIC_RAW}) {
    // The order is the test: a host reading, minnow's, then another host reading. For
    // CLOCK_REALTIME this relies on nobody setting the clock back in between.
    const int64_t before = now_ns(id);
    minnow_timespec mine;
    ASSERT_EQ(minnow_clock_gettime(id, &mine), 0) << id;
    const int64_t after = now_ns(id);
    const int64_t value = int64_t{mine.tv_sec} * 1000000000 + mine.tv_nsec;
    EXPECT_LE(before, value) << id;
    EXPECT_LE(value, after) << id;
    EXPECT_GE(mine.tv_nsec, 0);
    EXPECT_LT(mine.tv_nsec, 1000000000);
  }
}

// The coarse clocks advance once per kernel tick, 4 ms at 250 Hz for instance, so an
// implementation that answered 1 ns for every clock would fail here.
TEST(Clocks, ClockGetresMatchesTheHost) {
  for (clockid_t id : {CLOCK_REALTIME, CLOCK_MONOTONIC, CLOCK_PROCESS_CPUTIME_ID,
                       CLOCK_REALTIME_COARSE, CLOCK_MONOTONIC_COARSE}) {
    timespec host;
    minnow_timespec mine;
    ASSERT_EQ(clock_getres(id, &host), 0);
    ASSERT_EQ(minnow_clock_getres(id, &mine), 0);
    EXPECT_EQ(mine.tv_sec, host.tv_sec) << id;
    EXPECT_EQ(mine.tv_nsec, host.tv_nsec) << id;
  }
}

TEST(Clocks, UnknownClockFailsWithEinval) {
  // minnow has its own errno, reached through minnow___errno_location. It is cleared before each
  // call so that an EINVAL left by the first cannot satisfy the check on the second.
  minnow_timespec ts;
  *minnow___errno_location() = 0;
  EXPECT_EQ(minnow_clock_gettime(12345, &ts), -1);
  EXPECT_EQ(*minnow___errno_location(), EINVAL);
  *minnow___errno_location() = 0;
  EXPECT_EQ(minnow_clock_getres(-99, &ts), -1);
  EXPECT_EQ(*minnow___errno_location(), EINVAL);
}

// The host's time() reads the coarse clock, which can trail CLOCK_REALTIME by a tick
// across a second boundary; the bounds come from the fine clock minnow reads.
TEST(Clocks, TimeGettimeofdayAndTimespecGetAgreeWithTheHost) {
  const auto realtime_seconds = [] {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec;
  };
  const time_t before = realtime_seconds();
  time_t stored = 0;
  const time_t mine = minnow_time(&stored);
  minnow_timeval tv;
  // The 99s must be overwritten for the zero checks below to pass, which shows that the call fills
  // the struct in. The word struct is required because minnow_timezone is also a variable, the
  // counterpart of glibc's timezone.
  struct minnow_timezone zone {
    99, 99
  };
  ASSERT_EQ(minnow_gettimeofday(&tv, &zone), 0);
  minnow_timespec ts;
  ASSERT_EQ(minnow_timespec_get(&ts, TIME_UTC), TIME_UTC);
  const time_t after = realtime_seconds();
  EXPECT_EQ(stored, mine);
  // All three readings were taken between the two host readings, so each must lie in that range,
  // to the second and with both ends allowed.
  for (time_t seconds : {mine, tv.tv_sec, ts.tv_sec}) {
    EXPECT_LE(before, seconds);
    EXPECT_LE(seconds, after);
  }
  EXPECT_GE(tv.tv_usec, 0);
  EXPECT_LT(tv.tv_usec, 1000000);
  EXPECT_EQ(zone.tz_minuteswest, 0);
  EXPECT_EQ(zone.tz_dsttime, 0);
  EXPECT_EQ(minnow_time(nullptr) >= mine, true);
  EXPECT_EQ(minnow_gettimeofday(&tv, nullptr), 0);
  // TIME_UTC is nonzero, and timespec_get returns the base on success, so 0 is free to mean
  // failure.
  EXPECT_EQ(minnow_timespec_get(&ts, 0), 0);
}

TEST(Clocks, ClockCountsTheProcessCpuTimeInMicroseconds) {
  const clock_t before = clock();
  // Being volatile, the variable forces the loop to run and burn CPU time; otherwise the compiler
  // could drop it and the process might have too little time on the clock for the last check.
  volatile uint64_t spin = 0;
  for (int i = 0; i < 20000000; ++i) spin = spin + static_cast<uint64_t>(i);
  const clock_t mine = minnow_clock();
  const clock_t after = clock();
  EXPECT_LE(before, mine);
  EXPECT_LE(mine, after);
  EXPECT_GT(mine, 0);
}

TEST(Clocks, DifftimeIsTheExactDifference) {
  // The extremes do not fit a subtraction in time_t: INT64_MAX - (-1) is 2^63, one more than an
  // int64_t holds. The results are compared exactly, so a rounding different from glibc's fails
  // too.
  const struct {
    time_t end, start;
  } cases[] = {{0, 0}, {10, 3}, {3, 10}, {INT64_MAX, INT64_MIN}, {INT64_MIN, INT64_MAX},
               {INT64_MAX, -1}, {-1, INT64_MAX}, {1700000000, -1700000000}};
  for (const auto &c : cases) EXPECT_EQ(minnow_difftime(c.end, c.start), difftime(c.end, c.start));
}

// --- sleeping ---

TEST(Sleeping, NanosleepUsleepAndSleepLastAtLeastTheTimeAsked) {
  // Elapsed time is taken from the monotonic clock, which setting the date does not move. Only
  // lower bounds are checked, because a busy machine may wake a sleeper late by any amount.
  int64_t start = now_ns(CLOCK_MONOTONIC);
  minnow_timespec request{0, 30000000}, left{7, 7};
  ASSERT_EQ(minnow_nanosleep(&request, &left), 0);
  EXPECT_GE(now_ns(CLOCK_MONOTONIC) - start, 30000000);

  start = now_ns(CLOCK_MONOTONIC);
  ASSERT_EQ(minnow_usleep(25000), 0);
  EXPECT_GE(now_ns(CLOCK_MONOTONIC) - start, 25000000);

  start = now_ns(CLOCK_MONOTONIC);
  ASSERT_EQ(minnow_sleep(1), 0u);
  EXPECT_GE(now_ns(CLOCK_MONOTONIC) - start, 1000000000);

  EXPECT_EQ(minnow_sleep(0), 0u);
}

TEST(Sleeping, NanosleepRejectsAnInvalidRequest) {
  // Nanoseconds must lie in 0 to 999999999, so the first two requests miss the range by one at
  // either end; the third has negative seconds.
  for (minnow_timespec request : {minnow_timespec{0, 1000000000}, minnow_timespec{0, -1},
                                  minnow_timespec{-1, 0}}) {
    *minnow___errno_location() = 0;
    EXPECT_EQ(minnow_nanosleep(&request, nullptr), -1);
    EXPECT_EQ(*minnow___errno_location(), EINVAL);
  }
  *minnow___errno_location() = 0;
  EXPECT_EQ(minnow_usleep(1000000), 0);  // exactly one second is a valid request
}

// An empty handler is enough. Without one, SIGALRM's default action would end the process, and an
// ignored signal would not interrupt the sleep.
void on_alarm(int) {}

TEST(Sleeping, ASignalCutsSleepShortAndTheRestIsReported) {
  struct sigaction action {};
  action.sa_handler = on_alarm;  // no SA_RESTART: the sleep ends with EINTR
  struct sigaction old {};
  ASSERT_EQ(sigaction(SIGALRM, &action, &old), 0);
  itimerval timer{};
  // Fires once after 300 ms: it_interval stays zero, so the timer does not repeat and has to be
  // armed again before the nanosleep half of the test.
  timer.it_value.tv_usec = 300000;
  ASSERT_EQ(setitimer(ITIMER_REAL, &timer, nullptr), 0);
  const int64_t start = now_ns(CLOCK_MONOTONIC);
  const unsigned left = minnow_sleep(5);
  const int64_t slept = now_ns(CLOCK_MONOTONIC) - start;
  EXPECT_EQ(left, 5u);  // 4.7 seconds left, to the nearest second
  EXPECT_LT(slept, 4000000000);

  ASSERT_EQ(setitimer(ITIMER_REAL, &timer, nullptr), 0);
  minnow_timespec request{5, 0}, remaining{0, 0};
  *minnow___errno_location() = 0;
  EXPECT_EQ(minnow_nanosleep(&request, &remaining), -1);
  EXPECT_EQ(*minnow___errno_location(), EINTR);
  // About 5 - 0.3 = 4.7 s should be left. The bound of 4 s leaves room for a late wake-up, and the
  // zeros in remaining would fail it if nothing were written.
  EXPECT_GT(remaining.tv_sec * 1000000000L + remaining.tv_nsec, 4000000000L);
  sigaction(SIGALRM, &old, nullptr);
}

// --- UTC ---

// Times across the whole range a year fits in: both ends of 32-bit time,
// leap days, century years, before year 0 and far beyond 9999.
std::vector<time_t> wide_times() {
  // Several entries sit on either side of a boundary. 951782400 and 951868799 are the first and
  // last second of 29 February 2000, and 253402300799 ends the year 9999. 67768036191676799 is the
  // last second whose tm_year fits an int; the next one must fail.
  std::vector<time_t> times = {0, -1, 1, 86399, 86400, -86400, -86401, INT32_MAX, INT32_MIN,
                               int64_t{INT32_MAX} + 1, int64_t{UINT32_MAX}, 951782400, 951868799,
                               4107542400, 4107628800, -2208988800, -2208988801, -62135596800,
                               -62135596801, -62167219200, -62167219201, 253402300799, 253402300800,
                               67767976233316800, 67768036191676799, 67768036191676800,
                               -67768040609740800, -67768040609740801, -67768040609740801 - 86400,
                               INT64_MAX, INT64_MIN};
  // Two sweeps: about 700 times over a million years each way, then steps of 40 days and 789 s
  // from 1843 to 2223. As neither step is a whole number of days, the time of day shifts from one
  // entry to the next.
  for (int64_t t = -(int64_t{1} << 45); t < (int64_t{1} << 45); t += 98765432101) times.push_back(t);
  for (int64_t t = -4000000000; t < 8000000000; t += 3456789) times.push_back(t);
  return times;
}

TEST(Utc, GmtimeMatchesGlibcAcrossTheWholeRange) {
  for (const time_t t : wide_times()) {
    tm host{};
    minnow_tm mine{};
    const bool host_ok = gmtime_r(&t, &host) != nullptr;
    *minnow___errno_location() = 0;
    const bool mine_ok = minnow_gmtime_r(&t, &mine) != nullptr;
    ASSERT_EQ(mine_ok, host_ok) << t;
    // A year that does not fit tm_year makes both sides return null. There is no struct to compare
    // then, so errno is checked and the loop moves on.
    if (!host_ok) {
      EXPECT_EQ(*minnow___errno_location(), EOVERFLOW) << t;
      continue;
    }
    ASSERT_EQ(describe(mine), describe(host)) << t;
    minnow_tm *shared = minnow_gmtime(&t);
    ASSERT_NE(shared, nullptr);
    ASSERT_EQ(describe(*shared), describe(host)) << t;
  }
}

TEST(Utc, TimegmRoundTripsGmtime) {
  for (const time_t t : wide_times()) {
    minnow_tm mine{};
    if (minnow_gmtime_r(&t, &mine) == nullptr) continue;
    minnow_tm copy = mine;
    // Weekday and day of the year are outputs of timegm, not inputs. Spoiling them shows that they
    // are ignored on the way in and computed afresh, which the second check confirms.
    copy.tm_wday = copy.tm_yday = -7;
    // The time -1 is in the list, so here -1 is also a correct answer, though timegm uses the same
    // value to report failure.
    EXPECT_EQ(minnow_timegm(&copy), t);
    EXPECT_EQ(describe(copy), describe(mine)) << t;
  }
}

TEST(Utc, TimegmNormalisesOutOfRangeFieldsAsGlibc) {
  // Years count from 1900 and months from 0. {124, 1, 30} is 30 February 2024 and becomes 1 March;
  // {124, 25, -40} is February 2026, day -40, and becomes 22 December 2025; {100, 1, 29, 24, 60,
  // 60} becomes 1 March 2000, 01:01:00.
  const struct {
    int year, mon, mday, hour, min, sec;
  } cases[] = {{124, 0, 1, 0, 0, 0},         {124, 1, 30, 0, 0, 0},    {124, 12, 1, 0, 0, 0},
               {124, -1, 1, 0, 0, 0},        {124, -13, 1, 0, 0, 0},   {124, 25, -40, 0, 0, 0},
               {100, 1, 29, 24, 60, 60},     {70, 0, 1, -1, 0, 0},     {70, 0, 0, 0, 0, -1},
               {0, 0, 1, 0, 0, 0},           {-1900, 0, 1, 0, 0, 0},   {-1901, 1, 29, 0, 0, 0},
               {200, 0, 400, -50, 1000, 100000}, {124, 5, 15, 12, -10000, -1000000},
               {INT32_MAX - 1900, 11, 31, 23, 59, 59}, {INT32_MAX - 1900, 11, 31, 23, 59, 60},
               {INT32_MIN, 0, 1, 0, 0, 0},   {INT32_MIN, 0, 1, 0, 0, -1},
               {123, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
               {123, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN}};
  for (const auto &c : cases) {
    tm host{};
    host.tm_year = c.year;
    host.tm_mon = c.mon;
    host.tm_mday = c.mday;
    host.tm_hour = c.hour;
    host.tm_min = c.min;
    host.tm_sec = c.sec;
    // The copy must be taken before glibc's timegm runs, because that call rewrites its argument
    // with the normalised fields.
    minnow_tm mine = as_minnow(host);
    const time_t expected = timegm(&host);
    EXPECT_EQ(minnow_timegm(&mine), expected) << c.year << " " << c.mon << " " << c.mday;
    // -1 is taken as failure here, and what a failed call leaves in the struct is not compared.
    if (expected != -1) {
      EXPECT_EQ(describe(mine), describe(host));
    }
  }
}

// Years where the leap rule turns: centuries without a leap day (1700, 1800,
// 1900, 2100, 2200, -100) and with one (1600, 2000, 2400, 0, -400), and the
// years on either side of many of them.
const int century_years[] = {-401, -400, -399, -101, -100, -99, -1,   0,    1,    1600,
                             1700, 1800, 1899, 1900, 1901, 1999, 2000, 2001, 2096, 2099,
                             2100, 2101, 2104, 2200, 2399, 2400, 2401};

// Fields around each of those years' 29 February and 31 December, many past
// their month's end (30 February, 0 March, days 59-61 and 365-367 of
// January, 32 December), at the first and the last second of the day; the
// DST flag unknown.
std::vector<tm> century_fields() {
  const struct {
    int mon, mday;
  } days[] = {{0, 0},  {0, 1},  {0, 59}, {0, 60}, {0, 61}, {0, 365}, {0, 366}, {0, 367}, {1, 27},
              {1, 28}, {1, 29}, {1, 30}, {2, 0},  {2, 1},  {11, 30}, {11, 31}, {11, 32}};
  std::vector<tm> fields;
  for (const int year : century_years)
    for (const auto &day : days)
      for (const int second : {0, 86399}) {
        tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = day.mon;
        t.tm_mday = day.mday;
        t.tm_hour = second / 3600;
        t.tm_min = second / 60 % 60;
        t.tm_sec = second % 60;
        t.tm_isdst = -1;
        fields.push_back(t);
      }
  return fields;
}

TEST(Utc, TimegmAndGmtimeMatchGlibcAroundTheLeapDaysAndEndsOfCenturyYears) {
  for (const tm &fields : century_fields()) {
    tm host = fields;
    minnow_tm mine = as_minnow(fields);
    const time_t expected = timegm(&host);
    ASSERT_EQ(minnow_timegm(&mine), expected) << describe(fields);
    ASSERT_EQ(describe(mine), describe(host)) << describe(fields);
    for (const time_t t : {expected - 86400, expected - 1, expected, expected + 1}) {
      tm host_tm{};
      minnow_tm mine_tm{};
      ASSERT_NE(gmtime_r(&t, &host_tm), nullptr) << t;
      ASSERT_NE(minnow_gmtime_r(&t, &mine_tm), nullptr) << t;
      ASSERT_EQ(describe(mine_tm), describe(host_tm)) << t;
    }
  }
}

// --- local time ---

const char *const zones[] = {"America/New_York", "Europe/London", "Australia/Lord_Howe",
                             "Asia/Kolkata", "UTC", ":Europe/Paris", "Pacific/Auckland",
                             "America/Sao_Paulo", "EST5EDT,M3.2.0,M11.1.0",
                             "CET-1CEST,M3.5.0,M10.5.0/3", "<+0330>-3:30<+0430>,J79/24,J263/24",
                             "NZST-12NZDT,M9.5.0,M4.1.0/3", "IST-5:30", "EST5EDT", "WART4WARST,J1/0,J365/25",
                             "<-03>3<-02>,M3.5.0/-2,M10.5.0/-1"};

// One file stands for the whole database: where New York is readable, the tests take the other
// zones to be installed too.
bool have_zoneinfo() { return access("/usr/share/zoneinfo/America/New_York", R_OK) == 0; }

// Every 45 minutes (so every half and whole hour in turn) of two years now and two years past the files' tables
// (the footer's rule), every week and a bit over 1900-2106, and a few times
// far out.
std::vector<time_t> local_times() {
  std::vector<time_t> times;
  // 1704067200 is 1 January 2024 in UTC. Starting a day early takes in the local New Year of zones
  // ahead of UTC. With 2700 s steps this makes 23456 times, and the next loop does the same from 1
  // January 2039.
  for (time_t t = 1704067200 - 86400; t < 1704067200 + 2 * 31622400; t += 2700) times.push_back(t);
  for (time_t t = 2177452800 - 86400; t < 2177452800 + 2 * 31622400; t += 2700) times.push_back(t);
  // The step is a week, an hour and a second, so the hour and the second both drift instead of
  // hitting the same wall time each week.
  for (time_t t = -2208988800; t < 4294967296; t += 608401) times.push_back(t);
  for (time_t t : {-(int64_t{1} << 40), -int64_t{62167219200}, int64_t{253402300799},
                   int64_t{1} << 40})
    times.push_back(t);
  return times;
}

TEST(LocalTime, TznameTimezoneAndDaylightMatchGlibcAfterTzset) {
  if (!have_zoneinfo()) GTEST_SKIP() << "no /usr/share/zoneinfo (tzdata)";
  ZoneGuard guard;
  for (const char *zone : zones) {
    use_zone(zone);
    EXPECT_STREQ(minnow_tzname[0], tzname[0]) << zone;
    EXPECT_STREQ(minnow_tzname[1], tzname[1]) << zone;
    // timezone counts seconds west of UTC, the opposite sign to tm_gmtoff: EST5EDT gives 18000
    // here and -18000 there.
    EXPECT_EQ(minnow_timezone, timezone) << zone;
    EXPECT_EQ(minnow_daylight, daylight) << zone;
  }
}

TEST(LocalTime, LocaltimeMatchesGlibcInEveryZone) {
  if (!have_zoneinfo()) GTEST_SKIP() << "no /usr/share/zoneinfo (tzdata)";
  ZoneGuard guard;
  const std::vector<time_t> times = local_times();
  for (const char *zone : zones) {
    // localtime_r is not required to call tzset itself, so the zone has to be set explicitly
    // before the loop.
    use_zone(zone);
    for (const time_t t : times) {
      tm host{};
      minnow_tm mine{};
      const bool host_ok = localtime_r(&t, &host) != nullptr;
      const bool mine_ok = minnow_localtime_r(&t, &mine) != nullptr;
      ASSERT_EQ(mine_ok, host_ok) << zone << " " << t;
      if (host_ok) {
        ASSERT_EQ(describe(mine), describe(host)) << zone << " " << t;
      }
    }
    // Noon UTC on 1 July 2024. One time per zone covers the variant that returns shared storage,
    // as the loop above has been through the conversion itself.
    const time_t t = 1719835200;
    ASSERT_NE(minnow_localtime(&t), nullptr);
    EXPECT_EQ(describe(*minnow_localtime(&t)), describe(*localtime(&t))) << zone;
  }
}

// Damaged POSIX TZ strings, each with what glibc makes of it: what was read
// before the fault stays (names, offsets, the fields of a change read so
// far; a change never read is day 0 at midnight), so a zone is not simply
// UTC. Each line: TZ, tzname, timezone, daylight, then tm_zone, tm_gmtoff
// and tm_isdst at 2023-11-14 22:13 UTC and at 2023-07-22 04:26 UTC. Both
// libraries must give the line, and the same local time all through the
// years of local_times(), but for the strings that name DST and no changes:
// there glibc takes the changes of /usr/share/zoneinfo/posixrules, moved
// (DST ends hours early), where minnow takes the United States' rule.
struct DamagedZone {
  const char *tz, *names;
  long west;
  int daylight;
  const char *at_two_instants;
};

const DamagedZone damaged_zones[] = {
    {"EST5EDT,M3.2.0/2,garbage", "EST|EDT", 18000, 1, "EDT -14400 1, EDT -14400 1"},
    {"EST5EDT,garbage", "EST|EDT", 18000, 1, "EDT -14400 1, EDT -14400 1"},
    {"EST5EDT,M3.2.0,M11.1.0garbage", "EST|EDT", 18000, 1, "EST -18000 0, EDT -14400 1"},
    {"EST5EDT,M3.2.0,M11.1.0/2garbage", "EST|EDT", 18000, 1, "EST -18000 0, EDT -14400 1"},
    {"EST5EDT,M3.2.0,M11.1.0,extra", "EST|EDT", 18000, 1, "EST -18000 0, EDT -14400 1"},
    {"EST5EDT,M4.1.0", "EST|EDT", 18000, 1, "EST -18000 0, EDT -14400 1"},
    {"EST5EDTM3.2.0,M11.1.0", "EST|EDTM", 18000, 1, "EDTM -10800 1, EDTM -10800 1"},
    {"EST5,M3.2.0,M11.1.0", "EST|", 18000, 1, "EST -18000 0,  0 1"},
    {"EST5ED,M3.2.0,M11.1.0", "EST|", 18000, 1, " 0 1,  0 1"},
    {"EST5EDT4,M3.2.0/x,M11.1.0", "EST|EDT", 18000, 1, "EDT -14400 1, EDT -14400 1"},
    {"EST5EDT4,M3.2.0/,M11.1.0", "EST|EDT", 18000, 1, "EST -18000 0, EDT -14400 1"},
    {"EST5EDT,M3.x,M11.1.0", "EST|EDT", 18000, 1, "EDT -14400 1, EDT -14400 1"},
    {"EST5EDT,M3.2.9,M11.1.0", "EST|EDT", 18000, 1, "EDT -14400 1, EDT -14400 1"},
    {"EST5EDT,M3.0.0,M11.1.0", "EST|EDT", 18000, 1, "EDT -14400 1, EDT -14400 1"},
    {"EST5EDT,J,M11.1.0", "EST|EDT", 18000, 1, "EST -18000 0, EST -18000 0"},
    {"EST5EDT,J0,M11.1.0", "EST|EDT", 18000, 1, "EST -18000 0, EST -18000 0"},
    {"EST5EDT,366,M11.1.0", "EST|EDT", 18000, 1, "EDT -14400 1, EDT -14400 1"},
    {"EST5EDT,J60/200,J300/-1", "EST|EDT", 18000, 1, "EST -18000 0, EDT -14400 1"},
    {"EST5EDT,M3.2.0/-,M11.1.0", "EST|EDT", 18000, 1, "EST -18000 0, EDT -14400 1"},
    {"EST5EDT,M3.2.0/--5,M11.1.0", "EST|EDT", 18000, 1, "EST -18000 0, EDT -14400 1"},
    {"EST+5EDT", "EST|EDT", 18000, 1, "EST -18000 0, EDT -14400 1"},
    {"EST+", "EST|", 0, 0, "EST 0 0, EST 0 0"},
    {"ES5", "|", 0, 0, " 0 0,  0 0"},
    {"EST99", "EST|EST", 86400, 0, "EST -86400 0, EST -86400 0"},
    {"EST5:99:99", "EST|EST", 21599, 0, "EST -21599 0, EST -21599 0"},
    {"EST5:30x", "EST|", 19800, 1, " 0 1,  0 1"},
    {"EST--5", "EST|EST", -86400, 0, "EST 86400 0, EST 86400 0"},
    {"EST 5", "EST|", 0, 0, "EST 0 0, EST 0 0"},
    {"EST5EDT 4,M3.2.0,M11.1.0", "EST|EDT", 18000, 1, "EST -18000 0, EDT -14400 1"},
    {"EST5EDT+,M3.2.0,M11.1.0", "EST|EDT", 18000, 1, "EST -18000 0, EDT -14400 1"},
    {"EST5EDT,M3.2.0,", "EST|EDT", 18000, 1, "EST -18000 0, EDT -14400 1"},
    {"EST5EDT,", "EST|EDT", 18000, 1, "EST -18000 0, EDT -14400 1"},
    {"EST5EDT,M3. 2.0,M11.1.0", "EST|EDT", 18000, 1, "EST -18000 0, EDT -14400 1"},
    {"<EST+5>5<EDT>,M3.2.0,M11.1.0", "EST+5|EDT", 18000, 1, "EST+5 -18000 0, EDT -14400 1"},
    {"<E_T>5", "|", 0, 0, " 0 0,  0 0"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKL5", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKL|ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKL", 18000, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKL -18000 0, ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKL -18000 0"},
    {"garbage", "garbage|", 0, 0, "garbage 0 0, garbage 0 0"},
    {"123", "|", 0, 0, " 0 0,  0 0"},
    {"/EST5EDT", "|", 0, 0, " 0 0,  0 0"},
};

template <typename Tm>
string two_instants(Tm *(*local)(const time_t *, Tm *)) {
  string text;
  for (const time_t t : {time_t{1700000000}, time_t{1690000000}}) {
    Tm result{};
    if (local(&t, &result) == nullptr) return "failed";
    if (!text.empty()) text += ", ";
    text += string(result.tm_zone) + " " + std::to_string(result.tm_gmtoff) + " " +
            std::to_string(result.tm_isdst);
  }
  return text;
}

TEST(LocalTime, ADamagedTzStringKeepsWhatItReadAsGlibc) {
  ZoneGuard guard;
  const std::vector<time_t> times = local_times();
  for (const DamagedZone &z : damaged_zones) {
    SCOPED_TRACE(z.tz);
    use_zone(z.tz);
    EXPECT_EQ(string(minnow_tzname[0]) + "|" + minnow_tzname[1], z.names);
    EXPECT_EQ(string(tzname[0]) + "|" + tzname[1], z.names);
    EXPECT_EQ(minnow_timezone, z.west);
    EXPECT_EQ(timezone, z.west);
    EXPECT_EQ(minnow_daylight, z.daylight);
    EXPECT_EQ(daylight, z.daylight);
    EXPECT_EQ(two_instants(minnow_localtime_r), z.at_two_instants);
    EXPECT_EQ(two_instants(localtime_r), z.at_two_instants);
    if (string(z.tz) == "EST+5EDT" || string(z.tz) == "EST5EDT,") continue;
    for (size_t i = 0; i < times.size(); i += 7) {
      tm host{};
      minnow_tm mine{};
      const bool host_ok = localtime_r(&times[i], &host) != nullptr;
      ASSERT_EQ(minnow_localtime_r(&times[i], &mine) != nullptr, host_ok) << times[i];
      if (host_ok) {
        ASSERT_EQ(describe(mine), describe(host)) << times[i];
      }
    }
  }
}

TEST(LocalTime, UnsetOrEmptyTzMeansEtcLocaltimeOrUtc) {
  ZoneGuard guard;
  // There is no tzdata check here, so without tzdata the last entry names a missing file and both
  // sides must still agree. The cast gives the list one element type; a bare nullptr would stop it
  // from being deduced.
  for (const char *zone : {static_cast<const char *>(nullptr), "", "UTC0", "/usr/share/zoneinfo/UTC"}) {
    use_zone(zone);
    for (const time_t t : {time_t{0}, time_t{1719835200}, time_t{1704067200}}) {
      tm host{};
      minnow_tm mine{};
      ASSERT_NE(localtime_r(&t, &host), nullptr);
      ASSERT_NE(minnow_localtime_r(&t, &mine), nullptr);
      EXPECT_EQ(describe(mine), describe(host)) << (zone ? zone : "(unset)");
    }
  }
}

TEST(LocalTime, MktimeInvertsLocaltimeInEveryZone) {
  if (!have_zoneinfo()) GTEST_SKIP() << "no /usr/share/zoneinfo (tzdata)";
  ZoneGuard guard;
  const std::vector<time_t> times = local_times();
  for (const char *zone : zones) {
    use_zone(zone);
    for (const time_t t : times) {
      tm host{};
      if (localtime_r(&t, &host) == nullptr || t > (int64_t{1} << 39) || t < -(int64_t{1} << 39))
        continue;
      // Steps of half an hour and an hour: a zone may move its clocks by either.
      expect_mktime_inverts(zone, t, host, {-3600, -1800, 1800, 3600});
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

TEST(LocalTime, MktimeNormalisesFieldsAndHonoursTheDstFlagAsGlibc) {
  if (!have_zoneinfo()) GTEST_SKIP() << "no /usr/share/zoneinfo (tzdata)";
  ZoneGuard guard;
  // Wall times: ordinary ones, ones that need normalising, ones a forward
  // change skips (New York 2024-03-10 02:30, London 2024-03-31 01:30, Lord
  // Howe 2024-10-06 02:15) and ones with the DST flag the opposite of the
  // truth.
  const struct {
    // {124, 13, 40, 30, 70, 70} normalises to 13 March 2025, 07:11:10. {124, 2, 9, 26, 30, 0} is 9
    // March at 26:30, so it lands in New York's skipped 02:30 on the 10th by way of normalising.
    int year, mon, mday, hour, min, sec;
  } walls[] = {{124, 0, 15, 12, 0, 0},  {124, 6, 15, 12, 0, 0},   {124, 2, 10, 2, 30, 0},
               {124, 2, 31, 1, 30, 0},  {124, 9, 6, 2, 15, 0},    {124, 13, 40, 30, 70, 70},
               {124, 6, -400, 12, 0, 0}, {124, 2, 9, 26, 30, 0},  {124, 0, 1, 0, 0, -1},
               {37, 5, 1, 12, 0, 0},     {-100, 5, 1, 12, 0, 0},  {300, 5, 1, 12, 0, 0}};
  for (const char *zone : zones) {
    use_zone(zone);
    for (const auto &w : walls)
      for (int isdst : {0, 1}) {
        tm host{};
        host.tm_year = w.year;
        host.tm_mon = w.mon;
        host.tm_mday = w.mday;
        host.tm_hour = w.hour;
        host.tm_min = w.min;
        host.tm_sec = w.sec;
        // The flag says how to read the wall time, even when it is wrong for the date. Noon on 15
        // July in New York with flag 0 means 12:00 EST, which comes back as 13:00 EDT.
        host.tm_isdst = isdst;
        minnow_tm mine = as_minnow(host);
        const time_t expected = mktime(&host);
        ASSERT_EQ(minnow_mktime(&mine), expected)
            << zone << " " << w.year << "-" << w.mon << "-" << w.mday << " " << w.hour << ":" << w.min
            << " isdst " << isdst;
        ASSERT_EQ(describe(mine), describe(host)) << zone;
      }
  }
}

TEST(LocalTime, MktimeOfAForwardGapWithUnknownDstMatchesGlibc) {
  if (!have_zoneinfo()) GTEST_SKIP() << "no /usr/share/zoneinfo (tzdata)";
  ZoneGuard guard;
  // These wall times never occur, and with the flag at -1 the C standard does not settle which
  // neighbouring instant is meant, so glibc's choice is the reference. The last entry, 02:00
  // exactly, is the first minute skipped.
  const struct {
    const char *zone;
    int year, mon, mday, hour, min;
  } gaps[] = {{"America/New_York", 124, 2, 10, 2, 30}, {"Europe/London", 124, 2, 31, 1, 30},
              {"Australia/Lord_Howe", 124, 9, 6, 2, 15}, {"EST5EDT,M3.2.0,M11.1.0", 124, 2, 10, 2, 0}};
  for (const auto &g : gaps) {
    use_zone(g.zone);
    tm host{};
    host.tm_year = g.year;
    host.tm_mon = g.mon;
    host.tm_mday = g.mday;
    host.tm_hour = g.hour;
    host.tm_min = g.min;
    host.tm_isdst = -1;
    minnow_tm mine = as_minnow(host);
    const time_t expected = mktime(&host);
    EXPECT_EQ(minnow_mktime(&mine), expected) << g.zone;
    EXPECT_EQ(describe(mine), describe(host)) << g.zone;
  }
}

// POSIX TZ rules whose changes fall where the leap day moves them: Jn counts
// 1-365 and never 29 February (J60 is always 1 March), n counts 0-365 with
// it, Mm.w.d takes a week of a month whose length depends on it; north and
// south of the equator, at times of day that cross midnight.
const char *const leap_rule_zones[] = {
    "<+03>-3<+04>,J59/12,J60/12",   "AAA5BBB,J60/0,J365/23",        "CCC-10DDD,J300,J61/3",
    "<-02>2<-01>,59/12,365/23",     "EEE0FFF,58/-1,60/26",          "GGG4HHH,M2.5.0/1,M3.1.0/1",
    "III-1JJJ,M2.5.4/23,M12.5.6/25", "KKK-5LLL,M2.4.3/50,M1.1.1/-20", "MMM3NNN,J1/0,59/0"};

// The zones the century tests run in: those rules, and zone files whose
// tables or footer rules change in February or March, north and south.
std::vector<const char *> century_zones() {
  std::vector<const char *> list(std::begin(leap_rule_zones), std::end(leap_rule_zones));
  list.push_back("WART4WARST,J1/0,J365/25");  // DST all year: its changes meet at New Year
  list.push_back("<+0330>-3:30<+0430>,J79/24,J263/24");
  if (have_zoneinfo())
    for (const char *file :
         {"America/New_York", "Europe/London", "Australia/Sydney", "Pacific/Auckland"})
      list.push_back(file);
  return list;
}

TEST(LocalTime, MktimeAndLocaltimeMatchGlibcAroundTheLeapDaysAndEndsOfCenturyYears) {
  ZoneGuard guard;
  const std::vector<tm> fields = century_fields();
  for (const char *zone : century_zones()) {
    use_zone(zone);
    EXPECT_STREQ(minnow_tzname[0], tzname[0]) << zone;
    EXPECT_STREQ(minnow_tzname[1], tzname[1]) << zone;
    EXPECT_EQ(minnow_timezone, timezone) << zone;
    EXPECT_EQ(minnow_daylight, daylight) << zone;
    for (const tm &wall : fields)
      for (const int isdst : {-1, 0, 1}) {
        tm host = wall;
        host.tm_isdst = isdst;
        minnow_tm mine = as_minnow(host);
        const time_t expected = mktime(&host);
        const string what = string(zone) + " " + describe(wall) + " isdst " + std::to_string(isdst);
        ASSERT_EQ(minnow_mktime(&mine), expected) << what;
        ASSERT_EQ(describe(mine), describe(host)) << what;
        for (const time_t t : {expected - 1, expected, expected + 1}) {
          tm host_tm{};
          minnow_tm mine_tm{};
          ASSERT_NE(localtime_r(&t, &host_tm), nullptr) << zone << " " << t;
          ASSERT_NE(minnow_localtime_r(&t, &mine_tm), nullptr) << zone << " " << t;
          ASSERT_EQ(describe(mine_tm), describe(host_tm)) << zone << " " << t;
        }
      }
  }
}

// Every half hour (and the second before it) from 20 February to 12 March
// and from 20 December to 10 January, in years of each leap kind, in every
// zone whose rule changes in those weeks: localtime, and mktime back from
// its fields with the DST flag known and, where the wall time happens once,
// unknown.
TEST(LocalTime, RuleChangesAroundTheLeapDayAndTheYearsEndMatchGlibcInCenturyYears) {
  ZoneGuard guard;
  const int years[] = {1900, 1969, 1970, 1999, 2000, 2001, 2024, 2099, 2100, 2101, 2200, 2399, 2400};
  const auto day = [](int year, int mon, int mday) {
    tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = mon;
    t.tm_mday = mday;
    return timegm(&t);
  };
  for (const char *zone : century_zones()) {
    use_zone(zone);
    for (const int year : years) {
      const struct {
        time_t from, to;
      } windows[] = {{day(year, 1, 20), day(year, 2, 12)}, {day(year, 11, 20), day(year + 1, 0, 10)}};
      for (const auto &window : windows)
        for (time_t half_hour = window.from; half_hour < window.to; half_hour += 1800)
          for (const time_t t : {half_hour - 1, half_hour}) {
            tm host{};
            minnow_tm mine{};
            ASSERT_NE(localtime_r(&t, &host), nullptr) << zone << " " << t;
            ASSERT_NE(minnow_localtime_r(&t, &mine), nullptr) << zone << " " << t;
            ASSERT_EQ(describe(mine), describe(host)) << zone << " " << t;
            expect_mktime_inverts(zone, t, host, {-3600, 3600});
            if (::testing::Test::HasFatalFailure()) return;
          }
    }
  }
}

// A zone file of version 1 only: the 32-bit table of a system file with
// everything after it cut off and the version byte cleared.
TEST(LocalTime, VersionOneFileIsReadAsGlibcReadsIt) {
  if (!have_zoneinfo()) GTEST_SKIP() << "no /usr/share/zoneinfo (tzdata)";
  ZoneGuard guard;
  // The files stay until the end: glibc takes a file with the inode and
  // time of the one it read last for that one.
  std::vector<string> files;
  for (const char *zone : {"America/New_York", "Australia/Lord_Howe", "Europe/London"}) {
    FILE *in = std::fopen((string("/usr/share/zoneinfo/") + zone).c_str(), "rb");
    ASSERT_NE(in, nullptr);
    std::vector<unsigned char> data(1 << 16);
    data.resize(std::fread(data.data(), 1, data.size(), in));
    std::fclose(in);
    ASSERT_GE(data.size(), 44u);
    // The file header is 44 bytes, with six big-endian 32-bit counts starting at byte 20; this
    // reads the i-th of them.
    const auto count = [&](int i) {
      const unsigned char *p = &data[20 + 4 * static_cast<size_t>(i)];
      return size_t{p[0]} << 24 | size_t{p[1]} << 16 | size_t{p[2]} << 8 | p[3];
    };
    // Length of the version 1 part: the header, 5 bytes per transition (a 4-byte time and a 1-byte
    // type index), 6 per local time type, the abbreviation characters, 8 per leap second, and one
    // byte for each of the two kinds of indicator. With 236 transitions, 6 types, 20 characters
    // and nothing else it would be 44 + 1180 + 36 + 20 = 1280.
    const size_t v1 = 44 + count(3) * 5 + count(4) * 6 + count(5) + count(2) * 8 + count(1) + count(0);
    ASSERT_LE(v1, data.size());
    // Some tzdata builds leave the version 1 table empty and keep the data in the 64-bit part
    // alone. Cutting such a file would leave no transitions to test.
    ASSERT_GT(count(3), 0u) << zone << ": the file's version 1 table is empty";
    data.resize(v1);
    // Byte 4 holds the version, and zero means version 1. Left as it was, it would promise a
    // second header and a footer that have just been cut off.
    data[4] = 0;
    char path[] = "/tmp/minnow-v1-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, data.data(), data.size()), static_cast<ssize_t>(data.size()));
    close(fd);
    files.push_back(path);
    use_zone(path);
    EXPECT_STREQ(minnow_tzname[0], tzname[0]) << zone;
    EXPECT_STREQ(minnow_tzname[1], tzname[1]) << zone;
    EXPECT_EQ(minnow_timezone, timezone) << zone;
    EXPECT_EQ(minnow_daylight, daylight) << zone;
    // The range runs 400 days past the end of 32-bit time, where a version 1 file has neither
    // transitions nor a footer rule to go by.
    for (time_t t = INT32_MIN; t < int64_t{INT32_MAX} + 86400 * 400; t += 86400 * 5 + 3599) {
      tm host{};
      minnow_tm mine{};
      ASSERT_NE(localtime_r(&t, &host), nullptr);
      ASSERT_NE(minnow_localtime_r(&t, &mine), nullptr);
      ASSERT_EQ(describe(mine), describe(host)) << zone << " version 1, " << t;
    }
  }
  for (const string &file : files) unlink(file.c_str());
}

TEST(LocalTime, ZoneFilesAreReadOnceAndKept) {
  if (!have_zoneinfo()) GTEST_SKIP() << "no /usr/share/zoneinfo (tzdata)";
  ZoneGuard guard;
  // A copy of New York's file under a folder of its own (TZDIR), read once
  // and then deleted: switching away and back must not need it again.
  char dir[] = "/tmp/minnow-zones-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const string path = string(dir) + "/Copied";
  ASSERT_EQ(std::system(("cp /usr/share/zoneinfo/America/New_York " + path).c_str()), 0);
  // A relative zone name is looked up under TZDIR, so "Copied" resolves to the copy just made.
  set_both("TZDIR", dir);
  use_zone("Copied");
  EXPECT_STREQ(minnow_tzname[1], "EDT");
  const time_t summer = 1719835200;
  minnow_tm first{};
  ASSERT_NE(minnow_localtime_r(&summer, &first), nullptr);
  ASSERT_EQ(unlink(path.c_str()), 0);
  ASSERT_EQ(rmdir(dir), 0);
  use_zone("UTC");
  // The file and its folder are gone by now, so the name can only be served from what minnow kept
  // of the first reading.
  use_zone("Copied");
  // ZoneGuard looks after TZ alone, so TZDIR is cleared by hand; otherwise later zone names would
  // be sought in the deleted folder.
  set_both("TZDIR", nullptr);
  minnow_tm again{};
  ASSERT_NE(minnow_localtime_r(&summer, &again), nullptr);
  EXPECT_EQ(describe(again), describe(first));
  EXPECT_STREQ(again.tm_zone, "EDT");
  EXPECT_STREQ(minnow_tzname[0], "EST");
}

// --- strftime ---

const char *const formats[] = {
    "%a|%A|%b|%B|%h", "%c", "%C|%y|%Y", "%d|%e|%D|%F", "%G|%g|%V", "%H|%I|%k|%l|%M|%S|%p|%P",
    "%j|%m|%n|%t|%%", "%r|%R|%T|%x|%X", "%u|%w|%U|%W", "%s|%z|%Z", "%Ec|%EC|%Ex|%EX|%Ey|%EY",
    "%Od|%Oe|%OH|%OI|%Om|%OM|%OS|%Ou|%OU|%OV|%Ow|%OW|%Oy", "%_d|%-d|%0e|%_H|%-H|%-j|%_j|%-m",
    "%^a|%^A|%^b|%^B|%#a|%#A|%#b|%#p|%^p|%#Z|%^Z|%#P", "%10Y|%_10Y|%-10Y|%010Y|%3d|%_5C|%8j",
    "%10a|%_10A|%010b|%-10B|%4p|%6Z|%5%|%3n", "%^c|%^r|%^x", "%q|%K|%+|%!", "%", "trailing %E",
    "%-y|%_y|%3y|%-C|%-G|%_g|%-V|%_U|%-W|%_u|%3w", "%-e|%-k|%-l|%-I|%_I|%0k|%0l",
    "no conversion at all", ""};

TEST(Strftime, EveryConversionMatchesGlibcOverATableOfTimes) {
  ZoneGuard guard;
  use_zone("UTC");
  std::vector<tm> times;
  // Every day from 24 December to 10 January over years whose ISO weeks
  // start differently, and a spread of times.
  for (int year = 1998; year <= 2012; ++year)
    for (int day = -8; day <= 10; ++day) {
      tm t{};
      t.tm_year = year - 1900;
      t.tm_mday = day;
      // The remainder keeps the sign of a negative dividend. For day -8 the hour is -32 % 24 = -8
      // and the minute -44, which timegm carries back from 23 December to 22 December, 15:16:59.
      t.tm_hour = (day * 7 + 24) % 24;
      t.tm_min = (day * 13 + 60) % 60;
      t.tm_sec = 59;
      // The trip through time_t brings the fields into range and fills in the weekday and day of
      // the year, from which the week conversions such as %U and %V are worked out.
      time_t when = timegm(&t);
      gmtime_r(&when, &t);
      times.push_back(t);
    }
  for (const time_t when : wide_times()) {
    tm t{};
    if (gmtime_r(&when, &t) != nullptr) times.push_back(t);
  }
  // Ends of a year: the last day of a leap and a common year (tm_yday 365, 364).
  for (int year : {2024, 2023, 2000, 1900, -1, -4, 0, -100, -401}) {
    tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = 11;
    t.tm_mday = 31;
    t.tm_hour = 12;
    time_t when = timegm(&t);
    gmtime_r(&when, &t);
    times.push_back(t);
  }
  for (const tm &t : times)
    for (const char *format : formats) {
      char host[512], mine[512];
      const size_t host_length = strftime(host, sizeof host, format, &t);
      const minnow_tm m = as_minnow(t);
      const size_t mine_length = minnow_strftime(mine, sizeof mine, format, &m);
      // Comparing by returned length keeps a result of 0 from reading the buffer, whose contents
      // are unspecified when the text did not fit.
      ASSERT_EQ(string(mine, mine_length), string(host, host_length))
          << format << " at " << describe(t);
    }
}

// E and O go with some conversions only (glibc's sets); with any other, as
// with an unknown letter, the directive is copied as written, padded to its
// width.
TEST(Strftime, ModifiersWithEveryLetterAndUnknownDirectivesWithWidthsMatchGlibc) {
  ZoneGuard guard;
  use_zone("UTC");
  std::vector<string> directives = {"%5q", "%_5q", "%5Eq", "%-5E", "%05E", "%5O", "%5EA",
                                    "%#5E", "%^E", "%EEc", "%OEd", "%10Ey", "%_3Od", "%5"};
  for (const char modifier : {'E', 'O'})
    for (int c = 33; c < 127; ++c) directives.push_back(string{'%', modifier, static_cast<char>(c)});
  tm t{};
  t.tm_year = 2020 - 1900;
  t.tm_mon = 6;
  t.tm_mday = 4;
  t.tm_hour = 13;
  const time_t when = timegm(&t);
  ASSERT_NE(gmtime_r(&when, &t), nullptr);
  const minnow_tm m = as_minnow(t);
  for (const string &format : directives) {
    char host[256], mine[256];
    const size_t host_length = strftime(host, sizeof host, format.c_str(), &t);
    const size_t mine_length = minnow_strftime(mine, sizeof mine, format.c_str(), &m);
    EXPECT_EQ(string(mine, mine_length), string(host, host_length)) << format;
  }
}

// The week-based year and week (%G %g %V), the week numbers (%U %W) and the
// day of the year (%j) on every day from 22 December to 10 January at both
// ends of each of the century years and of every year from 1970 to 2040
// (where each weekday starts both leap and common years), and from 26
// February to 2 March: the ISO week of early January counts back into the
// previous year's length, and that of late December forward past this
// year's.
TEST(Strftime, WeekNumbersAndDaysOfTheYearMatchGlibcAroundCenturyYears) {
  ZoneGuard guard;
  use_zone("UTC");
  const char *const week_formats[] = {"%G|%g|%V|%U|%W|%j|%u|%w|%a|%Y|%C|%y",
                                      "%-V|%_U|%-W|%3j|%-j|%10G|%-g|%OV|%OU|%OW"};
  // Month (12: the next January), first day and days: 22 December to 10
  // January before and after the year, 26 February to 2 March.
  const struct {
    int mon, first, days;
  } spans[] = {{0, -9, 20}, {12, -9, 20}, {1, 26, 5}};
  std::vector<int> years(std::begin(century_years), std::end(century_years));
  for (int year = 1970; year <= 2040; ++year) years.push_back(year);
  for (const int year : years)
    for (const auto &span : spans)
      for (int i = 0; i < span.days; ++i) {
        tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = span.mon;
        t.tm_mday = span.first + i;
        t.tm_hour = 12;
        const time_t when = timegm(&t);
        ASSERT_NE(gmtime_r(&when, &t), nullptr);
        const minnow_tm m = as_minnow(t);
        for (const char *format : week_formats) {
          char host[256], mine[256];
          const size_t host_length = strftime(host, sizeof host, format, &t);
          const size_t mine_length = minnow_strftime(mine, sizeof mine, format, &m);
          ASSERT_EQ(string(mine, mine_length), string(host, host_length))
              << format << " at " << describe(t);
        }
      }
}

TEST(Strftime, LocalZoneConversionsMatchGlibc) {
  if (!have_zoneinfo()) GTEST_SKIP() << "no /usr/share/zoneinfo (tzdata)";
  ZoneGuard guard;
  for (const char *zone : zones) {
    use_zone(zone);
    for (time_t t = 1704067200; t < 1704067200 + 31622400; t += 86400 * 3 + 3599) {
      tm host_tm{};
      ASSERT_NE(localtime_r(&t, &host_tm), nullptr);
      char host[256], mine[256];
      // In glibc %z and %Z come from the struct, while %s converts it back through the current
      // zone as mktime does. That is why the zone must be set on both sides first.
      const char *format = "%c %z %Z %s %G-W%V-%u";
      const size_t host_length = strftime(host, sizeof host, format, &host_tm);
      const minnow_tm m = as_minnow(host_tm);
      const size_t mine_length = minnow_strftime(mine, sizeof mine, format, &m);
      ASSERT_EQ(string(mine, mine_length), string(host, host_length)) << zone << " " << t;
    }
  }
}

TEST(Strftime, ReturnsZeroWhenTheTextAndItsTerminatorDoNotFit) {
  tm t{};
  const time_t when = 1719835200;
  gmtime_r(&when, &t);
  const minnow_tm m = as_minnow(t);
  char buffer[32];
  // The text "2024-07-01" has 10 characters and needs 11 bytes with its terminator, so sizes 0 to
  // 10 return 0 and sizes 11 and 12 return 10.
  for (size_t max = 0; max <= 12; ++max) {
    char host[32];
    const size_t host_length = strftime(host, max, "%Y-%m-%d", &t);
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(minnow_strftime(buffer, max, "%Y-%m-%d", &m), host_length) << max;
    if (host_length != 0) {
      EXPECT_STREQ(buffer, host);
    }
  }
  // An empty format also returns 0 but is no failure: the terminator must still be written, over
  // the digit the last round left in buffer[0].
  EXPECT_EQ(minnow_strftime(buffer, sizeof buffer, "", &m), 0u);
  EXPECT_EQ(buffer[0], '\0');
}

// --- asctime and ctime ---

TEST(Asctime, AsctimeAndCtimeMatchGlibc) {
  ZoneGuard guard;
  // ctime needs a local zone. The fallback spells out a rule in TZ itself, so the test also runs
  // without tzdata.
  use_zone(have_zoneinfo() ? "Europe/London" : "GMT0BST,M3.5.0/1,M10.5.0");
  for (const time_t t : wide_times()) {
    tm host_tm{};
    if (gmtime_r(&t, &host_tm) == nullptr) continue;
    char host[64], mine[64];
    const minnow_tm m = as_minnow(host_tm);
    const char *h = asctime_r(&host_tm, host);
    const char *r = minnow_asctime_r(&m, mine);
    // The usual text is 25 characters and a terminator, exactly the 26 bytes asctime_r may use.
    // From the year 10000 on it no longer fits, and both sides must return null.
    ASSERT_EQ(r == nullptr, h == nullptr) << t;
    if (h != nullptr) {
      ASSERT_STREQ(r, h) << t;
      ASSERT_STREQ(minnow_asctime(&m), h);
    }
    h = ctime_r(&t, host);
    r = minnow_ctime_r(&t, mine);
    ASSERT_EQ(r == nullptr, h == nullptr) << t;
    if (h != nullptr) {
      ASSERT_STREQ(r, h) << t;
      ASSERT_STREQ(minnow_ctime(&t), h);
    }
  }
  // Fields out of range: "???" names, wide numbers, and texts too long for
  // 26 bytes (null with EOVERFLOW).
  const struct {
    // A tm_year of 99999 prints as 101899, two digits more than the 26 bytes allow. INT32_MAX goes
    // further: adding 1900 to it no longer fits an int, so the year needs wider arithmetic.
    int wday, mon, mday, hour, year;
  } odd[] = {{9, -1, 12, 5, 70}, {-1, 12, 123, 5, 70}, {1, 1, 5, -5, 70}, {1, 1, 5, 5, 99999},
             {1, 1, 5, 5, -1901}, {1, 1, 5, 5, INT32_MAX - 1900}, {1, 1, 5, 5, INT32_MAX}};
  for (const auto &o : odd) {
    tm host_tm{};
    host_tm.tm_wday = o.wday;
    host_tm.tm_mon = o.mon;
    host_tm.tm_mday = o.mday;
    host_tm.tm_hour = o.hour;
    host_tm.tm_year = o.year;
    char host[64], mine[64];
    const minnow_tm m = as_minnow(host_tm);
    const char *h = asctime_r(&host_tm, host);
    const char *r = minnow_asctime_r(&m, mine);
    ASSERT_EQ(r == nullptr, h == nullptr) << o.wday << " " << o.mon << " " << o.year;
    if (h != nullptr) {
      EXPECT_STREQ(r, h);
    }
  }
}

}  // namespace
