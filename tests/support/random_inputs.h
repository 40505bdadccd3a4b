/* SPDX-License-Identifier: MIT */
// Random inputs for the differential tests of the string and memory routines
// against the host C library (fixed seed, so every run checks the same ones).
#pragma once

#include <cstddef>
#include <random>
#include <string>

// Short strings over a small alphabet, so that matches and near-matches are
// common; bytes above 127 check the unsigned comparison.
struct RandomInputs {
  std::mt19937 rng{20261216};
  std::string short_string(size_t max = 12) {
    static const char alphabet[] = "aab\x80\xff";
    std::string s(rng() % (max + 1), 'a');
    for (char &c : s) c = alphabet[rng() % (sizeof alphabet - 1)];
    return s;
  }
  size_t count(size_t max = 14) { return rng() % (max + 1); }
};

// The sign of a comparison's result: the host library promises no more.
inline int sign(int v) { return (v > 0) - (v < 0); }

