// The repeated look-ups (SegmentDepths, its cursor) must find what the walk from the top finds,
// to the last bit, on every grid: a step grid of 0.1 (whose sums are not exact), grids with
// zero-length segments, a negative length (the look-ups then walk), depths above the ground,
// within 1.0E-6 of a segment bottom and below the last segment.
#include "capacity/segment_search.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "support/segment_grid.hpp"

namespace quarn {
namespace {

// Depths a capacity method asks for: every step depth, the averaging window around it, the
// depths just above and below each accumulated bottom, and depths off the grid.
std::vector<double> probeDepths(const AnalysisState& s) {
  std::vector<double> depths = {-1.0, 0.0, 1.0E-7};
  double bottom = 0;
  for (int k = 1; k <= s.grid.segmentCount; ++k) {
    bottom += s.grid.segmentLength(k);
    for (double d : {-2.0E-6, -1.0E-6, -0.5E-6, 0.0, 0.5E-6, 1.0E-6, 2.0E-6}) {
      depths.push_back(bottom + d);
    }
  }
  for (int i = 0; i <= 3 * s.grid.segmentCount; ++i) {
    const double z = i * s.grid.verticalIncrement / 3.0;
    depths.push_back(z);
    depths.push_back(z + 0.4);
  }
  depths.push_back(bottom + 10.0);
  depths.push_back(std::numeric_limits<double>::quiet_NaN());
  return depths;
}

void expectSameAsWalk(const AnalysisState& s) {
  const SegmentDepths depths(s.grid);
  SegmentDepths::Cursor cursor(depths);
  for (const double z : probeDepths(s)) {
    const SegmentAt walk = segmentHoldingDepth(s.grid, z);
    const SegmentAt found = depths.holding(z);
    const SegmentAt followed = cursor.holding(z);  // mostly growing depths, some going back
    ASSERT_EQ(found.k, walk.k) << "z = " << z;
    ASSERT_EQ(followed.k, walk.k) << "z = " << z;
    if (std::isnan(z)) continue;
    ASSERT_EQ(found.fraction, walk.fraction) << "z = " << z;  // bit for bit
    ASSERT_EQ(followed.fraction, walk.fraction) << "z = " << z;
  }
}

TEST(SegmentDepths, FindTheSegmentTheWalkFromTheTopFinds) {
  // 500 segments of 0.1: their sums drift from multiples of 0.1 in the last bits.
  expectSameAsWalk(*test::makeSegmentGrid(kSI, 500, 0.1));
  expectSameAsWalk(*test::makeSegmentGrid(kEnglish, 37, 0.7));
  expectSameAsWalk(*test::makeSegmentGrid(kSI, 1, 0.5));
}

TEST(SegmentDepths, ZeroLengthSegmentsAreFoundAsTheWalkFindsThem) {
  auto s = test::makeSegmentGrid(kSI, 20, 0.5);
  s->grid.segmentLength(4) = 0.0;
  s->grid.segmentLength(5) = 0.0;
  s->grid.segmentLength(20) = 0.0;
  expectSameAsWalk(*s);
}

TEST(SegmentDepths, ANegativeLengthFallsBackToTheWalk) {
  auto s = test::makeSegmentGrid(kSI, 20, 0.5);
  s->grid.segmentLength(7) = -0.75;  // the sums go back up: no bisection can be trusted
  EXPECT_FALSE(SegmentDepths(s->grid).ordered());
  expectSameAsWalk(*s);
}

TEST(SegmentDepths, AccumulatedLengthsAreTheWalksSums) {
  auto s = test::makeSegmentGrid(kSI, 30, 0.1);
  const SegmentDepths depths(s->grid);
  double sum = 0;
  EXPECT_EQ(depths.accumulatedLength(0), 0.0);
  for (int k = 1; k <= 30; ++k) {
    sum += s->grid.segmentLength(k);
    EXPECT_EQ(depths.accumulatedLength(k), sum);
  }
}

}  // namespace
}  // namespace quarn
