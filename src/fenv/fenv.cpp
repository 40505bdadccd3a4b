// SPDX-License-Identifier: MIT
// fenv.h's functions for x86-64, on both of its floating-point units: SSE
// (MXCSR: flags in bits 0-5, masks in 7-12, rounding in 13-14,
// denormals-are-zero in 6, flush-to-zero in 15) and the x87 (its control
// word: masks in bits 0-5, precision in 8-9, rounding in 10-11; its status
// word: flags in bits 0-5, the error summary in 7 and busy in 15). An
// exception has the same bit in the x87's flags, the x87's masks and
// MXCSR's flags, which is the value of its FE_ macro; a rounding mode's
// macro is its value in the x87's control word, three bits lower than in
// MXCSR. Every operation here is an instruction in asm, so neither compiler
// can move, fold or drop one.
#include <fenv.h>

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

unsigned short narrow(unsigned value) { return static_cast<unsigned short>(value); }

unsigned control_word() {
  unsigned short word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

void set_control_word(unsigned value) {
  const unsigned short word = narrow(value);
  asm volatile("fldcw %0" : : "m"(word));
}

unsigned status_word() {
  unsigned short word;
  asm volatile("fnstsw %0" : "=m"(word));
  return word;
}

unsigned mxcsr() {
  unsigned value;
  asm volatile("stmxcsr %0" : "=m"(value));
  return value;
}

void set_mxcsr(unsigned value) { asm volatile("ldmxcsr %0" : : "m"(value)); }

// The x87's environment into the first 28 bytes of *env. fnstenv masks
// every x87 exception once it has stored the environment: a caller that
// goes on computing loads it back (load_x87).
void store_x87(fenv_t *env) { asm volatile("fnstenv %0" : "=m"(*env)); }

// Loads the x87's environment from *env, with the error summary set when
// an unmasked exception's flag is set and clear otherwise, as the x87
// itself keeps it: the next x87 instruction that waits then takes the
// trap, or none.
void load_x87(fenv_t *env) {
  unsigned status = env->__status_word & ~kErrorSummary;
  if (status & ~env->__control_word & kHardwareExcept) status |= kErrorSummary;
  env->__status_word = narrow(status);
  asm volatile("fldenv %0" : : "m"(*env));
}

// The x87's flags of `clear` cleared, the others kept.
void clear_x87_flags(unsigned clear) {
  fenv_t env;
  store_x87(&env);
  env.__status_word = narrow(env.__status_word & ~clear);
  load_x87(&env);
}

// Sets one exception's flag in the x87 and waits for it: an unmasked
// exception traps here, as an operation raising it would.
void raise_in_x87(unsigned except) {
  fenv_t env;
  store_x87(&env);
  env.__status_word = narrow(env.__status_word | except);
  load_x87(&env);
  asm volatile("fwait");
}

void clear_instruction_pointers(fenv_t *env) {
  env->__eip = 0;
  env->__cs_selector = 0;
  env->__opcode = 0;
  env->__data_offset = 0;
  env->__data_selector = 0;
}

}  // namespace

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

extern "C" int fesetround(int rounding_direction) {
  const unsigned mode = static_cast<unsigned>(rounding_direction);
  if (mode & ~kRounding) return 1;
  set_control_word((control_word() & ~kRounding) | mode);
  set_mxcsr((mxcsr() & ~(kRounding << kMxcsrRoundingShift)) | mode << kMxcsrRoundingShift);
  return 0;
}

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
