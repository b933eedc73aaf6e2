// A report and a plot data file are taken for one run only when the plot file's counts, unit
// system, load-transfer method and capacity rows agree with the report's tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/sample_plot_file.hpp"
#include "tools/charts.hpp"

namespace quarn::tools {
namespace {

using quarn::testing::right;

// Report row: 11X, F7.2, 6X, F8.1, 6X, F8.1, A1 (plug marker), 3X, F9.1
std::string reportRow(const char* length, const char* skin, const char* end, const char* ultimate,
                      const char* marker = " ") {
  return std::string(11, ' ') + right(length, 7) + std::string(6, ' ') + right(skin, 8) +
         std::string(6, ' ') + right(end, 8) + marker + std::string(3, ' ') + right(ultimate, 9) +
         "\n";
}

std::string tableBox(const char* stars, const char* title) {
  const std::string margin(28, ' ');
  return "\n\n\n" + margin + stars + "\n" + margin + title + "\n" + margin + stars + "\n\n";
}

// The report of the sample plot file: English, FHWA and API tables of three rows each, the API
// method feeding the t-z curves.
std::string matchingReport() {
  std::string text =
      "          METHOD FOR UNIT LOAD TRANSFERS : \n\n"
      "          - API RP 2A (American Petroleum Institute)\n"
      "            Unfactored Unit Side Friction and Unit Side Resistance are used.\n";
  const std::string heading =
      "          "
      "   PILE          SKIN          END       ULTIMATE\n"
      "          PENETRATION   FRICTION       BEARING     CAPACITY\n"
      "              FT.          KIP           KIP          KIP\n";
  text += tableBox("**********************", "*  FED. HWY. METHOD  *") + heading;
  // The plug marker after an end bearing is no part of the number.
  text += reportRow("0.00", "0.0", "10.0", "10.0", "*");
  text += reportRow("5.00", "12.5", "20.0", "32.5");
  text += reportRow("10.00", "40.0", "********", "*********");
  text += tableBox("**********************", "*  API RP-2A (2010)  *") + heading;
  text += reportRow("0.00", "0.0", "8.0", "8.0");
  text += reportRow("5.00", "10.0", "16.0", "26.0");
  text += reportRow("10.00", "30.0", "-4.5", "25.5");
  text += "\n\n";
  return text;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(ReportPlotMatch, TheReportGivesItsUnitsMethodAndRows) {
  const ReportSummary report = summariseReport(matchingReport());
  EXPECT_EQ(report.unitSystem, 1);
  EXPECT_EQ(report.loadTransferMethod, 4);
  ASSERT_EQ(report.tableRows.size(), 2u);
  ASSERT_EQ(report.tableRows[0].size(), 3u);
  EXPECT_EQ(report.tableRows[0][0].values[2], 10.0);
  EXPECT_FALSE(report.tableRows[0][2].values[2].has_value());
  EXPECT_EQ(report.tableRows[1][2].values[2], -4.5);
  EXPECT_EQ(report.tableRows[1][2].decimals[0], 2);
}

TEST(ReportPlotMatch, SaysWhatDoesNotAgree) {
  const std::string report = matchingReport();
  const std::string siHeading = "              M.           KN.           KN.          KN.\n";
  const std::string englishHeading = "              FT.          KIP           KIP          KIP\n";
  struct Case {
    const char* name;
    std::string report;
    const char* mismatch;
  };
  const Case cases[] = {
      {"the same run", report, ""},
      {"a table fewer",
       report.substr(0, report.find(tableBox("**********************", "*  API RP-2A (2010)  *"))),
       "the plot data file holds 2 capacity tables, the report 1"},
      {"SI units", replaced(replaced(report, englishHeading, siHeading), englishHeading, siHeading),
       "the plot data file is in English units, the report in SI units"},
      {"another load-transfer method",
       replaced(report, "- API RP 2A (American Petroleum Institute)",
                "- FHWA (Federal Highway Administration)"),
       "the plot data file's method for unit load transfers is API RP-2A (2010), the report's "
       "FHWA"},
      {"a row fewer", replaced(report, reportRow("5.00", "12.5", "20.0", "32.5"), ""),
       "the plot data file's FHWA table has 3 rows, the report's 2"},
      {"a value one digit off",
       replaced(report, reportRow("5.00", "12.5", "20.0", "32.5"),
                reportRow("5.00", "12.5", "20.0", "32.6")),
       "row 2 of the FHWA table differs in its ultimate capacity"},
      {"asterisks where the plot file has a number",
       replaced(report, reportRow("10.00", "30.0", "-4.5", "25.5"),
                reportRow("10.00", "30.0", "********", "25.5")),
       "row 3 of the API RP-2A (2010) table differs in its end bearing"},
  };
  const PlotData plot = parsePlotData(quarn::testing::samplePlotFile());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(reportPlotMismatch(summariseReport(c.report), plot), c.mismatch);
  }
}

// The Unified CPT table has no rows in the plot data file: the match leaves it out, and the
// charts take its rows from the report, at its place among the tables.
TEST(ReportPlotMatch, AUnifiedTableIsTakenFromTheReport) {
  const std::string heading =
      "          "
      "   PILE          SKIN          END       ULTIMATE\n"
      "          PENETRATION   FRICTION       BEARING     CAPACITY\n"
      "              FT.          KIP           KIP          KIP\n";
  std::string unified = tableBox("************************", "*  UNIFIED CPT METHOD  *") + heading;
  unified += reportRow("0.00", "0.0", "7.0", "7.0");
  unified += reportRow("5.00", "11.0", "14.0", "25.0");
  unified += reportRow("10.00", "33.0", "21.0", "54.0");
  const std::string report = matchingReport() + unified;
  const ReportSummary summary = summariseReport(report);
  ASSERT_EQ(summary.tableMethods, (std::vector<int>{1, 4, 10}));
  PlotData plot = parsePlotData(quarn::testing::samplePlotFile());
  EXPECT_EQ(reportPlotMismatch(summary, plot), "");
  addReportOnlyTables(plot, summary);
  ASSERT_EQ(plot.tables.size(), 3u);
  ASSERT_EQ(plot.tables[2].rows.size(), 3u);
  EXPECT_EQ(plot.tables[2].rows[1].skinFriction, 11.0);
  EXPECT_EQ(plot.tables[2].rows[2].ultimateCapacity, 54.0);
  EXPECT_FALSE(plot.tables[2].rows[2].unitSideFriction.has_value());
  EXPECT_EQ(plot.tables[1].rows[2].endBearing, -4.5);  // the API table stays in its place
  const std::vector<Chart> charts = buildCharts(plot, summary);
  const Chart& ultimate = charts[2];
  ASSERT_EQ(ultimate.name, "capacity_ultimate");
  ASSERT_EQ(ultimate.panels[0].series.size(), 3u);
  EXPECT_EQ(ultimate.panels[0].series[2].label, "Unified CPT");
  EXPECT_EQ(ultimate.panels[0].series[2].colour, 10);
}

// A battered pile's tables show the pile length and the depth of its tip: the length is the one
// the plot file holds.
TEST(ReportPlotMatch, DepthFormTablesAreComparedByTheirPileLength) {
  // Depth row: 11X, F7.2, 6X, F7.2, 6X, F8.1, 6X, F8.1, 4X, F9.1; depth = length x cos 30 deg.
  const auto depthRow = [](const char* length, const char* depth, const char* skin, const char* end,
                           const char* ultimate) {
    return std::string(11, ' ') + right(length, 7) + std::string(6, ' ') + right(depth, 7) +
           std::string(6, ' ') + right(skin, 8) + std::string(6, ' ') + right(end, 8) +
           std::string(4, ' ') + right(ultimate, 9) + "\n";
  };
  const std::string heading =
      "          PILE LENGTH      DEPTH         SKIN          END       ULTIMATE\n"
      "          BELOW GND.    BELOW GND.    FRICTION       BEARING     CAPACITY\n"
      "              FT.          FT.          KIP           KIP          KIP\n";
  std::string report = tableBox("**********************", "*  FED. HWY. METHOD  *") + heading;
  report += depthRow("0.00", "0.00", "0.0", "10.0", "10.0");
  report += depthRow("5.00", "4.33", "12.5", "20.0", "32.5");
  report += depthRow("10.00", "8.66", "40.0", "********", "*********");
  report += tableBox("**********************", "*  API RP-2A (2010)  *") + heading;
  report += depthRow("0.00", "0.00", "0.0", "8.0", "8.0");
  report += depthRow("5.00", "4.33", "10.0", "16.0", "26.0");
  report += depthRow("10.00", "8.66", "30.0", "-4.5", "25.5");
  const PlotData plot = parsePlotData(quarn::testing::samplePlotFile());
  EXPECT_EQ(reportPlotMismatch(summariseReport(report), plot), "");
  const std::string changed = replaced(report, depthRow("5.00", "4.33", "10.0", "16.0", "26.0"),
                                       depthRow("5.00", "4.33", "10.0", "16.0", "26.1"));
  EXPECT_EQ(reportPlotMismatch(summariseReport(changed), plot),
            "row 2 of the API RP-2A (2010) table differs in its ultimate capacity");
}

}  // namespace
}  // namespace quarn::tools
