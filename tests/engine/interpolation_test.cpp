#include "engine/interpolation.hpp"

#include <gtest/gtest.h>

#include <array>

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
}

TEST(InterpolateClamped, LinearBetweenAndConstantOutside) {
  const std::array<double, 3> xs{10.0, 20.0, 40.0};
  const std::array<double, 3> ys{1.0, 3.0, 4.0};
  EXPECT_DOUBLE_EQ(interpolateClamped(xs, ys, 15.0), 2.0);   // halfway from 1 to 3
  EXPECT_DOUBLE_EQ(interpolateClamped(xs, ys, 30.0), 3.5);   // halfway from 3 to 4
  EXPECT_EQ(interpolateClamped(xs, ys, -5.0), 1.0);          // before the first breakpoint
  EXPECT_EQ(interpolateClamped(xs, ys, 99.0), 4.0);          // after the last
}

}  // namespace
}  // namespace quarn
