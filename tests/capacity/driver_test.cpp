#include <gtest/gtest.h>

#include <cmath>

#include "capacity/capacity.hpp"
#include "support/capacity_fixture.hpp"

namespace quarn {
namespace {

using testing::addLayer;
using testing::Layer;
using testing::makeOpenEnded;
using testing::makePileState;
using testing::prepareSegments;
using testing::runDriver;

// Plugged area of a 12-inch pile: 0.785398 * 1 ft^2; clay with su 1 ksf: 9 ksf unit end bearing.
constexpr double kArea = 0.785398;
constexpr double kFullTip = 9.0 * kArea;  // 7.068582 kips

// English 12-inch pile, 10 ft embedded, 1 ft increments, clay su 1.0 ksf to 20 ft.
std::unique_ptr<AnalysisState> clayPile(double maxBearing = kNoLimit) {
  auto s = makePileState(kEnglish, 12, 10);
  addLayer(*s, Layer{.top = 0,
                     .bottom = 20,
                     .type = 2,
                     .unitWeight = 100,
                     .maxBearing = maxBearing,
                     .su = 1.0,
                     .remolded = 0.5});
  prepareSegments(*s, 1.0, 20);
  return s;
}

TEST(PluggedTip, AveragedOverThreeDiametersEvenNearTheGround) {
  auto s = clayPile();
  runDriver(*s, kApi);
  // Step 1 (tip at 0): the window -1.5..1.5 ft starts at the ground: 9 * A * 1.5 / 3.
  EXPECT_NEAR(s->driver.tipResistance(1), kFullTip * 1.5 / 3.0, 1e-9);
  // Step 2 (tip at 1 ft): window -0.5..2.5 ft: 9 * A * 2.5 / 3.
  EXPECT_NEAR(s->driver.tipResistance(2), kFullTip * 2.5 / 3.0, 1e-9);
  // Step 3 on: the whole window lies in the clay.
  EXPECT_NEAR(s->driver.tipResistance(3), kFullTip, 1e-9);
  EXPECT_NEAR(s->driver.tipResistance(11), kFullTip, 1e-9);
  EXPECT_EQ(s->methodSteps(kApi).plugState(11), 1);
  EXPECT_EQ(s->driver.plugLength(11), 0.0);
}

TEST(PluggedTip, LimitedByTheAveragedMaximumBearing) {
  // Maximum 6 ksf: the limit 6 * A over the window governs the 9 * A average.
  auto s = clayPile(6.0);
  runDriver(*s, kApi);
  EXPECT_NEAR(s->driver.tipResistance(1), 6.0 * kArea * 1.5 / 3.0, 1e-9);
  EXPECT_NEAR(s->driver.tipResistance(5), 6.0 * kArea, 1e-9);
}

// ---- Plug resolution ---------------------------------------------------------------------------

// Open pipe 12 in / 10 in in the clay; the FHWA slot holds 1.0 ksf inside the pile everywhere.
// Annulus: 9 * 0.785398 * (144 - 100) / 144; plug friction per ft of segment:
// 3.14159 * 10 * 1 * (1 + 1) / 2 / 12.
const double kAnnulus = 9.0 * 0.785398 * 44.0 / 144.0;                // 2.159845
const double kPlugPerFoot = 3.14159 * 10.0 * 1.0 * 2.0 / 2.0 / 12.0;  // 2.617992

std::unique_ptr<AnalysisState> openPile(int plugCondition) {
  auto s = clayPile();
  makeOpenEnded(*s, 10.0);
  s->input.plugCondition = plugCondition;
  for (int k = 1; k <= s->grid.segmentCount; ++k) {
    s->methodSteps(kFhwa).plugFriction(1, k) = 1.0;
    s->methodSteps(kFhwa).plugFriction(2, k) = 1.0;
  }
  runDriver(*s, kFhwa);
  return s;
}

TEST(PlugResolution, UnpluggedThenPluggedWithAPartialAdvance) {
  auto s = openPile(0);
  // Step 1: annulus 2.159845 against the plugged 3.534291: unplugged.
  EXPECT_NEAR(s->driver.tipResistance(1), kAnnulus, 1e-9);
  EXPECT_EQ(s->methodSteps(kFhwa).plugState(1), 2);
  EXPECT_EQ(s->driver.plugLength(1), 0.0);
  // Step 2: 2.159845 + 0 + 2.617992 = 4.777837 below 5.890485: unplugged, plug 1 ft long.
  EXPECT_NEAR(s->driver.tipResistance(2), kAnnulus + kPlugPerFoot, 1e-9);
  EXPECT_EQ(s->methodSteps(kFhwa).plugState(2), 2);
  EXPECT_NEAR(s->driver.plugLength(2), 1.0, 1e-12);
  // Step 3: 2.159845 + 2 * 2.617992 = 7.395829 above 7.068582: plugged. The mobilised part
  // x = 7.068582 - 2.617992 - 2.159845 = 2.290745 advances the plug by x / 2.617992 = 0.875 ft.
  EXPECT_NEAR(s->driver.tipResistance(3), kFullTip, 1e-9);
  EXPECT_EQ(s->methodSteps(kFhwa).plugState(3), 1);
  const double x = kFullTip - kPlugPerFoot - kAnnulus;
  EXPECT_NEAR(s->driver.plugLength(3), 1.0 + x / kPlugPerFoot, 1e-9);
  EXPECT_NEAR(s->driver.plugLength(3), 1.875,
              1e-5);  // 0.785398 and 3.14159 differ in the last digit
  // Step 4 on: the plug friction already balances the tip (x = 0): the plug stays.
  EXPECT_EQ(s->methodSteps(kFhwa).plugState(11), 1);
  EXPECT_NEAR(s->driver.plugLength(11), s->driver.plugLength(3), 1e-12);
  // FHWA keeps copies of its tip and plug length.
  EXPECT_EQ(s->methodSteps(kFhwa).tip(2), s->driver.tipResistance(2));
  EXPECT_EQ(s->methodSteps(kFhwa).plugLength(3), s->driver.plugLength(3));
}

TEST(PlugResolution, PluggedByTheInputKeepsAdvancingThePlug) {
  auto s = openPile(1);
  // Steps 1 and 2 would be unplugged: state 1, and FHWA's own tip takes the plugged value
  // while the shared tip keeps the unplugged one.
  EXPECT_EQ(s->methodSteps(kFhwa).plugState(2), 1);
  EXPECT_NEAR(s->methodSteps(kFhwa).tip(2), kFullTip * 2.5 / 3.0, 1e-9);
  EXPECT_NEAR(s->driver.tipResistance(2), kAnnulus + kPlugPerFoot, 1e-9);
  EXPECT_NEAR(s->driver.plugLength(2), 1.0, 1e-12);
  EXPECT_NEAR(s->methodSteps(kFhwa).plugLength(2), 1.0, 1e-12);

  // The same for API: the shared tip takes the plugged value.
  auto api = clayPile();
  makeOpenEnded(*api, 10.0);
  api->input.plugCondition = 1;
  runDriver(*api, kApi);
  EXPECT_EQ(api->methodSteps(kApi).plugState(1), 1);
  EXPECT_NEAR(api->driver.tipResistance(1), kFullTip * 1.5 / 3.0, 1e-9);
}

TEST(PlugResolution, PlugFrictionCountsOnlyOverTheEnhancedEndLength) {
  // The same open pile with an enhanced end section 3 ft long: the plug friction in the window
  // is IF(z) - IF(z - 3), so it grows by 2.617992 per step up to 3 * 2.617992 = 7.853976 at the
  // tip depth of 3 ft (step 4, where z - Le = 0 still counts as the ground) and then stays.
  auto s = clayPile();
  makeOpenEnded(*s, 10.0);
  s->input.pile.enhancedEndLength = 3.0;
  for (int k = 1; k <= s->grid.segmentCount; ++k) {
    s->methodSteps(kFhwa).plugFriction(1, k) = 1.0;
    s->methodSteps(kFhwa).plugFriction(2, k) = 1.0;
  }
  runDriver(*s, kFhwa);
  EXPECT_NEAR(s->driver.plugFrictionInWindow(3), 2.0 * kPlugPerFoot, 1e-9);
  EXPECT_NEAR(s->driver.plugFrictionInWindow(4), 3.0 * kPlugPerFoot, 1e-9);
  EXPECT_NEAR(s->driver.plugFrictionInWindow(9), 3.0 * kPlugPerFoot, 1e-9);
  EXPECT_NEAR(s->driver.plugFrictionIncrement(4), kPlugPerFoot, 1e-9);
  EXPECT_NEAR(s->driver.plugFrictionIncrement(5), 0.0, 1e-9);
  // Steps 1 to 3 as with the full-length section: the plug is 1.875 ft long at step 3 and the
  // mobilised friction is 7.068582 - 2.159845 = 4.908737. Step 4: x = 0, the plug stays.
  EXPECT_EQ(s->methodSteps(kFhwa).plugState(4), 1);
  EXPECT_NEAR(s->driver.plugLength(4), 1.875, 1e-5);
  // From step 5 on no friction is added: U = 2.159845 + 4.908737 + 0 equals the plugged
  // 7.068582, so the unplugged branch governs and the plug advances by a whole step:
  // 1.875 + 7 * 1 = 8.875 ft at step 11.
  EXPECT_EQ(s->methodSteps(kFhwa).plugState(5), 2);
  EXPECT_EQ(s->methodSteps(kFhwa).plugState(11), 2);
  EXPECT_NEAR(s->driver.tipResistance(11), kFullTip, 1e-9);
  EXPECT_NEAR(s->driver.plugLength(11), 8.875, 1e-5);
}

TEST(PlugResolution, PlugFrictionWindowLeavingStrongSoilNeverGoesBelowZero) {
  // The open pile with an enhanced end 1 ft long and 4.0 ksf inside the pile over the first foot
  // only: IF(1) = 3.14159 * 10 * 1 * (4 + 4) / 2 / 12 = 10.471967, nothing below.
  auto s = clayPile();
  makeOpenEnded(*s, 10.0);
  s->input.pile.enhancedEndLength = 1.0;
  s->methodSteps(kFhwa).plugFriction(1, 1) = 4.0;
  runDriver(*s, kFhwa);
  const double plugFoot = 4.0 * kPlugPerFoot;  // 10.471967
  // Step 2: U = 2.159845 + 0 + 10.471967 above the plugged 5.890485: the plug holds and
  // mobilises x = 5.890485 - 0 - 2.159845 = 3.730640 of the window's 10.471967.
  EXPECT_EQ(s->methodSteps(kFhwa).plugState(2), 1);
  const double x = kFullTip * 2.5 / 3.0 - kAnnulus;
  EXPECT_NEAR(s->driver.mobilisedPlugFriction(2), x, 1e-9);
  EXPECT_NEAR(s->driver.mobilisedPlugFriction(2), 3.730640, 1e-6);
  // Step 3: the window (1-2 ft) holds nothing: increment -10.471967, so 3.730640 - 10.471967 =
  // -6.741327. That running sum gave U = 2.159845 - 6.741327 = -4.581482, a negative tip, and
  // kept -6.741327 as the mobilised plug friction. Now the plug friction is spent: U is the
  // annulus alone and 0 is kept.
  EXPECT_NEAR(s->driver.plugFrictionIncrement(3), -plugFoot, 1e-9);
  EXPECT_EQ(s->methodSteps(kFhwa).plugState(3), 2);
  EXPECT_NEAR(s->driver.tipResistance(3), kAnnulus, 1e-9);
  EXPECT_EQ(s->driver.unpluggedTipResistance(3), s->driver.annulusBearingAtStep(3));
  EXPECT_EQ(s->driver.mobilisedPlugFriction(3), 0.0);
  // Step 4 on: nothing added, 0 + 0 is not below 0: U = 2.159845 + 0 + 0 as before the mend
  // (which gave -4.581482 here too).
  EXPECT_NEAR(s->driver.tipResistance(4), kAnnulus, 1e-9);
  EXPECT_NEAR(s->driver.tipResistance(11), kAnnulus, 1e-9);
  for (int i = 1; i <= 11; ++i) EXPECT_GE(s->driver.mobilisedPlugFriction(i), 0.0) << "step " << i;
}

TEST(PlugFriction, ApiRuleInSandCappedByTheDeltaLimitForApiAlone) {
  // Open 12 in / 10 in pile in sand, K 0.8, phi 30, 1000 pcf: sigma' = 4 and 5 ksf at the ends
  // of segment 5. K tan(25 deg) = 0.8 * 0.466308 = 0.373046: 1.492184 and 1.865230 ksf.
  // Revised Lambda (3) takes both; API (4) caps the bottom at apiFrictionLimitFromDelta(25) = 1.7.
  // Plug friction of the segment: 3.14159 * 10 * 1 * (f1 + f2) / 2 / 12.
  auto s = makePileState(kEnglish, 12, 10);
  makeOpenEnded(*s, 10.0);
  addLayer(*s, Layer{.top = 0, .bottom = 20, .type = 1, .k = 0.8, .unitWeight = 1000, .phi = 30});
  prepareSegments(*s, 1.0, 20);
  const double perFoot = 3.14159 * 10.0 / 12.0;  // 2.617992
  const double f1 = 0.8 * std::tan(25.0 / 57.2958) * 4.0;
  const double f2 = 0.8 * std::tan(25.0 / 57.2958) * 5.0;
  runDriver(*s, kRevisedLambda);
  EXPECT_NEAR(s->driver.internalFriction(2, 5) - s->driver.internalFriction(1, 5),
              perFoot * (f1 + f2) / 2.0, 1e-9);
  EXPECT_NEAR(s->driver.internalFriction(2, 5) - s->driver.internalFriction(1, 5), 4.394841, 1e-6);
  runDriver(*s, kApi);
  EXPECT_NEAR(s->driver.internalFriction(2, 5) - s->driver.internalFriction(1, 5),
              perFoot * (f1 + 1.7) / 2.0, 1e-9);
  EXPECT_NEAR(s->driver.internalFriction(2, 5) - s->driver.internalFriction(1, 5), 4.178555, 1e-6);
}

TEST(PlugFriction, SandWithoutAnAngleGivesNoPlugFrictionRatherThanANegativeOne) {
  // The open pile of the test above in a sand given without an angle (phi 0, no blow count).
  // K tan(-5 deg) = 0.8 x -0.0874886 = -0.0699909 gave -0.2799636 and -0.3499545 ksf at the
  // ends of segment 5 and a plug friction of 2.617992 x (-0.2799636 - 0.3499545) / 2 =
  // -0.8245603 kips over it, for every method taking the API rule inside the pile (Revised
  // Lambda, API, user-specified). The interface angle is now max(0, phi - 5) = 0.
  auto s = makePileState(kEnglish, 12, 10);
  makeOpenEnded(*s, 10.0);
  addLayer(*s, Layer{.top = 0, .bottom = 20, .type = 1, .k = 0.8, .unitWeight = 1000});
  prepareSegments(*s, 1.0, 20);
  for (int method : {kRevisedLambda, kApi, kUser}) {
    runDriver(*s, method);
    EXPECT_EQ(s->driver.internalFriction(2, 5), 0.0) << "method " << method;
    EXPECT_EQ(s->driver.internalFriction(2, 20), 0.0) << "method " << method;
  }
}

TEST(PlugResolution, UnpluggedByTheInputHasNoPlugFriction) {
  auto s = openPile(2);
  for (int i = 1; i <= 11; ++i) {
    EXPECT_NEAR(s->driver.tipResistance(i), kAnnulus, 1e-9) << "step " << i;
    EXPECT_EQ(s->methodSteps(kFhwa).plugState(i), 2);
    EXPECT_NEAR(s->driver.plugLength(i), i - 1.0, 1e-12);
  }
  EXPECT_EQ(s->driver.internalFriction(2, 10), 0.0);
}

TEST(PlugResolution, ClosedEndedTakesThePluggedAverage) {
  auto s = clayPile();
  s->input.pile.insideDiameter = 10.0;  // hollow but closed by its end
  s->input.pile.pileEnd = 1;
  runDriver(*s, kFhwa);
  EXPECT_NEAR(s->driver.tipResistance(6), kFullTip, 1e-9);
  EXPECT_EQ(s->methodSteps(kFhwa).plugState(6), 1);
  EXPECT_EQ(s->methodSteps(kFhwa).plugLength(6), 0.0);
}

TEST(PlugResolution, EnhancedEndWithoutOpeningCountsAsPlugged) {
  // Open pipe whose end section has no inside diameter: the annulus is the full section, no
  // plug friction; where the unplugged value equals the plugged one the state is still 1.
  auto s = clayPile();
  makeOpenEnded(*s, 10.0);
  s->input.pile.enhancedEndInsideDiameter = 0.0;
  s->input.pile.enhancedEndLength = 5.0;
  runDriver(*s, kApi);
  EXPECT_NEAR(s->driver.tipResistance(6), kFullTip, 1e-9);
  EXPECT_EQ(s->methodSteps(kApi).plugState(6), 1);
  // Steps 1 and 2 (tip near the ground, the average below the full section) are plugged with
  // nothing to mobilise; from step 3 on the plug advances by every step: 4 ft at step 6.
  EXPECT_NEAR(s->driver.plugLength(6), 4.0, 1e-12);
}

// ---- Self weight in tension ------------------------------------------------------------------

// Steel pipe 12 in / 11 in: As = 0.785398 * (144 - 121) / 144 ft^2; 0.49 kip/ft^3, water 0.0624.
const double kSteelSection = 0.785398 * 23.0 / 144.0;

std::unique_ptr<AnalysisState> tensionPile(double waterTable) {
  auto s = clayPile();
  makeOpenEnded(*s, 11.0);
  s->input.loadingType = 1;
  s->input.waterTableDepth = waterTable;
  s->input.pile.stickupLength = 2.0;
  return s;
}

TEST(SelfWeight, BuoyantBelowTheWaterTablePlusTheStickUp) {
  auto s = tensionPile(5.0);
  runDriver(*s, kApi);
  // Tip at 10 ft: 0.49 As 5 + (0.49 - 0.0624) As 5 + 0.49 As 2.
  const double below = 0.49 * kSteelSection * 5.0 + (0.49 - 0.0624) * kSteelSection * 5.0 +
                       0.49 * kSteelSection * 2.0;
  EXPECT_NEAR(s->driver.tipResistance(11), below, 1e-12);
  EXPECT_NEAR(s->driver.pluggedTipResistance(11), below, 1e-12);
  // Tip at 3 ft, above the water: 0.49 As 3 + 0.49 As 2.
  EXPECT_NEAR(s->driver.tipResistance(4), 0.49 * kSteelSection * 5.0, 1e-12);
  EXPECT_EQ(s->input.waterTableDepth, 5.0);
  EXPECT_EQ(s->carried.selfWeightWaterTable, 5.0);
}

TEST(SelfWeight, ShallowWaterTableTakenAtOneTenth) {
  auto s = tensionPile(0.5);
  runDriver(*s, kApi);
  EXPECT_EQ(s->carried.selfWeightWaterTable, 0.1);
  EXPECT_EQ(s->input.waterTableDepth, 0.5);  // the input keeps the water table as read
  const double expected = 0.49 * kSteelSection * 0.1 + (0.49 - 0.0624) * kSteelSection * 9.9 +
                          0.49 * kSteelSection * 2.0;
  EXPECT_NEAR(s->driver.tipResistance(11), expected, 1e-12);
}

TEST(SelfWeight, ClosedPipeDisplacesItsFullSection) {
  // Closed steel pipe with a given section of 20 in^2: As = 20 / 144, Af = 0.785398 ft^2:
  // 0.49 As 10 - 0.0624 Af (10 - 5) + 0.49 As 2.
  auto s = tensionPile(5.0);
  s->input.pile.pileEnd = 1;
  s->input.pile.crossSectionArea = 20.0;
  runDriver(*s, kApi);
  const double as = 20.0 / 144.0;
  const double expected = 0.49 * as * 10.0 - 0.0624 * 0.785398 * 5.0 + 0.49 * as * 2.0;
  EXPECT_NEAR(s->driver.tipResistance(11), expected, 1e-12);
  EXPECT_EQ(s->methodSteps(kApi).plugState(11), 1);
}

TEST(SelfWeight, UserMethodTipArrayTakesIt) {
  auto s = tensionPile(99999.0);
  s->input.pile.pileType = 3;  // precast concrete: 0.15 kip/ft^3
  runDriver(*s, kUser);
  EXPECT_NEAR(s->methodSteps(kUser).tip(11), 0.15 * kSteelSection * 12.0, 1e-12);
}

// ---- Annulus of the cone methods -------------------------------------------------------------

TEST(Annulus, ConeMethodsTakeQcOfTheSegmentBelowAnEnd) {
  // SI 600 / 500 mm open pile; qc 1000 kPa to 5 m, 3000 kPa below; 20 segments of 1 m.
  auto s = makePileState(kSI, 600, 10);
  makeOpenEnded(*s, 500);
  addLayer(*s, Layer{.top = 0, .bottom = 5, .type = 1, .unitWeight = 10, .phi = 30, .p12 = 1000});
  addLayer(*s, Layer{.top = 5, .bottom = 20, .type = 1, .unitWeight = 10, .phi = 30, .p12 = 3000});
  prepareSegments(*s, 1.0, 20);
  runDriver(*s, kUwa05);
  const double ring = 0.785398 * (600.0 * 600.0 - 500.0 * 500.0) / 1000000.0;
  EXPECT_NEAR(s->driver.annulusBearing(1, 5), 1000 * ring, 1e-9);
  EXPECT_NEAR(s->driver.annulusBearing(2, 5), 3000 * ring, 1e-9);  // the top of segment 6
  // The bottom of the last segment: the last segment's value.
  EXPECT_NEAR(s->driver.annulusBearing(2, 20), 3000 * ring, 1e-9);
}

TEST(PluggedTip, IcpNeverTakesLessThanTheAnnulus) {
  // SI 600 / 500 mm open pile, 10 m, in sand with qc 1000 kPa throughout.
  // ICP open-ended sand tip: x = log10(600 / 36) = 1.2218487; q = (0.5 - 0.25 x) qc = 194.5378 kPa;
  // on the plugged area 0.785398 x 0.6^2 = 0.2827433 m2 that is 55.0043 kN, below the annulus
  // force 1000 x 0.785398 x (0.36 - 0.25) = 86.39378 kN, so each end takes the annulus force.
  auto s = makePileState(kSI, 600, 10);
  makeOpenEnded(*s, 500);
  addLayer(*s, Layer{.top = 0, .bottom = 20, .type = 1, .unitWeight = 10, .phi = 30, .p12 = 1000});
  prepareSegments(*s, 1.0, 20);
  runDriver(*s, kIcp05);
  EXPECT_NEAR(s->driver.unitEndBearing(1, 5), 194.5378, 1e-4);
  EXPECT_NEAR(s->driver.pluggedBearing(1, 5), 86.39378, 1e-9);
  EXPECT_NEAR(s->driver.pluggedBearing(2, 5), 86.39378, 1e-9);
  // The average over 9.1 .. 10.9 m of a uniform 86.39378.
  EXPECT_NEAR(s->driver.pluggedTipResistance(11), 86.39378, 1e-9);
}

}  // namespace
}  // namespace quarn
