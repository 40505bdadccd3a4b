// SPDX-License-Identifier: MIT
// math.h against MPFR as the correctly rounded oracle: for each function and
// each of float, double and long double, a table of special and hard cases,
// then a deterministic sweep (uniform in the bits, plus dense in the
// function's interesting region). Each case measures the distance, in ulps,
// between minnow's result and the correctly rounded one; the largest is
// reported, and the test fails above the function's bound. NaN must meet
// NaN, and a zero must have the right sign. Then exact checks of the
// functions with integer or pointer results, and a quick differential table
// against glibc's libm.
#include <gtest/gtest.h>
#include <mpfr.h>

#include "errno_marker.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

// minnow's math functions under their renamed names.
#define MINNOW_MATH_UNARY(X) \
  X(sin) X(cos) X(tan) X(asin) X(acos) X(atan) X(sinh) X(cosh) X(tanh) X(asinh) X(acosh) \
  X(atanh) X(exp) X(exp2) X(expm1) X(log) X(log2) X(log10) X(log1p) X(cbrt) X(sqrt) X(erf) \
  X(erfc) X(tgamma) X(lgamma) X(floor) X(ceil) X(trunc) X(round) X(rint) X(nearbyint) X(fabs) \
  X(logb)
#define MINNOW_MATH_BINARY(X) \
  X(atan2) X(pow) X(hypot) X(fmod) X(remainder) X(fdim) X(fmax) X(fmin) X(copysign) X(nextafter)
#define DECLARE_UNARY(name)                       \
  double minnow_##name(double);                   \
  float minnow_##name##f(float);                  \
  long double minnow_##name##l(long double);
#define DECLARE_BINARY(name)                      \
  double minnow_##name(double, double);           \
  float minnow_##name##f(float, float);           \
  long double minnow_##name##l(long double, long double);
extern "C" {
MINNOW_MATH_UNARY(DECLARE_UNARY)
MINNOW_MATH_BINARY(DECLARE_BINARY)
double minnow_fma(double, double, double);
// Which copy the functions with a fused multiply-add copy run: -1 asks the
// processor, 0 the plain copy.
extern signed char minnow___minnow_math_fma;
float minnow_fmaf(float, float, float);
long double minnow_fmal(long double, long double, long double);
double minnow_frexp(double, int *);
double minnow_ldexp(double, int);
double minnow_scalbn(double, int);
double minnow_modf(double, double *);
double minnow_remquo(double, double, int *);
int minnow_ilogb(double);
long minnow_lround(double);
long long minnow_llround(double);
long minnow_lrint(double);
float minnow_frexpf(float, int *);
long double minnow_frexpl(long double, int *);
float minnow_ldexpf(float, int);
long double minnow_ldexpl(long double, int);
#define DECLARE_OTHERS(T, suffix)                                     \
  T minnow_scalbn##suffix(T, int);                                    \
  T minnow_scalbln##suffix(T, long);                                  \
  T minnow_nexttoward##suffix(T, long double);                        \
  T minnow_exp10##suffix(T);                                          \
  int minnow_ilogb##suffix(T);                                        \
  void minnow_sincos##suffix(T, T *, T *);
DECLARE_OTHERS(float, f)
DECLARE_OTHERS(double, )
DECLARE_OTHERS(long double, l)
}

namespace {

// ---- The three types ------------------------------------------------------

template <typename T>
struct Type;
template <>
struct Type<float> {
  static constexpr mpfr_prec_t precision = 24;
  static constexpr mpfr_exp_t emin = -148, emax = 128;
  static void set(mpfr_t m, float x) { mpfr_set_flt(m, x, MPFR_RNDN); }
  static float get(const mpfr_t m) { return mpfr_get_flt(m, MPFR_RNDN); }
  static __int128 order(float x) {  // consecutive floats, consecutive integers
    uint32_t b;
    std::memcpy(&b, &x, sizeof b);
    __int128 v = b & 0x7fffffffu;
    return (b >> 31) ? -v : v;
  }
  static float from_bits(uint64_t r) {
    uint32_t b = static_cast<uint32_t>(r);
    float x;
    std::memcpy(&x, &b, sizeof x);
    return x;
  }
  static const char *name() { return "float"; }
};
template <>
struct Type<double> {
  static constexpr mpfr_prec_t precision = 53;
  static constexpr mpfr_exp_t emin = -1073, emax = 1024;
  static void set(mpfr_t m, double x) { mpfr_set_d(m, x, MPFR_RNDN); }
  static double get(const mpfr_t m) { return mpfr_get_d(m, MPFR_RNDN); }
  static __int128 order(double x) {
    uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    __int128 v = b & 0x7fffffffffffffffu;
    return (b >> 63) ? -v : v;
  }
  static double from_bits(uint64_t r) {
    double x;
    std::memcpy(&x, &r, sizeof x);
    return x;
  }
  static const char *name() { return "double"; }
};
template <>
struct Type<long double> {
  static constexpr mpfr_prec_t precision = 64;
  static constexpr mpfr_exp_t emin = -16444, emax = 16384;
  static void set(mpfr_t m, long double x) { mpfr_set_ld(m, x, MPFR_RNDN); }
  static long double get(const mpfr_t m) { return mpfr_get_ld(m, MPFR_RNDN); }
  // x87 extended: 15-bit exponent, 64-bit significand with its integer bit.
  static __int128 order(long double x) {
    unsigned char raw[10];
    std::memcpy(raw, &x, sizeof raw);
    uint64_t m;
    std::memcpy(&m, raw, 8);
    unsigned se = raw[8] | (raw[9] << 8);
    unsigned e = se & 0x7fff;
    __int128 v = e == 0 ? static_cast<__int128>(m)
                        : (static_cast<__int128>(e) << 63) + (m & 0x7fffffffffffffffu);
    return (se >> 15) ? -v : v;
  }
  static long double from_bits(uint64_t r) {
    uint64_t m = r * 0x9e3779b97f4a7c15u;
    unsigned e = static_cast<unsigned>(r >> 49) & 0x7fff;  // the whole range
    if (e == 0x7fff) e = 0x7ffe;
    if (e == 0)
      m &= 0x7fffffffffffffffu;
    else
      m |= 0x8000000000000000u;
    unsigned char raw[16] = {};
    std::memcpy(raw, &m, 8);
    unsigned se = e | ((r & 1) << 15);
    raw[8] = static_cast<unsigned char>(se);
    raw[9] = static_cast<unsigned char>(se >> 8);
    long double x;
    std::memcpy(&x, raw, sizeof x);
    return x;
  }
  static const char *name() { return "long double"; }
};

// The distance in ulps between a result and the correctly rounded one;
// "infinitely" far when one is NaN and the other not, or the zeros' signs differ.
constexpr double kFar = 1e30;
template <typename T>
double ulps(T got, T want) {
  if (std::isnan(want) || std::isnan(got)) return std::isnan(want) && std::isnan(got) ? 0 : kFar;
  if (got == 0 && want == 0 && std::signbit(got) != std::signbit(want)) return kFar;
  if (std::isinf(want) || std::isinf(got)) return got == want ? 0 : kFar;
  __int128 d = Type<T>::order(got) - Type<T>::order(want);
  return static_cast<double>(d < 0 ? -d : d);
}

uint64_t splitmix(uint64_t &state) {
  uint64_t z = (state += 0x9e3779b97f4a7c15u);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
  return z ^ (z >> 31);
}

// ---- The oracle --------------------------------------------------------------

using Mp1 = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
using Mp2 = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

int mp_lgamma(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t rnd) {
  int sign;
  return mpfr_lgamma(r, &sign, x, rnd);
}
int mp_floor(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t) { return mpfr_floor(r, x); }
int mp_ceil(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t) { return mpfr_ceil(r, x); }
int mp_trunc(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t) { return mpfr_trunc(r, x); }
int mp_round(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t) { return mpfr_round(r, x); }
int mp_rint(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t) { return mpfr_rint(r, x, MPFR_RNDN); }
int mp_fabs(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t rnd) { return mpfr_abs(r, x, rnd); }
// logb: the exponent of |x| as in x = m * 2^e, 1 <= m < 2.
int mp_logb(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t rnd) {
  if (mpfr_nan_p(x)) return mpfr_set_nan(r), 0;
  if (mpfr_inf_p(x)) return mpfr_set_inf(r, 1), 0;
  if (mpfr_zero_p(x)) return mpfr_set_inf(r, -1), 0;
  return mpfr_set_si(r, mpfr_get_exp(x) - 1, rnd);
}
// A function in its three types and the oracle.
struct Function {
  const char *name;
  int arity;
  Mp1 mp1;
  Mp2 mp2;
  double (*d1)(double);
  float (*f1)(float);
  long double (*l1)(long double);
  double (*d2)(double, double);
  float (*f2)(float, float);
  long double (*l2)(long double, long double);
  double lo, hi;     // the dense part of the sweep (for two arguments: both)
  double bound[3];   // float, double, long double, in ulps
  std::vector<double> hard;  // special and hard arguments (pairs for arity 2)
  // glibc's, for errno.
  double (*host_d1)(double);
  float (*host_f1)(float);
  long double (*host_l1)(long double);
  double (*host_d2)(double, double);
  float (*host_f2)(float, float);
  long double (*host_l2)(long double, long double);
};

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kTiny = std::numeric_limits<double>::denorm_min();
constexpr double kMinNormal = std::numeric_limits<double>::min();

#define U(name, mp, lo, hi, bf, bd, bl, ...)                                          \
  Function{#name, 1, mp, nullptr, minnow_##name, minnow_##name##f, minnow_##name##l,  \
           nullptr, nullptr, nullptr, lo, hi, {bf, bd, bl}, {__VA_ARGS__}, ::name,     \
           ::name##f, ::name##l, nullptr, nullptr, nullptr}
#define B(name, mp, lo, hi, bf, bd, bl, ...)                                           \
  Function{#name, 2, nullptr, mp, nullptr, nullptr, nullptr, minnow_##name,           \
           minnow_##name##f, minnow_##name##l, lo, hi, {bf, bd, bl}, {__VA_ARGS__},    \
           nullptr, nullptr, nullptr, ::name, ::name##f, ::name##l}

// Every function meets these arguments besides its own.
const double kCommon[] = {0.0, -0.0, kInf, -kInf, kNaN, 1.0, -1.0, 0.5, -0.5, 2.0, -2.0,
                          kTiny, -kTiny, kMinNormal, -kMinNormal, kMax, -kMax, 1e-300,
                          1e300, 3.0, 10.0, 100.0, 1000.0, 1e22, -1e22};


// The bounds: exact operations 0; elementary functions 1 (within 1 ulp of
// the correctly rounded result); erf, erfc, tgamma and lgamma the bounds
// glibc's manual gives for x86-64.
const std::vector<Function> &functions() {
  static const std::vector<Function> table = {
      U(sin, mpfr_sin, -10, 10, 1, 1, 1, 3.14159265358979311600, 6.28318530717958623200,
        0x1.921fb54442d18p+0, 1e300, 0x1.6ac5b262ca1ffp+849, 6381956970095103.0 * 0x1p797,
        1e-8, 0x1p-1022, 355.0, 103993.0, 0x1.fffffffffffffp1023),
      U(cos, mpfr_cos, -10, 10, 1, 1, 1, 1.5707963267948966, 0x1.921fb54442d18p+0, 1e300,
        0x1.6ac5b262ca1ffp+849, 6381956970095103.0 * 0x1p797, 1e-8, 355.0, 103993.0),
      U(tan, mpfr_tan, -10, 10, 1, 1, 1, 1.5707963267948966, 0x1.921fb54442d18p+0, 1e300,
        0x1.6ac5b262ca1ffp+849, 1e-8, 355.0, 103993.0, 0x1.5bf0a8b145769p+0),
      U(asin, mpfr_asin, -1, 1, 1, 1, 1, 0.99999999, -0.99999999, 0x1.fffffffffffffp-1,
        1e-9, 0.5000000001, 1.0000000001, 6.365905997681654e-09, 8.925036572158594e-07,
        0.007800326794721029, 0.0019010699378516957, 7.618906318914849e-06,
        0.23895134226729952, 0.06125771007282011, 1.4378164243444904e-08, 0.4999999999999999),
      U(acos, mpfr_acos, -1, 1, 1, 1, 1, 0.99999999, -0.99999999, 0x1.fffffffffffffp-1,
        -0x1.fffffffffffffp-1, 1e-9, 0.5000000001, 1.0000000001),
      U(atan, mpfr_atan, -20, 20, 1, 1, 1, 1e-9, 0x1p-27, 1e16, 0.4375, 2.4375),
      U(sinh, mpfr_sinh, -30, 30, 1, 1, 1, 710.4758600739439, 710.4758600739440, 88.72, 89.4,
        11356.5, -710.4758600739439, 1e-9, 0x1p-28, 22.0, 0.0001, 1000.0, 11142.328100012588,
        11357.21, 11357.22, 0.5, 0.4999999999999999, 23.0, 1.0440102030749529, 0x1p-32),
      U(cosh, mpfr_cosh, -30, 30, 1, 1, 1, 710.4758600739439, 710.4758600739440, 88.72, 89.4,
        11356.5, 1e-9, 22.0, 0.0001, -9.424968168910824, 1.7755569966758448, 6.615415282261215,
        11357.21, 11357.22, 23.0),
      U(tanh, mpfr_tanh, -4, 4, 1, 1, 1, 0.10130964778731766, 0.2400629227864887,
        0.5287146881092236, 0.000976467663789032, 0.4999999999999999, 1e-9, 0.55, 0.5493061443340548, 22.0, 40.0, 0.0001,
        0x1.3d1b7a3b8a4b3p-2),
      U(asinh, mpfr_asinh, -10, 10, 1, 1, 1, 1e-9, 0x1p-28, 0x1p28, 1e300, 0.7, 0.26872854739693965,
        0.4590729472150925, 0.5184631202628254, 2.5636332103691537, 0x1p-32, 0x1p32, 0x1p-33),
      U(acosh, mpfr_acosh, 1, 3, 1, 1, 1, 1.0000000001, 1.125, 1.1218948100075354,
        2.2849921819799092, 1.0000000001835616, 0x1p32, 1.0000000000000002, 1.0625, 2.0, 0x1p28, 1e300,
        -1.5, -3.0, -1e6, -1e300, 0.999, -0.0),
      U(atanh, mpfr_atanh, -1, 1, 1, 1, 1, 0.99999999, -0.99999999, 1e-9, 0.5, 0x1p-28,
        0.18018339508527604, 0.24374177384900828, 0.6186850696766684, 0.9999999181504289,
        0x1p-33),
      U(exp, mpfr_exp, -50, 50, 1, 1, 1, 709.782712893384, 709.7827128933841, -745.1332191019411,
        -745.1332191019412, -708.4, -720.0, 88.72283935546875, -103.97, 11356.52340629414394,
        -11399.5, 1e-9),
      U(exp2, mpfr_exp2, -50, 50, 1, 1, 1, 1023.9999999999999, 1024.0, -1074.0, -1075.0,
        -1022.5, 127.99999, -149.5, 16383.99, -16445.0, 1e-9),
      U(expm1, mpfr_expm1, -5, 5, 1, 1, 1, 1e-9, 0x1p-54, 709.78, -38.0, -40.0, 0.34657359,
        88.72, 11356.5, 1000.0, 11348.204662694183, 43.66231195792576, 44.03525798159839,
        0.6312636167389435, 0.39600018034627222, 0.6931347100981074, 70.0, 11356.523, -46.0),
      U(log, mpfr_log, 0, 4, 1, 1, 1, 0x1.0000000000001p0, 0x1.fffffffffffffp-1, 1.0001,
        0.9999, -1e-300, 0x1.fffffep-1, 0x1.000002p0),
      U(log2, mpfr_log2, 0, 4, 1, 1, 1, 0x1.0000000000001p0, 0x1.fffffffffffffp-1, 1.0001,
        1024.0, 0x1p-1074, -1.0),
      U(log10, mpfr_log10, 0, 4, 1, 1, 1, 0x1.0000000000001p0, 0x1.fffffffffffffp-1, 1e23,
        1e-5, -1.0),
      U(log1p, mpfr_log1p, -1, 3, 1, 1, 1, 0.5561717349780047, 0.2946938769186844,
        0.502204725556600988, 3.0289325088796845, 8.80873089745545722647e-20, 0x1p-65,
        -0x1.fffffffffffffp-1, 1e-9, 0x1p-54, -0.29, 0.41,
        -1.0000001),
      U(cbrt, mpfr_cbrt, -10, 10, 1, 1, 1, 27.0, -8.0, 1e-300, 0x1p-1070, 0x1.fffffffffffffp1023,
        1.9999999999999998),
      U(sqrt, mpfr_sqrt, 0, 10, 0, 0, 0, 0x1.fffffffffffffp-1, 2.0000000000000004, -1e-300),
      U(erf, mpfr_erf, -6, 6, 1, 1, 1, 1e-9, 0.84375, 1.25, 2.857, 5.9, 6.0, 0x1p-28),
      U(erfc, mpfr_erfc, -6, 28, 3, 5, 5, 1e-9, 0.84375, 1.25, 2.857, 5.9, 6.0, 26.5, 27.2,
        106.5, 107.0),
      U(tgamma, mpfr_gamma, -20, 30, 8, 9, 9, 0.5, 1.5, 170.62437695630272, 171.7, -0.5,
        -170.5, -171.5, -3.0, 1e-300, 35.04, 1755.45, -1755.45, -1754.55, -1758.0003001524243,
        -1756.0003001524243, -1759.5, -1780.5, -1790.25, 1755.5, 1755.6, 1678.9565133572668,
        -999.4323899497965, -1751.4610232587285, -1719.2624159179116, -16.5, -15.5, 16.0,
        15.999999999999998, -16.000000000000004, 12.485628924324688, -92.41568581597083),
      U(lgamma, mp_lgamma, 0.01, 30, 7, 4, 5, 0.5, 1.5, 2.5, 1e300, 0x1p-1074, -0.5, -3.0,
        1e17, 2.556e305),
      U(floor, mp_floor, -5, 5, 0, 0, 0, 0x1p52, 0x1p52 + 0.5, -0.5, 0.9999999999999999,
        -0x1p63, 4503599627370495.5),
      U(ceil, mp_ceil, -5, 5, 0, 0, 0, 0x1p52, -0.5, 0.9999999999999999, 4503599627370495.5),
      U(trunc, mp_trunc, -5, 5, 0, 0, 0, 0x1p52, -0.5, 0.9999999999999999, 4503599627370495.5),
      U(round, mp_round, -5, 5, 0, 0, 0, 0.49999999999999994, -0.49999999999999994, 2.5, -2.5,
        4503599627370495.5, 0x1p52 + 1),
      U(rint, mp_rint, -5, 5, 0, 0, 0, 0.49999999999999994, 2.5, -2.5, 3.5, 4503599627370495.5),
      U(nearbyint, mp_rint, -5, 5, 0, 0, 0, 0.49999999999999994, 2.5, -2.5, 3.5,
        4503599627370495.5),
      U(fabs, mp_fabs, -5, 5, 0, 0, 0),
      U(logb, mp_logb, -5, 5, 0, 0, 0, 0x1p-1074, 0x1.fffffffffffffp1023, 0x1p-1023),
      B(atan2, mpfr_atan2, -5, 5, 1, 1, 1, 0.0, -0.0, -0.0, -0.0, 0.0, 0.0, -0.0, 0.0, 1.0,
        -kInf, -1.0, -kInf, kInf, -kInf, -kInf, kInf, 1e-300, 1e300, 1e300, 1e-300, 1.0,
        -0x1p-1074),
      B(pow, mpfr_pow, 0, 4, 1, 1, 1, -0.0, -1.0, 0.0, -1.0, -0.0, -2.0, -1.0, kInf, -1.0,
        -kInf, 1.0, kNaN, kNaN, 0.0, -8.0, 1.0 / 3, -2.0, 3.0, -2.0, 0.5, 2.0, 1024.0, 2.0,
        -1075.0, 0.5, 1075.0, 10.0, 308.0, 10.0, -324.0, 1.0000000000000002, 0x1p62,
        0.9999999999999999, -0x1p62, -0.0, 3.0, -0.0, -3.0, kInf, -0.5, -kInf, 3.0, -kInf,
        -3.0, 1.1, 7449.0, -1.1, 7449.0, 0.9773523993083274, -93555.93484588298,
        249.68644169848162, -942.006612771546, 1.5120546349019846, -19402.873391263073,
        0.5000333913914083, 16371.01405360936, 0.580762266197203, 16354.27577543074,
        2.999997104366675, 10095.245707718645, 1.5159488227102424, 43.224671566907996,
        -1.5, 1001.0, -0.5, -16383.0, -2.0, 16383.0, 1.0000000001, 1.7e14, 0.5, 16445.5, -1e300, 1e300, -1e-300,
        -1e300, -1.5, 0x1p70),
      B(hypot, mpfr_hypot, -5, 5, 1, 1, 1, kInf, kNaN, kNaN, -kInf, kMax, kMax, 3.0, 4.0,
        0x1p-1074, 0x1p-1074, 1e300, 1e-300, 0x1.6a09e667f3bcdp-1, 0x1.6a09e667f3bccp-1),
      B(fmod, mpfr_fmod, -50, 50, 0, 0, 0, 1.0, 0.0, kInf, 1.0, 1.0, kInf, -0.0, 1.0, kMax,
        kTiny, 1e300, 3.0, -7.0, 2.0, 0x1p1023, 0x1p-1022),
      B(remainder, mpfr_remainder, -50, 50, 0, 0, 0, 1.0, 0.0, kInf, 1.0, 1.0, kInf, 5.0, 2.0,
        7.0, 2.0, -5.0, 2.0, kMax, kTiny, 1e300, 3.0),
      B(fdim, mpfr_dim, -5, 5, 0, 0, 0, kMax, -kMax, 1.0, 2.0, kInf, kInf),
      B(fmax, mpfr_max, -5, 5, 0, 0, 0, kNaN, 1.0, 1.0, kNaN, -1.0, -2.0),
      B(fmin, mpfr_min, -5, 5, 0, 0, 0, kNaN, 1.0, 1.0, kNaN, -1.0, -2.0),
  };
  return table;
}

// The worst case of one function in one type.
struct Worst {
  double ulps = 0;
  std::string where;
  long cases = 0;
};

template <typename T>
class Oracle {
 public:
  Oracle() {
    saved_emin_ = mpfr_get_emin();
    saved_emax_ = mpfr_get_emax();
    mpfr_inits2(Type<T>::precision, x_, y_, r_, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_emin(Type<T>::emin);
    mpfr_set_emax(Type<T>::emax);
  }
  ~Oracle() {
    mpfr_clears(x_, y_, r_, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_emin(saved_emin_);
    mpfr_set_emax(saved_emax_);
  }
  Oracle(const Oracle &) = delete;
  Oracle &operator=(const Oracle &) = delete;

  // The correctly rounded f(x) [or f(x, y)] in T, subnormals included.
  T correct(const Function &f, T x, T y) {
    Type<T>::set(x_, x);
    Type<T>::set(y_, y);
    int inexact = f.arity == 1 ? f.mp1(r_, x_, MPFR_RNDN) : f.mp2(r_, x_, y_, MPFR_RNDN);
    inexact = mpfr_check_range(r_, inexact, MPFR_RNDN);
    mpfr_subnormalize(r_, inexact, MPFR_RNDN);
    return Type<T>::get(r_);
  }

 private:
  mpfr_exp_t saved_emin_, saved_emax_;
  mpfr_t x_, y_, r_;
};

// minnow's f(x) [or f(x, y)] in T, or glibc's.
template <typename T>
T call(const Function &f, T x, T y, bool host = false) {
  if constexpr (std::is_same_v<T, float>)
    return f.arity == 1 ? (host ? f.host_f1 : f.f1)(x) : (host ? f.host_f2 : f.f2)(x, y);
  else if constexpr (std::is_same_v<T, double>)
    return f.arity == 1 ? (host ? f.host_d1 : f.d1)(x) : (host ? f.host_d2 : f.d2)(x, y);
  else
    return f.arity == 1 ? (host ? f.host_l1 : f.l1)(x) : (host ? f.host_l2 : f.l2)(x, y);
}

template <typename T>
void measure(const Function &f, Oracle<T> &oracle, Worst &worst, T x, T y) {
  T want = oracle.correct(f, x, y);
  T got = call(f, x, y);
  double e = ulps(got, want);
  ++worst.cases;
  if (e > worst.ulps || (worst.where.empty() && e == worst.ulps)) {
    char text[200];
    if (f.arity == 1)
      std::snprintf(text, sizeof text, "x=%.21Lg: got %.21Lg, want %.21Lg",
                    static_cast<long double>(x), static_cast<long double>(got),
                    static_cast<long double>(want));
    else
      std::snprintf(text, sizeof text, "x=%.21Lg y=%.21Lg: got %.21Lg, want %.21Lg",
                    static_cast<long double>(x), static_cast<long double>(y),
                    static_cast<long double>(got), static_cast<long double>(want));
    worst.ulps = e;
    worst.where = text;
  }
}

// The sweep's size: each function in each type meets this many arguments
// (or pairs) uniform in the bits and as many in its dense region.
constexpr int kSweep = 6000;

// The special and hard cases of a function, converted to T (those that do
// not fit in T become its infinities or zeros, cases of their own): the
// common arguments and the function's own, each with its negation (for two
// arguments: every pair of common ones, and the function's own pairs).
template <typename T>
std::vector<std::pair<T, T>> special_arguments(const Function &f) {
  std::vector<std::pair<T, T>> args;
  if (f.arity == 1) {
    for (double x : kCommon) args.push_back({static_cast<T>(x), T(0)});
    for (double x : f.hard) {
      args.push_back({static_cast<T>(x), T(0)});
      args.push_back({static_cast<T>(-x), T(0)});
    }
  } else {
    for (double x : kCommon)
      for (double y : kCommon) args.push_back({static_cast<T>(x), static_cast<T>(y)});
    for (size_t i = 0; i + 1 < f.hard.size(); i += 2)
      args.push_back({static_cast<T>(f.hard[i]), static_cast<T>(f.hard[i + 1])});
  }
  return args;
}

template <typename T>
Worst sweep(const Function &f) {
  Oracle<T> oracle;
  Worst worst;
  for (const auto &arg : special_arguments<T>(f)) measure(f, oracle, worst, arg.first, arg.second);
  uint64_t state = 0x5eed0000u + static_cast<uint64_t>(f.name[0]) * 131u +
                   static_cast<uint64_t>(std::strlen(f.name));
  for (int i = 0; i < kSweep; ++i) {
    T x = Type<T>::from_bits(splitmix(state));
    T y = Type<T>::from_bits(splitmix(state));
    measure(f, oracle, worst, x, y);
    // Dense: uniform in [lo, hi], and the same scaled by a random power of
    // two near 1, so both large steps and fine ones are covered.
    double u = static_cast<double>(splitmix(state) >> 11) * 0x1p-53;
    double v = static_cast<double>(splitmix(state) >> 11) * 0x1p-53;
    T dx = static_cast<T>(f.lo + (f.hi - f.lo) * u);
    T dy = static_cast<T>(f.lo + (f.hi - f.lo) * v);
    if constexpr (std::is_same_v<T, long double>)  // all 64 bits of the significand
      dx += static_cast<T>(static_cast<double>(splitmix(state) >> 11) * 0x1p-53) *
            (dx * static_cast<T>(0x1p-53));
    measure(f, oracle, worst, dx, dy);
    if (f.arity == 2 && std::string(f.name) == "pow") {  // results near 1, and large
      T base = static_cast<T>(1 + (u - 0.5) * 0x1p-10);
      measure(f, oracle, worst, base, static_cast<T>((v - 0.5) * 1e6));
    }
  }
  return worst;
}

template <typename T>
int type_index() {
  return std::is_same_v<T, float> ? 0 : std::is_same_v<T, double> ? 1 : 2;
}

class Accuracy : public ::testing::TestWithParam<Function> {};

template <typename T>
void check(const Function &f) {
  Worst worst = sweep<T>(f);
  double bound = f.bound[type_index<T>()];
  std::printf("  %-10s %-11s largest error %g ulp over %ld cases (bound %g)%s%s\n", f.name,
              Type<T>::name(), worst.ulps, worst.cases, bound, worst.ulps > 0 ? " at " : "",
              worst.ulps > 0 ? worst.where.c_str() : "");
  EXPECT_LE(worst.ulps, bound) << f.name << " (" << Type<T>::name() << ") at " << worst.where;
}

TEST_P(Accuracy, Float) { check<float>(GetParam()); }
TEST_P(Accuracy, Double) { check<double>(GetParam()); }
TEST_P(Accuracy, LongDouble) { check<long double>(GetParam()); }

// Each function's test is named after it.
std::string function_name(const ::testing::TestParamInfo<Function> &info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Math, Accuracy, ::testing::ValuesIn(functions()), function_name);

// The functions with a copy for processors with FMA (src/math/fma_paths.h:
// fused multiply-add, or the rounding instructions) run it on such a
// processor, where the sweep above meets only that copy: the same sweep
// once more with the plain copy forced.
class PlainCopy : public ::testing::TestWithParam<Function> {
 protected:
  void SetUp() override { minnow___minnow_math_fma = 0; }
  void TearDown() override { minnow___minnow_math_fma = -1; }
};
TEST_P(PlainCopy, Float) { check<float>(GetParam()); }
TEST_P(PlainCopy, Double) { check<double>(GetParam()); }
TEST_P(PlainCopy, LongDouble) { check<long double>(GetParam()); }

std::vector<Function> with_fused_copies() {
  std::vector<Function> chosen;
  for (const Function &f : functions())
    for (const char *name : {"sin", "cos", "tanh", "sinh", "cosh", "exp", "exp2", "expm1", "log",
                             "log2", "log10", "log1p", "pow", "asinh", "acosh", "atanh", "floor",
                             "ceil", "trunc", "round", "rint", "nearbyint"})
      if (std::string(f.name) == name) chosen.push_back(f);
  return chosen;
}
INSTANTIATE_TEST_SUITE_P(Math, PlainCopy, ::testing::ValuesIn(with_fused_copies()), function_name);

// The first call asks the processor and remembers the answer, which agrees
// with the host compiler's own reading of it (FMA with AVX; SSE4.1 for the
// rounding instructions).
TEST(FmaPaths, TheFirstCallAsksTheProcessorAndAgreesWithTheHost) {
  minnow___minnow_math_fma = -1;
  EXPECT_EQ(minnow_logf(1.0f), 0.0f);
  const bool host = __builtin_cpu_supports("fma") && __builtin_cpu_supports("avx") &&
                    __builtin_cpu_supports("sse4.1");
  EXPECT_EQ(minnow___minnow_math_fma, host ? 1 : 0);
  minnow___minnow_math_fma = -1;
}

// lgamma between -20 and -2, where it crosses zero twice between each two
// negative integers and a formula that subtracts large terms keeps none of
// the result's digits. The zeros are found here with MPFR; each type meets
// each zero rounded to it and its neighbours, points spread around it out
// to a tenth of the way to the nearest integer, and the whole range.
std::vector<long double> lgamma_zeros() {
  std::vector<long double> zeros;
  mpfr_t a, b, m, r;
  mpfr_inits2(160, a, b, m, r, static_cast<mpfr_ptr>(nullptr));
  int sign;
  for (int n = 2; n <= 19; n++)
    for (int half = 0; half < 2; half++) {
      // lgamma is positive next to the integers and negative at the middle.
      mpfr_set_si(a, half ? -n - 1 : -n, MPFR_RNDN);
      if (half) mpfr_nextabove(a);
      else mpfr_nextbelow(a);
      mpfr_set_d(b, -n - 0.5, MPFR_RNDN);
      mpfr_lgamma(r, &sign, a, MPFR_RNDN);
      const int sign_at_a = mpfr_sgn(r);
      for (int i = 0; i < 150; i++) {
        mpfr_add(m, a, b, MPFR_RNDN);
        mpfr_div_2ui(m, m, 1, MPFR_RNDN);
        mpfr_lgamma(r, &sign, m, MPFR_RNDN);
        mpfr_set(mpfr_sgn(r) == sign_at_a ? a : b, m, MPFR_RNDN);
      }
      zeros.push_back(mpfr_get_ld(a, MPFR_RNDN));
    }
  mpfr_clears(a, b, m, r, static_cast<mpfr_ptr>(nullptr));
  return zeros;
}

template <typename T>
void check_lgamma_near_zeros(const std::vector<long double> &zeros) {
  const Function *lgamma = nullptr;
  for (const Function &f : functions())
    if (std::string(f.name) == "lgamma") lgamma = &f;
  ASSERT_NE(lgamma, nullptr);
  Oracle<T> oracle;
  Worst worst;
  uint64_t state = 2457;
  for (long double zero : zeros) {
    T up = static_cast<T>(zero), down = up;  // the zero's neighbours
    for (int k = 0; k < 64; k++) {
      measure(*lgamma, oracle, worst, up, T(0));
      measure(*lgamma, oracle, worst, down, T(0));
      up = std::nextafter(up, T(0));
      down = std::nextafter(down, T(-100));
    }
    // Spread out in scale: x = zero + gap * 2^-s * (-1..1), s up to 40.
    const long double gap = std::fabs(zero - std::nearbyint(zero)) / 10;
    for (int i = 0; i < 400; i++) {
      const double u = static_cast<double>(splitmix(state) >> 11) * 0x1p-53;
      const double v = static_cast<double>(splitmix(state) >> 11) * 0x1p-52 - 1;
      measure(*lgamma, oracle, worst, static_cast<T>(zero + gap * std::exp2(-40 * u) * v), T(0));
    }
  }
  for (int m = 2; m <= 60; m++) {  // next to the poles, where terms are large
    T up = static_cast<T>(-m), down = up;
    for (int k = 0; k < 8; k++) {
      up = std::nextafter(up, T(0));
      down = std::nextafter(down, T(-100));
      measure(*lgamma, oracle, worst, up, T(0));
      measure(*lgamma, oracle, worst, down, T(0));
    }
  }
  for (int i = 0; i < 20000; i++) {  // the whole range, all of a long double's bits
    const long double u = static_cast<double>(splitmix(state) >> 11) * 0x1p-53 +
                          static_cast<double>(splitmix(state) >> 11) * 0x1p-106;
    measure(*lgamma, oracle, worst, static_cast<T>(-2 - 58 * u), T(0));
  }
  const double bound = lgamma->bound[type_index<T>()];
  std::printf("  lgamma %-11s largest error %g ulp over %ld cases (bound %g)%s%s\n",
              Type<T>::name(), worst.ulps, worst.cases, bound, worst.ulps > 0 ? " at " : "",
              worst.ulps > 0 ? worst.where.c_str() : "");
  EXPECT_LE(worst.ulps, bound) << Type<T>::name() << " at " << worst.where;
}

TEST(LgammaAccuracy, NearItsNegativeZeros) {
  const std::vector<long double> zeros = lgamma_zeros();
  check_lgamma_near_zeros<float>(zeros);
  check_lgamma_near_zeros<double>(zeros);
  check_lgamma_near_zeros<long double>(zeros);
}

// ---- errno, as glibc sets it ----------------------------------------------------
//
// Domain errors (NaN from numbers: sqrt(-1), acos(2), sin(inf)) set EDOM;
// poles (log(0), atanh(1)), overflow and the underflows glibc reports set
// ERANGE. Each function in each type meets the accuracy test's arguments and
// a sweep, on minnow's side and on glibc's, errno set to a marker before
// each call; the two errnos must agree.

constexpr int kFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

template <typename T>
void check_errno(const Function &f) {
  std::vector<std::pair<T, T>> args = special_arguments<T>(f);
  uint64_t state = 0xe7707u + static_cast<uint64_t>(f.name[0]);
  for (int i = 0; i < kSweep; ++i)
    args.push_back({Type<T>::from_bits(splitmix(state)), Type<T>::from_bits(splitmix(state))});
  int differences = 0, flag_differences = 0;
  for (const auto &arg : args) {
    // Signalling NaNs quieted: what they raise is each library's own.
    T x = std::isnan(arg.first) ? std::copysign(std::numeric_limits<T>::quiet_NaN(), arg.first)
                                : arg.first;
    T y = std::isnan(arg.second) ? std::copysign(std::numeric_limits<T>::quiet_NaN(), arg.second)
                                 : arg.second;
    int mine, host;
    std::feclearexcept(FE_ALL_EXCEPT);
    minnow_side(mine, [&] { return call(f, x, y); });
    int mine_flags = std::fetestexcept(kFlags);
    std::feclearexcept(FE_ALL_EXCEPT);
    host_side(host, [&] { return call(f, x, y, true); });
    int host_flags = std::fetestexcept(kFlags);
    if (mine_flags != host_flags && ++flag_differences <= 5)
      ADD_FAILURE() << f.name << " (" << Type<T>::name() << ") x=" << static_cast<long double>(x)
                    << (f.arity == 2 ? " y=" + std::to_string(static_cast<long double>(y)) : "")
                    << ": flags " << mine_flags << ", glibc's " << host_flags;
    if (mine != host && ++differences <= 5)
      ADD_FAILURE() << f.name << " (" << Type<T>::name() << ") x=" << static_cast<long double>(x)
                    << (f.arity == 2 ? " y=" + std::to_string(static_cast<long double>(y)) : "")
                    << ": errno " << (mine == errno_marker ? -1 : mine) << ", glibc's "
                    << (host == errno_marker ? -1 : host) << " (-1: unchanged)";
  }
}

class Errno : public ::testing::TestWithParam<Function> {};
TEST_P(Errno, AsGlibcInFloat) { check_errno<float>(GetParam()); }
TEST_P(Errno, AsGlibcInDouble) { check_errno<double>(GetParam()); }
TEST_P(Errno, AsGlibcInLongDouble) { check_errno<long double>(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Math, Errno, ::testing::ValuesIn(functions()), function_name);

// The functions outside the accuracy table that report errors: scaling,
// stepping, exp10, ilogb and sincos, in each type, over arguments at the
// edges of overflow and underflow.
template <typename T>
struct Others {
  T (*ldexp)(T, int);
  T (*scalbn)(T, int);
  T (*scalbln)(T, long);
  T (*nextafter)(T, T);
  T (*nexttoward)(T, long double);
  T (*exp10)(T);
  int (*ilogb)(T);
  void (*sincos)(T, T *, T *);
};
#define MINE(s)                                                                      \
  {minnow_ldexp##s, minnow_scalbn##s, minnow_scalbln##s, minnow_nextafter##s,         \
   minnow_nexttoward##s, minnow_exp10##s, minnow_ilogb##s, minnow_sincos##s}
#define GLIBCS(s) {ldexp##s, scalbn##s, scalbln##s, nextafter##s, nexttoward##s, exp10##s, ilogb##s, sincos##s}

template <typename T>
void check_other_errnos(const Others<T> &mine, const Others<T> &host) {
  const double xs[] = {0.0, -0.0, kTiny, -kTiny, kMinNormal, 0x1p-1000, 1e-300, 0x1p-126,
                       0x1p-149, 1.0, -1.0, 38.5, 1e300, kMax, -kMax, kInf, -kInf, kNaN,
                       400.0, -400.0, -310.0, -45.5, 5000.0, -5000.0};
  const int ns[] = {0, 5, -24, -50, -100, 100, 200, 2000, -2000, 20000, -20000};
  auto same = [](const char *what, T x, auto m, auto h) {
    int mine_errno, host_errno;
    minnow_side(mine_errno, m);
    host_side(host_errno, h);
    EXPECT_EQ(mine_errno, host_errno) << what << " (" << Type<T>::name() << ") of "
                                      << static_cast<long double>(x);
  };
  for (double xd : xs) {
    T x = static_cast<T>(xd), s, c;
    for (int n : ns) {
      same("ldexp", x, [&] { return mine.ldexp(x, n); }, [&] { return host.ldexp(x, n); });
      same("scalbn", x, [&] { return mine.scalbn(x, n); }, [&] { return host.scalbn(x, n); });
      same("scalbln", x, [&] { return mine.scalbln(x, n); }, [&] { return host.scalbln(x, n); });
    }
    for (double yd : xs) {
      T y = static_cast<T>(yd);
      same("nextafter", x, [&] { return mine.nextafter(x, y); },
           [&] { return host.nextafter(x, y); });
      same("nexttoward", x, [&] { return mine.nexttoward(x, y); },
           [&] { return host.nexttoward(x, y); });
    }
    same("exp10", x, [&] { return mine.exp10(x); }, [&] { return host.exp10(x); });
    same("ilogb", x, [&] { return mine.ilogb(x); }, [&] { return host.ilogb(x); });
    same("sincos", x, [&] { return mine.sincos(x, &s, &c), 0; },
         [&] { return host.sincos(x, &s, &c), 0; });
  }
}

TEST(Errno, OtherFunctionsAsGlibc) {
  check_other_errnos<float>(MINE(f), GLIBCS(f));
  check_other_errnos<double>(MINE(), GLIBCS());
  check_other_errnos<long double>(MINE(l), GLIBCS(l));
}

// ---- fma: correctly rounded, with the cases whose product and sum round twice

TEST(Fma, CorrectlyRounded) {
  Oracle<double> oracle;
  mpfr_t x, y, z, r;
  mpfr_inits2(53, x, y, z, r, static_cast<mpfr_ptr>(nullptr));
  uint64_t state = 42;
  const double cases[][3] = {
      {1.0 + 0x1p-52, 1.0 - 0x1p-53, -1.0}, {0x1p-1022, 0x1p-52, 0x1p-1074},
      {kMax, 2.0, -kMax}, {1.0, 1.0, 0x1p-54 + 0x1p-106}, {-0.0, 1.0, 0.0},
      {0.0, kInf, 1.0}, {kInf, 1.0, -kInf}, {0x1p-600, 0x1p-600, 1.0},
      {1.0 + 0x1p-30, 1.0 + 0x1p-30, -1.0 - 0x1p-29}};
  double worst = 0;
  for (int i = 0; i < 20000 + 9; ++i) {
    double a, b, c;
    if (i < 9) {
      a = cases[i][0], b = cases[i][1], c = cases[i][2];
    } else {
      a = Type<double>::from_bits(splitmix(state));
      b = Type<double>::from_bits(splitmix(state));
      c = (i & 1) ? -a * b * (1 + static_cast<double>(splitmix(state) % 1024) * 0x1p-52)
                  : Type<double>::from_bits(splitmix(state));
    }
    mpfr_set_d(x, a, MPFR_RNDN);
    mpfr_set_d(y, b, MPFR_RNDN);
    mpfr_set_d(z, c, MPFR_RNDN);
    int inexact = mpfr_fma(r, x, y, z, MPFR_RNDN);
    inexact = mpfr_check_range(r, inexact, MPFR_RNDN);
    mpfr_subnormalize(r, inexact, MPFR_RNDN);
    double want = mpfr_get_d(r, MPFR_RNDN);
    double e = ulps(minnow_fma(a, b, c), want);
    EXPECT_EQ(e, 0) << a << " * " << b << " + " << c;
    worst = std::max(worst, e);
    float fa = static_cast<float>(a), fb = static_cast<float>(b), fc = static_cast<float>(c);
    EXPECT_EQ(ulps(minnow_fmaf(fa, fb, fc), ::fmaf(fa, fb, fc)), 0)  // glibc's is exact
        << fa << " * " << fb << " + " << fc;
  }
  std::printf("  fma double largest error %g ulp\n", worst);
  mpfr_clears(x, y, z, r, static_cast<mpfr_ptr>(nullptr));
}

// ---- The functions with integer or split results, exactly ----------------

TEST(Exact, SplitsAndIntegers) {
  struct Case {
    double x;
    int frexp_exponent;
    double frexp_fraction;
    int ilogb;
    double modf_integral;
    long lround;
    long lrint;
  };
  const Case cases[] = {
      {1.0, 1, 0.5, 0, 1.0, 1, 1},
      {-2.5, 2, -0.625, 1, -2.0, -3, -2},
      {0.5, 0, 0.5, -1, 0.0, 1, 0},
      {3.5, 2, 0.875, 1, 3.0, 4, 4},
      {0x1p-1074, -1073, 0.5, -1074, 0.0, 0, 0},
      {0x1.8p-1070, -1069, 0.75, -1070, 0.0, 0, 0},
      {1e300, 997, 1e300 / 0x1p997, 996, 1e300, 0, 0},
  };
  for (const Case &c : cases) {
    int e = 12345;
    EXPECT_EQ(minnow_frexp(c.x, &e), c.frexp_fraction) << c.x;
    EXPECT_EQ(e, c.frexp_exponent) << c.x;
    EXPECT_EQ(minnow_ilogb(c.x), c.ilogb) << c.x;
    double integral = 7;
    EXPECT_EQ(minnow_modf(c.x, &integral), c.x - c.modf_integral) << c.x;
    EXPECT_EQ(integral, c.modf_integral) << c.x;
    if (std::fabs(c.x) < 1e18) {
      EXPECT_EQ(minnow_lround(c.x), c.lround) << c.x;
      EXPECT_EQ(minnow_llround(c.x), c.lround) << c.x;
      EXPECT_EQ(minnow_lrint(c.x), c.lrint) << c.x;
    }
  }
  int e = 5;
  EXPECT_EQ(minnow_frexp(0.0, &e), 0.0);
  EXPECT_EQ(e, 0);
  EXPECT_TRUE(std::isinf(minnow_frexp(kInf, &e)));
  EXPECT_TRUE(std::isnan(minnow_frexp(kNaN, &e)));
  EXPECT_EQ(minnow_ilogb(0.0), FP_ILOGB0);
  EXPECT_EQ(minnow_ilogb(kNaN), FP_ILOGBNAN);
  EXPECT_EQ(minnow_ilogb(kInf), std::numeric_limits<int>::max());
  double integral = 0;
  EXPECT_EQ(minnow_modf(-kInf, &integral), -0.0);
  EXPECT_TRUE(std::signbit(minnow_modf(-kInf, &integral)));
  EXPECT_EQ(integral, -kInf);
  EXPECT_TRUE(std::signbit(minnow_modf(-3.0, &integral)));  // -0, the sign kept
  // ldexp and scalbn: exact, with one rounding into the subnormals.
  const double ldexp_cases[][3] = {{1.0, 1023, 0x1p1023}, {1.0, 1024, kInf},
                                   {1.0, -1074, 0x1p-1074}, {1.0, -1075, 0.0},
                                   {1.5, -1074, 0x1p-1073}, {0x1.8p-1022, -1, 0x1.8p-1023},
                                   {0x1p-1074, 2097, 0x1p1023}, {-0.0, 5, -0.0},
                                   {3.0, 0, 3.0}, {0x1.0000000000001p0, -1074, 0x1p-1074}};
  for (const auto &c : ldexp_cases) {
    int n = static_cast<int>(c[1]);
    EXPECT_EQ(ulps(minnow_ldexp(c[0], n), c[2]), 0) << c[0] << " * 2^" << n;
    EXPECT_EQ(ulps(minnow_scalbn(c[0], n), c[2]), 0) << c[0] << " * 2^" << n;
  }
  EXPECT_EQ(minnow_ldexpf(1.0f, -149), 0x1p-149f);
  EXPECT_EQ(minnow_ldexpl(1.0L, 16383), 0x1p16383L);
  EXPECT_EQ(minnow_frexpf(6.0f, &e), 0.75f);
  EXPECT_EQ(e, 3);
  EXPECT_EQ(minnow_frexpl(0x1p-16440L, &e), 0.5L);
  EXPECT_EQ(e, -16439);
  // remquo: the remainder, and at least the quotient's low three bits and sign.
  const double remquo_cases[][4] = {{7.0, 2.0, -1.0, 4}, {-7.0, 2.0, 1.0, -4},
                                    {10.0, 3.0, 1.0, 3}, {5.0, 2.0, 1.0, 2},
                                    {29.0, 3.0, -1.0, 10}, {1e300, 3.0, 1e300 - 3 * 0, 0}};
  for (const auto &c : remquo_cases) {
    int quotient = 99;
    double r = minnow_remquo(c[0], c[1], &quotient);
    EXPECT_EQ(r, std::remainder(c[0], c[1])) << c[0] << " / " << c[1];
    if (c[0] != 1e300) {
      EXPECT_EQ(quotient & 7, static_cast<int>(c[3]) & 7) << c[0] << " / " << c[1];
    }
    EXPECT_EQ(quotient < 0, c[0] / c[1] < 0);
  }
}

// copysign and nextafter: exact, bit for bit as glibc's, over random pairs.
TEST(Exact, CopysignAndNextafter) {
  uint64_t state = 7;
  const double edge[] = {0.0, -0.0, kTiny, -kTiny, kMinNormal, kMax, -kMax, kInf, -kInf, 1.0};
  for (int i = 0; i < 20000; ++i) {
    double x = i < 100 ? edge[i % 10] : Type<double>::from_bits(splitmix(state));
    double y = i < 100 ? edge[i / 10] : Type<double>::from_bits(splitmix(state));
    double a = minnow_copysign(x, y), b = ::copysign(x, y);
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << x << " " << y;
    if (!std::isnan(x) && !std::isnan(y)) {
      EXPECT_EQ(ulps(minnow_nextafter(x, y), ::nextafter(x, y)), 0) << x << " " << y;
      float fx = static_cast<float>(x), fy = static_cast<float>(y);
      EXPECT_EQ(ulps(minnow_nextafterf(fx, fy), ::nextafterf(fx, fy)), 0) << fx << " " << fy;
      long double lx = x * 0x1p-1000L, ly = y * 0x1p-15000L;
      EXPECT_EQ(ulps(minnow_nextafterl(lx, ly), ::nextafterl(lx, ly)), 0) << lx << " " << ly;
    }
  }
}

// The reduction behind sin, cos and tan of float and double: x = n*pi/2 + y,
// y as the sum of two doubles, against MPFR's exact remainder. The kernels
// need y far more precisely than the result's ulp: an error that a 1-ulp
// bound on sin lets through (a tail lost, a sign dropped) shows here.
extern "C" int minnow___rem_pio2(double x, double *y);
extern "C" int minnow___rem_pio2f(float x, double *y);

TEST(Reduction, ByPiOver2IsExactEnough) {
  mpfr_t pio2, value, quotient, remainder;
  mpfr_inits2(2400, pio2, value, quotient, remainder, static_cast<mpfr_ptr>(nullptr));
  mpfr_const_pi(pio2, MPFR_RNDN);
  mpfr_div_2ui(pio2, pio2, 1, MPFR_RNDN);
  uint64_t state = 99;
  double worst[2] = {0, 0};  // relative error of y, double and float
  for (int i = 0; i < 40000; ++i) {
    bool single = i % 2;
    uint64_t bits = splitmix(state);
    // Uniform in the bits (mostly huge), or between 1 and 2^30.
    if (i % 3 == 0) bits = (bits & 0x800fffffffffffffu) | (static_cast<uint64_t>(1023 + bits % 30) << 52);
    double x = single ? static_cast<double>(Type<float>::from_bits(bits >> 32 & 0x7f7fffffu))
                      : Type<double>::from_bits(bits & 0xffefffffffffffffu);
    if (i < 6) x = (i < 2 ? 0x1.6ac5b262ca1ffp+849 : i < 4 ? -1e22 : 0x1.921fb54442d18p+20);
    if (single) x = static_cast<double>(static_cast<float>(x));
    if (std::fabs(x) < 1 || std::isinf(x)) continue;
    double y[2] = {0, 0};
    int n = single ? minnow___rem_pio2f(static_cast<float>(x), y) : minnow___rem_pio2(x, y);
    if (single) y[1] = 0;
    mpfr_set_d(value, x, MPFR_RNDN);
    mpfr_div(quotient, value, pio2, MPFR_RNDN);
    mpfr_rint(quotient, quotient, MPFR_RNDN);
    long low = static_cast<long>(mpfr_fmod_ui(remainder, quotient, 8, MPFR_RNDN));
    (void)low;
    long want_n = mpfr_get_si(remainder, MPFR_RNDN);
    mpfr_mul(remainder, quotient, pio2, MPFR_RNDN);
    mpfr_sub(remainder, value, remainder, MPFR_RNDN);  // the exact y
    EXPECT_EQ(((n - want_n) % 4 + 4) % 4, 0) << x;
    mpfr_set_d(value, y[0], MPFR_RNDN);
    mpfr_add_d(value, value, y[1], MPFR_RNDN);
    mpfr_sub(value, value, remainder, MPFR_RNDN);
    mpfr_div(value, value, remainder, MPFR_RNDN);
    double e = std::fabs(mpfr_get_d(value, MPFR_RNDN));
    worst[single] = std::max(worst[single], e);
    EXPECT_LE(e, single ? 0x1p-33 : 0x1p-66) << (single ? "float " : "double ") << x;
  }
  std::printf("  largest relative error of y: double %g, float %g\n", worst[0], worst[1]);
  mpfr_clears(pio2, value, quotient, remainder, static_cast<mpfr_ptr>(nullptr));
}

// sincos: bit for bit sin's and cos's results, in each type.
template <typename T>
void check_sincos(void (*sincos)(T, T *, T *), T (*sine)(T), T (*cosine)(T)) {
  uint64_t state = 11;
  const double edge[] = {0.0, -0.0, kTiny, 1e-9, 0.785, 0.7853981633974483, 1.5707963267948966,
                         3.0, -4.0, 1e22, 1e300, kInf, -kInf, kNaN};
  for (int i = 0; i < 20000; ++i) {
    T x = i < 14 ? static_cast<T>(edge[i]) : Type<T>::from_bits(splitmix(state));
    if (i % 2 && i >= 14) x = static_cast<T>(static_cast<double>(splitmix(state) >> 11) * 0x1p-45);
    T s, c;
    sincos(x, &s, &c);
    EXPECT_EQ(ulps(s, sine(x)), 0) << static_cast<long double>(x);
    EXPECT_EQ(ulps(c, cosine(x)), 0) << static_cast<long double>(x);
  }
}
TEST(Exact, SincosIsSinAndCos) {
  check_sincos<float>(minnow_sincosf, minnow_sinf, minnow_cosf);
  check_sincos<double>(minnow_sincos, minnow_sin, minnow_cos);
  check_sincos<long double>(minnow_sincosl, minnow_sinl, minnow_cosl);
}

// ---- Against glibc's libm, a quick table ------------------------------------

TEST(Glibc, QuickTable) {
  const double args[] = {0.1, 0.7, 1.3, 2.9, 10.5, -0.4, 33.3, 1e-5};
  struct Pair {
    const char *name;
    double (*mine)(double);
    double (*glibc)(double);
    double bound;  // ulps apart: each within its own bound of the truth
  };
  const Pair pairs[] = {
      {"sin", minnow_sin, ::sin, 1},       {"cos", minnow_cos, ::cos, 1},
      {"tan", minnow_tan, ::tan, 1},       {"exp", minnow_exp, ::exp, 1},
      {"log1p", minnow_log1p, ::log1p, 1}, {"atan", minnow_atan, ::atan, 1},
      {"sinh", minnow_sinh, ::sinh, 2},    {"tanh", minnow_tanh, ::tanh, 2},
      {"cbrt", minnow_cbrt, ::cbrt, 2},    {"erf", minnow_erf, ::erf, 2},
      {"erfc", minnow_erfc, ::erfc, 6},    {"tgamma", minnow_tgamma, ::tgamma, 10},
      {"lgamma", minnow_lgamma, ::lgamma, 5}, {"sqrt", minnow_sqrt, ::sqrt, 0},
      {"floor", minnow_floor, ::floor, 0}, {"rint", minnow_rint, ::rint, 0},
  };
  for (const Pair &p : pairs)
    for (double x : args) {
      if (std::isnan(p.glibc(x))) continue;
      EXPECT_LE(ulps(p.mine(x), p.glibc(x)), p.bound) << p.name << "(" << x << ")";
    }
  EXPECT_EQ(minnow_pow(2.5, 3.5), ::pow(2.5, 3.5));
  EXPECT_LE(ulps(minnow_atan2(-1.0, -3.0), ::atan2(-1.0, -3.0)), 1);
  EXPECT_EQ(minnow_hypot(3.0, 4.0), 5.0);
  EXPECT_EQ(minnow_fmod(10.5, 3.0), ::fmod(10.5, 3.0));
}

}  // namespace
