/*
 * Checks the USACE side friction of single segments and of whole steps against values worked by
 * hand. A test builds a short column, writes numbered segment properties and stresses, then runs
 * computeUsaceSideFriction and reads the unit friction, plug friction and step sums back from
 * methodSteps(kUsace). Inputs must be in place before the call, because the results are stored by
 * it and do not follow later changes. The critical depth is both an argument and a field of the
 * same state, so the call can change s->input itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "capacity/capacity.hpp"
#include "support/segment_column.hpp"

namespace quarn {
namespace {

using test::makeSegmentColumn;
using test::setSegments;
using test::setStress;

// The rounded factor 57.2958 has to stay: with the exact 180 / pi, tan(30 degrees) would move by
// about 2.5e-7, far outside the 1e-12 tolerance used here.
double tanDegrees(double angle) { return std::tan(angle / 57.2958); }

// End 1 is the top of segment k and end 2 its bottom, the same index order as unitFrictionAtEnds.
// The unlimited vertical stress is left as it was.
void setLimitedStress(AnalysisState& s, int k, double top, double bottom) {
  s.stresses.limitedVerticalStress(1, k) = top;
  s.stresses.limitedVerticalStress(2, k) = bottom;
}

// ---- Clay: alpha su ----------------------------------------------------------------------------

struct AlphaCase {
  int unitSystem;
  // Undrained strength, ksf for kEnglish and kPa for kSI.
  double su;
  double alpha;
};

class UsaceAlphaTest : public ::testing::TestWithParam<AlphaCase> {};

// Plug friction takes alpha from the intact strength in property 8 but multiplies it by the
// remolded strength in property 9. With su = 1.0, alpha is 0.75 and the plug gets 0.75 x 0.4 =
// 0.3; an alpha taken from 0.4 would be 1.0 and give 0.4.
TEST_P(UsaceAlphaTest, AdhesionFallsFromOneToHalf) {
  const AlphaCase& c = GetParam();
  auto s = makeSegmentColumn(2, 1.0, c.unitSystem);
  setSegments(*s, 1, 2, {{1, 2}, {8, c.su}, {9, 0.4 * c.su}});
  computeUsaceSideFriction(s->input, s->grid, s->stresses, s->input.usaceCriticalDepth, s->steps,
                           s->methodSteps(kUsace));
  EXPECT_NEAR(s->methodSteps(kUsace).unitFrictionAtEnds(1, 1), c.alpha * c.su, 1e-12);
  EXPECT_NEAR(s->methodSteps(kUsace).unitFrictionAtEnds(2, 1), c.alpha * c.su, 1e-12);
  EXPECT_NEAR(s->methodSteps(kUsace).plugFriction(2, 1), c.alpha * 0.4 * c.su, 1e-12);
}

// Both ends of the sloping part are covered in each unit system, and su = 3.0 lies past the upper
// end to show that alpha stays at 0.5 instead of falling on.
INSTANTIATE_TEST_SUITE_P(Strengths, UsaceAlphaTest,
                         ::testing::Values(AlphaCase{kEnglish, 0.5, 1.0},
                                           AlphaCase{kEnglish, 1.0, 0.75},  // 1 - 0.5 (1.0 - 0.5)
                                           AlphaCase{kEnglish, 1.5, 0.5},
                                           AlphaCase{kEnglish, 3.0, 0.5}, AlphaCase{kSI, 24, 1.0},
                                           AlphaCase{kSI, 48, 0.75},  // 1 - 0.5 (48 - 24) / 48
                                           AlphaCase{kSI, 72, 0.5}));

// ---- Sand: K sigma'v tan(delta) on the limited stress -----------------------------------------

struct DeltaCase {
  int pileType;
  double delta;  // for phi = 40
};

class UsaceDeltaTest : public ::testing::TestWithParam<DeltaCase> {};

// K and the limited stress are both 1, so the unit friction is tan(delta) itself and a wrong angle
// shows directly.
TEST_P(UsaceDeltaTest, WallFrictionAngleByPileType) {
  auto s = makeSegmentColumn(2, 1.0);
  s->input.pile.pileType = GetParam().pileType;
  setSegments(*s, 1, 2, {{2, 1.0}, {4, 40}});
  setLimitedStress(*s, 1, 1.0, 1.0);
  computeUsaceSideFriction(s->input, s->grid, s->stresses, s->input.usaceCriticalDepth, s->steps,
                           s->methodSteps(kUsace));
  EXPECT_NEAR(s->methodSteps(kUsace).unitFrictionAtEnds(1, 1), tanDegrees(GetParam().delta), 1e-12);
}

// For type 6 the 30 is 0.75 phi, so delta is the mean of phi and 0.75 phi; the phi = 32 test below
// repeats this with 24.
INSTANTIATE_TEST_SUITE_P(PileTypes, UsaceDeltaTest,
                         ::testing::Values(DeltaCase{1, 30}, DeltaCase{2, 36}, DeltaCase{3, 38},
                                           DeltaCase{4, 30}, DeltaCase{5, 30}, DeltaCase{7, 30},
                                           DeltaCase{6, 35},    // 0.5 (40 + 30)
                                           DeltaCase{0, 35}));  // 40 - 5

// Top and bottom stresses differ, so swapped ends would fail. Reading the unlimited stress would
// give 5 tan(28) at both ends.
TEST(UsaceSand, HPileWithPhi32UsesDelta28OnTheLimitedStress) {
  auto s = makeSegmentColumn(2, 1.0);
  s->input.pile.pileType = 6;
  setSegments(*s, 1, 2, {{2, 1.0}, {4, 32}});
  setStress(*s, 1, 5.0, 5.0);  // not read: the limited stress is
  setLimitedStress(*s, 1, 1.0, 2.0);
  computeUsaceSideFriction(s->input, s->grid, s->stresses, s->input.usaceCriticalDepth, s->steps,
                           s->methodSteps(kUsace));
  // delta = 0.5 (32 + 24) = 28
  EXPECT_NEAR(s->methodSteps(kUsace).unitFrictionAtEnds(1, 1), tanDegrees(28), 1e-12);
  EXPECT_NEAR(s->methodSteps(kUsace).unitFrictionAtEnds(2, 1), 2 * tanDegrees(28), 1e-12);
  // In sand the plug friction equals the outside friction, unlike clay, where it uses the remolded
  // strength.
  EXPECT_NEAR(s->methodSteps(kUsace).plugFriction(1, 1), tanDegrees(28), 1e-12);
  EXPECT_NEAR(s->methodSteps(kUsace).plugFriction(2, 1), 2 * tanDegrees(28), 1e-12);
}

struct EarthPressureCase {
  const char* what;
  // Zero means that no K is given; the value then follows from the loading type.
  double k;
  int apiSelected;
  // 0 is compression, 1 is tension.
  int loadingType;
  double expectedK;
};

class UsaceEarthPressureTest : public ::testing::TestWithParam<EarthPressureCase> {};

// Stress is 1 and delta 30, so the friction is K x 0.57735: 0.462 for K = 0.8, 0.722 for 1.25 and
// 0.346 for 0.6.
TEST_P(UsaceEarthPressureTest, KRule) {
  const EarthPressureCase& c = GetParam();
  auto s = makeSegmentColumn(2, 1.0);
  s->input.methodSelected(kApi) = c.apiSelected;
  s->input.loadingType = c.loadingType;
  setSegments(*s, 1, 2, {{2, c.k}, {4, 40}});  // pipe: delta 30
  setLimitedStress(*s, 1, 1.0, 1.0);
  computeUsaceSideFriction(s->input, s->grid, s->stresses, s->input.usaceCriticalDepth, s->steps,
                           s->methodSteps(kUsace));
  EXPECT_NEAR(s->methodSteps(kUsace).unitFrictionAtEnds(1, 1), c.expectedK * tanDegrees(30), 1e-12)
      << c.what;
}

// Selecting the API method replaces even a given K of 0.8 with 1.25 or 0.6. Without it, a given K
// is used, and the same two values serve only where K is zero.
INSTANTIATE_TEST_SUITE_P(
    Rules, UsaceEarthPressureTest,
    ::testing::Values(EarthPressureCase{"own K", 0.8, 0, 0, 0.8},
                      EarthPressureCase{"API selected, compression", 0.8, 1, 0, 1.25},
                      EarthPressureCase{"API selected, tension", 0.8, 1, 1, 0.6},
                      EarthPressureCase{"no K, compression", 0, 0, 0, 1.25},
                      EarthPressureCase{"no K, tension", 0, 0, 1, 0.6}));

// A positive batter turns K into K cos + sin: 0.8 x 0.995004 + 0.099833 = 0.895837, times tan(30)
// = 0.5172.
TEST(UsaceSand, BatterTerm) {
  auto s = makeSegmentColumn(2, 1.0);
  setSegments(*s, 1, 2, {{2, 0.8}, {4, 40}});  // delta 30
  setLimitedStress(*s, 1, 1.0, 1.0);
  s->input.pile.batterAngle = 0.1;  // radians
  computeUsaceSideFriction(s->input, s->grid, s->stresses, s->input.usaceCriticalDepth, s->steps,
                           s->methodSteps(kUsace));
  EXPECT_NEAR(s->methodSteps(kUsace).unitFrictionAtEnds(1, 1),
              tanDegrees(30) * (0.8 * std::cos(0.1) + std::sin(0.1)), 1e-12);
  // A negative batter leaves plain K, without even the cosine: 0.8 x 0.57735 = 0.4619. The second
  // run on the same state also shows that unit friction is overwritten, not added to.
  s->input.pile.batterAngle = -0.1;
  computeUsaceSideFriction(s->input, s->grid, s->stresses, s->input.usaceCriticalDepth, s->steps,
                           s->methodSteps(kUsace));
  EXPECT_NEAR(s->methodSteps(kUsace).unitFrictionAtEnds(1, 1), 0.8 * tanDegrees(30), 1e-12);
}

TEST(UsaceSilt, OutsideSumsBothPartsTheSlotHoldsTheClayPart) {
  auto s = makeSegmentColumn(2, 1.0);
  // phi 30 on a pipe: delta 22.5; su 1.0: alpha 0.75; remolded 0.4
  setSegments(*s, 1, 2, {{1, 3}, {2, 1.0}, {4, 30}, {8, 1.0}, {9, 0.4}});
  // Doubling the stress at the bottom changes the sand part alone: outside friction goes from 0.75
  // + 0.4142 to 0.75 + 0.8284, while the plug stays at 0.75 x 0.4 = 0.3 at both ends.
  setLimitedStress(*s, 1, 1.0, 2.0);
  computeUsaceSideFriction(s->input, s->grid, s->stresses, s->input.usaceCriticalDepth, s->steps,
                           s->methodSteps(kUsace));
  EXPECT_NEAR(s->methodSteps(kUsace).unitFrictionAtEnds(1, 1), 0.75 + tanDegrees(22.5), 1e-12);
  EXPECT_NEAR(s->methodSteps(kUsace).unitFrictionAtEnds(2, 1), 0.75 + 2 * tanDegrees(22.5), 1e-12);
  EXPECT_NEAR(s->methodSteps(kUsace).plugFriction(1, 1), 0.3, 1e-12);
  EXPECT_NEAR(s->methodSteps(kUsace).plugFriction(2, 1), 0.3, 1e-12);
}

// ---- Critical depth of the stress threshold ----------------------------------------------------

TEST(UsaceCriticalDepth, FirstSandOrSiltSegmentAboveTheThreshold) {
  // Segment 2 is passed over as clay; counting it would give 2.0. Segment 3 is the first that
  // qualifies, and the depth returned is that of its bottom, 3.0.
  auto s = makeSegmentColumn(4, 1.0);
  s->input.usaceCriticalDepthMethod = 1;
  s->input.usaceCriticalDepth = 7;  // the segment pass's value is found again
  setSegments(*s, 2, 2, {{1, 2}});
  setStress(*s, 1, 0, 2.0);
  setStress(*s, 2, 2.0, 4.0);  // clay: not counted
  setStress(*s, 3, 4.0, 4.5);
  setStress(*s, 4, 4.5, 6.0);
  computeUsaceSideFriction(s->input, s->grid, s->stresses, s->input.usaceCriticalDepth, s->steps,
                           s->methodSteps(kUsace));
  EXPECT_DOUBLE_EQ(s->input.usaceCriticalDepth, 3.0);
}

TEST(UsaceCriticalDepth, SiThresholdAndOtherMethods) {
  auto s = makeSegmentColumn(3, 1.0, kSI);
  s->input.usaceCriticalDepthMethod = 1;
  setStress(*s, 1, 0, 168.0);  // not above 168 kPa
  // The bottom of this segment, 2.0 m, is the expected depth; segment 1, which only reaches 168,
  // would have given 1.0.
  setStress(*s, 2, 168.0, 170.0);
  computeUsaceSideFriction(s->input, s->grid, s->stresses, s->input.usaceCriticalDepth, s->steps,
                           s->methodSteps(kUsace));
  EXPECT_DOUBLE_EQ(s->input.usaceCriticalDepth, 2.0);

  // With method 2 the stresses still pass the threshold, yet the depth of 7 given by the caller
  // must survive the call.
  s->input.usaceCriticalDepthMethod = 2;
  s->input.usaceCriticalDepth = 7;
  computeUsaceSideFriction(s->input, s->grid, s->stresses, s->input.usaceCriticalDepth, s->steps,
                           s->methodSteps(kUsace));
  EXPECT_DOUBLE_EQ(s->input.usaceCriticalDepth, 7.0);
}

// ---- Steps
// ---------------------------------------------------------------------------------------

TEST(UsaceSteps, SharedArraysAndTheSecondSettlementColumn) {
  auto s = makeSegmentColumn(2, 1.0);
  // A perimeter that followed the taper would change the skin friction at step 2, so the 1.570795
  // below holds only for the constant 3.14159 x 1 ft.
  s->input.pile.taperAngle = 2.0;  // the USACE perimeter does not narrow
  setSegments(*s, 1, 2, {{1, 2}, {8, 0.5}});
  computeUsaceSideFriction(s->input, s->grid, s->stresses, s->input.usaceCriticalDepth, s->steps,
                           s->methodSteps(kUsace));
  EXPECT_DOUBLE_EQ(s->methodSteps(kUsace).unitFriction(2), 0.5);
  // (0.5 + 0.5) / 2 * 3.14159 * 1 ft
  EXPECT_NEAR(s->methodSteps(kUsace).skinFriction(2), 1.570795, 1e-12);
  EXPECT_NEAR(s->methodSteps(kUsace).settlementSkinFriction(2), 1.570795, 1e-12);
  // Each method has its own step results: a USACE run must leave those of FHWA at zero.
  EXPECT_EQ(s->methodSteps(kFhwa).skinFriction(2), 0.0);
}

}  // namespace
}  // namespace quarn
