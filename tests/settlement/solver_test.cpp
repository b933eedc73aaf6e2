#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "settlement/settlement.hpp"
#include "settlement/settlement_fixture.hpp"
#include "support/input_deck.hpp"

namespace quarn {
namespace {

using testing::computeLoadSettlementOf;
using testing::linesOf;
using testing::makeEnglishPile;
using testing::runLoadSettlementAnalysisOf;
using testing::setSoilRows;
using testing::setSteps;

void useTipMovements(AnalysisState& s, const std::vector<double>& movements) {
  s.input.tipMovementSwitch = 1;
  s.input.tipMovementCount = static_cast<int>(movements.size());
  for (int i = 1; i <= s.input.tipMovementCount; ++i) {
    s.input.tipMovement(i) = movements[static_cast<std::size_t>(i - 1)];
  }
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// ---- The march -------------------------------------------------------------------------------

TEST(LoadSettlementMarch, WithoutFrictionTheTopCarriesTheTipLoadAndTheShortening) {
  // 8 ft embedded = 96 in, AE = 1.0E+06 psi x 100 in2 = 1.0E+08 lb, no side friction anywhere,
  // tip capacity 10 kips on a 12-inch pile, the 13 default tip movements.
  auto s = makeEnglishPile();
  s->handover.tipCapacity = 10.0;
  computeLoadSettlementOf(*s);
  const LoadSettlementCurve& c = s->settlement.curve;
  ASSERT_EQ(c.count, 13);
  EXPECT_DOUBLE_EQ(c.tipMovement(1), 0.0001);
  EXPECT_DOUBLE_EQ(c.tipMovement(13), 2.0);
  for (int i = 1; i <= c.count; ++i) {
    EXPECT_DOUBLE_EQ(c.topLoad(i), c.tipLoad(i)) << i;
    // Top movement = tip movement + Q x 96 / 1.0E+08.
    EXPECT_NEAR(c.topMovement(i), c.tipMovement(i) + c.tipLoad(i) * 96.0 / 1.0E8, 1.0E-12) << i;
  }
  // 2.0 in lies between tip curve points 9 (1.8 in) and 10 (2.4 in), both at 10 kips.
  EXPECT_NEAR(c.tipLoad(13), 10000.0, 1.0E-9);
  EXPECT_NEAR(c.topMovement(13), 2.0096, 1.0E-12);
  // 0.0001 in lies on the first branch: 625 lb x 0.0001 / 0.006 = 10.4167 lb.
  EXPECT_NEAR(c.tipLoad(1), 625.0 * 0.0001 / 0.006, 1.0E-9);
}

TEST(LoadSettlementMarch, ZeroFrictionLengthOverTheWholePileCarriesNoFriction) {
  auto s = makeEnglishPile();
  setSteps(*s, 8.0, 4.0, 3, 0.144);  // 1 psi everywhere, but within the zero friction length
  s->input.pile.zeroFrictionLength = 8.0;
  s->handover.tipCapacity = 10.0;
  useTipMovements(*s, {1.2});
  computeLoadSettlementOf(*s);
  const LoadSettlementCurve& c = s->settlement.curve;
  EXPECT_DOUBLE_EQ(c.topLoad(1), c.tipLoad(1));
  EXPECT_NEAR(c.topMovement(1), 1.2 + c.tipLoad(1) * 96.0 / 1.0E8, 1.0E-12);
}

struct RigidCase {
  double tipMovement;
  double tipLoad;       // lb, from the default tip curve of a 10-kip, 12-inch tip
  double loadTransfer;  // psi, from the sand curve with tMax 1 psi and zPeak 0.1 in
};

class RigidPile : public ::testing::TestWithParam<RigidCase> {};

TEST_P(RigidPile, TopLoadIsTipLoadPlusShaftAreaTimesLoadTransfer) {
  // A practically rigid pile moves as a whole: every segment sees the tip movement, so
  // top load = Q(w0) + 3.1416 x 12 in x 96 in x t(w0) = Q(w0) + 3619.1232 x t(w0).
  auto s = makeEnglishPile();
  setSoilRows(*s, {{0.0, 1, 30, 0.1}, {8.0, 1, 30, 0.1}});
  setSteps(*s, 8.0, 4.0, 3, 0.144);  // 0.144 ksf = 1 psi
  s->input.pile.elasticModulus = 1.0E15;
  s->handover.tipCapacity = 10.0;
  useTipMovements(*s, {GetParam().tipMovement});
  computeLoadSettlementOf(*s);
  const LoadSettlementCurve& c = s->settlement.curve;
  EXPECT_NEAR(c.tipLoad(1), GetParam().tipLoad, 1.0E-6);
  EXPECT_NEAR(c.topLoad(1), GetParam().tipLoad + 3619.1232 * GetParam().loadTransfer, 1.0E-6);
  EXPECT_NEAR(c.topMovement(1), GetParam().tipMovement, 1.0E-9);
}

INSTANTIATE_TEST_SUITE_P(
    ClosedForm, RigidPile,
    ::testing::Values(
        // 0.008 in: tip between (0.006, 625) and (0.012, 1250): 625 + 625 x 2 / 6 = 833.333;
        // t halfway between (0, 0) and (0.016, 0.3): 0.15 psi.
        RigidCase{0.008, 833.33333333, 0.15},
        // 1.2 in: the tip at its capacity, the shaft at tMax: 10000 + 3619.1232.
        RigidCase{1.2, 10000.0, 1.0}));

TEST(LoadSettlementMarch, TheTipSegmentSettlesInASecondRoundAtItsMidpointMovement) {
  // 12-inch pile, 96 in in 3 segments of 32 in, AE = 1.0E+08 lb, sand curve tMax 1 psi with
  // zPeak 0.1 in (first branch 0.3 psi per 0.016 in), w0 = 0.008 in:
  //   Q0 = 625 + 625 x 2 / 6 = 833.3333 lb; As = 3.1416 x 12 x 32 = 1206.3744 in2.
  // Tip segment, midpoint 80 in below the top, below node 2 (48 in): node 2's curve.
  //   Round 1 at wt = 0.008: t = 0.15 psi, dQ = 180.95616, Ptop = 1014.28949;
  //     wn = 0.008 + 8 x (833.3333 + 923.8114) / 1.0E+08 = 0.0081405716 (0.00014 off: again).
  //   Round 2 at wt = 0.0081405716: t = 0.15263572, dQ = 184.13582, Ptop = 1017.46915,
  //     Pmid = 925.40124, wn = 0.0081406988 (1.3E-07 off: settled);
  //     wtop = 0.008 + 925.40124 x 32 / 1.0E+08 = 0.0082961284.
  auto s = makeEnglishPile();
  setSoilRows(*s, {{0.0, 1, 30, 0.1}, {8.0, 1, 30, 0.1}});
  setSteps(*s, 8.0, 4.0, 3, 0.144);
  s->handover.tipCapacity = 10.0;
  useTipMovements(*s, {0.008});
  computeLoadSettlementOf(*s);
  EXPECT_NEAR(s->settlement.boundaryLoad(1, 2), 1017.469155, 1.0E-6);
  EXPECT_NEAR(s->settlement.boundaryMovement(1, 2), 0.0082961284, 1.0E-10);
  // Its load-distribution record: 80 / 12 ft, 0.925 kips, 0.814E-02 in.
  const std::vector<std::string> plot = linesOf(s->run.plot.buffer());
  const auto m = std::find(plot.begin(), plot.end(), " 1");  // [M]: one tip movement
  ASSERT_NE(m, plot.end());
  EXPECT_EQ(*(m + 1), "    0.667E+01    0.925E+00    0.814E-02");
}

TEST(LoadSettlementMarch, StickupSegmentsCarryNoFrictionAndTheSearchStopsAtTheLastSpacing) {
  // 2 ft stick-up over 8 ft embedded: L = 120 in in 3 segments of 40 in, midpoints 100, 60 and
  // 20 in below the top. Solver nodes at 24 (ground, no friction), 72 and 120 in.
  //   midpoint 100 in: below node 2, the last node searched: node 2's t = 1 psi;
  //   midpoint 60 in: between nodes 1 and 2: (60 - 24) / 48 = 0.75 psi;
  //   midpoint 20 in: above node 1: 0.
  // Rigid pile at 1.2 in: top = 10000 + 3.1416 x 12 x 40 x (1 + 0.75) = 10000 + 2638.944.
  auto s = makeEnglishPile();
  s->input.pile.stickupLength = 2.0;
  setSoilRows(*s, {{0.0, 1, 30, 0.1}, {8.0, 1, 30, 0.1}});
  setSteps(*s, 8.0, 4.0, 3, 0.144);
  s->input.pile.elasticModulus = 1.0E15;
  s->handover.tipCapacity = 10.0;
  useTipMovements(*s, {1.2});
  computeLoadSettlementOf(*s);
  EXPECT_NEAR(s->settlement.curve.topLoad(1), 12638.944, 1.0E-6);
  EXPECT_EQ(s->settlement.node(1).tMax, 0.0);
  EXPECT_DOUBLE_EQ(s->settlement.node(1).position, 24.0);
  // The plot data file counts only the three layer curves, not the three stick-up nodes.
  EXPECT_EQ(linesOf(s->run.plot.buffer()).front(), " 3");
}

// ---- Axial stiffness -------------------------------------------------------------------------

TEST(AxialStiffness, SectionTableInterpolatesAndHoldsItsEndEntries) {
  auto s = makeEnglishPile();
  s->input.pile.sectionOption = 2;
  s->input.pile.sectionCount = 3;
  s->input.pile.sectionDistance(1) = 1.0;  // 12 in: AE 1.0E+06 x 10 = 1.0E+07
  s->input.pile.sectionArea(1) = 10.0;
  s->input.pile.sectionDistance(2) = 5.0;  // 60 in: 2.0E+07
  s->input.pile.sectionArea(2) = 20.0;
  s->input.pile.sectionDistance(3) = 7.0;  // 84 in: 4.0E+07
  s->input.pile.sectionArea(3) = 40.0;
  computeLoadSettlementOf(*s);
  EXPECT_DOUBLE_EQ(axialStiffnessAt(s->settlement, 0.0), 1.0E7);   // above the first entry
  EXPECT_DOUBLE_EQ(axialStiffnessAt(s->settlement, 36.0), 1.5E7);  // halfway from 12 to 60 in
  EXPECT_DOUBLE_EQ(axialStiffnessAt(s->settlement, 72.0), 3.0E7);  // halfway from 60 to 84 in
  EXPECT_DOUBLE_EQ(axialStiffnessAt(s->settlement, 90.0), 4.0E7);  // beyond the last entry
}

TEST(AxialStiffness, TwoRowTableHoldsItsLastEntryBeyondIt) {
  auto s = makeEnglishPile();
  s->input.pile.sectionOption = 2;
  s->input.pile.sectionCount = 2;
  s->input.pile.sectionDistance(1) = 0.0;
  s->input.pile.sectionArea(1) = 10.0;
  s->input.pile.sectionDistance(2) = 4.0;  // 48 in
  s->input.pile.sectionArea(2) = 20.0;
  computeLoadSettlementOf(*s);
  EXPECT_DOUBLE_EQ(axialStiffnessAt(s->settlement, 24.0), 1.5E7);
  EXPECT_DOUBLE_EQ(axialStiffnessAt(s->settlement, 80.0), 2.0E7);  // not extrapolated to 2.67E+07
}

struct AreaCase {
  double crossSectionArea;  // in2
  double tipArea;           // ft2
  double insideDiameter;    // in
  double stiffness;         // lb
};

class SingleSection : public ::testing::TestWithParam<AreaCase> {};

TEST_P(SingleSection, AreaFallsBackFromSectionToTipToGeometry) {
  auto s = makeEnglishPile();
  s->input.pile.crossSectionArea = GetParam().crossSectionArea;
  s->input.pile.tipArea = GetParam().tipArea;
  s->input.pile.insideDiameter = GetParam().insideDiameter;
  computeLoadSettlementOf(*s);
  EXPECT_NEAR(axialStiffnessAt(s->settlement, 50.0), GetParam().stiffness, 1.0E-3);
}

INSTANTIATE_TEST_SUITE_P(
    Areas, SingleSection,
    ::testing::Values(AreaCase{100.0, 0.5, 0.0, 1.0E8},       // 1.0E+06 x 100
                      AreaCase{0.0, 0.5, 0.0, 7.2E7},         // 0.5 ft2 x 144 = 72 in2
                      AreaCase{0.0, 0.0, 10.0, 34557.6E3}));  // 0.7854 x (144 - 100) = 34.5576

TEST(AxialStiffness, SiAnnulusTakesBothDiametersInMetres) {
  // No area given: 0.7854 x (0.610^2 - 0.560^2) = 0.7854 x 0.0585 = 0.0459459 m2 from the
  // diameters read in millimetres; AE = 2.0E+08 kPa x 0.0459459 = 9189180 kN.
  auto s = makeEnglishPile();
  s->input.unitSystem = kSI;
  s->input.pile.crossSectionArea = 0.0;
  s->input.pile.outsideDiameter = 610.0;
  s->input.pile.insideDiameter = 560.0;
  s->input.pile.elasticModulus = 2.0E8;
  computeLoadSettlementOf(*s);
  EXPECT_NEAR(axialStiffnessAt(s->settlement, 1.0), 9189180.0, 1.0E-3);
  EXPECT_EQ(s->input.pile.insideDiameter, 560.0);
}

// ---- Report and plot data file ---------------------------------------------------------------

// 8 ft embedded in one sand layer, 1 psi along the shaft but within the zero friction length,
// zPeak 0.1 in, 10-kip tip, user tip movements 1.2 and 2.4 in. Every segment of 32 in then
// shortens by 10000 x 32 / 1.0E+08 = 0.0032 in, and its midpoint moves
// (32 / 4) x (10000 + 10000) / 1.0E+08 = 0.0016 in more than its bottom.
std::unique_ptr<AnalysisState> makeLayoutCase() {
  auto s = makeEnglishPile();
  setSoilRows(*s, {{0.0, 1, 30, 0.1}, {8.0, 1, 30, 0.1}});
  setSteps(*s, 8.0, 4.0, 3, 0.144);
  s->input.pile.zeroFrictionLength = 8.0;
  s->handover.tipCapacity = 10.0;
  useTipMovements(*s, {1.2, 2.4});
  return s;
}

// The t-z curve of a sand node with tMax 1 psi and zPeak 0.1 in.
const std::vector<std::string> kSandPoints = {
    "                                               0.0000E+00      0.0000E+00",
    "                                               0.3000E+00      0.1600E-01",
    "                                               0.5000E+00      0.3100E-01",
    "                                               0.7500E+00      0.5700E-01",
    "                                               0.9000E+00      0.8000E-01",
    "                                               0.1000E+01      0.1000E+00",
    "                                               0.1000E+01      0.2000E+00",
    "                                               0.1000E+01      0.3000E+00",
    "                                               0.1000E+01      0.5000E+00",
    "                                               0.1000E+01      0.2000E+01",
};

// Report nodes at 0, (0 + 1.1 + 96 - 0.5) / 2 = 48.3 in = 4.025 ft and 95.5 in = 7.958 ft.
const std::vector<std::string> kNodeLines = {
    "            1         10      0.0000E+00",
    "            2         10      0.4025E+01",
    "            3         10      0.7958E+01",
};

// Default tip curve of a 12-inch pile and 10 kips: w = ratio x 12 in, Q = ratio x 10 kips.
const std::vector<std::string> kTipRows = {
    "        0.0000E+00         0.0000E+00", "        0.6250E+00         0.6000E-02",
    "        0.1250E+01         0.1200E-01", "        0.2500E+01         0.2400E-01",
    "        0.5000E+01         0.1560E+00", "        0.7500E+01         0.5040E+00",
    "        0.9000E+01         0.8760E+00", "        0.1000E+02         0.1200E+01",
    "        0.1000E+02         0.1800E+01", "        0.1000E+02         0.2400E+01",
};

// Top movements 1.2 + 3 x 0.0032 = 1.2096 and 2.4096 in.
const std::vector<std::string> kCurveRows = {
    "       0.1000E+02      0.1210E+01      0.1000E+02      0.1200E+01",
    "       0.1000E+02      0.2410E+01      0.1000E+02      0.2400E+01",
};

TEST(LoadSettlementReport, TablesOfASmallEnglishCase) {
  auto s = makeLayoutCase();
  runLoadSettlementAnalysisOf(*s);
  std::vector<std::string> expected = {
      "",
      "",
      "                *************************************************",
      "                * COMPUTE LOAD-DISTRIBUTION AND LOAD-SETTLEMENT *",
      "                * CURVES FOR AXIAL LOADING                      *",
      "                *************************************************",
      "",
      "",
      "        T-Z CURVE   NO. OF   DEPTH TO CURVE   LOAD TRANSFER   PILE MOVEMENT",
      "           NO.      POINTS        FT.              PSI             IN.",
      "",
  };
  for (const std::string& node : kNodeLines) {
    expected.push_back(node);
    expected.insert(expected.end(), kSandPoints.begin(), kSandPoints.end());
  }
  for (const char* line : {"", "", "", "        TIP   LOAD        TIP MOVEMENT",
                           "            KIP               IN.", ""}) {
    expected.push_back(line);
  }
  expected.insert(expected.end(), kTipRows.begin(), kTipRows.end());
  for (const char* line : {"", "", "", "                      LOAD VERSUS SETTLEMENT CURVE",
                           "                      ****************************", "", "", "",
                           "        TOP  LOAD     TOP MOVEMENT       TIP  LOAD      TIP MOVEMENT",
                           "           KIP             IN.              KIP            IN."}) {
    expected.push_back(line);
  }
  expected.insert(expected.end(), kCurveRows.begin(), kCurveRows.end());
  // The analysis writes its own part alone (the capacity notes before it are the run
  // sequence's).
  EXPECT_EQ(s->run.report.buffer(), joinLines(expected));
}

TEST(LoadSettlementReport, PlotRecordsOfASmallEnglishCase) {
  auto s = makeLayoutCase();
  runLoadSettlementAnalysisOf(*s);
  std::vector<std::string> expected = {" 3"};  // [T]
  for (const std::string& node : kNodeLines) {
    expected.push_back(node);
    expected.insert(expected.end(), kSandPoints.begin(), kSandPoints.end());
  }
  expected.insert(expected.end(), kTipRows.begin(), kTipRows.end());  // [Q]
  expected.push_back(" 2");                                           // [M]
  // [S]: midpoints 80, 48 and 16 in below the top (6.667, 4 and 1.333 ft), 10 kips, and
  // movements bottom + 0.0016: 1.2016, 1.2048, 1.2080; 2.4016, 2.4048, 2.4080.
  for (const char* line :
       {"    0.667E+01    0.100E+02    0.120E+01", "    0.400E+01    0.100E+02    0.120E+01",
        "    0.133E+01    0.100E+02    0.121E+01", "    0.667E+01    0.100E+02    0.240E+01",
        "    0.400E+01    0.100E+02    0.240E+01", "    0.133E+01    0.100E+02    0.241E+01"}) {
    expected.push_back(line);
  }
  expected.insert(expected.end(), kCurveRows.begin(), kCurveRows.end());  // [L]
  EXPECT_EQ(linesOf(s->run.plot.buffer()), expected);
}

TEST(LoadSettlementReport, SIUsesMetresAndKilonewtons) {
  auto s = makeEnglishPile();
  s->input.unitSystem = kSI;
  s->input.pile.outsideDiameter = 305.0;  // mm
  s->input.pile.elasticModulus = 2.0E8;   // kPa
  s->input.pile.crossSectionArea = 0.01;  // m2: AE = 2.0E+06 kN
  s->handover.tipCapacity = 100.0;        // kN
  runLoadSettlementAnalysisOf(*s);
  EXPECT_DOUBLE_EQ(s->input.pile.outsideDiameter, 305.0);  // the input keeps its millimetres
  const std::string& report = s->run.report.buffer();
  EXPECT_NE(
      report.find("\n           NO.      POINTS        M.               KPA             M. \n"),
      std::string::npos);
  EXPECT_NE(report.find("\n            KN.               M. \n"), std::string::npos);
  // Tip point 8: (0.1 x 0.305 m, 100 kN).
  EXPECT_NE(report.find("\n        0.1000E+03         0.3050E-01\n"), std::string::npos);
  EXPECT_NE(report.find("\n           KN.             M.               KN.            M. \n"),
            std::string::npos);
  // The first default movement 0.0001 in / 39.37 = 2.54E-06 m.
  EXPECT_DOUBLE_EQ(s->settlement.curve.tipMovement(1), 0.0001 / 39.37);
  const std::vector<std::string> plot = linesOf(s->run.plot.buffer());
  EXPECT_EQ(plot[0], " 3");    // one layer: three curves
  EXPECT_EQ(plot[44], " 13");  // after 3 x 11 curve lines and 10 tip rows: the default movements
}

TEST(LoadSettlementReport, AnUnsettledSegmentGetsAWarningLine) {
  // A pile so soft that the midpoint movement overshoots the peak of a softening clay curve
  // back and forth: (dL / 4) x As x t / (2 AE) swings by more than the curve's branch widths.
  auto s = makeEnglishPile();
  setSoilRows(*s, {{0.0, 2, 0, 0.1, 0.01}, {8.0, 2, 0, 0.1, 0.01}});
  setSteps(*s, 8.0, 4.0, 3, 0.144);
  s->input.pile.elasticModulus = 100.0;
  s->input.pile.crossSectionArea = 100.0;
  s->handover.tipCapacity = 0.0;
  useTipMovements(*s, {0.05});
  RunResults results;
  s->run.results = &results;
  runLoadSettlementAnalysisOf(*s);
  EXPECT_NE(
      s->run.report.buffer().find(" WARNING: SEGMENT    1 NOT SETTLED AFTER 1000 ITERATIONS AT "
                                  "TIP MOVEMENT  0.5000E-01\n"),
      std::string::npos);
  // The caller's warnings say the same, whatever else the segment's march reported.
  ASSERT_FALSE(results.warnings.empty());
  EXPECT_EQ(results.warnings.front(),
            "load-settlement segment 1 (counted from the tip) did not settle after 1000 rounds at "
            "tip movement 0.05 in; its loads and movements are not a solution");
}

// ---- A whole run ----------------------------------------------------------------------------

// The default deck: 55 ft pile with 5 ft stick-up (50 ft embedded), increment 1 ft, every 5th
// step listed: ceil(50 / 5) + 1 = 11 rows and solver nodes. Soil rows 0, 20, 20, 60: two row
// pairs of 0.11 or more, six report curves. Verification depths 5 and 100: one within the soil.
// The load-settlement records close the plot data file, so they are counted from its end:
// [T] 1 + 6 x 11, [Q] 10, [M] 1, [S] 13 x 11, [L] 13, [V] 1 + 11.
class LoadSettlementRun : public ::testing::TestWithParam<int> {};

TEST_P(LoadSettlementRun, WritesTheTablesAndThePlotRecordsInOrder) {
  testing::InputDeck deck;
  deck.unitSystem = GetParam();
  deck.tzDepthSwitch = 1;
  deck.tzDepths = {5.0, 100.0};
  const testing::RunOutcome run = testing::runDeck(deck);
  ASSERT_EQ(run.status, 0) << run.errors;

  const std::vector<std::string> plot = linesOf(run.plot);
  const std::size_t tail = (1 + 6 * 11) + 10 + 1 + 13 * 11 + 13 + (1 + 11);
  ASSERT_GE(plot.size(), tail);
  const std::size_t t = plot.size() - tail;
  EXPECT_EQ(plot[t], " 6");
  EXPECT_EQ(plot[t + 1].substr(0, 24), "            1         10");
  EXPECT_EQ(plot[t + 1 + 5 * 11].substr(0, 24), "            6         10");
  const std::size_t m = t + 1 + 6 * 11 + 10;
  EXPECT_EQ(plot[m], " 13");
  EXPECT_EQ(plot[m + 1].size(), 39u);  // [S]: 3X, E10.3 three times
  const std::size_t v = m + 1 + 13 * 11 + 13;
  EXPECT_EQ(plot[v - 1].size(), 65u);  // [L]: E17.4, 3E16.4
  EXPECT_EQ(plot[v], " 1");
  EXPECT_EQ(plot[v + 1].substr(0, 24), "            1         10");

  // The notes that close the capacity tables come before the analysis's banner.
  const std::size_t notes = run.report.find("            NOTES:\n");
  const std::size_t banner = run.report.find("* COMPUTE LOAD-DISTRIBUTION AND LOAD-SETTLEMENT *");
  EXPECT_LT(notes, banner);
  const std::size_t tzTable = run.report.find("T-Z CURVE   NO. OF", banner);
  const std::size_t tipTable = run.report.find("TIP   LOAD        TIP MOVEMENT", tzTable);
  const std::size_t curve = run.report.find("LOAD VERSUS SETTLEMENT CURVE", tipTable);
  const std::size_t verification = run.report.find("(t-z) CURVES FOR VERIFICATION", curve);
  EXPECT_NE(banner, std::string::npos);
  EXPECT_NE(tzTable, std::string::npos);
  EXPECT_NE(tipTable, std::string::npos);
  EXPECT_NE(curve, std::string::npos);
  EXPECT_NE(verification, std::string::npos);
  EXPECT_NE(run.report.find("CURVE NOT PRINTED SINCE DEPTH OUTSIDE SOIL RANGE", verification),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(UnitSystems, LoadSettlementRun, ::testing::Values(1, 2));

}  // namespace
}  // namespace quarn
