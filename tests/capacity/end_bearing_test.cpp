#include <gtest/gtest.h>

#include <cmath>

#include "capacity/capacity.hpp"
#include "capacity/charts.hpp"
#include "support/capacity_fixture.hpp"

namespace quarn {
namespace {

using testing::addLayer;
using testing::Layer;
using testing::makeOpenEnded;
using testing::makePileState;
using testing::prepareSegments;

// ---- Chart look-ups ----------------------------------------------------------------------------

TEST(Charts, OnBetweenAndOutsideTheBreakpoints) {
  EXPECT_EQ(apiNqFromDelta(25), 20);
  EXPECT_DOUBLE_EQ(apiNqFromDelta(22.5), 16);  // halfway between 12 and 20
  EXPECT_EQ(apiNqFromDelta(10), 8);            // clamped
  EXPECT_EQ(apiNqFromDelta(40), 50);
  EXPECT_DOUBLE_EQ(apiFrictionLimitFromDelta(27.5), 1.85);
  // The limit from phi: 83.1 kPa at 30 degrees (not 81.3).
  EXPECT_DOUBLE_EQ(apiFrictionLimitFromPhi(30, kSI), 83.1);
  EXPECT_DOUBLE_EQ(apiFrictionLimitFromPhi(30, kEnglish), 1.7);
  // qL from Nq = 16: halfway between 60 and 100 ksf, 2900 and 4800 kPa.
  EXPECT_DOUBLE_EQ(apiTipLimitFromNq(16, kEnglish), 80);
  EXPECT_DOUBLE_EQ(apiTipLimitFromNq(16, kSI), 3850);
  EXPECT_DOUBLE_EQ(usaceNq(34), 43);      // (30 + 56) / 2
  EXPECT_DOUBLE_EQ(fhwaNq(31.25), 36.5);  // (30 + 43) / 2
  EXPECT_EQ(fhwaTipLimit(20), 6.66);
  EXPECT_EQ(fhwaTipLimit(50), 368.8);
}

TEST(Charts, AlphaTBetweenTheRatioColumns) {
  EXPECT_DOUBLE_EQ(fhwaAlphaT(30, 10), 0.58);                   // below 20: column 20
  EXPECT_DOUBLE_EQ(fhwaAlphaT(30, 60), 0.49);                   // from 45 on: column 45
  EXPECT_DOUBLE_EQ(fhwaAlphaT(30, 25), 0.55);                   // (0.58 + 0.52) / 2
  EXPECT_DOUBLE_EQ(fhwaAlphaT(30, 40), 0.50);                   // 0.52 + (0.49 - 0.52) * 10 / 15
  EXPECT_DOUBLE_EQ(fhwaAlphaT(21.5, 30), (0.267 + 0.319) / 2);  // along phi in column 30
}

// ---- Unit end bearing by method -----------------------------------------------------------------

// English 12-inch closed pile, 1 ft segments: sand 0-40 ft at 100 pcf (sigma'(2, k) = 0.1 k).
std::unique_ptr<AnalysisState> sandState(double phi, double nq, double maxBearing = kNoLimit) {
  auto s = makePileState(kEnglish, 12, 40);
  addLayer(*s, Layer{.top = 0,
                     .bottom = 60,
                     .type = 1,
                     .unitWeight = 100,
                     .phi = phi,
                     .nq = nq,
                     .maxBearing = maxBearing});
  prepareSegments(*s, 1.0, 60);
  return s;
}

TEST(EndBearing, ApiSandRuleWithItsLimitFromNq) {
  auto s = sandState(30, 16);
  computeUnitEndBearing(s->input, s->grid, s->stresses, s->carried, kApi, s->driver);
  // Segment 20: 16 * 1.9 = 30.4 and 16 * 2.0 = 32.
  EXPECT_NEAR(s->driver.unitEndBearing(1, 20), 30.4, 1e-9);
  EXPECT_NEAR(s->driver.unitEndBearing(2, 20), 32.0, 1e-9);
  // Segment 55: 16 * 5.4 = 86.4 above qL(16) = 80.
  EXPECT_NEAR(s->driver.unitEndBearing(1, 55), 80.0, 1e-9);
}

TEST(EndBearing, MissingNqEstimatedAndKept) {
  // phi 30: Nq from delta 25 is 20; it stays in the segment for later methods and the report,
  // also after a FHWA call that uses its own factor.
  auto s = sandState(30, 0);
  computeUnitEndBearing(s->input, s->grid, s->stresses, s->carried, kFhwa, s->driver);
  EXPECT_EQ(s->grid.segmentProperty(10, 5), 20.0);
  computeUnitEndBearing(s->input, s->grid, s->stresses, s->carried, kRevisedLambda, s->driver);
  EXPECT_NEAR(s->driver.unitEndBearing(2, 10), 20.0, 1e-9);  // 20 * 1.0
}

TEST(EndBearing, UserMaximumReplacesTheApiLimit) {
  auto s = sandState(30, 20, 50.0);
  computeUnitEndBearing(s->input, s->grid, s->stresses, s->carried, kApi, s->driver);
  EXPECT_NEAR(s->driver.unitEndBearing(2, 20), 40.0, 1e-9);  // 20 * 2.0 below 50
  EXPECT_NEAR(s->driver.unitEndBearing(2, 30), 50.0, 1e-9);  // 20 * 3.0 capped at 50
}

TEST(EndBearing, FhwaSandRule) {
  // L 40 ft, D 1 ft: ratio 40, alpha_t(30) = 0.50, N'q(30) = 30: factor 15; limit 2 * 6.66.
  auto s = sandState(30, 20);
  computeUnitEndBearing(s->input, s->grid, s->stresses, s->carried, kFhwa, s->driver);
  EXPECT_NEAR(s->driver.unitEndBearing(1, 6), 7.5, 1e-9);     // 15 * 0.5
  EXPECT_NEAR(s->driver.unitEndBearing(2, 6), 9.0, 1e-9);     // 15 * 0.6
  EXPECT_NEAR(s->driver.unitEndBearing(2, 10), 13.32, 1e-9);  // 15 * 1.0 above 13.32
}

TEST(EndBearing, UsaceCapFromTheFirstSegmentBelowTheCriticalDepth) {
  // Critical-depth method 0, D 1 ft: phi 32 caps from zk > 10 * 1 + 1 = 11 ft, i.e. from
  // segment 13 (top 12 ft), at its limited stress: Dc = 10 ft (segment pass), 1.0 ksf.
  // Nq = usaceNq(32) = 30.
  auto s = sandState(32, 0);
  computeUnitEndBearing(s->input, s->grid, s->stresses, s->carried, kUsace, s->driver);
  EXPECT_NEAR(s->driver.unitEndBearing(1, 12), 33.0, 1e-9);  // 30 * 1.1, no cap yet
  EXPECT_NEAR(s->driver.unitEndBearing(2, 12), 36.0, 1e-9);  // 30 * 1.2
  EXPECT_NEAR(s->driver.unitEndBearing(1, 13), 30.0, 1e-9);  // 30 * 1.0
  EXPECT_NEAR(s->driver.unitEndBearing(2, 40), 30.0, 1e-9);
}

TEST(EndBearing, UsaceUserCriticalDepth) {
  // Method 2 at 5 ft: every critical depth is 5 ft; from segment 7 (top 6 ft) the cap is the
  // limited stress of segment 7: 0.1 * 5 = 0.5 ksf, so 30 * 0.5 = 15.
  auto s = makePileState(kEnglish, 12, 40);
  s->input.usaceCriticalDepthMethod = 2;
  s->input.usaceCriticalDepth = 5.0;
  addLayer(*s, Layer{.top = 0, .bottom = 60, .type = 1, .unitWeight = 100, .phi = 32});
  prepareSegments(*s, 1.0, 60);
  computeUnitEndBearing(s->input, s->grid, s->stresses, s->carried, kUsace, s->driver);
  EXPECT_NEAR(s->driver.unitEndBearing(2, 6), 18.0, 1e-9);  // 30 * 0.6
  EXPECT_NEAR(s->driver.unitEndBearing(1, 7), 15.0, 1e-9);
  EXPECT_NEAR(s->driver.unitEndBearing(2, 30), 15.0, 1e-9);
}

TEST(EndBearing, CohesiveNineSuLimitedByTheMaximum) {
  auto s = makePileState(kEnglish, 12, 10);
  addLayer(*s, Layer{.top = 0, .bottom = 10, .type = 2, .unitWeight = 100, .su = 1.0});
  addLayer(
      *s,
      Layer{.top = 10, .bottom = 20, .type = 3, .unitWeight = 100, .maxBearing = 12, .su = 2.0});
  prepareSegments(*s, 1.0, 20);
  computeUnitEndBearing(s->input, s->grid, s->stresses, s->carried, kNgi05, s->driver);
  EXPECT_NEAR(s->driver.unitEndBearing(1, 5), 9.0, 1e-12);
  EXPECT_NEAR(s->driver.unitEndBearing(2, 15), 12.0, 1e-12);  // silt 18 capped at 12
}

// ---- Cone methods ------------------------------------------------------------------------------

// SI pile of the given diameters in clay with su 50 kPa and qc 2000 kPa in the segments.
std::unique_ptr<AnalysisState> coneClay(double insideDiameter, int plugCondition, int drained) {
  auto s = makePileState(kSI, 600, 10);
  if (insideDiameter > 0) makeOpenEnded(*s, insideDiameter);
  s->input.plugCondition = plugCondition;
  s->input.icpClayDrained = drained;
  addLayer(*s, Layer{.top = 0, .bottom = 20, .type = 2, .unitWeight = 18, .su = 50, .p12 = 2000});
  prepareSegments(*s, 1.0, 20);
  computeUnitEndBearing(s->input, s->grid, s->stresses, s->carried, kIcp05, s->driver);
  return s;
}

struct ConeClayCase {
  double insideDiameter;
  int plugCondition;
  int drained;
  double expected;  // kPa
};

class ConeClayTip : public ::testing::TestWithParam<ConeClayCase> {};

TEST_P(ConeClayTip, ByPileEndPlugAndDrainage) {
  const ConeClayCase c = GetParam();
  auto s = coneClay(c.insideDiameter, c.plugCondition, c.drained);
  EXPECT_NEAR(s->driver.unitEndBearing(1, 5), c.expected, 1e-9);
  EXPECT_NEAR(s->driver.unitEndBearing(2, 5), c.expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConeClayTip,
    ::testing::Values(ConeClayCase{0, 0, 1, 2600},    // closed drained: 1.3 qc
                      ConeClayCase{0, 1, 1, 1300},    // plugged by the input: 0.65 qc
                      ConeClayCase{0, 0, 0, 1600},    // closed undrained: 0.8 qc
                      ConeClayCase{560, 1, 0, 800},   // open, plugged: 0.4 qc
                      ConeClayCase{560, 2, 1, 3200},  // open unplugged drained: 1.6 qc
                      ConeClayCase{560, 2, 0, 2000},  // open unplugged undrained: qc
                      ConeClayCase{560, 0, 1, 450},   // engine decides the plug: 9 su
                      ConeClayCase{0, 0, 2, 450}));   // drainage value other than 0 and 1

// SI sand with the given cone resistance (kPa) in the segments and 10 kN/m3.
std::unique_ptr<AnalysisState> coneSand(double diameter, double insideDiameter, double qc,
                                        int method) {
  auto s = makePileState(kSI, diameter, 10);
  if (insideDiameter > 0) makeOpenEnded(*s, insideDiameter);
  addLayer(*s, Layer{.top = 0, .bottom = 20, .type = 1, .unitWeight = 10, .phi = 30, .p12 = qc});
  prepareSegments(*s, 1.0, 20);
  computeUnitEndBearing(s->input, s->grid, s->stresses, s->carried, static_cast<Method>(method),
                        s->driver);
  return s;
}

TEST(EndBearing, NgiAtZeroRelativeDensity) {
  // Segment 5 bottom: sigma' = 50 kPa; qc = 22 sqrt(100 * 50) = 1555.63 gives Dr = 0:
  // 0.8 qc closed, 0.7 qc open.
  const double qc = 22.0 * std::sqrt(100.0 * 50.0);
  auto closed = coneSand(600, 0, qc, kNgi05);
  EXPECT_NEAR(closed->driver.unitEndBearing(2, 5), 0.8 * qc, 1e-9);
  auto open = coneSand(600, 560, qc, kNgi05);
  EXPECT_NEAR(open->driver.unitEndBearing(2, 5), 0.7 * qc, 1e-9);
  // At the ground (sigma' 0) the density term grows without bound: no end bearing.
  EXPECT_EQ(closed->driver.unitEndBearing(1, 1), 0.0);
}

TEST(EndBearing, NgiWithoutConeResistanceGivesNoEndBearing) {
  // No segment value, no profile, no blow count: qc 0, and no NaN.
  auto s = coneSand(600, 0, 0, kNgi05);
  EXPECT_EQ(s->driver.unitEndBearing(1, 1), 0.0);
  EXPECT_EQ(s->driver.unitEndBearing(2, 5), 0.0);
}

TEST(EndBearing, IcpSandRule) {
  // 36 mm closed: x = log10(1) = 0, q = qc.
  auto small = coneSand(36, 0, 5000, kIcp05);
  EXPECT_NEAR(small->driver.unitEndBearing(2, 5), 5000, 1e-9);
  // 1000 mm open: 0.5 - 0.25 log10(27.8) = 0.139, raised to 0.15 qc.
  auto large = coneSand(1000, 950, 5000, kIcp05);
  EXPECT_NEAR(large->driver.unitEndBearing(2, 5), 750, 1e-9);
}

TEST(EndBearing, FugroSandRule) {
  // Closed: 8.5 * 100 * 1 * sqrt(10000 / 100) = 8500 kPa.
  auto s = coneSand(600, 0, 10000, kFugro05);
  EXPECT_NEAR(s->driver.unitEndBearing(1, 3), 8500, 1e-9);
}

TEST(EndBearing, UwaSandRule) {
  // Closed: Ar = 1, max(0.3, 0.15 + 0.45) qc = 0.6 qc.
  auto closed = coneSand(600, 0, 10000, kUwa05);
  EXPECT_NEAR(closed->driver.unitEndBearing(2, 5), 6000, 1e-9);
  // Open, Di 46.875 mm of D 93.75 mm: FFR = (0.046875 / 1.5)^0.2 = (1/32)^0.2 = 0.5,
  // Ar = 1 - 0.5 * 0.25 = 0.875, (0.15 + 0.45 * 0.875) qc = 0.54375 qc.
  auto open = coneSand(93.75, 46.875, 10000, kUwa05);
  EXPECT_NEAR(open->driver.unitEndBearing(2, 5), 5437.5, 1e-9);
}

TEST(ConeResistance, SegmentValueThenProfileThenBlowCount) {
  auto s = makePileState(kEnglish, 12, 10);
  addLayer(*s, Layer{.top = 0,
                     .bottom = 10,
                     .type = 1,
                     .unitWeight = 100,
                     .phi = 30,
                     .blowCount = 10,
                     .p12 = 40000});
  addLayer(
      *s, Layer{.top = 10, .bottom = 20, .type = 1, .unitWeight = 100, .phi = 30, .blowCount = 10});
  prepareSegments(*s, 1.0, 20);
  // Own value in psf, used in ksf.
  EXPECT_NEAR(coneResistanceAt(s->input, s->grid, 3), 40.0, 1e-12);
  // No profile: 2.8 * 2.1168 * 10 ksf.
  EXPECT_NEAR(coneResistanceAt(s->input, s->grid, 15), 59.2704, 1e-9);
  // Profile 0 ft: 0 psf, 20 ft: 100000 psf: at the top of segment 15 (14 ft) 70000 psf = 70 ksf;
  // one past the last segment reads the profile at 20 ft (clamped: 100 ksf).
  s->input.cptPointCount = 2;
  s->input.cptDepth(1) = 0;
  s->input.cptConeResistance(1) = 0;
  s->input.cptDepth(2) = 20;
  s->input.cptConeResistance(2) = 100000;
  EXPECT_NEAR(coneResistanceAt(s->input, s->grid, 15), 70.0, 1e-9);
  EXPECT_NEAR(coneResistanceAt(s->input, s->grid, 21), 100.0, 1e-9);
  EXPECT_NEAR(coneResistanceFromProfile(s->input, 5.0), 25000.0, 1e-9);
}

}  // namespace
}  // namespace quarn
