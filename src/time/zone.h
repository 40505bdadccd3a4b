/* SPDX-License-Identifier: MIT */
// What the three parts of local time share: a zone as minnow keeps it, read
// from a TZif file (tzif.cpp) or a POSIX TZ string (tz_rule.cpp), and
// looked up by localtime and mktime (localtime.cpp).
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "../internal/calendar.h"

namespace minnow::zone {

// A POSIX TZ rule: standard and DST names and offsets (seconds east), and
// the two yearly changes in local time (start in standard time, end in DST).
struct Rule {
  struct Change {
    char kind;  // 'J': day 1-365 without Feb 29; 'D': day 0-365; 'M': month.week.weekday
    int a, b, c;
    long time;  // seconds after local midnight, may be negative or past a day
  };
  char names[2][32];
  long offsets[2];
  bool has_dst;
  Change start, end;
};

struct ZoneType {
  long offset;
  int isdst;
  char *abbreviation;
};

struct Zone {
  Zone *next;
  char *key;  // the TZ value, null for an unset TZ
  int64_t *times;
  unsigned char *indices;
  size_t count;
  ZoneType *types;
  size_t type_count;
  bool has_rule;
  Rule rule;
  char *names[2];
  long west;
  int daylight;
};

// tz_rule.cpp: a POSIX TZ string ("EST5EDT,M3.2.0,M11.1.0") into rule;
// false when it is not one.
bool parse_rule(const char *text, Rule *rule);
// The offset, DST state and name rule gives the instant t.
LocalTime rule_at(Rule &rule, int64_t t);

// tzif.cpp: the TZif file at path into zone (its table, and its footer's
// rule); false, with an empty table, when it cannot be read or is not one.
bool load_file(Zone *zone, const char *path);
// tzname, timezone and daylight for a zone from a file.
void summarise_file(Zone *zone);

}  // namespace minnow::zone
