// The user-specified load transfers: tip area choice, the segment that holds each step and the
// LRFD factor of segment i.
#include <gtest/gtest.h>

#include <string>

#include "capacity/capacity.hpp"
#include "support/segment_grid.hpp"

namespace quarn {
namespace {

using test::makeSegmentGrid;
using test::setPileLength;

constexpr double kP = 3.14159;  // perimeter of a 1 m (1 ft) pile

// Five 1 m segments; segment k carries the unit skin friction 10 k and the unit end bearing
// 1000 k; L = 3 m: steps at 0, 1, 2, 3 m.
std::unique_ptr<AnalysisState> userState(int unitSystem, double outside, double inside) {
  auto s = makeSegmentGrid(unitSystem, 5, 1.0);
  s->input.pile.outsideDiameter = outside;
  s->input.pile.enhancedEndInsideDiameter = inside;
  setPileLength(*s, 3);
  for (int k = 1; k <= 5; ++k) {
    s->grid.segmentProperty(k, 13) = 10.0 * k;
    s->grid.segmentProperty(k, 14) = 1000.0 * k;
  }
  return s;
}

struct TipAreaCase {
  const char* name;
  int unitSystem;
  double outside, inside, tipArea;
  int plugCondition;
  double area;  // expected, ft2 / m2
};

class UserTipArea : public ::testing::TestWithParam<TipAreaCase> {};

TEST_P(UserTipArea, EndBearingActsOnTheArea) {
  const TipAreaCase& c = GetParam();
  auto s = userState(c.unitSystem, c.outside, c.inside);
  s->input.pile.tipArea = c.tipArea;
  s->input.plugCondition = c.plugCondition;
  computeUserLoadTransfer(s->input, s->grid, s->steps, s->methodSteps(kUser));
  EXPECT_NEAR(s->methodSteps(kUser).tip(1), 1000 * c.area, 1.0E-6);
  // Step 4 at 3 m lies in segment 3: 3000 x area.
  EXPECT_NEAR(s->methodSteps(kUser).tip(4), 3000 * c.area, 1.0E-5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserTipArea,
    ::testing::Values(
        // Unplugged: the annulus 0.785398 x (1000^2 - 960^2) / 1000000 = 0.785398 x 0.0784
        // = 0.061575203 m2.
        TipAreaCase{"SiAnnulusUnplugged", kSI, 1000, 960, 0, 2, 0.061575203},
        // Any other plug condition: the full section 0.785398 x 1^2.
        TipAreaCase{"SiFullSectionDecidedByEngine", kSI, 1000, 960, 0, 0, 0.785398},
        TipAreaCase{"SiFullSectionPlugged", kSI, 1000, 960, 0, 1, 0.785398},
        // English: 0.785398 x (12^2 - 10^2) / 144 = 0.785398 x 0.3055556 = 0.239982722 ft2.
        TipAreaCase{"EnglishAnnulusUnplugged", kEnglish, 12, 10, 0, 2, 0.239982722},
        TipAreaCase{"EnglishFullSection", kEnglish, 12, 10, 0, 0, 0.785398},
        // A user tip area replaces either.
        TipAreaCase{"UserAreaWhenUnplugged", kSI, 1000, 960, 0.5, 2, 0.5},
        TipAreaCase{"UserAreaOtherwise", kSI, 1000, 960, 0.5, 0, 0.5},
        // 0.0001 itself is not a tip area.
        TipAreaCase{"TinyTipAreaIgnored", kSI, 1000, 960, 0.0001, 0, 0.785398}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ComputeUserLoadTransfer, FrictionOfTheSegmentHoldingTheTipWithTheFactorOfSegmentI) {
  auto s = userState(kSI, 1000, 0);
  s->grid.segmentProperty(2, 15) = 0.5;
  computeUserLoadTransfer(s->input, s->grid, s->steps, s->methodSteps(kUser));
  // Step 2 (1 m, segment 1): 0.5 x 1 x P x 10 = 5P; step 3 (segment 2): + 1 x P x 20 = 25P;
  // step 4 (segment 3): + 30P = 55P.
  EXPECT_EQ(s->methodSteps(kUser).skinFriction(1), 0.0);
  EXPECT_NEAR(s->methodSteps(kUser).skinFriction(2), 5 * kP, 1.0E-9);
  EXPECT_NEAR(s->methodSteps(kUser).skinFriction(3), 25 * kP, 1.0E-9);
  EXPECT_NEAR(s->methodSteps(kUser).skinFriction(4), 55 * kP, 1.0E-9);
  // Tip: 1000 (segment 1) at steps 1 and 2, then 2000 and 3000, times 0.785398.
  EXPECT_NEAR(s->methodSteps(kUser).tip(2), 785.398, 1.0E-9);
  EXPECT_NEAR(s->methodSteps(kUser).tip(3), 1570.796, 1.0E-9);
  for (int i = 1; i <= 4; ++i) EXPECT_DOUBLE_EQ(s->steps.stepDepth(i), i - 1.0) << i;
}

TEST(ComputeUserLoadTransfer, OneIncrementPileOnASingleSegment) {
  // L = 1 m, one segment: two steps; step 2 lies at the bottom of segment 1 and reads the LRFD
  // factor of segment 2, which does not exist: the last segment's (0.8) is used.
  auto s = makeSegmentGrid(kSI, 1, 1.0);
  s->input.pile.outsideDiameter = 1000;
  setPileLength(*s, 1);
  s->grid.segmentProperty(1, 13) = 40;
  s->grid.segmentProperty(1, 14) = 2000;
  s->grid.segmentProperty(1, 15) = 0.8;
  computeUserLoadTransfer(s->input, s->grid, s->steps, s->methodSteps(kUser));
  ASSERT_EQ(s->grid.stepCount, 2);
  // 0.8 x 1 x 3.14159 x 40 = 100.53088
  EXPECT_NEAR(s->methodSteps(kUser).skinFriction(2), 100.53088, 1.0E-9);
  EXPECT_NEAR(s->methodSteps(kUser).tip(2), 2000 * 0.785398, 1.0E-9);
}

TEST(ComputeUserLoadTransfer, BatteredPileStepsByTheVerticalIncrement) {
  auto s = userState(kEnglish, 12, 0);
  s->grid.verticalIncrement = 0.5;  // steps at 0, 0.5, 1.0, 1.5 ft below ground
  computeUserLoadTransfer(s->input, s->grid, s->steps, s->methodSteps(kUser));
  // Steps 2 and 3 in segment 1, step 4 in segment 2; each increment over dL = 1 ft:
  // 10P + 10P + 20P = 40P.
  EXPECT_NEAR(s->methodSteps(kUser).skinFriction(4), 40 * kP, 1.0E-9);
  EXPECT_NEAR(s->methodSteps(kUser).tip(4), 2000 * 0.785398, 1.0E-9);
  EXPECT_DOUBLE_EQ(s->steps.stepDepth(4), 1.5);
}

}  // namespace
}  // namespace quarn
