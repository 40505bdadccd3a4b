// SPDX-License-Identifier: MIT
// Local time: localtime, localtime_r, mktime, tzset and tzname, timezone,
// daylight, in the zone TZ names (a TZif file, read by tzif.cpp, or a POSIX
// TZ string, read by tz_rule.cpp).
//
// A zone is read into the heap when TZ first names it. The zone in use and
// the three used before it stay loaded, so that a program that goes back
// and forth between a few zones reads each once; a fifth zone takes the
// place of the one used longest ago, which is given back. The names of
// zones (tzname, tm_zone) are interned for the life of the process, as
// glibc keeps them, so that a name a program holds stays valid when its
// zone is dropped.
//
// TZ is read as glibc reads it: empty is "Universal"; a leading ':' is
// dropped; unset is /etc/localtime. The name is tried as a file (a path
// from '/', else under TZDIR or /usr/share/zoneinfo), then read as a POSIX
// TZ string (tz_rule.cpp). When neither works and nothing was named (no
// TZ, ":" or /etc/localtime), the zone is UTC under the name "UTC"; any
// other name is read as far as it goes (a name without an offset is that
// name at UTC, a string that reads as nothing is UTC with empty names).
// In secure mode (a set-user-ID or set-group-ID program), as in glibc, no
// name holding "../" is read as a file, and a path from '/' only when it is
// /etc/localtime or begins with /usr/share/zoneinfo: the user's own files,
// and FIFOs, are never opened.

#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "../internal/allocate.h"
#include "../internal/calendar.h"
#include "../internal/secure.h"
#include "zone.h"

namespace minnow::zone {

namespace {

// The interned names: blocks of 4 KiB filled one after another, each name
// with its null character; a name of more than a block gets a block of its
// own.
struct NameBlock {
  NameBlock *next;
  size_t used, capacity;
  char text[1];
};
NameBlock *name_blocks = nullptr;

}  // namespace

const char *intern_name(const char *text, size_t length) {
  for (NameBlock *block = name_blocks; block != nullptr; block = block->next)
    for (size_t at = 0; at < block->used;) {
      const char *name = block->text + at;
      const size_t n = strlen(name);
      if (n == length && memcmp(name, text, length) == 0) return name;
      at += n + 1;
    }
  NameBlock *block = name_blocks;
  if (block == nullptr || block->capacity - block->used < length + 1) {
    const size_t capacity = length + 1 > 4096 ? length + 1 : 4096;
    block = static_cast<NameBlock *>(minnow::allocate(sizeof(NameBlock) + capacity));
    if (block == nullptr) return nullptr;
    block->used = 0;
    block->capacity = capacity;
    block->next = name_blocks;
    name_blocks = block;
  }
  char *name = block->text + block->used;
  memcpy(name, text, length);
  name[length] = 0;
  block->used += length + 1;
  return name;
}

}  // namespace minnow::zone

namespace {

using namespace minnow;
using namespace minnow::zone;

char gmt_name[] = "GMT";

constexpr int kept_zones = 4;
Zone *zones[kept_zones];  // most recently used first; zones[0] is in use
Zone *current = nullptr;

char *copy_text(const char *text) {
  const size_t length = strlen(text);
  char *copy = static_cast<char *>(minnow::allocate(length + 1));
  if (copy != nullptr) memcpy(copy, text, length + 1);
  return copy;
}

void drop_zone(Zone *zone) {
  if (zone == nullptr) return;
  release_file(zone);
  minnow::release(zone->key);
  minnow::release(zone);
}

// Whether the file name may be read: always, but in secure mode.
bool may_read(const char *name) {
  if (!minnow::secure_mode) return true;
  for (const char *p = name; *p != 0; ++p)
    if (p[0] == '.' && p[1] == '.' && p[2] == '/') return false;
  static const char zoneinfo[] = "/usr/share/zoneinfo";
  return *name != '/' || strcmp(name, "/etc/localtime") == 0 ||
         strncmp(name, zoneinfo, sizeof zoneinfo - 1) == 0;
}

Zone *load_zone(const char *tz) {
  Zone *zone = static_cast<Zone *>(minnow::allocate_zeroed(1, sizeof(Zone)));
  if (zone == nullptr) return nullptr;
  if (tz != nullptr && (zone->key = copy_text(tz)) == nullptr) {
    minnow::release(zone);
    return nullptr;
  }
  const char *name = tz == nullptr ? "/etc/localtime" : *tz == 0 ? "Universal" : tz;
  if (*name == ':') ++name;
  bool file = false;
  if (*name != 0 && may_read(name)) {
    if (*name == '/') {
      file = load_file(zone, name);
    } else {
      const char *dir = getenv("TZDIR");
      if (dir == nullptr || *dir == 0) dir = "/usr/share/zoneinfo";
      char path[4096];
      const size_t dir_length = strlen(dir), name_length = strlen(name);
      if (dir_length + name_length + 2 <= sizeof path) {
        memcpy(path, dir, dir_length);
        path[dir_length] = '/';
        memcpy(path + dir_length + 1, name, name_length + 1);
        file = load_file(zone, path);
      }
    }
  }
  if (file) {
    summarise_file(zone);
    return zone;
  }
  zone->has_rule = true;
  if (*name == 0 || strcmp(name, "/etc/localtime") == 0) {
    zone->rule = Rule{};
    zone->rule.names[0] = zone->rule.names[1] = "UTC";
  } else {
    parse_rule(name, &zone->rule);
  }
  zone->names[0] = zone->rule.names[0];
  zone->names[1] = zone->rule.names[1];
  zone->west = -zone->rule.offsets[0];
  zone->daylight = zone->rule.offsets[0] != zone->rule.offsets[1];
  return zone;
}

bool same_key(const char *a, const char *b) {
  if (a == nullptr || b == nullptr) return a == b;
  return strcmp(a, b) == 0;
}

// The zone TZ names now, loaded on first use; tzname, timezone and
// daylight describe it.
Zone *select_zone() {
  const char *tz = getenv("TZ");
  if (current == nullptr || !same_key(current->key, tz)) {
    int i = 0;
    while (i < kept_zones && zones[i] != nullptr && !same_key(zones[i]->key, tz)) ++i;
    Zone *zone;
    if (i < kept_zones && zones[i] != nullptr) {
      zone = zones[i];
    } else {
      zone = load_zone(tz);
      if (zone == nullptr) return nullptr;
      i = kept_zones - 1;
      drop_zone(zones[i]);
    }
    for (; i > 0; --i) zones[i] = zones[i - 1];
    zones[0] = current = zone;
  }
  tzname[0] = const_cast<char *>(current->names[0]);
  tzname[1] = const_cast<char *>(current->names[1]);
  timezone = current->west;
  daylight = current->daylight;
  return current;
}

LocalTime zone_at(Zone *zone, int64_t t) {
  if (zone == nullptr) return {0, 0, "UTC"};
  if (zone->has_rule && (zone->count == 0 || t >= zone->times[zone->count - 1]))
    return rule_at(zone->rule, t);
  if (zone->type_count == 0) return {0, 0, "UTC"};
  const ZoneType *type;
  if (zone->count == 0 || t < zone->times[0]) {
    // Before the first change: the first standard-time type.
    size_t i = 0;
    while (i < zone->type_count && zone->types[i].isdst) ++i;
    type = &zone->types[i < zone->type_count ? i : 0];
  } else {
    size_t low = 0, high = zone->count;  // times[low] <= t < times[high]
    while (high - low > 1) {
      const size_t middle = low + (high - low) / 2;
      if (zone->times[middle] <= t) low = middle;
      else high = middle;
    }
    type = &zone->types[zone->indices[low]];
  }
  return {type->offset, type->isdst, type->abbreviation};
}

// Times whose local year cannot fit tm_year; kept away from the arithmetic,
// which stays inside 64 bits below it.
constexpr int64_t time_limit = int64_t{1} << 58;

}  // namespace

extern "C" {
char *tzname[2] = {gmt_name, gmt_name};
long timezone = 0;
int daylight = 0;
}

namespace minnow {
LocalTime local_time_at(int64_t t) { return zone_at(select_zone(), t); }
}  // namespace minnow

extern "C" void tzset(void) { select_zone(); }

extern "C" struct tm *localtime_r(const time_t *__restrict t, struct tm *__restrict result) {
  const int64_t when = *t;
  if (when >= time_limit || when <= -time_limit) {
    errno = EOVERFLOW;
    return nullptr;
  }
  const LocalTime local = local_time_at(when);
  if (!break_down_time(when + local.offset, result)) {
    errno = EOVERFLOW;
    return nullptr;
  }
  result->tm_isdst = local.isdst;
  result->tm_gmtoff = local.offset;
  result->tm_zone = local.abbreviation;
  return result;
}

extern "C" struct tm *localtime(const time_t *t) {
  static struct tm result;
  return localtime_r(t, &result);
}

// The instant whose local time reads as tm's fields (normalised). Every
// offset the zone uses is tried; an offset that maps back to itself is a
// solution. tm_isdst picks among solutions; a requested DST
// state that no solution has takes the offset of the nearest time that has
// it (probing a week at a time up to 17 years away) or, failing that, one
// hour's difference, as glibc does. A time skipped by a forward change reads
// in the offset on the side of the change that has the DST state asked for,
// with tm_isdst -1 in the offset before the change.
extern "C" time_t mktime(struct tm *tm) {
  const int64_t local = seconds_of_fields(tm);
  const int wanted = tm->tm_isdst;
  // Candidate offsets: those in force within 30 hours, and every offset the
  // zone ever uses (a rule may keep one of its offsets for mere hours).
  long offsets[11 + 256 + 2];
  int offset_count = 0;
  const auto add = [&](long offset) {
    for (int i = 0; i < offset_count; ++i)
      if (offsets[i] == offset) return;
    offsets[offset_count++] = offset;
  };
  for (int k = -5; k <= 5; ++k) add(local_time_at(local + k * 21600).offset);
  const int near_count = offset_count;
  const Zone *zone = current;
  if (zone != nullptr) {
    for (size_t i = 0; i < zone->type_count; ++i) add(zone->types[i].offset);
    if (zone->has_rule) {
      add(zone->rule.offsets[0]);
      add(zone->rule.offsets[1]);
    }
  }
  bool found = false, found_matching = false;
  int64_t best = 0;
  int best_isdst = 0;
  for (int i = 0; i < offset_count; ++i) {
    const int64_t t = local - offsets[i];
    const LocalTime at = local_time_at(t);
    if (at.offset != offsets[i]) continue;
    const bool matching = wanted < 0 || (at.isdst != 0) == (wanted > 0);
    if (!found || (matching && !found_matching) || (matching == found_matching && t < best)) {
      best = t;
      best_isdst = at.isdst;
      found_matching = matching;
    }
    found = true;
  }
  if (!found) {
    // Skipped by a forward change: the earliest instant the offsets near it
    // give falls before the change, and reads in the offset before it.
    long largest = offsets[0];
    for (int i = 1; i < near_count; ++i)
      if (offsets[i] > largest) largest = offsets[i];
    const LocalTime before = local_time_at(local - largest);
    const LocalTime after = local_time_at(local - before.offset);
    best = local - before.offset;
    if (wanted >= 0 && (before.isdst != 0) == (wanted > 0)) {
      found_matching = true;
    } else if (wanted >= 0 && (after.isdst != 0) == (wanted > 0)) {
      best = local - after.offset;
      found_matching = true;
    }
  }
  if (wanted >= 0 && !found_matching) {
    best_isdst = local_time_at(best).isdst;
    bool probed = false;
    for (int64_t delta = 601200; delta < 536454000 && !probed; delta += 601200)
      for (int direction = -1; direction <= 1 && !probed; direction += 2) {
        const LocalTime at = local_time_at(best + direction * delta);
        if ((at.isdst != 0) == (wanted > 0)) {
          best = local - at.offset;
          probed = true;
        }
      }
    if (!probed) best += 3600 * ((wanted == 0 ? 1 : 0) - (best_isdst == 0 ? 1 : 0));
  }
  struct tm normal;
  const time_t t = best;
  if (localtime_r(&t, &normal) == nullptr) return -1;
  *tm = normal;
  return t;
}
