/* SPDX-License-Identifier: MIT */
/* Geometry of a few triangles and a circle: sqrt, hypot, pow, the
 * trigonometric functions, rounding, fabs, fmin and fmax, and the
 * classification macros. */
#include <math.h>
#include <stdio.h>

/* Runs fixed inputs through the maths library and prints the results. main builds a right triangle
   with sides 4, 5 and 3, hands its corners by value to the distance and area helpers, and uses the
   side lengths again for fmin and fmax. The rest works on constants, ending with special
   floating-point values and the float variants. */
struct point {
  double x, y;
};

static double distance(struct point a, struct point b) { return hypot(b.x - a.x, b.y - a.y); }

/* Half the absolute cross product of the two edges leaving a. fabs makes the order of the corners
   irrelevant; here |4 * 3 - 0 * 0| / 2 gives 6. */
static double area(struct point a, struct point b, struct point c) {
  return fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0;
}

int main(void) {
  const struct point triangle[3] = {{0, 0}, {4, 0}, {0, 3}};
  const double sides[3] = {distance(triangle[0], triangle[1]), distance(triangle[1], triangle[2]),
                           distance(triangle[2], triangle[0])};
  printf("sides %.3f %.3f %.3f, area %.2f\n", sides[0], sides[1], sides[2],
         area(triangle[0], triangle[1], triangle[2]));
  const double angle = atan2(triangle[2].y, triangle[1].x);
  printf("angle %.4f rad = %.2f degrees, sin %.4f cos %.4f tan %.4f\n", angle,
         angle * 180.0 / M_PI, sin(angle), cos(angle), tan(angle));
  const double radius = 2.5;
  printf("circle: area %.4f, circumference %.4f\n", M_PI * pow(radius, 2), 2 * M_PI * radius);
  printf("sqrt(2) %.6f cbrt(27) %.1f exp(1) %.6f log(10) %.6f log10(1000) %.1f\n", sqrt(2.0),
         cbrt(27.0), exp(1.0), log(10.0), log10(1000.0));
  /* -2.5 tells the modes apart: floor and round give -3 (round goes away from zero), ceil and
     trunc give -2. */
  printf("floor %.1f ceil %.1f round %.1f trunc %.1f lround %ld fmod %.2f\n", floor(-2.5),
         ceil(-2.5), round(-2.5), trunc(-2.5), lround(2.5), fmod(7.5, 2.0));
  printf("fmin %.1f fmax %.1f\n", fmin(sides[0], sides[1]), fmax(sides[0], sides[1]));
  /* 1e-310 is subnormal, so it is finite but not normal, as zero is. */
  const double odd[] = {0.0 / 1.0, INFINITY, -INFINITY, NAN, 1e-310, 1.0};
  for (unsigned i = 0; i < sizeof odd / sizeof odd[0]; i++)
    printf("%g: nan %d inf %d finite %d normal %d sign %d\n", odd[i], isnan(odd[i]) != 0,
           isinf(odd[i]) != 0, isfinite(odd[i]) != 0, isnormal(odd[i]) != 0,
           signbit(odd[i]) != 0);
  float f = sqrtf(2.0f);
  printf("float %.5f, fabsf %.1f\n", (double)f, (double)fabsf(-1.5f));
  return 0;
}
