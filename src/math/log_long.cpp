// minnow's long double logarithm kernel: log2(x) and log(x) to about 2^-80
// of the result, as two parts, for powl and the log1p family.
//
// x = 2^m v with sqrt(1/2) <= v < sqrt(2); c = 1 + j/64 is the nearest to v
// and log2(c) comes from a table in two parts (a 64-bit head, a 53-bit
// tail); log(v/c) = 2 atanh(s), s = (v - c)/(v + c), |s| < 2^-7.5, by its
// series, with s itself in two parts (an exact long division). The parts
// are added with exact two-term sums.

#include "exp_long.h"

namespace minnow_math {

namespace {
// log2(1 + j/64) for j = -19 ... 27: a 64-bit head and a 53-bit tail.
struct Log2Entry {
  long double hi;
  double lo;
};
constexpr Log2Entry kLog2Table[] = {
    {-0x8.215ea5cd3e4c4c8p-4L, 0x6.4c6001143d6c8p-68},
    {-0x7.9f7d7f94e2acd3cp-4L, 0x1.2ba94db12ef0bp-68},
    {-0x7.206770b517f90e28p-4L, 0x2.89d4ee66c37p-68},
    {-0x6.a3fe5c6042978608p-4L, 0x2.00b120a068baep-68},
    {-0x6.2a2602afef4c9998p-4L, -0x2.a6df8b7d834bp-68},
    {-0x5.b2c3da19723a80d8p-4L, -0x3.6a04805928126p-68},
    {-0x5.3dbeecb3b1661e38p-4L, -0x1.3a16b94b51cf7p-68},
    {-0x4.caffb8dc3b9a1968p-4L, -0x9.25e378d67cafp-72},
    {-0x4.5a7014d8fc561c9p-4L, 0x2.bc1fe8a8648eap-68},
    {-0x3.ebfb1520c7c6921p-4L, -0x1.fdec9e1ec5cf7p-68},
    {-0x3.7f8cf4fffe9980ep-4L, 0x1.fa8423e8c1444p-68},
    {-0x3.15130157f7a64cccp-4L, -0x1.536fc5bec1a58p-68},
    {-0x2.ac7b853ff596419p-4L, -0xe.41bca6ef95e68p-72},
    {-0x2.45b5b8556692da5cp-4L, 0x1.b8a19b1c63767p-68},
    {-0x1.e0b1ae8f2fd5664cp-4L, 0xc.5a724dbd8181p-72},
    {-0x1.7d60496cfbb4c674p-4L, 0x4.baee073d4b1bp-72},
    {-0x1.1bb32a600549d0ccp-4L, -0x6.2a295de739cc8p-72},
    {-0xb.b9ca64ecac6aaefp-8L, -0x2.e1c07f0438ebap-72},
    {-0x5.d0fba187cd558d98p-8L, 0x2.df27b820fd03ep-72},
    {0.0L, 0.0},
    {0x5.b9e5a170b48a6298p-8L, 0x3.89f8846042be6p-72},
    {0xb.5d69bac77ec398ap-8L, -0x4.fc87b4a41f7b8p-72},
    {0x1.0eb389fa29f9ab3cp-4L, 0xf.74bab99921708p-72},
    {0x1.663f6fac913167ccp-4L, 0xc.53826144575bp-72},
    {0x1.bc84240adabba63cp-4L, -0xd.3a591ae685478p-72},
    {0x2.118b119b4f3c72c4p-4L, 0xf.78dfa14aa5158p-72},
    {0x2.655d3c4f15c343ecp-4L, -0x1.c1a7f14b168b3p-68},
    {0x2.b803473f7ad0f3f4p-4L, 0x1.624140d175ba2p-76},
    {0x3.09857a05e0765fbcp-4L, -0x1.bb6e23138ad52p-68},
    {0x3.59ebc5b69d927dfcp-4L, 0x2.3d9780306c696p-72},
    {0x3.a93dc9864b2df92p-4L, -0x1.69535fb8bf578p-68},
    {0x3.f782d7204d014474p-4L, 0x1.1b3314f09de6cp-68},
    {0x4.44c1f6b4c2dd72cp-4L, 0x2.5c169e5693a8p-68},
    {0x4.9101eac381ce609p-4L, 0x1.6e52e91300effp-68},
    {0x4.dc4933a9337b3668p-4L, -0x3.b324da7e046e8p-68},
    {0x5.269e12f346e2bf9p-4L, 0x2.4afdbfd36bf6ep-68},
    {0x5.70068e7ef5a1e7e8p-4L, 0x2.c48281a2eb744p-76},
    {0x5.b8887367433795ep-4L, 0x3.5482d13dc0f12p-68},
    {0x6.002958c587150ca8p-4L, 0x3.ad827d37deb22p-68},
    {0x6.46eea247c5c22d3p-4L, -0x3.52bea51e58eaap-68},
    {0x6.8cdd829fd814276p-4L, -0xe.fca1a184e938p-72},
    {0x6.d1fafdce20a82908p-4L, -0x2.e441c09d761c6p-68},
    {0x7.164beb4a56d59fap-4L, -0x4.6ad444333cebp-72},
    {0x7.59d4f80cba83bf9p-4L, -0x5.0799beaaab294p-72},
    {0x7.9c9aa879d5348318p-4L, -0x3.987b42e3bb332p-68},
    {0x7.dea15a32c1b3b388p-4L, -0x1.b39ffeebc2937p-68},
    {0x8.1fed45cbccbf99dp-4L, -0x5.e5cdfd4c29708p-68},
};
constexpr int kTableFirst = -19;
constexpr long double kLog2e = 0x1.71547652b82fe178p+0L;            // log2(e) to 64 bits
constexpr long double kLog2eTail = -0x8.2f0025f2dc582eep-68L;     // the rest
constexpr long double kLn2Tail = -0x3.61c4c67fc0d0950cp-68L;       // log(2) - kLn2
}  // namespace

// log2(x) = hi + lo to about 2^-80 of it, for a finite x > 0.
void log2_parts(long double x, long double &hi, long double &lo) {
  LongDoubleBits u;
  u.x = x;
  int m = -16383;
  if (u.bits.exponent == 0) {  // subnormal: make it normal first
    u.x = x * 0x1p64L;
    m -= 64;
  }
  m += u.bits.exponent;
  u.bits.exponent = 16383;                                            // v in [1, 2)
  if (u.bits.significand > 0xb504f333f9de6484ull) u.bits.exponent = 16382, ++m;  // v < sqrt(2)
  long double v = u.x;
  long double jf = ((v - 1.0L) * 64.0L + kRound) - kRound;
  int j;
  asm("fistpl %0" : "=m"(j) : "t"(jf) : "st");
  long double c = 1.0L + jf * 0x1p-6L;
  long double num = v - c;  // exact
  long double dh, dl, p, pe;
  two_sum(v, c, dh, dl);
  long double sh = num / dh;
  two_prod(sh, dh, p, pe);
  long double sl = (((num - p) - pe) - sh * dl) / dh;  // s = sh + sl
  long double z = sh * sh;
  // log(v/c) = 2s + 2s^3/3 + 2s^5/5 + ...; the terms after 2s are below 2^-16 of it
  long double tail = 2 * sl + sh * z * (2 / 3.0L + z * (2 / 5.0L + z * (2 / 7.0L + z * (2 / 9.0L))));
  long double a = 2 * sh, ph, pl;
  two_prod(a, kLog2e, ph, pl);
  pl += a * kLog2eTail + tail * kLog2e;  // log2(v/c) = ph + pl
  const Log2Entry &t = kLog2Table[j - kTableFirst];
  long double s1, e1, s2, e2;
  two_sum(static_cast<long double>(m), t.hi, s1, e1);
  two_sum(s1, ph, s2, e2);
  two_sum(s2, (e1 + e2) + (pl + static_cast<long double>(t.lo)), hi, lo);
}

void log_parts(long double h, long double l, long double &hi, long double &lo) {
  long double lh, ll, p, pe;
  log2_parts(h, lh, ll);
  two_prod(lh, kLn2, p, pe);
  hi = p;
  lo = (pe + (lh * kLn2Tail + ll * kLn2)) + l / h;  // log(h + l) = log(h) + l/h
}

}  // namespace minnow_math
