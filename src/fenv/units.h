// SPDX-License-Identifier: MIT
// What fenv.h's functions (fenv.cpp, fesetround.cpp) share: x86-64's two
// floating-point units, read and written. SSE (MXCSR: flags in bits 0-5,
// masks in 7-12, rounding in 13-14, denormals-are-zero in 6, flush-to-zero
// in 15) and the x87 (its control word: masks in bits 0-5, precision in
// 8-9, rounding in 10-11; its status word: flags in bits 0-5, the error
// summary in 7 and busy in 15). An exception has the same bit in the x87's
// flags, the x87's masks and MXCSR's flags, which is the value of its FE_
// macro; a rounding mode's macro is its value in the x87's control word,
// three bits lower than in MXCSR. Every operation here is an instruction in
// asm, so neither compiler can move, fold or drop one.
#pragma once

#include <fenv.h>

// Internal to each object that includes it: each compiles its own copy of
// those it calls.
namespace {

constexpr unsigned kExcept = FE_ALL_EXCEPT;
// The six exceptions of the hardware: FE_ALL_EXCEPT and the x87's
// denormal operand, which a default or held environment masks and clears
// too.
constexpr unsigned kHardwareExcept = FE_ALL_EXCEPT | __FE_DENORM;
constexpr unsigned kRounding = FE_TOWARDZERO;  // both rounding bits
constexpr unsigned kMxcsrRoundingShift = 3;
constexpr unsigned kMxcsrMaskShift = 7;
constexpr unsigned kMxcsrDenormalsAreZero = 0x40;
constexpr unsigned kMxcsrFlushToZero = 0x8000;
constexpr unsigned kPrecision64 = 0x300;  // the x87's 64-bit significand
constexpr unsigned kErrorSummary = 0x80 | 0x8000;  // the status word's ES and B
// The state a program starts in: every exception masked, round to nearest,
// the x87 at 64-bit precision.
constexpr unsigned kDefaultControlWord = 0x37f;
constexpr unsigned kDefaultMxcsr = kHardwareExcept << kMxcsrMaskShift;

inline unsigned short narrow(unsigned value) { return static_cast<unsigned short>(value); }

inline unsigned control_word() {
  unsigned short word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

inline void set_control_word(unsigned value) {
  const unsigned short word = narrow(value);
  asm volatile("fldcw %0" : : "m"(word));
}

inline unsigned status_word() {
  unsigned short word;
  asm volatile("fnstsw %0" : "=m"(word));
  return word;
}

inline unsigned mxcsr() {
  unsigned value;
  asm volatile("stmxcsr %0" : "=m"(value));
  return value;
}

inline void set_mxcsr(unsigned value) { asm volatile("ldmxcsr %0" : : "m"(value)); }

// The x87's environment into the first 28 bytes of *env. fnstenv masks
// every x87 exception once it has stored the environment: a caller that
// goes on computing loads it back (load_x87).
inline void store_x87(fenv_t *env) { asm volatile("fnstenv %0" : "=m"(*env)); }

// Loads the x87's environment from *env, with the error summary set when
// an unmasked exception's flag is set and clear otherwise, as the x87
// itself keeps it: the next x87 instruction that waits then takes the
// trap, or none.
inline void load_x87(fenv_t *env) {
  unsigned status = env->__status_word & ~kErrorSummary;
  if (status & ~env->__control_word & kHardwareExcept) status |= kErrorSummary;
  env->__status_word = narrow(status);
  asm volatile("fldenv %0" : : "m"(*env));
}

// The x87's flags of `clear` cleared, the others kept.
inline void clear_x87_flags(unsigned clear) {
  fenv_t env;
  store_x87(&env);
  env.__status_word = narrow(env.__status_word & ~clear);
  load_x87(&env);
}

// Sets one exception's flag in the x87 and waits for it: an unmasked
// exception traps here, as an operation raising it would.
inline void raise_in_x87(unsigned except) {
  fenv_t env;
  store_x87(&env);
  env.__status_word = narrow(env.__status_word | except);
  load_x87(&env);
  asm volatile("fwait");
}

inline void clear_instruction_pointers(fenv_t *env) {
  env->__eip = 0;
  env->__cs_selector = 0;
  env->__opcode = 0;
  env->__data_offset = 0;
  env->__data_selector = 0;
}

}  // namespace
