#include "model/interpolation.hpp"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <random>
#include <vector>

namespace quarn {
namespace {

TEST(InterpolateClamped, BreakpointsTakeTheirOwnValueExactly) {
  // 0.1 + (0.3 - 0.1) * 1 is 0.30000000000000004 in double precision; a value on a breakpoint
  // must give the breakpoint's own 0.3.
  const std::array<double, 3> xs{0.0, 1.0, 2.0};
  const std::array<double, 3> ys{0.1, 0.3, 0.7};
  EXPECT_EQ(interpolateClamped(xs, ys, 1.0), 0.3);
  EXPECT_EQ(interpolateClamped(xs, ys, 2.0), 0.7);
  EXPECT_EQ(interpolateClamped(xs, ys, 0.0), 0.1);
  EXPECT_EQ(interpolateClampedAscending(xs, ys, 1.0), 0.3);
}

TEST(InterpolateClamped, LinearBetweenAndConstantOutside) {
  const std::array<double, 3> xs{10.0, 20.0, 40.0};
  const std::array<double, 3> ys{1.0, 3.0, 4.0};
  EXPECT_DOUBLE_EQ(interpolateClamped(xs, ys, 15.0), 2.0);  // halfway from 1 to 3
  EXPECT_DOUBLE_EQ(interpolateClamped(xs, ys, 30.0), 3.5);  // halfway from 3 to 4
  EXPECT_EQ(interpolateClamped(xs, ys, -5.0), 1.0);         // before the first breakpoint
  EXPECT_EQ(interpolateClamped(xs, ys, 99.0), 4.0);         // after the last
}

// The bisecting look-up must give the value of the walking one, bit for bit, on breakpoints that
// never decrease (a CPT profile), repeated depths included.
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
  EXPECT_FALSE(
      breakpointsAscending(std::vector<double>{0, std::numeric_limits<double>::quiet_NaN(), 2}));
}

}  // namespace
}  // namespace quarn
