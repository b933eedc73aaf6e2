#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "capacity/capacity.hpp"
#include "report/report.hpp"
#include "support/capacity_fixture.hpp"

namespace quarn {
namespace {

using testing::addLayer;
using testing::Layer;
using testing::makeOpenEnded;
using testing::makePileState;
using testing::prepareSegments;

std::vector<int> shownSteps(int stepCount, int interval) {
  std::vector<int> shown;
  int counter = interval - 1;
  for (int i = 1; i <= stepCount; ++i) {
    if (isStepShown(i, stepCount, interval, counter)) shown.push_back(i);
  }
  return shown;
}

TEST(ShownRows, EveryIntervalAndAlwaysTheLast) {
  // 11 steps, interval 4: 1, 5, 9 and the last, ceil(10 / 4) + 1 = 4 rows.
  EXPECT_EQ(shownSteps(11, 4), (std::vector<int>{1, 5, 9, 11}));
  EXPECT_EQ(shownSteps(9, 4), (std::vector<int>{1, 5, 9}));
  EXPECT_EQ(shownSteps(4, 1), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(shownSteps(1, 3), (std::vector<int>{1}));
}

// ---- Table lines
// ---------------------------------------------------------------------------------

// An English open pipe pile with five hand-made rows of which the interval 2 shows 1, 3 and 5.
std::unique_ptr<AnalysisState> tableState() {
  auto s = makePileState(kEnglish, 24, 20);
  makeOpenEnded(*s, 22);
  s->grid.stepCount = 5;
  s->input.outputInterval = 2;
  const CapacityRow rows[] = {
      {0.0, 0.0, 0.0, 12.34, 12.34, 1, 0.0, 0.0},
      {5.0, 5.0, 99.0, 99.0, 99.0, 2, 99.0, 9.9},  // not shown
      {10.0, 10.0, 45.67, 23.46, 69.13, 2, 3.25, 0.8},
      {15.0, 15.0, 99.0, 99.0, 99.0, 2, 99.0, 9.9},  // not shown
      {20.0, 20.0, 123.4, 67.8, 191.2, 1, 7.5, 1.2346},
  };
  for (int i = 1; i <= 5; ++i) s->tables.capacityRows(i) = rows[i - 1];
  s->run.report.openBuffer();
  s->run.plot.openBuffer();
  return s;
}

const std::string kApiBox =
    "\n\n\n"
    "                            **********************\n"
    "                            *  API RP-2A (2010)  *\n"
    "                            **********************\n"
    "\n";

const std::string kPlotRows =
    "     0.00       0.0      12.3       12.3      0.000\n"
    "    10.00      45.7      23.5       69.1      0.800\n"
    "    20.00     123.4      67.8      191.2      1.235\n";

TEST(CapacityTable, PenetrationFormWithPlugColumnAndMarker) {
  auto s = tableState();
  writeCapacityTable(s->input, s->labels, s->grid, s->tables, s->run, kApi);
  const std::string expected =
      kApiBox +
      "             PILE          SKIN          END       ULTIMATE        PLUG\n"
      "          PENETRATION   FRICTION       BEARING     CAPACITY       LENGTH\n"
      "              FT.          KIP           KIP          KIP          FT.\n"
      "              0.00           0.0          12.3         12.3        0.00\n"
      "             10.00          45.7          23.5*        69.1        3.25\n"
      "             20.00         123.4          67.8        191.2        7.50\n";
  EXPECT_EQ(s->run.report.buffer(), expected);
  EXPECT_EQ(s->run.plot.buffer(), kPlotRows);
}

TEST(CapacityTable, TensionFormWithoutPlugColumn) {
  auto s = tableState();
  s->input.loadingType = 1;
  writeCapacityTable(s->input, s->labels, s->grid, s->tables, s->run, kApi);
  const std::string expected = kApiBox +
                               "             PILE          SKIN          SELF      ULTIMATE\n"
                               "          PENETRATION   FRICTION        WEIGHT     CAPACITY\n"
                               "              FT.          KIP           KIP          KIP\n"
                               "              0.00           0.0          12.3         12.3\n"
                               "             10.00          45.7          23.5         69.1\n"
                               "             20.00         123.4          67.8        191.2\n";
  EXPECT_EQ(s->run.report.buffer(), expected);
  EXPECT_EQ(s->run.plot.buffer(), kPlotRows);
}

TEST(CapacityTable, DepthFormOfABatteredPileInSI) {
  auto s = tableState();
  s->input.unitSystem = kSI;
  s->labels.lengthLabel = "M. ";
  s->labels.forceLabel = "KN.";
  s->input.pile.batterAngle = 0.2;
  s->input.plugCondition = 1;  // fixed by the user: no plug column
  s->tables.capacityRows(3).depth = 9.8007;
  writeCapacityTable(s->input, s->labels, s->grid, s->tables, s->run, kApi);
  const std::string expected =
      kApiBox +
      "          PILE LENGTH      DEPTH         SKIN          END       ULTIMATE\n"
      "          BELOW GND.    BELOW GND.    FRICTION       BEARING     CAPACITY\n"
      "              M.           M.           KN.           KN.          KN.\n"
      "              0.00         0.00           0.0          12.3         12.3\n"
      "             10.00         9.80          45.7          23.5         69.1\n"
      "             20.00        20.00         123.4          67.8        191.2\n";
  EXPECT_EQ(s->run.report.buffer(), expected);
}

TEST(CapacityTable, TitleBoxesAndTheUserHeading) {
  auto s = tableState();
  s->input.pile.batterAngle = 0.1;
  writeCapacityTable(s->input, s->labels, s->grid, s->tables, s->run, kUser);
  const std::string& out = s->run.report.buffer();
  EXPECT_NE(out.find("\n                             ******************\n"
                     "                             * GENERAL METHOD *\n"),
            std::string::npos);
  // No plug column for the user method, and its own second heading line.
  EXPECT_NE(
      out.find("\n          BELOW GND.    BELOW GND.    FRICTION        BEARING    CAPACITY\n"),
      std::string::npos);
  EXPECT_EQ(out.find("PLUG"), std::string::npos);

  auto ngi = tableState();
  writeCapacityTable(ngi->input, ngi->labels, ngi->grid, ngi->tables, ngi->run, kNgi05);
  EXPECT_NE(ngi->run.report.buffer().find(
                "\n          *  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *\n"),
            std::string::npos);
  EXPECT_NE(ngi->run.report.buffer().find("\n          " + std::string(52, '*') + "\n"),
            std::string::npos);
}

TEST(CapacityNotes, AsteriskNoteAndTheTensionNote) {
  auto s = makePileState(kEnglish, 12, 10);
  s->run.report.openBuffer();
  writeCapacityNotes(s->input, s->run.report);
  const std::string notes =
      "\n\n"
      "            NOTES:\n"
      "            - AN ASTERISK IS PLACED IN THE END-BEARING COLUMN\n"
      "              IF THE TIP RESISTANCE IS CONTROLLED BY THE FRICTION\n"
      "              OF SOIL PLUG INSIDE AN OPEN-ENDED PIPE PILE.\n"
      "\n";
  EXPECT_EQ(s->run.report.buffer(), notes);

  auto t = makePileState(kEnglish, 12, 10);
  t->input.loadingType = 1;
  t->run.report.openBuffer();
  writeCapacityNotes(t->input, t->run.report);
  EXPECT_EQ(t->run.report.buffer(), notes +
                                        "\n"
                                        "            - A NEGATIVE SELF-WEIGHT VALUE IS DUE TO THE\n"
                                        "              BOUYANCY EFFECT.\n"
                                        "\n");
}

// ---- Forming the rows --------------------------------------------------------------------------

// The capacity stage forms the rows of a method (and its hand-over), the report writes them.
void tabulate(AnalysisState& s, Method method) {
  formCapacityRows(s.input, s.grid, method, s.methodSteps(method), s.tables, s.handover);
  reportMethodResults(s.input, s.labels, s.grid, s.tables, s.run, method);
}

// An English 12-inch pile of 10 ft in clay (11 steps) whose LRFD bearing factor is 0.5; the
// API steps hold tip 10 + i, skin friction i and unit side friction 0.1 i at step i.
std::unique_ptr<AnalysisState> resultsState() {
  auto s = makePileState(kEnglish, 12, 10);
  addLayer(*s, Layer{.top = 0,
                     .bottom = 20,
                     .type = 2,
                     .unitWeight = 100,
                     .su = 1,
                     .p13 = 200,
                     .lrfdBearing = 0.5});
  prepareSegments(*s, 1.0, 20);
  for (int i = 1; i <= s->grid.stepCount; ++i) {
    s->methodSteps(kApi).tip(i) = 10.0 + i;
    s->methodSteps(kApi).skinFriction(i) = i;
    s->methodSteps(kApi).unitFriction(i) = 0.1 * i;
    s->methodSteps(kApi).plugState(i) = 1;
  }
  s->run.report.openBuffer();
  s->run.plot.openBuffer();
  return s;
}

TEST(MethodResults, RowsFactoredAndHandedOverEvenWhenNotSelected) {
  auto s = resultsState();
  s->input.loadTransferMethod = kApi;
  tabulate(*s, kApi);
  EXPECT_TRUE(s->run.report.buffer().empty());  // API not selected: no table
  EXPECT_TRUE(s->run.plot.buffer().empty());
  // Step 3: end bearing 13 * 0.5, ultimate 3 + 6.5; the method's tip stays unfactored.
  EXPECT_NEAR(s->tables.capacityRows(3).endBearing, 6.5, 1e-12);
  EXPECT_NEAR(s->tables.capacityRows(3).ultimateCapacity, 9.5, 1e-12);
  EXPECT_NEAR(s->tables.capacityRows(3).pileLength, 2.0, 1e-12);
  EXPECT_NEAR(s->methodSteps(kApi).tip(3), 13.0, 1e-12);
  // The hand-over: the unfactored tip and the unit side friction profile.
  EXPECT_NEAR(s->handover.loadTransferTipAtStep(3), 13.0, 1e-12);
  EXPECT_NEAR(s->handover.sideFrictionProfile(3), 0.3, 1e-12);
  EXPECT_NEAR(s->handover.tipCapacity, 21.0, 1e-12);
  EXPECT_TRUE(s->handover.loadTransferCaptured);
}

TEST(MethodResults, SelectedTableWrittenWithOnePlotRecordPerShownRow) {
  auto s = resultsState();
  s->input.methodSelected(kApi) = 1;
  s->input.outputInterval = 4;
  tabulate(*s, kApi);
  // Steps 1, 5, 9 and 11.
  EXPECT_EQ(s->run.plot.buffer(),
            "     0.00       1.0       5.5        6.5      0.100\n"
            "     4.00       5.0       7.5       12.5      0.500\n"
            "     8.00       9.0       9.5       18.5      0.900\n"
            "    10.00      11.0      10.5       21.5      1.100\n");
  EXPECT_EQ(s->tables.tablesWritten, 1);
  EXPECT_FALSE(s->handover.loadTransferCaptured);
}

TEST(MethodResults, FhwaFromItsOwnArraysAndTheDepthOfABatteredPile) {
  auto s = resultsState();
  s->input.pile.batterAngle = 0.3;
  for (int i = 1; i <= s->grid.stepCount; ++i) {
    s->methodSteps(kFhwa).tip(i) = 100.0 + i;
    s->methodSteps(kFhwa).plugLength(i) = 0.5 * i;
    s->methodSteps(kFhwa).skinFriction(i) = 2.0 * i;
    s->methodSteps(kFhwa).unitFriction(i) = 0.2 * i;
    s->methodSteps(kFhwa).plugState(i) = 2;
  }
  s->input.loadTransferMethod = kFhwa;
  tabulate(*s, kFhwa);
  const CapacityRow& row = s->tables.capacityRows(4);
  EXPECT_NEAR(row.endBearing, 52.0, 1e-12);  // 104 * 0.5
  EXPECT_NEAR(row.skinFriction, 8.0, 1e-12);
  EXPECT_NEAR(row.plugLength, 2.0, 1e-12);
  EXPECT_EQ(row.plugState, 2);
  EXPECT_NEAR(row.depth, 3.0 * std::cos(0.3), 1e-12);
  EXPECT_NEAR(s->handover.sideFrictionProfile(4), 0.8, 1e-12);
  // FHWA's tip is left unfactored; another method's steps are not touched.
  EXPECT_NEAR(s->methodSteps(kFhwa).tip(4), 104.0, 1e-12);
  EXPECT_NEAR(s->methodSteps(kApi).tip(4), 14.0, 1e-12);
  EXPECT_NEAR(s->handover.tipCapacity, 111.0, 1e-12);
}

TEST(MethodResults, UserMethodProfileFromColumn13) {
  auto s = resultsState();
  // Column 13 of segment 6 (the segment holding the tip of step 7, at 6 ft): 0.2 ksf elsewhere.
  s->grid.segmentProperty(6, 13) = 0.35;
  computeUserLoadTransfer(s->input, s->grid, s->steps, s->methodSteps(kUser));  // the profile
  for (int i = 1; i <= s->grid.stepCount; ++i) {
    s->methodSteps(kUser).tip(i) = 4.0;
    s->methodSteps(kUser).skinFriction(i) = 1.0 * i;
  }
  s->input.loadTransferMethod = kUser;
  tabulate(*s, kUser);
  EXPECT_NEAR(s->handover.sideFrictionProfile(7), 0.35, 1e-12);
  EXPECT_NEAR(s->handover.sideFrictionProfile(8), 0.2, 1e-12);  // 200 psf / 1000
  EXPECT_NEAR(s->methodSteps(kUser).tip(7), 4.0, 1e-12);        // left unfactored
  EXPECT_NEAR(s->tables.capacityRows(7).ultimateCapacity, 9.0, 1e-12);
  EXPECT_NEAR(s->handover.tipCapacity, 4.0, 1e-12);
}

TEST(MethodResults, LastStepOneSegmentPastTheGridTakesTheLastSegment) {
  // A 50 ft closed 12-inch pile with a 5 ft increment and the profile bottom at 54 ft: 10
  // segments (0-50 ft) and 11 steps, the last with its tip at the bottom of the grid. Clay with
  // su 0.1 ksf at 500 pcf (psi at most 0.04: alpha 1, unit friction 0.1 ksf), LRFD friction 0.8
  // and bearing 0.5 in every segment.
  auto s = makePileState(kEnglish, 12, 50);
  addLayer(*s, Layer{.top = 0,
                     .bottom = 54,
                     .type = 2,
                     .unitWeight = 500,
                     .su = 0.1,
                     .remolded = 0.05,
                     .lrfdFriction = 0.8,
                     .lrfdBearing = 0.5});
  prepareSegments(*s, 5.0, 54);
  ASSERT_EQ(s->grid.segmentCount, 10);
  ASSERT_EQ(s->grid.stepCount, 11);
  computeApi2010(s->input, s->grid, s->stresses, s->steps, s->methodSteps(kApi));
  testing::runDriver(*s, kApi);
  s->run.report.openBuffer();
  s->run.plot.openBuffer();
  tabulate(*s, kApi);
  const CapacityRow& last = s->tables.capacityRows(11);
  // Skin friction: 10 increments of (0.1 + 0.1) * 5 / 2 * 3.14159 = 1.570795, each times the
  // friction factor of segment i (segment 10 for step 11): 10 * 1.570795 * 0.8 = 12.56636.
  EXPECT_NEAR(last.skinFriction, 12.56636, 1e-9);
  // End bearing: the window 48.5-51.5 ft runs 1.5 ft below the grid, where the last segment's
  // 9 su = 0.9 ksf goes on: 0.9 * 0.785398 = 0.7068582 kip, times the bearing factor of the
  // last segment, 0.5: 0.3534291.
  EXPECT_NEAR(last.endBearing, 0.3534291, 1e-9);
  EXPECT_NEAR(last.ultimateCapacity, 12.9197891, 1e-9);
}

TEST(MethodResults, ConeMethodTableNeedsCptData) {
  auto s = resultsState();
  s->input.methodSelected(kNgi05) = 1;
  s->input.cptDataSwitch = 2;
  tabulate(*s, kNgi05);
  EXPECT_TRUE(s->run.report.buffer().empty());
  s->input.cptDataSwitch = 1;
  tabulate(*s, kNgi05);
  EXPECT_FALSE(s->run.report.buffer().empty());
}

}  // namespace
}  // namespace quarn
