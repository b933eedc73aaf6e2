#include <gtest/gtest.h>

#include <cmath>

#include "capacity/capacity.hpp"
#include "capacity/fhwa_charts.hpp"
#include "support/segment_column.hpp"

namespace quarn {
namespace {

using test::makeSegmentColumn;
using test::setSegments;
using test::setStress;

// ---- Chart look-ups --------------------------------------------------------------------------

struct ChartCase {
  const char* what;
  double value;
  double expected;
};

class FhwaChartTest : public ::testing::TestWithParam<ChartCase> {};

TEST_P(FhwaChartTest, ReadsTheChart) {
  EXPECT_NEAR(GetParam().value, GetParam().expected, 1e-12) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    NordlundRatio, FhwaChartTest,
    ::testing::Values(
        ChartCase{"pipe on the 0.4 breakpoint", nordlundDeltaRatio(0.4, 1), 0.41},
        // 0.41 + (0.46 - 0.4) / (0.52 - 0.4) * (0.476 - 0.41) = 0.41 + 0.5 * 0.066
        ChartCase{"pipe between 0.4 and 0.52", nordlundDeltaRatio(0.46, 1), 0.443},
        ChartCase{"pipe below the first volume", nordlundDeltaRatio(0.01, 1), 0.342},
        ChartCase{"H-pile below the first volume", nordlundDeltaRatio(0.05, 6), 0.727},
        // 0.747 + 0.5 * (0.827 - 0.747)
        ChartCase{"H-pile between 0.1 and 0.2", nordlundDeltaRatio(0.15, 6), 0.787},
        ChartCase{"uniform taper above the last volume", nordlundDeltaRatio(3.0, 5), 1.27},
        ChartCase{"timber at 1.9", nordlundDeltaRatio(1.9, 2), 0.825}));

INSTANTIATE_TEST_SUITE_P(
    KDelta, FhwaChartTest,
    ::testing::Values(
        ChartCase{"phi 30, no taper, V 1", kDeltaChart30(0, 1), 1.15},
        // K(1) + (1 - 0.5) * (K(0.1) - K(1)) / 0.9 = 0.85 + 0.5 * (0.7 - 0.85) / 0.9
        ChartCase{"phi 25, V 0.5 between the 0.1 and 1 curves", kDeltaChart25(0, 0.5),
                  0.85 - 0.075 / 0.9},
        // halfway between the 1 and 10 curves: 0.85 + 0.5 * (1 - 0.85)
        ChartCase{"phi 25, V 5.5 between the 1 and 10 curves", kDeltaChart25(0, 5.5), 0.925},
        ChartCase{"phi 35, V below 0.1 takes the 0.1 curve", kDeltaChart35(0.1, 0.05), 1.47},
        ChartCase{"phi 40, V above 10 takes the 10 curve", kDeltaChart40(0.1, 20), 7.04},
        // halfway between omega 0.1 and 0.2 on the V = 1 curve: (1.408 + 1.629) / 2
        ChartCase{"phi 30, omega between breakpoints", kDeltaChart30(0.15, 1), 1.5185},
        ChartCase{"phi 40, omega beyond the chart", kDeltaChart40(3.0, 1), 17.54},
        ChartCase{"phi 35, negative omega takes the first column", kDeltaChart35(-1.0, 10), 2.35}));

INSTANTIATE_TEST_SUITE_P(
    Correction, FhwaChartTest,
    ::testing::Values(
        ChartCase{"on a row and a column", kDeltaCorrection(0.6, 30), 0.82},
        // column 0.4 at phi 28: (0.74 + 0.69) / 2 = 0.715; column 0.6: (0.85 + 0.82) / 2 = 0.835;
        // ratio 0.5 halfway: 0.775
        ChartCase{"between rows and columns", kDeltaCorrection(0.5, 28), 0.775},
        ChartCase{"ratio below 0.2", kDeltaCorrection(0.1, 30), 0.58},
        ChartCase{"ratio exactly 1.2 takes the 1.4 column", kDeltaCorrection(1.2, 30), 1.06},
        ChartCase{"ratio 1.27 takes the 1.4 column unchanged", kDeltaCorrection(1.27, 30), 1.06},
        // halfway between the 1.0 and 1.2 columns: (1 + 1.03) / 2
        ChartCase{"ratio 1.1", kDeltaCorrection(1.1, 30), 1.015},
        ChartCase{"phi below 14 takes the first row", kDeltaCorrection(0.8, 10), 0.99},
        ChartCase{"phi above 45 takes the last row", kDeltaCorrection(0.8, 50), 0.84}));

INSTANTIATE_TEST_SUITE_P(
    Adhesion, FhwaChartTest,
    ::testing::Values(ChartCase{"below sand, R < 10", adhesionBelowSand(2.0, 5), 1.0},
                      // A2 + (20 - 15) (A1 - A2) / 10 = 0.95 + 5 * 0.05 / 10
                      ChartCase{"below sand, R 15", adhesionBelowSand(2.0, 15), 0.975},
                      // A3 + (40 - 30) (A2 - A3) / 20 = 0.68 + 10 * 0.27 / 20
                      ChartCase{"below sand, R 30", adhesionBelowSand(2.0, 30), 0.815},
                      ChartCase{"below sand, R 40", adhesionBelowSand(2.0, 40), 0.68},
                      // A3 halfway between su 1.0 and 1.5: (0.9 + 0.815) / 2
                      ChartCase{"below sand, su between breakpoints", adhesionBelowSand(1.25, 50),
                                0.8575},
                      ChartCase{"below sand, su beyond 4.5", adhesionBelowSand(6.0, 50), 0.4},
                      ChartCase{"below soft clay, R < 10", adhesionBelowSoftClay(1.0, 5), 0.398},
                      // B1 + (15 - 10) (B2 - B1) / 10 = 0.398 + 0.5 * 0.348
                      ChartCase{"below soft clay, R 15", adhesionBelowSoftClay(1.0, 15), 0.572},
                      ChartCase{"below soft clay, R 20", adhesionBelowSoftClay(1.0, 20), 0.746},
                      ChartCase{"below stiff clay, R < 10", adhesionBelowStiffClay(2.5, 5), 0.443},
                      // C1 + (25 - 10) (C2 - C1) / 30 = 0.443 + 0.5 * 0.258
                      ChartCase{"below stiff clay, R 25", adhesionBelowStiffClay(2.5, 25), 0.572},
                      ChartCase{"below stiff clay, R 40", adhesionBelowStiffClay(2.5, 40), 0.701}));

// ---- Displaced volume ------------------------------------------------------------------------

class FhwaVolumeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s = makeSegmentColumn(4, 2.0);
    s->input.pile.outsideDiameter = 24;
    s->input.pile.insideDiameter = 22;
  }
  std::unique_ptr<AnalysisState> s;
  // pi/4 (24^2 - 22^2) / 144
  static constexpr double kAnnulus = 0.785398 * 92 / 144;
};

TEST_F(FhwaVolumeTest, OpenPipeUsesTheAnnulusOrTheTipArea) {
  EXPECT_NEAR(fhwaDisplacedVolume(s->input, s->grid, s->methodSteps(kFhwa), 1), kAnnulus, 1e-12);
  s->input.pile.tipArea = 1.5;
  EXPECT_DOUBLE_EQ(fhwaDisplacedVolume(s->input, s->grid, s->methodSteps(kFhwa), 1), 1.5);
}

TEST_F(FhwaVolumeTest, PlugStateOfTheStepDecides) {
  s->input.pile.tipArea = 1.5;
  s->methodSteps(kFhwa).plugState(2) = 1;  // plugged: the full section, 0.7854 * 24^2 / 144
  s->methodSteps(kFhwa).plugState(3) = 2;  // unplugged: the annulus, even with a tip area
  EXPECT_NEAR(fhwaDisplacedVolume(s->input, s->grid, s->methodSteps(kFhwa), 2), 3.1416, 1e-12);
  EXPECT_NEAR(fhwaDisplacedVolume(s->input, s->grid, s->methodSteps(kFhwa), 3), kAnnulus, 1e-12);
}

TEST_F(FhwaVolumeTest, EndSectionWithoutOpeningUsesTheFullTaperedSection) {
  s->input.pile.enhancedEndLength = 10;
  s->input.pile.enhancedEndInsideDiameter = 0;
  EXPECT_NEAR(fhwaDisplacedVolume(s->input, s->grid, s->methodSteps(kFhwa), 1), 0.7854 * 4,
              1e-12);  // 2 ft across
  s->input.pile.taperAngle = 0.5;
  s->input.pile.stickupLength = 2;
  // segment 4 bottom 8 ft: width 2 - 2 tan(0.01745 * 0.5) (2 + 8) = 1.8254956
  const double width = 2 - 20 * std::tan(0.01745 * 0.5);
  EXPECT_NEAR(fhwaDisplacedVolume(s->input, s->grid, s->methodSteps(kFhwa), 4),
              0.785398 * width * width, 1e-12);
}

TEST_F(FhwaVolumeTest, HPileAlwaysUsesItsTipArea) {
  s->input.pile.pileType = 6;
  s->input.pile.tipArea = 0.8;
  s->methodSteps(kFhwa).plugState(1) = 1;
  s->methodSteps(kFhwa).plugState(2) = 2;
  EXPECT_DOUBLE_EQ(fhwaDisplacedVolume(s->input, s->grid, s->methodSteps(kFhwa), 1), 0.8);
  EXPECT_DOUBLE_EQ(fhwaDisplacedVolume(s->input, s->grid, s->methodSteps(kFhwa), 2), 0.8);
}

TEST(FhwaVolumeSI, SquareMetresBecomeSquareFeet) {
  auto s = makeSegmentColumn(2, 1.0, kSI);
  s->input.pile.outsideDiameter = 609.6;
  // closed section pi/4 0.6096^2 = 0.291864 m2, / 0.0929 = 3.1416948
  EXPECT_NEAR(fhwaDisplacedVolume(s->input, s->grid, s->methodSteps(kFhwa), 1),
              0.785398 * 609.6 * 609.6 / 1e6 / 0.0929, 1e-12);
}

// ---- Nordlund sand segments --------------------------------------------------------------------

TEST(FhwaSand, NordlundFrictionAtBothEnds) {
  auto s = makeSegmentColumn(2, 1.0);
  s->input.pile.tipArea = 1.0;  // V = 1 ft3/ft: delta/phi = 0.652 for a pipe
  setSegments(*s, 1, 2, {{1, 1}, {4, 32.5}});
  setStress(*s, 1, 1.0, 2.0);
  computeFhwaSideFriction(s->input, s->grid, s->stresses, s->carried, s->steps,
                          s->methodSteps(kFhwa));
  // K-delta halfway between the 30 and 35 charts at V = 1: 1.15 + (1.75 - 1.15) * 2.5 / 5 = 1.45
  // CF at phi 32.5: column 0.6 0.82 + 0.625 (0.77 - 0.82) = 0.78875, column 0.8
  //   0.94 + 0.625 (0.92 - 0.94) = 0.9275; ratio 0.652: 0.78875 + 0.26 (0.9275 - 0.78875) =
  //   0.824825
  // delta = 32.5 * 0.652 = 21.19; f = 1.45 * 0.824825 * sigma * sin(21.19 deg)
  const double unit = 1.45 * 0.824825 * std::sin(21.19 / 57.2958);  // 0.4323069
  EXPECT_NEAR(s->methodSteps(kFhwa).unitFrictionAtEnds(1, 1), unit, 1e-9);
  EXPECT_NEAR(s->methodSteps(kFhwa).unitFrictionAtEnds(2, 1), 2 * unit, 1e-9);
  EXPECT_NEAR(s->methodSteps(kFhwa).plugFriction(2, 1), 2 * unit, 1e-9);
}

TEST(FhwaSand, PhiBelow25UsesThe25Chart) {
  auto s = makeSegmentColumn(2, 1.0);
  s->input.pile.tipArea = 1.0;
  setSegments(*s, 1, 2, {{1, 1}, {4, 20}});
  setStress(*s, 1, 1.0, 1.0);
  computeFhwaSideFriction(s->input, s->grid, s->stresses, s->carried, s->steps,
                          s->methodSteps(kFhwa));
  // K-delta 0.85 (25 chart, V 1), CF at phi 20, ratio 0.652: column 0.6 0.905, column 0.8 0.975,
  // 0.905 + 0.26 * 0.07 = 0.9232; delta = 13.04
  EXPECT_NEAR(s->methodSteps(kFhwa).unitFrictionAtEnds(1, 1),
              0.85 * 0.9232 * std::sin(13.04 / 57.2958), 1e-9);
}

// A uniform-taper pile (type 5) of 16 in, closed by an end section without an opening, with
// omega 0.5 deg and 2 ft of stick-up: the volume is the tapered full section at the segment bottom
// and omega enters both the charts and sin(delta + omega) / cos(omega).
TEST(FhwaSand, TaperNarrowsTheVolumeAndTiltsTheFriction) {
  auto s = makeSegmentColumn(4, 1.0);
  s->input.pile.outsideDiameter = 16;
  s->input.pile.pileType = 5;
  s->input.pile.taperAngle = 0.5;
  s->input.pile.stickupLength = 2;
  s->input.pile.enhancedEndLength = 20;
  s->input.pile.enhancedEndInsideDiameter = 0;
  setSegments(*s, 3, 3, {{4, 36}});
  setStress(*s, 3, 0.22, 0.33);
  computeFhwaSideFriction(s->input, s->grid, s->stresses, s->carried, s->steps,
                          s->methodSteps(kFhwa));
  // tan(0.01745 * 0.5) = 0.0087252; segment 3 bottom 3 ft: width 16/12 - 2 * 0.0087252 (2 + 3)
  //   = 1.2460811 ft, V = 0.785398 * 1.2460811^2 = 1.2195017 ft3/ft
  // type 5: delta/phi = 1.11 + (0.0195017 / 0.2) * 0.049 = 1.1147779, delta = 40.132005
  // CF at phi 36: 1.0 column 1, 1.2 column (1.05 + 1.07) / 2 = 1.06:
  //   1 + (0.1147779 / 0.2) * 0.06 = 1.0344334
  // K-delta at omega 0.5 between the 1 and 10 curves: K35 = 5.65 + (0.2195017 / 9) * 0.43
  //   = 5.6604873, K40 = 17.28; phi 36: 5.6604873 + (17.28 - 5.6604873) / 5 = 7.9843898
  // sin(40.632005 deg) / cos(0.5 deg) = 0.6512228; f / sigma = 7.9843898 * 1.0344334 * 0.6512228
  //   = 5.3786575
  EXPECT_NEAR(s->methodSteps(kFhwa).unitFrictionAtEnds(1, 3), 0.22 * 5.3786575, 1e-6);  // 1.1833046
  EXPECT_NEAR(s->methodSteps(kFhwa).unitFrictionAtEnds(2, 3), 0.33 * 5.3786575, 1e-6);  // 1.7749570
}

// ---- Tomlinson clay segments -------------------------------------------------------------------

// Four segments; segment 1 as the case needs it, segments 2 to 4 clay with su 2 kip/ft2 (SI
// 95.76 kPa) in a layer from 1 to 10: at segment 2, R = (0 - 1 + min(3, 10)) / 1 = 2 < 10, so
// every case reads the first curve of its set: A1 1, B1 0.298, C1 0.688 at su 2.
struct CaseDecision {
  const char* what;
  int unitSystem;
  double typeAbove;
  double suAbove;
  double expectedAlpha;
};

class FhwaTomlinsonCaseTest : public ::testing::TestWithParam<CaseDecision> {};

TEST_P(FhwaTomlinsonCaseTest, CaseFollowsTheSegmentAbove) {
  const CaseDecision& c = GetParam();
  auto s = makeSegmentColumn(4, 1.0, c.unitSystem);
  const double su = c.unitSystem == kEnglish ? 2.0 : 95.76;
  s->input.soilLayerCount = 4;
  s->input.soilDepth(1) = 0;
  s->input.soilDepth(2) = 1;
  s->input.soilDepth(3) = 1;
  s->input.soilDepth(4) = 10;
  setSegments(*s, 1, 1, {{1, c.typeAbove}, {8, c.suAbove}});
  setSegments(*s, 2, 4, {{1, 2}, {8, su}, {9, su / 4}});
  computeFhwaSideFriction(s->input, s->grid, s->stresses, s->carried, s->steps,
                          s->methodSteps(kFhwa));
  EXPECT_NEAR(s->carried.lastAdhesionFactor, c.expectedAlpha, 1e-12) << c.what;
  EXPECT_NEAR(s->methodSteps(kFhwa).unitFrictionAtEnds(1, 2), c.expectedAlpha * su, 1e-9) << c.what;
  EXPECT_NEAR(s->methodSteps(kFhwa).unitFrictionAtEnds(2, 2), c.expectedAlpha * su, 1e-9) << c.what;
  // the driver's slot uses the remolded strength
  EXPECT_NEAR(s->methodSteps(kFhwa).plugFriction(1, 2), c.expectedAlpha * su / 4, 1e-9) << c.what;
  // the case stays for the clay below, whatever lies above it
  EXPECT_NEAR(s->methodSteps(kFhwa).unitFrictionAtEnds(1, 4), c.expectedAlpha * su, 1e-9) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FhwaTomlinsonCaseTest,
    ::testing::Values(CaseDecision{"below sand", kEnglish, 1, 0, 1.0},
                      CaseDecision{"below soft clay, su 0.5", kEnglish, 2, 0.5, 0.298},
                      CaseDecision{"below stiff clay, su 1.0", kEnglish, 2, 1.0, 0.688},
                      CaseDecision{"below silt, su 0.79", kEnglish, 3, 0.79, 0.298},
                      CaseDecision{"SI below sand", kSI, 1, 0, 1.0},
                      CaseDecision{"SI below soft clay, su 23.94 kPa", kSI, 2, 23.94, 0.298},
                      CaseDecision{"SI below stiff clay, su 47.88 kPa", kSI, 2, 47.88, 0.688}));

TEST(FhwaTomlinson, UndecidedClayTakesTheLastAdhesionFactor) {
  // A clay first segment has no case: a fresh run gives it no friction.
  auto s = makeSegmentColumn(4, 1.0);
  setSegments(*s, 1, 4, {{1, 2}, {8, 2.0}});
  computeFhwaSideFriction(s->input, s->grid, s->stresses, s->carried, s->steps,
                          s->methodSteps(kFhwa));
  EXPECT_EQ(s->methodSteps(kFhwa).unitFrictionAtEnds(1, 1), 0.0);

  // Two segments or fewer never decide a case: the factor carried from earlier holds.
  auto two = makeSegmentColumn(2, 1.0);
  two->carried.lastAdhesionFactor = 0.6;
  setSegments(*two, 2, 2, {{1, 2}, {8, 2.0}});
  computeFhwaSideFriction(two->input, two->grid, two->stresses, two->carried, two->steps,
                          two->methodSteps(kFhwa));
  EXPECT_NEAR(two->methodSteps(kFhwa).unitFrictionAtEnds(2, 2), 1.2, 1e-12);  // 0.6 * 2.0
  EXPECT_NEAR(two->carried.lastAdhesionFactor, 0.6, 1e-12);
}

TEST(FhwaTomlinson, SandResetsTheCase) {
  // sand, stiff clay (case 1 below sand), sand, clay below stiff clay? no: below sand again.
  auto s = makeSegmentColumn(5, 1.0);
  s->input.soilLayerCount = 2;
  s->input.soilDepth(1) = 0;
  s->input.soilDepth(2) = 10;  // R = (0 - 0 + min(4, 10)) / 1 = 4 everywhere
  setSegments(*s, 2, 2, {{1, 2}, {8, 2.0}});
  setSegments(*s, 4, 5, {{1, 2}, {8, 2.0}});
  setSegments(*s, 3, 3, {{1, 1}});
  computeFhwaSideFriction(s->input, s->grid, s->stresses, s->carried, s->steps,
                          s->methodSteps(kFhwa));
  EXPECT_NEAR(s->methodSteps(kFhwa).unitFrictionAtEnds(1, 2), 2.0, 1e-12);  // A1 = 1
  EXPECT_NEAR(s->methodSteps(kFhwa).unitFrictionAtEnds(1, 4), 2.0,
              1e-12);  // decided again below the sand
  EXPECT_NEAR(s->methodSteps(kFhwa).unitFrictionAtEnds(1, 5), 2.0,
              1e-12);  // and kept (not C1 = 0.688)
}

TEST(FhwaTomlinson, PenetrationRatioCountsTheCohesiveRows) {
  // Sand 0-2 ft, clay 2-14 ft (su 2 kip/ft2), 1 ft pile, 20 ft embedded, 1 ft segments.
  auto s = makeSegmentColumn(16, 1.0);
  s->input.pile.pileLength = 20;
  s->input.soilLayerCount = 4;
  s->input.soilDepth(1) = 0;
  s->input.soilDepth(2) = 2;
  s->input.soilDepth(3) = 2;
  s->input.soilDepth(4) = 14;
  setSegments(*s, 3, 16, {{1, 2}, {8, 2.0}});
  computeFhwaSideFriction(s->input, s->grid, s->stresses, s->carried, s->steps,
                          s->methodSteps(kFhwa));
  // Segment 3 (bottom 3): top 2, bottom 14, R = (0 - 2 + 14) / 1 = 12:
  //   A2 + (20 - 12) (A1 - A2) / 10 = 0.95 + 8 * 0.05 / 10 = 0.99
  EXPECT_NEAR(s->methodSteps(kFhwa).unitFrictionAtEnds(1, 3), 0.99 * 2, 1e-12);
  EXPECT_NEAR(s->methodSteps(kFhwa).unitFrictionAtEnds(1, 13), 0.99 * 2, 1e-12);
  // Segment 14 ends within 0.95 of the row bottom: the total grows by 12 and R = 24:
  //   A3 + (40 - 24) (A2 - A3) / 20 = 0.68 + 16 * 0.27 / 20 = 0.896
  EXPECT_NEAR(s->methodSteps(kFhwa).unitFrictionAtEnds(1, 14), 0.896 * 2, 1e-12);
  // Segment 15 lies below every row: top -0.1, bottom 14 from the last look-up,
  //   R = (12 + 0.1 + 14) / 1 = 26.1: 0.68 + 13.9 * 0.27 / 20 = 0.86765
  EXPECT_NEAR(s->methodSteps(kFhwa).unitFrictionAtEnds(1, 15), 0.86765 * 2, 1e-12);
}

TEST(FhwaTomlinson, TaperAndStickupNarrowTheAverageDiameter) {
  // Sand 0-10 ft over clay 10-30 ft (su 3 kip/ft2), the 16 in pile of 20 ft embedded with
  // 2 ft of stick-up and a taper of 0.5 deg.
  auto s = makeSegmentColumn(12, 1.0);
  s->input.pile.outsideDiameter = 16;
  s->input.pile.pileLength = 20;
  s->input.pile.stickupLength = 2;
  s->input.pile.taperAngle = 0.5;
  s->input.soilLayerCount = 4;
  s->input.soilDepth(1) = 0;
  s->input.soilDepth(2) = 10;
  s->input.soilDepth(3) = 10;
  s->input.soilDepth(4) = 30;
  setSegments(*s, 11, 12, {{1, 2}, {8, 3.0}});
  computeFhwaSideFriction(s->input, s->grid, s->stresses, s->carried, s->steps,
                          s->methodSteps(kFhwa));
  // Segment 11 (bottom 11, clay below sand: case 1): top 10, bottom 30, bottom' = min(20, 30);
  //   Davg = 16/12 - tan(0.01745 * 0.5) (2 * 2 + 10 + 30) = 1.3333333 - 0.0087252 * 44
  //   = 0.9494236; R = (0 - 10 + 20) / 0.9494236 = 10.532706 (7.5 without the taper: A1)
  //   alpha = A2 + (20 - R) (A1 - A2) / 10 = 0.75 + 9.467294 * 0.25 / 10 = 0.9866824 at su 3
  EXPECT_NEAR(s->carried.lastAdhesionFactor, 0.9866824, 1e-6);
  EXPECT_NEAR(s->methodSteps(kFhwa).unitFrictionAtEnds(1, 11), 3 * 0.9866824, 1e-6);  // 2.9600471
}

// ---- Step stage into the method's own arrays ---------------------------------------------------

TEST(FhwaSteps, FillsItsOwnArraysAndTheFirstSettlementColumn) {
  auto s = makeSegmentColumn(2, 1.0);
  s->carried.lastAdhesionFactor = 0.5;
  setSegments(*s, 1, 2, {{1, 2}, {8, 1.0}});
  s->steps.unitFrictionAtStep(1) = 7;  // the shared scratch and another method's results
  s->methodSteps(kUsace).skinFriction(2) = 7;
  computeFhwaSideFriction(s->input, s->grid, s->stresses, s->carried, s->steps,
                          s->methodSteps(kFhwa));
  EXPECT_DOUBLE_EQ(s->methodSteps(kFhwa).unitFriction(1), 0.5);
  EXPECT_DOUBLE_EQ(s->methodSteps(kFhwa).unitFriction(2), 0.5);
  // (0.5 + 0.5) * 1/2 * 3.14159 * 1 ft
  EXPECT_NEAR(s->methodSteps(kFhwa).skinFriction(2), 1.570795, 1e-12);
  EXPECT_NEAR(s->methodSteps(kFhwa).settlementSkinFriction(2), 1.570795, 1e-12);
  EXPECT_DOUBLE_EQ(s->steps.stepDepth(3), 2.0);
  EXPECT_EQ(s->steps.unitFrictionAtStep(1), 7.0);
  EXPECT_EQ(s->methodSteps(kUsace).skinFriction(2), 7.0);
}

}  // namespace
}  // namespace quarn
