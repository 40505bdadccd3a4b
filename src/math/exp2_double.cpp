// SPDX-License-Identifier: MIT
// exp2 of a double, on a processor with fused multiply-add: minnow's own.
// x = n/128 + r, n whole, |r| <= 2^-8 (exact: x + 1.5 2^45 rounds x to a
// multiple of 1/128); 2^x = 2^(n div 128) 2^((n mod 128)/128) 2^r, the
// middle factor from a table as a head and a tail, 2^r - 1 = r p(r) with p
// a fitted quintic (exp2_double_table.py, 2^-63.3), one fused product-sum
// and one addition, then 2^(n div 128) added to the exponent. Within 0.51
// ulp for |x| < 1020 (the long double functions' fused kernel, exp_long.h,
// shares the table); beyond (results near the ends of the range, and the
// special arguments) and on processors without FMA musl's exp2, renamed
// __musl_exp2, with errno as glibc sets it.
#include <stdint.h>

#include "errno_rules.h"
#include "fma_paths.h"

// Gives the program its exp2 by choosing, for each argument, between a short table-and-polynomial
// path and musl's function. The macro at the end joins the two: exp2_fused takes arguments whose
// result is certain to be a normal double, so it sets no errno and tests for no special case, and
// everything else goes through __musl_exp2 and then checked. The table is constant and has
// external linkage because fused_exp in exp_fused.h indexes it too.
extern "C" double __musl_exp2(double);

namespace minnow_math {

// Made by exp2_double_table.py: fit error relative to 2^r: 2^-63.3.
extern const double kExp2Table128[128][2];
// Entry j must stay at index j, since both kernels index with n & 127. The head is the double
// nearest to 2^(j/128) and the tail is what that rounding lost, under half an ulp of the head,
// negative where the head was rounded up. Entry 0 is exactly 1 and 0, which keeps powers at whole
// x exact.
const double kExp2Table128[128][2] = {
    // 2^(j/128): head, tail
    {0x1p0, 0.0},
    {0x10163da9fb3335p-52, 0x1b61299ab8cdb7p-106},
    {0x102c9a3e778061p-52, -0x119083535b085dp-108},
    {0x104315e86e7f85p-52, -0x8518e0cbbe4b7p-105},
    {0x4166c34c5615dp-50, 0x1d73e2a475b465p-107},
    {0x8383594eefb6fp-51, -0x1c91dfe2b13c27p-107},
    {0x210e8a30eb379p-49, 0x1186be4bb284ffp-109},
    {0x109e3ecac6f383p-52, 0x8a43c0c18b09bp-105},
    {0x10b5586cf9890fp-52, 0x18a62e4adc610bp-106},
    {0x10cc922b7247f7p-52, 0x101edc16e24f71p-106},
    {0x871f61969e8d1p-51, 0x103a1727c57b53p-111},
    {0x10fb66affed31bp-52, -0x1b9bedc44ebd7bp-109},
    {0x111301d0125b51p-52, -0xb62881ca24d9dp-105},
    {0x44aaf701b0c73p-50, -0x11b514b36ca5c7p-110},
    {0x8a14d575496fp-47, -0x997dfcd789b4fp-105},
    {0x115a98c8a58e51p-52, 0x920355cf75585p-106},
    {0x1172b83c7d517bp-52, -0x8c820dcebc53bp-106},
    {0x8c57c9c4646f5p-51, -0x44408f465c3dbp-104},
    {0x11a35beb6fcb75p-52, 0x796d31ed25a39p-105},
    {0x46ef821011735p-50, -0x195386352ef607p-106},
    {0x8ea4398b45cd5p-51, 0x7805b8028990fp-104},
    {0x11ed5022fcd91dp-52, -0x477e6009eede3p-104},
    {0x9031dc431466bp-51, 0x1dc775814a8495p-107},
    {0x90fa4c8beee4bp-51, 0x954bf4a4a52f7p-106},
    {0x2470f4dceac47p-49, 0x19b07eb6c70573p-106},
    {0x1251ce4fb2a63fp-52, 0x6b0556fbd3d29p-105},
    {0x126b4565e27cddp-52, 0x12bd339940e9d9p-107},
    {0x1284dfe1f56381p-52, -0xd261d461f86bfp-105},
    {0x129e9df51fdee1p-52, 0x1612e8afad1255p-107},
    {0x12b87fd0dad99p-48, -0x442b7358e06a9p-109},
    {0x12d285a6e4030bp-52, 0x10024754db41d5p-106},
    {0x97657d49f17abp-51, 0x11ca0f45d52383p-108},
    {0x1306fe0a31b715p-52, 0x5bd1ab48c60b9p-105},
    {0x132170fc4cd831p-52, 0x6a739e386011fp-105},
    {0x133c08b26416ffp-52, 0x99390c21b2cd3p-105},
    {0x1356c55f929ff1p-52, -0x36b9dcb89c8c5p-104},
    {0x1371a7373aa9cbp-52, -0xb1d755fa17571p-105},
    {0x9c6573682ec33p-51, -0x1e958d3c9904bdp-106},
    {0x13a7db34e59ff7p-52, -0x15e436d661f5e3p-108},
    {0x13c32dc313a8e5p-52, -0x1efff8375d29c3p-106},
    {0x9ef5326091a11p-51, 0x6b682447c27afp-105},
    {0x4fe91412b2007p-50, -0x17d023f956f9f3p-106},
    {0xa0b0510fb9715p-51, -0x3de6d2386124fp-107},
    {0x1431f5d950a897p-52, -0x11c7dde35f7999p-107},
    {0x144e086061892dp-52, 0x189b7a04ef80dp-107},
    {0x146a41ed1d0057p-52, 0xe4a25e8b2453bp-105},
    {0x1486a2b5c13cdp-48, 0x13c1a3b69062fp-104},
    {0xa5195786be9efp-51, 0xce5b179e8df2bp-105},
    {0x14bfdad5362a27p-52, 0xea1cbd7f62171p-107},
    {0x14dcb299fddd0dp-52, 0x18ecdbbc6a7833p-106},
    {0x14f9b2769d2ca7p-52, -0x14b309d25957e3p-106},
    {0xa8b6d5167b321p-51, -0x1f768569bd93efp-107},
    {0xa9a15ab4ea7c1p-51, -0x107abe1db13cadp-107},
    {0x1551a4ca5d920fp-52, -0x1d689cefede59bp-107},
    {0xab7a39b5a93edp-51, 0x19bb2c011d93adp-106},
    {0x158d12d497c7fdp-52, 0x252bc2b7343bdp-104},
    {0x15ab07dd485429p-52, 0x16324c054647adp-106},
    {0x15c9268a5946b7p-52, 0xe258dc0b4c351p-111},
    {0x2bcede2b5a429p-49, 0xdd37c9840732fp-105},
    {0x1605e1b976dc09p-52, -0x13e2429b56de47p-106},
    {0x16247eb03a5585p-52, -0x1383c17e40b497p-106},
    {0xb21a31a66619p-47, -0x1c483c759d8933p-107},
    {0x16623882552225p-52, -0x6ed8261d6470dp-104},
    {0x168155d44ca973p-52, 0x1038ae44f73e65p-109},
    {0x16a09e667f3bcdp-52, -0xdee9a09d9322bp-105},
    {0x16c012750bdabfp-52, -0x12895667ff0b0dp-108},
    {0x16dfb23c651a2fp-52, -0x1bbe3a683c88abp-109},
    {0x5bfdf7e546521p-50, -0xc1e0792c3077bp-106},
    {0x5c7dd7a3b17ddp-50, -0x116e4786887a99p-107},
    {0x5cfe69229605dp-50, -0x42a365b19754fp-104},
    {0x175feb564267c9p-52, -0x10245957316dd3p-106},
    {0x1780694fde5d3fp-52, 0x1866b80a02162dp-106},
    {0x17a11473eb0187p-52, -0x141577ee04992fp-107},
    {0xbe0f680986099p-51, 0xf8926688b26ebp-105},
    {0xbf1799b67a731p-51, 0x82e815d0abcbfp-107},
    {0xc0213aa1f0d09p-51, -0x127c86626d972bp-106},
    {0x182589994cce13p-52, -0x3a983ba82a65bp-103},
    {0x18471a4623c7adp-52, -0x18d684a341cdfbp-107},
    {0x1868d99b4492edp-52, -0xfe37c4dea7b5dp-105},
    {0x188ac7d98a6699p-52, 0xcca6179be5a9dp-105},
    {0x18ace5422aa0dbp-52, 0x16e9f156864b27p-106},
    {0x633cc85ad5123p-50, -0x86aaf1974f1d5p-107},
    {0xc78d74c8abb9bp-51, 0x57304e8b8e5dbp-105},
    {0xc8a2d85c8ffe3p-51, -0x7759e4b960949p-104},
    {0x193737b0cdc5e5p-52, -0x5d7f1e06d5fafp-107},
    {0x195a44cbc8520fp-52, -0x164b7c96a5f039p-108},
    {0x197d829fde4e5p-48, -0x1d185b7c1b85d1p-106},
    {0xcd078b86503ddp-51, -0x8b9dec8e77319p-105},
    {0x19c49182a3f09p-48, 0xe3e235838f95fp-107},
    {0x19e86319e32323p-52, 0xc12653c732637p-107},
    {0x1a0c667b5de565p-52, -0x1359495d1cd533p-106},
    {0x1a309bec4a2d33p-52, 0x16305c7ddc36abp-106},
    {0x1a5503b23e255dp-52, -0x1d2f6edb8d41e1p-106},
    {0x34f33c266166bp-49, 0x1bcb7ecac563c7p-106},
    {0x1a9e6b5579fdbfp-52, 0x10fac90ef7fd31p-106},
    {0xd61b5dfe9f9bdp-51, -0x1f9234cae76cdp-103},
    {0x1ae89f995ad3adp-52, 0x17a1cd345dcc81p-106},
    {0xd870394c6db33p-51, -0x1bdef54c80e425p-106},
    {0x1b33a2b84f15fbp-52, -0x2500bc6109ae1p-106},
    {0xdacb946f2ac9dp-51, -0x1c71dfbbba6de3p-106},
    {0x1b7f76f2fb5e47p-52, -0x15584f7e54ac3bp-108},
    {0xdd2d818508325p-51, -0xf7e69872a1497p-105},
    {0xde60f4825e0e9p-51, 0x48f741e8b67a1p-105},
    {0x1bf2c25bd71e09p-52, -0x1efdca3f6b9c73p-106},
    {0x70666f76154a7p-50, 0x111065895048ddp-107},
    {0xe2055afffe83dp-51, 0xda29bf041e305p-105},
    {0x1c67f12e57d14bp-52, 0x12884dff483cadp-106},
    {0x1c8f6d9406e7b5p-52, 0x46b2f12201711p-106},
    {0x1cb720dcef9069p-52, 0x1503cbd1e949dbp-108},
    {0xe6f85aaaee1fdp-51, -0xeec1da9c14eb9p-106},
    {0x741cb5281e25fp-50, -0x72f0dd0de5ea7p-104},
    {0xe97c38406c4f9p-51, -0x3a90f6e33b0afp-103},
    {0x1d5818dcfba487p-52, 0x12ed02d75b3707p-107},
    {0x3b01c62d93073p-49, -0x223d8317dbbfdp-103},
    {0x1da9e603db3285p-52, 0xe118034b6da99p-105},
    {0xee990f980da3p-47, 0x12da5778f018c3p-106},
    {0x1dfc97337b9b5fp-52, -0x4697353c612d7p-104},
    {0x1e264614f5a129p-52, -0xbdb13c0bd0a4bp-105},
    {0xf281773c59ffbp-51, 0x139e8980a9cc8fp-107},
    {0x1e7a51fbc74c83p-52, 0x96a91650646f1p-105},
    {0xf5257d152486dp-51, -0x1e9c23179c2893p-106},
    {0x1ecf482d8e67f1p-52, -0x724fced046b63p-104},
    {0x1efa1bee615a27p-52, 0x1dc7f486a4b6bp-102},
    {0x1f252b376bba97p-52, 0x13a1a5bf0d8e43p-106},
    {0x7d41d96db915p-46, 0x19d3e12dd8a18bp-106},
    {0x7deff6b672f85p-50, -0xedd8968031a85p-105},
    {0x3f4f83033d21bp-49, 0xba429f9d2c98fp-106},
    {0x1fd3c22b8f71f1p-52, 0x12eb74966579e7p-109},
};
}  // namespace minnow_math

namespace {
// Lowest power first: 2^r - 1 = r (kP[0] + kP[1] r + ... + kP[5] r^5), so kP[0] is about 0.693,
// log(2). The six were fitted together for |r| <= 2^-8; a change to one, or a wider r, loses the
// stated error.
constexpr double kP[6] = {0x162e42fefa39efp-53, 0x1ebfbdff82c58fp-55, 0xe35846b824fdp-52,
                          0x13b2ab6fba4e13p-59, 0xaec4023c0539dp-61,  0x143091720ace59p-65};

// Needs |x| < 1020 and a processor with FMA; a NaN or an infinity must not come here. For x = 2.5,
// n is 320 and r is 0: entry 64 gives 1.41421, and 320 >> 7 = 2 scales it to 5.65685.
[[gnu::target("fma")]] double exp2_fused(double x) {
  // The 1.5 keeps x + kShift between 2^45 and 2^46 for either sign of x, so the spacing stays
  // 1/128; with 1.0 a negative x would fall into the binade below, where it is finer.
  constexpr double kShift = 0x1.8p45;  // its ulp is 1/128
  const double shifted = x + kShift;
  // The parentheses matter: shifted - kShift is the multiple of 1/128 nearest to x. For x = 0.3 it
  // is 38/128 = 0.296875, leaving r = 0.003125.
  const double r = x - (shifted - kShift);  // exact
  // Both numbers have the same sign and exponent, so their bit patterns differ by the count of
  // 1/128 steps. The unsigned difference wraps for a negative x and the cast makes it negative
  // again: x = -0.3 gives -38.
  const int64_t n = static_cast<int64_t>(__builtin_bit_cast(uint64_t, shifted) -
                                         __builtin_bit_cast(uint64_t, kShift));
  // The mask gives a remainder from 0 to 127 for a negative n as well: -38 & 127 is 90, and 90/128
  // - 1 is -38/128.
  const double(&t)[2] = minnow_math::kExp2Table128[n & 127];
  const double r2 = r * r;
  // The three pairs of coefficients do not wait for each other, unlike in Horner's scheme.
  // Rounding errors here shrink by the later factor r, at most 2^-8.
  const double p = __builtin_fma(
      r2 * r2, __builtin_fma(r, kP[5], kP[4]),
      __builtin_fma(r2, __builtin_fma(r, kP[3], kP[2]), __builtin_fma(r, kP[1], kP[0])));
  // The head is added last, so nearly all the error is that one rounding. Adding t[1] to t[0]
  // first would lose the tail, which is under half an ulp. The tail is not multiplied by 2^r, as
  // the difference is below 2^-61.
  const double v = t[0] + __builtin_fma(t[0], r * p, t[1]);  // 2^(j/128) 2^r, near [1, 2)
  // The shift rounds down, matching the mask: -38 >> 7 is -1, so x = -0.3 halves v = 1.6245 to
  // 0.8123. Going unsigned before << 52 lets a negative count wrap and lower the exponent. This
  // scaling is exact only while the result is normal, hence the limit on x.
  return __builtin_bit_cast(
      double, __builtin_bit_cast(uint64_t, v) + (static_cast<uint64_t>(n >> 7) << 52));
}

}  // namespace

// The quiet comparison is false for a NaN, so NaNs go to musl's function with the infinities and
// large arguments. There exp2(1024) and exp2(-2000) set ERANGE, while exp2(-inf) is 0 with errno
// untouched, because x is not finite. The 0.0 fills the place of a second argument.
MINNOW_FUSED_OR(double, exp2, __builtin_isless(__builtin_fabs(x), 1020.0), exp2_fused(x),
                minnow_math::checked(__musl_exp2(x), x, 0.0, minnow_math::kUnderflowToZero))
