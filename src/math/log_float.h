/* SPDX-License-Identifier: MIT */
// log(y) of a positive double, to about 2^-40 of it, for the float
// functions (logf, log2f, log10f, powf, acoshf): y = 2^k z with z in
// [0x1.6ap-1, 0x1.6ap0), whose bits pick one of 64 buckets; the bucket's
// invc is near 1/z, so r = z invc - 1 is within 2^-7 of 0, and
// log(y) = k log(2) + log(1/invc) + log(1 + r), the last r + r^2 q(r) with q
// a fitted cubic. The bucket holding 1 has invc = 1 and no tabulated part,
// so that log(y) near 1 is r's own, as small as it. The table and q come
// from log_float_table.py.
#pragma once

#include <stdint.h>

#include "fma_paths.h"

namespace minnow_math {

// Made by log_float_table.py: r in [-0.00769231, 0.0078125],
// fit error relative to log(1 + r): 2^-40.6.
inline constexpr double kLogTable[64][2] = {
    // invc, logc
    {0x16816816816817p-52, -0x15d5bddf595f31p-54}, {0x1642c8590b2165p-52, -0xa9157039c51edp-53},
    {0xb02c0b02c0b03p-51, -0x51c63709c7107p-52},   {0x2b9310572620bp-49, -0x9e1293b9998c3p-53},
    {0xac7691840ac77p-51, -0x98a78f0e9ae73p-53},   {0xaaaaaaaaaaaabp-51, -0x49a58844d36e5p-52},
    {0xa8e83f5717c0bp-51, -0x237f32c6b4d73p-51},   {0xa72f05397829dp-51, -0x11178e8227e47dp-54},
    {0x14afd6a052bf5bp-52, -0x41c4e18135619p-52},  {0x147ae147ae147bp-52, -0xfcc8e3659d9bdp-54},
    {0x1446f86562d9fbp-52, -0x1e530effe71013p-55}, {0x5050505050505p-50, -0x1d1037f2655e7bp-55},
    {0x13e22cbce4a903p-52, -0x1bd087383bd8bp-51},  {0x4ec4ec4ec4ec5p-50, -0x1a93ed3c8ad9e5p-55},
    {0x4e04e04e04e05p-50, -0xcad2d6e7b80c1p-54},   {0x9a90e7d95bc61p-51, -0x1823c16551a3c7p-55},
    {0x4c8f8d28ac43p-46, -0x5bc04a2dd5abp-49},     {0x12f684bda12f69p-52, -0x15bf406b543db7p-55},
    {0x964fda6c0965p-47, -0x14913d8333b563p-55},   {0x129e4129e4129fp-52, -0x1365fcb015901bp-55},
    {0x127350b8812735p-52, -0x123d712a49c201p-55}, {0x12492492492493p-52, -0x11178e8227e481p-55},
    {0x243f6f0243f6fp-49, -0x1fe89139dbd565p-56},  {0x11f7047dc11f71p-52, -0x1da727638446adp-56},
    {0x11cf06ada2811dp-52, -0x1b6ac88dad5b1dp-56}, {0x8d3dcb08d3dcbp-51, -0x3266bcbab2931p-53},
    {0x8c08c08c08c09p-51, -0x2e01a615d581dp-53},   {0x115b1e5f75270dp-52, -0x534c457481fabp-54},
    {0x1135c81135c811p-52, -0x12aa04a44717a1p-56}, {0x11111111111111p-52, -0x842cc5acf1d03p-55},
    {0x10ecf56be69c9p-48, -0x1ccb73cdddb2dp-53},   {0x10c9714fbcda3bp-52, -0x1894aa149fb34bp-57},
    {0x10a6810a6810a7p-52, -0x1466aed42de3f9p-57}, {0x4210842108421p-50, -0x410576279d11p-51},
    {0x4189374bc6a7fp-50, -0x18492528c8cac5p-58},  {0x10410410410411p-52, -0x8102b2c49ac3bp-57},
    {0x2040810204081p-49, -0x1010157588de69p-59},  {0x1p0, 0.0},
    {0xfc0fc0fc0fc1p-48, 0x7f02a2c3f00f1p-57},     {0x1f07c1f07c1f09p-53, 0x1f829b0e7832d7p-58},
    {0x3d226357e16edp-50, 0xbba2c7b196e77p-56},    {0x1e1e1e1e1e1e1fp-53, 0x1f0a30c0116297p-57},
    {0x76b981dae6077p-51, 0x1341d7961bd1c7p-56},   {0xea0ea0ea0ea0fp-52, 0x16f0d28ae56b45p-56},
    {0x73615a240e6c3p-51, 0x1a926d3a4ad559p-56},   {0x1c71c71c71c71dp-53, 0x1e27076e2af2e1p-56},
    {0x1c0e070381c0e1p-53, 0x10d77e7cd08e57p-55},  {0x1bacf914c1badp-49, 0x129552f81ff521p-55},
    {0x1b4e81b4e81b4fp-53, 0x5134adb32df47p-53},   {0x1af286bca1af29p-53, 0x15ff3070a793d1p-55},
    {0xd4c77b03531dfp-52, 0x17ab890210d907p-55},   {0x1a41a41a41a41bp-53, 0x19525a9cf456b1p-55},
    {0xcf6474a8819edp-52, 0xd79e4a7405ff7p-54},    {0xccccccccccccdp-52, 0xe47fbe3cd4d1p-50},
    {0x1948b0fcd6e9e1p-53, 0x1e27076e2af2e3p-55},  {0xc7ce0c7ce0c7dp-52, 0x1fb9186d5e3e29p-55},
    {0xc565c87b5f9d5p-52, 0x851927139c871p-53},    {0x18618618618619p-53, 0x459d72aeae983p-52},
    {0x18181818181819p-53, 0x122941fbcf7963p-54},  {0x17d05f417d05f5p-53, 0x974715d708e97p-53},
    {0x178a4c8178a4c9p-53, 0x13a64c556945e7p-54},  {0xba2e8ba2e8ba3p-52, 0xa30c5e10e2f61p-53},
    {0x1702e05c0b8171p-53, 0x151aad872df82bp-54},  {0x16c16c16c16c17p-53, 0xae8dedfac04e5p-53},
};
inline constexpr double kLogQ[4] = {-0x1fffffffeb542dp-54, 0x155555568e7421p-54,
                                    -0x100029feb5f3d3p-54, 0x19989190385c27p-55};

// log(y) = k log(2) + t.
struct LogParts {
  double k;
  double t;
};

// y positive and normal.
template <bool kFused>
[[gnu::always_inline]] inline LogParts log_parts(double y) {
  constexpr uint64_t kOffset = 0x3fe6a00000000000;  // the bits of z's smallest value
  const uint64_t bits = __builtin_bit_cast(uint64_t, y);
  const uint64_t from = bits - kOffset;
  const double(&bucket)[2] = kLogTable[(from >> 46) & 63];
  const double z = __builtin_bit_cast(double, bits - (from & (uint64_t{0xfff} << 52)));
  const double r = mul_add<kFused>(z, bucket[0], -1.0);
  const double r2 = r * r;
  const double q =
      mul_add<kFused>(r, kLogQ[1], kLogQ[0]) + r2 * mul_add<kFused>(r, kLogQ[3], kLogQ[2]);
  return {static_cast<double>(static_cast<int64_t>(from) >> 52),
          bucket[1] + mul_add<kFused>(r2, q, r)};
}

constexpr double kLn2 = 0x1.62e42fefa39efp-1;
constexpr double kInvLn2 = 0x1.71547652b82fep0;

// log2(y), to about 2^-40 of it where it is not 0.
template <bool kFused>
[[gnu::always_inline]] inline double log2_of_double(double y) {
  const LogParts p = log_parts<kFused>(y);
  return mul_add<kFused>(p.t, kInvLn2, p.k);
}

// x positive and finite: the float functions' common case.
inline bool positive_finite(float x) { return __builtin_bit_cast(uint32_t, x) - 1 < 0x7f7fffffu; }

}  // namespace minnow_math
