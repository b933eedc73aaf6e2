#include <gtest/gtest.h>

#include <cmath>

#include "capacity/api_rules.hpp"
#include "capacity/capacity.hpp"
#include "support/capacity_fixture.hpp"

namespace quarn {
namespace {

using testing::addLayer;
using testing::Layer;
using testing::makePileState;
using testing::prepareSegments;

constexpr double kPerimeter = 3.14159;  // 12-inch pile, ft

TEST(ApiAlpha, CappedAtOneAndFallingWithPsi) {
  EXPECT_EQ(apiAlpha(0.2), 1.0);  // 0.5 / sqrt(0.2) = 1.118, capped
  EXPECT_DOUBLE_EQ(apiAlpha(1.0), 0.5);
  EXPECT_NEAR(apiAlpha(4.0), 0.3535534, 1e-7);  // 0.5 * 4^-0.25
  EXPECT_NEAR(apiAlpha(0.25), 1.0, 1e-12);      // 0.5 / 0.5
}

// English 12-inch closed pile, 10 ft, 1 ft increments; the layer given fills 0-20 ft.
std::unique_ptr<AnalysisState> apiState(const Layer& layer) {
  auto s = makePileState(kEnglish, 12, 10);
  addLayer(*s, layer);
  prepareSegments(*s, 1.0, 20);
  computeApi2010(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kApi));
  return s;
}

TEST(Api2010, ClayAlphaAtThePsiOfTheBottomStress) {
  // su 1.0, 100 pcf: segment 10 has sigma'(2) = 1.0, psi 1, alpha 0.5 at both ends; the slot
  // uses the remolded strength 0.4: 0.2.
  auto s = apiState(
      Layer{.top = 0, .bottom = 20, .type = 2, .unitWeight = 100, .su = 1.0, .remolded = 0.4});
  EXPECT_NEAR(s->methodSteps(kApi).unitFrictionAtEnds(1, 10), 0.5, 1e-9);
  EXPECT_NEAR(s->methodSteps(kApi).unitFrictionAtEnds(2, 10), 0.5, 1e-9);
  EXPECT_NEAR(s->methodSteps(kApi).plugFriction(1, 10), 0.2, 1e-9);
  // Segment 40 is not reached; segment 20: psi 0.5, alpha 0.5 / sqrt(0.5) = 0.7071.
  EXPECT_NEAR(s->methodSteps(kApi).unitFrictionAtEnds(1, 20), 0.5 / std::sqrt(0.5), 1e-9);
}

TEST(Api2010, SandRuleLimitedByTheApiLimitFromDelta) {
  // phi 30, K 0.8: 0.8 tan(25 deg) sigma' at each end, at most 1.7 ksf.
  Layer sand{.top = 0, .bottom = 20, .type = 1, .k = 0.8, .unitWeight = 100, .phi = 30};
  auto s = apiState(sand);
  const double factor = 0.8 * std::tan(25.0 / 57.2958);  // 0.373046
  EXPECT_NEAR(s->methodSteps(kApi).unitFrictionAtEnds(1, 5), factor * 0.4, 1e-9);
  EXPECT_NEAR(s->methodSteps(kApi).unitFrictionAtEnds(2, 5), factor * 0.5, 1e-9);
  EXPECT_EQ(s->methodSteps(kApi).plugFriction(2, 5), s->methodSteps(kApi).unitFrictionAtEnds(2, 5));

  sand.unitWeight = 1000;  // 1 ksf per ft: from 5 ft on 0.373 * 5 > 1.7
  auto deep = apiState(sand);
  EXPECT_NEAR(deep->methodSteps(kApi).unitFrictionAtEnds(2, 8), 1.7, 1e-12);
}

TEST(Api2010, SandWithoutAnAngleHasNoFrictionRatherThanANegativeOne) {
  // A sand given with phi 0 and no blow count: no correlation was made before it, so it keeps
  // the angle 0. The interface angle phi - 5 = -5 gave K tan(-5 deg) = 0.8 x -0.0874886 =
  // -0.0699909: -0.0279964 and -0.0349955 ksf at the ends of segment 5 (sigma' 0.4 and 0.5), and
  // a skin friction of -0.0699909 x 0.1 x 10^2 / 2 x 3.14159 = -1.099413 kips at 10 ft. The
  // angle is now taken as max(0, phi - 5) = 0: no friction at all.
  auto s = apiState(Layer{.top = 0, .bottom = 20, .type = 1, .k = 0.8, .unitWeight = 100});
  EXPECT_EQ(s->grid.segmentProperty(5, 4), 0.0);
  EXPECT_EQ(s->methodSteps(kApi).unitFrictionAtEnds(1, 5), 0.0);
  EXPECT_EQ(s->methodSteps(kApi).unitFrictionAtEnds(2, 5), 0.0);
  EXPECT_EQ(s->methodSteps(kApi).skinFriction(11), 0.0);
}

TEST(Api2010, MaximumGivenAs9999StandsForTheApiLimitFromPhi) {
  // English: 9999 psf held as 9.999 ksf; phi 30 gives 1.7 ksf, stored back in the segment.
  auto s = apiState(Layer{.top = 0,
                          .bottom = 20,
                          .type = 1,
                          .k = 0.8,
                          .unitWeight = 100,
                          .phi = 30,
                          .maxFriction = 9999.0 / 1000.0});
  EXPECT_NEAR(s->steps.frictionLimitAtStep(4), 1.7, 1e-12);
  EXPECT_NEAR(s->grid.segmentProperty(4, 6), 1.7, 1e-12);

  // SI: 9999 kPa with phi 30 gives 83.1 kPa.
  auto si = makePileState(kSI, 300, 3);
  addLayer(*si, Layer{.top = 0,
                      .bottom = 6,
                      .type = 1,
                      .k = 0.8,
                      .unitWeight = 10,
                      .phi = 30,
                      .maxFriction = 9999.0});
  prepareSegments(*si, 1.0, 6);
  computeApi2010(si->input, si->grid, si->stresses, si->steps, si->methodSteps(kApi));
  EXPECT_NEAR(si->steps.frictionLimitAtStep(2), 83.1, 1e-12);

  // Any other value is used as given; 9999999 is no limit.
  auto other = apiState(Layer{.top = 0,
                              .bottom = 20,
                              .type = 1,
                              .k = 0.8,
                              .unitWeight = 100,
                              .phi = 30,
                              .maxFriction = 2.5});
  EXPECT_EQ(other->steps.frictionLimitAtStep(4), 2.5);
}

// Clay with su 0.1 ksf at 500 pcf: psi is at most 0.2 everywhere, alpha 1, unit friction 0.1 ksf.
Layer softClay() {
  return Layer{.top = 0, .bottom = 20, .type = 2, .unitWeight = 500, .su = 0.1, .remolded = 0.05};
}

TEST(Api2010, SkinFrictionIntegratedOverTheSteps) {
  auto s = apiState(softClay());
  // Each 1 ft increment: (0.1 + 0.1) * 1 / 2 * 3.14159 = 0.314159; 10 increments.
  EXPECT_EQ(s->methodSteps(kApi).skinFriction(1), 0.0);
  EXPECT_NEAR(s->methodSteps(kApi).skinFriction(2), 0.314159, 1e-9);
  EXPECT_NEAR(s->methodSteps(kApi).skinFriction(11), 3.14159, 1e-9);
  EXPECT_NEAR(s->methodSteps(kApi).unitFriction(6), 0.1, 1e-12);
  EXPECT_NEAR(s->methodSteps(kApi).settlementSkinFriction(11), 3.14159, 1e-9);
  EXPECT_NEAR(s->steps.stepDepth(11), 10.0, 1e-12);
  EXPECT_NEAR(s->steps.stepDepth(12), 11.0, 1e-12);
}

TEST(Api2010, ZeroFrictionLengthAndLrfdFactor) {
  Layer clay = softClay();
  clay.lrfdFriction = 0.5;
  auto s = makePileState(kEnglish, 12, 10);
  s->input.pile.zeroFrictionLength = 2.0;
  s->input.reducedResistanceSwitch = 0;
  addLayer(*s, clay);
  prepareSegments(*s, 1.0, 20);
  computeApi2010(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kApi));
  // Steps at 0 and 1 ft have no friction; the increment to 2 ft is a trapezoid with a 0 end:
  // (0 + 0.1) / 2 * 3.14159 = 0.1570795; then 0.314159 per ft: 0.1570795 + 8 * 0.314159.
  const double plain = 0.1570795 + 8 * 0.314159;
  EXPECT_EQ(s->steps.unitFrictionAtStep(2), 0.0);
  EXPECT_NEAR(s->steps.unitFrictionAtStep(3), 0.1, 1e-12);
  // The tables get the factored sum, the load-settlement column the plain one (switch 0).
  EXPECT_NEAR(s->methodSteps(kApi).skinFriction(11), 0.5 * plain, 1e-9);
  EXPECT_NEAR(s->methodSteps(kApi).settlementSkinFriction(11), plain, 1e-9);

  s->input.reducedResistanceSwitch = 1;
  computeApi2010(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kApi));
  EXPECT_NEAR(s->methodSteps(kApi).settlementSkinFriction(11), 0.5 * plain, 1e-9);
}

TEST(Api2010, TensionScalesTheUnitFrictionBeforeTheLimit) {
  Layer clay = softClay();
  clay.maxFriction = 0.08;
  auto s = makePileState(kEnglish, 12, 10);
  s->input.loadingType = 1;
  s->input.tensionReductionFactor = 0.7;
  addLayer(*s, clay);
  prepareSegments(*s, 1.0, 20);
  computeApi2010(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kApi));
  // 0.1 * 0.7 = 0.07 below the limit 0.08: each increment 0.07 * 3.14159.
  EXPECT_NEAR(s->methodSteps(kApi).unitFriction(5), 0.07, 1e-12);
  EXPECT_NEAR(s->methodSteps(kApi).skinFriction(11), 10 * 0.07 * kPerimeter, 1e-9);
}

TEST(Api2010, IncrementCappedByTheIntegralOfTheLimits) {
  Layer clay = softClay();
  clay.maxFriction = 0.05;
  auto s = apiState(clay);
  // 0.1 against the limit 0.05: the increment is (0.05 + 0.05) / 2 * 3.14159, the profile 0.05.
  EXPECT_NEAR(s->steps.unitFrictionAtStep(5), 0.1, 1e-12);
  EXPECT_NEAR(s->methodSteps(kApi).unitFriction(5), 0.05, 1e-12);
  EXPECT_NEAR(s->methodSteps(kApi).skinFriction(11), 10 * 0.05 * kPerimeter, 1e-9);
}

}  // namespace
}  // namespace quarn
