#include <gtest/gtest.h>

#include <cmath>

#include "capacity/capacity.hpp"
#include "capacity/revised_lambda.hpp"
#include "support/segment_column.hpp"

namespace quarn {
namespace {

using test::makeSegmentColumn;
using test::setSegments;
using test::setStress;

constexpr double kP = 3.14159;  // perimeter of the 1 ft (1 m) pile

// ---- Lambda ------------------------------------------------------------------------------------

TEST(RevisedLambdaCoefficient, LinesAndFloor) {
  EXPECT_EQ(revisedLambdaCoefficient(0, 1, 1), 0.0);  // mu 0: no friction at the surface
  // mu = 1: ln 1 = 0, so each line gives its constant
  EXPECT_DOUBLE_EQ(revisedLambdaCoefficient(1, 2, 5), 0.232);  // um / sigma'm exactly 0.4
  EXPECT_DOUBLE_EQ(revisedLambdaCoefficient(1, 1.9, 5), 0.178);
  // mu = e^2: 0.232 - 0.064 = 0.168; 0.178 - 0.032 = 0.146
  EXPECT_NEAR(revisedLambdaCoefficient(std::exp(2.0), 1, 1), 0.168, 1e-12);
  EXPECT_NEAR(revisedLambdaCoefficient(std::exp(2.0), 0.1, 1), 0.146, 1e-12);
  // mu = e^10: 0.232 - 0.32 < 0.14
  EXPECT_DOUBLE_EQ(revisedLambdaCoefficient(std::exp(10.0), 1, 1), 0.14);
}

// ---- Means over depth and the zero-friction walk -----------------------------------------------

// Three clay segments of 1 ft (su 1, 2, 3), stress 0 - 0.1 - 0.2 - 0.3 kip/ft2, a pile so
// flexible (E 1.0E-6 psi) that lambda sits at its floor 0.14, and the top 1 ft without friction.
TEST(RevisedLambdaMeans, ZeroFrictionSegmentsKeepTheirStress) {
  auto s = makeSegmentColumn(3, 1.0);
  s->grid.stepCount = 4;
  s->input.pile.elasticModulus = 1.0E-6;
  s->input.pile.zeroFrictionLength = 1.0;
  setSegments(*s, 1, 3, {{1, 2}});
  for (int k = 1; k <= 3; ++k) {
    s->grid.segmentProperty(k, 8) = k;
    setStress(*s, k, 0.1 * (k - 1), 0.1 * k);
  }
  computeRevisedLambda(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kRevisedLambda));
  // step 2, z = 1: um = u(1) = 0 (zero friction), mu = 0, total 0; f 0 repeats step 1's 0
  EXPECT_EQ(s->methodSteps(kRevisedLambda).unitFriction(2), 0.0);
  EXPECT_EQ(s->methodSteps(kRevisedLambda).skinFriction(2), 0.0);
  // step 3, z = 2: sigma'm = (0.05 + 0.5 (0.1 + 0.2) 1) / 2 = 0.1; um = (0 + 2 * 1) / 2 = 1
  //   Q = 0.14 (2 * 1 + 0.1) P 2 = 0.588 P; f = 0.588
  EXPECT_NEAR(s->methodSteps(kRevisedLambda).unitFriction(3), 0.588, 1e-9);
  EXPECT_NEAR(s->methodSteps(kRevisedLambda).skinFriction(3), 0.588 * kP, 1e-9);
  // step 4, z = 3: sigma'm = (0.05 + 0.15 + 0.25) / 3 = 0.15; um = (0 + 2 + 3) / 3 = 5/3
  //   Q = 0.14 (10/3 + 0.15) P 3 = 1.463 P; f = 1.463 - 0.588 = 0.875
  EXPECT_NEAR(s->methodSteps(kRevisedLambda).unitFriction(4), 0.875, 1e-9);
  EXPECT_NEAR(s->methodSteps(kRevisedLambda).skinFriction(4), 1.463 * kP, 1e-9);
  EXPECT_NEAR(s->methodSteps(kRevisedLambda).settlementSkinFriction(4), 1.463 * kP, 1e-9);
  EXPECT_DOUBLE_EQ(s->steps.lambdaFrictionLimitAtStep(4), kNoLimit);
}

TEST(RevisedLambdaMeans, SandResistanceIsKSigmaTanPhi) {
  auto s = makeSegmentColumn(2, 1.0);
  s->input.pile.elasticModulus = 1.0E-6;     // lambda 0.14
  setSegments(*s, 1, 2, {{2, 0}, {4, 30}});  // K 0 counts as 1.0
  setStress(*s, 1, 0.2, 0.4);
  computeRevisedLambda(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kRevisedLambda));
  // step 2, z = 1: u = 0.5 * 1.0 * (0.2 + 0.4) tan 30 = 0.3 tan 30 = 0.1732051;
  //   sigma'z = 0.4, sigma'm = 0.3; Q = 0.14 (2 u + 0.3) P; f = Q / P
  const double u = 0.3 * std::tan(30 / 57.2958);
  EXPECT_NEAR(s->methodSteps(kRevisedLambda).unitFriction(2), 0.14 * (2 * u + 0.3), 1e-12);
}

// ---- Falling total, tension factor and LRFD ----------------------------------------------------

// Segment 1 clay su 1 kip/ft2, segments 2 to 4 sand with phi 0 (no resistance), no stress, a
// 1 ft pile with a 1 ft2 tip area (144 in2) and E 1000 psi. The mean resistance falls as 1/z,
// sigma'm is 0 (um / sigma'm infinite: the 0.232 line) and mu grows as z:
//   step 2, z 1: um 1,   mu = 3141.59 * 12 * 1 * 1 / (144 * 1000 * 0.1) = 2.6179917,
//                lambda = 0.232 - 0.032 ln 2.6179917 = 0.2012030, Q = 2 lambda P = 0.4024059 P
//   step 3, z 2: um 1/2, mu = 5.2359833, lambda = 0.1790223, Q = 2 lambda P = 0.3580445 P
//   step 4, z 3: um 1/3, mu = 7.8539750, lambda = 0.1660474, Q = 2 lambda P = 0.3320947 P
class RevisedLambdaFallingTotal : public ::testing::Test {
 protected:
  void SetUp() override {
    s = makeSegmentColumn(4, 1.0);
    s->input.pile.tipArea = 1.0;
    s->input.pile.elasticModulus = 1000;
    setSegments(*s, 1, 1, {{1, 2}, {8, 1.0}});
    setSegments(*s, 2, 4, {{4, 0}});
  }
  std::unique_ptr<AnalysisState> s;
};

TEST_F(RevisedLambdaFallingTotal, FallingTotalRepeatsThePreviousUnitFriction) {
  computeRevisedLambda(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kRevisedLambda));
  EXPECT_EQ(s->methodSteps(kRevisedLambda).unitFriction(1), 0.0);  // z = 0: mu 0, lambda 0
  EXPECT_NEAR(s->methodSteps(kRevisedLambda).unitFriction(2), 0.4024059, 1e-7);
  // Q of steps 3 and 4 lies below the running total: 0.4024059 again each time
  EXPECT_NEAR(s->methodSteps(kRevisedLambda).unitFriction(3), 0.4024059, 1e-7);
  EXPECT_NEAR(s->methodSteps(kRevisedLambda).unitFriction(4), 0.4024059, 1e-7);
  EXPECT_NEAR(s->methodSteps(kRevisedLambda).skinFriction(4), 3 * 0.4024059 * kP,
              1e-6);  // 3.7925833
}

TEST_F(RevisedLambdaFallingTotal, TensionFactorScalesTheRunningTotal) {
  s->input.loadingType = 1;
  s->input.tensionReductionFactor = 0.5;
  computeRevisedLambda(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kRevisedLambda));
  // step 2, nothing limited or repeated: C(2) = 0.5 (0 + 0.4024059 P)
  EXPECT_NEAR(s->methodSteps(kRevisedLambda).skinFriction(2), 0.5 * 0.4024059 * kP,
              1e-6);  // 0.6320972
  EXPECT_NEAR(s->methodSteps(kRevisedLambda).unitFriction(2), 0.2012030, 1e-7);
  // From step 3 the compression total falls and repeats 0.4024059 (Cc = 0.8048118 P, then
  // 1.2072177 P), so the tension total is half of it: 0.4024059 P and 0.6036089 P, and the unit
  // friction half of 0.4024059. Following the reduced total alone gave 0.5 Q(j) there:
  // 0.1790223 P = 0.5624145 and 0.1660474 P = 0.5216527, a tension capacity that fell with
  // depth while the compression capacity grew.
  EXPECT_NEAR(s->methodSteps(kRevisedLambda).skinFriction(3), 0.4024059 * kP, 1e-6);  // 1.2641944
  EXPECT_NEAR(s->methodSteps(kRevisedLambda).skinFriction(4), 0.6036089 * kP, 1e-6);  // 1.8962916
  EXPECT_NEAR(s->methodSteps(kRevisedLambda).unitFriction(3), 0.2012030, 1e-7);
  EXPECT_NEAR(s->methodSteps(kRevisedLambda).unitFriction(4), 0.2012030, 1e-7);
}

TEST_F(RevisedLambdaFallingTotal, TensionWithALimitStaysTheFactorTimesTheCompressionTotal) {
  s->input.loadingType = 1;
  s->input.tensionReductionFactor = 0.5;
  s->grid.segmentProperty(3, 6) = 0.1;
  computeRevisedLambda(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kRevisedLambda));
  // step 3: tension f = 0.3580445 - 0.2012030 = 0.1568415, limited to 0.1; compression repeats
  //   0.4024059, limited to 0.1: Cc(3) = 0.5024059 P; C(3) = 0.5 Cc(3) = 0.2512030 P = 0.7891823.
  //   Reducing the running total again gave 0.5 (0.2012030 P + 0.1 P) = 0.1506015 P = 0.4731281.
  EXPECT_NEAR(s->methodSteps(kRevisedLambda).skinFriction(3), 0.2512030 * kP, 1e-6);
  EXPECT_NEAR(s->methodSteps(kRevisedLambda).unitFriction(3), 0.05, 1e-12);
  // step 4 (no limit): the compression total falls, repeats 0.1: Cc(4) = 0.6024059 P, C(4) =
  //   0.3012030 P.
  EXPECT_NEAR(s->methodSteps(kRevisedLambda).skinFriction(4), 0.3012030 * kP, 1e-6);
}

// A limit of 0.001 kip/ft2 at steps 3 and 4 and an LRFD friction factor of 0.5 at step 2.
// Reducing the running total at every limited step made it fall:
//   C(3) = 0.5 (0.2012030 + 0.001) P = 0.1011015 P, C(4) = 0.5 (0.1011015 + 0.001) P
//   = 0.0510508 P, and the factored total CF(2) = 0.5 * 0.2012030 P = 0.1006015 P,
//   CF(3) = 0.1006015 P + (0.1011015 - 0.2012030) P = 0.0005 P,
//   CF(4) = 0.0005 P + (0.0510508 - 0.1011015) P = -0.0500507 P: a negative capacity.
TEST_F(RevisedLambdaFallingTotal, TensionTotalNeverFallsWhereTheLimitActs) {
  s->input.loadingType = 1;
  s->input.tensionReductionFactor = 0.5;
  setSegments(*s, 3, 4, {{6, 0.001}});
  setSegments(*s, 2, 2, {{15, 0.5}});
  computeRevisedLambda(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kRevisedLambda));
  // Compression alongside: Cc(2) = 0.4024059 P; steps 3 and 4 repeat 0.4024059, limited to
  //   0.001: Cc(3) = 0.4034059 P, Cc(4) = 0.4044059 P. Tension: C = 0.5 Cc: 0.2017030 P and
  //   0.2022030 P; CF(3) = 0.1006015 P + 0.0005 P = 0.1011015 P, CF(4) = 0.1016015 P.
  EXPECT_NEAR(s->methodSteps(kRevisedLambda).settlementSkinFriction(3), 0.2017030 * kP, 1e-6);
  EXPECT_NEAR(s->methodSteps(kRevisedLambda).settlementSkinFriction(4), 0.2022030 * kP, 1e-6);
  EXPECT_NEAR(s->methodSteps(kRevisedLambda).skinFriction(3), 0.1011015 * kP, 1e-6);
  EXPECT_NEAR(s->methodSteps(kRevisedLambda).skinFriction(4), 0.1016015 * kP, 1e-6);
  EXPECT_NEAR(s->methodSteps(kRevisedLambda).unitFriction(4), 0.0005, 1e-12);
}

TEST_F(RevisedLambdaFallingTotal, LrfdFactorsAndTheSettlementColumn) {
  setSegments(*s, 3, 4, {{15, 0.5}});
  computeRevisedLambda(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kRevisedLambda));
  const double c2 = 0.4024059 * kP;  // each step adds the same increment here
  EXPECT_NEAR(s->methodSteps(kRevisedLambda).skinFriction(4), c2 + 0.5 * c2 + 0.5 * c2, 1e-6);
  EXPECT_NEAR(s->methodSteps(kRevisedLambda).settlementSkinFriction(4), 3 * c2, 1e-6);
  s->input.reducedResistanceSwitch = 1;
  computeRevisedLambda(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kRevisedLambda));
  EXPECT_NEAR(s->methodSteps(kRevisedLambda).settlementSkinFriction(4), 2 * c2, 1e-6);
}

TEST(RevisedLambdaSI, FlexibilityInMillimetresAndKilopascals) {
  auto s = makeSegmentColumn(2, 1.0, kSI);
  s->input.pile.tipArea = 1.0;          // 1 000 000 mm2
  s->input.pile.elasticModulus = 1000;  // kPa
  setSegments(*s, 1, 2, {{1, 2}, {8, 1.0}});
  computeRevisedLambda(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kRevisedLambda));
  // z 1 m, um 1 kPa, sigma'm 0: mu = 3141590 * 1000 * 1 / (1e6 * 1000 * 2.54) = 1.2368465;
  // lambda = 0.232 - 0.032 ln 1.2368465 = 0.2251979; f = 2 lambda = 0.4503958
  EXPECT_NEAR(s->methodSteps(kRevisedLambda).unitFriction(2), 0.4503958, 1e-7);
}

}  // namespace
}  // namespace quarn
