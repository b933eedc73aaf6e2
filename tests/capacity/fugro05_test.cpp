// Fugro-05 shaft friction in sand: the two compression forms that meet at h / R* = 4, the
// tension form, and the segments below the tip.
#include <gtest/gtest.h>

#include <string>

#include "capacity/capacity.hpp"
#include "support/segment_grid.hpp"

namespace quarn {
namespace {

using test::makeSegmentGrid;
using test::setPileLength;

// SI, D = 1000 mm, 1 m segments, L = 10 m. Sand segment k with qc = 10000 kPa and sigma'v 80 at
// its top, 90 at its bottom: (80 / 100)^0.05 = 0.9889048, (90 / 100)^0.05 = 0.9947458.
std::unique_ptr<AnalysisState> sandState(int k, double insideDiameter) {
  return test::coneSandCase(k, insideDiameter, 10000, 0);  // no friction angle: not read
}

struct FugroCase {
  const char* name;
  int segment;
  double insideDiameter;
  int loadingType;
  double top, bottom;
};

class FugroSand : public ::testing::TestWithParam<FugroCase> {};

TEST_P(FugroSand, UnitFriction) {
  const FugroCase& c = GetParam();
  auto s = sandState(c.segment, c.insideDiameter);
  s->input.loadingType = c.loadingType;
  computeFugro05(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kFugro05), s->run.report);
  EXPECT_NEAR(s->methodSteps(kFugro05).unitFrictionAtEnds(1, c.segment), c.top, 1.0E-5);
  EXPECT_NEAR(s->methodSteps(kFugro05).unitFrictionAtEnds(2, c.segment), c.bottom, 1.0E-5);
  EXPECT_DOUBLE_EQ(s->methodSteps(kFugro05).plugFriction(1, c.segment),
                   s->methodSteps(kFugro05).unitFrictionAtEnds(1, c.segment));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FugroSand,
    ::testing::Values(
        // Closed-ended: R* = 0.5 x 1000 x sqrt(1 - 0) = 500 mm.
        // Segment 9: h = 2000 mm, r = 4, where both forms give 0.08 x 10000 x 0.9889048 x 4^-0.9
        // = 800 x 0.9889048 x 0.2871746 = 227.190671 (bottom with 0.9947458: 228.532579).
        FugroCase{"BothFormsMeetAtFour", 9, 0, 0, 227.190671, 228.532579},
        // Segment 10: r = 2: 800 x 0.9889048 x 2^-0.9 x 2 / 4 = 800 x 0.9889048 x 0.5358867 x 0.5
        // = 211.976391.
        FugroCase{"NearTheTip", 10, 0, 0, 211.976391, 211.976391 * 0.9947458 / 0.9889048},
        // Segment 1: r = 20: 800 x 0.9889048 x 20^-0.9 = 800 x 0.9889048 x 0.0674641 = 53.372493.
        FugroCase{"FarAbove", 1, 0, 0, 53.372493, 53.372493 * 0.9947458 / 0.9889048},
        // Segment 15 lies below the tip: h = 1.0E-5 mm, r = 2.0E-8; r^-0.9 x r / 4 = r^0.1 / 4 =
        // 0.0424662: 800 x 0.9889048 x 0.0424662 = 33.595994.
        FugroCase{"BelowTheTip", 15, 0, 0, 33.595994, 33.595994 * 0.9947458 / 0.9889048},
        // Tension below the tip: max(4, r) = 4: 0.045 x 10000 x (0.8)^0.15 x 4^-0.85
        // = 450 x 0.9670824 x 0.3077861 = 133.944541.
        // Bottom: (0.9)^0.15 = 0.9843202: 136.332029.
        FugroCase{"TensionBelowTheTip", 15, 0, 1, 133.944541, 136.332029},
        // Tension at r = 20: 450 x 0.9670824 x 20^-0.85 = 450 x 0.9670824 x 0.0783654 = 34.103623;
        // bottom 450 x 0.9843202 x 0.0783654 = 34.711501.
        FugroCase{"TensionFarAbove", 1, 0, 1, 34.103623, 34.711501},
        // Open-ended, Di = 960 mm: R* = 500 x sqrt(1 - 0.9216) = 140 mm; segment 1: r = 10000 /
        // 140 = 71.428571: 800 x 0.9889048 x 71.428571^-0.9 = 800 x 0.9889048 x 0.0214543 =
        // 16.973043.
        FugroCase{"OpenEnded", 1, 960, 0, 16.973043, 16.973043 * 0.9947458 / 0.9889048}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ComputeFugro05, FillsSlotSevenAndSettlementColumnEight) {
  auto s = sandState(1, 0);
  computeFugro05(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kFugro05), s->run.report);
  EXPECT_GT(s->methodSteps(kFugro05).settlementSkinFriction(2), 0.0);
  EXPECT_EQ(s->methodSteps(kUwa05).settlementSkinFriction(2), 0.0);
  EXPECT_EQ(s->methodSteps(kUwa05).plugFriction(1, 1), 0.0);
}

}  // namespace
}  // namespace quarn
