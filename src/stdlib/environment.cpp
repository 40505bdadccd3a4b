// SPDX-License-Identifier: MIT
// environ, getenv, secure_getenv, setenv, unsetenv and putenv, and what
// secure mode does to the environment.
//
// The start-up code stores envp in environ (environ.cpp) when a
// program links it (its reference is weak), as every program that links
// this object does. Entries are "name=value" strings; a
// name is matched up to its '='. The first change that adds an entry moves
// the list into a table of the library's own, taken from the heap with room
// to spare and grown by doubling; the strings stay where they are (putenv's
// are the program's own, setenv's are copies from the heap). A program that
// points environ at a list of its own gets that list copied into a new
// table at the next addition.
//
// In secure mode (AT_SECURE), secure_start, run from .preinit_array before
// any constructor, records the mode for secure_getenv and TZ (secure_mode)
// and takes out of the list
// main and environ share the variables glibc drops for such a program:
// those that would point its loader, its allocator's debugging, its
// conversions, messages, resolver and time zones at files of the user's,
// or choose where it writes temporary files. Every program that can read or
// pass on the environment through the library (getenv, environ, the exec
// family, system) links this object.

#include <errno.h>
#include <stdlib.h>

#include "../internal/allocate.h"
#include "../internal/auxv.h"
#include "../internal/secure.h"

namespace minnow {
bool secure_mode = false;
}  // namespace minnow

namespace {

// The names dropped in secure mode, each ended by a null character: glibc's
// list for secure programs (2.36), MALLOC_CHECK_ (which glibc 2.36 erases as
// a tunable's alias), and GLIBC_TUNABLES, dropped whole as glibc 2.39 and
// later do (2.36 keeps the tunables it deems safe in it).
constexpr char unsafe_names[] =
    "GCONV_PATH\0GETCONF_DIR\0GLIBC_TUNABLES\0HOSTALIASES\0LD_AUDIT\0LD_DEBUG\0"
    "LD_DEBUG_OUTPUT\0LD_DYNAMIC_WEAK\0LD_HWCAP_MASK\0LD_LIBRARY_PATH\0LD_ORIGIN_PATH\0"
    "LD_PRELOAD\0LD_PROFILE\0LD_SHOW_AUXV\0LOCALDOMAIN\0LOCPATH\0MALLOC_CHECK_\0"
    "MALLOC_TRACE\0NIS_PATH\0NLSPATH\0RESOLV_HOST_CONF\0RES_OPTIONS\0TMPDIR\0TZDIR\0";

// Whether entry reads "name=..." for a name of unsafe_names.
bool unsafe(const char *entry) {
  for (const char *name = unsafe_names; *name != 0;) {
    size_t i = 0;
    while (name[i] != 0 && entry[i] == name[i]) i++;
    if (name[i] == 0 && entry[i] == '=') return true;
    while (name[i] != 0) i++;
    name += i + 1;
  }
  return false;
}

char **own_table;        // the library's table, when environ points at it
size_t own_capacity;     // entries it holds, its null pointer included

size_t length(const char *s) {
  size_t n = 0;
  while (s[n] != 0) n++;
  return n;
}

// The value of entry when it is "name=...", else null.
char *value_of(char *entry, const char *name, size_t name_length) {
  for (size_t i = 0; i < name_length; i++)
    if (entry[i] != name[i]) return nullptr;
  return entry[name_length] == '=' ? entry + name_length + 1 : nullptr;
}

// The index of the first entry named name, or the number of entries.
size_t find(const char *name, size_t name_length, bool &found) {
  size_t i = 0;
  found = false;
  if (environ == nullptr) return 0;
  for (; environ[i] != nullptr; i++) {
    if (value_of(environ[i], name, name_length) != nullptr) {
      found = true;
      return i;
    }
  }
  return i;
}

bool valid_name(const char *name, size_t &name_length) {
  if (name == nullptr || name[0] == 0) return false;
  name_length = 0;
  for (; name[name_length] != 0; name_length++)
    if (name[name_length] == '=') return false;
  return true;
}

// Puts entry at index i: over an entry there, or as a new last one.
bool place(size_t i, bool replace, char *entry) {
  if (replace) {
    environ[i] = entry;
    return true;
  }
  // environ holds i entries.
  if (environ != own_table || i + 2 > own_capacity) {
    size_t capacity = own_capacity < 16 ? 16 : own_capacity;
    while (capacity < i + 2) capacity *= 2;
    char **table = static_cast<char **>(minnow::allocate(capacity * sizeof(char *)));
    if (table == nullptr) {
      errno = ENOMEM;
      return false;
    }
    for (size_t k = 0; k < i; k++) table[k] = environ[k];
    if (own_table != nullptr && own_table != table) minnow::release(own_table);
    own_table = table;
    own_capacity = capacity;
    environ = table;
  }
  environ[i] = entry;
  environ[i + 1] = nullptr;
  return true;
}

// In place, in the list main and environ share: nothing has changed it yet.
void secure_start() {
  if (minnow::auxv_value(minnow::at_secure) == 0) return;
  minnow::secure_mode = true;
  char **kept = environ;
  for (char **entry = environ; *entry != nullptr; entry++)
    if (!unsafe(*entry)) *kept++ = *entry;
  *kept = nullptr;
}

[[gnu::used, gnu::section(".preinit_array")]] void (*const run_first)(void) = secure_start;

}  // namespace

extern "C" {

char *getenv(const char *name) {
  if (environ == nullptr || name[0] == 0) return nullptr;
  const size_t name_length = length(name);
  for (char **entry = environ; *entry != nullptr; entry++) {
    char *value = value_of(*entry, name, name_length);
    if (value != nullptr) return value;
  }
  return nullptr;
}

// getenv, but nothing in secure mode, as glibc does.
char *secure_getenv(const char *name) { return minnow::secure_mode ? nullptr : getenv(name); }

int setenv(const char *name, const char *value, int overwrite) {
  size_t name_length;
  if (!valid_name(name, name_length)) {
    errno = EINVAL;
    return -1;
  }
  bool found;
  const size_t i = find(name, name_length, found);
  if (found && overwrite == 0) return 0;
  const size_t value_length = length(value);
  char *entry = static_cast<char *>(minnow::allocate(name_length + value_length + 2));
  if (entry == nullptr) {
    errno = ENOMEM;
    return -1;
  }
  for (size_t k = 0; k < name_length; k++) entry[k] = name[k];
  entry[name_length] = '=';
  for (size_t k = 0; k <= value_length; k++) entry[name_length + 1 + k] = value[k];
  return place(i, found, entry) ? 0 : -1;
}

int unsetenv(const char *name) {
  size_t name_length;
  if (!valid_name(name, name_length)) {
    errno = EINVAL;
    return -1;
  }
  if (environ == nullptr) return 0;
  char **kept = environ;
  for (char **entry = environ; *entry != nullptr; entry++)
    if (value_of(*entry, name, name_length) == nullptr) *kept++ = *entry;
  *kept = nullptr;
  return 0;
}

// A string without '=' removes the name, as glibc does.
int putenv(char *string) {
  size_t name_length = 0;
  while (string[name_length] != 0 && string[name_length] != '=') name_length++;
  if (string[name_length] == 0) return unsetenv(string);
  bool found;
  const size_t i = find(string, name_length, found);
  return place(i, found, string) ? 0 : -1;
}

}  // extern "C"
