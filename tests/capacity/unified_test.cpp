// Unified CPT method: the sand shaft of an open pipe at two heights above the tip in compression
// and tension, the plug length ratio at its limits, the base of an open and a closed pile, the
// clay shaft (qt, Fst, D*) and base, and a silt segment taking the smaller value.
//
// Common figures (SI, D = 1000 mm, dCPT = 35.7 mm, tan 29 deg = 0.5543091):
//   Di = 960 mm: PLR = tanh(0.3 x sqrt(960 / 35.7)) = tanh(0.3 x 5.185630) = 0.9147193;
//   Are = 1 - 0.9147193 x 0.96^2 = 0.1569947, Are^0.3 = 0.5738066;
//   D* / D = sqrt(1 - 0.96^2) = 0.28.
//   Dilation with qc = 10000: (10000 / 10) x (10000 / 80)^-0.33 x 0.0357 = 7.255844 at
//   sigma'v0 80, and with (10000 / 90)^-0.33: 7.543419 at 90.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "capacity/capacity.hpp"
#include "support/segment_grid.hpp"

namespace quarn {
namespace {

constexpr double kTolerance = 5.0E-5;  // relative: 4 significant digits and more

void expectClose(double actual, double expected) {
  EXPECT_NEAR(actual, expected, std::fabs(expected) * kTolerance);
}

MethodSteps& run(AnalysisState& s) {
  computeUnified(s.input, s.grid, s.stresses, s.steps, s.methodSteps(kUnified));
  return s.methodSteps(kUnified);
}

// SI, D = 1000 mm, 1 m segments, L = 10 m; every segment clay but sand segment k with qc (kPa),
// sigma'v0 80 at its top and 90 at its bottom.
std::unique_ptr<AnalysisState> sandCase(int k, double insideDiameter, double qc) {
  return test::coneSandCase(k, insideDiameter, qc, 35);
}

struct SandShaftCase {
  const char* name;
  int segment;
  int loading;
  double top, bottom;  // kPa
};

TEST(ComputeUnified, SandShaftOfAnOpenPipe) {
  // Segment 1: h / D = 10 at its top, 9 at its bottom.
  //   sigma'rc = 10000 / 44 x 0.5738066 x 10^-0.4 = 51.91739; (51.91739 + 7.255844) x 0.5543091
  //   = 32.80026; bottom 10000 / 44 x 0.5738066 x 9^-0.4 = 54.15217, with 7.543419: 34.19842.
  // Segment 8: h / D = 3 and 2: sigma'rc 84.03580 and 98.83274: 50.60378 and 58.96527.
  // Tension takes 0.75 of each: 24.60019, 25.64882; 37.95284, 44.22395.
  const SandShaftCase cases[] = {
      {"compression, h/D 10 and 9", 1, kLoadCompression, 32.80026, 34.19842},
      {"compression, h/D 3 and 2", 8, kLoadCompression, 50.60378, 58.96527},
      {"tension, h/D 10 and 9", 1, kLoadTension, 24.60019, 25.64882},
      {"tension, h/D 3 and 2", 8, kLoadTension, 37.95284, 44.22395},
  };
  for (const SandShaftCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = sandCase(c.segment, 960, 10000);
    s->input.loadingType = c.loading;
    const MethodSteps& out = run(*s);
    expectClose(out.unitFrictionAtEnds(1, c.segment), c.top);
    expectClose(out.unitFrictionAtEnds(2, c.segment), c.bottom);
  }
}

TEST(ComputeUnified, SandShaftBelowTheTipTakesHOverDOfOne) {
  // Segment 12 lies below the tip (h < 0): [max(1, h / D)]^-0.4 = 1; sigma'rc = 10000 / 44 x
  // 0.5738066 = 130.4106; (130.4106 + 7.255844) x 0.5543091 = 76.30976.
  auto s = sandCase(12, 960, 10000);
  const MethodSteps& out = run(*s);
  expectClose(out.unitFrictionAtEnds(1, 12), 76.30976);
}

TEST(ComputeUnified, WithoutEffectiveStressThereIsNoDilation) {
  // sigma'v0 0 at the top: 51.91739 x 0.5543091 = 28.77831.
  auto s = sandCase(1, 960, 10000);
  s->stresses.verticalStress(1, 1) = 0;
  const MethodSteps& out = run(*s);
  expectClose(out.unitFrictionAtEnds(1, 1), 28.77831);
}

TEST(ComputeUnified, PlugLengthRatioLimits) {
  // Closed-ended (Di = 0, or the pile end closed whatever Di): Are = 1: sigma'rc = 10000 / 44 x
  // 10^-0.4 = 90.47890; (90.47890 + 7.255844) x 0.5543091 = 54.17525.
  // Di = 35.7 mm: PLR = tanh(0.3) = 0.2913126, Are = 1 - 0.2913126 x 0.0357^2 = 0.9996287:
  // sigma'rc = 90.46882, 54.16967.
  struct Case {
    const char* name;
    double insideDiameter;
    int pileEnd;
    double top;
  };
  const Case cases[] = {
      {"Di 0", 0, kOpenEnded, 54.17525},
      {"closed end", 960, kClosedEnded, 54.17525},
      {"Di = dCPT", 35.7, kOpenEnded, 54.16967},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = sandCase(1, c.insideDiameter, 10000);
    s->input.pile.pileEnd = c.pileEnd;
    expectClose(run(*s).unitFrictionAtEnds(1, 1), c.top);
  }
}

// CPT points (0 m, 10000), (10 m, 10000), (20 m, 20000). At the tip of 10 m the window of 1.5 D
// above and below is 8.5 to 11.5 m: (1.5 x 10000 + 1.5 x (10000 + 11500) / 2) / 3 = 10375 = qp.
void setKinkedProfile(AnalysisState& s) {
  s.input.cptPointCount = 3;
  const double depths[] = {0, 10, 20};
  const double values[] = {10000, 10000, 20000};
  for (int j = 1; j <= 3; ++j) {
    s.input.cptDepth(j) = depths[j - 1];
    s.input.cptConeResistance(j) = values[j - 1];
  }
  s.input.cptDepthsAscending = true;
}

TEST(ComputeUnified, BaseFromTheConeResistanceAveragedAroundTheTip) {
  // Step 11 (tip at 10 m) bears on segment 11. pi D^2 / 4 = 0.7853982 m2.
  //   sand, open (Di 960): (0.12 + 0.38 x 0.1569947) x 10375 = 0.1796580 x 10375 = 1863.952 kPa;
  //     1463.944 kN
  //   sand, closed: 0.5 x 10375 = 5187.5 kPa; 4074.253 kN
  //   sand, Di = dCPT: (0.12 + 0.38 x 0.9996287) x 10375 = 0.4998589 x 10375; 4073.103 kN
  //   clay, open: (0.2 + 0.6 x 0.28^2) x 10375 = 0.24704 x 10375; 2013.007 kN
  //   clay, closed: 0.8 x 10375 = 8300 kPa; 6518.805 kN
  //   silt, open: the smaller factor, the sand's: 1463.944 kN
  struct Case {
    const char* name;
    double soilType;
    double insideDiameter;
    double tip;
  };
  const Case cases[] = {
      {"sand, open", kSand, 960, 1463.944},       {"sand, closed", kSand, 0, 4074.253},
      {"sand, Di = dCPT", kSand, 35.7, 4073.103}, {"clay, open", kClay, 960, 2013.007},
      {"clay, closed", kClay, 0, 6518.805},       {"silt, open", kSilt, 960, 1463.944},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = sandCase(1, c.insideDiameter, 10000);
    setKinkedProfile(*s);
    s->grid.segmentProperty(11, SoilProperty::soilType) = c.soilType;
    const MethodSteps& out = run(*s);
    expectClose(out.tip(11), c.tip);
    EXPECT_EQ(out.plugState(11), kPlugged);
    EXPECT_EQ(out.plugLength(11), 0.0);
  }
}

TEST(ComputeUnified, BaseNearTheSurfaceAveragesOnlyTheGround) {
  // Tip at 1 m: window 0 to 2.5 m of a profile 10000 throughout: qp 10000; closed sand
  // 0.5 x 10000 x 0.7853982 = 3926.991 kN.
  auto s = sandCase(2, 0, 10000);
  setKinkedProfile(*s);
  expectClose(run(*s).tip(2), 3926.991);
}

TEST(ComputeUnified, TensionTakesTheSelfWeightForTheBase) {
  auto s = sandCase(1, 960, 10000);
  setKinkedProfile(*s);
  s->input.loadingType = kLoadTension;
  const MethodSteps& out = run(*s);
  EXPECT_DOUBLE_EQ(out.tip(11), pileSelfWeight(s->input, selfWeightWaterTable(s->input), 10.0));
}

// SI, D = 1000 mm, L = 10 m, every segment clay, no cone resistance of their own; CPT points
// (0 m: qc 1000, qt 1200) and (20 m: qc 3000, qt 3400). At the top of segment 6 (5 m) qc = 1500
// and qt = 1750.
std::unique_ptr<AnalysisState> clayCase(double insideDiameter, bool withQt) {
  auto s = test::makeSegmentGrid(kSI, 20, 1.0);
  s->input.pile.outsideDiameter = 1000;
  s->input.pile.enhancedEndInsideDiameter = insideDiameter;
  test::setPileLength(*s, 10);
  for (int k = 1; k <= 20; ++k) s->grid.segmentProperty(k, SoilProperty::soilType) = kClay;
  s->input.cptPointCount = 2;
  s->input.cptDepth(1) = 0;
  s->input.cptDepth(2) = 20;
  s->input.cptConeResistance(1) = 1000;
  s->input.cptConeResistance(2) = 3000;
  s->input.cptDepthsAscending = true;
  s->input.cptCorrectedGiven = withQt;
  s->input.cptCorrectedConeResistance(1) = 1200;
  s->input.cptCorrectedConeResistance(2) = 3400;
  // One layer, 0 to 20 m.
  s->input.soilLayerCount = 2;
  s->input.soilDepth(1) = 0;
  s->input.soilDepth(2) = 20;
  return s;
}

TEST(ComputeUnified, ClayShaft) {
  // Segment 6, h = 5 m at its top and 4 m at its bottom.
  //   open (D* = 0.28 D): h / D* = 17.85714 and 14.28571, ^-0.25 = 0.4864599 and 0.5143687;
  //     qt: 0.07 x 1750 x 0.4864599 = 59.59133; 0.07 x 1750 x 0.5143687 = 63.01016
  //     Fst 0.5: 29.79567, 31.50508
  //     no qt, qc 1500: 51.07828, 54.00871
  //   closed (D* = D): 5^-0.25 = 0.6687403, 4^-0.25 = 0.7071068: 81.92069, 86.62058
  struct Case {
    const char* name;
    double insideDiameter;
    bool withQt;
    double fst;
    double top, bottom;
  };
  const Case cases[] = {
      {"open, qt", 960, true, 0, 59.59133, 63.01016},
      {"open, qt, Fst 0.5", 960, true, 0.5, 29.79567, 31.50508},
      {"open, qc without qt", 960, false, 0, 51.07828, 54.00871},
      {"closed, qt", 0, true, 1, 81.92069, 86.62058},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = clayCase(c.insideDiameter, c.withQt);
    s->input.unifiedFst(1) = c.fst;
    const MethodSteps& out = run(*s);
    expectClose(out.unitFrictionAtEnds(1, 6), c.top);
    expectClose(out.unitFrictionAtEnds(2, 6), c.bottom);
  }
}

TEST(ComputeUnified, SiltTakesTheSmallerOfTheSandAndClayValues) {
  // Closed-ended, segment 1 silt with qc = qt = 10000 (its own value), h / D 10 and 9.
  //   sand: 54.17525 and 56.49350 (sigma'rc 94.37356 at h / D 9, dilation 7.543419)
  //   clay, Fst 1: 0.07 x 10000 x 10^-0.25 = 393.6389; x 9^-0.25: 404.1452: the sand governs
  //   clay, Fst 0.1: 39.36389 and 40.41452: the clay governs
  struct Case {
    const char* name;
    double fst;
    double top, bottom;
  };
  const Case cases[] = {
      {"sand smaller", 1, 54.17525, 56.49350},
      {"clay smaller", 0.1, 39.36389, 40.41452},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = sandCase(1, 0, 10000);
    s->grid.segmentProperty(1, SoilProperty::soilType) = kSilt;
    s->input.soilLayerCount = 2;
    s->input.soilDepth(1) = 0;
    s->input.soilDepth(2) = 20;
    s->input.unifiedFst(1) = c.fst;
    const MethodSteps& out = run(*s);
    expectClose(out.unitFrictionAtEnds(1, 1), c.top);
    expectClose(out.unitFrictionAtEnds(2, 1), c.bottom);
  }
}

TEST(ComputeUnified, SkinFrictionIntegratesTheUnitFrictionOverTheShaft) {
  // Sand segment 1 only (every other segment clay without cone resistance: no friction):
  // (32.80026 + 34.19842) / 2 x 1 m x 3.14159 x 1 m = 105.2412 kN at step 2 (the shaft step
  // stage takes pi as 3.14159).
  auto s = sandCase(1, 960, 10000);
  const MethodSteps& out = run(*s);
  expectClose(out.skinFriction(2), 105.2412);
}

TEST(ComputeUnified, EnglishUnitsTakeTheConeDiameterInInchesAndResistancesInKsf) {
  // D = 24 in, closed, 1 ft segments, L = 10 ft; sand segment 1 with qc 200000 psf = 200 ksf and
  // sigma'v0 1 ksf at both ends; dCPT = 35.7 / 25.4 = 1.405512 in.
  //   h / D = 120 / 24 = 5 at the top: sigma'rc = 200 / 44 x 5^-0.4 = 2.387752; d sigma'rd = 20 x
  //   200^-0.33 x 1.405512 / 24 = 0.2038; (2.387752 + 0.2038) x 0.5543091 = 1.436549 ksf
  //   h / D = 4.5 at the bottom: 1.493522 ksf
  // Base at 10 ft with a profile of 200000 psf throughout: 0.5 x 200 ksf x pi x 2^2 / 4 ft2 =
  // 314.1593 kip.
  auto s = test::makeSegmentGrid(kEnglish, 20, 1.0);
  s->input.pile.outsideDiameter = 24;
  test::setPileLength(*s, 10);
  s->grid.segmentProperty(1, SoilProperty::soilType) = kSand;
  s->grid.segmentProperty(1, SoilProperty::coneResistance) = 200000;
  s->stresses.verticalStress(1, 1) = 1;
  s->stresses.verticalStress(2, 1) = 1;
  for (int k = 2; k <= 20; ++k) s->grid.segmentProperty(k, SoilProperty::soilType) = kSand;
  s->input.cptPointCount = 2;
  s->input.cptDepth(1) = 0;
  s->input.cptDepth(2) = 30;
  s->input.cptConeResistance(1) = 200000;
  s->input.cptConeResistance(2) = 200000;
  s->input.cptDepthsAscending = true;
  const MethodSteps& out = run(*s);
  expectClose(out.unitFrictionAtEnds(1, 1), 1.436549);
  expectClose(out.unitFrictionAtEnds(2, 1), 1.493522);
  expectClose(out.tip(11), 314.1593);
}

}  // namespace
}  // namespace quarn
