// SPDX-License-Identifier: MIT
// rand, srand, random, srandom, initstate, setstate and rand_r, with glibc's
// sequences.
//
// One generator serves them all: an additive feedback generator over a
// table of 32-bit words (degree 31 and separation 3 by default). Each
// result adds the word at the rear pointer into the word at the front
// pointer, returns that sum shifted right by one (31 bits), and moves both
// pointers one word on, wrapping at the table's end. Seeding puts the seed
// (1 for 0) in the first word, fills the rest with the Park-Miller minimal
// standard generator (x * 16807 mod 2^31 - 1, by Schrage's method so that
// nothing overflows), and discards ten results per word, so that the first
// results no longer show the seed's simple shape. A table of 8 to 31 bytes
// (initstate) is the plain linear congruential generator instead.
//
// The table handed to initstate and setstate keeps, in its first word,
// the generator's type and the rear pointer's place, so that setstate can
// take up a table where it was left: 5 * rear + type.

#include <errno.h>
#include <stdint.h>
#include <stdlib.h>

namespace {

struct Kind {
  int degree;
  int separation;
};

// The types by table size: 8, 32, 64, 128 and 256 bytes.
constexpr Kind kinds[] = {{0, 0}, {7, 3}, {15, 1}, {31, 3}, {63, 1}};
constexpr int type_count = 5;
constexpr int default_type = 3;

struct Generator {
  int32_t *state;  // word 0 of the generator; the table's header is state[-1]
  int32_t *front;
  int32_t *rear;
  int32_t *end;
  int type;
  int degree;
  int separation;
  bool seeded;
};

int32_t default_table[1 + 31];
Generator generator = {default_table + 1, nullptr, nullptr, default_table + 32, default_type, 31, 3, false};

int32_t next(Generator &g) {
  if (g.type == 0) {
    const int32_t value = static_cast<int32_t>((static_cast<uint32_t>(g.state[0]) * 1103515245U + 12345U) & 0x7fffffff);
    g.state[0] = value;
    return value;
  }
  const uint32_t sum = static_cast<uint32_t>(*g.front) + static_cast<uint32_t>(*g.rear);
  *g.front = static_cast<int32_t>(sum);
  if (++g.front >= g.end) {
    g.front = g.state;
    ++g.rear;
  } else if (++g.rear >= g.end) {
    g.rear = g.state;
  }
  return static_cast<int32_t>(sum >> 1);
}

void seed(Generator &g, unsigned value) {
  g.seeded = true;
  if (value == 0) value = 1;
  g.state[0] = static_cast<int32_t>(value);
  if (g.type == 0) return;
  int32_t word = static_cast<int32_t>(value);
  for (int i = 1; i < g.degree; i++) {
    const int32_t high = word / 127773;
    const int32_t low = word % 127773;
    word = 16807 * low - 2836 * high;
    if (word < 0) word += 2147483647;
    g.state[i] = word;
  }
  g.front = &g.state[g.separation];
  g.rear = &g.state[0];
  for (int i = 0; i < 10 * g.degree; i++) next(g);
}

// Records the generator's type and rear pointer in its table's header word.
void save_header(Generator &g) {
  g.state[-1] = g.type == 0 ? 0 : static_cast<int32_t>(type_count * (g.rear - g.state) + g.type);
}

void use_type(Generator &g, int type, int32_t *state) {
  g.type = type;
  g.degree = kinds[type].degree;
  g.separation = kinds[type].separation;
  g.state = state;
  g.end = state + g.degree;
}

Generator &ready() {
  if (!generator.seeded) seed(generator, 1);
  return generator;
}

}  // namespace

extern "C" {

long random(void) { return next(ready()); }

int rand(void) { return next(ready()); }

void srandom(unsigned value) { seed(generator, value); }

void srand(unsigned value) { seed(generator, value); }

char *initstate(unsigned value, char *state, size_t size) {
  int type;
  if (size >= 256) type = 4;
  else if (size >= 128) type = 3;
  else if (size >= 64) type = 2;
  else if (size >= 32) type = 1;
  else if (size >= 8) type = 0;
  else {
    errno = EINVAL;
    return nullptr;
  }
  Generator &g = ready();
  save_header(g);
  char *old = reinterpret_cast<char *>(g.state - 1);
  use_type(g, type, reinterpret_cast<int32_t *>(state) + 1);
  seed(g, value);
  save_header(g);
  return old;
}

char *setstate(char *state) {
  int32_t *words = reinterpret_cast<int32_t *>(state) + 1;
  const int32_t header = words[-1];
  if (header < 0) {  // no type of glibc's: not a table initstate made
    errno = EINVAL;
    return nullptr;
  }
  const int type = header % type_count;
  const int rear = header / type_count;
  Generator &g = ready();
  save_header(g);
  char *old = reinterpret_cast<char *>(g.state - 1);
  use_type(g, type, words);
  if (type != 0) {
    g.rear = &words[rear];
    g.front = &words[(rear + g.separation) % g.degree];
  }
  return old;
}

// glibc's rand_r: three steps of the linear congruential generator, taking
// 11, 10 and 10 bits of their upper halves.
int rand_r(unsigned *seed_word) {
  unsigned next_value = *seed_word;
  next_value = next_value * 1103515245U + 12345U;
  unsigned result = (next_value / 65536) % 2048;
  next_value = next_value * 1103515245U + 12345U;
  result = (result << 10) ^ ((next_value / 65536) % 1024);
  next_value = next_value * 1103515245U + 12345U;
  result = (result << 10) ^ ((next_value / 65536) % 1024);
  *seed_word = next_value;
  return static_cast<int>(result);
}

}  // extern "C"
