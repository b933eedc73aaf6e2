/*
 * Checks what the CSV and JSON writers make of one run, and which numbers fit a fixed-width report
 * field. The writer tests take a fresh run from sampleResults(), alter it where needed, write it
 * to a string stream, then compare the text split by linesOf() or the JSON parsed back. The
 * expected numbers repeat the sample's literals, so a changed sample value must be carried into
 * the assertions. ReportFields calls fitsReportField() directly, with values on either side of a
 * field's width.
 */
#include "tools/results_export.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace quarn::tools {
namespace {

// An English run with two tables: API with a plug column, and FHWA whose last end bearing is too
// wide for the report's F8.1 field.
RunResults sampleResults() {
  RunResults r;
  r.inputRead = true;
  r.input.title = "Sample pile, \"A\"                ";
  r.input.unitSystem = 1;
  r.input.soilRows.push_back({0.0, {}});
  r.input.soilRows[0].property[14] = 1.0;
  CapacityTable api;
  api.method = 4;
  api.plugColumn = true;
  // Positional fields: step, pile length and depth (equal here), skin friction, end bearing,
  // capacity, plug state, plug length, unit side friction.
  api.rows.push_back({1, 0.0, 0.0, 0.0, 12.345678901234, 12.345678901234, 1, 0.0, 0.0});
  api.rows.push_back({6, 5.0, 5.0, 30.1, 40.25, 70.35, 2, 1.75, 0.3333333333333333});
  // Every step: the report shows steps 1 and 6 (output interval 5) of the six.
  api.allRows = {api.rows[0],
                 {2, 1.0, 1.0, 2.5, 13.0, 15.5, 1, 0.25, 0.125},
                 {3, 2.0, 2.0, 7.5, 14.0, 21.5, 1, 0.5, 0.25},
                 {4, 3.0, 3.0, 15.0, 15.0, 30.0, 2, 1.0, 0.375},
                 {5, 4.0, 4.0, 22.5, 16.0, 38.5, 2, 1.5, 0.5},
                 api.rows[1]};
  CapacityTable fhwa;
  fhwa.method = 1;
  // With one decimal 1.0e8 is 100000000.0, eleven characters. It stands for both end bearing and
  // capacity, so both come out empty in the CSV.
  fhwa.rows.push_back({1, 0.0, 0.0, 0.0, 1.0e8, 1.0e8, 1, 0.0, 0.0});
  fhwa.allRows = fhwa.rows;
  // The tables are copied here, so they must be complete by now. Their order fixes the CSV row
  // order and the JSON indices: API 0, FHWA 1.
  r.tables = {api, fhwa};
  r.tzCurves.push_back({1, 2.5, {{0.0, 0.0}, {1.5, 0.01}}});
  r.tipCurve = {{0.0, 0.0}, {125.5, 0.012}};
  LoadSettlementPoint ls{150.0, 0.02, 125.5, 0.012, {{9.5, 125.75, 0.0121}, {0.5, 149.0, 0.019}}};
  r.loadSettlement.push_back(ls);
  return r;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A final newline adds no extra entry, but a blank line in between would count as one.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(ResultsExport, CsvHasOneRowPerShownStepAndMethod) {
  std::ostringstream out;
  writeCapacityCsv(sampleResults(), out);
  const auto lines = linesOf(out.str());
  // Header, two API rows and one FHWA row. ASSERT stops the test here, since the indexing below
  // needs all four lines.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0],
            "method,pile_length_ft,depth_ft,skin_friction_kip,end_bearing_kip,"
            "ultimate_capacity_kip,plugged,plug_length_ft,unit_side_friction_ksf");
  // Full precision, shortest form; the plugged flag (plug state 1 plugged, 2 unplugged) and the
  // plug length only where the table has their column.
  EXPECT_EQ(lines[1], "API RP-2A (2010),0,0,0,12.345678901234,12.345678901234,1,0,0");
  EXPECT_EQ(lines[2], "API RP-2A (2010),5,5,30.1,40.25,70.35,0,1.75,0.3333333333333333");
  // 1.0E8 does not fit F8.1 (nor F9.1): the report shows asterisks, the CSV an empty field.
  EXPECT_EQ(lines[3], "FHWA,0,0,0,,,,,0");
}

TEST(ResultsExport, CsvOfEveryStepHoldsTheStepsBetweenTheShownRows) {
  std::ostringstream out;
  writeCapacityCsv(sampleResults(), out, true);
  const auto lines = linesOf(out.str());
  ASSERT_EQ(lines.size(), 8u);  // header, six API steps, one FHWA step
  EXPECT_EQ(lines[1], "API RP-2A (2010),0,0,0,12.345678901234,12.345678901234,1,0,0");
  // With the header at index 0, lines[n] is API step n, so this is step 3, which the shown rows
  // leave out.
  EXPECT_EQ(lines[3], "API RP-2A (2010),2,2,7.5,14,21.5,1,0.5,0.25");
  EXPECT_EQ(lines[4], "API RP-2A (2010),3,3,15,15,30,0,1,0.375");
  EXPECT_EQ(lines[6], "API RP-2A (2010),5,5,30.1,40.25,70.35,0,1.75,0.3333333333333333");
  EXPECT_EQ(lines[7], "FHWA,0,0,0,,,,,0");
}

TEST(ResultsExport, CsvOfATensionRunInSi) {
  RunResults r = sampleResults();
  r.input.unitSystem = 2;
  // The flag belongs to each table; with it set, the self weight takes the place of the end
  // bearing in the header.
  for (CapacityTable& t : r.tables) t.tension = true;
  std::ostringstream out;
  writeCapacityCsv(r, out);
  EXPECT_EQ(linesOf(out.str())[0],
            "method,pile_length_m,depth_m,skin_friction_kN,self_weight_kN,"
            "ultimate_capacity_kN,plugged,plug_length_m,unit_side_friction_kPa");
}

TEST(ResultsExport, JsonHoldsEverySectionAtFullPrecision) {
  std::ostringstream out;
  writeResultsJson(sampleResults(), out);
  // Parsing throws on malformed text, so this also fails if the quotes in the title are written
  // unescaped.
  const nlohmann::json j = nlohmann::json::parse(out.str());
  EXPECT_EQ(j["format"], "quarn-results");
  EXPECT_EQ(j["unitSystem"], "English");
  EXPECT_EQ(j["units"]["force"], "kip");
  EXPECT_EQ(j["units"]["loadTransfer"], "psi");
  EXPECT_EQ(j["derivedInput"]["title"], "Sample pile, \"A\"");  // trailing blanks dropped
  EXPECT_EQ(j["derivedInput"]["soilRows"][0]["properties"][14], 1.0);

  const auto& api = j["capacityTables"][0];
  EXPECT_EQ(api["method"], 4);
  EXPECT_EQ(api["methodName"], "API RP-2A (2010)");
  // EXPECT_EQ compares doubles exactly, so a writer that rounded to the report's decimals would
  // fail here.
  EXPECT_EQ(api["rows"][0]["endBearing"].get<double>(), 12.345678901234);
  EXPECT_EQ(api["rows"][1]["unitSideFriction"].get<double>(), 0.3333333333333333);
  EXPECT_EQ(api["rows"][1]["unplugged"], true);
  EXPECT_EQ(api["rows"][1]["plugLength"], 1.75);

  const auto& fhwa = j["capacityTables"][1];
  EXPECT_TRUE(fhwa["rows"][0]["endBearing"].is_null());  // asterisks in the report
  EXPECT_TRUE(fhwa["rows"][0]["plugLength"].is_null());  // no plug column
  EXPECT_TRUE(fhwa["rows"][0]["unplugged"].is_null());

  EXPECT_EQ(j["tzCurves"][0]["points"][1]["t"], 1.5);
  EXPECT_EQ(j["tipCurve"][1]["load"], 125.5);
  EXPECT_EQ(j["loadSettlement"][0]["topLoad"], 150.0);
  EXPECT_EQ(j["loadSettlement"][0]["distribution"][1]["load"], 149.0);
  // empty() holds for a null as well as for an empty array; the sample sets no such curves.
  EXPECT_TRUE(j["verificationCurves"].empty());
  EXPECT_TRUE(j["derivedInput"]["tipMovements"].is_null());  // the defaults were used
}

TEST(ResultsExport, TensionTablesNameTheSelfWeight) {
  RunResults r = sampleResults();
  r.tables[0].tension = true;
  std::ostringstream out;
  writeResultsJson(r, out);
  const nlohmann::json j = nlohmann::json::parse(out.str());
  // contains() is used because operator[] on a const json needs the key to exist.
  EXPECT_TRUE(j["capacityTables"][0]["rows"][0].contains("selfWeight"));
  EXPECT_FALSE(j["capacityTables"][0]["rows"][0].contains("endBearing"));
}

TEST(ResultsExport, ReportFields) {
  EXPECT_TRUE(fitsReportField(9999999.94, "F9.1"));   // 9999999.9
  EXPECT_FALSE(fitsReportField(9999999.96, "F9.1"));  // rounds to 10000000.0: ten columns
  // -999.99 fills all seven columns, sign included; -1000.00 would need eight.
  EXPECT_TRUE(fitsReportField(-999.99, "F7.2"));
  EXPECT_FALSE(fitsReportField(-1000.0, "F7.2"));
  EXPECT_TRUE(fitsReportField(1.0e99, "E16.4"));
  // NaN and infinity are refused whatever the width, though their text would be short enough.
  EXPECT_FALSE(fitsReportField(std::numeric_limits<double>::quiet_NaN(), "E16.4"));
  EXPECT_FALSE(fitsReportField(std::numeric_limits<double>::infinity(), "F8.1"));
}

}  // namespace
}  // namespace quarn::tools
