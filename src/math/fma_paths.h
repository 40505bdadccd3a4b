/* SPDX-License-Identifier: MIT */
// The fused multiply-add paths: a function whose speed rests on a*b + c
// is compiled twice, once for every x86-64 processor and once for those
// with FMA (as glibc selects its own FMA builds), and picks a copy by
// asking the processor once. The two copies compute the same steps; the
// fused one rounds each a*b + c once instead of twice, so either is
// within the function's error bound on its own.
#pragma once

namespace minnow_math {

// 1 when the processor has FMA (and SSE4.1) and the kernel saves the AVX
// registers FMA needs, 0 when not, -1 before the first question
// (fma_paths.cpp).
extern "C" signed char __minnow_math_fma;
bool ask_fma();
[[gnu::always_inline]] inline bool have_fma() {
  const signed char known = __minnow_math_fma;
  return __builtin_expect(known > 0, 1) || (known < 0 && ask_fma());
}

// a*b + c, fused in the FMA copy.
template <bool kFused>
[[gnu::always_inline]] inline double mul_add(double a, double b, double c) {
  if constexpr (kFused)
    return __builtin_fma(a, b, c);
  else
    return a * b + c;
}

}  // namespace minnow_math

// NAME(x), extern "C", for a function whose copy for processors with FMA
// takes only some arguments and whose other way is another function
// (musl's, say): FUSED where APPLIES holds on such a processor, else OTHER
// (each an expression in x). The common call is one flag test and a tail
// call; the first call (which asks the processor), other processors and
// the other arguments go through NAME_elsewhere, out of line, so that NAME
// needs no stack frame.
#define MINNOW_FUSED_OR(T, name, applies, fused, other)                                     \
  namespace {                                                                               \
  [[gnu::noinline]] T name##_elsewhere(T x) {                                               \
    return (applies) && minnow_math::have_fma() ? (fused) : (other);                        \
  }                                                                                         \
  }                                                                                         \
  extern "C" T name(T x) {                                                                  \
    if (__builtin_expect((applies) && minnow_math::__minnow_math_fma > 0, 1)) return fused; \
    return name##_elsewhere(x);                                                             \
  }

// NAME(ARGS) calls BODY<true> on a processor with FMA, else BODY<false>:
// defines BODY's two copies, NAME_fused and NAME_plain, and NAME picking one
// with tail calls only (the first call asks the processor out of line), so
// that NAME needs no stack frame.
#define MINNOW_FMA_PATHS(T, name, body, params, args)                      \
  [[gnu::target("fma")]] T name##_fused params { return body<true> args; } \
  T name##_plain params { return body<false> args; }                       \
  [[gnu::noinline]] T name##_first params {                                \
    return minnow_math::ask_fma() ? name##_fused args : name##_plain args; \
  }                                                                        \
  inline T name params {                                                   \
    const signed char known = minnow_math::__minnow_math_fma;              \
    if (__builtin_expect(known > 0, 1)) return name##_fused args;          \
    return known == 0 ? name##_plain args : name##_first args;             \
  }
