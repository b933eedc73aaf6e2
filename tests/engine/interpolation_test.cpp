// The bisecting chart look-up must give the value of the walking one, bit for bit, on breakpoints
// that never decrease (a CPT profile), repeated depths included.
#include "engine/interpolation.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

namespace quarn {
namespace {

TEST(InterpolateClampedAscending, GivesTheWalkingLookUpsValue) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> step(0.0, 0.1);
  for (const int n : {1, 2, 3, 7, 1000}) {
    std::vector<double> xs, ys;
    double x = 0;
    for (int i = 0; i < n; ++i) {
      if (i % 9 != 4) x += step(random);  // every ninth breakpoint repeats its predecessor
      xs.push_back(x);
      ys.push_back(3000 + 400 * x + 10 * (i % 5));
    }
    ASSERT_TRUE(breakpointsAscending(xs));
    for (int k = -10; k <= 10 * n + 10; ++k) {
      const double at = k * 0.0123;
      ASSERT_EQ(interpolateClampedAscending(xs, ys, at), interpolateClamped(xs, ys, at))
          << n << " points, x = " << at;
    }
    for (const double at : xs) {  // on the breakpoints themselves
      ASSERT_EQ(interpolateClampedAscending(xs, ys, at), interpolateClamped(xs, ys, at));
    }
  }
}

TEST(BreakpointsAscending, ADecreaseOrAnUndefinedDepthIsNotAscending) {
  EXPECT_TRUE(breakpointsAscending(std::vector<double>{0, 1, 1, 2}));
  EXPECT_FALSE(breakpointsAscending(std::vector<double>{0, 2, 1}));
  EXPECT_FALSE(breakpointsAscending(std::vector<double>{0, std::numeric_limits<double>::quiet_NaN(), 2}));
}

}  // namespace
}  // namespace quarn
