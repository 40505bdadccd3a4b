# SPDX-License-Identifier: MIT
# The math library: math.h's functions come from musl's C library (the
# Debian package musl-dev), whose libm is a set of small, separate members
# of its libc.a. The build takes the members listed below out of that
# archive, as they are, and adds them to libminnow.a beside minnow's own
# math objects (src/math/), so a program links only the functions it calls
# and a program that calls none links nothing of them. minnow.o is untouched.
#
# No library is taken on trust: the unit tests measure every function
# against MPFR. Where one of musl's functions is wrong, its definition is
# renamed __musl_NAME in the extracted objects (MINNOW_MATH_WRAPPED) and
# minnow's own NAME, in src/math/, checks or replaces it.
#
# What musl's members need from the rest of a C library, and where minnow
# supplies it (src/math/stack_chk_fail.cpp):
#  - __stack_chk_fail: musl was compiled with the stack protector, so its
#    functions read the canary at %fs:0x28. The start-up code sets %fs up
#    (and the canary) when the program has a TLS segment; stack_chk_fail.cpp's
#    __stack_chk_fail keeps a thread-local byte alive, so every program that
#    links a protected function gets that segment.
#  - memcpy: minnow.o's.
#  - errno: musl's math never touches it; minnow's wrappers
#    (src/math/entry_points.cpp) set it as glibc does.
#  - feclearexcept, fetestexcept, feraiseexcept, fegetround and fesetround
#    (nearbyint, fmaf, fmal): minnow's fenv.h functions (src/fenv/fenv.cpp,
#    fesetround in src/fenv/fesetround.cpp), which keep the x87 and SSE in
#    step as glibc's do. musl's fenv members
#    are not taken: its fegetenv leaves every x87 exception masked and its
#    feraiseexcept sets flags without taking an enabled trap, which only
#    matters once exceptions can be unmasked (feenableexcept, which musl
#    lacks).

# Without musl's libc.a, minnow builds without math.h's functions: the header
# is there, and a program that calls one fails to link. MINNOW_HAVE_MATH says
# which.
set(MINNOW_MUSL_MATH_OBJECTS "")
set(MINNOW_HAVE_MATH OFF)
set(MINNOW_MUSL_LIBC "" CACHE FILEPATH "musl's libc.a (Debian: musl-dev)")
if(NOT MINNOW_MUSL_LIBC)
  find_file(MINNOW_MUSL_LIBC_FOUND libc.a
    PATHS /usr/lib/x86_64-linux-musl /usr/lib/musl/lib /usr/local/musl/lib NO_DEFAULT_PATH)
  if(NOT MINNOW_MUSL_LIBC_FOUND)
    message(WARNING "musl's libc.a not found: minnow is built without math.h's functions, "
      "and a program that calls one fails to link "
      "(apt-get install musl-dev, or give -DMINNOW_MUSL_LIBC=/path/to/libc.a)")
    unset(MINNOW_MUSL_LIBC_FOUND CACHE)
    return()
  endif()
  set(MINNOW_MUSL_LIBC ${MINNOW_MUSL_LIBC_FOUND} CACHE FILEPATH "musl's libc.a (Debian: musl-dev)" FORCE)
endif()
set(MINNOW_HAVE_MATH ON)

# musl's notices travel with its members: the install puts the copyright
# file of Debian's package beside minnow's licence (share/doc/minnow/).
set(MINNOW_MUSL_NOTICE "" CACHE FILEPATH "musl's copyright file (Debian: /usr/share/doc/musl-dev/copyright)")
if(NOT MINNOW_MUSL_NOTICE)
  find_file(MINNOW_MUSL_NOTICE_FOUND copyright
    PATHS /usr/share/doc/musl-dev /usr/share/doc/musl NO_DEFAULT_PATH)
  if(NOT MINNOW_MUSL_NOTICE_FOUND)
    message(FATAL_ERROR "musl's math is taken from ${MINNOW_MUSL_LIBC}, but its copyright "
      "file is not found: give it with -DMINNOW_MUSL_NOTICE=/path/to/copyright")
  endif()
  set(MINNOW_MUSL_NOTICE ${MINNOW_MUSL_NOTICE_FOUND} CACHE FILEPATH
      "musl's copyright file (Debian: /usr/share/doc/musl-dev/copyright)" FORCE)
  unset(MINNOW_MUSL_NOTICE_FOUND CACHE)
endif()
configure_file(${MINNOW_MUSL_NOTICE} ${PROJECT_BINARY_DIR}/notices/musl.copyright COPYONLY)
set_property(GLOBAL APPEND PROPERTY MINNOW_THIRD_PARTY_NOTICES
  ${PROJECT_BINARY_DIR}/notices/musl.copyright)

# The members taken: every function of math.h in its three types, and the
# internal members they call (argument reduction, kernels, tables, the
# error helpers __math_*). musl's memcpy and
# __stack_chk_fail are left out: minnow has its own; so are the reductions
# of float and double arguments by pi/2, __rem_pio2 and __rem_pio2f
# (src/math/rem_pio2.cpp: smaller, and exact without musl's 5 KB general
# reduction, which only the long double functions use), and sin, cos,
# tan and sincos of a double (src/math/trig.cpp: the same steps on musl's
# kernels, with errno and without the stack protector) and sin, cos and
# sincos of a float (src/math/trig_float.cpp: in double, rounded once to
# float), tanhf, sinhf, coshf and acoshf (src/math/hyperbolic_float.cpp: from the
# float exponential and logarithm), asinf and asin (src/math/asin_float.cpp, asin_double.cpp: no
# division below 1/2); so are sqrt (the instruction, with errno), hypotf (in
# double) and hypot (in long double), in src/math/entry_points.cpp.
set(MINNOW_MUSL_MATH_MEMBERS
  acosf acosh acosl asinh asinhf asinl atan atan2 atan2f atan2l
  atanf atanh atanhf atanl cbrt cbrtf cbrtl ceil ceilf copysign copysignf copysignl __cos
  __cosdf cosh __cosl cosl erf erff erfl exp exp10 exp10f exp10l exp2 exp2f
  exp2f_data exp2l exp_data expf expm1 expm1f __expo2 __expo2f fabs fabsf fabsl fdim
  fdimf fdiml floor floorf floorl fma fmaf fmal fmax fmaxf fmaxl fmin fminf
  fminl fmod fmodf fmodl __fpclassify __fpclassifyf __fpclassifyl frexp frexpf frexpl
  hypotl ilogb ilogbf ilogbl ldexp ldexpf ldexpl lgamma_r lgammaf_r lgammal
  llrint llrintf llrintl llround llroundf llroundl log log10 log10f log10l log1p log1pf
  log2 log2_data log2f log2f_data log2l log_data logb logbf logbl logf logf_data logl lrint
  lrintf lrintl lround lroundf lroundl __math_divzero __math_divzerof __math_invalid
  __math_invalidf __math_oflow __math_oflowf __math_uflow __math_uflowf __math_xflow
  __math_xflowf modf modff modfl nan nanf nanl nearbyint nearbyintf nearbyintl nextafter
  nextafterf nextafterl nexttoward nexttowardf nexttowardl __polevll pow pow_data powf
  powf_data __rem_pio2_large __rem_pio2l remainder remainderf remainderl remquo remquof
  remquol rint rintf rintl round roundf roundl scalbln scalblnf scalblnl scalbn scalbnf
  scalbnl __signbit __signbitf __signbitl signgam __sin sincosl __sindf sinh
  __sinl sinl __tan __tandf tanf tanh __tanl tanl tgamma tgammaf tgammal trunc
  truncf)

# musl's functions that minnow wraps or replaces (see src/math/fma.cpp and
# the *_long.cpp sources, lgamma.cpp): their definitions become __musl_NAME.
# (lgamma and lgammaf are not taken at all: lgamma.cpp calls musl's
# __lgamma_r and __lgammaf_r, which the _r members hold. expl, sinhl,
# coshl, tanhl, powl, log1pl, asinhl, acoshl and atanhl are not taken at
# all: minnow's are in src/math/*_long.cpp; expm1l shares its member with
# exp2l, so it is renamed. expl stays in the list below so that musl's
# erfl and tgammal call exp_long.cpp's __musl_expl, which reports nothing.)
set(MINNOW_MATH_WRAPPED acosh asinh tanh tgammal fma fmaf fmal
  expm1l asinl lgamma_r lgammaf_r lgammal lgammal_r)
# ... and those whose errors minnow reports in errno (see src/math/entry_points.cpp).
foreach(name asin acos atanh cosh expm1 log log2 log10 log1p fmod remainder hypot fdim exp exp2
        erfc atan2 exp10 ldexp scalbn scalbln nextafter nexttoward ilogb)
  list(APPEND MINNOW_MATH_WRAPPED ${name} ${name}f)
  if(NOT name MATCHES "^(asin|atanh|cosh|expm1|log1p)$")  # minnow's own long double ones
    list(APPEND MINNOW_MATH_WRAPPED ${name}l)
  endif()
endforeach()
list(APPEND MINNOW_MATH_WRAPPED sinl cosl tanf tanl sincosl sinh tgamma
     tgammaf pow powf)
# ... and those that minnow runs as one instruction where the processor has it
# (src/math/rounding.cpp).
foreach(name floor ceil trunc rint nearbyint round)
  list(APPEND MINNOW_MATH_WRAPPED ${name} ${name}f)
endforeach()
# ... and musl's other names of renamed functions, which would otherwise
# stay bound to musl's definitions, without errno: drem and dremf
# (remainder's; minnow's three are in src/math/entry_points.cpp), and pow10,
# pow10f and pow10l (exp10's), which glibc has kept only for old binaries
# since 2.27 (no header declares them and no new program links them), so
# minnow defines them under no name.
list(APPEND MINNOW_MATH_WRAPPED drem dremf pow10 pow10f pow10l)

set(MINNOW_MUSL_MATH_DIR ${PROJECT_BINARY_DIR}/musl-math)
set(MINNOW_MUSL_MATH_OBJECTS "")
foreach(member ${MINNOW_MUSL_MATH_MEMBERS})
  list(APPEND MINNOW_MUSL_MATH_OBJECTS ${MINNOW_MUSL_MATH_DIR}/musl_${member}.o)
endforeach()
list(JOIN MINNOW_MUSL_MATH_MEMBERS "|" _members)
list(JOIN MINNOW_MATH_WRAPPED "|" _wrapped)
add_custom_command(OUTPUT ${MINNOW_MUSL_MATH_OBJECTS}
  COMMAND ${CMAKE_COMMAND} -DAR=${CMAKE_AR} -DOBJCOPY=${CMAKE_OBJCOPY}
          -DLIBC=${MINNOW_MUSL_LIBC} -DDIR=${MINNOW_MUSL_MATH_DIR}
          "-DMEMBERS=${_members}" "-DWRAPPED=${_wrapped}"
          -P ${CMAKE_CURRENT_LIST_DIR}/extract_musl_math.cmake
  DEPENDS ${MINNOW_MUSL_LIBC} ${CMAKE_CURRENT_LIST_DIR}/extract_musl_math.cmake
          ${CMAKE_CURRENT_LIST_DIR}/MinnowMath.cmake
  COMMENT "Taking musl's math members out of ${MINNOW_MUSL_LIBC}"
  VERBATIM)
add_custom_target(minnow_musl_math DEPENDS ${MINNOW_MUSL_MATH_OBJECTS})
# The objects' paths, for the tests that rename them (tests/unit).
set_target_properties(minnow_musl_math PROPERTIES MINNOW_OBJECTS "${MINNOW_MUSL_MATH_OBJECTS}")
set_source_files_properties(${MINNOW_MUSL_MATH_OBJECTS} PROPERTIES
  GENERATED TRUE EXTERNAL_OBJECT TRUE)
