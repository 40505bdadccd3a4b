// SPDX-License-Identifier: MIT
// fenv.h's functions that can set the rounding mode: fesetround, fesetenv,
// feupdateenv and fesetmode, on both units (units.h). They live apart from
// the others (fenv.cpp) so that a program linking them, and only such a
// program, links the formatter's rounding in the current mode
// (stdio/format_rounding.cpp): the rounding mode leaves round-to-nearest
// through these or through a program's own asm, and printf rounds its
// digits in it as glibc's does. feholdexcept and the functions that mask
// or unmask exceptions keep the rounding bits as they are.
#include <fenv.h>

#include "units.h"

// Names format_rounding.cpp's object, so that the archive gives it to every
// program that links this one. A name alone, which no instruction uses: it
// brings the object into the link and none of its code into the program,
// so a program that formats no double still carries no conversion.
__asm__(".globl __minnow_rounding_in_mode");

extern "C" int fesetround(int rounding_direction) {
  const unsigned mode = static_cast<unsigned>(rounding_direction);
  if (mode & ~kRounding) return 1;
  set_control_word((control_word() & ~kRounding) | mode);
  set_mxcsr((mxcsr() & ~(kRounding << kMxcsrRoundingShift)) | mode << kMxcsrRoundingShift);
  return 0;
}

// The x87's tags and registers stay as they are: only the control word's
// masks, precision and rounding, the status word's flags and the pointers
// to the last instruction come from the environment given.
extern "C" int fesetenv(const fenv_t *envp) {
  fenv_t env;
  store_x87(&env);
  unsigned sse = mxcsr();
  const unsigned sse_modes = kHardwareExcept | kRounding << kMxcsrRoundingShift |
                             kMxcsrDenormalsAreZero | kMxcsrFlushToZero;
  if (envp == FE_DFL_ENV || envp == FE_NOMASK_ENV) {
    // Nothing unmasked but what FE_NOMASK_ENV unmasks, nothing raised,
    // round to nearest, 64-bit precision, no flushing of denormals.
    const unsigned masked = envp == FE_DFL_ENV ? kHardwareExcept : kHardwareExcept & ~kExcept;
    env.__control_word = narrow((env.__control_word & ~(kHardwareExcept | kRounding)) | masked |
                                kPrecision64);
    env.__status_word = narrow(env.__status_word & ~kHardwareExcept);
    clear_instruction_pointers(&env);
    sse = (sse & ~(sse_modes | kHardwareExcept << kMxcsrMaskShift)) | masked << kMxcsrMaskShift;
  } else {
    const unsigned modes = kHardwareExcept | kRounding | kPrecision64;
    env.__control_word = narrow((env.__control_word & ~modes) | (envp->__control_word & modes));
    env.__status_word =
        narrow((env.__status_word & ~kHardwareExcept) | (envp->__status_word & kHardwareExcept));
    env.__eip = envp->__eip;
    env.__cs_selector = envp->__cs_selector;
    env.__opcode = envp->__opcode;
    env.__data_offset = envp->__data_offset;
    env.__data_selector = envp->__data_selector;
    sse = envp->__mxcsr;
  }
  load_x87(&env);
  set_mxcsr(sse);
  return 0;
}

// Installs the environment, then raises the exceptions that were raised
// before (and takes the traps it enables for them).
extern "C" int feupdateenv(const fenv_t *envp) {
  const unsigned raised = (status_word() | mxcsr()) & kExcept;
  fesetenv(envp);
  feraiseexcept(static_cast<int>(raised));
  return 0;
}

// The modes are the whole control word and MXCSR but its flags, which stay.
extern "C" int fesetmode(const femode_t *modep) {
  const unsigned flags = mxcsr() & kHardwareExcept;
  if (modep == FE_DFL_MODE) {
    set_control_word(kDefaultControlWord);
    set_mxcsr(flags | kDefaultMxcsr);
  } else {
    set_control_word(modep->__control_word);
    set_mxcsr(flags | (modep->__mxcsr & ~kHardwareExcept));
  }
  return 0;
}
