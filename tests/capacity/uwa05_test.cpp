// UWA-05 shaft friction in sand (effective area ratio, distance to the tip, dilation, tension) and
// its clay segments through the cone-method clay rule.
#include <gtest/gtest.h>

#include <string>

#include "capacity/capacity.hpp"
#include "support/segment_grid.hpp"

namespace quarn {
namespace {

using test::makeSegmentGrid;
using test::setPileLength;

// SI, D = 1000 mm, 1 m segments, L = 10 m. Sand segment k with phi = 35
// (tan(30 / 57.2958) = 0.5773500), sigma'v 80 at its top and 90 at its bottom.
std::unique_ptr<AnalysisState> sandState(int k, double insideDiameter, double qc) {
  return test::coneSandCase(k, insideDiameter, qc, 35);
}

// Dilation with qc = 10000 kPa: qn = 100 / sqrt(0.8) = 111.803399 at the top (105.409255 at the
// bottom); G = 185 x 10000 / qn^0.75 = 53805.971 (56235.773); 0.08 G / 1000 = 4.3044777
// (4.4988618).

TEST(ComputeUwa05, ClosedEndedHasAreaRatioOne) {
  auto s = sandState(1, 0, 10000);  // Di = 0: FFR = 0^0.2 = 0, Ar = 1; h / D = 10000 / 1000 = 10
  computeUwa05(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kUwa05), s->run.report);
  // sigma'rc = 0.03 x 10000 x 1 / sqrt(10) = 94.868330
  // top 0.5773500 x (94.868330 + 4.3044777) = 57.257422; bottom with 4.4988618: 57.369650
  EXPECT_NEAR(s->methodSteps(kUwa05).unitFrictionAtEnds(1, 1), 57.257422, 1.0E-5);
  EXPECT_NEAR(s->methodSteps(kUwa05).unitFrictionAtEnds(2, 1), 57.369650, 1.0E-5);
  EXPECT_DOUBLE_EQ(s->methodSteps(kUwa05).plugFriction(2, 1),
                   s->methodSteps(kUwa05).unitFrictionAtEnds(2, 1));
}

TEST(ComputeUwa05, BelowTheTipHOverDIsTwo) {
  auto s = sandState(15, 0, 10000);
  computeUwa05(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kUwa05), s->run.report);
  // sigma'rc = 300 / sqrt(2) = 212.132034; 0.5773500 x (212.132034 + 4.3044777) = 124.959624
  EXPECT_NEAR(s->methodSteps(kUwa05).unitFrictionAtEnds(1, 15), 124.959624, 1.0E-5);
  EXPECT_NEAR(s->methodSteps(kUwa05).unitFrictionAtEnds(2, 15), 125.071852, 1.0E-5);
}

TEST(ComputeUwa05, SandWithoutAnAngleHasNoFrictionRatherThanANegativeOne) {
  // phi 0: tan(-5 deg) = -0.0874886 gave -0.0874886 x (94.868330 + 4.3044777) = -8.676493 kPa
  // at the top of segment 1. The interface angle is now max(0, phi - 5) = 0.
  auto s = sandState(1, 0, 10000);
  s->grid.segmentProperty(1, 4) = 0;
  computeUwa05(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kUwa05), s->run.report);
  EXPECT_EQ(s->methodSteps(kUwa05).unitFrictionAtEnds(1, 1), 0.0);
  EXPECT_EQ(s->methodSteps(kUwa05).unitFrictionAtEnds(2, 1), 0.0);
}

TEST(ComputeUwa05, OpenEndedEffectiveAreaRatio) {
  auto s = sandState(1, 960, 10000);
  computeUwa05(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kUwa05), s->run.report);
  // FFR = (0.96 / 1.5)^0.2 = 0.9146101; Ar = 1 - 0.9146101 x 0.96^2 = 0.1570953;
  // Ar^0.3 = 0.5739169; sigma'rc = 94.868330 x 0.5739169 = 54.446534;
  // 0.5773500 x (54.446534 + 4.3044777) = 33.919898
  EXPECT_NEAR(s->methodSteps(kUwa05).unitFrictionAtEnds(1, 1), 33.919898, 1.0E-5);
}

TEST(ComputeUwa05, ConeResistanceFromTheBlowCount) {
  auto s = sandState(1, 0, 0);
  s->grid.segmentProperty(1, 10) = 20;  // qc = 2.8 x 100 x 20 = 5600 kPa
  computeUwa05(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kUwa05), s->run.report);
  // sigma'rc = 0.03 x 5600 / sqrt(10) = 53.126265; qn = 56 / sqrt(0.8) = 62.609903;
  // G = 185 x 5600 / 62.609903^0.75 = 46545.476; dilation 3.7236381;
  // 0.5773500 x (53.126265 + 3.7236381) = 32.822292
  EXPECT_NEAR(s->methodSteps(kUwa05).unitFrictionAtEnds(1, 1), 32.822292, 1.0E-5);
}

TEST(ComputeUwa05, NoConeResistanceGivesNoFriction) {
  auto s = sandState(1, 0, 0);  // no qc, no profile, no blow count
  computeUwa05(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kUwa05), s->run.report);
  EXPECT_EQ(s->methodSteps(kUwa05).unitFrictionAtEnds(1, 1), 0.0);
  EXPECT_EQ(s->methodSteps(kUwa05).unitFrictionAtEnds(2, 1), 0.0);
  EXPECT_EQ(s->methodSteps(kUwa05).skinFriction(2), 0.0);
}

TEST(ComputeUwa05, TensionIsThreeQuartersOfCompression) {
  auto s = sandState(1, 0, 10000);
  s->input.loadingType = 1;
  s->input.tensionReductionFactor = 0.5;  // not used by this method
  computeUwa05(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kUwa05), s->run.report);
  // 0.75 x 57.257422 = 42.943067; 0.75 x 57.369650 = 43.027238
  EXPECT_NEAR(s->methodSteps(kUwa05).unitFrictionAtEnds(1, 1), 42.943067, 1.0E-5);
  EXPECT_NEAR(s->methodSteps(kUwa05).unitFrictionAtEnds(2, 1), 43.027238, 1.0E-5);
}

TEST(ComputeUwa05, EnglishDistanceOverDiameterInInches) {
  // D = 24 in closed-ended, L = 10 ft; segment 1: h / D = 120 / 24 = 5; qc = 200000 psf = 200 ksf;
  // sigma'v = 1 ksf at both ends.
  auto s = test::englishSandSegmentOverClay();
  computeUwa05(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kUwa05), s->run.report);
  // sigma'rc = 0.03 x 200 / sqrt(5) = 2.6832816
  // qn = (200 / 2.0885546) / sqrt(1 / 2.0885546) = 138.390755; G = 185 x 200 / 138.390755^0.75
  // = 917.00439; dilation 917.00439 x 0.0031496 / 24 = 0.1203415
  // f = 0.5773500 x (2.6832816 + 0.1203415) = 1.6186719
  EXPECT_NEAR(s->methodSteps(kUwa05).unitFrictionAtEnds(1, 1), 1.6186719, 1.0E-6);
}

TEST(ComputeUwa05, ClayWithPlasticIndexTwelveAndAHalfBelowTheTip) {
  auto s = sandState(1, 0, 10000);
  s->run.report.openBuffer();
  const int k = 15;  // below the tip: h / R* = 8
  s->grid.segmentProperty(k, 8) = 60;
  s->grid.segmentProperty(k, 9) = 60;
  s->grid.segmentProperty(k, 10) = 1;
  s->grid.segmentProperty(k, 11) = 12.5;  // delta = 28
  s->stresses.verticalStress(1, k) = 40;
  s->stresses.verticalStress(2, k) = 50;
  s->input.loadingType = 1;  // no tension factor in clay
  computeUwa05(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kUwa05), s->run.report);
  // Kc = 2 x 8^-0.2 = 1.3195079; 0.8 x 40 x 1.3195079 x tan(28 / 57.2958) = 22.451024;
  // 0.8 x 50 x 1.3195079 x 0.5317092 = 28.063780
  EXPECT_NEAR(s->methodSteps(kUwa05).plugFriction(1, k), 22.451024, 1.0E-5);
  EXPECT_NEAR(s->methodSteps(kUwa05).plugFriction(2, k), 28.063780, 1.0E-5);
  EXPECT_EQ(s->run.report.buffer(), "");
}

TEST(ComputeUwa05, StepsAndSettlementColumnNine) {
  auto s = sandState(1, 0, 10000);
  s->input.reducedResistanceSwitch = 1;
  s->grid.segmentProperty(2, 15) = 0.5;
  computeUwa05(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kUwa05), s->run.report);
  // Step 1 at the top of segment 1, 57.257422; step 2 at its bottom, 57.369650; increment
  // (57.257422 + 57.369650) / 2 x 1 x 3.14159 = 180.055632, factored by segment 2's 0.5:
  // 90.027816.
  EXPECT_NEAR(s->steps.unitFrictionAtStep(1), 57.257422, 1.0E-5);
  EXPECT_NEAR(s->steps.unitFrictionAtStep(2), 57.369650, 1.0E-5);
  EXPECT_NEAR(s->methodSteps(kUwa05).skinFriction(2), 90.027816, 1.0E-5);
  EXPECT_NEAR(s->methodSteps(kUwa05).settlementSkinFriction(2), 90.027816, 1.0E-5);
}

}  // namespace
}  // namespace quarn
