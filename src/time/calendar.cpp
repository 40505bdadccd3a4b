// SPDX-License-Identifier: MIT
// UTC calendar time: gmtime, gmtime_r and timegm, and the conversions
// between seconds and struct tm's fields that local time shares.

#include <errno.h>
#include <limits.h>
#include <time.h>

#include "../internal/calendar.h"

namespace minnow {

bool break_down_time(int64_t t, struct tm *tm) {
  const int64_t days = floor_div(t, 86400);
  const int64_t seconds = t - days * 86400;
  int64_t year;
  int month, day;
  civil_from_days(days, year, month, day);
  if (year - 1900 > INT_MAX || year - 1900 < INT_MIN) return false;
  tm->tm_year = static_cast<int>(year - 1900);
  tm->tm_mon = month - 1;
  tm->tm_mday = day;
  tm->tm_yday = static_cast<int>(days - days_from_civil(year, 1, 1));
  tm->tm_wday = static_cast<int>(floor_mod(days + 4, 7));  // 1970-01-01 was a Thursday
  tm->tm_hour = static_cast<int>(seconds / 3600);
  tm->tm_min = static_cast<int>(seconds / 60 % 60);
  tm->tm_sec = static_cast<int>(seconds % 60);
  return true;
}

int64_t seconds_of_fields(const struct tm *tm) {
  const int64_t year = int64_t{tm->tm_year} + 1900 + floor_div(tm->tm_mon, 12);
  const int64_t month = floor_mod(tm->tm_mon, 12) + 1;
  const int64_t days = days_from_civil(year, month, 1) + int64_t{tm->tm_mday} - 1;
  return days * 86400 + int64_t{tm->tm_hour} * 3600 + int64_t{tm->tm_min} * 60 + tm->tm_sec;
}

}  // namespace minnow

using namespace minnow;

extern "C" struct tm *gmtime_r(const time_t *__restrict t, struct tm *__restrict result) {
  if (!break_down_time(*t, result)) {
    errno = EOVERFLOW;
    return nullptr;
  }
  result->tm_isdst = 0;
  result->tm_gmtoff = 0;
  result->tm_zone = "GMT";  // glibc's name for gmtime's zone
  return result;
}

extern "C" struct tm *gmtime(const time_t *t) {
  static struct tm result;
  return gmtime_r(t, &result);
}

// Normalises *tm as UTC and returns its seconds since the epoch; -1 with
// EOVERFLOW (tm unchanged) when the normalised year does not fit tm_year.
extern "C" time_t timegm(struct tm *tm) {
  const int64_t t = seconds_of_fields(tm);
  struct tm normal;
  if (gmtime_r(&t, &normal) == nullptr) return -1;
  *tm = normal;
  return t;
}
