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
// A zone without DST has both names and offsets alike and two equal changes.
struct Rule {
  struct Change {
    char kind;  // 'J': day d, 1-365 without Feb 29; 'M': weekday d of week n of month m;
                // else day d, 0-365
    unsigned m, n, d;
    long time;  // seconds after local midnight, may be negative or past a day
  };
  const char *names[2];  // interned (intern_name)
  long offsets[2];
  Change changes[2];  // start, end
};

struct ZoneType {
  long offset;
  int isdst;
  const char *abbreviation;  // interned (intern_name)
};

struct Zone {
  char *key;  // the TZ value, null for an unset TZ
  int64_t *times;
  unsigned char *indices;
  size_t count;
  ZoneType *types;
  size_t type_count;
  bool has_rule;
  Rule rule;
  const char *names[2];
  long west;
  int daylight;
};

// localtime.cpp: the one copy of the length bytes at text, followed by a
// null character, kept for the life of the process (tzname and tm_zone
// point at such copies, and stay valid when their zone is dropped); null
// when the heap refuses.
const char *intern_name(const char *text, size_t length);

// tz_rule.cpp: a POSIX TZ string ("EST5EDT,M3.2.0,M11.1.0") into rule, as
// much of it as can be read, as glibc reads it.
void parse_rule(const char *text, Rule *rule);
// The offset, DST state and name rule gives the instant t.
LocalTime rule_at(const Rule &rule, int64_t t);

// tzif.cpp: the TZif file at path into zone (its table, and its footer's
// rule); false, with an empty table and nothing held, when it cannot be
// read or is not one.
bool load_file(Zone *zone, const char *path);
// Gives back what load_file took for zone's table.
void release_file(Zone *zone);
// tzname, timezone and daylight for a zone from a file.
void summarise_file(Zone *zone);

}  // namespace minnow::zone
