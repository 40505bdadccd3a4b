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

// Named once in the object of every function that gives the program a new
// descriptor: in secure mode none may take 0, 1 or 2, so such an object
// links the start-up check of the standard descriptors
// (startup/secure_descriptors.S), which a program that opens nothing never
// carries.
#define MINNOW_GIVES_DESCRIPTORS() __asm__(".globl __minnow_secure_descriptors")
