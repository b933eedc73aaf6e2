// The two computation passes on hand-built states: the plot header, the method order and the
// API RP-2A (2010) table with its plot records in each variant.
#include <gtest/gtest.h>

#include <string>

#include "engine/run_sequence.hpp"
#include "support/capacity_fixture.hpp"
#include "support/input_deck.hpp"

namespace quarn {
namespace {

using testing::addLayer;
using testing::Layer;
using testing::makeOpenEnded;
using testing::makePileState;
using testing::prepareSegments;

// English 12-inch pile, 10 ft embedded, 1 ft increments, rows every 5 steps, API selected and
// feeding the load-settlement analysis. Clay with su 1 ksf at 4000 pcf: psi is at most 0.25, so
// alpha is 1 and the unit friction 1 ksf everywhere; the unit end bearing 9 ksf.
std::unique_ptr<AnalysisState> apiRun(bool open) {
  auto s = makePileState(kEnglish, 12, 10);
  if (open) makeOpenEnded(*s, 11);
  s->input.outputInterval = 5;
  s->input.methodSelected(kApi) = 1;
  s->input.loadTransferMethod = kApi;
  s->input.pile.elasticModulus = 29.0E6;
  addLayer(
      *s, Layer{.top = 0, .bottom = 20, .type = 2, .unitWeight = 4000, .su = 1.0, .remolded = 0.5});
  prepareSegments(*s, 1.0, 20);
  s->run.report.openBuffer();
  s->run.plot.openBuffer();
  return s;
}

void runBothPasses(AnalysisState& s) {
  runComputationPass(s, 1);
  runComputationPass(s, 2);
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(ComputationPasses, ClosedPileApiTableAndPlotRecords) {
  auto s = apiRun(false);
  runBothPasses(*s);
  // Skin friction pi * 1 ksf * (i - 1) ft with pi = 3.14159; the end bearing 9 * 0.785398
  // = 7.068582 kips averaged over 3 ft, half of it at the ground: 3.534291.
  const std::string table =
      "          PENETRATION   FRICTION       BEARING     CAPACITY\n"
      "              FT.          KIP           KIP          KIP\n"
      "              0.00           0.0           3.5          3.5\n"
      "              5.00          15.7           7.1         22.8\n"
      "             10.00          31.4           7.1         38.5\n";
  EXPECT_TRUE(contains(s->run.report.buffer(), "*  API RP-2A (2010)  *"));
  EXPECT_TRUE(contains(s->run.report.buffer(), table)) << s->run.report.buffer();
  // The header counts the one table: 3 rows, English, method 4; then the rows.
  EXPECT_EQ(s->run.plot.buffer().substr(0, 9 + 3 * 52),
            " 1 3 1 4\n"
            "     0.00       0.0       3.5        3.5      1.000\n"
            "     5.00      15.7       7.1       22.8      1.000\n"
            "    10.00      31.4       7.1       38.5      1.000\n");
  EXPECT_NEAR(s->handover.tipCapacity, 7.068582, 1e-6);
  EXPECT_NEAR(s->handover.sideFrictionProfile(11), 1.0, 1e-12);
}

TEST(ComputationPasses, OpenPileTableShowsThePlugColumnAndMarkers) {
  auto s = apiRun(true);
  runBothPasses(*s);
  // Annulus 9 * 0.785398 * (144 - 121) / 144 = 1.129010; plug friction 3.14159 * 11 * 0.5 / 12
  // = 1.439895 per ft. Unplugged while 1.129010 + 1.439895 (i - 1) stays below the plugged tip:
  // steps 1 to 5; at step 6 the plug holds and advances by
  // (7.068582 - 4 * 1.439895 - 1.129010) / 1.439895 = 0.125 ft: 4.125 ft, then stays.
  const std::string table =
      "             PILE          SKIN          END       ULTIMATE        PLUG\n"
      "          PENETRATION   FRICTION       BEARING     CAPACITY       LENGTH\n"
      "              FT.          KIP           KIP          KIP          FT.\n"
      "              0.00           0.0           1.1*         1.1        0.00\n"
      "              5.00          15.7           7.1         22.8        4.13\n"
      "             10.00          31.4           7.1         38.5        4.13\n";
  EXPECT_TRUE(contains(s->run.report.buffer(), table)) << s->run.report.buffer();
}

TEST(ComputationPasses, BatteredPileUsesTheDepthForm) {
  auto s = makePileState(kEnglish, 12, 10);
  s->input.pile.batterAngle = 0.2;
  s->input.outputInterval = 5;
  s->input.methodSelected(kApi) = 1;
  s->input.loadTransferMethod = kApi;
  addLayer(*s, Layer{.top = 0, .bottom = 20, .type = 2, .unitWeight = 4000, .su = 1.0});
  prepareSegments(*s, 1.0, 20);
  s->run.report.openBuffer();
  s->run.plot.openBuffer();
  runBothPasses(*s);
  // Last row: pile length 10.00, depth 10 cos 0.2 = 9.80; skin friction over the pile length.
  EXPECT_TRUE(
      contains(s->run.report.buffer(),
               "          PILE LENGTH      DEPTH         SKIN          END       ULTIMATE\n"))
      << s->run.report.buffer();
  EXPECT_TRUE(contains(s->run.report.buffer(), "\n             10.00         9.80          31.4"))
      << s->run.report.buffer();
}

TEST(ComputationPasses, TensionShowsTheSelfWeight) {
  auto s = apiRun(false);
  s->input.loadingType = 1;
  s->input.tensionReductionFactor = 0.5;
  runBothPasses(*s);
  // Skin friction halved: 15.70795 at 10 ft; self weight 0.49 * 0.785398 * 10 = 3.848450, no
  // water table; ultimate 19.556400.
  EXPECT_TRUE(contains(s->run.report.buffer(),
                       "          PENETRATION   FRICTION        WEIGHT     CAPACITY\n"));
  EXPECT_TRUE(contains(s->run.report.buffer(),
                       "             10.00          15.7           3.8         19.6\n"))
      << s->run.report.buffer();
}

TEST(ComputationPasses, NoMethodSelectedStillWritesTheHeader) {
  auto s = apiRun(false);
  s->input.methodSelected(kApi) = 0;
  runBothPasses(*s);
  EXPECT_EQ(s->run.plot.buffer().substr(0, 9), " 0 3 1 4\n");
  EXPECT_FALSE(contains(s->run.report.buffer(), "API RP-2A"));
  // The named method is still handed over.
  EXPECT_TRUE(s->handover.loadTransferCaptured);
}

TEST(ComputationPasses, TablesInTheReportOrder) {
  // User values in the soil make the user-specified method computed: its table comes first in
  // pass 1, then FHWA, USACE and Lambda; API opens pass 2; no cone table without CPT data.
  auto s = makePileState(kEnglish, 12, 10);
  s->input.outputInterval = 5;
  for (int p = 1; p <= 9; ++p) s->input.methodSelected(p) = 1;
  s->input.loadTransferMethod = kApi;
  addLayer(*s, Layer{.top = 0, .bottom = 20, .type = 2, .unitWeight = 4000, .su = 1.0, .p13 = 100});
  prepareSegments(*s, 1.0, 20);
  s->run.report.openBuffer();
  s->run.plot.openBuffer();
  runBothPasses(*s);
  const std::string& out = s->run.report.buffer();
  const auto user = out.find("* GENERAL METHOD *");
  const auto fhwa = out.find("*  FED. HWY. METHOD  *");
  const auto usace = out.find("* ARMY CORPS METHOD  *");
  const auto lambda = out.find("*  LAMBDA 2 METHOD   *");
  const auto api = out.find("*  API RP-2A (2010)  *");
  ASSERT_NE(user, std::string::npos);
  EXPECT_LT(user, fhwa);
  EXPECT_LT(fhwa, usace);
  EXPECT_LT(usace, lambda);
  EXPECT_LT(lambda, api);
  EXPECT_FALSE(contains(out, "NGI"));
  EXPECT_EQ(s->tables.tablesWritten, 5);
  EXPECT_EQ(s->run.plot.buffer().substr(0, 9), " 5 3 1 4\n");
}

TEST(ComputationPasses, CptDataAddTheFourConeTablesInTheReportOrder) {
  // SI closed-ended pile in sand with a CPT profile and user values: all nine methods selected
  // write nine tables, the four cone methods last, and the plot header counts them.
  auto s = makePileState(kSI, 1000, 10);
  s->input.outputInterval = 5;
  for (int p = 1; p <= 9; ++p) s->input.methodSelected(p) = 1;
  s->input.loadTransferMethod = kUwa05;
  s->input.cptDataSwitch = 1;
  s->input.cptPointCount = 2;
  s->input.cptDepth(1) = 0;
  s->input.cptDepth(2) = 30;
  s->input.cptConeResistance(1) = 5000;
  s->input.cptConeResistance(2) = 20000;
  addLayer(*s, Layer{.top = 0,
                     .bottom = 30,
                     .type = 1,
                     .unitWeight = 10,
                     .phi = 35,
                     .blowCount = 20,
                     .p13 = 50,
                     .p14 = 5000});
  prepareSegments(*s, 1.0, 30);
  s->run.report.openBuffer();
  s->run.plot.openBuffer();
  runBothPasses(*s);
  const std::string& out = s->run.report.buffer();
  const char* titles[] = {"* GENERAL METHOD *",
                          "*  FED. HWY. METHOD  *",
                          "* ARMY CORPS METHOD  *",
                          "*  LAMBDA 2 METHOD   *",
                          "*  API RP-2A (2010)  *",
                          "*  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *",
                          "*  IMPERIAL COLLEGE (MTD) METHOD  *",
                          "*    FUGRO 2004 (FUGRO) METHOD    *",
                          "*  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *"};
  std::string::size_type previous = 0;
  for (const char* title : titles) {
    const auto at = out.find(title);
    ASSERT_NE(at, std::string::npos) << title;
    EXPECT_LT(previous, at) << title;
    previous = at;
  }
  EXPECT_EQ(s->tables.tablesWritten, 9);
  // 9 tables of ceil(10 / 5) + 1 = 3 rows, SI, UWA feeding the load-settlement analysis.
  EXPECT_EQ(s->run.plot.buffer().substr(0, 9), " 9 3 2 9\n");
  EXPECT_FALSE(contains(out, "NaN")) << out;
  EXPECT_FALSE(contains(out, "nan")) << out;
}

// ---- Whole runs from an input file ------------------------------------------------------------

// A 10 ft steel pipe pile of 12 in in the clay above (su 1000 psf, remolded 500 psf, 4000 pcf),
// profile to 20 ft, 1 ft increments, rows every 5 steps, API RP-2A (2010) alone.
testing::InputDeck apiDeck() {
  testing::InputDeck deck;
  deck.outsideDiameter = 12;
  deck.insideDiameter = 0;
  deck.pileEnd = 1;
  deck.totalLength = 10;
  deck.stickup = 0;
  deck.profileBottomDepth = 20;
  deck.methodSelected = {0, 0, 0, 1, 0, 0, 0, 0, 0};
  deck.loadTransferMethod = 4;
  deck.soil = {testing::clayRow(0, 4000, 1000, 500), testing::clayRow(20, 4000, 1000, 500)};
  return deck;
}

TEST(WholeRun, ClosedEndedPipePile) {
  const testing::RunOutcome run = testing::runDeck(apiDeck());
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_TRUE(contains(run.report,
                       "          PENETRATION   FRICTION       BEARING     CAPACITY\n"
                       "              FT.          KIP           KIP          KIP\n"
                       "              0.00           0.0           3.5          3.5\n"
                       "              5.00          15.7           7.1         22.8\n"
                       "             10.00          31.4           7.1         38.5\n"))
      << run.report;
  EXPECT_EQ(run.plot.substr(0, 9 + 3 * 52),
            " 1 3 1 4\n"
            "     0.00       0.0       3.5        3.5      1.000\n"
            "     5.00      15.7       7.1       22.8      1.000\n"
            "    10.00      31.4       7.1       38.5      1.000\n");
}

TEST(WholeRun, OpenEndedPipePileWithPlugColumnAndMarkers) {
  testing::InputDeck deck = apiDeck();
  deck.pileEnd = 0;
  deck.insideDiameter = 11;
  const testing::RunOutcome run = testing::runDeck(deck);
  ASSERT_EQ(run.status, 0) << run.errors;
  // As in the pass test above: unplugged up to step 5, a plug of 4.125 ft from step 6.
  EXPECT_TRUE(contains(run.report,
                       "              0.00           0.0           1.1*         1.1        0.00\n"
                       "              5.00          15.7           7.1         22.8        4.13\n"
                       "             10.00          31.4           7.1         38.5        4.13\n"))
      << run.report;
}

TEST(WholeRun, BatteredPileInTheDepthForm) {
  testing::InputDeck deck = apiDeck();
  deck.batterAngle = 10;  // degrees: depth 10 cos 10 = 9.85 ft at the last row
  const testing::RunOutcome run = testing::runDeck(deck);
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_TRUE(contains(run.report, "          BELOW GND.    BELOW GND.    FRICTION       BEARING"))
      << run.report;
  EXPECT_TRUE(contains(run.report, "\n             10.00         9.85          31.4"))
      << run.report;
}

TEST(WholeRun, TensionWithTheSelfWeight) {
  testing::InputDeck deck = apiDeck();
  deck.loadingType = 1;
  deck.tensionReductionFactor = 0.5;
  const testing::RunOutcome run = testing::runDeck(deck);
  ASSERT_EQ(run.status, 0) << run.errors;
  // Skin friction halved; self weight 0.49 * 0.785398 * 10 = 3.848 kips (no water table).
  EXPECT_TRUE(contains(run.report,
                       "             PILE          SKIN          SELF      ULTIMATE\n"
                       "          PENETRATION   FRICTION        WEIGHT     CAPACITY\n"))
      << run.report;
  EXPECT_TRUE(
      contains(run.report, "             10.00          15.7           3.8         19.6\n"));
}

// The first pass in full: FHWA, USACE and Revised Lambda beside API on the closed 12 in pile of
// apiDeck (clay su 1 ksf, remolded 0.5 ksf, 4 ksf of effective stress per ft, E 29E6 psi). Every
// end bearing is the 9 su rule averaged as for API: 3.5 kips at the ground, 7.068582 below.
//   FHWA: segment 1 has no Tomlinson case (adhesion 0 in a fresh run); below it the case is 3
//     (stiff clay above), R = (0 - 0 + min(10, 20)) / 1 = 10, alpha = C1(1.0) = 0.923. Skin at
//     5 ft: (0.4615 + 3 * 0.923) * 3.14159 = 10.148906; at 10 ft (0.4615 + 8 * 0.923) P =
//     24.647344.
//   USACE: alpha 0.75 at su 1.0; skin 3.75 P = 11.780963 at 5 ft, 7.5 P = 23.561925 at 10 ft.
//   Revised Lambda: um = 1, sigma'm = 2 z, A = 0.785398 * 144 in2, mu = 37699.08 z^2 /
//     (113.097312 * 29E6 * 0.1) = 1.1494246E-4 z^2; from z = 2 on um / sigma'm < 0.4, so
//     lambda = 0.178 - 0.016 ln mu: z 5: 0.2716352, Q = lambda (2 + 10) P 5 = 51.201995;
//     z 10: 0.2494545, Q = lambda 22 P 10 = 172.410455. The totals grow, so C = Q and the unit
//     friction of the last increment is (Q(10) - Q(9)) / P = 9.371305 (5.147081 at 5 ft).
TEST(WholeRun, FirstPassTablesWithTheirPlotRows) {
  testing::InputDeck deck = apiDeck();
  deck.methodSelected = {1, 1, 1, 1, 0, 0, 0, 0, 0};
  const testing::RunOutcome run = testing::runDeck(deck);
  ASSERT_EQ(run.status, 0) << run.errors;
  const auto fhwa = run.report.find("*  FED. HWY. METHOD  *");
  const auto usace = run.report.find("* ARMY CORPS METHOD  *");
  const auto lambda = run.report.find("*  LAMBDA 2 METHOD   *");
  const auto api = run.report.find("*  API RP-2A (2010)  *");
  ASSERT_NE(fhwa, std::string::npos);
  EXPECT_LT(fhwa, usace);
  EXPECT_LT(usace, lambda);
  EXPECT_LT(lambda, api);
  const std::string heading =
      "          PENETRATION   FRICTION       BEARING     CAPACITY\n"
      "              FT.          KIP           KIP          KIP\n";
  EXPECT_EQ(
      run.report.find(heading + "              0.00           0.0           3.5          3.5\n"
                                "              5.00          10.1           7.1         17.2\n"
                                "             10.00          24.6           7.1         31.7\n"),
      run.report.find(heading, fhwa))
      << run.report;
  EXPECT_EQ(
      run.report.find(heading + "              0.00           0.0           3.5          3.5\n"
                                "              5.00          11.8           7.1         18.8\n"
                                "             10.00          23.6           7.1         30.6\n"),
      run.report.find(heading, usace))
      << run.report;
  EXPECT_EQ(
      run.report.find(heading + "              0.00           0.0           3.5          3.5\n"
                                "              5.00          51.2           7.1         58.3\n"
                                "             10.00         172.4           7.1        179.5\n"),
      run.report.find(heading, lambda))
      << run.report;
  EXPECT_EQ(run.plot.substr(0, 9 + 12 * 52),
            " 4 3 1 4\n"
            "     0.00       0.0       3.5        3.5      0.000\n"
            "     5.00      10.1       7.1       17.2      0.923\n"
            "    10.00      24.6       7.1       31.7      0.923\n"
            "     0.00       0.0       3.5        3.5      0.750\n"
            "     5.00      11.8       7.1       18.8      0.750\n"
            "    10.00      23.6       7.1       30.6      0.750\n"
            "     0.00       0.0       3.5        3.5      0.000\n"
            "     5.00      51.2       7.1       58.3      5.147\n"
            "    10.00     172.4       7.1      179.5      9.371\n"
            "     0.00       0.0       3.5        3.5      1.000\n"
            "     5.00      15.7       7.1       22.8      1.000\n"
            "    10.00      31.4       7.1       38.5      1.000\n");
}

}  // namespace
}  // namespace quarn
