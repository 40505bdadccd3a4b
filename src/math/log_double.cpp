// SPDX-License-Identifier: MIT
// log, log2, log10, acosh and asinh of a double, on a processor with fused
// multiply-add: minnow's own, as log(y) (or log2(y), from tables in base 2) to about
// 2^-62 of it as a head and a tail, then rounded once (log10 multiplies the
// two parts by 1/log(10) in two parts first). y = 2^k z, z in
// [0x1.6bp-1, 0x1.6bp0), whose bits pick one of 128 buckets (table below,
// from log_double_table.py); the bucket's invc is near 1/z, and
// r = z invc - 1 is exact as p - 1 + e, p = z invc rounded and e its
// rounding error (one fused multiply-add). log(y) = k log(2) + log(1/invc)
// + r + r^2 q(r); the first two heads add exactly, and the bucket holding 1
// has invc = 1 and nothing tabulated, so that log(y) near 1 is as accurate
// as r is small.
//
// Elsewhere (no FMA, or zero, negative, subnormal or special arguments)
// musl's functions, renamed __musl_log and so on, which take about half as
// long again without FMA, with errno as glibc sets it.
#include <stdint.h>

#include "errno_rules.h"
#include "fma_paths.h"

using minnow_math::kUnderflowIgnored;

// Declared by hand with C linkage, so the names must match the renamed musl symbols exactly.
// MINNOW_LOG builds the names of the three logarithms by pasting, so renaming one here breaks the
// macro and not just a visible call.
extern "C" double __musl_log(double);
extern "C" double __musl_log2(double);
extern "C" double __musl_log10(double);
// Serves acosh_plain below 2, where the argument is 1 + u and forming that sum first would lose
// the low bits of a small u.
extern "C" double __musl_log1p(double);
// Takes acosh from 2 up wherever the fused path does not, which includes infinity and arguments
// from 2^500 up on a processor with FMA.
extern "C" double __musl_acosh(double);
extern "C" double __musl_asinh(double);
// Gives acosh between 1 and 2 its root in long double, on the fused and the plain path alike.
extern "C" long double sqrtl(long double);

namespace minnow_math {
// Made by log_double_table.py: r in [-0.00387597, 0.00390625],
// fit error relative to log(1 + r): 2^-63.0. (The long double functions'
// fused kernel, log_long.h, shares the table.)
extern const double kLogTable128[128][3];
// log_parts finds a row by position, so the order is part of the data: row i serves the z whose
// bits lie i * 2^45 to (i + 1) * 2^45 above those of 0x1.6bp-1. That is a step of 2^-8 in z below
// 1 and 2^-7 above. The row with invc = 1 is at index 74 and straddles 1, from 1 - 2^-9 to 1 +
// 2^-8. The extern declaration above gives the array external linkage; a const array would
// otherwise be local to this translation unit.
const double kLogTable128[128][3] = {
    // invc, log(c)'s head and tail
    {0x16816816816817p-52, -0xaeadeefacbp-41, 0x6778a82291977p-97},
    {0x1661ec6a5122f9p-52, -0x157bf753c8dp-42, -0x1fadadee5d40efp-98},
    {0x1642c8590b2165p-52, -0xa9157039c5p-41, -0x1ed1708164c759p-97},
    {0x588fe9dc0589p-46, -0x14c9e09e173p-42, 0x7862246c2b629p-95},
    {0xb02c0b02c0b03p-51, -0x51c63709c7p-40, -0x1071d8fb4c14c5p-96},
    {0x2bceb771a02bdp-49, -0x1419b423d5fp-42, 0x736fe489b78fbp-94},
    {0x2b9310572620bp-49, -0x13c25277333p-42, -0x618d52d81af57p-96},
    {0x15ac056b015ac1p-52, -0x136b6776be1p-42, -0x231c1b61e2ef9p-95},
    {0xac7691840ac77p-51, -0x98a78f0e9bp-41, 0x319bf5a642797p-94},
    {0xab8f69e28359dp-51, -0x12bef07cdc9p-42, -0x6a96e9294013dp-95},
    {0xaaaaaaaaaaaabp-51, -0x934b1089a7p-41, 0x11ae1f10522625p-96},
    {0x15390948f40febp-52, -0x485115b43bp-40, 0x1cac5428b728a3p-96},
    {0xa8e83f5717c0bp-51, -0x11bf99635a7p-42, 0x11a1c9575c2125p-96},
    {0x15015015015015p-52, -0x116b5ccbadp-38, 0x1232a9042d74bfp-96},
    {0xa72f05397829dp-51, -0x88bc74113fp-41, -0x8fafc671683f9p-95},
    {0x14cab88725af6fp-52, -0x86216b3b0bp-41, -0x1725eb163ceae9p-97},
    {0x14afd6a052bf5bp-52, -0x8389c3026bp-41, 0x1e70124e912b17p-96},
    {0x149539e3b2d067p-52, -0x407ab9589bp-40, -0xd22767d6f42d7p-95},
    {0x147ae147ae147bp-52, -0x7e6471b2cfp-41, 0x642e1335f320dp-94},
    {0x1460cbc7f5cf9bp-52, -0x1ef5ade4ddp-39, 0x14891565bb8e11p-103},
    {0x1446f86562d9fbp-52, -0xf29877ff39p-42, 0x3fb5f7627ef83p-93},
    {0x142d6625d51f87p-52, -0x3b627b61a9p-40, -0x9409d423a93f3p-95},
    {0x5050505050505p-50, -0xe881bf932bp-42, 0x6149f9d6dbdb9p-97},
    {0x13fb013fb013fbp-52, -0x1c6ffbc6fp-35, -0x1ee128d3a69d43p-96},
    {0x13e22cbce4a903p-52, -0xde8439c1dfp-42, 0xe9f422caa095bp-96},
    {0x27932b48f757dp-49, -0x6cc7615d6fp-41, -0x1c82ce562a63cbp-96},
    {0x4ec4ec4ec4ec5p-50, -0xd49f69e457p-42, 0x186a4350562169p-97},
    {0x4e6470b061fd9p-50, -0xcfb6203845p-42, 0x132d994bcd3f43p-96},
    {0x4e04e04e04e05p-50, -0x195a5adcf7p-39, -0x18262858a0ff6fp-99},
    {0x26d31be7bc0e9p-49, -0x18beafeb39p-39, 0x171154aae92cd1p-99},
    {0x9a90e7d95bc61p-51, -0xc11e0b2a8dp-42, -0x1e37db9a631e83p-98},
    {0x99d722dabde59p-51, -0x5e26361511p-41, -0x18e81be3dbaf3fp-96},
    {0x4c8f8d28ac43p-46, -0xb780945babp-42, -0x157f390d31ef0fp-96},
    {0x130d190130d19p-48, -0xb2ba75f461p-42, 0xcc68e9a787a31p-95},
    {0x12f684bda12f69p-52, -0x56fd01ad51p-41, 0x49288fada2607p-96},
    {0x12e025c04b8097p-52, -0x549f979287p-41, 0x14e61b8d4b411dp-96},
    {0x964fda6c0965p-47, -0x5244f60ccfp-41, 0x54e90d5604931p-94},
    {0x12b404ad012b41p-52, -0x9fda2d2cc9p-42, -0x11a0c3c0cae559p-96},
    {0x129e4129e4129fp-52, -0x9b2fe580adp-42, 0x1fc960afb9691bp-96},
    {0x1288b01288b013p-52, -0x25a2c2190dp-40, -0x13d0eccb81b4a1p-99},
    {0x127350b8812735p-52, -0x48f5c4a927p-41, -0x402a8e3f4f7d7p-96},
    {0x125e22708092f1p-52, -0x46a8adf89p-37, 0x8d6a46ef1d9b3p-95},
    {0x12492492492493p-52, -0x88bc74113fp-42, -0x901bc671683f9p-96},
    {0x123456789abcdfp-52, -0x421662d679p-41, 0x5f97f5c02640bp-95},
    {0x243f6f0243f6fp-49, -0x7fa244e76fp-42, -0xab24a6c17bd41p-95},
    {0x120b470c67c0d9p-52, -0xf639cc185p-39, -0x11267ba80cdd1p-92},
    {0x11f7047dc11f71p-52, -0x769c9d8e11p-42, -0x1ab2401fa71733p-98},
    {0x11e2ef3b3fb875p-52, -0x72216006f1p-42, -0x165bf1c65aacd3p-97},
    {0x11cf06ada2811dp-52, -0x6dab2236b5p-42, -0x1b1cbff50225c7p-96},
    {0x11bb4a4046ed29p-52, -0x6939d902c7p-42, 0x3c866d72880f9p-96},
    {0x8d3dcb08d3dcbp-51, -0x64cd797565p-42, -0x987ae1d5ea3edp-96},
    {0x46514e02328a7p-50, -0x18197e2f41p-40, 0x1c102460d20041p-96},
    {0x8c08c08c08c09p-51, -0x5c034c2babp-42, -0xe8346d4cef699p-100},
    {0x116e0689427379p-52, -0x2bd2b49b2fp-41, -0x11ccace1d17171p-96},
    {0x115b1e5f75270dp-52, -0x29a622ba41p-41, 0x153e2582f4e1efp-100},
    {0x45217c382b34fp-50, -0x9defad3e9p-39, 0x119310ad125895p-96},
    {0x1135c81135c811p-52, -0x12aa04a447p-40, -0x17a16ba8b1cb41p-96},
    {0x448d639d74c0dp-50, -0x465cef4519p-42, -0x156f9154f930b3p-96},
    {0x11111111111111p-52, -0x421662d679p-42, 0x5fa775c02640bp-96},
    {0x10fef010fef011p-52, -0x3dd463800dp-42, -0x1c3de83606d891p-96},
    {0x10ecf56be69c9p-48, -0x3996e79bbbp-42, -0xcb3e1b704faffp-95},
    {0x86d905447a34bp-51, -0x1aaef2d0fbp-41, -0x8842d1a9dda17p-96},
    {0x10c9714fbcda3bp-52, -0x312954293fp-42, -0x19a55a8be97661p-96},
    {0x216fcdd84b3b9p-49, -0x2cf929e5a9p-42, -0x76ca8209f3283p-94},
    {0x10a6810a6810a7p-52, -0xa33576a17p-40, 0x380e66eb7bfa5p-94},
    {0x4254fce404255p-50, -0x1252f32f8dp-41, -0x18401ae021b67bp-97},
    {0x4210842108421p-50, -0x2082bb13cfp-42, 0xeefe3fa30e28bp-95},
    {0x1073260a47f7c7p-52, -0x1c63d2ec15p-42, 0x153aace030a687p-96},
    {0x4189374bc6a7fp-50, -0x18492528c9p-42, 0x6a76e8c96830dp-95},
    {0x41465fdf5cd01p-50, -0x2865524b3p-39, -0xcbb9cc9431bffp-98},
    {0x10410410410411p-52, -0x1020565893p-42, -0x161d927c8e8417p-96},
    {0x103091b51f5e1bp-52, -0x304891471p-40, -0xa301a0962c27p-91},
    {0x2040810204081p-49, -0x20202aeb1p-40, -0xde6928ccc5a83p-95},
    {0x1010101010101p-48, -0x20100ab2bp-41, -0x1164afcb31c67bp-97},
    {0x1p0, 0.0, 0.0},
    {0x1fc07f01fc07f1p-53, 0x1fe02a6b1p-40, 0x6717fc3769039p-96},
    {0xfc0fc0fc0fc1p-48, 0x7f02a2c3fp-41, 0x7879f3db4e9a7p-100},
    {0xfa232cf252139p-52, 0xbdc8d83ebp-41, -0x4efad6d80ab39p-94},
    {0x1f07c1f07c1f09p-53, 0x3f05361cfp-39, 0x65ae99f1f8279p-95},
    {0x1ecc07b301ecc1p-53, 0x273d0f73fdp-42, 0x1eab8480ad9015p-96},
    {0x3d226357e16edp-50, 0x177458f633p-41, -0x1188dce586af09p-96},
    {0x1e573ac901e575p-53, 0x3685bae233p-42, -0x72bceb9759c13p-96},
    {0x1e1e1e1e1e1e1fp-53, 0x3e14618023p-42, -0x1d689e83368e91p-97},
    {0x1de5d6e3f8868bp-53, 0x22ca6ddd47p-41, -0x14951e768fa309p-98},
    {0x76b981dae6077p-51, 0x4d075e586fp-42, 0x11c7129983761p-92},
    {0x75ded952e0b0dp-51, 0xa8d839f83p-39, 0xc1dd493c73435p-95},
    {0xea0ea0ea0ea0fp-52, 0x2de1a515cbp-41, -0x14bae41b664613p-96},
    {0x1d0cb58f6ec075p-53, 0x31868bac63p-41, 0xd8cf2d65a1533p-95},
    {0x73615a240e6c3p-51, 0x6a49b4e92bp-42, 0x5563942f48aa7p-94},
    {0xe525982af70c9p-52, 0x7179523d6fp-42, 0xe746bac2fdf03p-97},
    {0x1c71c71c71c71dp-53, 0x1e27076e2bp-40, -0x68f8b0abc000fp-95},
    {0x1c3f8f01c3f8f1p-53, 0x7fb244c77p-38, -0x154d65d1ae6607p-96},
    {0x1c0e070381c0e1p-53, 0x21aefcf9a1p-40, 0xe56d697717a41p-95},
    {0x37ba5713280dfp-50, 0x8db956a97bp-42, 0xf39d20c08d1cbp-96},
    {0x1bacf914c1badp-49, 0x94aa97c1p-34, -0x56f59fd11c77fp-94},
    {0x6df5b0f768ce3p-51, 0x26e3f8403dp-40, 0x7b82de6cb62afp-94},
    {0x1b4e81b4e81b4fp-53, 0x289a56d997p-40, -0x5c7d0584d5e0fp-96},
    {0xd901b2036406dp-52, 0x549b978e87p-41, -0x2f34346ff8a47p-93},
    {0x1af286bca1af29p-53, 0xaff983853dp-42, -0xc2ef78c1df5f9p-95},
    {0x1ac5701ac5701bp-53, 0xb6b07f38cfp-42, -0x1bc91557134767p-96},
    {0xd4c77b03531dfp-52, 0xbd5c481087p-42, -0x37ca20e4a694bp-94},
    {0xd3680d3680d37p-52, 0x61fe819483p-41, 0x485e0100480bfp-94},
    {0x1a41a41a41a41bp-53, 0xca92d4e7a3p-42, -0x129e537d9f158fp-96},
    {0xd0b69fcbd2581p-52, 0x688ef07f8bp-41, -0x153d6d91dc9f0bp-96},
    {0xcf6474a8819edp-52, 0x6bcf253a03p-41, -0x1187319fe6c833p-103},
    {0xce168a7725081p-52, 0x37850ce85bp-40, 0x66a1cfce74487p-94},
    {0xccccccccccccdp-52, 0xe47fbe3cd5p-42, -0x5e053da27e10dp-95},
    {0x1970e4f80cb873p-53, 0x757085ad3fp-41, -0x11c4f1bbca681bp-97},
    {0x1948b0fcd6e9e1p-53, 0x1e27076e2bp-39, -0x68e930abc000fp-94},
    {0x1920fb49d0e229p-53, 0xf7856e5ee3p-42, -0x6ca85e721abc9p-95},
    {0xc7ce0c7ce0c7dp-52, 0x7ee461b579p-41, -0x1d6b2aab993c87p-99},
    {0x634c0634c0635p-51, 0x10402594b4dp-42, 0xf92b89ef42d7fp-100},
    {0xc565c87b5f9d5p-52, 0x10a324e2739p-42, 0xe26f73f7a0187p-98},
    {0xc4372f855d825p-52, 0x11058bf9ae5p-42, -0x14affd817d52cdp-96},
    {0x18618618618619p-53, 0x8b3ae55d5dp-41, 0x60c639cc7d571p-94},
    {0xc1e4bbd595f6fp-52, 0x8e44c60b4dp-41, -0x181cf0e5c62affp-96},
    {0x18181818181819p-53, 0x245283f79fp-39, -0x1a7316f5eb0963p-96},
    {0x17f405fd017f41p-53, 0x2512b427bdp-39, 0x1a86cad24c13fp-92},
    {0x17d05f417d05f5p-53, 0x974715d709p-41, -0x2d1d3d336e57bp-94},
    {0x5eb4882383b31p-51, 0x268fbb3531p-39, -0xab3e6ea62c049p-96},
    {0x178a4c8178a4c9p-53, 0x4e993155a5p-40, 0x179d3cbcd735dp-92},
    {0xbb3ee721a54d9p-52, 0xa021843435p-41, 0x1f84143049f7d3p-96},
    {0xba2e8ba2e8ba3p-52, 0xa30c5e10e3p-41, -0x4f80bd2132133p-96},
    {0x1724287f46debdp-53, 0x297cbf2aefp-39, -0x761d8b366b609p-94},
    {0x1702e05c0b8171p-53, 0xa8d56c397p-37, -0x1f54f8db0a7cc1p-96},
    {0x16e1f76b4337c7p-53, 0xabb3b8ba2bp-41, -0xb287eca926be5p-95},
    {0x16c16c16c16c17p-53, 0x15d1bdbf581p-42, -0x31b2fb938f847p-93},
    {0x16a13cd1537291p-53, 0x58b20bcae7p-40, 0x3c98db7af9153p-93},
};
}  // namespace minnow_math

namespace {
using minnow_math::kLogTable128;
// Coefficients of q from the constant term up, so that log(1 + r) = r + r^2 q(r). They stay close
// to the Taylor values -1/2, 1/3, -1/4, 1/5, -1/6 and 1/7, nudged to fit the narrow range of r.
constexpr double kQ[6] = {-0x1p-1,
                          0x1555555555554dp-54,
                          -0x1ffffffff72425p-55,
                          0x19999999f03bd1p-55,
                          -0x15556d24cb31b7p-55,
                          0x9246d3e414ed7p-54};
// The head of log(2) has only 42 significant bits. k is at most 1024 in magnitude, so k times the
// head fits a double without rounding. A head with all 53 bits would lose that and spoil the exact
// sum in log_parts.
constexpr double kLn2Head = 0x2c5c85fdf47p-42, kLn2Tail = 0x1ef35793c7673p-93;

// Made by log_double_table.py: r in [-0.00387597, 0.00390625],
// fit error relative to log(1 + r): 2^-63.0.
constexpr double kTable2[128][3] = {
    // invc, log2(c)'s head and tail
    {0x16816816816817p-52, -0x1f804ae8d0dp-42, 0xbf17f26898edfp-96},
    {0x1661ec6a5122f9p-52, -0xf7f630d809p-41, 0xf554f79426ebdp-99},
    {0x1642c8590b2165p-52, -0x1e7df5fe539p-42, 0x15250f70568305p-96},
    {0x588fe9dc0589p-46, -0x1dfdd89d587p-42, 0x1d384e5450a273p-98},
    {0xb02c0b02c0b03p-51, -0x1d7e6c0abc3p-42, -0x2bd6b5f0fe143p-93},
    {0x2bceb771a02bdp-49, -0x1cffae611adp-42, -0x12e170c8ae0f0bp-98},
    {0x2b9310572620bp-49, -0xe40cee16a3p-41, 0x182c16ff84ed23p-102},
    {0x15ac056b015ac1p-52, -0x1c043859e3p-38, 0x926cca70dd383p-96},
    {0xac7691840ac77p-51, -0x1b877c57b1bp-42, -0x1ce892b59c293bp-100},
    {0xab8f69e28359dp-51, -0x1b0b67f4f47p-42, 0x3f73b7e1e2ba7p-93},
    {0xaaaaaaaaaaaabp-51, -0x1a8ff971811p-42, 0x167c14fc587c49p-96},
    {0x15390948f40febp-52, -0x342a5e2853p-39, -0xda67ead2ee605p-97},
    {0xa8e83f5717c0bp-51, -0x666c1caa5bp-40, -0xd6c9f77b3e4b5p-95},
    {0x15015015015015p-52, -0xc90c004927p-41, 0x5890ca86e37ddp-95},
    {0xa72f05397829dp-51, -0x62a2602affp-40, 0xb2d05b090ed9bp-96},
    {0x14cab88725af6fp-52, -0xc1826c8609p-41, 0x1536260cc47f5bp-101},
    {0x14afd6a052bf5bp-52, -0x17b89f02cf3p-42, 0x15426215b9cfadp-96},
    {0x149539e3b2d067p-52, -0x17418acebbfp-42, -0x63c61a9beb6bp-92},
    {0x147ae147ae147bp-52, -0x16cb0f6865dp-42, 0xe2ae425571df3p-95},
    {0x1460cbc7f5cf9bp-52, -0xb2a95a4cc3p-41, -0x9edd0716bf0a9p-96},
    {0x1446f86562d9fbp-52, -0x15dfdcf1eebp-42, 0xf8b5840c467fp-93},
    {0x142d6625d51f87p-52, -0x2ad645cd6bp-39, 0xe3630b8d97d1p-91},
    {0x5050505050505p-50, -0x53dbeecb3bp-40, -0x1660723f2b18ddp-96},
    {0x13fb013fb013fbp-52, -0x148365e695dp-42, -0x1e5a9190c091c3p-96},
    {0x13e22cbce4a903p-52, -0x14106017c3fp-42, 0x6b61bc4a30f71p-95},
    {0x27932b48f757dp-49, -0x9cef470aadp-41, 0x11a275836538cbp-99},
    {0x4ec4ec4ec4ec5p-50, -0x132bfee370fp-42, 0xcb1484a01a34dp-97},
    {0x4e6470b061fd9p-50, -0x95d5061a5fp-41, -0xf7d12aa22709fp-97},
    {0x4e04e04e04e05p-50, -0x1249cd2b13dp-42, 0x522b5a5416bffp-95},
    {0x26d31be7bc0e9p-49, -0x8ecc164ea9p-41, -0x70a31a723362dp-94},
    {0x9a90e7d95bc61p-51, -0x1169c05363fp-42, -0xae1dd9630cc07p-97},
    {0x99d722dabde59p-51, -0x10fa848044bp-42, -0x6a33cf2a7d9bbp-95},
    {0x4c8f8d28ac43p-46, -0x845e706cbp-37, 0x1714c4b209634bp-96},
    {0x130d190130d19p-48, -0x80ecdde7d3p-41, -0xea00a6a3bdaa9p-97},
    {0x12f684bda12f69p-52, -0x7d7f62a419p-41, 0xe24a8f6f49121p-98},
    {0x12e025c04b8097p-52, -0xf42be9e9b1p-42, 0x19309b4d2ea851p-96},
    {0x964fda6c0965p-47, -0x76b08b4f91p-41, -0x1d5e0ee61860bfp-99},
    {0x12b404ad012b41p-52, -0xe69e389699p-42, 0x3bbf42c433ddp-89},
    {0x129e4129e4129fp-52, -0x37f8cf5p-28, 0x1659287deb725fp-96},
    {0x1288b01288b013p-52, -0xd930124bebp-42, 0x196b9cb373ea67p-96},
    {0x127350b8812735p-52, -0xd284a5aa69p-42, -0x104f99c8ed62c3p-96},
    {0x125e22708092f1p-52, -0x32f8396279p-40, 0xa01f455603735p-98},
    {0x12492492492493p-52, -0x62a2602affp-41, 0x16331778a721c9p-98},
    {0x123456789abcdfp-52, -0x5f58125b3fp-41, 0x4b3a44f5ea09dp-95},
    {0x243f6f0243f6fp-49, -0xb823018e3dp-42, 0x1efea41be4f91dp-101},
    {0x120b470c67c0d9p-52, -0x2c67517e87p-40, 0xc688996f56c81p-97},
    {0x11f7047dc11f71p-52, -0xab1ee14ffdp-42, -0x1972e2affe8c87p-96},
    {0x11e2ef3b3fb875p-52, -0xa4a7c31dc7p-42, 0xc3a6d2a4a1e11p-99},
    {0x11cf06ada2811dp-52, -0x9e37db2867p-42, 0x1aebd06c1743b9p-99},
    {0x11bb4a4046ed29p-52, -0x4be78cb57p-37, 0x45ee2db13e11bp-96},
    {0x8d3dcb08d3dcbp-51, -0x48b6b70aadp-41, 0xb69e5d8003635p-95},
    {0x46514e02328a7p-50, -0x8b12c98c37p-42, 0x1641a832290aa7p-97},
    {0x8c08c08c08c09p-51, -0x84bf1c673p-38, -0x327333b5a65c7p-94},
    {0x116e0689427379p-52, -0x1f9c95dc1dp-40, -0x11669fc6ff5757p-96},
    {0x115b1e5f75270dp-52, -0x1e0b1ae8f3p-40, 0xaa7de85e01befp-98},
    {0x45217c382b34fp-50, -0x1c7b528b71p-40, 0x1c5ccc839ae12dp-97},
    {0x1135c81135c811p-52, -0x35da72356dp-41, 0x18b6321f0e4885p-96},
    {0x448d639d74c0dp-50, -0x65832be6afp-42, 0x1052e4f13269b5p-97},
    {0x11111111111111p-52, -0x5f58125b3fp-42, 0x96a143262817fp-97},
    {0x10fef010fef011p-52, -0x2c99c4d80dp-41, 0x7549a563b043dp-95},
    {0x10ecf56be69c9p-48, -0x531583f9a3p-42, 0x83a87a6821389p-95},
    {0x86d905447a34bp-51, -0x4cfdf37853p-42, -0x7b15c028eb03bp-95},
    {0x10c9714fbcda3bp-52, -0x46ecca9801p-42, -0x14a275c2e5df91p-96},
    {0x216fcdd84b3b9p-49, -0x2070fdf795p-41, -0x1a9c04aafcd99fp-98},
    {0x10a6810a6810a7p-52, -0xeb75e8f9p-36, 0x13ebfb629a10c3p-97},
    {0x4254fce404255p-50, -0xd37ce1bbfp-40, 0x59c66f24d23f3p-94},
    {0x4210842108421p-50, -0x2ee72993b3p-42, 0x139833b60ae4f1p-96},
    {0x1073260a47f7c7p-52, -0x28f540e6afp-42, 0x1f2e15e006da3dp-98},
    {0x4189374bc6a7fp-50, -0x230971c98bp-42, 0x150382debc2fc7p-97},
    {0x41465fdf5cd01p-50, -0x1d23afc491p-42, -0xe7c5949d7b78fp-96},
    {0x10410410410411p-52, -0x1743ee861fp-42, -0x359a04d63c90fp-94},
    {0x103091b51f5e1bp-52, -0x8b510f105p-41, -0x150853f0d96d11p-99},
    {0x2040810204081p-49, -0x172c7ba21p-39, 0x119c85e8d34973p-96},
    {0x1010101010101p-48, -0x5c836701bp-42, 0x17cb86e584c321p-96},
    {0x1p0, 0.0, 0.0},
    {0x1fc07f01fc07f1p-53, 0x16fe50b6fp-39, -0x1f000072bcb235p-96},
    {0xfc0fc0fc0fc1p-48, 0x16e79685c3p-42, -0x16f6c56c9ea4b9p-97},
    {0xfa232cf252139p-52, 0x111cd1d513p-41, 0x1a01b59aa685dfp-96},
    {0x1f07c1f07c1f09p-53, 0x16bad3758fp-41, -0x14b3106b957949p-100},
    {0x1ecc07b301ecc1p-53, 0x389bf57215p-42, 0x15a941c03df039p-96},
    {0x3d226357e16edp-50, 0x21d6713f45p-41, 0x1f909a803877bp-92},
    {0x1e573ac901e575p-53, 0x27545fba5p-37, -0x1c9a97b83556a3p-97},
    {0x1e1e1e1e1e1e1fp-53, 0x1663f6fac9p-40, 0x4c2eab4b7057fp-94},
    {0x1de5d6e3f8868bp-53, 0x646285b919p-42, -0x6571f6434eb43p-95},
    {0x76b981dae6077p-51, 0x6f210902b7p-42, -0x145350ef9e6af1p-96},
    {0x75ded952e0b0dp-51, 0x79cbb045ffp-42, -0x1a534c3f05dc57p-96},
    {0xea0ea0ea0ea0fp-52, 0x2118b119b5p-40, -0x3108d15620e83p-94},
    {0x1d0cb58f6ec075p-53, 0x8ee68cbaa9p-42, 0x5bb2339092e2fp-94},
    {0x73615a240e6c3p-51, 0x99574f13c5p-42, 0x1c2518ad0b1c5dp-96},
    {0xe525982af70c9p-52, 0x51daa7e61p-37, -0x8b935ade3cdadp-95},
    {0x1c71c71c71c71dp-53, 0xae00d1cfdfp-42, -0x12f7f766397985p-96},
    {0x1c3f8f01c3f8f1p-53, 0x170742d4efp-39, 0x27958e39ffd61p-95},
    {0x1c0e070381c0e1p-53, 0x184c2bd02fp-39, 0x1d7a5b4daad77bp-98},
    {0x37ba5713280dfp-50, 0x331dba0efdp-40, -0x1e4b5aaf64005bp-96},
    {0x1bacf914c1badp-49, 0xd67af16da7p-42, 0x19221a70644c9fp-96},
    {0x6df5b0f768ce3p-51, 0x7036db3765p-41, 0xde8a9bb23181p-91},
    {0x1b4e81b4e81b4fp-53, 0xea4f726193p-42, -0x1a4e347a70e91fp-97},
    {0xd901b2036406dp-52, 0xf4205f3a73p-42, 0x148c091c1262bdp-96},
    {0x1af286bca1af29p-53, 0xfde0b5c813p-42, 0x8062c0094352dp-95},
    {0x1ac5701ac5701bp-53, 0x10790adbb03p-42, 0x4528474da304dp-101},
    {0xd4c77b03531dfp-52, 0x111307dad31p-42, -0x122fae2b709f05p-96},
    {0xd3680d3680d37p-52, 0x11ac05b291fp-42, 0xd9b3b26d9fa8bp-99},
    {0x1a41a41a41a41bp-53, 0x92203d587p-37, 0xe6dc9b945ab6dp-95},
    {0xd0b69fcbd2581p-52, 0x96d887e26dp-41, -0xaa3bf4221fad5p-95},
    {0xcf6474a8819edp-52, 0x137124cea4dp-42, -0x10b272bc7b42e7p-97},
    {0xce168a7725081p-52, 0x1406463b1bp-38, 0x11203fa482900bp-96},
    {0xccccccccccccdp-52, 0xa4d3c25e69p-41, -0x476730b4a5bb9p-94},
    {0x1970e4f80cb873p-53, 0x152dbdfc4c9p-42, 0x6b19ed5d772d9p-94},
    {0x1948b0fcd6e9e1p-53, 0x15c01a39fbdp-42, 0x342b50b5af1bp-89},
    {0x1920fb49d0e229p-53, 0x2ca31fc8cfp-39, -0x459b6ad28fd1dp-94},
    {0xc7ce0c7ce0c7dp-52, 0x16e221cd9d1p-42, -0x19147a3bbf4371p-97},
    {0x634c0634c0635p-51, 0x1771d2ba7fp-38, -0x131f37e2097b97p-96},
    {0xc565c87b5f9d5p-52, 0xc0052b18b1p-41, -0xeb49e41e38e5fp-96},
    {0xc4372f855d825p-52, 0x188e9c72e0bp-42, 0x1120861019d27bp-97},
    {0x18618618618619p-53, 0x191bba891f1p-42, 0x1c197225d2fc01p-96},
    {0xc1e4bbd595f6fp-52, 0xcd4011c8f1p-41, 0x19600a403435d7p-97},
    {0x18181818181819p-53, 0xd19bb053fbp-41, 0x1349324108231bp-100},
    {0x17f405fd017f41p-53, 0xd5f0c3cbf9p-41, -0x1730fa986f9e65p-99},
    {0x17d05f417d05f5p-53, 0x368fd7ee71p-39, 0x14e8feb4747ae5p-97},
    {0x5eb4882383b31p-51, 0x1bd0f2e9e79p-42, 0x1706ed8b36991dp-101},
    {0x178a4c8178a4c9p-53, 0xe2c97d694bp-41, -0x12b445267b451fp-96},
    {0xbb3ee721a54d9p-52, 0xe7052491d3p-41, -0x1e1c8b025e07f5p-96},
    {0xba2e8ba2e8ba3p-52, 0x1d6753e032fp-42, -0x17c6e9adf43f2fp-96},
    {0x1724287f46debdp-53, 0x1ded3fd4423p-42, 0x1921a18b2625fp-92},
    {0x1702e05c0b8171p-53, 0x1e726aa1e75p-42, 0x133b0723c09901p-96},
    {0x16e1f76b4337c7p-53, 0xf7b6b39947p-41, 0x43f4f325a80cdp-95},
    {0x16c16c16c16c17p-53, 0x1f7a8568cbp-38, 0x1b3740bc809c97p-96},
    {0x16a13cd1537291p-53, 0x7ff5e66a1p-36, -0xd08b6e0d5f6e7p-99},
};
// The base 2 counterpart of kQ, with 1/log(2) already multiplied in: log2(1 + r) = r / log(2) +
// r^2 q(r). The constant term is therefore about -0.7213, half of 1.4427, in place of -0.5.
constexpr double kQ2[6] = {-0xb8aa3b295c17fp-52, 0x1ec709dc3a03f1p-54, -0x17154765251f15p-54,
                           0x93bb628970d19p-53,  -0x7b1cb0d877ea9p-53, 0x69842d22994d3p-53};

// An unevaluated sum. Adding the two members is the rounding to double, so a caller keeps them
// apart until its last operation; times needs both to scale the logarithm without rounding it
// twice.
struct Parts {
  double head, tail;  // log(y) = head + tail, |tail| about 2^-52 |head| or less
};

// 1/log(2) as a double and the remainder that double leaves out. The base 2 path needs both,
// because r's head is multiplied by it and the product has to be good well past 53 bits.
constexpr double kInvLn2Head = 0xb8aa3b295c17fp-51, kInvLn2Tail = 0x5ddf43ff68349p-106;

// log(y) (log2(y) for kBase2) in two parts, y positive and normal.
// With kTail, log(y + y_tail), |y_tail| below an ulp of y.
template <bool kBase2, bool kTail = false>
[[gnu::target("fma"), gnu::always_inline]] inline Parts log_parts(double y, double y_tail = 0) {
  // Starting z's range at 0x1.6bp-1, and not at a power of two, puts 1 inside the range. Arguments
  // just below and just above 1 then both get k = 0, and no k log(2) has to cancel against a table
  // entry.
  constexpr uint64_t kOffset = 0x3fe6b00000000000;  // the bits of z's smallest value
  const uint64_t bits = __builtin_bit_cast(uint64_t, y);
  // The difference holds k in its top 12 bits and the bucket in the next 7. For y = 6 it is
  // 0x0031500000000000: k = 3, z = 6/8 = 0.75 and bucket 10, whose invc is 4/3 rounded. Then r is
  // about 0 and the result is 3 log(2) - log(4/3) = 1.7918.
  const uint64_t from = bits - kOffset;
  // The shift by 45 leaves the top 7 of the 52 fraction bits, and the mask drops k, so the index
  // stays within 0 to 127 for whatever bits y has.
  const double(&bucket)[3] = (kBase2 ? kTable2 : kLogTable128)[(from >> 45) & 127];
  const double(&c)[6] = kBase2 ? kQ2 : kQ;
  // The shift has to be on a signed value so that k comes out negative for small y. For y = 0.5
  // the difference is 0xfff9500000000000, which gives k = -1 and z = 1; an unsigned shift would
  // give 4095.
  const double k = static_cast<double>(static_cast<int64_t>(from) >> 52);
  // Taking k off the exponent field divides y by 2^k exactly, since the fraction bits are not
  // touched. This needs y to be normal: a subnormal has no implicit leading bit, and the
  // subtraction would not be a scaling.
  const double z = __builtin_bit_cast(double, bits - (from & (uint64_t{0xfff} << 52)));
  const double p = z * bucket[0];
  // This works only as a single fused operation. A separately rounded product would equal p and
  // leave e = 0, and r would lose everything below p's last bit.
  double e = __builtin_fma(z, bucket[0], -p);  // exact
  const double rh = p - 1;                     // exact: p is within 2^-7 of 1
  if constexpr (kTail) {                       // the tail, scaled as z was, times invc
    // Builds 2^-k directly as bits, with 1023 - k in the exponent field; k = 3 gives 1020, which
    // is 2^-3. It holds for k from -1022 to 1022. The callers that pass a tail have y from 1 to
    // about 2^501, well inside that.
    const uint64_t unscale = static_cast<uint64_t>(1023 - (static_cast<int64_t>(from) >> 52)) << 52;
    // Since r = (z + z_tail) invc - 1, the scaled tail times invc is one more small addend beside
    // e. Joining it here lets the rest of the function run the same with or without a tail.
    e = __builtin_fma(y_tail * __builtin_bit_cast(double, unscale), bucket[0], e);
  }
  // The rounding of r does little harm, because r enters only the polynomial, where it is
  // multiplied by r^2. The linear term is added below from rh and e separately, at full precision.
  const double r = rh + e, r2 = r * r;
  // Evaluates the three pairs c0 + c1 r, c2 + c3 r and c4 + c5 r independently and joins them with
  // r^2 and r^4. The dependency chain is shorter than in Horner's form, at the same degree.
  const double q =
      __builtin_fma(r2 * r2, __builtin_fma(r, c[5], c[4]),
                    __builtin_fma(r2, __builtin_fma(r, c[3], c[2]), __builtin_fma(r, c[1], c[0])));
  // The heads of k log(2) (or k) and of the bucket's part add exactly; then
  // the sum with r's head (or r/log(2)'s), |head| >= |rh| where head is not
  // 0, to two parts, and the rest.
  if constexpr (kBase2) {
    // Exact because k is an integer and each tabulated head a multiple of 2^-42, while their sum
    // is at most 1024 in magnitude: it fits in 53 bits.
    const double head = k + bucket[1];
    // In base 2 the linear term is r / log(2), which is not exact as rh was. The product is split
    // into t and its rounding error t_lost, so that nothing of the leading term is dropped.
    const double t = rh * kInvLn2Head;
    const double t_lost = __builtin_fma(rh, kInvLn2Head, -t);
    const double sum = head + t;
    // Recovers what the addition above rounded away. This short form relies on head being the
    // larger operand; when head is 0, sum equals t and the result is 0, which is right as well.
    const double lost = (head - sum) + t;
    // The small terms are gathered first and meet the large one only in the caller's final
    // addition. For an exact power of two, z = 1 and r = 0, so they all vanish: y = 8 gives 3 and
    // 0.
    return {sum,
            lost + (t_lost + __builtin_fma(e, kInvLn2Head, rh * kInvLn2Tail) + bucket[2] + r2 * q)};
  } else {
    // The tabulated heads are multiples of 2^-42, as is k times kLn2Head, and the total stays
    // below 1024, so this result is exact. A regenerated table has to keep its heads on that grid,
    // or an error appears here that no tail accounts for.
    const double head = __builtin_fma(k, kLn2Head, bucket[1]);
    const double sum = head + rh;
    const double lost = (head - sum) + rh;
    // Adds what the exact heads left out: the rounding of the sum, r's low part e, the tails of k
    // log(2) and of the table entry, and the polynomial.
    return {sum, lost + (e + __builtin_fma(k, kLn2Tail, bucket[2]) + r2 * q)};
  }
}

// (head + tail) times c in two parts, rounded once.
[[gnu::target("fma"), gnu::always_inline]] inline double times(Parts v, double c_head,
                                                               double c_tail) {
  // m is the rounded product of the heads and the next line its exact rounding error, which again
  // needs a true fused operation.
  const double m = v.head * c_head;
  const double lost = __builtin_fma(v.head, c_head, -m);
  // Adds the two cross products to that error, then rounds once into m. The product of the two
  // tails is omitted, as it lies far below the last bit of a double.
  return m + (lost + __builtin_fma(v.head, c_tail, v.tail * c_head));
}

// Requires x positive and normal, which MINNOW_LOG tests before calling. The addition is the
// single final rounding. For x = 1 both parts are 0, so the result is exactly 0.
[[gnu::target("fma")]] double log_fused(double x) {
  const Parts v = log_parts<false>(x);
  return v.head + v.tail;
}
// Powers of two come out exact, as the tail is then 0: log2 of 8 is 3 + 0.
[[gnu::target("fma")]] double log2_fused(double x) {
  const Parts v = log_parts<true>(x);
  return v.head + v.tail;
}
// Scales the two parts before they are joined. Multiplying an already rounded logarithm by a
// rounded constant would add two more rounding errors to the result.
[[gnu::target("fma")]] double log10_fused(double x) {
  return times(log_parts<false>(x), 0xde5bd8a937287p-53, 0x195355baaafad3p-109);  // 1/log(10)
}

// x + sqrt(x^2 + c), c = +-1, for 2 <= x < 2^500, as y + y_tail: x^2 + c
// in two parts, its root rounded and Newton's step for the root's tail.
[[gnu::target("fma"), gnu::always_inline]] inline double root_sum(double x, double c,
                                                                  double &y_tail) {
  // The square stays below 2^1000 under the caller's limit of 2^500, so it cannot overflow.
  const double p = x * x;  // x^2 + c = d + d_tail
  const double d = p + c;
  // The first part is the rounding error of p + c, exact because p is at least 4 and so larger
  // than c in magnitude. The second is that of the square itself. For small x this order of
  // subtraction would no longer hold, which is one reason for the lower limit of 2.
  const double d_tail = ((p - d) + c) + __builtin_fma(x, x, -p);
  double s = d;
  // Uses the processor's square root directly. d is at least 3, from x = 2 and c = -1, so the
  // operand is positive and no domain error can arise.
  asm("sqrtsd %1, %0" : "=x"(s) : "x"(s));
  // The fused operation gives d - s^2 without first rounding s^2, which is nearly equal to d; a
  // rounded square would leave mostly noise. Dividing by 2s turns this residual into the
  // correction to s.
  const double s_tail = (__builtin_fma(-s, s, d) + d_tail) / (2 * s);  // Newton's step
  const double y = x + s;
  // Collects what x + s lost in rounding and the root's own tail, for log_parts to add to its
  // reduced argument. For x = 2 and c = -1, d = 3, s is about 1.73205 and y about 3.73205, whose
  // logarithm, 1.31696, is acosh 2.
  y_tail = ((x - y) + s) + s_tail;
  return y;
}

// acosh(x) = log(y), y = x + sqrt(x^2 - 1), for 1 <= x < 2^500, with y in
// two parts: from 2 up root_sum, below 2 in long double as
// 1 + u, u = t + sqrt(t (t + 2)), t = x - 1 exact, so that near 1, where
// acosh is about the root, u keeps 63 bits.
[[gnu::target("fma")]] double acosh_fused(double x) {
  double y, y_tail;
  // Splits at 2 because root_sum is meant for arguments from there up, and because x^2 - 1 cancels
  // as x nears 1, leaving few correct digits of the root.
  if (x >= 2) {
    y = root_sum(x, -1, y_tail);
  } else {
    const long double t = static_cast<long double>(x) - 1.0L;
    // t (t + 2) equals x^2 - 1 but subtracts nothing, so a small t keeps its relative precision.
    // For x = 1.25, t = 0.25, the product is 0.5625, its root 0.75 and u = 1, so y = 2 and the
    // result is log 2. For x = 1, u is 0 and the result 0.
    const long double u = t + sqrtl(t * (t + 2.0L));
    // The 64-bit significand of u does not fit a double. The remainder after rounding to the
    // nearest double is short enough to be held exactly in a second one.
    const double u_head = static_cast<double>(u), u_tail = static_cast<double>(u - u_head);
    y = 1 + u_head;  // 1 + u to two parts
    // This longer form of the exact sum does not care which operand is larger. That matters here,
    // as u runs from 0 at x = 1 to about 2.73 as x nears 2, on both sides of the 1 it is added to.
    const double back = y - 1;
    y_tail = ((1 - (y - back)) + (u_head - back)) + u_tail;
  }
  // y is at least 1, hence positive and normal as log_parts requires. The tail must be passed
  // along: near x = 1 the result is about u, and the bits that 1 + u_head rounds off are a large
  // share of it.
  const Parts v = log_parts<false, true>(y, y_tail);
  return v.head + v.tail;
}

// Decides which arguments may enter the fused logarithms, whose bit arithmetic would give a
// meaningless number, and no error, for the others.
inline bool positive_normal(double x) {
  // One unsigned comparison covers both ends. Zero and the positive subnormals wrap round to huge
  // values; infinity gives exactly 0x7fe0000000000000 and fails, as do NaNs and all negative
  // numbers, whose bits are larger still. The largest finite double gives 0x7fdfffffffffffff and
  // passes.
  return __builtin_bit_cast(uint64_t, x) - 0x0010000000000000u < 0x7fe0000000000000u;
}

}  // namespace

// Pastes the name into both paths, so each use needs a name_fused above and a declared
// __musl_name. Only the musl path goes through checked, because the arguments that call for errno,
// zero and negative ones, fail positive_normal and end up there.
#define MINNOW_LOG(name)                                             \
  MINNOW_FUSED_OR(double, name, positive_normal(x), name##_fused(x), \
                  minnow_math::checked(__musl_##name(x), x, 0.0, kUnderflowIgnored))
MINNOW_LOG(log)
MINNOW_LOG(log2)
MINNOW_LOG(log10)

// acosh without FMA: musl's from 2 up (within 1 ulp there); below, where
// musl's is 2 ulps off, log1p(u) for u as above, plus the first-order step
// for u's tail. NaN below 1 (musl's returns numbers below -1).
namespace {
// Has to accept every double, not just those on a processor without FMA: acosh also sends it NaNs,
// arguments below 1 and those from 2^500 up when the fused path exists.
double acosh_plain(double x) {
  // Comes before the domain test, which a NaN would also fail; otherwise a NaN argument would be
  // treated as an invalid one.
  if (x != x) return x + x;
  if (!(x >= 1.0)) return minnow_math::report(minnow_math::invalid(x), x, 0.0, kUnderflowIgnored);
  if (x >= 2.0) return __musl_acosh(x);
  const long double t = static_cast<long double>(x) - 1.0L;  // exact
  const long double u = t + sqrtl(t * (t + 2.0L));
  // __musl_log1p takes a double, so u is split into its nearest double and the remainder.
  const double hi = static_cast<double>(u), lo = static_cast<double>(u - hi);
  // The derivative of log(1 + u) is 1 / (1 + u), so lo / (1 + hi) restores the part of u that hi
  // could not hold. The neglected second-order term is of the size of lo^2.
  return __musl_log1p(hi) + lo / (1.0 + hi);
}
}  // namespace

// The order of the two comparisons matters: the quiet one is false for a NaN and stops the
// evaluation before the ordinary one, which would raise the invalid flag. Whatever fails the test
// goes to acosh_plain.
MINNOW_FUSED_OR(double, acosh, __builtin_isgreaterequal(x, 1.0) && x < 0x1p500, acosh_fused(x),
                acosh_plain(x))

// asinh(x) = log(|x| + sqrt(x^2 + 1)), odd, from 2 up in magnitude (below
// 2^500) with root_sum where the processor has FMA; elsewhere musl's,
// renamed __musl_asinh (nothing to report: it neither overflows nor leaves
// its domain).
namespace {
// Works on the magnitude and puts the sign back last, so that asinh(-x) is -asinh(x). For x = -2,
// the square plus 1 is 5, y is about 4.23607, its logarithm 1.44364 and the result -1.44364.
[[gnu::target("fma")]] double asinh_fused(double x) {
  const double ax = __builtin_fabs(x);
  double y_tail;
  const double y = root_sum(ax, 1, y_tail);
  // y is at least 2 + sqrt(5) here, so log_parts gets a positive normal argument, and its k stays
  // within the range where the tail can be scaled.
  const Parts v = log_parts<false, true>(y, y_tail);
  const double r = v.head + v.tail;
  return __builtin_signbit(x) ? -r : r;
}
// The lower bound is what root_sum needs to split x^2 + 1 exactly, and the upper one keeps the
// square from overflowing. Both comparisons are quiet and false for a NaN, which therefore goes to
// musl's function without raising a flag here.
inline bool asinh_range(double x) {
  const double ax = __builtin_fabs(x);
  return __builtin_isgreaterequal(ax, 2.0) && __builtin_isless(ax, 0x1p500);
}
}  // namespace

// Small arguments, infinities and NaNs fail asinh_range and take the musl call, as do finite ones
// from 2^500 up in magnitude.
MINNOW_FUSED_OR(double, asinh, asinh_range(x), asinh_fused(x), __musl_asinh(x))
