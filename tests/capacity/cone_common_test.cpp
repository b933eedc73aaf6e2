// The shared parts of the cone methods: cone resistance for the shaft rules, the cone-method clay
// rule and the per-step stage.
#include "capacity/cone_common.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/segment_grid.hpp"

namespace quarn {
namespace {

using test::makeSegmentGrid;
using test::setPileLength;

// ---- Cone resistance for the shaft rules ---------------------------------------------------

struct ConeResistanceCase {
  const char* name;
  int unitSystem;
  double segmentValue;  // column 12, psf / kPa
  double blowCount;     // column 10
  double expected;      // ksf / kPa
};

class ConeResistanceForShaft : public ::testing::TestWithParam<ConeResistanceCase> {};

TEST_P(ConeResistanceForShaft, TakesTheSegmentValueOrTheBlowCountEstimate) {
  const ConeResistanceCase& c = GetParam();
  auto s = makeSegmentGrid(c.unitSystem, 3, 1.0);
  s->grid.segmentProperty(2, 12) = c.segmentValue;
  s->grid.segmentProperty(2, 10) = c.blowCount;
  EXPECT_NEAR(coneResistanceForShaft(s->input, s->grid, 2), c.expected, 1.0E-9 * c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConeResistanceForShaft,
    ::testing::Values(ConeResistanceCase{"SiSegmentValue", kSI, 1500, 20, 1500},
                      // 150000 psf / 1000 = 150 ksf.
                      ConeResistanceCase{"EnglishSegmentValueInKsf", kEnglish, 150000, 20, 150},
                      // No cone resistance, no profile: 2.8 x 100 x 20 = 5600 kPa.
                      ConeResistanceCase{"SiBlowCount", kSI, 0, 20, 5600},
                      // 2.8 x 2.0885546 x 10 = 58.4795288 ksf.
                      ConeResistanceCase{"EnglishBlowCount", kEnglish, 0, 10, 58.4795288},
                      // A value just below 1.0E-5 counts as not given: 2.8 x 100 x 1 = 280.
                      ConeResistanceCase{"BelowThresholdIsNotGiven", kSI, 0.99E-5, 1, 280}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConeResistanceForShaft, ProfileIsReadAtThePileLengthToTheSegmentTop) {
  // Battered pile: length increment 1, vertical increment 0.5. Segment 4 has its top at pile
  // length 3 (depth 1.5); the shaft rules read the profile at 3: 0 + 2000 x 3 / 20 = 300 kPa.
  auto s = makeSegmentGrid(kSI, 10, 0.5);
  s->input.lengthIncrement = 1.0;
  s->input.cptPointCount = 2;
  s->input.cptDepth(1) = 0;
  s->input.cptDepth(2) = 20;
  s->input.cptConeResistance(1) = 0;
  s->input.cptConeResistance(2) = 2000;
  s->grid.segmentProperty(4, 10) = 20;  // the blow count is not used while a profile is given
  EXPECT_NEAR(coneResistanceForShaft(s->input, s->grid, 4), 300, 1.0E-9);

  // English: the profile is held in psf: 200000 x 3 / 20 = 30000 psf = 30 ksf.
  s->input.unitSystem = kEnglish;
  s->input.cptConeResistance(2) = 200000;
  EXPECT_NEAR(coneResistanceForShaft(s->input, s->grid, 4), 30, 1.0E-9);
}

// ---- Cone-method clay rule --------------------------------------------------------------------

// SI, D = 1000 mm closed-ended (R* = sqrt(1000^2 / 4) = 500 mm), 1 m segments, L = 10 m.
std::unique_ptr<AnalysisState> clayState() {
  auto s = makeSegmentGrid(kSI, 20, 1.0);
  s->input.pile.outsideDiameter = 1000;
  setPileLength(*s, 10);
  s->run.report.openBuffer();
  return s;
}

TEST(ConeMethodClayFriction, NearTheTipUsesHOverREightAndTheChartAngle) {
  auto s = clayState();
  const int k = 10;                    // top at 9 m: h = 1 m, h / R* = 1000 / 500 = 2, raised to 8
  s->grid.segmentProperty(k, 8) = 60;  // su
  s->grid.segmentProperty(k, 9) = 60;  // remolded: St = 1
  s->grid.segmentProperty(k, 10) = 1;  // YSR
  s->grid.segmentProperty(k, 11) = 12.5;  // PI: delta = 29 + (27 - 29) x 2.5 / 5 = 28
  s->stresses.verticalStress(1, k) = 40;
  s->stresses.verticalStress(2, k) = 50;
  coneMethodClayFriction(s->input, s->grid, s->stresses, s->methodSteps(kFugro05), s->run.report,
                         k);
  // Kc = (2 - 0.625 log10 1) x 1^0.42 x 8^-0.2 = 2 x 0.6597540 = 1.3195079
  // tan(28 / 57.2958) = 0.5317092
  // top 0.8 x 40 x 1.3195079 x 0.5317092 = 22.451024; bottom with 50: 28.063780
  EXPECT_NEAR(s->methodSteps(kFugro05).unitFrictionAtEnds(1, k), 22.451024, 1.0E-5);
  EXPECT_NEAR(s->methodSteps(kFugro05).unitFrictionAtEnds(2, k), 28.063780, 1.0E-5);
  EXPECT_DOUBLE_EQ(s->methodSteps(kFugro05).plugFriction(1, k),
                   s->methodSteps(kFugro05).unitFrictionAtEnds(1, k));
  EXPECT_DOUBLE_EQ(s->methodSteps(kFugro05).plugFriction(2, k),
                   s->methodSteps(kFugro05).unitFrictionAtEnds(2, k));
  EXPECT_EQ(s->methodSteps(kUwa05).plugFriction(1, k), 0.0);
  EXPECT_EQ(s->run.report.buffer(), "");
}

TEST(ConeMethodClayFriction, SensitivityYieldStressRatioAndDistanceToTheTip) {
  auto s = clayState();
  setPileLength(*s, 20);
  const int k = 1;  // h = 20 m: h / R* = 20000 / 500 = 40
  s->grid.segmentProperty(k, 8) = 50;
  s->grid.segmentProperty(k, 9) = 25;   // St = 2
  s->grid.segmentProperty(k, 10) = 2;   // YSR
  s->grid.segmentProperty(k, 11) = 30;  // delta = 20
  s->stresses.verticalStress(1, k) = 100;
  s->stresses.verticalStress(2, k) = 120;
  coneMethodClayFriction(s->input, s->grid, s->stresses, s->methodSteps(kIcp05), s->run.report, k);
  // Kc = (2 - 0.625 x 0.30103) x 2^0.42 x 40^-0.2 = 1.811856 x 1.337928 x 0.478176 = 1.1591625
  // tan(20 / 57.2958) = 0.3639701
  // 0.8 x 100 x 1.1591625 x 0.3639701 = 33.752040; with 120: 40.502448
  EXPECT_NEAR(s->methodSteps(kIcp05).plugFriction(1, k), 33.752040, 1.0E-5);
  EXPECT_NEAR(s->methodSteps(kIcp05).plugFriction(2, k), 40.502448, 1.0E-5);
}

TEST(ConeMethodClayFriction, EnglishDistanceIsInInches) {
  auto s = makeSegmentGrid(kEnglish, 10, 1.0);
  s->input.pile.outsideDiameter = 12;  // R* = 6 in
  setPileLength(*s, 5);
  s->run.report.openBuffer();
  const int k = 1;  // h = 5 ft = 60 in: h / R* = 10
  s->grid.segmentProperty(k, 8) = 1;
  s->grid.segmentProperty(k, 9) = 1;
  s->grid.segmentProperty(k, 10) = 1;
  s->grid.segmentProperty(k, 11) = 30;  // delta = 20
  s->stresses.verticalStress(1, k) = 1;
  s->stresses.verticalStress(2, k) = 1;
  coneMethodClayFriction(s->input, s->grid, s->stresses, s->methodSteps(kUwa05), s->run.report, k);
  // Kc = 2 x 10^-0.2 = 2 x 0.6309573 = 1.2619147; 0.8 x 1 x 1.2619147 x 0.3639701 = 0.3674394
  EXPECT_NEAR(s->methodSteps(kUwa05).unitFrictionAtEnds(1, k), 0.3674394, 1.0E-6);
}

TEST(ConeMethodClayFriction, NegativePlasticIndexWritesTheErrorLineAndGoesOnAt34Degrees) {
  auto s = clayState();
  const int k = 10;
  s->grid.segmentProperty(k, 8) = 60;
  s->grid.segmentProperty(k, 9) = 60;
  s->grid.segmentProperty(k, 10) = 1;
  s->grid.segmentProperty(k, 11) = -1;
  s->stresses.verticalStress(1, k) = 40;
  s->stresses.verticalStress(2, k) = 50;
  coneMethodClayFriction(s->input, s->grid, s->stresses, s->methodSteps(kUwa05), s->run.report, k);
  EXPECT_EQ(s->run.report.buffer(), " ERROR - NO DATA FOUND FOR PLASTIC INDEX.\n");
  // 0.8 x 50 x 1.3195079 x tan(34 / 57.2958) = 0.8 x 50 x 1.3195079 x 0.6745082 = 35.600757
  EXPECT_NEAR(s->methodSteps(kUwa05).unitFrictionAtEnds(2, k), 35.600757, 1.0E-5);
  coneMethodClayFriction(s->input, s->grid, s->stresses, s->methodSteps(kUwa05), s->run.report, k);
  EXPECT_EQ(s->run.report.buffer(),
            " ERROR - NO DATA FOUND FOR PLASTIC INDEX.\n"
            " ERROR - NO DATA FOUND FOR PLASTIC INDEX.\n");
}

TEST(ConeMethodClayFriction, BottomStressGetsItsFloor) {
  auto s = clayState();
  const int k = 3;
  s->grid.segmentProperty(k, 8) = 60;
  s->grid.segmentProperty(k, 9) = 60;
  s->grid.segmentProperty(k, 10) = 1;
  s->stresses.verticalStress(2, k) = 0;
  coneMethodClayFriction(s->input, s->grid, s->stresses, s->methodSteps(kUwa05), s->run.report, k);
  EXPECT_EQ(s->stresses.verticalStress(2, k), 1.0E-10);
}

// ---- Per-step stage -------------------------------------------------------------------------

// SI, D = 1000 mm (P = 3.14159 m), three 1 m segments, L = 3 m: four steps at 0, 1, 2, 3 m.
// Unit friction at the segment ends: (0, 10), (10, 20), (30, 40).
std::unique_ptr<AnalysisState> stepState() {
  auto s = makeSegmentGrid(kSI, 3, 1.0);
  s->input.pile.outsideDiameter = 1000;
  setPileLength(*s, 3);
  const double ends[3][2] = {{0, 10}, {10, 20}, {30, 40}};
  for (const Method m : {kNgi05, kIcp05, kFugro05, kUwa05}) {
    for (int k = 1; k <= 3; ++k) {
      s->methodSteps(m).unitFrictionAtEnds(1, k) = ends[k - 1][0];
      s->methodSteps(m).unitFrictionAtEnds(2, k) = ends[k - 1][1];
    }
  }
  s->grid.segmentProperty(2, 15) = 0.5;
  s->grid.segmentProperty(3, 15) = 0.8;
  return s;
}

constexpr double kP = 3.14159;

TEST(ComputeConeStepValues, InterpolatesAtTheStepsAndIntegratesOverTheLengthIncrement) {
  auto s = stepState();
  computeConeStepValues(s->input, s->grid, s->steps, s->methodSteps(kUwa05));
  // A step at a segment bottom belongs to the segment above: 0, 10, 20, 40.
  const double unit[] = {0, 10, 20, 40};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_DOUBLE_EQ(s->steps.unitFrictionAtStep(i), unit[i - 1]) << i;
    EXPECT_DOUBLE_EQ(s->methodSteps(kUwa05).unitFriction(i), unit[i - 1]) << i;
    EXPECT_DOUBLE_EQ(s->steps.stepDepth(i), i - 1.0) << i;
  }
  EXPECT_DOUBLE_EQ(s->steps.stepDepth(5), 4.0);
  // Increments (u1 + u2) / 2 x 1 x P: 5P = 15.70795, 15P = 47.12385, 30P = 94.2477.
  EXPECT_NEAR(s->steps.skinFrictionIncrement(2), 5 * kP, 1.0E-9);
  EXPECT_NEAR(s->steps.skinFrictionIncrement(3), 15 * kP, 1.0E-9);
  EXPECT_NEAR(s->steps.skinFrictionIncrement(4), 30 * kP, 1.0E-9);
  // Unfactored sums kept for the load-settlement analysis: 5P, 20P, 50P.
  EXPECT_NEAR(s->methodSteps(kUwa05).settlementSkinFriction(2), 5 * kP, 1.0E-9);
  EXPECT_NEAR(s->methodSteps(kUwa05).settlementSkinFriction(3), 20 * kP, 1.0E-9);
  EXPECT_NEAR(s->methodSteps(kUwa05).settlementSkinFriction(4), 50 * kP, 1.0E-9);
  // Factored with the LRFD factor of segment i; step 4 lies below the grid and takes segment 3's:
  // 5P x 0.5 = 2.5P; + 15P x 0.8 = 14.5P; + 30P x 0.8 = 38.5P.
  EXPECT_EQ(s->methodSteps(kUwa05).skinFriction(1), 0.0);
  EXPECT_NEAR(s->methodSteps(kUwa05).skinFriction(2), 2.5 * kP, 1.0E-9);
  EXPECT_NEAR(s->methodSteps(kUwa05).skinFriction(3), 14.5 * kP, 1.0E-9);
  EXPECT_NEAR(s->methodSteps(kUwa05).skinFriction(4), 38.5 * kP, 1.0E-9);
  EXPECT_NEAR(s->steps.factoredSkinFrictionAtStep(4), 38.5 * kP, 1.0E-9);
}

TEST(ComputeConeStepValues, ReducedResistanceSwitchChoosesTheSettlementColumn) {
  auto s = stepState();
  s->input.reducedResistanceSwitch = 1;
  computeConeStepValues(s->input, s->grid, s->steps, s->methodSteps(kNgi05));
  EXPECT_NEAR(s->methodSteps(kNgi05).settlementSkinFriction(4), 38.5 * kP, 1.0E-9);

  auto t = stepState();
  t->input.reducedResistanceSwitch = 2;  // neither: the column is left as it was
  t->methodSteps(kNgi05).settlementSkinFriction(4) = -1;
  computeConeStepValues(t->input, t->grid, t->steps, t->methodSteps(kNgi05));
  EXPECT_EQ(t->methodSteps(kNgi05).settlementSkinFriction(4), -1.0);
  EXPECT_NEAR(t->methodSteps(kNgi05).skinFriction(4), 38.5 * kP, 1.0E-9);
}

TEST(ComputeConeStepValues, NoFrictionAboveTheZeroFrictionLength) {
  auto s = stepState();
  s->input.pile.zeroFrictionLength = 1.5;
  computeConeStepValues(s->input, s->grid, s->steps, s->methodSteps(kFugro05));
  // Steps at 0 and 1 m are above 1.5 m: 0; the increment to step 3 is (0 + 20) / 2 x P = 10P.
  EXPECT_EQ(s->steps.unitFrictionAtStep(2), 0.0);
  EXPECT_DOUBLE_EQ(s->steps.unitFrictionAtStep(3), 20.0);
  EXPECT_NEAR(s->steps.skinFrictionIncrement(3), 10 * kP, 1.0E-9);

  auto t = stepState();
  t->input.pile.zeroFrictionLength = 1.0;  // a step exactly at the length keeps its friction
  computeConeStepValues(t->input, t->grid, t->steps, t->methodSteps(kFugro05));
  EXPECT_DOUBLE_EQ(t->steps.unitFrictionAtStep(2), 10.0);
}

TEST(ComputeConeStepValues, BatteredPileStepsDownByTheVerticalIncrement) {
  auto s = stepState();
  s->grid.verticalIncrement = 0.5;
  computeConeStepValues(s->input, s->grid, s->steps, s->methodSteps(kIcp05));
  // Depths 0, 0.5, 1.0, 1.5: unit friction 0, 5, 10, 15; increments still over dL = 1:
  // 2.5P, 7.5P, 12.5P, factored by 0.5, 0.8, 0.8: 1.25P + 6P + 10P = 17.25P.
  EXPECT_DOUBLE_EQ(s->steps.unitFrictionAtStep(2), 5.0);
  EXPECT_DOUBLE_EQ(s->steps.unitFrictionAtStep(4), 15.0);
  EXPECT_DOUBLE_EQ(s->steps.stepDepth(4), 1.5);
  EXPECT_NEAR(s->methodSteps(kIcp05).skinFriction(4), 17.25 * kP, 1.0E-9);
}

TEST(ComputeConeStepValues, OneStepLeavesEveryCumulativeValueZero) {
  auto s = stepState();
  setPileLength(*s, 0.5);  // int(0.5 + 1.0E-6) + 1 = 1 step
  computeConeStepValues(s->input, s->grid, s->steps, s->methodSteps(kUwa05));
  EXPECT_EQ(s->grid.stepCount, 1);
  EXPECT_EQ(s->methodSteps(kUwa05).skinFriction(1), 0.0);
  EXPECT_EQ(s->steps.unitFrictionAtStep(1), 0.0);
}

}  // namespace
}  // namespace quarn
