// SPDX-License-Identifier: MIT
// fenv.h's functions for x86-64 other than those that can set the
// rounding mode (fesetround.cpp): flags, masks, environments read and
// held, modes read, on both units, SSE and the x87, in step (units.h).
#include <fenv.h>

#include "units.h"

extern "C" int feclearexcept(int excepts) {
  const unsigned clear = static_cast<unsigned>(excepts) & kExcept;
  clear_x87_flags(clear);
  set_mxcsr(mxcsr() & ~clear);
  return 0;
}

extern "C" int fegetexceptflag(fexcept_t *flagp, int excepts) {
  *flagp = narrow((status_word() | mxcsr()) & static_cast<unsigned>(excepts) & kExcept);
  return 0;
}

extern "C" int feraiseexcept(int excepts) {
  const unsigned raise = static_cast<unsigned>(excepts) & kExcept;
  if (raise & FE_INVALID) {
    float zero = 0.0f;
    asm volatile("divss %0, %0" : "+x"(zero));  // 0/0
  }
  if (raise & FE_DIVBYZERO) {
    float one = 1.0f;
    const float zero = 0.0f;
    asm volatile("divss %1, %0" : "+x"(one) : "x"(zero));  // 1/0
  }
  static constexpr unsigned in_x87[] = {FE_OVERFLOW, FE_UNDERFLOW, FE_INEXACT};
  for (const unsigned except : in_x87)
    if (raise & except) raise_in_x87(except);
  return 0;
}

// The flags go to MXCSR, where setting one never traps (an x87 flag would
// trap at the next x87 instruction if unmasked); the x87's of the same
// exceptions are cleared, so that the pair reads as *flagp says.
extern "C" int fesetexceptflag(const fexcept_t *flagp, int excepts) {
  const unsigned set = static_cast<unsigned>(excepts) & kExcept;
  clear_x87_flags(set);
  set_mxcsr((mxcsr() & ~set) | (*flagp & set));
  return 0;
}

extern "C" int fetestexcept(int excepts) {
  return static_cast<int>((status_word() | mxcsr()) & static_cast<unsigned>(excepts) & kExcept);
}

extern "C" int fegetround(void) { return static_cast<int>(control_word() & kRounding); }

extern "C" int fegetenv(fenv_t *envp) {
  store_x87(envp);
  asm volatile("fldenv %0" : : "m"(*envp));  // the masks fnstenv set, undone
  envp->__mxcsr = mxcsr();
  return 0;
}

// Saves the environment, then clears every flag and masks every exception
// (fnstenv has masked the x87's).
extern "C" int feholdexcept(fenv_t *envp) {
  store_x87(envp);
  envp->__mxcsr = mxcsr();
  asm volatile("fnclex");
  set_mxcsr((envp->__mxcsr | kHardwareExcept << kMxcsrMaskShift) & ~kHardwareExcept);
  return 0;
}

// C2X's: flags set without a trap, in MXCSR.
extern "C" int fesetexcept(int excepts) {
  set_mxcsr(mxcsr() | (static_cast<unsigned>(excepts) & kExcept));
  return 0;
}

extern "C" int fetestexceptflag(const fexcept_t *flagp, int excepts) {
  return static_cast<int>(*flagp & static_cast<unsigned>(excepts) & kExcept);
}

extern "C" int fegetmode(femode_t *modep) {
  modep->__control_word = narrow(control_word());
  modep->__mxcsr = mxcsr();
  return 0;
}

// glibc's: unmasking and masking in both units, reading the x87's masks;
// each returns the exceptions enabled before.
extern "C" int feenableexcept(int excepts) {
  const unsigned enable = static_cast<unsigned>(excepts) & kExcept;
  const unsigned word = control_word();
  set_control_word(word & ~enable);
  set_mxcsr(mxcsr() & ~(enable << kMxcsrMaskShift));
  return static_cast<int>(~word & kExcept);
}

extern "C" int fedisableexcept(int excepts) {
  const unsigned disable = static_cast<unsigned>(excepts) & kExcept;
  const unsigned word = control_word();
  set_control_word(word | disable);
  set_mxcsr(mxcsr() | disable << kMxcsrMaskShift);
  return static_cast<int>(~word & kExcept);
}

extern "C" int fegetexcept(void) { return static_cast<int>(~control_word() & kExcept); }
