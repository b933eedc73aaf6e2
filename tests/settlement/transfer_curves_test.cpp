#include "settlement/transfer_curves.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "settlement/settlement_fixture.hpp"

namespace quarn {
namespace {

using testing::makeEnglishPile;
using testing::setSoilRows;
using testing::setSteps;

constexpr double kTight = 1.0E-9;

void expectCurve(const LoadTransferCurve& c, const double (&z)[10], const double (&t)[10]) {
  ASSERT_EQ(c.pointCount, 10);
  for (int p = 1; p <= 10; ++p) {
    EXPECT_NEAR(c.movement(p), z[p - 1], kTight) << "point " << p;
    EXPECT_NEAR(c.load(p), t[p - 1], kTight) << "point " << p;
  }
}

// ---- Default t-z family ----------------------------------------------------------------------

TEST(DefaultTzCurve, ClayOnA24InchPileTakesTheDefaultPeakAndResidual) {
  auto s = makeEnglishPile();
  s->input.pile.outsideDiameter = 24.0;
  TzNode node;
  node.tMax = 10.0;
  buildClayTzCurve(s->input, s->input.pile.outsideDiameter, node, 0.0, 0.0);
  // zPeak = 0.01 x 24 = 0.24 in; z = ratio x 0.24; t = ratio x 10 with the residual 0.9 from
  // point 7 on: point 7 is (2 x 0.24, 0.9 x 10) = (0.48, 9).
  expectCurve(node.curve, {0, 0.0384, 0.0744, 0.1368, 0.192, 0.24, 0.48, 0.72, 1.2, 4.8},
              {0, 3, 5, 7.5, 9, 10, 9, 9, 9, 9});
}

TEST(DefaultTzCurve, ClayTakesTheGivenPeakAndResidual) {
  auto s = makeEnglishPile();
  TzNode node;
  node.tMax = 10.0;
  buildClayTzCurve(s->input, s->input.pile.outsideDiameter, node, 0.3, 0.5);
  // Point 7: (2 x 0.3, 0.5 x 10); point 10: (20 x 0.3, 5).
  EXPECT_NEAR(node.curve.movement(7), 0.6, kTight);
  EXPECT_NEAR(node.curve.load(7), 5.0, kTight);
  EXPECT_NEAR(node.curve.movement(10), 6.0, kTight);
  EXPECT_NEAR(node.curve.load(10), 5.0, kTight);
}

TEST(DefaultTzCurve, SandStaysAtTMaxFromThePeakOn) {
  auto s = makeEnglishPile();
  TzNode node;
  node.tMax = 10.0;
  buildSandTzCurve(s->input, s->input.pile.outsideDiameter, node, 0.1);
  expectCurve(node.curve, {0, 0.016, 0.031, 0.057, 0.08, 0.1, 0.2, 0.3, 0.5, 2.0},
              {0, 3, 5, 7.5, 9, 10, 10, 10, 10, 10});
}

// ---- USACE t-z family ------------------------------------------------------------------------

struct StiffnessCase {
  double frictionAngle;
  double stiffness;  // psf per inch, from the ranges of the USACE sand curve
};

class UsaceSandStiffness : public ::testing::TestWithParam<StiffnessCase> {};

TEST_P(UsaceSandStiffness, SecondPointFollowsTheHyperbola) {
  auto s = makeEnglishPile();
  s->input.loadTransferMethod = kUsace;
  TzNode node;
  node.tMax = 10.0;  // tf = 144 x 10 = 1440 psf
  node.frictionAngle = GetParam().frictionAngle;
  buildSandTzCurve(s->input, s->input.pile.outsideDiameter, node, 0.0);
  // Point 2 at z = 0.01 in: t = 0.01 / (0.01 / 1440 + 1 / k) psf, / 144 to psi.
  const double k = GetParam().stiffness;
  EXPECT_NEAR(node.curve.movement(2), 0.01, kTight);
  EXPECT_NEAR(node.curve.load(2), 0.01 / (0.01 / 1440.0 + 1.0 / k) / 144.0, 1.0E-12);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, UsaceSandStiffness,
    ::testing::Values(StiffnessCase{25.0, 6000.0},   // t = 57.6 psf = 0.4 psi
                      StiffnessCase{29.5, 7999.95},  // 6000 + 1333.3 x 1.5
                      StiffnessCase{31.0, 9999.9},   // 6000 + 1333.3 x 3
                      StiffnessCase{31.5, 10000.0},
                      StiffnessCase{34.0, 12666.6},    // 10000 + 1333.3 x 2: t = 0.80851 psi
                      StiffnessCase{34.5, 14000.0},    // the step: t = 0.88608 psi
                      StiffnessCase{36.0, 15333.3},    // 14000 + 1333.3 x 1
                      StiffnessCase{40.0, 18000.0}));  // t = 160 psf = 1.1111 psi

TEST(UsaceTzCurve, SandAtThirtyFourDegreesRisesLessThanJustAboveIt) {
  auto s = makeEnglishPile();
  s->input.loadTransferMethod = kUsace;
  TzNode at34, at345;
  at34.tMax = at345.tMax = 10.0;
  at34.frictionAngle = 34.0;
  at345.frictionAngle = 34.5;
  buildSandTzCurve(s->input, s->input.pile.outsideDiameter, at34, 0.0);
  buildSandTzCurve(s->input, s->input.pile.outsideDiameter, at345, 0.0);
  EXPECT_NEAR(at34.curve.load(2), 0.80851, 1.0E-5);   // 116.425 psf / 144
  EXPECT_NEAR(at345.curve.load(2), 0.88608, 1.0E-5);  // 127.595 psf / 144
}

TEST(UsaceTzCurve, SandWithoutFrictionHasZeroLoadsAndMetreMovementsInSI) {
  auto s = makeEnglishPile();
  s->input.unitSystem = kSI;
  s->input.loadTransferMethod = kUsace;
  TzNode node;
  node.frictionAngle = 35.0;
  buildSandTzCurve(s->input, s->input.pile.outsideDiameter, node, 0.0);
  for (int p = 1; p <= 10; ++p) EXPECT_EQ(node.curve.load(p), 0.0);
  EXPECT_NEAR(node.curve.movement(9), 0.5 / 39.37, kTight);
  EXPECT_NEAR(node.curve.movement(10), 10.0 / 39.37, kTight);  // 0.254 m
}

TEST(UsaceTzCurve, ClayFollowsTheFixedMovements) {
  auto s = makeEnglishPile();
  s->input.loadTransferMethod = kUsace;
  TzNode node;
  node.tMax = 10.0;
  // The peak and the residual play no part.
  buildClayTzCurve(s->input, s->input.pile.outsideDiameter, node, 0.3, 0.5);
  expectCurve(node.curve, {0, 0.01, 0.02, 0.04, 0.06, 0.08, 0.12, 0.16, 0.50, 10.0},
              {0, 1.8, 3.8, 7.9, 9.7, 10, 9.7, 9.3, 9.3, 9.3});
}

TEST(UsaceTzCurve, SIConvertsTheMovementsAndKeepsKpa) {
  auto s = makeEnglishPile();
  s->input.unitSystem = kSI;
  s->input.loadTransferMethod = kUsace;
  TzNode node;
  node.tMax = 100.0;  // kPa: tf = 20.89 x 100 = 2089 psf
  node.frictionAngle = 25.0;
  buildSandTzCurve(s->input, s->input.pile.outsideDiameter, node, 0.0);
  // z = 0.01 in: 0.01 / (0.01 / 2089 + 1 / 6000) = 57.3 psf, / 20.89 to kPa.
  EXPECT_NEAR(node.curve.load(2), 0.01 / (0.01 / 2089.0 + 1.0 / 6000.0) / 20.89, 1.0E-12);
  EXPECT_NEAR(node.curve.movement(2), 0.01 / 39.37, kTight);
}

// ---- t-z modifiers ---------------------------------------------------------------------------

TzNode sandNodeWithUnitCurve(const AnalysisState& s) {
  TzNode node;
  node.tMax = 1.0;
  buildSandTzCurve(s.input, s.input.pile.outsideDiameter, node, 1.0);  // z = ratio, t = ratio
  return node;
}

TEST(TzModifiers, OneRowAppliesAtEveryDepth) {
  auto s = makeEnglishPile();
  s->input.tzModifierSwitch = 1;
  s->input.tzModifiers.rowCount = 1;
  s->input.tzModifiers.depth(1) = 5.0;
  s->input.tzModifiers.loadMultiplier(1) = 2.0;
  s->input.tzModifiers.movementMultiplier(1) = 3.0;
  for (double depth : {0.0, 5.0, 50.0}) {
    TzNode node = sandNodeWithUnitCurve(*s);
    applyTzModifiers(s->input, node, depth);
    // Point 5 of the unit curve is (0.80, 0.90): (3 x 0.8, 2 x 0.9).
    EXPECT_NEAR(node.curve.movement(5), 2.4, kTight) << depth;
    EXPECT_NEAR(node.curve.load(5), 1.8, kTight) << depth;
    EXPECT_NEAR(node.curve.movement(10), 60.0, kTight) << depth;
  }
}

TEST(TzModifiers, InterpolatesBetweenRowsAndHoldsTheEndRows) {
  auto s = makeEnglishPile();
  s->input.tzModifierSwitch = 1;
  s->input.tzModifiers.rowCount = 2;
  s->input.tzModifiers.depth(1) = 2.0;
  s->input.tzModifiers.loadMultiplier(1) = 1.0;
  s->input.tzModifiers.movementMultiplier(1) = 1.0;
  s->input.tzModifiers.depth(2) = 12.0;
  s->input.tzModifiers.loadMultiplier(2) = 2.0;
  s->input.tzModifiers.movementMultiplier(2) = 3.0;
  struct Case {
    double depth, load, movement;
  };
  // At 7 ft, halfway: 1 + (2 - 1) / 2 = 1.5 and 1 + (3 - 1) / 2 = 2.
  for (const Case& c :
       {Case{0.0, 1.0, 1.0}, Case{7.0, 1.5, 2.0}, Case{12.0, 2.0, 3.0}, Case{40.0, 2.0, 3.0}}) {
    TzNode node = sandNodeWithUnitCurve(*s);
    applyTzModifiers(s->input, node, c.depth);
    EXPECT_NEAR(node.curve.load(6), c.load, kTight) << c.depth;
    EXPECT_NEAR(node.curve.movement(6), c.movement, kTight) << c.depth;
  }
}

TEST(TzModifiers, ASwitchOtherThanOneLeavesTheCurve) {
  auto s = makeEnglishPile();
  s->input.tzModifierSwitch = 2;
  s->input.tzModifiers.rowCount = 1;
  s->input.tzModifiers.loadMultiplier(1) = 2.0;
  TzNode node = sandNodeWithUnitCurve(*s);
  applyTzModifiers(s->input, node, 3.0);
  EXPECT_EQ(node.curve.load(6), 1.0);
  EXPECT_EQ(node.curve.movement(6), 1.0);
}

// ---- Look-ups --------------------------------------------------------------------------------

class LayerLookups : public ::testing::Test {
 protected:
  void SetUp() override {
    setSoilRows(*s, {{0.0, 1, 30, 0.1, 0.7},
                     {10.0, 1, 32, 0.2, 0.8},
                     {10.0, 2, 0, 0.3, 0.5},
                     {20.0, 2, 0, 0.4, 0.6}});
  }
  std::unique_ptr<AnalysisState> s = makeEnglishPile();
};

TEST_F(LayerLookups, LayerBottomTakesTheTopOfTheLayerBelow) {
  // 120 in = 10 ft, the bottom of layer 1 and the top of layer 2.
  EXPECT_DOUBLE_EQ(layerValueAt(s->input, SoilProperty::peakDisplacement, 120.0), 0.3);
  EXPECT_DOUBLE_EQ(layerValueAt(s->input, SoilProperty::residualRatio, 120.0), 0.5);
  EXPECT_DOUBLE_EQ(layerValueAt(s->input, SoilProperty::frictionAngle, 120.0), 0.0);
}

TEST_F(LayerLookups, InterpolatesWithinALayerAndHoldsOutside) {
  // 60 in = 5 ft: halfway in layer 1, 0.1 + (0.2 - 0.1) / 2 = 0.15; 31 degrees.
  EXPECT_DOUBLE_EQ(layerValueAt(s->input, SoilProperty::peakDisplacement, 60.0), 0.15);
  EXPECT_DOUBLE_EQ(layerValueAt(s->input, SoilProperty::frictionAngle, 60.0), 31.0);
  // 180 in = 15 ft: 0.3 + (0.4 - 0.3) / 2 = 0.35.
  EXPECT_DOUBLE_EQ(layerValueAt(s->input, SoilProperty::peakDisplacement, 180.0), 0.35);
  EXPECT_DOUBLE_EQ(layerValueAt(s->input, SoilProperty::peakDisplacement, -6.0), 0.1);
  EXPECT_DOUBLE_EQ(layerValueAt(s->input, SoilProperty::peakDisplacement, 300.0), 0.4);
}

TEST_F(LayerLookups, SoilTypeOnALayerBottomIsTheUpperLayers) {
  EXPECT_EQ(soilTypeAt(s->input, 0.0), 1);
  EXPECT_EQ(soilTypeAt(s->input, 120.0), 1);  // bottom of layer 1 reaches 10 ft
  EXPECT_EQ(soilTypeAt(s->input, 121.0), 2);
  EXPECT_EQ(soilTypeAt(s->input, 400.0), 2);
}

TEST_F(LayerLookups, SIDepthsAreMetres) {
  s->input.unitSystem = kSI;
  EXPECT_DOUBLE_EQ(layerValueAt(s->input, SoilProperty::peakDisplacement, 5.0), 0.15);
  EXPECT_EQ(soilTypeAt(s->input, 15.0), 2);
}

TEST(UnitSideFrictionAt, InterpolatesTheProfileAndConvertsKsfToPsi) {
  auto s = makeEnglishPile();
  setSteps(*s, 8.0, 4.0, 3, 0.0);
  s->handover.sideFrictionProfile(1) = 0.144;  // at 0 ft
  s->handover.sideFrictionProfile(2) = 0.288;  // at 4 ft
  s->handover.sideFrictionProfile(3) = 0.432;  // at 8 ft
  const auto tMaxAt = [&s](double depth) {
    return unitSideFrictionAt(s->input, s->grid, s->handover, depth);
  };
  // ksf x 1000 / 144 = psi: 0.144 ksf is 1 psi.
  EXPECT_DOUBLE_EQ(tMaxAt(0.0), 1.0);
  EXPECT_DOUBLE_EQ(tMaxAt(48.0), 2.0);   // 4 ft, on a step
  EXPECT_DOUBLE_EQ(tMaxAt(72.0), 2.5);   // 6 ft: (0.288 + 0.432) / 2 = 0.36 ksf
  EXPECT_DOUBLE_EQ(tMaxAt(120.0), 3.0);  // below the last step
  EXPECT_DOUBLE_EQ(tMaxAt(-12.0), 1.0);  // above the ground
  s->input.unitSystem = kSI;
  EXPECT_DOUBLE_EQ(tMaxAt(6.0), 0.36);  // kPa unchanged, depth in metres
}

TEST(CurveLookup, InterpolatesTakesPointsAndHoldsTheLastLoad) {
  auto s = makeEnglishPile();
  TzNode node;
  node.tMax = 10.0;
  // (0, 0), (0.016, 3), (0.031, 5), ..., (2.0, 10)
  buildSandTzCurve(s->input, s->input.pile.outsideDiameter, node, 0.1);
  EXPECT_DOUBLE_EQ(curveValueAt(node.curve, 0.0), 0.0);
  EXPECT_DOUBLE_EQ(curveValueAt(node.curve, 0.016), 3.0);
  EXPECT_DOUBLE_EQ(curveValueAt(node.curve, 0.008), 1.5);  // halfway to point 2
  EXPECT_DOUBLE_EQ(curveValueAt(node.curve, 5.0), 10.0);
}

// A curve of ten points: movements 0, 1, 1, 2, ..., 8 (a repeated movement at points 2 and 3),
// loads 0, 10, 20, ..., 90.
LoadTransferCurve curveWithARepeatedMovement() {
  LoadTransferCurve c;
  c.pointCount = 10;
  const double movements[10] = {0, 1, 1, 2, 3, 4, 5, 6, 7, 8};
  for (int p = 1; p <= 10; ++p) {
    c.movement(p) = movements[p - 1];
    c.load(p) = 10.0 * (p - 1);
  }
  return c;
}

TEST(TzCurveLookUp, TheBisectionOfAnAscendingCurveGivesTheWalksValues) {
  const LoadTransferCurve c = curveWithARepeatedMovement();
  ASSERT_TRUE(curveAscending(c));
  const struct {
    double movement, load;
  } cases[] = {
      {-1.0, 0.0},   // above the first point: its load
      {0.0, 0.0},    // on point 1
      {0.5, 5.0},    // between points 1 and 2: 0 + 10 x 0.5
      {1.0, 10.0},   // on the repeated movement: the first of the two points
      {1.5, 25.0},   // between points 3 and 4: 20 + 10 x 0.5
      {7.25, 82.5},  // between points 9 and 10: 80 + 10 x 0.25
      {8.0, 90.0},   // on the last point
      {9.0, 90.0},   // beyond the last point: its load
  };
  for (const auto& k : cases) {
    EXPECT_DOUBLE_EQ(curveValueAt(c, k.movement), k.load) << k.movement;
    EXPECT_DOUBLE_EQ(curveValueAtAscending(c, k.movement), k.load) << k.movement;
  }
  const double undefined = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(curveValueAtAscending(c, undefined), curveValueAt(c, undefined));  // the last load
}

TEST(TzCurveLookUp, ACurveWhoseMovementsFallOrAreUndefinedIsNotAscending) {
  LoadTransferCurve c = curveWithARepeatedMovement();
  c.movement(6) = 2.5;  // below point 5's 3
  EXPECT_FALSE(curveAscending(c));
  c = curveWithARepeatedMovement();
  c.movement(1) = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(curveAscending(c));
}

// ---- Tip curves ------------------------------------------------------------------------------

TEST(TipCurve, DefaultScalesByDiameterAndCapacity) {
  auto s = makeEnglishPile();
  const LoadTransferCurve c = buildTipCurve(s->input, 100.0, 24.0, 1, 30.0, 0.0);
  // Point 5: (0.013 x 24, 0.5 x 100000 lb); point 8: (0.1 x 24, 100000).
  EXPECT_NEAR(c.movement(5), 0.312, kTight);
  EXPECT_NEAR(c.load(5), 50000.0, 1.0E-6);
  EXPECT_NEAR(c.movement(8), 2.4, kTight);
  EXPECT_NEAR(c.load(8), 100000.0, 1.0E-6);
  EXPECT_DOUBLE_EQ(tipLoadAt(c, 2.4), 100000.0);
  EXPECT_DOUBLE_EQ(tipLoadAt(c, 10.0), 100000.0);  // beyond the last point
}

TEST(TipCurve, ModifiersHalveTheLoadsAndDoubleTheMovements) {
  auto s = makeEnglishPile();
  s->input.tipModifierSwitch = 1;
  s->input.tipModifiers.loadMultiplier = 0.5;
  s->input.tipModifiers.movementMultiplier = 2.0;
  LoadTransferCurve c = buildTipCurve(s->input, 100.0, 24.0, 1, 30.0, 0.0);
  applyTipCurveModifiers(s->input, c);
  // Point 8: (2 x 0.1 x 24, 0.5 x 100000) = (4.8 in, 50000 lb), that is (0.2 D, 0.5 Qp).
  EXPECT_NEAR(c.movement(8), 4.8, kTight);
  EXPECT_NEAR(c.load(8), 50000.0, 1.0E-6);
  s->input.tipModifierSwitch = 2;
  LoadTransferCurve unchanged = buildTipCurve(s->input, 100.0, 24.0, 1, 30.0, 0.0);
  applyTipCurveModifiers(s->input, unchanged);
  EXPECT_NEAR(unchanged.movement(8), 2.4, kTight);
}

TEST(TipCurve, UsaceClayOnA12InchPile) {
  auto s = makeEnglishPile();
  s->input.loadTransferMethod = kUsace;
  const LoadTransferCurve c = buildTipCurve(s->input, 100.0, 12.0, 2, 0.0, 0.0);
  // w50 = 2 x 0.005 x 12 = 0.12 in. At w = 0.2 in: 0.5 x (0.2 / 0.12)^0.5 = 0.6455 Qp.
  EXPECT_DOUBLE_EQ(c.movement(7), 0.2);
  EXPECT_NEAR(c.load(7), 64549.7224, 1.0E-3);
  // At 0.1 in: 0.5 x (0.1 / 0.12)^0.5 = 0.45644 Qp.
  EXPECT_NEAR(c.load(6), 45643.5465, 1.0E-3);
  for (int p = 8; p <= 10; ++p) EXPECT_DOUBLE_EQ(c.load(p), 100000.0) << p;  // capped at Qp
  EXPECT_EQ(c.load(1), 0.0);
}

TEST(TipCurve, UsaceSandUsesTheReferenceDisplacementAndTheFrictionAngle) {
  auto s = makeEnglishPile();
  s->input.loadTransferMethod = kUsace;
  // Friction angle 35: exponent 0.333; wr = 0.5 in. At w = 0.5 in: Qp; at 1.0 in:
  // 2^0.333 = 1.25963 Qp (no cap).
  const LoadTransferCurve c = buildTipCurve(s->input, 100.0, 12.0, 1, 35.0, 0.5);
  EXPECT_NEAR(c.load(8), 100000.0, 1.0E-6);
  EXPECT_NEAR(c.load(9), 125963.0, 0.1);
  // Silt, 30 degrees: exponent 0.5; no reference given: wr = 0.05 x 12 = 0.6 in. At 0.2 in:
  // (0.2 / 0.6)^0.5 = 0.57735 Qp.
  const LoadTransferCurve silt = buildTipCurve(s->input, 100.0, 12.0, 3, 30.0, 0.0);
  EXPECT_NEAR(silt.load(7), 57735.03, 0.01);
  // Above 38 degrees: exponent 0.25; at 2.0 in with wr 0.125: 16^0.25 = 2 Qp.
  const LoadTransferCurve dense = buildTipCurve(s->input, 100.0, 12.0, 1, 40.0, 0.125);
  EXPECT_NEAR(dense.load(10), 200000.0, 1.0E-6);
}

}  // namespace
}  // namespace quarn
