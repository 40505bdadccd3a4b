/* SPDX-License-Identifier: MIT */
// The vector registers the byte scans use (string.h's searches), in two
// widths: 16-byte SSE2 registers, which every x86-64 processor has, and
// 32-byte AVX2 registers, taken for long scans when the processor has them
// and the kernel saves them (avx2_usable). A scan is written once over V,
// one of the two, and compiled for each width with the target attribute
// that width needs.
#pragma once

#include <stdint.h>

namespace minnow {
namespace {

#define MINNOW_AVX2 __attribute__((__target__("avx2")))

// W bytes in one register. may_alias: the blocks are read out of any
// object's bytes. block and ublock are loaded from addresses aligned to W;
// loose blocks from any address.
template <unsigned W>
struct Lanes {
  typedef char block __attribute__((__vector_size__(W), __aligned__(W), __may_alias__));
  typedef unsigned char ublock __attribute__((__vector_size__(W), __aligned__(W), __may_alias__));
  typedef char loose __attribute__((__vector_size__(W), __aligned__(1), __may_alias__));
};

struct Sse2 : Lanes<16> {
  static constexpr unsigned width = 16;
  [[gnu::always_inline]] static block load(uintptr_t address) {
    return *reinterpret_cast<const block *>(address);
  }
  [[gnu::always_inline]] static block load_loose(uintptr_t address) {
    return *reinterpret_cast<const loose *>(address);
  }
  [[gnu::always_inline]] static block splat(int c) { return block{} + static_cast<char>(c); }
  // Bit i set where byte i of the comparison result is all ones.
  [[gnu::always_inline]] static unsigned bits(block compared) {
    return static_cast<unsigned>(__builtin_ia32_pmovmskb128(compared));
  }
};

struct Avx2 : Lanes<32> {
  static constexpr unsigned width = 32;
  [[gnu::always_inline]] MINNOW_AVX2 static block load(uintptr_t address) {
    return *reinterpret_cast<const block *>(address);
  }
  [[gnu::always_inline]] MINNOW_AVX2 static block load_loose(uintptr_t address) {
    return *reinterpret_cast<const loose *>(address);
  }
  [[gnu::always_inline]] MINNOW_AVX2 static block splat(int c) {
    return block{} + static_cast<char>(c);
  }
  [[gnu::always_inline]] MINNOW_AVX2 static unsigned bits(block compared) {
    return static_cast<unsigned>(__builtin_ia32_pmovmskb256(compared));
  }
};

// Whether the AVX2 scans may run: CPUID says the processor has AVX and
// AVX2, and XGETBV says the kernel saves the SSE and AVX register state.
// Asked once per source that scans; 0 is not yet known, 1 no, 2 yes.
int avx2_state = 0;

bool avx2_usable() {
  if (avx2_state == 0) {
    unsigned a, b, c, d;
    bool usable = false;
    __asm__("cpuid" : "=a"(a), "=b"(b), "=c"(c), "=d"(d) : "a"(0u), "c"(0u));
    if (a >= 7) {
      __asm__("cpuid" : "=a"(a), "=b"(b), "=c"(c), "=d"(d) : "a"(1u), "c"(0u));
      const unsigned osxsave_and_avx = (1u << 27) | (1u << 28);
      if ((c & osxsave_and_avx) == osxsave_and_avx) {
        unsigned low, high;
        __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0u));
        if ((low & 6u) == 6u) {
          __asm__("cpuid" : "=a"(a), "=b"(b), "=c"(c), "=d"(d) : "a"(7u), "c"(0u));
          usable = (b & (1u << 5)) != 0;
        }
      }
    }
    avx2_state = usable ? 2 : 1;
  }
  return avx2_state == 2;
}

}  // namespace
}  // namespace minnow
