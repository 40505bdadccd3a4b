/* SPDX-License-Identifier: MIT */
// errno on both sides of a differential test. minnow's errno is its own
// int, reached through the renamed __errno_location; the host's
// is errno. Each side is set to a marker that is no error number right before
// its call and read right after, so a call that leaves errno alone shows the
// marker, and the two can be compared.
#pragma once

#include <cerrno>

#include "minnow_renamed.h"

constexpr int errno_marker = 0x6d6e;

inline int &minnow_errno() { return *minnow___errno_location(); }

// Runs call with minnow's errno set to the marker; after gets minnow's errno.
template <class Call>
auto minnow_side(int &after, Call call) {
  minnow_errno() = errno_marker;
  auto result = call();
  after = minnow_errno();
  return result;
}

// Runs call with the host's errno set to the marker; after gets errno.
template <class Call>
auto host_side(int &after, Call call) {
  errno = errno_marker;
  auto result = call();
  after = errno;
  return result;
}
