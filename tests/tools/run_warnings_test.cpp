#include "tools/run_warnings.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace quarn::tools {
namespace {

// Soil rows at the given depths, sand, LRFD factors 1.
RunResults withRows(int unitSystem, const std::vector<double>& depths) {
  RunResults r;
  r.inputRead = true;
  r.input.unitSystem = unitSystem;
  r.input.outsideDiameter = unitSystem == 1 ? 24.0 : 610.0;  // in / mm
  for (double d : depths) {
    RunInput::SoilRow row;
    row.depth = d;
    row.property[0] = 1;
    row.property[14] = row.property[15] = 1.0;
    r.input.soilRows.push_back(row);
  }
  return r;
}

bool anyContains(const std::vector<std::string>& warnings, const std::string& text) {
  for (const std::string& w : warnings) {
    if (w.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(InputWarnings, NameTheRowsOfALayerGapOnly) {
  // Layers (0, 10), (12, 20), (20, 30.0000005), (30.0000005, 40): one gap, between rows 2 and 3.
  // Rows 5 and 6 are not a gap but one layer; rows 6 and 7 are 5E-7 apart: the same depth.
  RunResults r = withRows(1, {0, 10, 12, 20, 20, 30.0000005, 30.000001, 40});
  addInputWarnings(r);
  ASSERT_EQ(r.warnings.size(), 1u);
  EXPECT_NE(r.warnings[0].find("soil rows 2 and 3: a gap from 10 to 12 ft"), std::string::npos)
      << r.warnings[0];
}

TEST(InputWarnings, NameALayerWithALimitOnOneRowOnly) {
  // Layer 1 (rows 1, 2): friction limit "none" on row 1 and 1.8127 ksf on row 2; bearing limit
  // "none" on both. Layer 2 (rows 3, 4): both limits on both rows. Layer 3 (rows 5, 6): bearing
  // limit on row 5 only. Two warnings, in the order of the rows.
  RunResults r = withRows(1, {0, 8.5368, 8.5368, 20, 20, 30});
  const double none = 9999999.0;
  const double limits[6][2] = {{none, none}, {1.8127, none}, {2.0, 60.0},
                               {2.5, 80.0},  {none, 70.0},   {none, none}};
  for (std::size_t i = 0; i < 6; ++i) {
    r.input.soilRows[i].property[5] = limits[i][0];
    r.input.soilRows[i].property[6] = limits[i][1];
  }
  addInputWarnings(r);
  ASSERT_EQ(r.warnings.size(), 2u);
  EXPECT_NE(r.warnings[0].find("soil rows 1 and 2 (layer 1): the maximum unit friction "
                               "(property 6) is given on row 2 and 0 (no limit) on row 1"),
            std::string::npos)
      << r.warnings[0];
  EXPECT_NE(r.warnings[1].find("soil rows 5 and 6 (layer 3): the maximum unit bearing "
                               "(property 7) is given on row 5 and 0 (no limit) on row 6"),
            std::string::npos)
      << r.warnings[1];
  // Only a limit that falls to the bottom row goes below 0 under it.
  EXPECT_NE(r.warnings[0].find("falls below 0 just under"), std::string::npos) << r.warnings[0];
  EXPECT_EQ(r.warnings[1].find("falls below 0"), std::string::npos) << r.warnings[1];
}

TEST(InputWarnings, NameASandLayerWithKOnOneRowOnly) {
  // Layer 1 sand, K 0.8 then 0 (named); layer 2 sand, K 0 on both rows (the default: nothing);
  // layer 3 clay, K 1 then 0 (K unused in clay: nothing).
  RunResults r = withRows(2, {0, 2.7309, 2.7309, 4.5168, 4.5168, 11});
  const double k[6] = {0.8, 0, 0, 0, 1, 0};
  for (std::size_t i = 0; i < 6; ++i) r.input.soilRows[i].property[1] = k[i];
  r.input.soilRows[4].property[0] = r.input.soilRows[5].property[0] = 2;
  addInputWarnings(r);
  ASSERT_EQ(r.warnings.size(), 1u);
  EXPECT_NE(r.warnings[0].find("soil rows 1 and 2 (layer 1): K (property 2) is given on row 1 "
                               "and 0 (for 0.8) on row 2"),
            std::string::npos)
      << r.warnings[0];
}

TEST(InputWarnings, NothingWithoutAnInputRead) {
  RunResults r = withRows(1, {0, 10, 12, 20});
  r.inputRead = false;
  r.input.soilRows[0].property[14] = 0.0;
  addInputWarnings(r);
  EXPECT_TRUE(r.warnings.empty());
}

TEST(InputWarnings, ZeroLrfdFactorsOnEveryRowOnly) {
  RunResults r = withRows(2, {0, 10});
  for (RunInput::SoilRow& row : r.input.soilRows) row.property[14] = 0.0;
  r.input.soilRows[1].property[15] = 0.0;  // bearing factor 0 on one row only
  addInputWarnings(r);
  ASSERT_EQ(r.warnings.size(), 1u);
  EXPECT_NE(r.warnings[0].find("LRFD factor on unit friction (property 15) is 0 on every"),
            std::string::npos);
}

TEST(InputWarnings, TipMovementsBeyondTheDiameterOrInMillimetres) {
  struct Case {
    int unitSystem;
    double movement;
    const char* expected;  // nullptr: no warning
  };
  // English: diameter 24 in; SI: 610 mm = 0.61 m.
  const Case cases[] = {
      {1, 2.0, nullptr},
      {1, 24.0, nullptr},
      {1, 25.0, "assumed tip movement 1 (25 in) is larger than the pile diameter (24 in)"},
      {2, 0.05, nullptr},
      {2, 0.5, nullptr},
      {2, 0.55, "assumed tip movement 1 (0.55 m) is larger than 0.5 m"},
      {2, 25.0, "assumed tip movement 1 (25 m) is larger than 0.5 m"},
  };
  for (const Case& c : cases) {
    RunResults r = withRows(c.unitSystem, {0, 10});
    r.input.tipMovementsGiven = true;
    r.input.tipMovements = {c.movement};
    addInputWarnings(r);
    if (c.expected == nullptr) {
      EXPECT_TRUE(r.warnings.empty()) << c.movement << ": " << r.warnings.front();
    } else {
      ASSERT_EQ(r.warnings.size(), 1u) << c.movement;
      EXPECT_NE(r.warnings[0].find(c.expected), std::string::npos) << r.warnings[0];
    }
  }
  // An SI pile of 0.3 m diameter: 0.4 m is beyond it without looking like millimetres.
  RunResults r = withRows(2, {0, 10});
  r.input.outsideDiameter = 300.0;
  r.input.tipMovementsGiven = true;
  r.input.tipMovements = {0.01, 0.4};
  addInputWarnings(r);
  ASSERT_EQ(r.warnings.size(), 1u);
  EXPECT_NE(r.warnings[0].find("movement 2 (0.4 m) is larger than the pile diameter (0.3 m)"),
            std::string::npos);
}

CapacityTable table(int method, bool tension, std::vector<CapacityTableRow> rows) {
  CapacityTable t;
  t.method = method;
  t.tension = tension;
  t.rows = std::move(rows);
  return t;
}

TEST(ResultWarnings, SoundTablesAndCurvesGiveNone) {
  RunResults r = withRows(1, {0, 40});
  r.tables.push_back(table(1, false,
                           {{1, 0, 0, 0, 0, 0},
                            {2, 1, 1, 0.5, 3, 3.5},
                            {3, 2, 2, 0.5, 2, 2.5},
                            {4, 3, 3, 1.5, 2, 3.5}}));
  r.tzCurves.push_back({1, 1.5, {{0, 0}, {2.5, 0.1}}});
  r.tipCurve = {{0, 0}, {40, 0.5}};
  addResultWarnings(r);
  EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
}

TEST(ResultWarnings, NegativeOrFallingValuesInCompression) {
  RunResults r = withRows(1, {0, 40});
  // API: the skin friction falls from 2.5 to 2 at step 3 and goes below 0 at step 4, where the
  // end bearing and the capacity are below 0 too.
  r.tables.push_back(table(4, false,
                           {{1, 0, 0, 0, 1, 1},
                            {2, 1, 1, 2.5, 1, 3.5},
                            {3, 2, 2, 2.0, 1, 3.0},
                            {4, 3, 3, -5, -10, -15}}));
  r.tzCurves.push_back({1, 7.5, {{0, 0}, {-2.0e6, 0.1}}});
  r.tipCurve = {{0, 0}, {-3, 0.5}};
  addResultWarnings(r);
  const std::vector<std::string>& w = r.warnings;
  EXPECT_TRUE(anyContains(w,
                          "API RP-2A (2010) table, step 4 (pile length 3 ft): negative skin "
                          "friction -5"));
  EXPECT_TRUE(anyContains(w, "step 3 (pile length 2 ft): the skin friction falls from 2.5 to 2"));
  EXPECT_TRUE(anyContains(w, "step 4 (pile length 3 ft): negative end bearing -10"));
  EXPECT_TRUE(anyContains(w, "step 4 (pile length 3 ft): negative ultimate capacity -15"));
  EXPECT_TRUE(anyContains(w, "t-z curve at 7.5 ft, point 2: negative load -2e+06"));
  EXPECT_TRUE(anyContains(w, "tip curve, point 2: negative load -3"));
  EXPECT_EQ(w.size(), 6u);
}

TEST(ResultWarnings, TensionAllowsANegativeSelfWeightAndCapacityOnly) {
  RunResults r = withRows(1, {0, 40});
  r.input.loadingType = 1;
  // A timber pile below the water table: self weight -0.4, no friction yet at step 1.
  r.tables.push_back(
      table(1, true,
            {{1, 0, 0, 0, -0.2, -0.2}, {2, 1, 1, 0.1, -0.4, -0.3}, {3, 2, 2, 0.05, -0.6, -0.55}}));
  r.tzCurves.push_back({1, 1.5, {{0, 0}, {-2.5, 0.1}}});  // curves are not checked in tension
  addResultWarnings(r);
  ASSERT_EQ(r.warnings.size(), 1u);
  EXPECT_NE(r.warnings[0].find("FHWA table"), std::string::npos) << r.warnings[0];
  EXPECT_NE(r.warnings[0].find("step 3 (pile length 2 ft): the skin friction falls from 0.1 to "
                               "0.05"),
            std::string::npos)
      << r.warnings[0];
}

TEST(ResultWarnings, ValuesThatAreNotNumbersInEitherLoading) {
  // A friction that is not a number (a sensitivity of 0 / 0 in a cone clay rule) shows as
  // asterisks in the report; the comparisons with 0 would let it pass unseen.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (const bool tension : {false, true}) {
    RunResults r = withRows(1, {0, 40});
    r.input.loadingType = tension ? 1 : 0;
    r.tables.push_back(table(7, tension, {{1, 0, 0, 0, 1, 1}, {2, 1, 1, nan, 1, nan}}));
    r.tables.push_back(table(9, tension, {{1, 0, 0, 0, 1, 1}, {2, 1, 1, 1, -inf, -inf}}));
    r.tzCurves.push_back({1, 7.5, {{0, 0}, {nan, 0.1}}});
    addResultWarnings(r);
    const std::vector<std::string>& w = r.warnings;
    EXPECT_TRUE(anyContains(w,
                            "ICP-05 table, step 2 (pile length 1 ft): a skin friction, end "
                            "bearing or capacity that is not a number"))
        << tension;
    EXPECT_TRUE(anyContains(w,
                            "UWA-05 table, step 2 (pile length 1 ft): a skin friction, end "
                            "bearing or capacity that is not a number"))
        << tension;
    // Curves are checked in compression only.
    EXPECT_EQ(anyContains(w, "t-z curve at 7.5 ft, point 2: a load that is not a number"),
              !tension);
  }
}

}  // namespace
}  // namespace quarn::tools
