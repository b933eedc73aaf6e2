/*
 * Builds chart descriptions from a sample plot file and report, or from plot data filled in by
 * hand, and checks them before anything is drawn. Text goes through parsePlotData and
 * summariseReport into buildCharts, and most tests then pick one chart by name and look at its
 * labels, series, colours or axis ranges. The pointers from that lookup lead into the vector of
 * charts, so the vector has to stay alive while they are used. The last tests check the rounding
 * of ranges and the format names apart from any chart.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/sample_plot_file.hpp"
#include "tools/charts.hpp"

namespace quarn::tools {
namespace {

// The result points into the caller's vector: pass a named vector, since a temporary would be gone
// before the pointer is used. Null means no chart has the name, which one test expects and the
// others guard against.
const Chart* chartNamed(const std::vector<Chart>& charts, const std::string& name) {
  for (const Chart& chart : charts) {
    if (chart.name == name) return &chart;
  }
  return nullptr;
}

// The flag reaches the report alone; the plot file is the same either way, so differences between
// the two sets of charts come from the report.
std::vector<Chart> sampleCharts(bool tension = false) {
  return buildCharts(parsePlotData(quarn::testing::samplePlotFile()),
                     summariseReport(quarn::testing::sampleReport(tension)));
}

TEST(ChartBuilder, AWholeRunGivesEveryChart) {
  std::vector<std::string> names;
  for (const Chart& chart : sampleCharts()) names.push_back(chart.name);
  // Vectors compare element by element, so a chart that is added, missing or moved fails here.
  EXPECT_EQ(names,
            (std::vector<std::string>{"capacity_skin_friction", "capacity_end_bearing",
                                      "capacity_ultimate", "tz_curves", "tip_curve",
                                      "load_distribution", "load_settlement", "tz_verification"}));
}

TEST(ChartBuilder, CapacityChartsNameTheMethodsAndUseTheRunsUnits) {
  const std::vector<Chart> charts = sampleCharts();
  const Chart* skin = chartNamed(charts, "capacity_skin_friction");
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->subtitle, "Sample pile #1");
  ASSERT_EQ(skin->panels.size(), 1u);
  const ChartPanel& panel = skin->panels[0];
  EXPECT_EQ(panel.xLabel, "Skin friction (kip)");
  EXPECT_EQ(panel.yLabel, "Pile penetration (ft)");
  // Penetration grows down the page. The quantity is therefore in x and the depth in y, as the
  // values below show: 30 kip at 10 ft is the last point.
  EXPECT_TRUE(panel.yDownward);
  ASSERT_EQ(panel.series.size(), 2u);
  EXPECT_EQ(panel.series[0].label, "FHWA");
  EXPECT_EQ(panel.series[1].label, "API RP-2A (2010)");
  EXPECT_NE(panel.series[0].colour, panel.series[1].colour);
  EXPECT_EQ(panel.series[1].x, (std::vector<double>{0.0, 10.0, 30.0}));
  EXPECT_EQ(panel.series[1].y, (std::vector<double>{0.0, 5.0, 10.0}));
}

TEST(ChartBuilder, MissingValuesBreakTheLine) {
  const std::vector<Chart> charts = sampleCharts();
  const Chart* end = chartNamed(charts, "capacity_end_bearing");
  ASSERT_NE(end, nullptr);
  const ChartSeries& fhwa = end->panels[0].series[0];
  // The value before the gap is still a number, so only the missing one turns into NaN. NaN equals
  // nothing, itself included, hence isnan on the next line.
  EXPECT_EQ(fhwa.x[1], 20.0);
  EXPECT_TRUE(std::isnan(fhwa.x[2]));  // the asterisks of the last row
}

TEST(ChartBuilder, NegativeSelfWeightsStayInRange) {
  // With the tension report the end-bearing chart gives way to one of self weight, so the absence
  // of the first is checked as well as the presence of the second.
  const std::vector<Chart> charts = sampleCharts(true);
  EXPECT_EQ(chartNamed(charts, "capacity_end_bearing"), nullptr);
  const Chart* self = chartNamed(charts, "capacity_self_weight");
  ASSERT_NE(self, nullptr);
  EXPECT_NE(self->title.find("Self weight"), std::string::npos);
  // Values run from -4.5 (API at 10 ft) to 20: the axis reaches below the negative value.
  EXPECT_LE(self->panels[0].x.low, -4.5);
  EXPECT_GE(self->panels[0].x.high, 20.0);
}

TEST(ChartBuilder, UnnamedTablesWhenTheReportDoesNotMatch) {
  ReportSummary report;  // no title boxes found
  const std::vector<Chart> charts =
      buildCharts(parsePlotData(quarn::testing::samplePlotFile()), report);
  // With no method names to take from the report, the series are numbered from 1 in their order.
  EXPECT_EQ(charts[0].panels[0].series[0].label, "table 1");
  EXPECT_EQ(charts[0].panels[0].series[1].label, "table 2");
}

TEST(ChartBuilder, SiMovementsAreShownInMillimetres) {
  std::string text = quarn::testing::samplePlotFile();
  // The replacement is eight characters long like the text it replaces, so whatever follows keeps
  // its place. The report is left as it was, which shows that the units in the labels come from
  // the plot data.
  text.replace(0, 8, " 2 3 2 4");  // the same file as an SI run
  const std::vector<Chart> charts =
      buildCharts(parsePlotData(text), summariseReport(quarn::testing::sampleReport()));
  const Chart* tip = chartNamed(charts, "tip_curve");
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->panels[0].xLabel, "Tip movement (mm)");
  EXPECT_EQ(tip->panels[0].yLabel, "Tip load (kN)");
  EXPECT_DOUBLE_EQ(tip->panels[0].series[0].x[4], 312.0);  // 0.312 m
  const Chart* tz = chartNamed(charts, "tz_curves");
  EXPECT_EQ(tz->panels[0].yLabel, "Unit load transfer t (kPa)");
}

TEST(ChartBuilder, LoadDistributionHasALineForEveryTipMovement) {
  const std::vector<Chart> charts = sampleCharts();
  const Chart* chart = chartNamed(charts, "load_distribution");
  ASSERT_NE(chart, nullptr);
  ASSERT_EQ(chart->panels.size(), 2u);
  EXPECT_EQ(chart->panels[0].xLabel, "Axial load (kip)");
  EXPECT_EQ(chart->panels[1].xLabel, "Pile movement (in)");
  EXPECT_EQ(chart->panels[0].yLabel, "Distance from pile top (ft)");
  ASSERT_EQ(chart->panels[0].series.size(), 2u);
  EXPECT_EQ(chart->panels[0].series[0].label, "0.0001 in");
  // The distances run from the deepest point up: 8.33, 5.0, then 1.67 ft from the pile top.
  EXPECT_EQ(chart->panels[0].series[1].y, (std::vector<double>{8.33, 5.0, 1.67}));
}

TEST(ChartBuilder, ManyTzCurvesGetAColourBarOfDepths) {
  PlotData data;
  data.header = {0, 1, 1, 4};
  data.hasLoadSettlement = true;
  for (int k = 0; k < 20; ++k) {
    // Twenty curves at depths 0, 2, 4 and so on up to 2 x 19 = 38, which is the range the colour
    // bar has to cover.
    data.tzCurves.push_back({k + 1, 2.0 * k, {{0.0, 0.0}, {1.0, 0.1}}});
  }
  const std::vector<Chart> charts = buildCharts(data, ReportSummary{});
  const Chart* tz = chartNamed(charts, "tz_curves");
  ASSERT_NE(tz, nullptr);
  EXPECT_EQ(tz->legend, LegendKind::colourBar);
  EXPECT_EQ(tz->colourBarRange.low, 0.0);
  EXPECT_EQ(tz->colourBarRange.high, 38.0);
  // The shallowest and deepest curves take the two ends of the ramp.
  EXPECT_EQ(tz->panels[0].series.front().colour, kSeriesColourBase);
  EXPECT_EQ(tz->panels[0].series.back().colour, kSeriesColourBase + tz->rampSize - 1);
}

TEST(ChartBuilder, TzCurvesGetACloseUpOfTheirRise) {
  // A clay curve of a 24-inch pile: peak at 0.24 in, the eighth point at 3 x 0.24 = 0.72 in, the
  // last at 20 x 0.24 = 4.8 in.
  const double ratios[] = {0, 0.16, 0.31, 0.57, 0.8, 1, 2, 3, 5, 20};
  TzCurve curve{1, 5.0, {}};
  // Loads are 0 at the origin and 1 elsewhere; only the movements matter here. The eighth ratio is
  // 3, which gives the 0.72 in that the close-up has to reach.
  for (double r : ratios) curve.points.push_back({r == 0 ? 0.0 : 1.0, r * 0.24});
  PlotData data;
  data.header = {0, 1, 1, 4};
  data.hasLoadSettlement = true;
  data.tzCurves.push_back(curve);
  const std::vector<Chart> charts = buildCharts(data, ReportSummary{});
  const Chart* tz = chartNamed(charts, "tz_curves");
  ASSERT_NE(tz, nullptr);
  // A single curve gives two panels, the close-up first and the full range second.
  ASSERT_EQ(tz->panels.size(), 2u);
  EXPECT_EQ(tz->panels[0].xLabel, "Pile movement z (in), close-up");
  EXPECT_DOUBLE_EQ(tz->panels[0].x.high, 0.8);  // 0.72 in steps of 0.2
  EXPECT_DOUBLE_EQ(tz->panels[1].x.high, 5.0);  // 4.8 in steps of 1
}

TEST(ChartBuilder, RoundedRanges) {
  struct Case {
    double low, high;
    bool zero;
    double wantLow, wantHigh;
  };
  // A fifth of the span is rounded up to a step, and both ends then move outwards to multiples of
  // it. For 0 to 87, 87 / 5 = 17.4 gives 20 and the top becomes 100; for 0.00123, 2.46 steps of
  // 0.0005 become 3, so 0.0015.
  const Case cases[] = {
      {0.0, 87.0, true, 0.0, 100.0},      // step 20
      {12.0, 87.0, true, 0.0, 100.0},     // zero included
      {52.0, 87.0, false, 50.0, 90.0},    // step 10 from 35/5 = 7
      {-4.5, 20.0, true, -5.0, 20.0},     // step 5 from 24.5/5
      {0.0, 0.0, true, 0.0, 1.0},         // nothing to show
      {3.0, 3.0, false, 2.0, 4.0},        // one value: a step either side
      {0.0, 0.00123, true, 0.0, 0.0015},  // step 0.0005 from 0.000246
  };
  for (const Case& c : cases) {
    const AxisRange r = roundedRange(c.low, c.high, c.zero);
    // A tolerance is needed because multiples of a step such as 0.0005 are not exact in binary.
    EXPECT_NEAR(r.low, c.wantLow, 1e-12) << c.low << " " << c.high;
    EXPECT_NEAR(r.high, c.wantHigh, 1e-12) << c.low << " " << c.high;
  }
}

TEST(ChartBuilder, ChartFormats) {
  EXPECT_EQ(chartFormatFromName("svg"), ChartFormat::svg);
  // EXPECT_STREQ compares the characters; EXPECT_EQ would compare the addresses of the two C
  // strings.
  EXPECT_STREQ(extensionOf(ChartFormat::pdf), ".pdf");
  EXPECT_THROW(chartFormatFromName("gif"), std::invalid_argument);
}

}  // namespace
}  // namespace quarn::tools
