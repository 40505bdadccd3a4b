// SPDX-License-Identifier: MIT
// Whether this processor runs the fused multiply-add paths (fma_paths.h).
#include "fma_paths.h"

namespace minnow_math {

extern "C" {
signed char __minnow_math_fma = -1;
}

// CPUID leaf 1 tells FMA (ECX bit 12), SSE4.1 (bit 19, for the rounding
// instructions; every processor with FMA has it), AVX (bit 28) and whether
// the kernel enabled XGETBV (OSXSAVE, bit 27); XCR0 bits 1 and 2 say it
// saves the SSE and AVX registers, without which the VEX-encoded FMA
// instructions fault.
bool ask_fma() {
  unsigned eax = 1, ebx, ecx = 0, edx;
  asm("cpuid" : "+a"(eax), "=b"(ebx), "+c"(ecx), "=d"(edx));
  constexpr unsigned kNeeded = (1u << 12) | (1u << 19) | (1u << 27) | (1u << 28);
  bool fused = (ecx & kNeeded) == kNeeded;
  if (fused) {
    unsigned low, high;
    asm("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    fused = (low & 6) == 6;
  }
  __minnow_math_fma = fused ? 1 : 0;
  return fused;
}

}  // namespace minnow_math
