#include <gtest/gtest.h>

#include <cmath>

#include "capacity/shaft_steps.hpp"
#include "support/segment_column.hpp"

namespace quarn {
namespace {

using test::makeSegmentColumn;
using test::setSegments;

constexpr double kP = 3.14159;  // perimeter of the 1 ft pile, ft

// Four 1 ft segments with unit friction k - 1 at the top and k at the bottom of segment k, so
// that the steps at 0, 1, 2 and 3 ft read 0, 1, 2 and 3 kip/ft2.
class ShaftStepsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s = makeSegmentColumn(4, 1.0);
    for (int k = 1; k <= 4; ++k) {
      s->methodSteps(kUsace).unitFrictionAtEnds(1, k) = k - 1;
      s->methodSteps(kUsace).unitFrictionAtEnds(2, k) = k;
    }
  }
  void run(bool tapered = false) {
    // The USACE options.
    computeShaftSteps(s->input, s->grid, s->methodSteps(kUsace).unitFrictionAtEnds,
                      {.frictionLimit = true,
                       .tensionReduction = true,
                       .limitAsItGoes = true,
                       .taperedPerimeter = tapered},
                      s->steps, s->methodSteps(kUsace));
  }
  std::unique_ptr<AnalysisState> s;
};

TEST_F(ShaftStepsTest, TrapezoidsOverTheLengthIncrement) {
  run();
  EXPECT_DOUBLE_EQ(s->methodSteps(kUsace).unitFriction(1), 0);
  EXPECT_DOUBLE_EQ(s->methodSteps(kUsace).unitFriction(4), 3);
  // (0+1)/2 + (1+2)/2 + (2+3)/2 = 4.5 kip/ft times P
  EXPECT_NEAR(s->methodSteps(kUsace).skinFriction(4), 4.5 * kP, 1e-12);
  EXPECT_NEAR(s->steps.skinFrictionIncrement(2), 0.5 * kP, 1e-12);  // from step 1 to step 2
  EXPECT_NEAR(s->methodSteps(kUsace).settlementSkinFriction(4), 4.5 * kP, 1e-12);
  EXPECT_DOUBLE_EQ(s->steps.stepDepth(5), 4.0);
}

TEST_F(ShaftStepsTest, NothingAboveTheZeroFrictionLength) {
  s->input.pile.zeroFrictionLength = 1.5;
  run();
  EXPECT_EQ(s->methodSteps(kUsace).unitFriction(2), 0.0);
  // 0 + (0 + 2)/2 + (2 + 3)/2 = 3.5: the increment across the boundary averages 0 with 2
  EXPECT_NEAR(s->methodSteps(kUsace).skinFriction(4), 3.5 * kP, 1e-12);
}

TEST_F(ShaftStepsTest, AStepAtTheZeroFrictionLengthHasFriction) {
  s->input.pile.zeroFrictionLength = 1.0;
  run();
  EXPECT_DOUBLE_EQ(s->methodSteps(kUsace).unitFriction(2), 1.0);
}

TEST_F(ShaftStepsTest, TensionReducesEveryStepButTheFirst) {
  s->methodSteps(kUsace).unitFrictionAtEnds(1, 1) = 2;  // step 1 reads 2
  s->input.loadingType = 1;
  s->input.tensionReductionFactor = 0.5;
  run();
  EXPECT_DOUBLE_EQ(s->methodSteps(kUsace).unitFriction(1), 2);
  EXPECT_DOUBLE_EQ(s->methodSteps(kUsace).unitFriction(3), 1);
  // steps 2, 0.5, 1, 1.5: (2.5 + 1.5 + 2.5) / 2 = 3.25
  EXPECT_NEAR(s->methodSteps(kUsace).skinFriction(4), 3.25 * kP, 1e-12);
}

TEST_F(ShaftStepsTest, LimitCapsTheIncrementAndTheStepValue) {
  setSegments(*s, 1, 4, {{6, 1.5}});
  run();
  // 0->1: 0.5 (cap 1.5); 1->2: 1.5 (cap 1.5, equal); 2->3 uses 1.5 and 3: 2.25, capped to 1.5
  EXPECT_NEAR(s->methodSteps(kUsace).skinFriction(4), 3.5 * kP, 1e-12);
  EXPECT_DOUBLE_EQ(s->methodSteps(kUsace).unitFriction(3), 1.5);
  EXPECT_DOUBLE_EQ(s->methodSteps(kUsace).unitFriction(4), 1.5);
  EXPECT_DOUBLE_EQ(s->steps.frictionLimitAtStep(2), 1.5);
}

TEST_F(ShaftStepsTest, LrfdFactorsAndTheSettlementSwitch) {
  setSegments(*s, 2, 4, {{15, 0.5}});
  s->methodSteps(kUsace).settlementSkinFriction(4) = -1;
  s->input.reducedResistanceSwitch = 2;  // neither plain nor factored: the column is left alone
  run();
  // each increment i -> i+1 takes the factor of segment i+1: (0.5 + 1.5 + 2.5) * 0.5 = 2.25
  EXPECT_NEAR(s->methodSteps(kUsace).skinFriction(4), 2.25 * kP, 1e-12);
  EXPECT_EQ(s->methodSteps(kUsace).settlementSkinFriction(4), -1.0);
  s->input.reducedResistanceSwitch = 0;
  run();
  EXPECT_NEAR(s->methodSteps(kUsace).settlementSkinFriction(4), 4.5 * kP, 1e-12);
  s->input.reducedResistanceSwitch = 1;
  run();
  EXPECT_NEAR(s->methodSteps(kUsace).settlementSkinFriction(4), 2.25 * kP, 1e-12);
}

TEST_F(ShaftStepsTest, StepBelowTheLastSegmentReadsTheLastSegment) {
  s->grid.segmentCount = 3;  // steps at 0 .. 3 ft, the last at the bottom of segment 3
  setSegments(*s, 3, 3, {{6, 2.5}, {15, 0.5}});
  run();
  EXPECT_DOUBLE_EQ(s->steps.frictionLimitAtStep(4), 2.5);
  EXPECT_DOUBLE_EQ(s->methodSteps(kUsace).unitFriction(4), 2.5);  // 3 limited by segment 3's 2.5
  // 0.5 * 1 + 1.5 * 0.5 + (2 + 3)/2 * 0.5 (segment 3's factor for step 4)
  EXPECT_NEAR(s->methodSteps(kUsace).skinFriction(4), (0.5 + 0.75 + 1.25) * kP, 1e-12);
}

TEST_F(ShaftStepsTest, TaperedPerimeterNarrowsWithDepth) {
  s->input.pile.taperAngle = 0.5;
  run(false);
  EXPECT_NEAR(s->methodSteps(kUsace).skinFriction(4), 4.5 * kP,
              1e-12);  // the USACE perimeter ignores it
  run(true);
  // P at the bottom of each increment: pi (1 - 2 tan(0.008725) z), z = 1, 2, 3
  const double t = 2 * std::tan(0.01745 * 0.5);
  const double expected = 0.5 * kP * (1 - t) + 1.5 * kP * (1 - 2 * t) + 2.5 * kP * (1 - 3 * t);
  EXPECT_NEAR(s->methodSteps(kUsace).skinFriction(4), expected, 1e-12);  // 13.534111
}

TEST_F(ShaftStepsTest, ASingleStepGetsItsValuesButNoSums) {
  s->grid.stepCount = 1;
  s->methodSteps(kUsace).skinFriction(1) = -1;
  run();
  EXPECT_DOUBLE_EQ(s->methodSteps(kUsace).unitFriction(1), 0);
  EXPECT_DOUBLE_EQ(s->steps.frictionLimitAtStep(1), kNoLimit);
  EXPECT_EQ(s->methodSteps(kUsace).skinFriction(1), -1.0);
}

}  // namespace
}  // namespace quarn
