/* SPDX-License-Identifier: MIT */
// Calendar arithmetic for time.h: days since 1970-01-01 from a proleptic
// Gregorian date and back, valid for every 64-bit day count, and the step
// between seconds since the epoch and struct tm's fields.
#pragma once

#include <stdint.h>
#include <time.h>

namespace minnow {

inline int64_t floor_div(int64_t a, int64_t b) {
  int64_t q = a / b;
  if (a % b != 0 && ((a < 0) != (b < 0))) --q;
  return q;
}

inline int64_t floor_mod(int64_t a, int64_t b) { return a - floor_div(a, b) * b; }

inline bool is_leap_year(int64_t y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

inline int days_in_year(int64_t y) { return is_leap_year(y) ? 366 : 365; }

// Days from 1970-01-01 to year y, month m (1-12), day d (any value: days
// past the month's end run on into the next). Years are counted in 400-year
// eras of 146097 days, each starting on 1 March so that the leap day ends it.
inline int64_t days_from_civil(int64_t y, int64_t m, int64_t d) {
  if (m <= 2) y -= 1;
  const int64_t era = floor_div(y, 400);
  const int64_t year_of_era = y - era * 400;                    // 0..399
  const int64_t march_month = m > 2 ? m - 3 : m + 9;            // March = 0
  const int64_t day_of_year = (153 * march_month + 2) / 5 + d - 1;
  const int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

// The date of day z since 1970-01-01: year, month 1-12, day 1-31.
inline void civil_from_days(int64_t z, int64_t &year, int &month, int &day) {
  z += 719468;
  const int64_t era = floor_div(z, 146097);
  const int64_t day_of_era = z - era * 146097;                  // 0..146096
  const int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int64_t march_month = (5 * day_of_year + 2) / 153;
  day = static_cast<int>(day_of_year - (153 * march_month + 2) / 5 + 1);
  month = static_cast<int>(march_month < 10 ? march_month + 3 : march_month - 9);
  year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
}

// Fills every field of *tm but tm_isdst, tm_gmtoff and tm_zone from t
// seconds since the epoch (an offset already added). False when the year
// does not fit tm_year.
bool break_down_time(int64_t t, struct tm *tm);

// Seconds since the epoch of tm's fields read as UTC, each field allowed
// out of its range (60 minutes run on into the hour, month 12 into the next
// year, ...). Never overflows: int fields stay far inside 64 bits.
int64_t seconds_of_fields(const struct tm *tm);

// The local zone's offset from UTC (seconds east), DST flag and
// abbreviation at t, the zone chosen by TZ, read again when TZ changed.
struct LocalTime {
  long offset;
  int isdst;
  const char *abbreviation;
};
LocalTime local_time_at(int64_t t);

}  // namespace minnow
