// The numbers a run hands to a caller that asks for them: the input as held once read, and every
// shown row of every written capacity table, as the report prints them before rounding.
#include "model/run_results.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "quarn/run.hpp"
#include "support/input_deck.hpp"
#include "support/temp_folder.hpp"
#include "textio/field_layout.hpp"

namespace quarn {
namespace {

using testing::InputDeck;
using testing::TempFolder;

struct ResultsRun {
  int status = -1;
  RunResults results;
  std::string plot;
};

ResultsRun runWithResults(const InputDeck& deck) {
  TempFolder folder;
  folder.write("pile.dat", testing::renderInputDeck(deck));
  RunFiles files{folder.file("pile.dat"), folder.file("pile.out"), folder.file("pile.plt"), ""};
  ResultsRun run;
  std::ostringstream console;
  run.status = runAnalysisFiles(files, {&console, nullptr, &console}, &run.results);
  run.plot = folder.read("pile.plt");
  return run;
}

TEST(RunResults, TheInputAsHeldOnceRead) {
  InputDeck deck;  // English: sand over clay, a sand row's blow count as its ninth property
  const ResultsRun run = runWithResults(deck);
  ASSERT_EQ(run.status, 0);
  const RunInput& in = run.results.input;
  ASSERT_TRUE(run.results.inputRead);
  EXPECT_EQ(in.unitSystem, 1);
  EXPECT_EQ(in.outsideDiameter, 24.0);
  EXPECT_EQ(in.totalPileLength, 55.0);  // the total length, before the echo takes off the stick-up
  EXPECT_EQ(in.methodSelected, (std::array<std::int32_t, 9>{1, 1, 1, 1, 0, 0, 0, 0, 0}));
  ASSERT_EQ(in.soilRows.size(), 4u);
  // Sand row 1: the blow count 15 moves from property 9 to 10; no limit given becomes 9999999.
  EXPECT_EQ(in.soilRows[0].property[8], 0.0);
  EXPECT_EQ(in.soilRows[0].property[9], 15.0);
  EXPECT_EQ(in.soilRows[0].property[5], 9999999.0);
  // Clay row 4: 2000 psf of undrained strength held as 2.0 ksf.
  EXPECT_EQ(in.soilRows[3].depth, 60.0);
  EXPECT_EQ(in.soilRows[3].property[7], 2.0);
  EXPECT_FALSE(in.tipMovementsGiven);
}

TEST(RunResults, EveryShownRowOfEveryWrittenTable) {
  InputDeck deck;
  deck.methodSelected = {0, 0, 0, 1, 0, 0, 0, 0, 0};  // API only
  const ResultsRun run = runWithResults(deck);
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(run.results.tables.size(), 1u);
  const CapacityTable& api = run.results.tables[0];
  EXPECT_EQ(api.method, 4);
  EXPECT_FALSE(api.tension);
  EXPECT_TRUE(api.plugColumn);  // open-ended pipe pile, plug decided by the engine
  EXPECT_FALSE(api.depthColumn);
  // Embedded length 55 - 5 = 50 ft in 1 ft steps, every 5th shown: steps 1, 6, ... 51.
  ASSERT_EQ(api.rows.size(), 11u);
  EXPECT_EQ(api.rows[1].step, 6);
  EXPECT_EQ(api.rows.back().step, 51);
  EXPECT_EQ(api.rows.back().pileLength, 50.0);
  // Every step is kept beside the shown rows: 51 steps 1 ft apart, each shown row among them.
  ASSERT_EQ(api.allRows.size(), 51u);
  for (std::size_t i = 0; i < api.allRows.size(); ++i) {
    EXPECT_EQ(api.allRows[i].step, static_cast<std::int32_t>(i + 1));
    EXPECT_EQ(api.allRows[i].pileLength, static_cast<double>(i));
  }
  for (const CapacityTableRow& row : api.rows) {
    EXPECT_EQ(row, api.allRows[static_cast<std::size_t>(row.step - 1)]) << "step " << row.step;
  }

  // The plot data file's rows are the captured values rounded: header, then the 11 rows.
  static const FieldLayout kPlotRow =
      FieldLayout::parse("2X, F7.2, 2X, F8.1, 2X, F8.1, 2X, F9.1, 2X, F9.3");
  const std::vector<std::string> lines = testing::splitLines(run.plot);
  ASSERT_GT(lines.size(), api.rows.size());
  for (std::size_t r = 0; r < api.rows.size(); ++r) {
    const CapacityTableRow& row = api.rows[r];
    EXPECT_EQ(lines[1 + r] + "\n",
              kPlotRow.render({row.pileLength, row.skinFriction, row.endBearing,
                               row.ultimateCapacity, row.unitSideFriction}))
        << "row " << r;
  }
}

TEST(RunResults, TheLoadSettlementSectionsAsTheyAreWritten) {
  InputDeck deck;
  deck.methodSelected = {0, 0, 0, 1, 0, 0, 0, 0, 0};
  deck.tzDepthSwitch = 1;
  deck.tzDepths = {10.0, 99.0, 30.0};  // 99 ft lies below the soil profile (60 ft)
  deck.tipMovementSwitch = 1;
  deck.tipMovements = {0.01, 0.1, 1.0};
  const ResultsRun run = runWithResults(deck);
  ASSERT_EQ(run.status, 0);
  const RunResults& r = run.results;
  // The t-z curves of the report nodes, numbered from 1, ten points each.
  ASSERT_FALSE(r.tzCurves.empty());
  for (const TzCurve& curve : r.tzCurves) EXPECT_EQ(curve.points.size(), 10u);
  EXPECT_EQ(r.tzCurves[0].number, 1);
  EXPECT_EQ(r.tipCurve.size(), 10u);

  // One load-settlement point per tip movement, each with a load distribution of one segment
  // per table row (50 ft in 1 ft steps every 5th: 11).
  ASSERT_EQ(r.loadSettlement.size(), 3u);
  for (const LoadSettlementPoint& p : r.loadSettlement) EXPECT_EQ(p.distribution.size(), 11u);
  EXPECT_EQ(r.loadSettlement[1].tipMovement, 0.1);
  // The distribution runs from the tip segment up: its first midpoint is the deepest.
  EXPECT_GT(r.loadSettlement[0].distribution.front().distanceFromTop,
            r.loadSettlement[0].distribution.back().distanceFromTop);

  // The verification curves keep their place in the list; the depth below the soil has none.
  ASSERT_EQ(r.verificationCurves.size(), 2u);
  EXPECT_EQ(r.verificationCurves[0].number, 1);
  EXPECT_EQ(r.verificationCurves[0].depth, 10.0);
  EXPECT_EQ(r.verificationCurves[1].number, 3);

  // The last lines of the plot data file: the second verification curve's ten points.
  static const FieldLayout kPointLine = FieldLayout::parse("40X, E17.4, E16.4");
  const std::vector<std::string> lines = testing::splitLines(run.plot);
  const TzCurve& last = r.verificationCurves[1];
  for (int p = 0; p < 10; ++p) {
    EXPECT_EQ(lines[lines.size() - 10 + p] + "\n",
              kPointLine.render({last.points[p].load, last.points[p].movement}));
  }
}

TEST(RunResults, ATensionTableIsMarkedSo) {
  InputDeck deck;
  deck.methodSelected = {0, 0, 0, 1, 0, 0, 0, 0, 0};
  deck.loadingType = 1;
  const ResultsRun run = runWithResults(deck);
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(run.results.tables.size(), 1u);
  EXPECT_TRUE(run.results.tables[0].tension);
  EXPECT_FALSE(run.results.tables[0].plugColumn);
}

TEST(RunResults, ARejectedInputLeavesNoTables) {
  InputDeck deck;
  deck.unitSystem = 3;
  const ResultsRun run = runWithResults(deck);
  EXPECT_EQ(run.status, 3);
  EXPECT_TRUE(run.results.tables.empty());
}

}  // namespace
}  // namespace quarn
