// SPDX-License-Identifier: MIT
// printenv: with no arguments prints the whole environment, one entry per
// line; otherwise prints the value of each named variable, and exits with 1
// when one of them is not set (as coreutils' printenv does).
//
// Build it like any minnow program:  minnow-c++ -O2 printenv.cpp -o printenv
#include <minnow.h>

namespace {

// One NAME=value entry of the environment.
struct Entry {
  const char *text;

  // The value when the entry's name is exactly name, else null. A name
  // holding '=' is never set: "A=b" must not match the entry "A=b=c".
  const char *value_of(const char *name) const {
    if (strchr(name, '=') != nullptr) return nullptr;
    const size_t n = strlen(name);
    if (strncmp(text, name, n) != 0 || text[n] != '=') return nullptr;
    return text + n + 1;
  }
};

}  // namespace

int main(int argc, char **argv, char **envp) {
  if (argc == 1) {
    for (char **e = envp; *e != nullptr; e++) puts(*e);
    return 0;
  }
  int status = 0;
  for (int i = 1; i < argc; i++) {
    bool found = false;
    for (char **e = envp; *e != nullptr && !found; e++) {
      if (const char *value = Entry{*e}.value_of(argv[i])) {
        puts(value);
        found = true;
      }
    }
    if (!found) status = 1;
  }
  return status;
}
