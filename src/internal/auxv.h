/* SPDX-License-Identifier: MIT */
// The kernel's auxiliary vector, for code that runs before main: it lies
// past the null pointer that ends the environment the program was started
// with (the start-up code stores that list in environ), in pairs of a type
// and a value, up to the type 0. Read while environ is still the start-up
// list, before the program can change it.
#pragma once

extern "C" char **environ;

namespace minnow {

constexpr unsigned long at_secure = 23;  // AT_SECURE: set-user-ID, set-group-ID or capabilities

// The value of the entry of this type, 0 when the kernel gave none.
inline unsigned long auxv_value(unsigned long type) {
  char **entry = environ;
  if (entry == nullptr) return 0;
  while (*entry != nullptr) entry++;
  for (unsigned long *pair = reinterpret_cast<unsigned long *>(entry + 1); pair[0] != 0; pair += 2)
    if (pair[0] == type) return pair[1];
  return 0;
}

}  // namespace minnow
