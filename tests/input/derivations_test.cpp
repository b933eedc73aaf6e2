// Derived pile and soil values, the soil-extent checks, the discretisation and the step counts,
// with the two stops and the report each leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "input/input.hpp"
#include "model/analysis_state.hpp"
#include "model/units.hpp"
#include "support/input_deck.hpp"

namespace quarn {
namespace {

using testing::InputDeck;
using testing::runDeck;
using testing::splitLines;

const std::string kTen(10, ' ');

std::unique_ptr<AnalysisState> freshState() {
  auto s = std::make_unique<AnalysisState>();
  s->run.report.openBuffer();
  s->run.console.openBuffer();
  return s;
}

// The discretisation as a run makes it: the soil rows fitted to the increment, then the segments
// counted.
bool fitAndDiscretise(AnalysisState& s) {
  fitSoilRowsToIncrement(s.input);
  return discretise(s.input, s.grid, s.run.console, s.run.report);
}

// ---- On reading ------------------------------------------------------------------------------

TEST(DeriveOnReading, EnglishTipAreaIsConvertedToSquareFeet) {
  auto s = freshState();
  s->input.unitSystem = kEnglish;
  s->input.pile.tipAreaInput = 144.0;
  s->input.pile.outsideDiameterInput = 24.0;
  s->input.pile.insideDiameter = 23.0;
  deriveTipAreaAndDiameters(s->input.pile, s->input.unitSystem);
  EXPECT_DOUBLE_EQ(s->input.pile.tipArea, 1.0);
  EXPECT_DOUBLE_EQ(s->input.pile.outsideDiameter, 24.0);
  EXPECT_DOUBLE_EQ(s->input.pile.insideDiameter, 23.0);
}

TEST(DeriveOnReading, SiTipAreaIsKept) {
  auto s = freshState();
  s->input.unitSystem = kSI;
  s->input.pile.tipAreaInput = 0.0155;
  deriveTipAreaAndDiameters(s->input.pile, s->input.unitSystem);
  EXPECT_DOUBLE_EQ(s->input.pile.tipArea, 0.0155);
}

TEST(DeriveOnReading, PerimeterGivesEquivalentDiameterAndNoBore) {
  auto s = freshState();
  s->input.unitSystem = kEnglish;
  s->input.pile.perimeter = 48.0;
  s->input.pile.outsideDiameterInput = 30.0;  // ignored when a perimeter is given
  s->input.pile.insideDiameter = 10.0;
  s->input.pile.totalPileLength = 40.0;
  deriveTipAreaAndDiameters(s->input.pile, s->input.unitSystem);
  deriveEnhancedEndDefaults(s->input.pile);
  // 48 / 3.1416 = 15.2788...
  EXPECT_NEAR(s->input.pile.outsideDiameter, 15.2788, 1e-4);
  EXPECT_EQ(s->input.pile.insideDiameter, 0.0);
  EXPECT_EQ(s->input.pile.enhancedEndInsideDiameter, 0.0);
  EXPECT_DOUBLE_EQ(s->input.pile.outsideDiameterInput, 30.0);
}

TEST(DeriveOnReading, PerimeterAtTheThresholdCountsAsNotGiven) {
  auto s = freshState();
  s->input.unitSystem = kEnglish;
  s->input.pile.perimeter = 1.0E-10;
  s->input.pile.outsideDiameterInput = 24.0;
  s->input.pile.insideDiameter = 23.0;
  deriveTipAreaAndDiameters(s->input.pile, s->input.unitSystem);
  EXPECT_EQ(s->input.pile.outsideDiameter, 24.0);
  EXPECT_EQ(s->input.pile.insideDiameter, 23.0);
}

TEST(DeriveOnReading, EnhancedEndDefaultsToTheWholePile) {
  struct Case {
    double length, insideDiameter;
    double expectedLength, expectedInside;
  };
  const Case cases[] = {
      {0.0, 0.0, 60.0 - 1.0E-7, 23.0},      // not given: the whole pile, its own bore
      {0.9E-5, 21.0, 60.0 - 1.0E-7, 23.0},  // below 1E-5 counts as not given
      {1.0E-5, 21.0, 1.0E-5, 21.0},         // at the threshold it is given
      {2.0, 21.0, 2.0, 21.0},
  };
  for (const Case& c : cases) {
    auto s = freshState();
    s->input.pile.totalPileLength = 60.0;
    s->input.pile.insideDiameter = 23.0;
    s->input.pile.enhancedEndLength = c.length;
    s->input.pile.enhancedEndInsideDiameter = c.insideDiameter;
    deriveEnhancedEndDefaults(s->input.pile);
    EXPECT_EQ(s->input.pile.enhancedEndLength, c.expectedLength) << c.length;
    EXPECT_EQ(s->input.pile.enhancedEndInsideDiameter, c.expectedInside) << c.length;
  }
}

// Fills row 1 with properties p[1..19] and derives it.
void deriveRow(AnalysisState& s, int row, double depth, const std::vector<double>& p) {
  s.input.soilDepth(row) = depth;
  for (std::size_t j = 1; j < p.size(); ++j) s.input.soilProperty(row, static_cast<int>(j)) = p[j];
  deriveSoilRow(s.input, row);
}

TEST(DeriveOnReading, SandRowTakesItsBlowCountFromTheNinthValue) {
  auto s = freshState();
  s->input.unitSystem = kSI;
  // Ninth value 0, tenth 35: the blow count is 0 and the 35 is lost.
  deriveRow(*s, 1, 0, {0, 1, 0, 18, 30, 0, 0, 0, 0, 0, 35, 0, 0, 0, 0, 1, 1, 0, 0, 0});
  EXPECT_EQ(s->input.soilProperty(1, 10), 0.0);
  EXPECT_EQ(s->input.soilProperty(1, 9), 0.0);
  // Ninth value 22: blow count 22, ninth cleared.
  deriveRow(*s, 2, 5, {0, 1, 0, 18, 30, 0, 0, 0, 0, 22, 35, 0, 0, 0, 0, 1, 1, 0, 0, 0});
  EXPECT_EQ(s->input.soilProperty(2, 10), 22.0);
  EXPECT_EQ(s->input.soilProperty(2, 9), 0.0);
  // A clay row keeps both.
  deriveRow(*s, 3, 5, {0, 2, 0, 8, 0, 0, 0, 0, 50, 25, 3, 0, 0, 0, 0, 1, 1, 0, 0, 0});
  EXPECT_EQ(s->input.soilProperty(3, 9), 25.0);
  EXPECT_EQ(s->input.soilProperty(3, 10), 3.0);
}

TEST(DeriveOnReading, EnglishStressesToKsfAndUserValuesFromTheirOwnColumns) {
  auto s = freshState();
  s->input.unitSystem = kEnglish;
  //                 type K  gamma phi Nq  fmax  qmax   su    sur  N  p11 p12 p13  p14   f    b zr
  //                 zp   rr
  deriveRow(*s, 1, 10, {0, 2,  0,   110, 0,     0,   1500, 60000, 1200, 400,
                        4, 30, 900, 250, 18000, 0.8, 0.7,  0.5,   0.2,  0.9});
  EXPECT_DOUBLE_EQ(s->input.soilProperty(1, 6), 1.5);
  EXPECT_DOUBLE_EQ(s->input.soilProperty(1, 7), 60.0);
  EXPECT_DOUBLE_EQ(s->input.soilProperty(1, 8), 1.2);
  EXPECT_DOUBLE_EQ(s->input.soilProperty(1, 9), 0.4);
  EXPECT_EQ(s->input.soilProperty(1, 10), 4.0);
  EXPECT_DOUBLE_EQ(s->input.soilProperty(1, 11), 0.25);  // 250 psf from column 13
  EXPECT_DOUBLE_EQ(s->input.soilProperty(1, 12), 18.0);  // 18000 psf from column 14
  EXPECT_EQ(s->input.rawProperty11(1), 30.0);
  EXPECT_EQ(s->input.rawProperty12(1), 900.0);
  // Displacements stay in inches.
  EXPECT_EQ(s->input.soilProperty(1, 17), 0.5);
  EXPECT_EQ(s->input.soilProperty(1, 18), 0.2);
  EXPECT_EQ(s->input.frictionUnlimited(1), 0);
  EXPECT_EQ(s->input.bearingUnlimited(1), 0);
}

TEST(DeriveOnReading, SiKeepsStressesAndConvertsDisplacementsToMetres) {
  auto s = freshState();
  s->input.unitSystem = kSI;
  deriveRow(*s, 1, 3, {0, 2, 0, 8, 0, 0, 70, 3000, 60, 20, 2, 25, 900, 15, 1500, 1, 1, 25, 5, 0.9});
  EXPECT_EQ(s->input.soilProperty(1, 6), 70.0);
  EXPECT_EQ(s->input.soilProperty(1, 8), 60.0);
  EXPECT_EQ(s->input.soilProperty(1, 11), 25.0);
  EXPECT_EQ(s->input.soilProperty(1, 12), 900.0);
  EXPECT_EQ(s->input.soilProperty(1, 13), 15.0);
  EXPECT_DOUBLE_EQ(s->input.soilProperty(1, 17), 0.025);
  EXPECT_DOUBLE_EQ(s->input.soilProperty(1, 18), 0.005);
  EXPECT_EQ(s->input.soilProperty(1, 19), 0.9);
}

TEST(DeriveOnReading, LimitsGivenAsZeroMeanNoLimitAfterConversion) {
  auto s = freshState();
  s->input.unitSystem = kEnglish;
  // 1E-8 psf is 1E-11 ksf: below 1E-10, no limit. 1E-6 psf is 1E-9 ksf: a limit.
  deriveRow(*s, 1, 0,
            {0, 2, 0, 110, 0, 0, 1.0E-8, 1.0E-6, 1000, 500, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0});
  EXPECT_EQ(s->input.frictionUnlimited(1), 1);
  EXPECT_EQ(s->input.soilProperty(1, 6), kNoLimit);
  EXPECT_EQ(s->input.bearingUnlimited(1), 0);
  EXPECT_DOUBLE_EQ(s->input.soilProperty(1, 7), 1.0E-9);
}

TEST(DeriveOnReading, WaterTableAtTheFirstRowStrictlyBelowTheThreshold) {
  struct Case {
    int unitSystem;
    std::vector<double> unitWeights;  // rows at depths 0, 10, 20, 30
    double expected;
  };
  const Case cases[] = {
      {kEnglish, {120, 75, 74.99, 60}, 20.0},  // exactly 75 pcf is not below
      {kEnglish, {60, 120, 50, 50}, 0.0},      // the first row: the ground surface
      {kEnglish, {120, 110, 75, 76}, kNoWaterTable},
      {kSI, {18, 12, 11.99, 9}, 20.0},  // exactly 12 kN/m3 is not below
      {kSI, {18, 19, 12, 20}, kNoWaterTable},
      {0, {1, 1, 1, 1}, kNoWaterTable},  // no rule in another unit system
  };
  for (const Case& c : cases) {
    auto s = freshState();
    s->input.unitSystem = c.unitSystem;
    for (int row = 1; row <= 4; ++row) {
      std::vector<double> p(20, 0.0);
      p[1] = 1;
      p[3] = c.unitWeights[static_cast<std::size_t>(row - 1)];
      deriveRow(*s, row, 10.0 * (row - 1), p);
    }
    EXPECT_EQ(s->input.waterTableDepth, c.expected) << "unit system " << c.unitSystem;
  }
}

// ---- Soil extent ---------------------------------------------------------------------------

TEST(RequiredSoilDepth, TipPlusTwoDiametersInEachUnitSystem) {
  auto s = freshState();
  s->input.unitSystem = kEnglish;
  s->input.pile.totalPileLength = 55;
  s->input.pile.stickupLength = 5;
  s->input.pile.outsideDiameter = 24;
  EXPECT_DOUBLE_EQ(requiredSoilDepth(s->input), 54.0);  // 50 + 2 x 24 / 12

  s->input.unitSystem = kSI;
  s->input.pile.totalPileLength = 16;
  s->input.pile.stickupLength = 1;
  s->input.pile.outsideDiameter = 610;
  EXPECT_NEAR(requiredSoilDepth(s->input), 16.22, 1e-12);  // 15 + 2 x 610 / 1000

  // Battered: 100 ft at 14 degrees, D = 12 in: 100 cos 14 + 2 = 97.0296 + 2.
  s->input.unitSystem = kEnglish;
  s->input.pile.totalPileLength = 100;
  s->input.pile.stickupLength = 0;
  s->input.pile.outsideDiameter = 12;
  s->input.pile.batterAngle = 14;
  EXPECT_NEAR(requiredSoilDepth(s->input), 99.0296, 1e-4);

  s->input.unitSystem = 0;
  EXPECT_EQ(requiredSoilDepth(s->input), 0.0);
}

TEST(SoilExtent, ShortSoilProfileOnlyWarnsOnTheConsole) {
  InputDeck d;  // tip at 50 ft, required 54 ft
  d.soil.back().depth = 50;
  const auto outcome = runDeck(d);
  EXPECT_EQ(outcome.status, 0) << outcome.errors;
  const std::string warning = "\n\n\n" + kTen +
                              "COMPUTATION DOES NOT PROCEED BECAUSE NO SOIL INFORMATION\n" + kTen +
                              "WAS PROVIDED AT THE DEPTH "
                              "     54.00"
                              " "
                              "FT.\n" +
                              kTen + "PLEASE NOTE THAT SOIL SHOULD EXTEND AT LEAST THE \n" + kTen +
                              " PILE LENGTH PLUS TWO PILE DIAMETERS\n";
  const std::string proceeding = "\n\n         COMPUTATION IS PROCEEDING........\n";
  EXPECT_NE(outcome.console.find(warning + proceeding), std::string::npos) << outcome.console;
  EXPECT_NE(outcome.report.find("* COMPUTATION RESULT *"), std::string::npos);
}

TEST(SoilExtent, ProfileReachingTipPlusTwoDiametersProceeds) {
  InputDeck d;
  d.profileBottomDepth = 54.0;
  const auto outcome = runDeck(d);
  EXPECT_EQ(outcome.status, 0) << outcome.errors;
  EXPECT_EQ(outcome.console.find("NO SOIL"), std::string::npos);
  EXPECT_EQ(outcome.report.find("COMPUTATION DOES NOT PROCEED"), std::string::npos);
  EXPECT_NE(outcome.report.find("* INPUT INFORMATION *"), std::string::npos);
}

TEST(SoilExtent, ProfileShallowerThanTipPlusTwoDiametersStopsAfterTheHeader) {
  InputDeck d;
  d.profileBottomDepth = 53.99;
  const auto outcome = runDeck(d);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.errors, "");
  EXPECT_EQ(outcome.plot, "");
  // The header (19 lines, the date line last) and then the message alone.
  const auto lines = splitLines(outcome.report);
  ASSERT_EQ(lines.size(), 19u + 4u);
  EXPECT_EQ(lines[18].substr(0, 22), "               Date:  ");
  EXPECT_EQ(lines[19], "");
  EXPECT_EQ(lines[20], "");
  EXPECT_EQ(lines[21], kTen +
                           "COMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL PROFILE "
                           "  53.99"
                           " "
                           "FT.");
  EXPECT_EQ(lines[22], kTen +
                           "IS LESS THAN PILE EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER "
                           "     54.00"
                           " "
                           "FT.");
  // The console shows no progress line.
  EXPECT_EQ(outcome.console.find("PROCEEDING"), std::string::npos);
}

// ---- With the echo -------------------------------------------------------------------------

TEST(CrossSectionArea, ByPileTypeAndUnitSystem) {
  struct Case {
    int unitSystem, pileType;
    double perimeter, tipArea, od, id;
    int sectionOption;
    double expected;
  };
  const Case cases[] = {
      // Pipe: 0.7854 x (24^2 - 23^2) = 0.7854 x 47.
      {kEnglish, 1, 0, 0, 24, 23, 0, 0.7854 * 47},
      // SI pipe in mm2 to m2: 0.7854 x (610^2 - 560^2) = 0.7854 x 58500 = 45945.9 mm2.
      {kSI, 1, 0, 0, 610, 560, 0, 0.0459459},
      // H-pile: its tip area, in2 in English and m2 in SI (not divided again).
      {kEnglish, 6, 0, 15.5, 14, 0, 0, 15.5},
      {kSI, 6, 0, 0.0100, 356, 0, 0, 0.0100},
      // Square precast (perimeter given): the tip area.
      {kEnglish, 3, 48, 144, 0, 0, 0, 144},
      // Circular precast: the annulus; a negative perimeter: the solid circle.
      {kEnglish, 3, 0, 0, 18, 10, 0, 0.7854 * (324 - 100)},
      {kEnglish, 3, -1, 0, 18, 10, 0, 0.7854 * 324},
      // Timber: the solid circle, 0.7854 x 12^2.
      {kEnglish, 2, 0, 0, 12, 0, 0, 0.7854 * 144},
      {kSI, 2, 0, 0, 300, 0, 0, 0.7854 * 90000 / 1.0e6},
      // Option 1 (and anything but 0) keeps the area read.
      {kEnglish, 1, 0, 0, 24, 23, 1, 20.0},
      {kEnglish, 1, 0, 0, 24, 23, -1, 20.0},
  };
  for (const Case& c : cases) {
    auto s = freshState();
    s->input.unitSystem = c.unitSystem;
    s->input.pile.pileType = c.pileType;
    s->input.pile.perimeter = c.perimeter;
    s->input.pile.tipAreaInput = c.tipArea;
    s->input.pile.outsideDiameterInput = c.od;
    s->input.pile.insideDiameter = c.id;
    s->input.pile.sectionOption = c.sectionOption;
    s->input.pile.crossSectionArea = 20.0;
    deriveCrossSectionArea(s->input.pile, s->input.unitSystem);
    EXPECT_NEAR(s->input.pile.crossSectionArea, c.expected, 1e-9 * (1 + c.expected))
        << "unit system " << c.unitSystem << ", pile type " << c.pileType;
  }
}

TEST(CrossSectionArea, SolidCircleIsAQuarterPiTimesTheSquaredDiameter) {
  // 0.7854 x 18^2 = 0.7854 x 324 = 254.4696: the square first, as for the annulus. Multiplying
  // 0.7854 by 18 twice ends one bit away from this product.
  auto s = freshState();
  s->input.unitSystem = kEnglish;
  s->input.pile.pileType = 2;
  s->input.pile.outsideDiameterInput = 18;
  deriveCrossSectionArea(s->input.pile, s->input.unitSystem);
  EXPECT_EQ(s->input.pile.crossSectionArea, 0.7854 * 324.0);
}

TEST(EchoDerivations, EmbeddedLengthBatterInRadiansAndCptColumns) {
  auto s = freshState();
  s->input.pile.totalPileLength = 60;
  s->input.pile.stickupLength = 5;
  s->input.pile.batterAngle = 90;
  deriveEmbeddedLength(s->input.pile);
  deriveBatterRadians(s->input.pile);
  EXPECT_EQ(s->input.pile.pileLength, 55.0);
  EXPECT_DOUBLE_EQ(s->input.pile.batterAngle, 3.1415927 / 2);

  s->input.soilLayerCount = 2;
  s->input.soilProperty(1, 11) = 0.25;
  s->input.soilProperty(2, 12) = 18.0;
  s->input.rawProperty11(1) = 30;
  s->input.rawProperty12(2) = 900;
  restoreCptProperties(s->input);
  EXPECT_EQ(s->input.soilProperty(1, 11), 30.0);
  EXPECT_EQ(s->input.soilProperty(1, 12), 0.0);
  EXPECT_EQ(s->input.soilProperty(2, 12), 900.0);
}

TEST(EchoDerivations, CptColumnsAreRestoredOnlyWithCptData) {
  // Without CPT data column 11 keeps the user's unit friction (800 psf held as 0.8 ksf).
  for (const int cptDataSwitch : {0, 1, 2}) {
    auto s = freshState();
    s->input.cptDataSwitch = cptDataSwitch;
    s->input.soilLayerCount = 1;
    s->input.soilProperty(1, 11) = 0.8;
    s->input.rawProperty11(1) = 20;  // the plasticity index as read
    s->input.pile.totalPileLength = 60;
    s->input.pile.stickupLength = 5;
    deriveEchoedValues(s->input);
    EXPECT_EQ(s->input.soilProperty(1, 11), cptDataSwitch > 0 ? 20.0 : 0.8) << cptDataSwitch;
    EXPECT_EQ(s->input.pile.pileLength, 55.0);
  }
}

// ---- Discretisation -----------------------------------------------------------------------

std::unique_ptr<AnalysisState> profileState(const std::vector<double>& depths, double increment,
                                            double bottom) {
  auto s = freshState();
  s->input.soilLayerCount = static_cast<int>(depths.size());
  for (int i = 1; i <= s->input.soilLayerCount; ++i) {
    s->input.soilDepth(i) = depths[static_cast<std::size_t>(i - 1)];
  }
  s->input.lengthIncrement = increment;
  s->input.profileBottomDepth = bottom;
  return s;
}

TEST(Discretise, SoilRowsAreFittedToTheIncrement) {
  struct Case {
    std::vector<double> depths;
    double increment;
    std::vector<double> expected;
  };
  const Case cases[] = {
      // 0.3 is below h/2: merged up; the next 0.3 too; 0.8 is pushed down to one h.
      {{0, 0.3, 0.3, 0.8}, 1.0, {0, 0, 0, 1.0}},
      // Gaps of at least h stay, and a zero gap keeps the rows together.
      {{0, 10.2, 10.2, 20}, 1.0, {0, 10.2, 10.2, 20}},
      // Exactly h/2 is pushed to h; each gap is measured from the adjusted row above
      // (1.8 - 1.0 = 0.8 is pushed to 2.0, while 1.2 would have merged into 1.0).
      {{0, 0.5, 0.5, 1.8}, 1.0, {0, 1.0, 1.0, 2.0}},
      {{0, 0.5, 0.5, 1.2}, 1.0, {0, 1.0, 1.0, 1.0}},
  };
  for (const Case& c : cases) {
    auto s = profileState(c.depths, c.increment, 20);
    ASSERT_TRUE(fitAndDiscretise(*s));
    for (int i = 1; i <= s->input.soilLayerCount; ++i) {
      EXPECT_DOUBLE_EQ(s->input.soilDepth(i), c.expected[static_cast<std::size_t>(i - 1)])
          << "row " << i << " of case starting " << c.depths[1];
    }
  }
}

TEST(Discretise, SegmentCountAllowsForRounding) {
  // 7 / 0.07 is 99.99999999999999 in double precision: with the allowance 100 segments.
  auto s = profileState({0, 7}, 0.07, 7.0);
  ASSERT_TRUE(fitAndDiscretise(*s));
  EXPECT_EQ(s->grid.segmentCount, 100);
  EXPECT_DOUBLE_EQ(s->grid.verticalIncrement, 0.07);
}

TEST(Discretise, VerticalIncrementFollowsTheBatter) {
  auto s = profileState({0, 20}, 0.5, 20.0);
  s->input.pile.batterAngle = 60 * 3.1415927 / 180;  // radians by now
  ASSERT_TRUE(fitAndDiscretise(*s));
  EXPECT_EQ(s->grid.segmentCount, 40);
  EXPECT_NEAR(s->grid.verticalIncrement, 0.25, 1e-7);
}

TEST(Discretise, FiveHundredSegmentsProceed) {
  auto s = profileState({0, 500}, 1.0, 500.0);
  ASSERT_TRUE(fitAndDiscretise(*s));
  EXPECT_EQ(s->grid.segmentCount, 500);
  EXPECT_EQ(s->run.report.buffer(), "");
  EXPECT_EQ(s->run.console.buffer(), "");
}

TEST(Discretise, MoreThanFiveHundredSegmentsStopOnConsoleAndReport) {
  const std::string message = std::string("\n\n") +
                              " YOUR NUMBERS OF SEGMENT "
                              " 501"
                              " IS LARGER THAN\n"
                              " DEFAULT VALUE 500. YOU MIGHT WANT TO CHANGE THE LENGTH OF \n"
                              " SEGMENT OR CONSULT MORVEL, INC. FOR CHANGING THE DEFAULT VALUE\n";
  auto s = profileState({0, 501}, 1.0, 501.0);
  EXPECT_FALSE(fitAndDiscretise(*s));
  EXPECT_EQ(s->run.report.buffer(), message);
  EXPECT_EQ(s->run.console.buffer(), message);

  // A count too wide for I4 shows asterisks.
  auto huge = profileState({0, 1}, 1.0E-6, 1.0E6);
  EXPECT_FALSE(fitAndDiscretise(*huge));
  EXPECT_NE(huge->run.report.buffer().find(" YOUR NUMBERS OF SEGMENT **** IS LARGER THAN\n"),
            std::string::npos);
}

TEST(Discretise, ProfileBottomAboveOneIncrementIsRejected) {
  auto s = profileState({0, 10}, 2.0, 1.99);
  try {
    fitAndDiscretise(*s);
    FAIL() << "expected a rejection";
  } catch (const RunStopped& stop) {
    EXPECT_EQ(stop.status, 3);
    EXPECT_NE(stop.message.find("shallower than one length increment"), std::string::npos);
  }
}

TEST(Discretise, WholeRunWithFiveHundredAndOneSegmentsStopsAfterTheResultBanner) {
  InputDeck d;
  d.profileBottomDepth = 501;  // 501 segments of 1 ft
  const auto outcome = runDeck(d);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.errors, "");
  EXPECT_EQ(outcome.plot, "");
  const std::string tail = std::string("\n") + kTen + "* COMPUTATION RESULT *\n" + kTen +
                           std::string(22, '*') + "\n\n\n" +
                           " YOUR NUMBERS OF SEGMENT "
                           " 501"
                           " IS LARGER THAN\n"
                           " DEFAULT VALUE 500. YOU MIGHT WANT TO CHANGE THE LENGTH OF \n"
                           " SEGMENT OR CONSULT MORVEL, INC. FOR CHANGING THE DEFAULT VALUE\n";
  ASSERT_GE(outcome.report.size(), tail.size());
  EXPECT_EQ(outcome.report.substr(outcome.report.size() - tail.size()), tail);
  EXPECT_NE(outcome.report.find("* INPUT INFORMATION *"), std::string::npos);
  EXPECT_NE(outcome.console.find(" YOUR NUMBERS OF SEGMENT  501 IS LARGER THAN\n"),
            std::string::npos);
}

TEST(Discretise, WholeRunWithProfileShallowerThanOneIncrementEndsWithStatusThree) {
  InputDeck d;
  d.lengthIncrement = 100;  // the pile (50 ft) is one step; the profile (60 ft) no segment
  const auto outcome = runDeck(d);
  EXPECT_EQ(outcome.status, 3);
  const auto lines = splitLines(outcome.report);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("shallower than one length increment"), std::string::npos);
  EXPECT_EQ(lines[lines.size() - 2], kTen + std::string(22, '*'));
  EXPECT_NE(outcome.errors.find("shallower than one length increment"), std::string::npos);
}

TEST(Discretise, BatteredPileWhoseSegmentsEndAboveTheLastStepIsAccepted) {
  // 100 ft at 14 degrees, D = 12 in, profile at its minimum 99.03 ft: 99 segments reach
  // 99 x cos 14 = 96.06 ft while the last step lies at 100 x cos 14 = 97.03 ft.
  auto s = profileState({0, 120}, 1.0, 99.03);
  s->input.pile.batterAngle = 14 * 3.1415927 / 180;
  ASSERT_TRUE(fitAndDiscretise(*s));
  EXPECT_EQ(s->grid.segmentCount, 99);
}

// ---- Step counts ------------------------------------------------------------------------------

TEST(CountSteps, StepsAndListedRows) {
  struct Case {
    double pileLength, increment;
    int interval;
    int steps, rows;
  };
  const Case cases[] = {
      {10, 1, 4, 11, 4},                           // steps 1, 5, 9 and the last, 11
      {12, 1, 4, 13, 4},                           // steps 1, 5, 9, 13: the last is a regular row
      {10, 1, 1, 11, 11}, {7, 0.07, 10, 101, 11},  // 100 increments with the allowance
      {0.5, 1, 5, 1, 1},  // shorter than one increment: the surface step alone
  };
  for (const Case& c : cases) {
    auto s = freshState();
    s->input.pile.pileLength = c.pileLength;
    s->input.lengthIncrement = c.increment;
    s->input.outputInterval = c.interval;
    countSteps(s->input, s->grid);
    EXPECT_EQ(s->grid.stepCount, c.steps) << c.pileLength << " / " << c.increment;
    EXPECT_EQ(s->grid.outputRowCount, c.rows) << c.pileLength << " / " << c.increment;
  }
}

}  // namespace
}  // namespace quarn
