#include <gtest/gtest.h>

#include "capacity/capacity.hpp"
#include "support/capacity_fixture.hpp"

namespace quarn {
namespace {

using testing::addLayer;
using testing::Layer;
using testing::makePileState;
using testing::prepareSegments;

// ---- Blow-count correlation -------------------------------------------------------------------

struct SptCase {
  double start;  // angle on entry
  double n;
  double b;  // lb/in2
  double expected;
};

class SptFrictionAngle : public ::testing::TestWithParam<SptCase> {};

TEST_P(SptFrictionAngle, ChartValueCappedByTheBound) {
  const SptCase c = GetParam();
  double angle = c.start;
  sptFrictionAngle(angle, c.n, c.b);
  EXPECT_NEAR(angle, c.expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SptFrictionAngle,
    ::testing::Values(
        // N 15, b 10: chart 42 - 0.5 (42 - 34) = 38; bound F0(15) = 35 + 5 * 5/20 = 36.25,
        // F40(15) = 31.25, F = 36.25 - 5 * 10/40 = 35.
        SptCase{0, 15, 10, 35},
        // N 4, b 5: chart 34 - 0.25 (34 - 30) = 33; bound 32 - 5 * 5/40 = 31.375.
        SptCase{0, 4, 5, 31.375},
        // N 70, b 0: chart 42 + 2 (45 - 42) = 48; bound F0(70) = 43 (beyond the last point).
        SptCase{0, 70, 0, 43},
        // b 50, N 8 leaves the angle; the bound F40(8) = 27 + 4 * 3/6 = 29 cuts 40 to 29 ...
        SptCase{40, 8, 50, 29},
        // ... but keeps an angle of 25 below it.
        SptCase{25, 8, 50, 25},
        // 20 < b < 40, 6 < N < 10: 30 + 0.5 (8 - 6) = 31; bound F0(8) = 34, F40(8) = 29,
        // F = 34 - 5 * 30/40 = 30.25.
        SptCase{0, 8, 30, 30.25},
        // 20 < b < 40, N 90: unchanged 33 (bound 43 - 5 * 30/40 = 39.25).
        SptCase{33, 90, 30, 33},
        // b 20, N 55: 45 + 0.3 * 0 = 45; bound F0(55) = 40 + 25 * 3/30 = 42.5, F40(55) = 37.5,
        // F = 42.5 - 5 * 20/40 = 40.
        SptCase{0, 55, 20, 40},
        // b 40, 10 < N < 90: phi40(25) = 35; bound F40(25) = 30 + 15 * 5/20 = 33.75.
        SptCase{0, 25, 40, 33.75}));

// ---- Soil values at mid-segment -----------------------------------------------------------------

TEST(SegmentValues, InterpolatedAtMidSegmentWithTheUpperRowsSoilType) {
  auto s = makePileState(kEnglish, 12, 10);
  // Clay 0-10 ft with su 1.0 at the top and 2.0 at the bottom, then sand 10-30 ft.
  addLayer(*s, Layer{.top = 0,
                     .bottom = 10,
                     .type = 2,
                     .k = 0,
                     .unitWeight = 100,
                     .phi = 1,
                     .su = 1.0,
                     .suBottom = 2.0});
  addLayer(*s, Layer{.top = 10, .bottom = 30, .type = 1, .k = 1.2, .unitWeight = 120, .phi = 32});
  prepareSegments(*s, 2.0, 30);
  // Segment 1 spans 0-2 ft, its middle at 1 ft: su = 1.0 + 1.0 * 1/10 = 1.1; K 0 becomes 0.8.
  EXPECT_NEAR(s->grid.segmentProperty(1, 8), 1.1, 1e-12);
  EXPECT_EQ(s->grid.segmentProperty(1, 2), 0.8);
  EXPECT_EQ(s->grid.segmentProperty(1, 1), 2.0);
  // Segment 6 spans 10-12 ft: the rows 3, 4 of the sand.
  EXPECT_EQ(s->grid.segmentProperty(6, 1), 1.0);
  EXPECT_NEAR(s->grid.segmentProperty(6, 2), 1.2, 1e-12);
  // Stresses in ksf: 2 ft * 100 pcf / 1000 per clay segment, 2 * 120 / 1000 per sand segment.
  EXPECT_NEAR(s->stresses.verticalStress(2, 1), 0.2, 1e-12);
  EXPECT_NEAR(s->stresses.verticalStress(1, 6), 1.0, 1e-12);
  EXPECT_NEAR(s->stresses.verticalStress(2, 6), 1.24, 1e-12);
}

TEST(SegmentValues, MiddleBelowTheLayerBottomFollowsTheLayerGradient) {
  auto s = makePileState(kEnglish, 12, 10);
  // Layer 1 from 0 to 9.2 ft with su 1.0 to 1.92 (0.1 per ft); increment 1: segment 10 spans
  // 9-10 ft, its top above the bottom row, its middle 9.5 below it: su = 1.0 + 0.92 * 9.5/9.2
  // = 1.95, on layer 1's line.
  addLayer(
      *s,
      Layer{.top = 0, .bottom = 9.2, .type = 2, .unitWeight = 100, .su = 1.0, .suBottom = 1.92});
  addLayer(*s, Layer{.top = 9.2, .bottom = 30, .type = 1, .unitWeight = 120, .phi = 30});
  prepareSegments(*s, 1.0, 30);
  EXPECT_NEAR(s->grid.segmentProperty(10, 8), 1.95, 1e-12);
  EXPECT_EQ(s->grid.segmentProperty(10, 1), 2.0);
}

TEST(SegmentValues, CollapsedLayerAtTheGroundUsesTheNextPair) {
  auto s = makePileState(kEnglish, 12, 1);
  // Rows 0, 0, 0, 1.0 (a thin first layer collapsed by the discretisation): the pair (3, 4).
  addLayer(*s, Layer{.top = 0, .bottom = 0, .type = 2, .unitWeight = 50, .su = 5});
  addLayer(*s, Layer{.top = 0, .bottom = 1.0, .type = 1, .unitWeight = 120, .phi = 30});
  prepareSegments(*s, 1.0, 4);
  EXPECT_EQ(s->grid.segmentProperty(1, 1), 1.0);
  EXPECT_NEAR(s->grid.segmentProperty(1, 3), 120, 1e-12);
  // Below the deepest row the last pair's line is extended: constant values here.
  EXPECT_NEAR(s->grid.segmentProperty(4, 3), 120, 1e-12);
  EXPECT_NEAR(s->stresses.verticalStress(2, 4), 0.48, 1e-12);
}

TEST(SegmentValues, CollapsedLastLayerGivesItsUpperRow) {
  auto s = makePileState(kEnglish, 12, 1);
  addLayer(*s, Layer{.top = 0, .bottom = 2, .type = 1, .unitWeight = 120, .phi = 30});
  // A last layer collapsed to the single depth 2 ft, with segments below it.
  addLayer(*s, Layer{.top = 2, .bottom = 2, .type = 2, .unitWeight = 100, .su = 3});
  prepareSegments(*s, 1.0, 4);
  // Segments 3 and 4 lie below the deepest row: pair (3, 4) has no width: the upper row.
  EXPECT_EQ(s->grid.segmentProperty(3, 1), 2.0);
  EXPECT_NEAR(s->grid.segmentProperty(4, 8), 3.0, 1e-12);
}

TEST(SegmentValues, FirstRowBelowTheGroundExtendsTheFirstLayerUpward) {
  auto s = makePileState(kSI, 300, 1);
  // su 50 kPa at 2 m rising to 70 kPa at 4 m: at the middle of segment 1 (0.5 m) the line
  // gives 50 + 20 * (0.5 - 2) / 2 = 35.
  addLayer(*s, Layer{.top = 2, .bottom = 4, .type = 2, .unitWeight = 18, .su = 50, .suBottom = 70});
  prepareSegments(*s, 1.0, 4);
  EXPECT_NEAR(s->grid.segmentProperty(1, 8), 35.0, 1e-12);
}

// A gap between two layers: sand 0-4 ft without a friction limit (9,999,999), clay 4.5-10 ft
// with a 9.999 ksf limit (9999 psf), su 2.8 ksf, K 0. Increment 2 ft: segment 3 spans 4-6 ft,
// its top at the sand's bottom row chooses the pair (2, 3) across the gap (w = 0.5), and its
// middle 5 ft lies x = 1 below row 2, below the clay's top row.
TEST(SegmentValues, MiddleBelowALayerGapTakesTheLowerLayersTopRow) {
  auto s = makePileState(kEnglish, 12, 10);
  addLayer(*s, Layer{.top = 0,
                     .bottom = 4,
                     .type = 1,
                     .k = 1.0,
                     .unitWeight = 120,
                     .phi = 30,
                     .maxFriction = kNoLimit});
  addLayer(*s, Layer{.top = 4.5,
                     .bottom = 10,
                     .type = 2,
                     .k = 0,
                     .unitWeight = 100,
                     .maxFriction = 9.999,
                     .su = 2.8});
  prepareSegments(*s, 2.0, 10);
  // The line across the gap extended to x / w = 2 gave
  //   limit 9999999 + (9.999 - 9999999) * 2 = -9999989.001, su 0 + 2.8 * 2 = 5.6,
  //   K 1.0 + (0 - 1.0) * 2 = -1.0.
  // Now the clay's top row as it stands, the limit exactly 9.999 and K 0 taking the default 0.8.
  EXPECT_EQ(s->grid.segmentProperty(3, 6), 9.999);
  EXPECT_EQ(s->grid.segmentProperty(3, 8), 2.8);
  EXPECT_EQ(s->grid.segmentProperty(3, 2), 0.8);
  EXPECT_EQ(s->grid.segmentProperty(3, 3), 100.0);
  // The soil type is still the upper row's.
  EXPECT_EQ(s->grid.segmentProperty(3, 1), 1.0);
  // Segment 2 (2-4 ft) lies inside the sand, and segment 4 (6-8 ft) inside the clay.
  EXPECT_EQ(s->grid.segmentProperty(2, 6), kNoLimit);
  EXPECT_EQ(s->grid.segmentProperty(4, 8), 2.8);
  // Stress: 2 segments of 2 ft * 120 pcf, then 2 ft * 100 pcf: 0.48 + 0.2 = 0.68 ksf (the unit
  //   weight on the line was 120 + (100 - 120) * 2 = 80 pcf: 0.48 + 0.16 = 0.64).
  EXPECT_NEAR(s->stresses.verticalStress(2, 3), 0.68, 1e-12);
}

// A middle above the clay's top row keeps the line across the gap: sand 0-4 ft, clay 7-10 ft,
// segment 3 (4-6 ft): x = 1, w = 3, su = 0 + 2.1 * 1/3 = 0.7.
TEST(SegmentValues, MiddleInsideALayerGapIsInterpolatedAcrossIt) {
  auto s = makePileState(kEnglish, 12, 10);
  addLayer(*s, Layer{.top = 0, .bottom = 4, .type = 1, .unitWeight = 120, .phi = 30});
  addLayer(*s, Layer{.top = 7, .bottom = 10, .type = 2, .unitWeight = 100, .su = 2.1});
  prepareSegments(*s, 2.0, 10);
  EXPECT_NEAR(s->grid.segmentProperty(3, 8), 0.7, 1e-12);
  EXPECT_EQ(s->grid.segmentProperty(3, 1), 1.0);
}

// A last layer 5.0E-7 ft thick (2 to 2.0000005 ft, su 3 to 3.5) with segments below it: its pair
// counts as without width, so segment 3 (2-3 ft) takes its upper row: su 3. The line through the
// two rows gave 3 + 0.5 * 0.5 / 5.0E-7 = 500003.
TEST(SegmentValues, PairThinnerThanTheToleranceGivesItsUpperRow) {
  auto s = makePileState(kEnglish, 12, 1);
  addLayer(*s, Layer{.top = 0, .bottom = 2, .type = 1, .unitWeight = 120, .phi = 30});
  addLayer(
      *s,
      Layer{.top = 2, .bottom = 2.0000005, .type = 2, .unitWeight = 100, .su = 3, .suBottom = 3.5});
  prepareSegments(*s, 1.0, 4);
  EXPECT_EQ(s->grid.segmentProperty(3, 8), 3.0);
  EXPECT_EQ(s->grid.segmentProperty(4, 8), 3.0);
}

TEST(SegmentValues, UserColumnsConvertedAndReducedInEnglishOnly) {
  // 2000 lb/ft2 with a tension reduction factor 0.7: 2000 * 0.7 / 1000 = 1.4 ksf, also in
  // compression.
  auto s = makePileState(kEnglish, 12, 5);
  s->input.tensionReductionFactor = 0.7;
  addLayer(
      *s,
      Layer{
          .top = 0, .bottom = 20, .type = 2, .unitWeight = 100, .su = 1, .p13 = 2000, .p14 = 3000});
  prepareSegments(*s, 1.0, 20);
  EXPECT_NEAR(s->grid.segmentProperty(3, 13), 1.4, 1e-12);
  EXPECT_NEAR(s->grid.segmentProperty(3, 14), 2.1, 1e-12);

  auto si = makePileState(kSI, 300, 5);
  si->input.tensionReductionFactor = 0.7;
  addLayer(*si, Layer{.top = 0, .bottom = 20, .type = 2, .unitWeight = 18, .su = 50, .p13 = 2000});
  prepareSegments(*si, 1.0, 20);
  EXPECT_NEAR(si->grid.segmentProperty(3, 13), 2000, 1e-9);
}

// ---- Missing strengths and angles ---------------------------------------------------------------

TEST(MissingValues, ShearStrengthFromColumn12) {
  // SI: 1500 kPa / 15 = 100 kPa.
  auto si = makePileState(kSI, 300, 5);
  addLayer(*si, Layer{.top = 0, .bottom = 10, .type = 2, .unitWeight = 18, .phi = 1, .p12 = 1500});
  prepareSegments(*si, 1.0, 10);
  EXPECT_NEAR(si->grid.segmentProperty(4, 8), 100, 1e-9);

  // English with CPT data: column 12 holds 1500 psf: 1500 / 15 / 1000 = 0.1 ksf.
  auto cpt = makePileState(kEnglish, 12, 5);
  cpt->input.cptDataSwitch = 1;
  addLayer(*cpt,
           Layer{.top = 0, .bottom = 10, .type = 2, .unitWeight = 100, .phi = 1, .p12 = 1500});
  prepareSegments(*cpt, 1.0, 10);
  EXPECT_NEAR(cpt->grid.segmentProperty(4, 8), 0.1, 1e-12);

  // English without CPT data: column 12 is the user end bearing already in ksf: 1.5 / 15.
  auto user = makePileState(kEnglish, 12, 5);
  addLayer(*user,
           Layer{.top = 0, .bottom = 10, .type = 2, .unitWeight = 100, .phi = 1, .p12 = 1.5});
  prepareSegments(*user, 1.0, 10);
  EXPECT_NEAR(user->grid.segmentProperty(4, 8), 0.1, 1e-12);
}

TEST(MissingValues, FrictionAngleFromTheBlowCountAndCarriedDown) {
  // SI, gamma' 6.8948 kN/m3: the bottom of segment k has sigma' = 6.8948 k kPa, b = k lb/in2.
  auto s = makePileState(kSI, 300, 5);
  addLayer(*s, Layer{.top = 0, .bottom = 5, .type = 1, .unitWeight = 6.8948, .blowCount = 4});
  addLayer(*s, Layer{.top = 5, .bottom = 10, .type = 2, .unitWeight = 6.8948, .su = 50});
  prepareSegments(*s, 1.0, 10);
  // Segment 5: N 4, b 5: 31.375 (as in the correlation test).
  EXPECT_NEAR(s->grid.segmentProperty(5, 4), 31.375, 1e-9);
  // The clay below has neither angle nor blow count: it takes the last correlation.
  EXPECT_NEAR(s->grid.segmentProperty(8, 4), 31.375, 1e-9);
  EXPECT_NEAR(s->carried.lastSptFrictionAngle, 31.375, 1e-9);
}

// ---- USACE critical depth -----------------------------------------------------------------------

// English, 12-inch pile, 1 ft segments of uniform sand at 100 pcf: sigma'(2, k) = 0.1 k ksf.
std::unique_ptr<AnalysisState> uniformSand(double phi, int criticalMethod, double userDepth) {
  auto s = makePileState(kEnglish, 12, 10);
  s->input.usaceCriticalDepthMethod = criticalMethod;
  s->input.usaceCriticalDepth = userDepth;
  addLayer(*s, Layer{.top = 0, .bottom = 60, .type = 1, .unitWeight = 100, .phi = phi});
  prepareSegments(*s, 1.0, 60);
  return s;
}

struct CriticalCase {
  double phi;
  double depth;  // ft: 10, 15 or 20 diameters of 1 ft
};

class CriticalDepthFromPhi : public ::testing::TestWithParam<CriticalCase> {};

TEST_P(CriticalDepthFromPhi, StressHeldBelowIt) {
  const CriticalCase c = GetParam();
  auto s = uniformSand(c.phi, 0, 0);
  const int first = static_cast<int>(c.depth);  // segment whose bottom reaches the depth
  // Above it: unlimited.
  EXPECT_NEAR(s->stresses.limitedVerticalStress(2, first - 1), 0.1 * (first - 1), 1e-12);
  // From it on: the stress at the critical depth, 0.1 ksf per ft.
  for (int k : {first, first + 1, 40}) {
    EXPECT_NEAR(s->stresses.limitedVerticalStress(2, k), 0.1 * c.depth, 1e-12) << "segment " << k;
    EXPECT_NEAR(s->stresses.limitedVerticalStress(1, k + 1), 0.1 * c.depth, 1e-12);
  }
  EXPECT_NEAR(s->carried.carriedCriticalDepth, c.depth, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Cases, CriticalDepthFromPhi,
                         ::testing::Values(CriticalCase{32, 10}, CriticalCase{34, 15},
                                           CriticalCase{38, 20}));

TEST(CriticalDepth, SIDiameterInMetres) {
  // 305 mm pile, phi 38: 20 * 0.305 = 6.1 m.
  auto s = makePileState(kSI, 305, 5);
  addLayer(*s, Layer{.top = 0, .bottom = 20, .type = 1, .unitWeight = 10, .phi = 38});
  prepareSegments(*s, 0.5, 20);
  EXPECT_NEAR(s->carried.carriedCriticalDepth, 6.1, 1e-12);
  // Segment 13 (6.0-6.5 m) is the first to reach 6.1 m: 10 kN/m3 * 6.1 m.
  EXPECT_NEAR(s->stresses.limitedVerticalStress(2, 12), 60, 1e-9);
  EXPECT_NEAR(s->stresses.limitedVerticalStress(2, 13), 61, 1e-9);
}

TEST(CriticalDepth, LimitedStressFollowsTheLineOfTheSegmentAbove) {
  // 9 ft at 100 pcf, then 50 pcf; phi 32: Dc = 10 ft lies in segment 10 (9-10 ft). The limited
  // stress is sigma'(2, 8) + (10 - top(9)) * gamma'(9) = 0.8 + 2 * 0.1 = 1.0, not the stress at
  // 10 ft (0.9 + 0.05).
  auto s = makePileState(kEnglish, 12, 10);
  addLayer(*s, Layer{.top = 0, .bottom = 9, .type = 1, .unitWeight = 100, .phi = 32});
  addLayer(*s, Layer{.top = 9, .bottom = 40, .type = 1, .unitWeight = 50, .phi = 32});
  prepareSegments(*s, 1.0, 40);
  EXPECT_NEAR(s->stresses.limitedVerticalStress(2, 10), 1.0, 1e-12);
  EXPECT_NEAR(s->stresses.limitedVerticalStress(2, 30), 1.0, 1e-12);
}

TEST(CriticalDepth, UserDepthOfZeroLimitsEverySegmentFromTheSecond) {
  auto s = uniformSand(32, 2, 0.0);
  EXPECT_NEAR(s->stresses.limitedVerticalStress(2, 1), 0.1, 1e-12);
  // j = 2: (0 - top(1)) * gamma'(1) = 0.
  EXPECT_EQ(s->stresses.limitedVerticalStress(2, 2), 0.0);
  EXPECT_EQ(s->stresses.limitedVerticalStress(2, 50), 0.0);
}

TEST(CriticalDepth, EffectiveStressMethodFindsTheThresholdDepth) {
  // 125 pcf: sigma'(2, k) = 0.125 k ksf passes 3.5 first at the bottom of segment 29 (3.625).
  auto s = makePileState(kEnglish, 12, 10);
  s->input.usaceCriticalDepthMethod = 1;
  s->input.usaceCriticalDepth = 99.0;  // replaced by the depth found
  addLayer(*s, Layer{.top = 0, .bottom = 60, .type = 1, .unitWeight = 125, .phi = 32});
  prepareSegments(*s, 1.0, 60);
  EXPECT_EQ(s->carried.usaceCriticalDepth, 29.0);
  EXPECT_EQ(s->stresses.limitedVerticalStress(2, 28), 3.5);
  // sigma'(2, 27) + (29 - top(28)) * 0.125 = 3.375 + 0.25.
  EXPECT_EQ(s->stresses.limitedVerticalStress(2, 29), 3.625);
  EXPECT_EQ(s->stresses.limitedVerticalStress(2, 50), 3.625);

  // Never reached on a short profile: nothing limited, the depth stays 0.
  auto shallow = makePileState(kEnglish, 12, 10);
  shallow->input.usaceCriticalDepthMethod = 1;
  addLayer(*shallow, Layer{.top = 0, .bottom = 30, .type = 1, .unitWeight = 100, .phi = 32});
  prepareSegments(*shallow, 1.0, 30);
  EXPECT_EQ(shallow->carried.usaceCriticalDepth, 0.0);
  EXPECT_NEAR(shallow->stresses.limitedVerticalStress(2, 30), 3.0, 1e-12);
}

TEST(CriticalDepth, NoSandKeepsTheCarriedDepth) {
  // Clay only, method 0, fresh run: Dc stays 0, so every segment from the second on is limited
  // to (0 - top(1)) * gamma'(1) = 0.
  auto s = makePileState(kEnglish, 12, 10);
  addLayer(*s, Layer{.top = 0, .bottom = 30, .type = 2, .unitWeight = 100, .su = 1});
  prepareSegments(*s, 1.0, 30);
  EXPECT_EQ(s->stresses.limitedVerticalStress(2, 2), 0.0);
  EXPECT_EQ(s->stresses.limitedVerticalStress(2, 30), 0.0);

  // Clay above sand: the clay segments use the Dc of the deepest sand segment (phi 38: 20 ft).
  auto mixed = makePileState(kEnglish, 12, 10);
  addLayer(*mixed, Layer{.top = 0, .bottom = 10, .type = 2, .unitWeight = 100, .su = 1});
  addLayer(*mixed, Layer{.top = 10, .bottom = 20, .type = 1, .unitWeight = 100, .phi = 32});
  addLayer(*mixed, Layer{.top = 20, .bottom = 40, .type = 1, .unitWeight = 100, .phi = 38});
  prepareSegments(*mixed, 1.0, 40);
  // Segment 5 (clay) keeps its stress: its bottom 5 ft lies above 20 ft (the carried value)...
  EXPECT_NEAR(mixed->stresses.limitedVerticalStress(2, 5), 0.5, 1e-12);
  // ... and segment 15 (phi 32) is limited at its own 10 ft.
  EXPECT_NEAR(mixed->stresses.limitedVerticalStress(2, 15), 1.0, 1e-12);
}

TEST(UserValues, DetectedInEitherColumn) {
  auto s = makePileState(kEnglish, 12, 5);
  addLayer(*s, Layer{.top = 0, .bottom = 10, .type = 2, .unitWeight = 100, .su = 1});
  prepareSegments(*s, 1.0, 10);
  EXPECT_FALSE(anySegmentCarriesUserValues(s->grid));
  s->grid.segmentProperty(7, 14) = 0.5;
  EXPECT_TRUE(anySegmentCarriesUserValues(s->grid));
}

}  // namespace
}  // namespace quarn
