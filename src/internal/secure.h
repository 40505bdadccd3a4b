/* SPDX-License-Identifier: MIT */
// Secure mode: true when the kernel started the program with AT_SECURE (a
// set-user-ID or set-group-ID program, or one given capabilities), as the
// start-up code told the environment functions (stdlib/environment.cpp).
// What the user who started such a program controls (its environment, TZ)
// is then trusted less.
#pragma once

namespace minnow {
extern bool secure_mode;
}  // namespace minnow
