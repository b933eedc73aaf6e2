// NGI-05 shaft friction: the sand factors, the clay alpha rules and the stored floors.
#include <gtest/gtest.h>

#include <string>

#include "capacity/capacity.hpp"
#include "support/segment_grid.hpp"

namespace quarn {
namespace {

using test::makeSegmentGrid;
using test::setPileLength;

// 20 segments of 1 m (1 ft), L = 10, D = 1000 mm; segment 3 is sand from 2 to 3 (z / L = 0.2),
// with sigma'v 20 at its top and 30 at its bottom; every other segment is clay without strength.
std::unique_ptr<AnalysisState> sandState(int unitSystem, double qc) {
  auto s = makeSegmentGrid(unitSystem, 20, 1.0);
  s->input.pile.outsideDiameter = 1000;
  setPileLength(*s, 10);
  for (int k = 1; k <= 20; ++k) s->grid.segmentProperty(k, 1) = 2;
  s->grid.segmentProperty(3, 1) = 1;
  s->grid.segmentProperty(3, 12) = qc;
  s->stresses.verticalStress(1, 3) = 20;
  s->stresses.verticalStress(2, 3) = 30;
  return s;
}

// Loose sand: qc = 100 kPa is below 22 sqrt(100 x 20) = 983.9, so Dr is the floor 0.20001 at
// both ends: F_Dr = 2.1 x 0.10001^1.7 = 0.0419076.
// F_sig = (20 / 100)^0.25 = 0.6687403 at the top, (30 / 100)^0.25 = 0.7400828 at the bottom.
// Open-ended pile in tension, steel: all other factors 1:
//   top 100 x 0.2 x 0.6687403 x 0.0419076 = 0.5605065, bottom 0.6203024.
constexpr double kLooseTop = 0.5605065;
constexpr double kLooseBottom = 0.6203024;

TEST(ComputeNgi05, LooseSandTakesTheRelativeDensityFloor) {
  auto s = sandState(kSI, 100);
  s->input.pile.enhancedEndInsideDiameter = 960;
  s->input.loadingType = 1;
  computeNgi05(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kNgi05));
  EXPECT_NEAR(s->methodSteps(kNgi05).unitFrictionAtEnds(1, 3), kLooseTop, 1.0E-6);
  EXPECT_NEAR(s->methodSteps(kNgi05).unitFrictionAtEnds(2, 3), kLooseBottom, 1.0E-6);
  EXPECT_DOUBLE_EQ(s->methodSteps(kNgi05).plugFriction(2, 3),
                   s->methodSteps(kNgi05).unitFrictionAtEnds(2, 3));
}

TEST(ComputeNgi05, ClosedEndedInCompressionIs208TimesOpenEndedInTension) {
  auto s = sandState(kSI, 100);
  computeNgi05(
      s->input, s->grid, s->stresses, s->steps,
      s->methodSteps(kNgi05));  // Di = 0: F_tip 1.6; compression: F_load 1.3; 1.6 x 1.3 = 2.08
  // 2.08 x 0.5605065 = 1.1658534; 2.08 x 0.6203024 = 1.2902289
  EXPECT_NEAR(s->methodSteps(kNgi05).unitFrictionAtEnds(1, 3), 1.1658534, 1.0E-6);
  EXPECT_NEAR(s->methodSteps(kNgi05).unitFrictionAtEnds(2, 3), 1.2902289, 1.0E-6);
}

TEST(ComputeNgi05, TimberAndConcreteTakeTheMaterialFactor) {
  for (int pileType : {2, 3}) {
    auto s = sandState(kSI, 100);
    s->input.pile.pileType = pileType;
    s->input.pile.enhancedEndInsideDiameter = 960;
    s->input.loadingType = 1;
    computeNgi05(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kNgi05));
    // 1.2 x 0.6203024 = 0.7443628
    EXPECT_NEAR(s->methodSteps(kNgi05).unitFrictionAtEnds(2, 3), 0.7443628, 1.0E-6) << pileType;
  }
}

TEST(ComputeNgi05, DenseSandDensityFromTheConeResistance) {
  auto s = sandState(kSI, 10000);
  s->stresses.verticalStress(2, 3) = 100;
  s->input.pile.enhancedEndInsideDiameter = 960;
  s->input.loadingType = 1;
  computeNgi05(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kNgi05));
  // Dr = 0.4 ln(10000 / (22 sqrt(100 x 100))) = 0.4 ln(4.5454545) = 0.6056511
  // F_Dr = 2.1 x 0.5056511^1.7 = 0.6588187; F_sig = 1; f = 100 x 0.2 x 0.6588187 = 13.176374
  EXPECT_NEAR(s->methodSteps(kNgi05).unitFrictionAtEnds(2, 3), 13.176374, 1.0E-5);
}

TEST(ComputeNgi05, EnglishFloorAndTheStoredTopStress) {
  auto s = sandState(kEnglish, 100);  // 100 psf = 0.1 ksf: below the threshold
  s->input.pile.outsideDiameter = 24;
  s->input.pile.enhancedEndInsideDiameter = 22;
  s->input.loadingType = 1;
  s->stresses.verticalStress(1, 3) = 0.5;
  s->stresses.verticalStress(2, 3) = 0.5;
  s->grid.segmentProperty(1, 1) = 1;  // the first segment is sand too, with its top at the surface
  s->grid.segmentProperty(1, 12) = 100;
  s->stresses.verticalStress(1, 1) = 0;
  s->stresses.verticalStress(2, 1) = 0.1;
  computeNgi05(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kNgi05));
  // Dr = 0.200001: F_Dr = 2.1 x 0.100001^1.7 = 0.0419012; F_sig = (0.5 / 2.0885546)^0.25 =
  // 0.6994892 f = 2.0885546 x 0.2 x 0.6994892 x 0.0419012 = 0.0122429
  EXPECT_NEAR(s->methodSteps(kNgi05).unitFrictionAtEnds(1, 3), 0.0122429, 1.0E-7);
  // The first segment: z / L = 0, no friction; its top stress is stored back at 1.0E-8.
  EXPECT_EQ(s->methodSteps(kNgi05).unitFrictionAtEnds(1, 1), 0.0);
  EXPECT_EQ(s->methodSteps(kNgi05).unitFrictionAtEnds(2, 1), 0.0);
  EXPECT_EQ(s->stresses.verticalStress(1, 1), 1.0E-8);
  EXPECT_EQ(s->stresses.verticalStress(1, 3), 0.5);
}

TEST(ComputeNgi05, SiLeavesTheTopStressOfTheFirstSegmentAtZero) {
  auto s = sandState(kSI, 100);
  s->grid.segmentProperty(1, 1) = 1;
  s->grid.segmentProperty(1, 12) = 100;
  s->stresses.verticalStress(2, 1) = 10;
  computeNgi05(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kNgi05));
  EXPECT_EQ(s->stresses.verticalStress(1, 1), 0.0);
  EXPECT_EQ(s->methodSteps(kNgi05).unitFrictionAtEnds(1, 1), 0.0);
}

// ---- Clay ---------------------------------------------------------------------------------

struct NgiClayCase {
  const char* name;
  int unitSystem;
  double insideDiameter;
  double su, remolded, sigma, plasticityIndex;
  double outside;  // expected unitFrictionAtEnds
  double plug;     // expected slot 5 (friction of the soil plug)
};

class NgiClay : public ::testing::TestWithParam<NgiClayCase> {};

TEST_P(NgiClay, AlphaRules) {
  const NgiClayCase& c = GetParam();
  auto s = makeSegmentGrid(c.unitSystem, 20, 1.0);
  s->input.pile.outsideDiameter = c.unitSystem == kEnglish ? 24 : 1000;
  s->input.pile.enhancedEndInsideDiameter = c.insideDiameter;
  setPileLength(*s, 10);
  const int k = 5;
  s->grid.segmentProperty(k, 1) = 2;
  s->grid.segmentProperty(k, 8) = c.su;
  s->grid.segmentProperty(k, 9) = c.remolded;
  s->grid.segmentProperty(k, 11) = c.plasticityIndex;
  s->stresses.verticalStress(1, k) =
      c.sigma / 2;  // the clay rule uses the bottom stress at both ends
  s->stresses.verticalStress(2, k) = c.sigma;
  computeNgi05(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kNgi05));
  for (int e = 1; e <= 2; ++e) {
    EXPECT_NEAR(s->methodSteps(kNgi05).unitFrictionAtEnds(e, k), c.outside, 1.0E-6) << e;
    EXPECT_NEAR(s->methodSteps(kNgi05).plugFriction(e, k), c.plug, 1.0E-6) << e;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NgiClay,
    ::testing::Values(
        // psi = 25 / 100 = 0.25, PI = 30: the middle rule with alpha = 0.32 x 20^0.3 = 0.7860659;
        // floor 0.06 x 100 x 18^0.33 = 15.573677; outside max(15.573677, 25 x 0.7860659) =
        // 19.651648; plug max(15.573677, 10 x 0.7860659) = 15.573677.
        NgiClayCase{"PsiQuarterPi30", kSI, 0, 25, 10, 100, 30, 19.651648, 15.573677},
        // psi = 0.2: f = 0.08 x 100 x 20^0.3 = 19.651648; the plug takes the same value.
        NgiClayCase{"LowPsi", kSI, 0, 20, 10, 100, 30, 19.651648, 19.651648},
        // PI 10 or less is taken as 10.000001: 0.08 x 100 x (1.0E-6)^0.3 = 0.1267915.
        NgiClayCase{"LowPsiLowIndex", kSI, 0, 20, 10, 100, 8, 0.1267915, 0.1267915},
        // psi = 2: alpha = 0.5 / 2^0.3 = 0.4061262; 200 x alpha = 81.225240; 80 x alpha
        // = 32.490096. SI has no open-ended factor.
        NgiClayCase{"HighPsi", kSI, 960, 200, 80, 100, 30, 81.225240, 32.490096},
        // English, open-ended: F = 0.8 + 0.2 sqrt(2) = 1.0828427; 1.0828427 x 4 x 0.4061262 =
        // 1.7590832; 1.0828427 x 1.6 x 0.4061262 = 0.7036333.
        NgiClayCase{"EnglishOpenEndedFactor", kEnglish, 22, 4, 1.6, 2, 30, 1.7590832, 0.7036333},
        // English, closed-ended: F = 1: 4 x 0.4061262 = 1.6245048.
        NgiClayCase{"EnglishClosedEnded", kEnglish, 0, 4, 1.6, 2, 30, 1.6245048, 0.6498019}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ComputeNgi05, ClayBottomStressGetsItsFloor) {
  auto s = makeSegmentGrid(kSI, 3, 1.0);
  s->input.pile.outsideDiameter = 1000;
  setPileLength(*s, 2);
  for (int k = 1; k <= 3; ++k) s->grid.segmentProperty(k, 1) = 2;
  computeNgi05(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kNgi05));
  EXPECT_EQ(s->stresses.verticalStress(2, 1), 1.0E-10);
}

TEST(ComputeNgi05, FillsTheStepsAndSettlementColumnSix) {
  auto s = makeSegmentGrid(kSI, 3, 1.0);
  s->input.pile.outsideDiameter = 1000;
  setPileLength(*s, 2);
  for (int k = 1; k <= 3; ++k) {
    s->grid.segmentProperty(k, 1) = 2;
    s->grid.segmentProperty(k, 8) = 20;
    s->grid.segmentProperty(k, 11) = 30;
    s->stresses.verticalStress(2, k) = 100;
  }
  computeNgi05(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kNgi05));
  // Every segment 19.651648 (psi 0.2); increments 19.651648 x 1 x 3.14159 = 61.737422 each.
  EXPECT_NEAR(s->methodSteps(kNgi05).settlementSkinFriction(3), 2 * 61.737422, 1.0E-4);
  EXPECT_NEAR(s->methodSteps(kNgi05).skinFriction(3), 2 * 61.737422, 1.0E-4);
}

}  // namespace
}  // namespace quarn
